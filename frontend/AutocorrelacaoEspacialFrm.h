#pragma once
// The spatial autocorrelation tool: one fixed model, no parameters.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoAutocorrelacaoEspacial();

class TfrmAutocorrelacaoEspacial : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmAutocorrelacaoEspacial();

protected:
    QString Registro3() const override { return "N"; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmAutocorrelacaoEspacial = nullptr;
