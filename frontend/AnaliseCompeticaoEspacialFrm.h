#pragma once
// The categorical-data model with two random factors and one fixed factor
// (183), with its pedigree row. Zeros always count and the method is always
// REML/BLUP: both groups are shown locked.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoAnaliseCompeticaoEspacial();

class TfrmAnaliseCompeticaoEspacial : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmAnaliseCompeticaoEspacial();
    void cbModeloClick() override;

protected:
    // The first activation runs no model handler; the run sets the model.
    void PrimeiraAtivacao() override {}
    void CompletarValores(ExecCmd::ValoresParametros& v) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmAnaliseCompeticaoEspacial = nullptr;
