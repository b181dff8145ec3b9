#pragma once
// Genetic divergence from the genotypic values that earlier runs left:
// principal components or clustering, the choice read at each run.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoAnaliseMultivariadaDivergenciaGeneticaAgrupamento();

class TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento();
    void cbModeloClick() override;
    void bbExecutarClick() override;

protected:
    int ModeloFerramenta() const override { return Modelo; }

private:
    int Modelo = 103;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento = nullptr;
