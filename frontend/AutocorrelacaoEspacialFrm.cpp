#include "AutocorrelacaoEspacialFrm.h"

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"113. Autocorrelação Espacial", "------"},
    }}};
    return c;
}
}  // namespace

TfrmAutocorrelacaoEspacial::TfrmAutocorrelacaoEspacial() : TfrmFerramenta("frmAutocorrelacaoEspacial", catalogo()) {}
