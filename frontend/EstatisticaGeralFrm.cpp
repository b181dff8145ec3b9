#include "EstatisticaGeralFrm.h"

#include <QGridLayout>

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden).
const CatalogoModelos& CatalogoEstatisticaGeral() {
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"105. Estatística Geral", "------"},
         }},
    };
    return catalogo;
}

TfrmEstatisticaGeral::TfrmEstatisticaGeral() : TfrmFerramenta("frmEstatisticaGeral", CatalogoEstatisticaGeral()) {
    // The zeros choice stands below the data file; "Não" at start.
    bbArquivo->setObjectName("BitBtn1");
    lbModelo->setObjectName("Label1");
    static_cast<QGridLayout*>(pnlSuperior->layout())->addWidget(rgConsiderarZeros, 1, 0, 1, 3);
    rgConsiderarZeros->SetItemIndex(1);
}
