// The genotype frame and its models with the run-wide results set directly:
// a report worked by hand line for line, the given-mode lines and the H2DADO
// rewrites of every shape, the second (heterogeneous-variance) call, the
// capacity stop on its channel, values that are not finite, the covariate
// adjustment, the efficiency table and the checks' means.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Individuos.h"
#include "models/Solucao02.h"
#include "models/Solucao03.h"
#include "models/Solucao07.h"
#include "models/Solucao09.h"
#include "models/Solucao11.h"
#include "models/Solucao116.h"
#include "models/Solucao119.h"
#include "models/Solucao12.h"
#include "models/Solucao127.h"
#include "models/Solucao128.h"
#include "models/Solucao129.h"
#include "models/Solucao130.h"
#include "models/Solucao17.h"
#include "models/Solucao20.h"
#include "models/Solucao21.h"
#include "models/Solucao25.h"
#include "models/Solucao26.h"
#include "models/Solucao27.h"
#include "models/Solucao28.h"
#include "models/Solucao29.h"
#include "models/Solucao57.h"
#include "models/Solucao58.h"
#include "models/Solucao63.h"
#include "models/Solucao64.h"
#include "models/Solucao66.h"
#include "models/Solucao68.h"
#include "models/Solucao69.h"
#include "models/Solucao70.h"
#include "models/Solucao71.h"
#include "models/Solucao72.h"
#include "models/Solucao83.h"
#include "relatorio/Covariavel.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class Genotipos : public apoio::TesteLimpo {};

using Rotina = void (*)(int);

// Three clones in two blocks, two plants per plot; the first code is longer
// than any table prints.
void instalarClones(const std::vector<double>& A) {
    apoio::Ensaio e;
    e.familias = {"CLONE-LONGO-01", "C2", "C3"};
    e.blocos = {"B1", "B2"};
    e.parcelas = 6;
    for (int f = 1; f <= 3; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 2; ++k) e.registros.push_back({f, b, (f - 1) * 2 + b, k, 10.0 + f + b + k});
    apoio::instalar(e);
    for (int j = 1; j <= 3; ++j) DADOS::A(j) = A[static_cast<std::size_t>(j - 1)];
}

std::string valor(const std::string& rotulo, double v) { return rotulo + campoF(v, 15, 6); }
std::string razao(const std::string& rotulo, double v, double erro) {
    return valor(rotulo, v) + " +- " + campoF(erro, 7, 4);
}

// The lines of section 1 between its heading's empty line and the three empty
// lines before section 2.
std::vector<std::string> secao1(const std::vector<std::string>& linhas) {
    const int t = apoio::acharLinha(linhas, TITULO1);
    int fim = apoio::acharLinha(linhas, TITULO2);
    if (t < 0) return {};
    if (fim < 0) fim = static_cast<int>(linhas.size()) + 3;
    return std::vector<std::string>(linhas.begin() + t + 2, linhas.begin() + fim - 3);
}

// A table row: Ordem, the code cut to `largura`, then the values.
std::string linhaGenotipo(int ordem, const std::string& codigo, int largura, double g, double ganho, double media) {
    std::string c = codigo.substr(0, static_cast<std::size_t>(largura));
    c.resize(static_cast<std::size_t>(largura), ' ');
    return campoI(ordem, 7) + " " + c + " " +
           juntar({campoF(g, 10, 4), campoF(g + media, 10, 4), campoF(ganho, 10, 4), campoF(ganho + media, 10, 4)});
}

// ---- a report worked by hand ------------------------------------------------------

TEST_F(Genotipos, Model2ReportWorkedByHand) {
    // Clones 1 and 3 tie: they keep their genotype order.
    instalarClones({1.5, -0.5, 1.5});
    SOLUCAO::VARA = 2.0;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARRESIDUAL = 4.0;
    SOLUCAO::MEDIAGERAL = 20.0;
    PARAMETROS::METODOANALISE = 'R';
    const double N = 12, b = 2, n = 2;
    const double Vf = 6.5, h2g = 2.0 / Vf, h2mc = 2.0 / (0.5 / b + 2.0 + 4.0 / (n * b));
    const double cvgi = 100 * std::sqrt(2.0) / 20, cve = 100 * std::sqrt(4.0 / n + 0.5) / 20;
    const double pev = (1 - h2mc) * 2.0;

    apoio::Canais canais;
    SOLUCAO02::RESOLVER02(apoio::RELATORIO);
    const std::vector<std::string> esperadas = {
        "",
        "",
        TITULO1,
        "",
        valor("   Vg          = ", 2.0),
        valor("   Vparc       = ", 0.5),
        valor("   Ve          = ", 4.0),
        valor("   Vf          = ", Vf),
        razao("   h2g         = ", h2g, std::sqrt(8 * h2g / N)),
        valor("   h2aj        = ", 2.0 / 6.0),
        valor("   c2parc      = ", 0.5 / Vf),
        valor("   h2mc        = ", h2mc),
        valor("   Acclon      = ", std::sqrt(h2mc)),
        valor("   CVgi%       = ", cvgi),
        valor("   CVe%        = ", cve),
        valor("   CVr         = ", cvgi / cve),
        valor("   PEV         = ", pev),
        valor("   SEP         = ", std::sqrt(pev)),
        valor("   Média geral = ", 20.0),
        "",
        "",
        "",
        TITULO2,
        "",
        "",
        "",
        "Seleção de Clones",
        "",
        "",
        "  Ordem   Clone          g       u + g     Ganho Nova Média",
        linhaGenotipo(1, "CLONE-LONGO-01", 7, 1.5, 1.5, 20),
        linhaGenotipo(2, "C3", 7, 1.5, 1.5, 20),
        linhaGenotipo(3, "C2", 7, -0.5, 2.5 / 3, 20),
    };
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    // The channel is closed; the genotype slots hold code, index and value.
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(12 + 2), 2);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(12 + 3), 1.5);
}

