#pragma once
// Mixed models with a covariate: unrelated clones, half-sib and full-sib
// progenies and interpopulation factorials in randomised blocks and lattices,
// and the individual vegetative model. The heterogeneous-variance run is
// offered for every model.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoModelosMistosCovariavel();

class TfrmModelosMistosCovariavel : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmModelosMistosCovariavel();
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmModelosMistosCovariavel = nullptr;
