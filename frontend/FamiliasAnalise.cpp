/*
 * Holds the table that ties each family button to the form it shows, and builds a form's caption
 * from its row. The table is made at the first call of its accessor and then shared, read-only, by
 * every caller. A row carries a factory and the address of the program's form pointer, but nothing
 * here calls the one or fills the other: whoever walks the table has to create the form and store
 * it. Row order places the buttons, while a separate number in the row gives the creation order.
 */
#include "FamiliasAnalise.h"

#include "AnaliseCompeticaoEspacialFrm.h"
#include "AnaliseEspacialFrm.h"
#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"
#include "AnaliseVarianciaREMLFrm.h"
#include "AutocorrelacaoEspacialFrm.h"
#include "Constantes.h"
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
#include "VariasPopulacoesProcedenciasFrm.h"

// Built anew at each call and kept nowhere. The row for "Índice de Seleção" gives the product name
// followed by " - Índice de Seleção".
QString FamiliaAnalise::Legenda() const {
    // Both parts are stored as UTF-8 bytes, so they are decoded explicitly; read as Latin-1, the
    // accented letters of the captions would each come out as two characters.
    return QString::fromUtf8(NOMEPRODUTO) + " - " + QString::fromUtf8(texto);
}

namespace {
// Gives every form class a factory of one and the same type. A constructor's address cannot be
// taken, and a pointer to a function returning a derived class does not convert to one returning
// TForm*, so the return type has to stay the base. The conversion also needs the complete class,
// which is why each form's header is included above.
template <class Formulario>
TForm* criar() {
    // The object comes from a plain new without a parent, and each call makes another one; the
    // caller takes charge of it.
    return new Formulario();
}
}  // namespace

// One row per family: the button's column, name and caption, the form's
// factory and reference, and the form's place in the start-up order.
//
// To add a family, write its form file as the others are written (unit
// <Nome>Frm: the class Tfrm<Nome> on the frame TfrmAnalise, or on
// TfrmListaUnica or TfrmFerramenta when it has their shape; its catalogue
// Catalogo<Nome>(); its reference frm<Nome>), include its header above and
// add its row here where its button goes, with the next start-up place. A row
// whose button has a bitmap, or whose click does more than show the form,
// gives `glifo` or `clique` after the start-up place.
const std::vector<FamiliaAnalise>& FamiliasAnalise() {
    using enum FamiliaAnalise::Coluna;
    // Rows store the addresses of the form pointers, not their values, so the table can be built
    // before any form exists. The last number is independent of the row's position: the first row
    // is created second, and the last row, "Estatística Geral", is created first. The numbers run
    // from 1 to 26 without gap or repeat, and nothing here checks that, so a family added at the
    // end of the order takes 27. Fields are filled by position: a row that gives its own `clique`
    // but has no bitmap must write nullptr for `glifo` before it. Captions do not always follow
    // the identifiers: `bbAnaliseEspacial` shows "Interação Planta x Patógeno".
    static const std::vector<FamiliaAnalise> familias = {
        {esquerda, "bbModloMistoDelineamExperimMatGenetAmbientes",
         "Modelos Mistos : Delineamentos Experimentais / Materiais Genéticos / Ambientes",
         criar<TfrmModelosMistosDelineamentosExperimentais>, &frmModelosMistosDelineamentosExperimentais, 2},
        {esquerda, "bbRepetibilidadeDadosLongitudinais", "Repetibilidade e Dados Longitudinais",
         criar<TfrmRepetibilidade>, &frmRepetibilidade, 4},
        {esquerda, "bbDialelicosGenitoresNaoAparentados", "Dialélicos - Genitores não Aparentados",
         criar<TfrmDialelicosGenitoresNaoAparentados>, &frmDialelicosGenitoresNaoAparentados, 9},
        {esquerda, "bbProdutividadeEstabilidadeAdaptabilidade", "Produtividade, Estabilidade e Adaptabilidade",
         criar<TfrmProdutividadeEstabilidadeAdaptabilidade>, &frmProdutividadeEstabilidadeAdaptabilidade, 7},
        {esquerda, "bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento",
         "Análise Multivariada : Divergência Genética e Agrupamento",
         criar<TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento>,
         &frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento, 10},
        {esquerda, "bbOtimizacaoSelecaoEndogamiaNe", "Otimização da Seleção ( Endogamia e Ne )",
         criar<TfrmOtimizacaoSelecaoEndogamiaNe>, &frmOtimizacaoSelecaoEndogamiaNe, 23},
        {esquerda, "bbMelhoramentoAnimal", "Melhoramento Animal",
         criar<TfrmMelhoramentoAnimal>, &frmMelhoramentoAnimal, 14},
        {esquerda, "bbFamiliasF3S1", "Famílias F3 ou S1",
         criar<TfrmFamiliasF3S1>, &frmFamiliasF3S1, 16},
        {esquerda, "bbClonesAparentados", "Clones Aparentados / Matriz A Completa",
         criar<TfrmClonesAparentados>, &frmClonesAparentados, 13},
        {esquerda, "bbInteracaoLocaisAnos", "Interação com Locais e Anos",
         criar<TfrmInteracaoLocaisAnos>, &frmInteracaoLocaisAnos, 21},
        {esquerda, "bbAnaliseVarianciaREML", "Análise de Variância / REML",
         criar<TfrmAnaliseVarianciaREML>, &frmAnaliseVarianciaREML, 25},
        {esquerda, "bbAutocorrelacaoEspacial", "Autocorrelação Espacial",
         criar<TfrmAutocorrelacaoEspacial>, &frmAutocorrelacaoEspacial, 11},
        {esquerda, "bbAnaliseCompeticaoEspacial", "Dados Categóricos",
         criar<TfrmAnaliseCompeticaoEspacial>, &frmAnaliseCompeticaoEspacial, 18},
        {direita, "bbModelosMistosCovariavel", "Modelos Mistos com Covariável",
         criar<TfrmModelosMistosCovariavel>, &frmModelosMistosCovariavel, 3},
        {direita, "bbFatoriaisInterpopulacionais", "Fatoriais Interpopulacionais",
         criar<TfrmFatoriaisInterpopulacionais>, &frmFatoriaisInterpopulacionais, 5},
        {direita, "bbDialelicosGenitoresAparentados", "Dialélicos - Genitores Aparentados",
         criar<TfrmDialelicosGenitoresAparentados>, &frmDialelicosGenitoresAparentados, 17},
        {direita, "bbIndiceSelecao", "Índice de Seleção",
         criar<TfrmIndiceSelecao>, &frmIndiceSelecao, 8},
        {direita, "bbModelosMistosTratamentosEfeitosFixos", "Modelos Mistos - Tratamentos de Efeitos Fixos",
         criar<TfrmModelosMistosTratamentosEfeitosFixos>, &frmModelosMistosTratamentosEfeitosFixos, 6},
        {direita, "bbCorrelacoesGeneticas", "Correlações Genéticas",
         criar<TfrmCorrelacoesGeneticas>, &frmCorrelacoesGeneticas, 12},
        {direita, "bbGeneticaPopulacoes", "Genética de Populações",
         criar<TfrmGeneticaPopulacoes>, &frmGeneticaPopulacoes, 15},
        {direita, "bbSistemaReprodutivoMisto", "Sistema Reprodutivo Misto",
         criar<TfrmSistemaReprodutivoMisto>, &frmSistemaReprodutivoMisto, 19},
        {direita, "bbVariasPopulacoesProcedencias", "Várias Populações ou Procedências",
         criar<TfrmVariasPopulacoesProcedencias>, &frmVariasPopulacoesProcedencias, 20},
        {direita, "bbModelosGenericos", "Modelos Genéricos",
         criar<TfrmModelosGenericos>, &frmModelosGenericos, 22},
        {direita, "bbSelecaoDistribuicaoMaximo", "Espécies Perenes Autógamas: Café Arábica, Pêssego, Anuais",
         criar<TfrmSelecaoDistribuicaoMaximo>, &frmSelecaoDistribuicaoMaximo, 24},
        {direita, "bbAnaliseEspacial", "Interação Planta x Patógeno",
         criar<TfrmAnaliseEspacial>, &frmAnaliseEspacial, 26},
        {direita, "bbEstatisticaGeral", "Estatística Geral",
         criar<TfrmEstatisticaGeral>, &frmEstatisticaGeral, 1},
    };
    // The same vector is returned at each call and lives until the process ends. Being const, it
    // never reallocates, so a pointer or reference to a row stays valid after the call.
    return familias;
}
