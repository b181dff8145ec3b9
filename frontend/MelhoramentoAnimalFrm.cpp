#include "MelhoramentoAnimalFrm.h"

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"084. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração", "x-----"},
        {"085. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração, medidas repetidas", "x-x---"},
        {"086. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração, com efeito de ambiente comum ou hierárquico", "xx----"},
    }, 1}};
    return c;
}
}  // namespace

TfrmMelhoramentoAnimal::TfrmMelhoramentoAnimal() : TfrmListaUnica("frmMelhoramentoAnimal", catalogo()) {}
