/*
 * Hides the design group and the heterogeneous-run box, then fills the fixed model list once.
 */
#include "FormularioListaUnica.h"

TfrmListaUnica::TfrmListaUnica(const QString& nomeFormulario, const CatalogoModelos& catalogo)
    : TfrmAnalise(nomeFormulario, catalogo) {
    rgDelineamentoExperimental->setVisible(false);
    chbBLUP_Heterogeneo->setVisible(false);
    PreencherListaFixa();
}
