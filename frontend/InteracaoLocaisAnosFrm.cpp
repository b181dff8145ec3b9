/*
 * Supplies the two model lines of the location-and-year stability form; the base class does the
 * rest.
 */
#include "InteracaoLocaisAnosFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoInteracaoLocaisAnos() {
    // Mask "xxxx--" shows h2, c2, c21 and c22; model 115, without the triple interaction, drops
    // c22.
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"114. Estabilidade, Adaptabilidade e Produtividade com Locais e Anos : Blocos, genótipos, várias plantas por parcela, vários locais", "xxxx--"},
          {"115. Estabilidade,Adaptabilidade e Produtividade c/ Locais, Anos,sem interação tripla:Blocos,genótipos,várias plantas parcela,vários locais", "xxx---"},
         }},
    };
    return catalogo;
}

TfrmInteracaoLocaisAnos::TfrmInteracaoLocaisAnos() : TfrmListaUnica("frmInteracaoLocaisAnos", CatalogoInteracaoLocaisAnos()) {}