TEST_F(Genotipos, TablesPrintTheirOwnHeadingsAndCodeWidths) {
    struct Caso {
        Rotina rotina;
        std::string titulo, cabecalho;
        int largura;
    };
    const std::vector<Caso> casos = {
        {SOLUCAO20::RESOLVER20, "Seleção de Clones", "  Ordem   Clone          g      u + g      Ganho Nova Média", 7},
        {SOLUCAO21::RESOLVER21, "Seleção de Linhagens", "  Ordem Linhagem          g      u + g      Ganho Nova Média", 8},
        {SOLUCAO03::RESOLVER03, "Seleção de Clones", "  Ordem   Clone          g      u + g     Ganho Nova Média", 7},
        {SOLUCAO68::RESOLVER68, "Seleção de Genotipos", "  Ordem Genotipo         g      u + g     Ganho Nova Média", 7},
        {SOLUCAO66::RESOLVER66, "Seleção de Genotipos", "  Ordem Genotipo         g      u + g      Ganho Nova Média", 7},
        {SOLUCAO27::RESOLVER27, "Seleção de Hibridos", "  Ordem Hibrido          g      u + g     Ganho Nova Média", 7},
        {SOLUCAO28::RESOLVER28, "Seleção de Hibridos", "  Ordem Hibrido          g      u + g      Ganho Nova Média", 7},
        {SOLUCAO70::RESOLVER70, "Seleção de Genotipos", "  Ordem Genotipo         g      u + g     Ganho Nova Média", 7},
        {SOLUCAO63::RESOLVER63, "Selecao Individuos", "  Ordem   Indiv         fp     u + fp      Ganho Nova Média", 7},
        {SOLUCAO64::RESOLVER64, "Seleção de Genotipos", "  Ordem Genotipo         g      u + g      Ganho Nova Média", 7},
        {SOLUCAO72::RESOLVER72, "Selecao de Genotipos", "  Ordem Genotipo         g      u + g      Ganho Nova Média", 7},
        {SOLUCAO116::RESOLVER116, "Selecao de Genotipos", "  Ordem Genotipo         g      u + g      Ganho Nova Média", 7},
        {SOLUCAO130::RESOLVER130, "Selecao de Genotipos", "  Ordem Genotipo         g      u + g      Ganho Nova Média", 7},
        {SOLUCAO119::RESOLVER119, "Seleção de Clones", "  Ordem   Clone          g      u + g      Ganho Nova Média", 7},
        {SOLUCAO128::RESOLVER128, "Seleção de Clones", "  Ordem   Clone          g      u + g     Ganho Nova Média", 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo + " " + std::to_string(c.largura));
        apoio::reiniciarTudo();
        instalarClones({0.25, 1.0, -2.0});
        SOLUCAO::VARA = 1;
        SOLUCAO::VARRESIDUAL = 1;
        SOLUCAO::MEDIAGERAL = 5;
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        const int t = apoio::acharLinha(linhas, c.titulo);
        ASSERT_GT(t, 0);
        ASSERT_EQ(static_cast<int>(linhas.size()), t + 7);
        EXPECT_EQ(linhas[t + 3], c.cabecalho);
        EXPECT_EQ(linhas[t + 4], linhaGenotipo(1, "C2", c.largura, 1.0, 1.0, 5));
        EXPECT_EQ(linhas[t + 5], linhaGenotipo(2, "CLONE-LONGO-01", c.largura, 0.25, 0.625, 5));
        EXPECT_EQ(linhas.back(), linhaGenotipo(3, "C3", c.largura, -2.0, -0.25, 5));
    }
}

// ---- given mode and the H2DADO rewrites ------------------------------------------

struct LinhaEsperada {
    std::string rotulo;
    double valor;
};

TEST_F(Genotipos, GivenModeLinesAndTheParameterEachModelLeaves) {
    const double h = 0.4, c2 = 0.1, c21 = 0.05, c22 = 0.02, c24 = 0.03, m = 7.0;
    const double reescrita = 0.75 * h / (1 - 0.25 * h - c2 - c21 - c22);
    const double reescrita4 = 0.75 * h / (1 - 0.25 * h - c2 - c21 - c22 - c24);
    const std::vector<LinhaEsperada> ate21 = {
        {"   h2          = ", h}, {"   c2          = ", c2}, {"   c21         = ", c21}, {"   Média geral = ", m}};
    const std::vector<LinhaEsperada> ate22 = {{"   h2          = ", h},
                                              {"   c2          = ", c2},
                                              {"   c21         = ", c21},
                                              {"   c22         = ", c22},
                                              {"   Média geral = ", m}};
    const std::vector<LinhaEsperada> ate24 = {{"   h2          = ", h},   {"   c2          = ", c2},
                                              {"   c21         = ", c21}, {"   c22         = ", c22},
                                              {"   c24         = ", c24}, {"   Média geral = ", m}};
    struct Caso {
        const char* nome;
        Rotina rotina;
        std::vector<LinhaEsperada> linhas;
        double h2Depois;
    };
    const std::vector<Caso> casos = {
        {"2", SOLUCAO02::RESOLVER02, {{"   h2          = ", h}, {"   c2          = ", c2}, {"   Média geral = ", m}}, h},
        {"20", SOLUCAO20::RESOLVER20, {{"   h2          = ", h}, {"   Média geral = ", m}}, 0.3 / 0.9},
        {"83", SOLUCAO83::RESOLVER83, {{"   h2          = ", h}, {"   Média geral = ", m}}, 0.3 / 0.9},
        {"57", SOLUCAO57::RESOLVER57, {{"   h2          = ", h}, {"   c2          = ", c2}, {"   Média geral = ", m}}, reescrita},
        {"9", SOLUCAO09::RESOLVER09,
         {{"   h2          = ", h}, {"   c2          = ", c2}, {"   c21         = ", c21}, {"   Média geral = ", m}}, h},
        {"29", SOLUCAO29::RESOLVER29, {{"   h2          = ", h}, {"   c2          = ", c2}, {"   Média geral = ", m}}, h},
        {"66", SOLUCAO66::RESOLVER66,
         {{"   h2          = ", h},
          {"   c2          = ", c2},
          {"   c21         = ", c21},
          {"   c22         = ", c22},
          {"   Média geral = ", m}},
         reescrita},
        {"69", SOLUCAO69::RESOLVER69,
         {{"   h2          = ", h}, {"   c2          = ", c2}, {"   c21         = ", c21}, {"   Média geral = ", m}}, h},
        {"71", SOLUCAO71::RESOLVER71,
         {{"   h2          = ", h},
          {"   c2          = ", c2},
          {"   c21         = ", c21},
          {"   c22         = ", c22},
          {"   Média geral = ", m}},
         reescrita},
        {"129 (no covariate column)", SOLUCAO129::RESOLVER129,
         {{"   h2          = ", h},
          {"   c2          = ", c2},
          {"   c21         = ", c21},
          {"   c22         = ", c22},
          {"   Media geral = ", m},
          {"   Beta        = ", 0},
          {"   Media Cov   = ", 0}},
         h},
        {"27", SOLUCAO27::RESOLVER27, ate21, h},
        {"70", SOLUCAO70::RESOLVER70, ate21, h},
        {"28", SOLUCAO28::RESOLVER28, {{"   h2          = ", h}, {"   c2          = ", c2}, {"   Média geral = ", m}}, h},
        {"64", SOLUCAO64::RESOLVER64, ate22, reescrita},
        {"72", SOLUCAO72::RESOLVER72, ate24, reescrita4},
        {"116", SOLUCAO116::RESOLVER116, ate24, reescrita4},
        {"130 (no covariate column)", SOLUCAO130::RESOLVER130,
         {{"   h2          = ", h},
          {"   c2          = ", c2},
          {"   c21         = ", c21},
          {"   c22         = ", c22},
          {"   c24         = ", c24},
          {"   Media geral = ", m},
          {"   Beta        = ", 0},
          {"   Media Cov   = ", 0}},
         reescrita4},
        {"119 (no covariate column)", SOLUCAO119::RESOLVER119,
         {{"   h2          = ", h}, {"   Media geral = ", m}, {"   Beta        = ", 0}, {"   Media Cov   = ", 0}},
         0.3 / 0.9},
        {"128 (no covariate column)", SOLUCAO128::RESOLVER128,
         {{"   h2          = ", h},
          {"   c2          = ", c2},
          {"   c21         = ", c21},
          {"   Media geral = ", m},
          {"   Beta        = ", 0},
          {"   Media Cov   = ", 0}},
         h},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalarClones({1, 2, 3});
        CONSTANTES::NARVORES = 2;
        PARAMETROS::C24DADO = c24;
        SOLUCAO::VARA = 1;
        SOLUCAO::VARRESIDUAL = 2;
        SOLUCAO::MEDIAGERAL = m;
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = h;
        PARAMETROS::C2DADO = c2;
        PARAMETROS::C21DADO = c21;
        PARAMETROS::C22DADO = c22;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO);
        std::vector<std::string> esperadas;
        for (const LinhaEsperada& l : c.linhas) esperadas.push_back(valor(l.rotulo, l.valor));
        EXPECT_EQ(secao1(canais.linhasRelatorio()), esperadas);
        EXPECT_NEAR(PARAMETROS::H2DADO, c.h2Depois, 1e-15);
        EXPECT_EQ(PARAMETROS::C2DADO, c2);
    }
}

