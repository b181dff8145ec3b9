#pragma once
// Genetic correlations between traits, from the genotypic values that earlier
// runs on the same data file left beside it.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoCorrelacoesGeneticas();

class TfrmCorrelacoesGeneticas : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmCorrelacoesGeneticas();
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmCorrelacoesGeneticas = nullptr;
