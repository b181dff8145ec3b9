#include "FamiliasF3S1Frm.h"

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"059. Seleção em F3 ou S1 : Blocos, várias plantas por parcela", "xx----"},
        {"060. Seleção em F3 ou S1 : Sem Repetição, várias plantas por parcela", "x-----"},
        {"061. Seleção em F3 ou S1 : Blocos, várias plantas por parcela, várias populações", "xxx---"},
    }, 0}};
    return c;
}
}  // namespace

TfrmFamiliasF3S1::TfrmFamiliasF3S1() : TfrmListaUnica("frmFamiliasF3S1", catalogo()) {}
