/*
 * Gives the repeated-measures form its catalogue and its fixed run setting, leaving the rest to
 * the TfrmAnalise base. The constructor hands the catalogue to the base, which takes the designs,
 * the model lines and the masks from it. CompletarValores later adjusts the parameters of a run.
 * The form keeps no state of its own beyond the shared catalogue.
 */
#include "RepetibilidadeFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). No model of this
// form has a heterogeneous-variance run.
const CatalogoModelos& CatalogoRepetibilidade() {
    // One static object, created at the first call and shared by later ones; callers get a const
    // reference and cannot alter it. Model numbers rise within a design but not across designs:
    // 066 to 068 sit in the second group although 065 and 069 are in the first. A model therefore
    // has to be placed by its design, not by its number. The mask belongs to the single line: 008
    // shows h2, c2 and c21 ("xxx---"), while 028, which works on plot means, shows only h2 and c2
    // ("xx----").
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"008. Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, medidas repetidas", "xxx---"},
          {"009. Blocos, teste de clones não aparentados, várias plantas por parcela, medidas repetidas", "xxx---"},
          {"027. Blocos ao acaso, teste de híbridos, várias plantas por parcela, medidas repetidas", "xxx---"},
          {"028. Blocos ao acaso, teste de híbridos, média de parcela, medidas repetidas", "xx----"},
          {"029. Blocos ao acaso, teste de clones não aparentados, média de parcela, medidas repetidas", "xx----"},
          {"055. Blocos, genótipos, uma planta por parcela, medidas repetidas", "xxx---"},
          {"062. Resultado por Safra : Blocos, progênies de meios-irmãos, várias plantas por parcela, medidas repetidas", "xxxx--"},
          {"064. Blocos, genótipos, várias plantas por parcela, vários locais, medidas repetidas", "xxxx--"},
          {"065. Blocos, progênies de meios-irmãos, várias plantas por parcela, vários locais, medidas repetidas", "xxxx--"},
          {"069. Blocos, genótipos, uma planta por parcela, vários locais, medidas repetidas", "xxx---"},
          {"079. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, várias plantas por parcela, um local, medidas repetidas", "xxxx--"},
          {"116. Medidas Repetidas : Genótipos, Modelo Fatorial Completo, Obs. de Indivíduo, várias plantas por parcela", "xxxx-x"},
          {"154. Blocos, progênies de meios-irmãos, várias plantas por parcela, várias populações, medidas repetidas", "xxxx--"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"066. Látice, genótipos, várias plantas por parcela, um local, medidas repetidas", "xxxx--"},
          {"067. Látice, progênies de meios-irmãos, várias plantas por parcela, um local, medidas repetidas", "xxxx--"},
          {"068. Blocos aumentados, testemunha fixa, genótipos, uma planta por parcela, um local, medidas repetidas", "xxx---"},
          {"070. Látice, genótipos, uma planta por parcela, um local, medidas repetidas", "xxx---"},
          {"071. Látice, genótipos, uma planta por parcela, vários locais, medidas repetidas", "xxxx--"},
          {"072. Látice, genótipos, várias plantas por parcela, vários locais, medidas repetidas", "xxxx-x"},
          {"073. Látice, progênies de meios-irmãos, várias plantas por parcela, vários locais, medidas repetidas", "xxxx-x"},
          {"078. Estabilidade, Adaptabilidade e Produtividade : Látice, genótipos, uma planta por parcela, um local, medidas repetidas", "xxxx--"},
         }},
        {"Modelo Básico", false,
         {
          {"063. Modelo Básico de Repetibilidade", "x-----"},
         }},
    };
    return catalogo;
}

TfrmRepetibilidade::TfrmRepetibilidade() : TfrmAnalise("frmRepetibilidade", CatalogoRepetibilidade()) {
    // Set after the base constructor, on which the existence of cbModelo depends.
    cbModelo->SetAutoDropDown(true);
}

void TfrmRepetibilidade::CompletarValores(ExecCmd::ValoresParametros& valores) {
    // The same value for the 22 models, in keeping with the note above the catalogue; a model that
    // needed another value would have to be told apart here.
    valores.blupHeterogeneo = "N";
}
