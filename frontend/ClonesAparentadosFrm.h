#pragma once
// Clone tests whose clones are related through a pedigree, and the
// individual models on the complete additive relationship matrix.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoClonesAparentados();

class TfrmClonesAparentados : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmClonesAparentados();
    void rgDelineamentoExperimentalClick() override;
    void cbModeloClick() override;

    TLabeledEdit* ed_h2g;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmClonesAparentados = nullptr;
