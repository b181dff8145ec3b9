/*
 * Supplies the generic models as one fixed list, each further random effect showing one more
 * starting value.
 */
#include "ModelosGenericosFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoModelosGenericos() {
    // Model 125 has the mask "xxxx-x": its fifth random effect uses c24 and skips c23, which
    // stands for the genotype by location interaction.
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"120. Modelo com 2 Efeitos Fixos : Genótipos, uma Obs. por parcela", "x-----"},
          {"121. Modelo Genérico : 1 efeito fixo e 1 aleatório", "x-----"},
          {"122. Modelo Genérico : 1 efeito fixo e 2 aleatórios", "xx----"},
          {"123. Modelo Genérico : 1 efeito fixo e 3 aleatórios", "xxx---"},
          {"124. Modelo Genérico : 1 efeito fixo e 4 aleatórios", "xxxx--"},
          {"125. Modelo Genérico : 1 efeito fixo e 5 aleatórios", "xxxx-x"},
         }},
    };
    return catalogo;
}

TfrmModelosGenericos::TfrmModelosGenericos() : TfrmListaUnica("frmModelosGenericos", CatalogoModelosGenericos()) {}
