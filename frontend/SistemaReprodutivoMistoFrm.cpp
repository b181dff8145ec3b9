/*
 * Adds a selfing-rate edit to the single-list form and supplies its six models. The constructor
 * builds the edit inside the inherited parameter panel, and CompletarValores in the class reads it
 * when a run's parameters are filled in.
 */
#include "SistemaReprodutivoMistoFrm.h"

#include <QVBoxLayout>

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). The selfing rate is
// always shown.
const CatalogoModelos& CatalogoSistemaReprodutivoMisto() {
    // Models 107 to 109 repeat the masks of 110 to 112, S1 against open-pollinated progenies; only
    // the designs with several populations show c21.
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"107. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, várias plantas por parcela", "xx----"},
          {"108. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, uma planta por parcela", "x-----"},
          {"109. Sistema Reprodutivo Misto : Blocos ao acaso, progênies S1, várias plantas por parcela, várias populações", "xxx---"},
          {"110. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, várias plantas por parcela", "xx----"},
          {"111. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, uma planta por parcela", "x-----"},
          {"112. Sistema Reprodutivo Misto : Blocos ao acaso, progênies de polinização aberta, várias plantas por parcela, várias populações", "xxx---"},
         }},
    };
    return catalogo;
}

TfrmSistemaReprodutivoMisto::TfrmSistemaReprodutivoMisto() : TfrmListaUnica("frmSistemaReprodutivoMisto", CatalogoSistemaReprodutivoMisto()) {
    // The selfing rate of the mixed mating system, always shown.
    edTaxaAutofecundacao = new TLabeledEdit(QString::fromUtf8("Taxa de Autofecundação"), "0.0", pnlParametros);
    edTaxaAutofecundacao->setObjectName("edTaxaAutofecundacao");
    // Takes the widths from edVf so that the label and the edit line up with that row.
    edTaxaAutofecundacao->EditLabel()->setFixedWidth(edVf->EditLabel()->minimumWidth());
    edTaxaAutofecundacao->Edit()->setFixedWidth(edVf->Edit()->minimumWidth());
    auto* parametros = static_cast<QVBoxLayout*>(pnlParametros->layout());
    // Placed by looking up ed_c24, so it follows that edit even if rows are added above. ed_c24
    // must be directly in this layout: otherwise indexOf gives -1 and the edit lands at position
    // 0, the top.
    parametros->insertWidget(parametros->indexOf(ed_c24) + 1, edTaxaAutofecundacao);
}
