#pragma once
// Optimisation of selection under inbreeding and effective size; the engine
// asks its questions in its console window.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoOtimizacaoSelecaoEndogamiaNe();

class TfrmOtimizacaoSelecaoEndogamiaNe : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmOtimizacaoSelecaoEndogamiaNe();
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmOtimizacaoSelecaoEndogamiaNe = nullptr;
