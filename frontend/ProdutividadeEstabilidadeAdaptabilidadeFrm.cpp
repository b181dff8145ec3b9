/*
 * Supplies one analysis form with its model list and its few differences from the base form. The
 * constructor passes the base a form name and a catalogue of eight models, four for each of two
 * designs. When a run's parameters are completed, CompletarValores overwrites one field with a
 * fixed value.
 */
#include "ProdutividadeEstabilidadeAdaptabilidadeFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoProdutividadeEstabilidadeAdaptabilidade() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A mask is read by position: "xxxx-x" of model 155 hides only c23, and dropping a
    // character would shift the edits after it.
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"051. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, várias plantas por parcela, vários locais", "xxx---"},
          {"054. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, uma planta por parcela, vários locais", "x-x---"},
          {"151. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, uma planta por parcela, vários locais, medidas repetidas", "xxx---"},
          {"155. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, uma planta por parcela, vários locais, medidas repetidas ( simetria composta )", "xxxx-x"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"052. Estabilidade, Adaptabilidade e Produtividade : Látice, genótipos, uma planta por parcela, vários locais", "xxx---"},
          {"053. Estabilidade, Adaptabilidade e Produtividade : Látice, genótipos, várias plantas por parcela, vários locais", "xxxx--"},
          {"152. Estabilidade, Adaptabilidade e Produtividade : Látice / Blocos aumentados, testemunha aleatória, genótipos, uma planta por parcela, vários locais, medidas repetidas", "xxxx--"},
          {"153. Estabilidade, Adaptabilidade e Produtividade : Látice / Blocos aumentados, testemunha fixa, genótipos, uma planta por parcela, vários locais, medidas repetidas", "xxxx--"},
         }},
    };
    return catalogo;
}

TfrmProdutividadeEstabilidadeAdaptabilidade::TfrmProdutividadeEstabilidadeAdaptabilidade()
    : TfrmAnalise("frmProdutividadeEstabilidadeAdaptabilidade", CatalogoProdutividadeEstabilidadeAdaptabilidade()) {
    // cbModelo is inherited, so this relies on the base constructor having created it.
    cbModelo->SetAutoDropDown(true);
}

void TfrmProdutividadeEstabilidadeAdaptabilidade::CompletarValores(ExecCmd::ValoresParametros& valores) {
    // No control is read: all eight models leave here with "N".
    valores.blupHeterogeneo = "N";
}
