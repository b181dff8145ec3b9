#pragma once
// Mixed models by experimental design: the single-trait models of the usual
// field designs, for progenies, clones and lines, at one or several
// locations. The frame does all the work; this form is its catalogue.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoModelosMistosDelineamentosExperimentais();

class TfrmModelosMistosDelineamentosExperimentais : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmModelosMistosDelineamentosExperimentais();
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmModelosMistosDelineamentosExperimentais = nullptr;
