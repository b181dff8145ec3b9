#pragma once
// Population genetics: the two population-genetics analyses, over several
// populations or one. No design choice and no heterogeneous-variance run; the
// list is filled once, and coming back to the form keeps the model chosen.
#include <vector>

#include "FormularioAnalise.h"

// The form's one (unnamed) design with its two model lines.
const std::vector<Delineamento>& CatalogoGeneticaPopulacoes();

class TfrmGeneticaPopulacoes : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmGeneticaPopulacoes();

    void FormActivate() override;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};
