#pragma once
// Productivity, stability and adaptability: genotypes evaluated over several
// locations, single records or repeated measures, in blocks and lattices.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoProdutividadeEstabilidadeAdaptabilidade();

class TfrmProdutividadeEstabilidadeAdaptabilidade : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmProdutividadeEstabilidadeAdaptabilidade();

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmProdutividadeEstabilidadeAdaptabilidade = nullptr;
