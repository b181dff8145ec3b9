#pragma once
// Generic models: one fixed effect and one to five random effects, the
// starting values appearing one by one with the random effects.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoModelosGenericos();

class TfrmModelosGenericos : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmModelosGenericos();

protected:
    // The proportion of ed_c21 also goes as the dominance proportion.
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.h2d = v.c21; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmModelosGenericos = nullptr;
