/*
 * Supplies the catalogue of single-trait models for six choices of field design, and a form that
 * only hands it to the analysis frame. The frame reads everything from this table: the chosen
 * design and line lead to the model number, the mask decides which proportions are asked for, and
 * the text of the line goes into the title of the run. Changing a line here thus changes what the
 * user sees and what the run is called, with no other code in the form to adapt.
 */
#include "ModelosMistosDelineamentosExperimentaisFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). The
// heterogeneous-variance run is offered for the first two designs only.
const CatalogoModelos& CatalogoModelosMistosDelineamentosExperimentais() {
    // Each mask is an unbroken run of x from the left and never reaches c23 or c24. Model 20, with
    // one plant per plot, shows h2 alone; model 2, with several plants, adds c2; model 3, over
    // several locations, adds c21 as well. Model 12, the lattice counterpart of model 3, adds c22.
    // Model 58 stands both under "Linha e Coluna" and under "Nenhum", so a change to its text or
    // mask has to be made in both places: TituloExecucao takes the text from the last match, the
    // one under "Nenhum".
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", true,
         {
          {"001. Blocos ao acaso, progênies de meios irmãos, várias plantas por parcela", "xx----"},
          {"002. Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela", "xx----"},
          {"003. Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela, vários locais", "xxx---"},
          {"004. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, vários locais", "xxx---"},
          {"018. Blocos ao acaso, teste de linhagens de autógamas ou híbridos, várias plantas por parcela", "xx----"},
          {"019. Blocos ao acaso, progênies de meios irmãos, uma planta por parcela", "x-----"},
          {"020. Blocos ao acaso, teste de clones não aparentados, uma planta por parcela", "x-----"},
          {"021. Blocos ao acaso, teste de linhagens de autógamas ou híbridos, média por parcela", "x-----"},
          {"022. Blocos ao acaso, progênies de meios irmãos, uma planta por parcela, vários locais", "xx----"},
          {"023. Blocos ao acaso, teste de clones não aparentados, uma planta por parcela, vários locais", "xx----"},
          {"025. Blocos ao acaso, teste de linhagens de autógamas ou híbridos, média de parcela, vários locais", "xx----"},
          {"147. Blocos ao acaso, progênies de irmãos germanos, várias plantas por parcela", "xx----"},
          {"148. Blocos ao acaso, progênies de irmãos germanos, várias plantas por parcela, vários locais", "xxx---"},
          {"158. Blocos ao acaso, progênies de meios irmãos, várias parejas dentro de bloco", "xxx---"},
          {"159. Blocos ao acaso, progênies de meios irmãos, várias parejas dentro de bloco, com desbaste", "xx----"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", true,
         {
          {"006. Látice, progênies de meios-irmãos, várias plantas por parcela", "xxx---"},
          {"007. Látice, teste de clones não aparentados, várias plantas por parcela", "xxx---"},
          {"010. Látice, progênies de meios-irmãos, uma planta por parcela, vários locais", "xxx---"},
          {"011. Látice, teste de clones não aparentados, uma planta por parcela, vários locais", "xxx---"},
          {"012. Látice, teste de clones não aparentados, várias plantas por parcela, vários locais", "xxxx--"},
          {"013. Látice, progênies de meios-irmãos, várias plantas por parcela, vários locais", "xxxx--"},
          {"015. Látice, progênies de meios irmãos, uma planta por parcela", "xx----"},
          {"016. Látice, teste de clones não aparentados, uma planta por parcela", "xx----"},
          {"017. Látice, teste de linhagens de autógamas ou híbridos, média por parcela", "xx----"},
          {"026. Látice, teste de linhagens de autógamas ou híbridos, média por parcela, vários locais", "xxx---"},
         }},
        {"Blocos Aumentados", false,
         {
          {"074. Blocos Aumentados, genótipos, uma planta por parcela, um local, testemunha aleatória", "xx----"},
          {"075. Blocos Aumentados, genótipos, uma planta por parcela, vários locais, testemunha aleatória", "xxx---"},
          {"076. Blocos Aumentados, genótipos, uma planta por parcela, um local, testemunha fixa", "xx----"},
          {"077. Blocos Aumentados, genótipos, uma planta por parcela, vários locais, testemunha fixa", "xxx---"},
         }},
        {"Linha e Coluna", false,
         {
          {"056. Linha e Coluna, progênies de meios irmãos, várias plantas por parcela", "xxxx--"},
          {"057. Linha e Coluna, teste de clones não aparentados, várias plantas por parcela", "xxxx--"},
          {"058. Linha e Coluna, teste de clones não aparentados, uma planta por parcela", "xxx---"},
         }},
        {"Inteiramente ao Acaso", false,
         {
          {"080. Inteiramente ao acaso, progênies de meios irmãos, várias plantas por parcela", "xx----"},
          {"081. Inteiramente ao acaso, teste de clones não aparentados, várias plantas por parcela", "xx----"},
          {"082. Inteiramente ao acaso, progênies de meios irmãos, uma planta por parcela", "x-----"},
          {"083. Inteiramente ao acaso, teste de clones não aparentados, uma planta por parcela", "x-----"},
         }},
        {"Nenhum", false,
         {
          {"058. Linha e Coluna, teste de clones não aparentados, uma planta por parcela", "xxx---"},
         }},
    };
    // Every call returns the same object, built on the first one and kept until the program ends,
    // so a reference to it stays valid for the life of the form.
    return catalogo;
}

// The catalogue function runs before the base constructor, so the table is complete when the frame
// receives it. Unlike the single-list forms, this one keeps the design group visible and does not
// call PreencherListaFixa, as its models are divided among several designs.
TfrmModelosMistosDelineamentosExperimentais::TfrmModelosMistosDelineamentosExperimentais()
    : TfrmAnalise("frmModelosMistosDelineamentosExperimentais", CatalogoModelosMistosDelineamentosExperimentais()) {}
