#pragma once
// Genetic correlations between traits, from the genotypic values that earlier
// runs on the same data file left beside it.
#include "FormularioFerramenta.h"

class TfrmCorrelacoesGeneticas : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmCorrelacoesGeneticas();
};
