#include "CorrelacoesGeneticasFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoCorrelacoesGeneticas() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"102. Correlações Genéticas", "------"},
         }},
    };
    return catalogo;
}

TfrmCorrelacoesGeneticas::TfrmCorrelacoesGeneticas() : TfrmFerramenta("frmCorrelacoesGeneticas", CatalogoCorrelacoesGeneticas()) {}
