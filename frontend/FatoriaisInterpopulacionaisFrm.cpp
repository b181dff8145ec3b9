/*
 * Feeds the analysis form a two-design catalogue and adds two edits of its own. Choosing a line
 * makes the base form show or hide the edits by that line's mask. On a run, the base collects the
 * common values first, then calls CompletarValores to add the two extra ones before anything is
 * checked or sent.
 */
#include "FatoriaisInterpopulacionaisFrm.h"

// Masks: h2, c2, c21, c22, c23, c24, then Fm and Ff (x shown, - hidden).
const CatalogoModelos& CatalogoFatoriaisInterpopulacionais() {
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"087. Fatorial Interpopulacional : Blocos, uma planta por parcela, um local", "xxx-----"},
          {"088. Fatorial Interpopulacional : Blocos, várias plantas por parcela, um local", "xxxx----"},
          {"089. Fatorial Interpopulacional : Blocos, várias plantas por parcela, vários locais", "xxxx-x--"},
          {"098. Fatorial Interpopulacional para Linhagens : Blocos, uma planta por parcela, um local", "xxx-----"},
          {"100. Fatorial Interpopulacional : Blocos, várias plantas por parcela, um local, medidas repetidas", "xxxx-x--"},
          {"196. Fatorial Interpopulacional para Genitores com F entre 0 e 1: Blocos, 1 obs/parc", "xxx---xx"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"090. Fatorial Interpopulacional : Látice, uma planta por parcela, um local", "xxxx----"},
          {"091. Fatorial Interpopulacional : Látice, uma planta por parcela, vários locais", "xxxx-x--"},
          {"181. Fatorial Interpopulacional para Linhagens com Interação G x E", "xxxx-x--"},
          {"197. Fatorial Interpopulacional para Genitores com F entre 0 e 1 com Interação G x E", "xxxx-xxx"},
         }},
    };
    return catalogo;
}

TfrmFatoriaisInterpopulacionais::TfrmFatoriaisInterpopulacionais()
    : TfrmAnalise("frmFatoriaisInterpopulacionais", CatalogoFatoriaisInterpopulacionais()) {
    cbModelo->SetAutoDropDown(true);
    // Creation order matters: extra edits take mask positions from index 6 on, so Fm follows the
    // seventh character and Ff the eighth; "xxx---xx" of model 196 shows both.
    ed_Fm = AdicionarEdicao("ed_Fm", "Fm");
    ed_Ff = AdicionarEdicao("ed_Ff", "Ff");
}

void TfrmFatoriaisInterpopulacionais::CompletarValores(ExecCmd::ValoresParametros& valores) {
    // A hidden or blank edit gives 0; text that is not a number is queued as a refusal, which
    // stops the run.
    valores.fGenitores = ValorEdicao(ed_Ff);
    valores.fGenitoresMachos = ValorEdicao(ed_Fm);
    // Overrides whatever the base read from the BLUP-HET box.
    valores.blupHeterogeneo = "N";
}
