#pragma once
// Analysis of variance beside REML for randomised blocks.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoAnaliseVarianciaREML();

class TfrmAnaliseVarianciaREML : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmAnaliseVarianciaREML();

protected:
    // The proportion of ed_c21 also goes as the dominance proportion.
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.h2d = v.c21; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmAnaliseVarianciaREML = nullptr;
