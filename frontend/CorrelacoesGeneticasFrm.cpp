#include "CorrelacoesGeneticasFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"102. Correlações Genéticas", "------"},
    }}};
    return c;
}
}  // namespace

TfrmCorrelacoesGeneticas::TfrmCorrelacoesGeneticas() : TfrmFerramenta("frmCorrelacoesGeneticas", catalogo()) {}
