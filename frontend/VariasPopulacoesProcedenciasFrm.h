#pragma once
// Progenies of several populations or provenances, and the test of
// populations themselves.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoVariasPopulacoesProcedencias();

class TfrmVariasPopulacoesProcedencias : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmVariasPopulacoesProcedencias();
    void cbModeloClick() override;

protected:
    // The proportion of ed_c21 also goes as the dominance proportion.
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.h2d = v.c21; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmVariasPopulacoesProcedencias = nullptr;
