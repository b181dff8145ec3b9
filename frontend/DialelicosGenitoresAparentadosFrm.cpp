#include "DialelicosGenitoresAparentadosFrm.h"

// Masks: h2, c2, c21, c22, c23, c24, then h2g (x shown, - hidden). Lines are
// kept exactly as they are shown, trailing blanks and the double blank of
// model 46 included.
const CatalogoModelos& CatalogoDialelicosGenitoresAparentados() {
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"040. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), várias plantas por parcela", "xxx----"},
          {"041. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), uma planta por parcela, vários locais ", "xxx-x--"},
          {"043. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), uma planta por parcela", "xx-----"},
          {"044. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), várias plantas por parcela, vários locais", "xxxxx--"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"042. Látice, teste de progênies de polinização controlada (genitores aparentados), uma planta por parcela ", "xxx----"},
          {"045. Látice, teste de progênies de polinização controlada (genitores aparentados), várias plantas por parcela ", "xxxx---"},
          {"046. Látice, teste de progênies de polinização controlada (genitores  aparentados), uma planta por parcela, vários locais ", "xxxxx--"},
          {"161. Modelo Misto de Irmãos Germanos e Meios Irmãos, vários locais, uma planta por parcela, genitores aparentados ", "xxxxx--"},
         }},
    };
    return catalogo;
}

TfrmDialelicosGenitoresAparentados::TfrmDialelicosGenitoresAparentados()
    : TfrmAnalise("frmDialelicosGenitoresAparentados", CatalogoDialelicosGenitoresAparentados()) {
    cbModelo->SetAutoDropDown(true);
    CriarLinhaPedigree(true);
    ed_h2g = AdicionarEdicao("ed_h2g", "h2g");
}

// "BLUP" shows the phenotypic variance; back on "REML/BLUP" it is hidden and
// put back to 0.0, so a variance typed for a BLUP run does not linger.
void TfrmDialelicosGenitoresAparentados::rgREML_BLUPClick() {
    const bool blup = rgREML_BLUP->ItemIndex() == 1;
    edVf->SetVisible(blup);
    if (!blup) edVf->SetText("0.0");
}

void TfrmDialelicosGenitoresAparentados::CompletarValores(ExecCmd::ValoresParametros& valores) {
    valores.arquivoPedigree = RegistroPedigree();  // as typed; an empty box, an empty line
    valores.h2g = 0.0;
    valores.blupHeterogeneo = "N";
}