TEST_F(Genotipos, EstimatedModeLeavesThreeQuartersOfVgOverVeWhereTheModelRewritesH2) {
    const struct {
        const char* nome;
        Rotina rotina;
        bool reescreve;
    } casos[] = {{"2", SOLUCAO02::RESOLVER02, false}, {"3", SOLUCAO03::RESOLVER03, false},
                 {"20", SOLUCAO20::RESOLVER20, true},  {"21", SOLUCAO21::RESOLVER21, true},
                 {"83", SOLUCAO83::RESOLVER83, true},  {"57", SOLUCAO57::RESOLVER57, true},
                 {"66", SOLUCAO66::RESOLVER66, true},  {"69", SOLUCAO69::RESOLVER69, false},
                 {"71", SOLUCAO71::RESOLVER71, true},  {"9", SOLUCAO09::RESOLVER09, false},
                 {"27", SOLUCAO27::RESOLVER27, false}, {"28", SOLUCAO28::RESOLVER28, false},
                 {"70", SOLUCAO70::RESOLVER70, false}, {"63", SOLUCAO63::RESOLVER63, true},
                 {"64", SOLUCAO64::RESOLVER64, true},  {"72", SOLUCAO72::RESOLVER72, true},
                 {"116", SOLUCAO116::RESOLVER116, true}, {"130", SOLUCAO130::RESOLVER130, true},
                 {"119", SOLUCAO119::RESOLVER119, true}, {"128", SOLUCAO128::RESOLVER128, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalarClones({1, 2, 3});
        SOLUCAO::VARA = 1.5;
        SOLUCAO::VARRESIDUAL = 3.0;
        SOLUCAO::MEDIAGERAL = 10;
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::H2DADO = 0.2;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO);
        EXPECT_EQ(PARAMETROS::H2DADO, c.reescreve ? 0.375 : 0.2);
    }
}

// ---- the second call, by the heterogeneous-variance run ---------------------------------

TEST_F(Genotipos, SecondCallPrintsTheGivenLinesTheFirstCallLeft) {
    instalarClones({1, 2, 3});
    SOLUCAO::VARA = 1.5;
    SOLUCAO::VARRESIDUAL = 3.0;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO20::RESOLVER20(apoio::RELATORIO);
    EXPECT_EQ(PARAMETROS::H2DADO, 0.375);

    // The second run: its own solutions A, METODOANALISE "B", its own channel.
    constexpr int HET = 9904;
    apoio::PastaTemporaria pasta;
    ASSERT_TRUE(rt::openUnit(HET, (pasta / "ensaio_V01.Het").string(), rt::Abertura::Replace));
    PARAMETROS::METODOANALISE = 'B';
    CONSTANTES::MODOBLUPHET = 1;
    DADOS::A(1) = 0.5;
    DADOS::A(2) = -1.0;
    DADOS::A(3) = 0.25;
    SOLUCAO20::RESOLVER20(HET);
    EXPECT_FALSE(rt::unitIsOpen(HET));
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    EXPECT_EQ(linhas.size() >= 3 ? linhas[2] : "", TITULO1);
    EXPECT_EQ(secao1(linhas), (std::vector<std::string>{valor("   h2          = ", 0.375), valor("   Média geral = ", 10)}));
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[0], linhaGenotipo(1, "CLONE-LONGO-01", 7, 0.5, 0.5, 10));
    EXPECT_EQ(tabela[1], linhaGenotipo(2, "C3", 7, 0.25, 0.375, 10));
    // ... and the given-mode rewrite applied once more.
    EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 0.75 * 0.375 / (1 - 0.25 * 0.375));
}

TEST_F(Genotipos, SecondCallOfACovariateModelAddsItsOwnCoefficient) {
    instalarClones({1, 2, 3});
    CONSTANTES::NFATOR7 = 1;
    INDIVIDUOS::INDIVIDUOFATOR7.allocate(CONSTANTES::MAXINDIVIDUOS, 0.0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = i;  // mean 6.5
    SOLUCAO::MEDIAGERAL = 10;
    SOLUCAO::BETACOVARIAVEL = -0.2;  // the second solution's coefficient
    SOLUCAO::VARA = 1;
    SOLUCAO::VARRESIDUAL = 1;
    PARAMETROS::METODOANALISE = 'B';
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.1;
    CONSTANTES::MODOBLUPHET = 1;
    apoio::Canais canais;
    SOLUCAO127::RESOLVER127(apoio::RELATORIO);
    const double media = 10 - 0.2 * 6.5;
    const auto linhas = canais.linhasRelatorio();
    EXPECT_EQ(secao1(linhas), (std::vector<std::string>{valor("   h2          = ", 0.3), valor("   c2          = ", 0.1),
                                                         valor("   Media geral = ", media),
                                                         valor("   Beta        = ", -0.2),
                                                         valor("   Media Cov   = ", 6.5)}));
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[0], linhaGenotipo(1, "C3", 7, 3, 3, media));
    // Neither the mean nor the coefficient is changed.
    EXPECT_EQ(SOLUCAO::MEDIAGERAL, 10.0);
    EXPECT_EQ(SOLUCAO::BETACOVARIAVEL, -0.2);
}

// ---- the covariate adjustment -----------------------------------------------------

