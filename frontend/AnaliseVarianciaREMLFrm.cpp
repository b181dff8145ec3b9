/*
 * Lists four models under one unnamed design: those with several plants per plot show h2 and c2,
 * those with one plant only h2. The static catalogue is built on the first call, so the reference
 * given to the base form stays valid.
 */
#include "AnaliseVarianciaREMLFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoAnaliseVarianciaREML() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"093. ANOVA e REML : Blocos ao acaso, progênies de meios irmãos, várias plantas por parcela", "xx----"},
          {"094. ANOVA e REML : Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela", "xx----"},
          {"095. ANOVA e REML : Blocos ao acaso, progênies de meios irmãos, uma planta por parcela", "x-----"},
          {"096. ANOVA e REML : Blocos ao acaso, teste de clones não aparentados, uma planta por parcela", "x-----"},
         }},
    };
    return catalogo;
}

TfrmAnaliseVarianciaREML::TfrmAnaliseVarianciaREML() : TfrmListaUnica("frmAnaliseVarianciaREML", CatalogoAnaliseVarianciaREML()) {}
