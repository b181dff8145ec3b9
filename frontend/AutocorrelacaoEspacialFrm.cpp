#include "AutocorrelacaoEspacialFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoAutocorrelacaoEspacial() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"113. Autocorrelação Espacial", "------"},
         }},
    };
    return catalogo;
}

TfrmAutocorrelacaoEspacial::TfrmAutocorrelacaoEspacial() : TfrmFerramenta("frmAutocorrelacaoEspacial", CatalogoAutocorrelacaoEspacial()) {}
