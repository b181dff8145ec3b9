#pragma once
// Productivity, stability and adaptability: genotypes evaluated over several
// locations, single records or repeated measures, in blocks and lattices.
#include <vector>

#include "FormularioAnalise.h"

const std::vector<Delineamento>& CatalogoProdutividadeEstabilidadeAdaptabilidade();

class TfrmProdutividadeEstabilidadeAdaptabilidade : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmProdutividadeEstabilidadeAdaptabilidade();

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};
