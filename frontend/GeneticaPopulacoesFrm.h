#pragma once
// Population genetics: the two population-genetics analyses, over several
// populations or one. No design choice and no heterogeneous-variance run; the
// list is filled once, at creation.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoGeneticaPopulacoes();

class TfrmGeneticaPopulacoes : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmGeneticaPopulacoes();

protected:
    void PrimeiraAtivacao() override { cbModeloClick(); }
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmGeneticaPopulacoes = nullptr;
