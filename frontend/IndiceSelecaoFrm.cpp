#include "IndiceSelecaoFrm.h"

#include <QGridLayout>

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"101. Índice de Seleção", "------"},
    }}};
    return c;
}
}  // namespace

TfrmIndiceSelecao::TfrmIndiceSelecao() : TfrmFerramenta("frmIndiceSelecao", catalogo()) {
    rgIndice = new TRadioGroup("", {"Aditivo", "Multiplicativo", "Mulamba-Rank"}, 1, pnlSuperior);
    rgIndice->setObjectName("rgIndice");
    rgIndice->SetItemIndex(0);
    static_cast<QGridLayout*>(pnlSuperior->layout())->addWidget(rgIndice, 0, 3, 3, 1);
}

QString TfrmIndiceSelecao::Registro3() const {
    switch (rgIndice->ItemIndex()) {
        case 0: return "A";
        case 1: return "M";
        default: return "R";
    }
}
