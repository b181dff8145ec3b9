/*
 * Supplies the model lines of one analysis form and the two values that only its extra edits hold.
 * The constructor hands the catalogue to the base form and then adds the h2g and F edits, which
 * the last two mask characters refer to. For a run, CompletarValores copies both edits into the
 * parameter values, which ExecCmd::RegistrosParametros turns into the engine's records.
 */
#include "DialelicosGenitoresNaoAparentadosFrm.h"

// Masks: h2, c2, c21, c22, c23, c24, then h2g and F (x shown, - hidden). In
// the lattice design a text typed into the model box that is no line runs
// the last line's model, 162.
const CatalogoModelos& CatalogoDialelicosGenitoresNaoAparentados() {
    // Built on the first call and shared by later ones. The closing 4 of the lattice design is the
    // zero-based place of model 162 in its list (035 is 0, 162 is 4), so adding, removing or
    // moving lines there means checking it. In "xxxx---x" of model 198 the eighth character shows
    // F and the seventh keeps h2g hidden.
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"033. Blocos ao acaso, teste de progênies de polinização controlada (genitores não aparentados), várias plantas por parcela", "xxx-----"},
          {"034. Blocos ao acaso, teste de progênies de polinização controlada (genitores não aparentados), uma planta por parcela, vários locais", "xxx-x---"},
          {"036. Blocos ao acaso, teste de progênies de polinização controlada (genitores não aparentados), uma planta por parcela", "xx------"},
          {"037. Blocos ao acaso, teste de progênies de polinização controlada (genitores não aparentados), várias plantas por parcela, vários locais", "xxxxx---"},
          {"189. Avaliação de Dialélico de Linhagem em Blocos", "xxx-----"},
          {"190. Avaliação de Dialélico de Linhagem em Blocos e vários locais", "xxxxx---"},
          {"198. Dialélico entre Genitores com F entre 0 e 1 em Blocos, 1 obs/parc", "xxxx---x"},
          {"199. Dialélico entre Genitores com F entre 0 e 1 com Interação G x E em Blocos", "xxxxx--x"},
          {"200. Dialelico com medida repetida, em Blocos, 1 obs/parc", "xxxxx---"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"035. Látice, teste de progênies de polinização controlada (genitores não aparentados), uma planta por parcela", "xxx-----"},
          {"038. Látice, teste de progênies de polinização controlada (genitores não aparentados), várias plantas por parcela", "xxxx----"},
          {"039. Látice, teste de progênies de polinização controlada (genitores não aparentados), uma planta por parcela, vários locais", "xxxxx---"},
          {"160. Modelo Misto de Irmãos Germanos e Meios Irmãos, vários locais, uma planta por parcela, genitores não aparentados", "xxxxx---"},
          {"162. Látice, teste de progênies clonado de polinização controlada (genitores não aparentados), várias plantas por parcela", "xxxx----"},
         },
         4},
    };
    return catalogo;
}

TfrmDialelicosGenitoresNaoAparentados::TfrmDialelicosGenitoresNaoAparentados()
    : TfrmAnalise("frmDialelicosGenitoresNaoAparentados", CatalogoDialelicosGenitoresNaoAparentados()) {
    cbModelo->SetAutoDropDown(true);
    // Both pointers must be set here, since CompletarValores reads them without a null check.
    ed_h2g = AdicionarEdicao("ed_h2g", "h2g");
    ed_F = AdicionarEdicao("ed_F", "F");
}

void TfrmDialelicosGenitoresNaoAparentados::CompletarValores(ExecCmd::ValoresParametros& valores) {
    valores.h2g = ValorEdicao(ed_h2g);
    // Written as record 25 with five decimals in eleven columns: 0.5 becomes "0.50000" after four
    // blanks.
    valores.fGenitores = ValorEdicao(ed_F);
    // Fixed for every model of this form; it becomes record 23.
    valores.blupHeterogeneo = "N";
}
