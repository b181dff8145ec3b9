#include "Janelas.h"

#include "AnaliseCompeticaoEspacialFrm.h"
#include "AnaliseEspacialFrm.h"
#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"
#include "AnaliseVarianciaREMLFrm.h"
#include "AutocorrelacaoEspacialFrm.h"
#include "ClonesAparentadosFrm.h"
#include "CorrelacoesGeneticasFrm.h"
#include "DialelicosGenitoresAparentadosFrm.h"
#include "DialelicosGenitoresNaoAparentadosFrm.h"
#include "EstatisticaGeralFrm.h"
#include "FamiliasF3S1Frm.h"
#include "FatoriaisInterpopulacionaisFrm.h"
#include "GeneticaPopulacoesFrm.h"
#include "IndiceSelecaoFrm.h"
#include "InteracaoLocaisAnosFrm.h"
#include "MelhoramentoAnimalFrm.h"
#include "ModelosGenericosFrm.h"
#include "ModelosMistosCovariavelFrm.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "ModelosMistosTratamentosEfeitosFixosFrm.h"
#include "OtimizacaoSelecaoEndogamiaNeFrm.h"
#include "ProdutividadeEstabilidadeAdaptabilidadeFrm.h"
#include "RepetibilidadeFrm.h"
#include "SelecaoDistribuicaoMaximoFrm.h"
#include "SistemaReprodutivoMistoFrm.h"
#include "TavoramFrm.h"
#include "VariasPopulacoesProcedenciasFrm.h"

// A family whose form is not in this version keeps a null reference, and its
// button says so.
void CriarJanelas(TApplication& programa) {
    programa.CreateForm(frmTavoram);
    programa.CreateForm<TfrmEstatisticaGeral>(frmEstatisticaGeral);
    programa.CreateForm(frmModelosMistosDelineamentosExperimentais);
    programa.CreateForm<TfrmModelosMistosCovariavel>(frmModelosMistosCovariavel);
    programa.CreateForm<TfrmRepetibilidade>(frmRepetibilidade);
    programa.CreateForm<TfrmFatoriaisInterpopulacionais>(frmFatoriaisInterpopulacionais);
    programa.CreateForm<TfrmModelosMistosTratamentosEfeitosFixos>(frmModelosMistosTratamentosEfeitosFixos);
    programa.CreateForm<TfrmProdutividadeEstabilidadeAdaptabilidade>(frmProdutividadeEstabilidadeAdaptabilidade);
    programa.CreateForm<TfrmIndiceSelecao>(frmIndiceSelecao);
    programa.CreateForm<TfrmDialelicosGenitoresNaoAparentados>(frmDialelicosGenitoresNaoAparentados);
    programa.CreateForm<TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento>(
        frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento);
    programa.CreateForm<TfrmAutocorrelacaoEspacial>(frmAutocorrelacaoEspacial);
    programa.CreateForm<TfrmCorrelacoesGeneticas>(frmCorrelacoesGeneticas);
    programa.CreateForm<TfrmClonesAparentados>(frmClonesAparentados);
    programa.CreateForm<TfrmMelhoramentoAnimal>(frmMelhoramentoAnimal);
    programa.CreateForm<TfrmGeneticaPopulacoes>(frmGeneticaPopulacoes);
    programa.CreateForm<TfrmFamiliasF3S1>(frmFamiliasF3S1);
    programa.CreateForm<TfrmDialelicosGenitoresAparentados>(frmDialelicosGenitoresAparentados);
    programa.CreateForm<TfrmAnaliseCompeticaoEspacial>(frmAnaliseCompeticaoEspacial);
    programa.CreateForm<TfrmSistemaReprodutivoMisto>(frmSistemaReprodutivoMisto);
    programa.CreateForm<TfrmVariasPopulacoesProcedencias>(frmVariasPopulacoesProcedencias);
    programa.CreateForm<TfrmInteracaoLocaisAnos>(frmInteracaoLocaisAnos);
    programa.CreateForm<TfrmModelosGenericos>(frmModelosGenericos);
    programa.CreateForm<TfrmOtimizacaoSelecaoEndogamiaNe>(frmOtimizacaoSelecaoEndogamiaNe);
    programa.CreateForm<TfrmSelecaoDistribuicaoMaximo>(frmSelecaoDistribuicaoMaximo);
    programa.CreateForm<TfrmAnaliseVarianciaREML>(frmAnaliseVarianciaREML);
    programa.CreateForm<TfrmAnaliseEspacial>(frmAnaliseEspacial);
}
