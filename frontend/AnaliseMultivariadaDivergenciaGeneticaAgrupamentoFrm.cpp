#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoAnaliseMultivariadaDivergenciaGeneticaAgrupamento() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"103. Componentes principais genéticos : divergência genética", "------"},
          {"104. Análise de agrupamentos genéticos : divergência genética", "------"},
         }},
    };
    return catalogo;
}

TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento()
    : TfrmFerramenta("frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento", CatalogoAnaliseMultivariadaDivergenciaGeneticaAgrupamento()) {}

// Clustering for the second line; principal components otherwise, also for a
// text typed into the box.
void TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::cbModeloClick() {
    Modelo = cbModelo->ItemIndex() == 1 ? 104 : 103;
}

void TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::bbExecutarClick() {
    cbModeloClick();
    TfrmFerramenta::bbExecutarClick();
}
