#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"103. Componentes principais genéticos : divergência genética", "------"},
        {"104. Análise de agrupamentos genéticos : divergência genética", "------"},
    }}};
    return c;
}
}  // namespace

TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento()
    : TfrmFerramenta("frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento", catalogo()) {}

// Clustering for the second line; principal components otherwise, also for a
// text typed into the box.
void TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::cbModeloClick() {
    Modelo = cbModelo->ItemIndex() == 1 ? 104 : 103;
}

void TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento::bbExecutarClick() {
    cbModeloClick();
    TfrmFerramenta::bbExecutarClick();
}