TEST_F(Genotipos, CovariateAdjustmentWorkedExamples) {
    struct Caso {
        const char* nome;
        int NFATOR7;
        std::vector<double> covariaveis;
        double beta, media;
        double COVMEDIO, BMEDIOCORR, termo2;
    };
    const std::vector<Caso> casos = {
        {"three records", 1, {2, 4, 6}, 0.5, 10, 4, 12, 2},
        {"covariate 0 everywhere", 1, {0, 0, 0}, 0.5, 10, 0, 10, 0},
        {"negative coefficient", 1, {1, 2, 6}, -1.5, 10, 3, 5.5, -3},
        {"no covariate column", 0, {2, 4, 6}, 0.5, 10, 0, 10, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        CONSTANTES::NINDIVIDUOS = 3;
        CONSTANTES::NFATOR7 = c.NFATOR7;
        INDIVIDUOS::INDIVIDUOFATOR7.allocate(3, 0.0);
        for (int i = 1; i <= 3; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = c.covariaveis[static_cast<std::size_t>(i - 1)];
        SOLUCAO::BETACOVARIAVEL = c.beta;
        SOLUCAO::MEDIAGERAL = c.media;
        const covariavel::Ajuste a = covariavel::ajustar();
        EXPECT_EQ(a.COVMEDIO, c.COVMEDIO);
        EXPECT_EQ(a.BMEDIOCORR, c.BMEDIOCORR);
        EXPECT_EQ(covariavel::termo(2), c.termo2);
    }
}

TEST_F(Genotipos, Model127TakesItsMeansAtTheMeanCovariate) {
    // MEDIAGERAL 10, coefficient 0.5, covariates averaging 4: the mean line
    // 12, and a clone with g = 1.2 at u + g = 13.2.
    instalarClones({1.2, -1, 0});
    CONSTANTES::NFATOR7 = 1;
    INDIVIDUOS::INDIVIDUOFATOR7.allocate(CONSTANTES::MAXINDIVIDUOS, 0.0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = i % 2 == 0 ? 6 : 2;
    SOLUCAO::MEDIAGERAL = 10;
    SOLUCAO::BETACOVARIAVEL = 0.5;
    SOLUCAO::VARA = 2;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARRESIDUAL = 4;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO127::RESOLVER127(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    const auto s1 = secao1(linhas);
    ASSERT_GE(s1.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(s1.end() - 3, s1.end()),
              (std::vector<std::string>{valor("   Media geral = ", 12), valor("   Beta        = ", 0.5),
                                        valor("   Media Cov   = ", 4)}));
    EXPECT_EQ(apoio::acharRotulo(linhas, "   CVr         = "), -1);
    EXPECT_EQ(apoio::acharRotulo(linhas, "   Média geral = "), -1);
    EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   CVgi%       = "), valor("   CVgi%       = ", 100 * std::sqrt(2.0) / 12));
    EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   CVe%        = "),
              valor("   CVe%        = ", 100 * std::sqrt(4.0 / 2 + 0.5) / 12));
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[0], linhaGenotipo(1, "CLONE-LONGO-01", 7, 1.2, 1.2, 12));
    EXPECT_NE(tabela[0].find("   13.2000"), std::string::npos);
}

// ---- repeated measures: the efficiency table and the checks -----------------------------

TEST_F(Genotipos, Model29EfficiencyOfOneToTenMeasures) {
    instalarClones({1, 2, 3});
    CONSTANTES::NARVORES = 2;
    CONSTANTES::NBLOCOS = 4;  // 2 x NARVORES: h2mg equals HerdMedia of row 2
    SOLUCAO::VARA = 2;
    SOLUCAO::VARC = 1;  // the plot's permanent effect
    SOLUCAO::VARRESIDUAL = 3;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO29::RESOLVER29(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    const double r = 0.5;  // (Vg + Vperm) / Vf
    const auto s1 = secao1(linhas);
    ASSERT_GE(s1.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(s1.begin(), s1.begin() + 15),
              (std::vector<std::string>{valor("   Vg          = ", 2), valor("   Vperm       = ", 1),
                                        valor("   Ve          = ", 3), valor("   Vf          = ", 6),
                                        razao("   h2g         = ", 2.0 / 6, std::sqrt(8 * (2.0 / 6) / 12)),
                                        razao("   r           = ", r, std::sqrt(8 * r / 12)),
                                        valor("   c2perm      = ", 1.0 / 6), valor("   h2mg        = ", 2 / (2 + 0.5 + 0.75)),
                                        valor("   Média geral = ", 10), "", "", "Eficiencia do uso de m medidas", "", "",
                                        "      m      HerdMedia   Determinacao       Acuracia     Eficiencia"}));
    const auto linhasEficiencia = apoio::linhasDaTabela(linhas, "Eficiencia do uso de m medidas");
    ASSERT_EQ(linhasEficiencia.size(), 10u);
    for (int m = 1; m <= 10; ++m) {
        SCOPED_TRACE(m);
        const double herd = 2.0 / (2.0 + 1.0 / 2 + 3.0 / (2 * m));
        const double det = m * r / (1 + (m - 1) * r);
        EXPECT_EQ(linhasEficiencia[static_cast<std::size_t>(m - 1)],
                  " " + campoI(m, 6) + campoF(herd, 15, 6) + campoF(det, 15, 6) + campoF(std::sqrt(herd), 15, 6) +
                      campoF(std::sqrt(m / (1 + (m - 1) * r)), 15, 6));
    }
    // Row 1: Determinacao is r and Eficiencia 1; row 2's HerdMedia is h2mg.
    EXPECT_EQ(linhasEficiencia[0].substr(22, 15), campoF(r, 15, 6));
    EXPECT_EQ(linhasEficiencia[0].substr(52), campoF(1, 15, 6));
    EXPECT_EQ(linhasEficiencia[1].substr(7, 15), campoF(2 / (2 + 0.5 + 0.75), 15, 6));

    // Given mode: no h2mg and no efficiency table.
    apoio::reiniciarTudo();
    instalarClones({1, 2, 3});
    PARAMETROS::METODOANALISE = 'B';
    apoio::Canais outros;
    SOLUCAO29::RESOLVER29(apoio::RELATORIO);
    EXPECT_EQ(apoio::acharLinha(outros.linhasRelatorio(), "Eficiencia do uso de m medidas"), -1);
}

TEST_F(Genotipos, Model68ListsEveryCheckBeforeTheCapacityCheck) {
    instalarClones({1, 2, 3});
    BLOCOS::BLOCOCODIGO(1) = rt::codigo("TESTEMUNHA-A");
    DADOS::B(1) = 12.5;
    DADOS::B(2) = -3.25;
    SOLUCAO::VARA = 1;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARQ = 0.25;
    SOLUCAO::VARRESIDUAL = 2;
    SOLUCAO::MEDIAGERAL = 4.625;
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        PARAMETROS::METODOANALISE = metodo;
        apoio::Canais canais;
        SOLUCAO68::RESOLVER68(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        const int t = apoio::acharLinha(linhas, "Medias das Testemunhas ");
        ASSERT_GT(t, 0);
        EXPECT_EQ(linhas[t + 3], " Testem.     Valor");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Medias das Testemunhas "),
                  (std::vector<std::string>{" TESTEMU " + campoF(12.5, 10, 4), " B2      " + campoF(-3.25, 10, 4)}));
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), t + 9);
    }
    // Repeatability of model 68: (Vg + Vbloc + Vperm) / Vf.
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO68::RESOLVER68(apoio::RELATORIO);
    EXPECT_EQ(apoio::linhaDoRotulo(canais.linhasRelatorio(), "   r           = "),
              razao("   r           = ", 1.75 / 3.75, std::sqrt(8 * (1.75 / 3.75) / 12)));
}

// ---- capacity and values that are not finite ------------------------------------------------

TEST_F(Genotipos, CapacityStopGoesToTheChannelTheModelNames) {
    const struct {
        const char* nome;
        Rotina rotina;
        bool arquivoDeErros;
    } casos[] = {{"2", SOLUCAO02::RESOLVER02, true},
                 {"3", SOLUCAO03::RESOLVER03, true},
                 {"20", SOLUCAO20::RESOLVER20, false},
                 {"9", SOLUCAO09::RESOLVER09, false},
                 {"127", SOLUCAO127::RESOLVER127, false},
                 {"63", SOLUCAO63::RESOLVER63, false},
                 {"119", SOLUCAO119::RESOLVER119, false},
                 {"130", SOLUCAO130::RESOLVER130, false}};
    const std::string mensagem = "Número de Indivíduos (   12 ) + Número de Famílias (    3 ) maior que   14";
    for (const auto& c : casos) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE(std::string(c.nome) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            apoio::Ensaio e;
            e.familias = {"C1", "C2", "C3"};
            e.blocos = {"B1"};
            e.parcelas = 3;
            for (int i = 0; i < 12; ++i) e.registros.push_back({i % 3 + 1, 1, i % 3 + 1, 1, 5.0 + i});
            apoio::instalar(e, folga);
            SOLUCAO::VARA = 1;
            SOLUCAO::VARRESIDUAL = 1;
            SOLUCAO::MEDIAGERAL = 5;
            PARAMETROS::METODOANALISE = 'R';
            std::ostringstream console;
            rt::setConsole(nullptr, &console);
            apoio::Canais canais;
            int status = 0;
            try {
                c.rotina(apoio::RELATORIO);
            } catch (const rt::RunStop& parada) {
                status = parada.status;
            }
            rt::setConsole(nullptr, nullptr);
            const auto linhas = canais.linhasRelatorio();
            if (folga == 0) {  // N + F = MAXINDIVIDUOS passes
                EXPECT_EQ(status, 0);
                EXPECT_GT(apoio::acharLinha(linhas, TITULO2), 0);
                continue;
            }
            EXPECT_NE(status, 0);
            EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
            const auto erros = canais.linhasErro();
            EXPECT_EQ(!erros.empty() && erros.back() == mensagem, c.arquivoDeErros);
            EXPECT_EQ(console.str().find(mensagem) != std::string::npos, !c.arquivoDeErros);
        }
    }
}

