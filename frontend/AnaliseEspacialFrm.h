#pragma once
// The plant-by-pathogen interaction model (185), the one model of the form.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoAnaliseEspacial();

class TfrmAnaliseEspacial : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmAnaliseEspacial();
    // The list's change and click events: the model is 185 whatever the box holds.
    void cbModeloChange() { cbModeloClick(); }

protected:
    // The first activation runs no model handler: the model is set at the
    // first choice in the list or at the run.
    void PrimeiraAtivacao() override {}
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmAnaliseEspacial = nullptr;
