#pragma once
// Selection in F3 or S1 families.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoFamiliasF3S1();

class TfrmFamiliasF3S1 : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmFamiliasF3S1();

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.blupHeterogeneo = "N"; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmFamiliasF3S1 = nullptr;
