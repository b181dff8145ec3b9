/*
 * Pairs each model line of a single-design form with a mask of the starting-value edits it shows,
 * and hands that catalogue to the base form.
 */
#include "FamiliasF3S1Frm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoFamiliasF3S1() {
    // The first three characters of each line are parsed as the model number, so "059..." runs
    // model 59.
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"059. Seleção em F3 ou S1 : Blocos, várias plantas por parcela", "xx----"},
          {"060. Seleção em F3 ou S1 : Sem Repetição, várias plantas por parcela", "x-----"},
          {"061. Seleção em F3 ou S1 : Blocos, várias plantas por parcela, várias populações", "xxx---"},
         }},
    };
    return catalogo;
}

TfrmFamiliasF3S1::TfrmFamiliasF3S1() : TfrmListaUnica("frmFamiliasF3S1", CatalogoFamiliasF3S1()) {}
