#include "MelhoramentoAnimalFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). A text typed into the box that is no
// line runs the second line, 85.
const CatalogoModelos& CatalogoMelhoramentoAnimal() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"084. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração", "x-----"},
          {"085. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração, medidas repetidas", "x-x---"},
          {"086. Melhoramento Animal : Modelo Animal Reduzido para Machos, uma Geração, com efeito de ambiente comum ou hierárquico", "xx----"},
         },
         1},
    };
    return catalogo;
}

TfrmMelhoramentoAnimal::TfrmMelhoramentoAnimal() : TfrmListaUnica("frmMelhoramentoAnimal", CatalogoMelhoramentoAnimal()) {}
