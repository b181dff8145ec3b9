#include "OtimizacaoSelecaoEndogamiaNeFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"106. Otimização da Seleção : Ne e Endogamia, Seleção dentro de Progênies", "------"},
    }}};
    return c;
}
}  // namespace

TfrmOtimizacaoSelecaoEndogamiaNe::TfrmOtimizacaoSelecaoEndogamiaNe() : TfrmFerramenta("frmOtimizacaoSelecaoEndogamiaNe", catalogo()) {}