TEST_F(Genotipos, ValuesThatAreNotFiniteAreNamedInTheErrorFile) {
    // A zero mean: the coefficients of variation divide by it; a clone whose
    // solution is undefined goes last and its table is named.
    instalarClones({1.0, std::numeric_limits<double>::quiet_NaN(), 0.5});
    SOLUCAO::VARA = 2;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARRESIDUAL = 4;
    SOLUCAO::MEDIAGERAL = 0;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO02::RESOLVER02(apoio::RELATORIO);  // the run goes on
    const auto linhas = canais.linhasRelatorio();
    EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   CVgi%       = "), "   CVgi%       = " + std::string(7, ' ') + "Infinity");
    EXPECT_EQ(canais.linhasErro(),
              (std::vector<std::string>{apoio::avisoNaoFinito("CVgi%"), apoio::avisoNaoFinito("CVe%"),
                                        apoio::avisoNaoFinito("CVr"), apoio::avisoNaoFinito("Seleção de Clones")}));
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[0], linhaGenotipo(1, "CLONE-LONGO-01", 7, 1.0, 1.0, 0));
    EXPECT_EQ(tabela[1], linhaGenotipo(2, "C3", 7, 0.5, 0.75, 0));
}

}  // namespace

// ---- every model's estimate lines, label by label ----------------------------------

