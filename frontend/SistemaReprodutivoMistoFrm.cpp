#include "SistemaReprodutivoMistoFrm.h"

#include <QVBoxLayout>

namespace {
// Each line is shown exactly as written; the mask tells which starting-value
// edits the model shows (h2, c2, c21, c22, c23, c24).
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"107. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, várias plantas por parcela", "xx----"},
        {"108. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, uma planta por parcela", "x-----"},
        {"109. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, várias plantas por parcela, várias populações", "xxx---"},
        {"110. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, várias plantas por parcela", "xx----"},
        {"111. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, uma planta por parcela", "x-----"},
        {"112. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, várias plantas por parcela, várias populações", "xxx---"},
    }, 0}};
    return c;
}
}  // namespace

TfrmSistemaReprodutivoMisto::TfrmSistemaReprodutivoMisto() : TfrmListaUnica("frmSistemaReprodutivoMisto", catalogo()) {
    // The selfing rate of the mixed mating system, always shown.
    edTaxaAutofecundacao = new TLabeledEdit(QString::fromUtf8("Taxa de Autofecundação"), "0.0", pnlParametros);
    edTaxaAutofecundacao->setObjectName("edTaxaAutofecundacao");
    auto* parametros = static_cast<QVBoxLayout*>(pnlParametros->layout());
    parametros->insertWidget(parametros->indexOf(ed_c24) + 1, edTaxaAutofecundacao);
}
