#pragma once
// Repeatability and longitudinal data: models with repeated measures of the
// same plants, plots or animals, in blocks and lattices, at one or several
// locations, with the basic repeatability model as a design of its own.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoRepetibilidade();

class TfrmRepetibilidade : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmRepetibilidade();

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmRepetibilidade = nullptr;