namespace {

// Components and counts of one report, set directly: 6 clones, 4 blocks, 3
// plants per plot, 15 factor-4 and 18 factor-5 levels, 12 plot levels.
struct Valores {
    double Vg = 2.0, Vc = 0.5, Vq = 0.3, Vp = 0.2, Vu = 0.4, Ve = 4.0, m = 20.0;
    double b = 4, n = 3, N = 72, F = 6, nc = 12, nq = 15, np = 18;
};

// Each model's lines written out from its own definitions, in its order.
std::vector<std::string> esperadasREML(int modelo, const Valores& v) {
    const double Vg = v.Vg, Vc = v.Vc, Vq = v.Vq, Vp = v.Vp, Vu = v.Vu, Ve = v.Ve, m = v.m, b = v.b, n = v.n, N = v.N;
    auto V = [](const char* r, double x) { return valor(r, x); };
    auto R = [&](const char* r, double x) { return razao(r, x, std::sqrt(8 * x / N)); };
    const double cvgi = 100 * std::sqrt(Vg) / m;
    switch (modelo) {
    case 7: {
        const double Vf = Vg + Vc + Vq + Ve, h = Vg / (Vc / b + Vg + Ve / (n * b));
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vbloc       = ", Vq),
                V("   Ve          = ", Ve), V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf),
                V("   c2parc      = ", Vc / Vf), V("   c2bloc      = ", Vq / Vf), V("   CVgi%       = ", cvgi),
                V("   CVe%        = ", 100 * std::sqrt(Ve / n + Vc) / m), V("   h2mc        = ", h),
                V("   acclon      = ", std::sqrt(h)), V("   Média geral = ", m)};
    }
    case 11: {
        const double L = v.nq / v.F, Vf = Vg + Vc + Vq + Ve, h = Vg / (Vg + Vq / L + Ve / b);
        return {V("   Vg          = ", Vg), V("   Vbloc       = ", Vc), V("   Vint        = ", Vq),
                V("   Ve          = ", Ve), V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf),
                V("   c2bloc      = ", Vc / Vf), V("   c2int       = ", Vq / Vf), V("   h2mc        = ", h),
                V("   Acclon      = ", std::sqrt(h)), V("   rgloc       = ", Vg / (Vg + Vq)),
                V("   CVgi%       = ", cvgi), V("   CVe%        = ", 100 * std::sqrt(Ve) / m),
                V("   Média geral = ", m)};
    }
    case 12: {
        const double L = v.np / v.F, Vf = Vg + Vc + Vq + Vp + Ve, h = Vg / (Vg + Vc / b + Vp / L + Ve / (n * b));
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vbloc       = ", Vq),
                V("   Vint        = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), V("   h2mc        = ", h), V("   c2parc      = ", Vc / Vf),
                V("   c2bloc      = ", Vq / Vf), V("   c2int       = ", Vp / Vf), V("   rgloc       = ", Vg / (Vg + Vp)),
                V("   CVgi%       = ", cvgi), V("   CVe%        = ", 100 * std::sqrt(Ve / n + Vc) / m),
                V("   Média geral = ", m)};
    }
    case 17: {
        const double Vf = Vg + Vc + Ve, h = Vg / (Ve / b + Vg);
        return {V("   Vg          = ", Vg), V("   Vbloc       = ", Vc), V("   Ve          = ", Ve),
                V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf), V("   c2bloc      = ", Vc / Vf),
                V("   h2mlin      = ", h), V("   Aclin       = ", std::sqrt(h)), V("   CVgi%       = ", cvgi),
                V("   CVe%        = ", 100 * std::sqrt(Ve) / m), V("   PEV         = ", (1 - h) * Vg),
                V("   SEP         = ", std::sqrt((1 - h) * Vg)), V("   Média geral = ", m)};
    }
    case 25: {
        const double L = v.nc / v.F, Vf = Vg + Vc + Ve, h = Vg / (Vc / L + Vg + Ve / b);
        return {V("   Vg          = ", Vg), V("   Vint        = ", Vc), V("   Ve          = ", Ve),
                V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf), V("   c2int       = ", Vc / Vf),
                V("   h2mlin      = ", h), V("   Aclin       = ", std::sqrt(h)), V("   rgloc       = ", Vg / (Vg + Vc)),
                V("   Média geral = ", m)};
    }
    case 26: {
        const double L = v.nq / v.F, Vf = Vg + Vc + Vq + Ve, h = Vg / (Vc / b + Vg + Vq / L + Ve / (n * b));
        const double cve = 100 * std::sqrt(Ve) / m;
        return {V("   Vg          = ", Vg), V("   Vbloc       = ", Vc), V("   Vint        = ", Vq),
                V("   Ve          = ", Ve), V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf),
                V("   c2bloc      = ", Vc / Vf), V("   c2int       = ", Vq / Vf), V("   rgloc       = ", Vg / (Vg + Vq)),
                V("   h2mc        = ", h), V("   h2aj        = ", Vg / (Vg + Ve)), V("   Acclon      = ", std::sqrt(h)),
                V("   CVgi%       = ", cvgi), V("   CVe%        = ", cve), V("   CVr         = ", cvgi / cve),
                V("   PEV         = ", (1 - h) * Vg), V("   SEP         = ", std::sqrt((1 - h) * Vg)),
                V("   Média geral = ", m)};
    }
    case 57: {
        const double Vf = Vg + Vc + Vq + Vp + Ve;
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vlinha      = ", Vq),
                V("   Vcoluna     = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), V("   h2aj        = ", Vg / (Vg + Ve)), V("   c2parc      = ", Vc / Vf),
                V("   c2linha     = ", Vq / Vf), V("   c2coluna    = ", Vp / Vf), V("   Média geral = ", m)};
    }
    case 58: {
        const double Vf = Vg + Vc + Vq + Ve;
        return {V("   Vg          = ", Vg), V("   Vlinha      = ", Vc), V("   Vcoluna     = ", Vq),
                V("   Ve          = ", Ve), V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf),
                V("   h2aj        = ", Vg / (Vg + Ve)), V("   c2linha     = ", Vc / Vf), V("   c2coluna    = ", Vq / Vf),
                V("   Média geral = ", m)};
    }
    case 66: {
        const double Vf = Vg + Vc + Vq + Vp + Ve;
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vbloc       = ", Vq),
                V("   Vperm       = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), R("   r           = ", 1 - Ve / Vf), V("   c2parc      = ", Vc / Vf),
                V("   c2bloc      = ", Vq / Vf), V("   c2perm      = ", Vp / Vf), V("   Média geral = ", m)};
    }
    case 69: {
        const double Vf = Vg + Vc + Vq + Ve;
        return {V("   Vg          = ", Vg), V("   Vint        = ", Vc), V("   Vperm       = ", Vq),
                V("   Ve          = ", Ve), V("   Vf          = ", Vf), R("   h2g         = ", Vg / Vf),
                R("   r           = ", 1 - Ve / Vf), V("   c2int       = ", Vc / Vf), V("   c2perm      = ", Vq / Vf),
                V("   rgloc       = ", Vg / (Vg + Vc)), V("   Média geral = ", m)};
    }
    case 71: {
        const double Vf = Vg + Vc + Vq + Vp + Ve;
        return {V("   Vg          = ", Vg), V("   Vbloc       = ", Vc), V("   Vperm       = ", Vq),
                V("   Vint        = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), R("   r           = ", 1 - Ve / Vf), V("   c2bloc      = ", Vc / Vf),
                V("   c2perm      = ", Vq / Vf), V("   c2int       = ", Vp / Vf), V("   rgloc       = ", Vg / (Vg + Vp)),
                V("   Média geral = ", m)};
    }
    case 27:
    case 70: {  // model 9's lines; 70 names the plot column's component after the lattice's blocks
        const double Vf = Vg + Vc + Vq + Ve;
        const bool l = modelo == 70;
        return {V("   Vg          = ", Vg), V(l ? "   Vbloc       = " : "   Vparc       = ", Vc),
                V("   Vperm       = ", Vq), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), R("   r           = ", 1 - Ve / Vf),
                V(l ? "   c2bloc      = " : "   c2parc      = ", Vc / Vf), V("   c2perm      = ", Vq / Vf),
                V("   Média geral = ", m)};
    }
    case 64: {  // r: every component but the residual
        const double Vf = Vg + Vc + Vq + Vp + Ve;
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vperm       = ", Vq),
                V("   Vint        = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), R("   r           = ", 1 - Ve / Vf), V("   c2parc      = ", Vc / Vf),
                V("   c2perm      = ", Vq / Vf), V("   c2int       = ", Vp / Vf), V("   rgloc       = ", Vg / (Vg + Vp)),
                V("   Média geral = ", m)};
    }
    case 72:
    case 130: {  // r after the shares; 130 without a covariate column: Beta and the mean covariate 0
        const double Vf = Vg + Vc + Vq + Vp + Vu + Ve;
        std::vector<std::string> r = {
            V("   Vg          = ", Vg),     V("   Vparc       = ", Vc),     V("   Vperm       = ", Vq),
            V("   Vint        = ", Vp),     V("   Vbloc       = ", Vu),     V("   Ve          = ", Ve),
            V("   Vf          = ", Vf),     R("   h2g         = ", Vg / Vf), V("   c2parc      = ", Vc / Vf),
            V("   c2perm      = ", Vq / Vf), V("   c2int       = ", Vp / Vf), V("   c2bloc      = ", Vu / Vf),
            R("   r           = ", 1 - Ve / Vf), V("   rgloc       = ", Vg / (Vg + Vp))};
        if (modelo == 72) {
            r.push_back(V("   Média geral = ", m));
        } else {
            r.push_back(V("   Media geral = ", m));
            r.push_back(V("   Beta        = ", 0));
            r.push_back(V("   Media Cov   = ", 0));
        }
        return r;
    }
    case 116: {  // r: the genotype, the genotype-by-block and the permanent effects only
        const double Vf = Vg + Vc + Vq + Vp + Vu + Ve;
        return {V("   Vg          = ", Vg),     V("   Vgb         = ", Vc),     V("   Vgm         = ", Vq),
                V("   Vgbm        = ", Vp),     V("   Vperm       = ", Vu),     V("   Ve          = ", Ve),
                V("   Vf          = ", Vf),     R("   h2g         = ", Vg / Vf), V("   c2gb        = ", Vc / Vf),
                V("   c2gm        = ", Vq / Vf), V("   c2gbm       = ", Vp / Vf), V("   c2perm      = ", Vu / Vf),
                R("   r           = ", (Vg + Vc + Vu) / Vf), V("   Média geral = ", m)};
    }
    default: {  // 129, with no covariate column: the adjusted mean is the mean
        const double Vf = Vg + Vc + Vq + Vp + Ve;
        return {V("   Vg          = ", Vg), V("   Vparc       = ", Vc), V("   Vbloc       = ", Vq),
                V("   Vint        = ", Vp), V("   Ve          = ", Ve), V("   Vf          = ", Vf),
                R("   h2g         = ", Vg / Vf), V("   c2parc      = ", Vc / Vf), V("   c2bloc      = ", Vq / Vf),
                V("   c2int       = ", Vp / Vf), V("   rgloc       = ", Vg / (Vg + Vp)), V("   Media geral = ", m),
                V("   Beta        = ", 0), V("   Media Cov   = ", 0)};
    }
    }
}

}  // namespace

TEST_F(Genotipos, EstimateLinesOfEveryShape) {
    const struct {
        int modelo;
        Rotina rotina;
    } casos[] = {{7, SOLUCAO07::RESOLVER07},   {11, SOLUCAO11::RESOLVER11}, {12, SOLUCAO12::RESOLVER12},
                 {17, SOLUCAO17::RESOLVER17},  {25, SOLUCAO25::RESOLVER25}, {26, SOLUCAO26::RESOLVER26},
                 {57, SOLUCAO57::RESOLVER57},  {58, SOLUCAO58::RESOLVER58}, {66, SOLUCAO66::RESOLVER66},
                 {69, SOLUCAO69::RESOLVER69},  {71, SOLUCAO71::RESOLVER71}, {129, SOLUCAO129::RESOLVER129},
                 {27, SOLUCAO27::RESOLVER27},  {70, SOLUCAO70::RESOLVER70}, {64, SOLUCAO64::RESOLVER64},
                 {72, SOLUCAO72::RESOLVER72},  {116, SOLUCAO116::RESOLVER116}, {130, SOLUCAO130::RESOLVER130}};
    const Valores v;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"G1", "G2", "G3", "G4", "G5", "G6"};
        e.blocos = {"B1", "B2", "B3", "B4"};
        e.parcelas = 12;
        for (int i = 0; i < 72; ++i) e.registros.push_back({i % 6 + 1, i % 4 + 1, i % 12 + 1, i % 3 + 1, 10.0});
        apoio::instalar(e);
        CONSTANTES::NFATOR4 = 15;
        CONSTANTES::NFATOR5 = 18;
        SOLUCAO::VARA = v.Vg;
        SOLUCAO::VARC = v.Vc;
        SOLUCAO::VARQ = v.Vq;
        SOLUCAO::VARP = v.Vp;
        SOLUCAO::VARU = v.Vu;
        SOLUCAO::VARRESIDUAL = v.Ve;
        SOLUCAO::MEDIAGERAL = v.m;
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(secao1(linhas), esperadasREML(c.modelo, v));
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    }
}

