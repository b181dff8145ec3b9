#pragma once
// Stability, adaptability and productivity over locations and years.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoInteracaoLocaisAnos();

class TfrmInteracaoLocaisAnos : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmInteracaoLocaisAnos();

protected:
    // The proportion of ed_c21 also goes as the dominance proportion.
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.h2d = v.c21; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmInteracaoLocaisAnos = nullptr;
