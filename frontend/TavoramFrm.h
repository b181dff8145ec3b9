#pragma once
// The main window: one button per analysis family, each showing its form,
// and the two convergence settings every run sends to the engine.
#include <vector>

#include "Componentes.h"

// The analysis forms, created hidden at start-up. A form not built in this
// version stays nullptr and its button says so.
inline TForm* frmEstatisticaGeral = nullptr;
inline TForm* frmModelosMistosCovariavel = nullptr;
inline TForm* frmRepetibilidade = nullptr;
inline TForm* frmFatoriaisInterpopulacionais = nullptr;
inline TForm* frmModelosMistosTratamentosEfeitosFixos = nullptr;
inline TForm* frmProdutividadeEstabilidadeAdaptabilidade = nullptr;
inline TForm* frmIndiceSelecao = nullptr;
inline TForm* frmDialelicosGenitoresNaoAparentados = nullptr;
inline TForm* frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento = nullptr;
inline TForm* frmAutocorrelacaoEspacial = nullptr;
inline TForm* frmCorrelacoesGeneticas = nullptr;
inline TForm* frmClonesAparentados = nullptr;
inline TForm* frmMelhoramentoAnimal = nullptr;
inline TForm* frmGeneticaPopulacoes = nullptr;
inline TForm* frmFamiliasF3S1 = nullptr;
inline TForm* frmDialelicosGenitoresAparentados = nullptr;
inline TForm* frmAnaliseCompeticaoEspacial = nullptr;
inline TForm* frmSistemaReprodutivoMisto = nullptr;
inline TForm* frmVariasPopulacoesProcedencias = nullptr;
inline TForm* frmInteracaoLocaisAnos = nullptr;
inline TForm* frmModelosGenericos = nullptr;
inline TForm* frmOtimizacaoSelecaoEndogamiaNe = nullptr;
inline TForm* frmSelecaoDistribuicaoMaximo = nullptr;
inline TForm* frmAnaliseVarianciaREML = nullptr;
inline TForm* frmAnaliseEspacial = nullptr;

class TfrmTavoram : public TForm {
    Q_OBJECT
public:
    TfrmTavoram();

    TToolBar* tbFerramentas;
    TBitBtn* bbSair;
    TPanel* pnlInformacao;
    TPanel* pnlProcedimentos;
    QLabel* lbProcedimentos;
    // The family buttons, left column from the top, then the right column.
    TBitBtn* bbModloMistoDelineamExperimMatGenetAmbientes;
    TBitBtn* bbRepetibilidadeDadosLongitudinais;
    TBitBtn* bbDialelicosGenitoresNaoAparentados;
    TBitBtn* bbProdutividadeEstabilidadeAdaptabilidade;
    TBitBtn* bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento;
    TBitBtn* bbOtimizacaoSelecaoEndogamiaNe;
    TBitBtn* bbMelhoramentoAnimal;
    TBitBtn* bbFamiliasF3S1;
    TBitBtn* bbClonesAparentados;
    TBitBtn* bbInteracaoLocaisAnos;
    TBitBtn* bbAnaliseVarianciaREML;
    TBitBtn* bbAutocorrelacaoEspacial;
    TBitBtn* bbAnaliseCompeticaoEspacial;
    TBitBtn* bbModelosMistosCovariavel;
    TBitBtn* bbFatoriaisInterpopulacionais;
    TBitBtn* bbDialelicosGenitoresAparentados;
    TBitBtn* bbIndiceSelecao;
    TBitBtn* bbModelosMistosTratamentosEfeitosFixos;
    TBitBtn* bbCorrelacoesGeneticas;
    TBitBtn* bbGeneticaPopulacoes;
    TBitBtn* bbSistemaReprodutivoMisto;
    TBitBtn* bbVariasPopulacoesProcedencias;
    TBitBtn* bbModelosGenericos;
    TBitBtn* bbSelecaoDistribuicaoMaximo;
    TBitBtn* bbAnaliseEspacial;
    TBitBtn* bbEstatisticaGeral;
    TRadioGroup* rgErro;
    TGroupBox* gbFatorAceleracao;
    TEdit* edFatorAceleracaoConvergencia;

    void FormCreate();
    void FormActivate();
    void rgErroClick();
    void edFatorAceleracaoConvergenciaExit();
    void bbSairClick();

    void bbModloMistoDelineamExperimMatGenetAmbientesClick();
    void bbRepetibilidadeDadosLongitudinaisClick();
    void bbDialelicosGenitoresNaoAparentadosClick();
    void bbProdutividadeEstabilidadeAdaptabilidadeClick();
    void bbAnaliseMultivariadaDivergenciaGeneticaAgrupamentoClick();
    void bbOtimizacaoSelecaoEndogamiaNeClick();
    void bbMelhoramentoAnimalClick();
    void bbFamiliasF3S1Click();
    void bbClonesAparentadosClick();
    void bbInteracaoLocaisAnosClick();
    void bbAnaliseVarianciaREMLClick();
    void bbAutocorrelacaoEspacialClick();
    void bbAnaliseCompeticaoEspacialClick();
    void bbModelosMistosCovariavelClick();
    void bbFatoriaisInterpopulacionaisClick();
    void bbDialelicosGenitoresAparentadosClick();
    void bbIndiceSelecaoClick();
    void bbModelosMistosTratamentosEfeitosFixosClick();
    void bbCorrelacoesGeneticasClick();
    void bbGeneticaPopulacoesClick();
    void bbSistemaReprodutivoMistoClick();
    void bbVariasPopulacoesProcedenciasClick();
    void bbModelosGenericosClick();
    void bbSelecaoDistribuicaoMaximoClick();
    void bbAnaliseEspacialClick();
    void bbEstatisticaGeralClick();

    // The family buttons in the order above.
    std::vector<TBitBtn*> BotoesFamilias() const;

private:
    // Checks the factor, then shows the family's form (or says it is not
    // available in this version).
    void MostrarFormulario(TForm* formulario);
};

inline TfrmTavoram* frmTavoram = nullptr;
