#include "GeneticaPopulacoesFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoGeneticaPopulacoes() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"117. Genética de Populações ( várias )", "xxx---"},
          {"118. Genética de Populações ( uma )", "xx----"},
         }},
    };
    return catalogo;
}

TfrmGeneticaPopulacoes::TfrmGeneticaPopulacoes()
    : TfrmAnalise("frmGeneticaPopulacoes", CatalogoGeneticaPopulacoes()) {
    cbModelo->SetAutoDropDown(true);
    // Neither a design to choose nor a heterogeneous-variance run.
    rgDelineamentoExperimental->setVisible(false);
    chbBLUP_Heterogeneo->setVisible(false);
    // The list is filled once, here, and never rebuilt.
    PreencherListaFixa();
}

void TfrmGeneticaPopulacoes::CompletarValores(ExecCmd::ValoresParametros& valores) {
    valores.blupHeterogeneo = "N";
}
