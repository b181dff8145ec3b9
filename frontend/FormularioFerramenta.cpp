#include "FormularioFerramenta.h"

TfrmFerramenta::TfrmFerramenta(const QString& nomeFormulario, const CatalogoModelos& catalogo)
    : TfrmAnalise(nomeFormulario, catalogo) {
    rgDelineamentoExperimental->setVisible(false);
    // The result pane takes the whole width.
    pnlParametros->setVisible(false);
    PreencherListaFixa();
}

// The model box of a single-tool form changes nothing.
void TfrmFerramenta::cbModeloClick() {}

int TfrmFerramenta::ModeloFerramenta() const {
    return Catalogo.front().modelos.front().Modelo();
}

void TfrmFerramenta::bbExecutarClick() {
    ExecCmd::ValoresParametros v;
    v.arquivoDados = edArquivo->Text();
    v.modelo = ModeloFerramenta();
    v.zeros = Registro3();
    v.metodo = " ";
    v.numVariaveis = 1;
    v.variavel = 1;
    v.taxaErro = 0.0;
    v.arquivoPedigree = " ";
    v.blupHeterogeneo = "N";
    // No trait is analysed: the report is <base>.Res, named by trait 0.
    Executar(v, 0, false);
}