// ---- repeated measures and covariates: worked examples -----------------------------

namespace {

// Records 1..N with the covariate of record i given by `x(i)`.
void covariaveisInstalar(const std::function<double(int)>& x) {
    CONSTANTES::NFATOR7 = 1;
    INDIVIDUOS::INDIVIDUOFATOR7.allocate(CONSTANTES::MAXINDIVIDUOS, 0.0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = x(i);
}

// `n` records of `clones` clones C1, C2, ... with A(j) = 0.5·j, in one block
// (the counts the formulas read are then set by each case).
void instalarRegistros(int n, int clones = 3) {
    apoio::Ensaio e;
    for (int j = 1; j <= clones; ++j) e.familias.push_back("C" + std::to_string(j));
    e.blocos = {"B1"};
    e.parcelas = clones;
    for (int i = 0; i < n; ++i) e.registros.push_back({i % clones + 1, 1, i % clones + 1, 1, 10.0});
    apoio::instalar(e);
    for (int j = 1; j <= clones; ++j) DADOS::A(j) = 0.5 * j;
}

}  // namespace

TEST_F(Genotipos, CovariateClonesWorkedExamples) {
    // Model 119: Vg 2, Ve 4, 4 blocks of one plant, 100 records, the mean 10
    // and the coefficient 0.5 at covariates averaging 4: the adjusted mean 12.
    instalarRegistros(100);
    CONSTANTES::NBLOCOS = 4;
    ARVORES::ARVOREMAXIMA = 1;
    covariaveisInstalar([](int i) { return i % 2 == 0 ? 6.0 : 2.0; });
    SOLUCAO::VARA = 2;
    SOLUCAO::VARRESIDUAL = 4;
    SOLUCAO::MEDIAGERAL = 10;
    SOLUCAO::BETACOVARIAVEL = 0.5;
    PARAMETROS::METODOANALISE = 'R';
    {
        apoio::Canais canais;
        SOLUCAO119::RESOLVER119(apoio::RELATORIO);
        const double h2mc = 2.0 / 3;
        EXPECT_EQ(secao1(canais.linhasRelatorio()),
                  (std::vector<std::string>{valor("   Vg          = ", 2), valor("   Ve          = ", 4),
                                            valor("   Vf          = ", 6), razao("   h2g         = ", 1.0 / 3, 0.1633),
                                            valor("   h2mc        = ", h2mc), valor("   Acclon      = ", 0.816497),
                                            valor("   CVgi%       = ", 11.785113), valor("   CVe%        = ", 16.666667),
                                            valor("   PEV         = ", 2.0 / 3), valor("   SEP         = ", 0.816497),
                                            valor("   Media geral = ", 12), valor("   Beta        = ", 0.5),
                                            valor("   Media Cov   = ", 4)}));
        EXPECT_EQ(PARAMETROS::H2DADO, 0.375);
        EXPECT_DOUBLE_EQ(PARAMETROS::H2GDADO, 1.0 / 3);
        // The clones around the adjusted mean: C3 (g 1.5) first, at 13.5.
        const auto tabela = apoio::linhasDaTabela(canais.linhasRelatorio(), "Seleção de Clones");
        ASSERT_EQ(tabela.size(), 3u);
        EXPECT_EQ(tabela[0], linhaGenotipo(1, "C3", 7, 1.5, 1.5, 12));
    }

    // Model 128: Vg 2, Vparc 1, Vint 1, Ve 4, 4 blocks of 5 plants, 20 cells
    // of 10 clones, 200 records; H2DADO stays.
    const struct {
        int NFATOR4;
        double locais;
    } celulas[] = {{20, 2}, {30, 3}, {25, 2.5}};
    for (const auto& c : celulas) {
        SCOPED_TRACE(c.NFATOR4);
        apoio::reiniciarTudo();
        instalarRegistros(200, 10);
        CONSTANTES::NBLOCOS = 4;
        CONSTANTES::NFATOR4 = c.NFATOR4;
        ARVORES::ARVOREMAXIMA = 5;
        covariaveisInstalar([](int) { return 0.0; });
        SOLUCAO::VARA = 2;
        SOLUCAO::VARC = 1;
        SOLUCAO::VARQ = 1;
        SOLUCAO::VARRESIDUAL = 4;
        SOLUCAO::MEDIAGERAL = 10;
        SOLUCAO::BETACOVARIAVEL = 0.5;
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::H2DADO = 0.3;
        apoio::Canais canais;
        SOLUCAO128::RESOLVER128(apoio::RELATORIO);
        const double h2mc = 2 / (2 + 1.0 / 4 + 1 / c.locais + 4.0 / 20);
        EXPECT_EQ(secao1(canais.linhasRelatorio()),
                  (std::vector<std::string>{
                      valor("   Vg          = ", 2), valor("   Vparc       = ", 1), valor("   Vint        = ", 1),
                      valor("   Ve          = ", 4), valor("   Vf          = ", 8), razao("   h2g         = ", 0.25, 0.1),
                      valor("   c2parc      = ", 0.125), valor("   c2int       = ", 0.125), valor("   h2mc        = ", h2mc),
                      valor("   Acclon      = ", std::sqrt(h2mc)), valor("   rgloc       = ", 2.0 / 3),
                      valor("   PEV         = ", 2 * (1 - h2mc)), valor("   SEP         = ", std::sqrt(2 * (1 - h2mc))),
                      // covariate 0 everywhere: the mean line is MEDIAGERAL
                      valor("   Media geral = ", 10), valor("   Beta        = ", 0.5), valor("   Media Cov   = ", 0)}));
        if (c.NFATOR4 == 20) {
            EXPECT_EQ(secao1(canais.linhasRelatorio())[8], valor("   h2mc        = ", 0.677966));
            EXPECT_EQ(secao1(canais.linhasRelatorio())[11], valor("   PEV         = ", 0.644068));
        }
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
        EXPECT_EQ(PARAMETROS::H2GDADO, 0.25);
    }
}

TEST_F(Genotipos, Model63RepeatabilityAndTheEfficiencyOfMeasures) {
    // Vfp 2, Vet 3: r = 0.4; four blocks of one measure each, so rm is the
    // determination of the mean of 4 measures (row 4 of the table).
    instalarClones({1, 2, 3});
    CONSTANTES::NBLOCOS = 4;
    ARVORES::ARVOREMAXIMA = 1;
    SOLUCAO::VARA = 2;
    SOLUCAO::VARRESIDUAL = 3;
    SOLUCAO::MEDIAGERAL = 10;
    const double r = 0.4, rm = 2 / (2 + 3.0 / 4);
    auto linhaEficiencia = [&](int m) {
        const double det = 2 / (2 + 3.0 / m);
        return " " + campoI(m, 6) + campoF(det, 15, 6) + campoF(std::sqrt(det), 15, 6) +
               campoF(std::sqrt(m / (1 + (m - 1) * r)), 15, 6);
    };
    for (const char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        PARAMETROS::METODOANALISE = metodo;
        PARAMETROS::H2DADO = 0.2;
        apoio::Canais canais;
        SOLUCAO63::RESOLVER63(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        const std::vector<std::string> estimadas = {
            valor("   Vfp         = ", 2),  valor("   Vet         = ", 3),
            valor("   Vf          = ", 5),  razao("   r           = ", r, std::sqrt(8 * r / 12)),
            valor("   rm          = ", rm), valor("   Acm         = ", std::sqrt(rm)),
            valor("   Média geral = ", 10)};
        const std::vector<std::string> dadas = {valor("   h2          = ", 0.2), valor("   Média geral = ", 10)};
        std::vector<std::string> esperadas = metodo == 'R' ? estimadas : dadas;
        for (const char* l : {"", "", "Eficiencia do uso de m medidas", "", "", "      m   Determinacao        Acuracia    Eficiencia"})
            esperadas.push_back(l);
        for (int m = 1; m <= 10; ++m) esperadas.push_back(linhaEficiencia(m));
        EXPECT_EQ(secao1(linhas), esperadas);
        // Row 1: the determination is r and the efficiency 1; row 4 is rm.
        EXPECT_EQ(linhaEficiencia(1), " " + campoI(1, 6) + campoF(r, 15, 6) + campoF(std::sqrt(r), 15, 6) + campoF(1, 15, 6));
        EXPECT_EQ(linhaEficiencia(4).substr(7, 15), campoF(rm, 15, 6));
        EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, metodo == 'R' ? 0.5 : 0.15 / 0.95);
        const auto tabela = apoio::linhasDaTabela(linhas, "Selecao Individuos");
        ASSERT_EQ(tabela.size(), 3u);
        EXPECT_EQ(tabela[0], linhaGenotipo(1, "C3", 7, 3, 3, 10));
    }
}

TEST_F(Genotipos, SecondReportOfModel63RepeatsTheFirstEfficiencyTable) {
    // The heterogeneous-variance run keeps the components: its report (given
    // lines) shows the first call's H2DADO and the same efficiency table,
    // and ranks its own solutions.
    instalarClones({1, 2, 3});
    CONSTANTES::NBLOCOS = 4;
    ARVORES::ARVOREMAXIMA = 1;
    SOLUCAO::VARA = 2;
    SOLUCAO::VARRESIDUAL = 3;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO63::RESOLVER63(apoio::RELATORIO);
    const auto primeira = apoio::linhasDaTabela(canais.linhasRelatorio(), "Eficiencia do uso de m medidas");

    constexpr int HET = 9904;
    apoio::PastaTemporaria pasta;
    ASSERT_TRUE(rt::openUnit(HET, (pasta / "ensaio_V01.Het").string(), rt::Abertura::Replace));
    PARAMETROS::METODOANALISE = 'B';
    CONSTANTES::MODOBLUPHET = 1;
    DADOS::A(1) = 2.5;
    SOLUCAO63::RESOLVER63(HET);
    const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    EXPECT_EQ(apoio::linhaDoRotulo(het, "   h2          = "), valor("   h2          = ", 0.5));
    EXPECT_EQ(apoio::linhasDaTabela(het, "Eficiencia do uso de m medidas"), primeira);
    EXPECT_EQ(primeira.size(), 10u);
    const auto tabela = apoio::linhasDaTabela(het, "Selecao Individuos");
    ASSERT_EQ(tabela.size(), 3u);
    EXPECT_EQ(tabela[1], linhaGenotipo(2, "CLONE-LONGO-01", 7, 2.5, 2.75, 10));
    EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 0.75 * 0.5 / (1 - 0.25 * 0.5));
}

