#pragma once
// Optimisation of selection under inbreeding and effective size; the engine
// asks its questions in its console window.
#include "FormularioFerramenta.h"

class TfrmOtimizacaoSelecaoEndogamiaNe : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmOtimizacaoSelecaoEndogamiaNe();
};
