#include "EstatisticaGeralFrm.h"

#include <QGridLayout>

namespace {
const std::vector<Delineamento>& catalogo() {
    static const std::vector<Delineamento> c = {{"", false, {
        {"105. Estatística Geral", "------"},
    }}};
    return c;
}
}  // namespace

TfrmEstatisticaGeral::TfrmEstatisticaGeral() : TfrmFerramenta("frmEstatisticaGeral", catalogo()) {
    // The zeros choice stands below the data file; "Não" at start.
    bbArquivo->setObjectName("BitBtn1");
    lbModelo->setObjectName("Label1");
    static_cast<QGridLayout*>(pnlSuperior->layout())->addWidget(rgConsiderarZeros, 1, 0, 1, 3);
    rgConsiderarZeros->SetItemIndex(1);
}
