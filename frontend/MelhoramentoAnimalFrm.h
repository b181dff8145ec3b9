#pragma once
// Animal breeding: reduced animal models for males. A text typed into the
// model box that is no line runs the repeated-measures model (85).
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoMelhoramentoAnimal();

class TfrmMelhoramentoAnimal : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmMelhoramentoAnimal();

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.blupHeterogeneo = "N"; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmMelhoramentoAnimal = nullptr;
