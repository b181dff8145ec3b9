#include "OtimizacaoSelecaoEndogamiaNeFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoOtimizacaoSelecaoEndogamiaNe() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"106. Otimização da Seleção : Ne e Endogamia, Seleção dentro de Progênies", "------"},
         }},
    };
    return catalogo;
}

TfrmOtimizacaoSelecaoEndogamiaNe::TfrmOtimizacaoSelecaoEndogamiaNe() : TfrmFerramenta("frmOtimizacaoSelecaoEndogamiaNe", CatalogoOtimizacaoSelecaoEndogamiaNe()) {}
