/*
 * Adds a choice of three index types to the tool form; Registro3 turns the chosen position into
 * the letter sent as record 3.
 */
#include "IndiceSelecaoFrm.h"

#include <QGridLayout>

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoIndiceSelecao() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"101. Índice de Seleção", "------"},
         }},
    };
    return catalogo;
}

TfrmIndiceSelecao::TfrmIndiceSelecao() : TfrmFerramenta("frmIndiceSelecao", CatalogoIndiceSelecao()) {
    rgIndice = new TRadioGroup("", {"Aditivo", "Multiplicativo", "Mulamba-Rank"}, 1, pnlSuperior);
    rgIndice->setObjectName("rgIndice");
    rgIndice->SetItemIndex(0);
    static_cast<QGridLayout*>(pnlSuperior->layout())->addWidget(rgIndice, 0, 3, 3, 1);
}

// The cases follow the order of the captions given to rgIndice; any position other than 0 or 1
// yields "R".
QString TfrmIndiceSelecao::Registro3() const {
    switch (rgIndice->ItemIndex()) {
        case 0: return "A";
        case 1: return "M";
        default: return "R";
    }
}
