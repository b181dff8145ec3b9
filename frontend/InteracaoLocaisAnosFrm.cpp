#include "InteracaoLocaisAnosFrm.h"

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"114. Estabilidade, Adaptabilidade e Produtividade com Locais e Anos : Blocos, genótipos, várias plantas por parcela, vários locais", "xxxx--"},
        {"115. Estabilidade,Adaptabilidade e Produtividade c/ Locais, Anos,sem interação tripla:Blocos,genótipos,várias plantas parcela,vários locais", "xxx---"},
    }, 0}};
    return c;
}
}  // namespace

TfrmInteracaoLocaisAnos::TfrmInteracaoLocaisAnos() : TfrmListaUnica("frmInteracaoLocaisAnos", catalogo()) {}