TEST_F(Genotipos, LatticesAtSeveralLocationsGivenModeWorkedExample) {
    // h2 0.2, c2 0.1, c21 0.1, c22 0.05, c24 0.05 (a c23 changes nothing):
    // H2DADO afterwards 0.15/0.65; six lines, eight with the covariate.
    const struct {
        const char* nome;
        Rotina rotina;
        std::size_t linhas;
    } casos[] = {{"72", SOLUCAO72::RESOLVER72, 6}, {"130", SOLUCAO130::RESOLVER130, 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalarClones({1, 2, 3});
        covariaveisInstalar([](int) { return 0.0; });
        SOLUCAO::MEDIAGERAL = 10;
        PARAMETROS::METODOANALISE = 'r';  // lower case: given mode
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.1;
        PARAMETROS::C22DADO = 0.05;
        PARAMETROS::C23DADO = 0.3;
        PARAMETROS::C24DADO = 0.05;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO);
        EXPECT_EQ(secao1(canais.linhasRelatorio()).size(), c.linhas);
        EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 0.15 / 0.65);
    }
}

TEST_F(Genotipos, Model116KeepsItsH2gInH2GDADOOnlyWhenEstimating) {
    instalarClones({1, 2, 3});
    SOLUCAO::VARA = 1;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARQ = 0.25;
    SOLUCAO::VARP = 0.25;
    SOLUCAO::VARU = 1;
    SOLUCAO::VARRESIDUAL = 2;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::H2GDADO = 0.9;
    PARAMETROS::METODOANALISE = 'B';
    {
        apoio::Canais canais;
        SOLUCAO116::RESOLVER116(apoio::RELATORIO);
        EXPECT_EQ(PARAMETROS::H2GDADO, 0.9);
    }
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO116::RESOLVER116(apoio::RELATORIO);
    EXPECT_EQ(PARAMETROS::H2GDADO, 0.2);  // 1 / 5
    EXPECT_EQ(apoio::linhaDoRotulo(canais.linhasRelatorio(), "   h2g         = "),
              razao("   h2g         = ", 0.2, std::sqrt(8 * 0.2 / 12)));
    // r = (Vg + Vgb + Vperm)/Vf = 0.5: h2g + c2gb + c2perm.
    EXPECT_EQ(apoio::linhaDoRotulo(canais.linhasRelatorio(), "   r           = "),
              razao("   r           = ", 0.5, std::sqrt(8 * 0.5 / 12)));
}

TEST_F(Genotipos, RepeatabilityValuesThatAreNotFiniteAreNamed) {
    // Model 63 with both components 0: r, rm, Acm and the efficiency table
    // are 0/0; each is named once in the error file and the report goes on.
    instalarClones({1, 2, 3});
    CONSTANTES::NBLOCOS = 4;
    ARVORES::ARVOREMAXIMA = 1;
    SOLUCAO::VARA = 0;
    SOLUCAO::VARRESIDUAL = 0;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO63::RESOLVER63(apoio::RELATORIO);
    EXPECT_EQ(canais.linhasErro(),
              (std::vector<std::string>{apoio::avisoNaoFinito("r"), apoio::avisoNaoFinito("rm"),
                                        apoio::avisoNaoFinito("Acm"),
                                        apoio::avisoNaoFinito("Eficiencia do uso de m medidas")}));
    EXPECT_EQ(apoio::linhasDaTabela(canais.linhasRelatorio(), "Selecao Individuos").size(), 3u);
}
