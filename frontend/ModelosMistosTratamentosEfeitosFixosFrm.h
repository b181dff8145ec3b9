#pragma once
// Mixed models with a fixed treatment: analysis of variance and REML. The
// form has no method choice; the proportion of ed_h2 is labelled b2.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoModelosMistosTratamentosEfeitosFixos();

class TfrmModelosMistosTratamentosEfeitosFixos : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmModelosMistosTratamentosEfeitosFixos();
    void cbModeloClick() override;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmModelosMistosTratamentosEfeitosFixos = nullptr;
