// Reports of the single-location diallels (models 33, 36, 38, 40, 45, and the
// cloned diallel 162) with the run-wide results set directly: section 1 in both modes, the five tables of
// a small trial worked by hand (a cross and plants with a parent "0"), the
// incomplete blocks of the lattice diallels, the crosses in the plot block,
// the capacity check and values that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Parcelas.h"
#include "models/Solucao33.h"
#include "models/Solucao36.h"
#include "models/Solucao38.h"
#include "models/Solucao40.h"
#include "models/Solucao45.h"
#include "models/Solucao162.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class Dialelo : public apoio::TesteLimpo {};

// ---- a small diallel worked by hand ------------------------------------------------
//
// Parents P1 (A = 1.0), P2 (A = -0.2), P3 (A = 0.4); crosses X12 = P1 x P2
// (CEC 0.3) and X3 = "0" x P3 (CEC -0.1, no father); blocks B1 (9.8) and
// B2 (10.2), mean 10; four plots (C = 0.1, -0.1, 0.2, -0.2); the lattice's
// incomplete blocks E1 (0.06) and E2 (-0.03). Components Va 0.4, Vparc 0.2,
// Vfam 0.3, Vbloc 0.1, residual 1.2, so Ve = 1.0, r = 0.5·0.4/1.2 = 1/6 and
// k = 3·0.3/1.0 = 0.9.
struct Planta {
    int pai, mae, bloco, parcela, cruzamento, fator5, arvore;
    double y;
};
const std::vector<Planta> PLANTAS = {
    {1, 2, 1, 1, 1, 1, 1, 11.5},
    {1, 2, 2, 2, 1, 2, 1, 10.46},
    {0, 3, 1, 3, 2, 1, 2, 11.0},
    {0, 3, 2, 4, 2, 2, 1, 9.9},
};
constexpr int N = 4, F = 3, K = 2;

// The trial in the run-wide tables; the crosses in factor 4 (models 33, 38,
// 40, 45) or, with `cruzamentosNaParcela`, in the plot block (model 36: the
// plot column names the cross, C holds the CEC effects). The record arrays
// have N + F + K + folga slots.
void instalar(bool cruzamentosNaParcela, int folga = 0) {
    const int M = N + F + K + folga;
    const int np = cruzamentosNaParcela ? K : 4;
    apoio::alocarTabelas(M, F, 2, np);
    using namespace INDIVIDUOS;
    INDIVIDUOPAI.allocate(M, 0);
    INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOFATOR5.allocate(M, 0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = 2;
    CONSTANTES::NPARCELAS = np;
    CONSTANTES::NFATOR4 = cruzamentosNaParcela ? 0 : K;
    CONSTANTES::NFATOR5 = 2;
    CONSTANTES::MAXINDIVIDUOS = M;
    const char* pais[] = {"P1", "P2", "P3"};
    for (int f = 1; f <= F; ++f) FAMILIAS::FAMILIACODIGO(f) = rt::codigo(pais[f - 1]);
    BLOCOS::BLOCOCODIGO(1) = rt::codigo("B1");
    BLOCOS::BLOCOCODIGO(2) = rt::codigo("B2");
    DADOS::A.allocate(F, 0.0);
    DADOS::A(1) = 1.0;
    DADOS::A(2) = -0.2;
    DADOS::A(3) = 0.4;
    DADOS::B.allocate(2, 0.0);
    DADOS::B(1) = 9.8;
    DADOS::B(2) = 10.2;
    DADOS::P.allocate(2, 0.0);
    DADOS::P(1) = 0.06;
    DADOS::P(2) = -0.03;
    // The crosses' table: codes, parents (X3 has no father), CEC effects.
    auto cruzamentos = [](rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& pai, rt::Vetor<int>& mae,
                          rt::Vetor<int>& contagem, rt::Vetor<double>& efeito) {
        codigo.allocate(K, rt::codigoBranco());
        pai.allocate(K, 0);
        mae.allocate(K, 0);
        contagem.allocate(K, 7);
        efeito.allocate(K, 0.0);
        codigo(1) = rt::codigo("X12");
        pai(1) = 1;
        mae(1) = 2;
        efeito(1) = 0.3;
        codigo(2) = rt::codigo("X3");
        pai(2) = 0;
        mae(2) = 3;
        efeito(2) = -0.1;
    };
    if (cruzamentosNaParcela) {
        cruzamentos(PARCELAS::PARCELACODIGO, PARCELAS::PARCELAPAI, PARCELAS::PARCELAFAMILIA,
                    PARCELAS::PARCELAINDIVIDUOS, DADOS::C);
    } else {
        cruzamentos(FATORES4::FATOR4CODIGO, FATORES4::FATOR4PAI, FATORES4::FATOR4FAMILIA, FATORES4::FATOR4INDIVIDUOS,
                    DADOS::Q);
        DADOS::C.allocate(4, 0.0);
        const double c[] = {0.1, -0.1, 0.2, -0.2};
        for (int p = 1; p <= 4; ++p) DADOS::C(p) = c[p - 1];
    }
    for (int i = 1; i <= N; ++i) {
        const Planta& x = PLANTAS[static_cast<std::size_t>(i - 1)];
        INDIVIDUOCODIGO(i) = rt::codigo("I" + std::to_string(i));
        INDIVIDUOPAI(i) = x.pai;
        INDIVIDUOFAMILIA(i) = x.mae;
        INDIVIDUOBLOCO(i) = x.bloco;
        INDIVIDUOPARCELA(i) = cruzamentosNaParcela ? x.cruzamento : x.parcela;
        INDIVIDUOFATOR4(i) = cruzamentosNaParcela ? 0 : x.cruzamento;
        INDIVIDUOFATOR5(i) = x.fator5;
        INDIVIDUOARVORE(i) = x.arvore;
        INDIVIDUODIAMETRO(i) = x.y;
    }
    SOLUCAO::MEDIAGERAL = 10.0;
    SOLUCAO::VARA = 0.4;
    SOLUCAO::VARC = cruzamentosNaParcela ? 0.3 : 0.2;  // model 36: the crosses' variance
    SOLUCAO::VARQ = 0.3;
    SOLUCAO::VARP = 0.1;
    SOLUCAO::VARRESIDUAL = 1.2;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.2;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::C21DADO = 0.15;
    PARAMETROS::C22DADO = 0.05;
}

using Rotina = void (*)(int, double);

// ---- section 1 ---------------------------------------------------------------

// The lines of section 1 in each mode: the values from the components above
// (Vf = 1.9 with the plots and the crosses, 2.0 with the incomplete blocks,
// 1.6 in model 36) or the given proportions; the heading in both modes, and
// nothing else before section 2.
TEST_F(Dialelo, Section1LinesInBothModes) {
    const double dp = [](double h2a) { return std::sqrt(16.0 * h2a / N); }(0.4 / 1.9);
    // Models 33 and 40 print the same lines.
    const std::vector<apoio::LinhaDeValor> reml33 = {
        {"   Va          = ", 0.4},        {"   Vparc       = ", 0.2},        {"   Vfam        = ", 0.3},
        {"   Ve          = ", 1.0},        {"   Vf          = ", 1.9},        {"   h2a         = ", 0.4 / 1.9},
        {"   h2g         = ", 1.6 / 1.9},  {"   c2parc      = ", 0.2 / 1.9},  {"   c2fam       = ", 0.3 / 1.9},
        {"   Média geral = ", 10.0}};
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
        char metodo;
        std::vector<apoio::LinhaDeValor> linhas;
    } casos[] = {
        {"33 REML", SOLUCAO33::RESOLVER33, false, 'R', reml33},
        {"40 REML", SOLUCAO40::RESOLVER40, false, 'R', reml33},
        {"38 REML", SOLUCAO38::RESOLVER38, false, 'R',
         {{"   Va          = ", 0.4},
          {"   Vparc       = ", 0.2},
          {"   Vfam        = ", 0.3},
          {"   Vbloc       = ", 0.1},
          {"   Ve          = ", 1.0},
          {"   Vf          = ", 2.0},
          {"   h2a         = ", 0.2},
          {"   h2g         = ", 0.8},
          {"   c2parc      = ", 0.1},
          {"   c2fam       = ", 0.15},
          {"   c2bloc      = ", 0.05},
          {"   Média geral = ", 10.0}}},
        {"36 REML", SOLUCAO36::RESOLVER36, true, 'R',
         {{"   Va          = ", 0.4},
          {"   Vfam        = ", 0.3},
          {"   Ve          = ", 1.0},
          {"   Vf          = ", 1.7},
          {"   h2a         = ", 0.4 / 1.7},
          {"   h2g         = ", 1.6 / 1.7},
          {"   c2fam       = ", 0.3 / 1.7},
          {"   Média geral = ", 10.0}}},
        {"33 given", SOLUCAO33::RESOLVER33, false, 'B',
         {{"   h2          = ", 0.2}, {"   c2          = ", 0.1}, {"   c21         = ", 0.15}, {"   Média geral = ", 10.0}}},
        {"38 given (lower-case r)", SOLUCAO38::RESOLVER38, false, 'r',
         {{"   h2          = ", 0.2},
          {"   c2          = ", 0.1},
          {"   c21         = ", 0.15},
          {"   c22         = ", 0.05},
          {"   Média geral = ", 10.0}}},
        {"36 given", SOLUCAO36::RESOLVER36, true, 'B',
         {{"   h2          = ", 0.2}, {"   c2          = ", 0.1}, {"   Média geral = ", 10.0}}},
        // Model 162: Ve = 1.2 - 0.2 = 1.0, Vf = 0.2 + 0.2 + 1.0 + 0.3 + 0.1 =
        // 1.8; c2epist = ((0.2 - 0.2) - 0.9)/1.8 = -0.5, printed negative.
        {"162 REML", SOLUCAO162::RESOLVER162, false, 'R',
         {{"   Va          = ", 0.4},
          {"   Vclone/fam  = ", 0.2},
          {"   Vfam        = ", 0.3},
          {"   Vbloc       = ", 0.1},
          {"   Ve          = ", 1.0},
          {"   Vf          = ", 1.8},
          {"   h2a         = ", 2.0 / 9, true, std::sqrt(16.0 * 2.0 / 9 / N)},
          {"   h2g         = ", 1.6 / 1.8},
          {"   c2epist     = ", -0.5},
          {"   c2fam       = ", 1.0 / 6},
          {"   c2bloc      = ", 1.0 / 18},
          {"   h2epist     = ", -2.0},
          {"   Média geral = ", 10.0}}},
        {"162 given", SOLUCAO162::RESOLVER162, false, 'B',
         {{"   h2          = ", 0.2},
          {"   c2          = ", 0.1},
          {"   c21         = ", 0.15},
          {"   c22         = ", 0.05},
          {"   Média geral = ", 10.0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.naParcela);
        PARAMETROS::METODOANALISE = c.metodo;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        apoio::conferirSecao1(linhas, c.linhas);
        // exactly these lines between the heading and section 2
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), 4 + static_cast<int>(c.linhas.size()) + 3);
        // the standard error of h2a: sqrt(16·h2a/N)
        if (c.linhas.size() == 10) {
            EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   h2a         = ").substr(36), campoF(dp, 7, 4));
        }
        // the proportions are read, never written
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
        EXPECT_EQ(PARAMETROS::C21DADO, 0.15);
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    }
}

// ---- the five tables -------------------------------------------------------------

std::string cruzamento(int n, const char* codigo, double vgc, double novaMedia) {
    return juntar({campoI(n, 7), campoA7(codigo), campoF(vgc, 10, 4), campoF(novaMedia, 10, 4)});
}
std::string individuo(int n, int i, const char* cruz, double a, double ganho, double d) {
    const Planta& x = PLANTAS[static_cast<std::size_t>(i - 1)];
    return juntar({campoI(n, 7), campoA7(x.bloco == 1 ? "B1" : "B2"), campoA7(cruz), campoI(x.arvore, 7),
                   campoF(x.y, 10, 4), campoF(a, 10, 4), campoF(10 + a, 10, 4), campoF(ganho, 10, 4),
                   campoF(10 + ganho, 10, 4), campoF(d, 10, 4), campoF(a + d, 10, 4)});
}

// The parents ranked by A: P1 1.0, P3 0.4, P2 -0.2, with Ganho and Nova Média.
std::vector<std::string> genitores() {
    auto genitor = [](int n, const char* codigo, double a, double ganho) {
        return juntar({campoI(n, 7), campoA7(codigo), campoF(a, 10, 4), campoF(ganho, 10, 4),
                       campoF(10 + ganho, 10, 4)});
    };
    return {genitor(1, "P1", 1.0, 1.0), genitor(2, "P3", 0.4, 0.7), genitor(3, "P2", -0.2, 0.4)};
}

// Model 33 (and 40, the same routine's report): every line of the five
// tables. Vgc(X12) = 10 + 0.3 + 0.5·(1.0 - 0.2) = 10.7; Vgc(X3) = 10 - 0.1 +
// 0.5·(0 + 0.4) = 10.1, its missing father counting 0. Plant 1:
// S = 0.8, a = 0.4 + (11.5 - (0.3 + 0.1 + 9.8 + 0.4))/6 = 0.55,
// d = 0.3 + 0.9·(11.5 - (9.8 + 0.55 + 0.1 + 0.3)) = 0.975; plant 3 (father
// "0"): S = 0.4, a = 0.2 + (11.0 - (-0.1 + 0.2 + 9.8 + 0.2))/6 = 0.35,
// d = -0.1 + 0.9·(11.0 - 10.25) = 0.575; plant 2: a = 0.4 - 0.34/6, d = 0.045;
// plant 4: a = 0.2 - 0.2/6, d = -0.25.
TEST_F(Dialelo, TablesOfASmallTrialWorkedByHand) {
    for (Rotina rotina : {SOLUCAO33::RESOLVER33, SOLUCAO40::RESOLVER40}) {
        apoio::reiniciarTudo();
        instalar(false);
        apoio::Canais canais;
        rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();

        const int cruz = apoio::acharLinha(linhas, "Seleção de Cruzamentos");
        ASSERT_GT(cruz, apoio::acharLinha(linhas, TITULO2));
        EXPECT_EQ(linhas[cruz + 3], "  Ordem Cruzam.        Vgc Nova Média");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{cruzamento(1, "X12", 10.7, 10.7), cruzamento(2, "X3", 10.1, 10.4)}));

        const int cec = apoio::acharLinha(linhas, "Efeitos CEC");
        ASSERT_GT(cec, cruz);
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + cec - 3, linhas.begin() + cec + 6),
                  (std::vector<std::string>{"", "", "", "Efeitos CEC", "Codigo      Efeito", " ",
                                            campoA7("X12") + " " + campoF(0.3, 10, 4),
                                            campoA7("X3") + " " + campoF(-0.1, 10, 4), " "}));

        const double a1 = 0.55, a2 = 0.4 - 0.34 / 6, a3 = 0.35, a4 = 0.2 - 0.2 / 6;
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Seleção de Indivíduos") + 3],
                  "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média          d"
                  "          g");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"),
                  (std::vector<std::string>{individuo(1, 1, "X12", a1, a1, 0.975),
                                            individuo(2, 3, "X3", a3, (a1 + a3) / 2, 0.575),
                                            individuo(3, 2, "X12", a2, (a1 + a3 + a2) / 3, 0.045),
                                            individuo(4, 4, "X3", a4, (a1 + a3 + a2 + a4) / 4, -0.25)}));

        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genitores"), genitores());

        // Parents and plants together: a parent's row has 0 under Bloco and
        // Árvore, a plant's its block, its cross and its tree.
        struct Entrada {
            int planta;  // 0: a parent
            const char* codigo;
            double valor;
        };
        const Entrada ordem[] = {{0, "P1", 1.0}, {1, "X12", a1}, {0, "P3", 0.4}, {3, "X3", a3},
                                 {2, "X12", a2}, {4, "X3", a4},  {0, "P2", -0.2}};
        std::vector<std::string> esperadas;
        double soma = 0;
        int n = 0;
        for (const Entrada& e : ordem) {
            soma += e.valor;
            ++n;
            const std::string valores =
                juntar({campoF(e.valor, 10, 4), campoF(soma / n, 10, 4), campoF(10 + soma / n, 10, 4)});
            if (e.planta == 0) {
                esperadas.push_back(juntar({campoI(n, 7), campoI(0, 7), campoA7(e.codigo), campoI(0, 7), valores}));
            } else {
                const Planta& x = PLANTAS[static_cast<std::size_t>(e.planta - 1)];
                esperadas.push_back(juntar({campoI(n, 7), campoA7(x.bloco == 1 ? "B1" : "B2"), campoA7(e.codigo),
                                            campoI(x.arvore, 7), valores}));
            }
        }
        const int sobreposicao = apoio::acharLinha(linhas, "Seleção com Sobreposição de Gerações");
        EXPECT_EQ(linhas[sobreposicao + 4], "  Ordem   Bloco Familia  Árvore          a      Ganho Nova Média");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações"), esperadas);
        // the table order of section 2
        const int individuos = apoio::acharLinha(linhas, "Seleção de Indivíduos");
        const int genitores = apoio::acharLinha(linhas, "Seleção de Genitores");
        EXPECT_LT(cec, individuos);
        EXPECT_LT(individuos, genitores);
        EXPECT_LT(genitores, sobreposicao);

        // The slots above the records hold the parents and the crosses; the
        // crosses' record counts are left at 0; the channel is closed.
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(N + F + 2), rt::codigo("X3"));
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR4(N + F + 2), 2);
        EXPECT_DOUBLE_EQ(INDIVIDUOS::INDIVIDUOVALOR(N + F + 1), 10.7);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(N + 3), 3);
        EXPECT_EQ(FATORES4::FATOR4INDIVIDUOS(1) + FATORES4::FATOR4INDIVIDUOS(2), 0);
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

// The plants' values of the other layouts, rank by rank: a and d (g = a + d).
//   38: the effect of the plant's own incomplete block also comes off y:
//       plant 1 (E1, 0.06) a = 0.4 + (11.5 - (0.4 + 9.8 + 0.1 + 0.3 + 0.06))/6
//       = 0.54, d = 0.3 + 0.9·(11.5 - (9.8 + 0.54 + 0.1 + 0.3 + 0.06)) = 0.93;
//       plant 2 (E2, -0.03) a = 0.4 - 0.31/6, d = 0.0675.
//   36: the crosses are the plots (C = CEC): plant 1 a = 0.4 + (11.5 - 9.8 -
//       0.3 - 0.4)/6, d = 0.3 + 0.9·(11.5 - 9.8 - a - 0.3).
TEST_F(Dialelo, PlantValuesOfTheLatticeAndOfCrossesAsPlots) {
    struct Linha {
        int planta;
        double a, d;
    };
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
        std::vector<Linha> ordem;
    } casos[] = {
        {"38", SOLUCAO38::RESOLVER38, false,
         {{1, 0.54, 0.93}, {2, 0.4 - 0.31 / 6, 0.0675}, {3, 0.34, 0.53}, {4, 0.2 - 0.17 / 6, -0.2275}}},
        {"45", SOLUCAO45::RESOLVER45, false,
         {{1, 0.54, 0.93}, {2, 0.4 - 0.31 / 6, 0.0675}, {3, 0.34, 0.53}, {4, 0.2 - 0.17 / 6, -0.2275}}},
        {"36", SOLUCAO36::RESOLVER36, true,
         {{1, 0.4 + 1.0 / 6, 1.05}, {3, 0.2 + 1.1 / 6, 0.725}, {2, 0.4 - 0.44 / 6, -0.03}, {4, 0.2 - 0.4 / 6, -0.4}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.naParcela);
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        std::vector<std::string> esperadas;
        double soma = 0;
        int n = 0;
        for (const Linha& l : c.ordem) {
            soma += l.a;
            ++n;
            esperadas.push_back(individuo(n, l.planta, PLANTAS[static_cast<std::size_t>(l.planta - 1)].cruzamento == 1 ? "X12" : "X3",
                                          l.a, soma / n, l.d));
        }
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"), esperadas);
        // The crosses' values do not depend on where the crosses are kept.
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{cruzamento(1, "X12", 10.7, 10.7), cruzamento(2, "X3", 10.1, 10.4)}));
        if (c.naParcela) {
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOPARCELA(N + F + 1), 1);
            EXPECT_EQ(PARCELAS::PARCELAINDIVIDUOS(1) + PARCELAS::PARCELAINDIVIDUOS(2), 0);
        }
    }
}

// Without crosses the cross table keeps its title and heading, the CEC table
// its title alone.
TEST_F(Dialelo, NoCrossesLeaveTitlesOnly) {
    instalar(false);
    CONSTANTES::NFATOR4 = 0;
    apoio::Canais canais;
    SOLUCAO33::RESOLVER33(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();
    const int cruz = apoio::acharLinha(linhas, "Seleção de Cruzamentos");
    const int cec = apoio::acharLinha(linhas, "Efeitos CEC");
    ASSERT_GT(cruz, 0);
    EXPECT_EQ(linhas[cruz + 3], "  Ordem Cruzam.        Vgc Nova Média");
    EXPECT_EQ(cec, cruz + 7);
    EXPECT_EQ(linhas[cec + 4], "Seleção de Indivíduos");
}

// Model 162, the clones of the crosses in the plot block: r = 0.5·Va/Vc =
// 0.5·0.4/0.2 = 1 (and 0.5·h2/c2 = 0.5·0.2/0.1 = 1 in given mode), so a
// plant's a = C(clone) + 0.5·S and its clone's g = C(clone) + Q(cross) +
// 0.5·S, S the sum of its parents' A:
//   plant 1 (C 0.1, X12, S 0.8): a = 0.5, g = 0.1 + 0.3 + 0.4 = 0.8;
//   plant 2 (C -0.1, X12, S 0.8): a = 0.3, g = 0.6;
//   plant 3 (C 0.2, X3, S 0.4, father "0"): a = 0.4, g = 0.2 - 0.1 + 0.2 = 0.3;
//   plant 4 (C -0.2, X3, S 0.4): a = 0.0, g = -0.1.
// The plants rank by a: plant 3 comes before plant 2 whose g is higher. The
// crosses and parents are those of model 33; plant 3's a equals P3's A, so
// the parent comes first in the joint table.
TEST_F(Dialelo, ClonedDiallelRanksPlantsByTheirAdditiveValue) {
    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        instalar(false);
        PARAMETROS::METODOANALISE = metodo;
        apoio::Canais canais;
        SOLUCAO162::RESOLVER162(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{cruzamento(1, "X12", 10.7, 10.7), cruzamento(2, "X3", 10.1, 10.4)}));
        EXPECT_GT(apoio::acharLinha(linhas, "Efeitos CEC"), apoio::acharLinha(linhas, "Seleção de Cruzamentos"));
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Seleção de Indivíduos") + 3],
                  "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média          g");
        auto planta = [](int n, int i, double a, double ganho, double g) {
            const Planta& x = PLANTAS[static_cast<std::size_t>(i - 1)];
            return juntar({campoI(n, 7), campoA7(x.bloco == 1 ? "B1" : "B2"), campoA7(x.cruzamento == 1 ? "X12" : "X3"),
                           campoI(x.arvore, 7), campoF(x.y, 10, 4), campoF(a, 10, 4), campoF(10 + a, 10, 4),
                           campoF(ganho, 10, 4), campoF(10 + ganho, 10, 4), campoF(g, 10, 4)});
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"),
                  (std::vector<std::string>{planta(1, 1, 0.5, 0.5, 0.8), planta(2, 3, 0.4, 0.45, 0.3),
                                            planta(3, 2, 0.3, 0.4, 0.6), planta(4, 4, 0.0, 0.3, -0.1)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genitores"), genitores());
        // Parents and plants: P1, plant 1, P3, plant 3, plant 2, plant 4, P2.
        const auto conjunta = apoio::linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações");
        ASSERT_EQ(conjunta.size(), 7u);
        const char* codigos[] = {"P1", "X12", "P3", "X3", "X12", "X3", "P2"};
        const double valores[] = {1.0, 0.5, 0.4, 0.4, 0.3, 0.0, -0.2};
        double soma = 0;
        for (int k = 0; k < 7; ++k) {
            soma += valores[k];
            EXPECT_EQ(conjunta[static_cast<std::size_t>(k)].substr(16, 7), campoA7(codigos[k])) << k;
            EXPECT_EQ(conjunta[static_cast<std::size_t>(k)].substr(32),
                      juntar({campoF(valores[k], 10, 4), campoF(soma / (k + 1), 10, 4),
                              campoF(10 + soma / (k + 1), 10, 4)}))
                << k;
        }
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

// Model 162 with Vclone/fam = 0: r = 0.5·Va/0 is infinite, so every plant's a
// is not a finite number; both tables that show it are written whole and
// each is named once in the error file.
TEST_F(Dialelo, ClonedDiallelWithoutCloneVarianceWarnsOnItsPlantTables) {
    instalar(false);
    SOLUCAO::VARC = 0.0;
    apoio::Canais canais;
    SOLUCAO162::RESOLVER162(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos").size(), 4u);
    EXPECT_EQ(canais.linhasErro(),
              (std::vector<std::string>{apoio::avisoNaoFinito("Seleção de Indivíduos"),
                                        apoio::avisoNaoFinito("Seleção com Sobreposição de Gerações")}));
}

// ---- failures --------------------------------------------------------------------

// Models 36, 38, 45 and 162 check, before any slot above the records is written,
// that the parents' and the crosses' slots exist; the console gets the
// message, the report ends after section 1 with it, the run stops. With room
// for exactly those slots the report is whole.
TEST_F(Dialelo, CapacityCheckCountsTheCrossesSlots) {
    struct {
        const char* nome;
        Rotina rotina;
        bool naParcela;
    } casos[] = {{"36", SOLUCAO36::RESOLVER36, true},
                 {"38", SOLUCAO38::RESOLVER38, false},
                 {"45", SOLUCAO45::RESOLVER45, false},
                 {"162", SOLUCAO162::RESOLVER162, false}};
    const std::string mensagem = "Número de Indivíduos (    4 ) + Número de Famílias (    3 ) maior que    8";
    for (const auto& c : casos)
        for (int folga : {-1, 0}) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalar(c.naParcela, folga);
            apoio::Canais canais;
            std::ostringstream console;
            rt::setConsole(nullptr, &console);
            int status = 0;
            try {
                c.rotina(apoio::RELATORIO, 0.5);
            } catch (const rt::RunStop& parada) {
                status = parada.status;
            }
            rt::flushAllUnits();
            rt::setConsole(nullptr, nullptr);
            const auto linhas = canais.linhasRelatorio();
            if (folga < 0) {
                EXPECT_NE(status, 0);
                EXPECT_EQ(console.str(), "\n\n\n" + mensagem + "\n");
                EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
                ASSERT_GE(linhas.size(), 1u);
                EXPECT_EQ(linhas.back(), mensagem);
                EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(N + 1), rt::codigoBranco());
            } else {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(console.str(), "");
                EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações").size(), 7u);
            }
        }
}

// A residual equal to 0.5·Va leaves Ve = 0: k, d and g are not finite
// numbers. The table is written whole, the ranking (by a) is untouched, and
// the error file gets one warning naming the table. With every component 0,
// every ratio of section 1 warns once under its own label, and r = 0/0 makes
// the plants' a undefined in both tables that show it.
TEST_F(Dialelo, ValuesThatAreNotFiniteWarnOncePerLabel) {
    instalar(false);
    SOLUCAO::VARRESIDUAL = 0.2;
    {
        apoio::Canais canais;
        SOLUCAO33::RESOLVER33(apoio::RELATORIO, 0.5);
        const auto individuos = apoio::linhasDaTabela(canais.linhasRelatorio(), "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 4u);
        for (const std::string& l : individuos)
            EXPECT_TRUE(l.find("Inf") != std::string::npos || l.find("NaN") != std::string::npos) << l;
        EXPECT_EQ(canais.linhasErro(), (std::vector<std::string>{
                                           "Aviso: valor que não é um número finito em \"Seleção de Indivíduos\""}));
    }
    apoio::reiniciarTudo();
    instalar(false);
    SOLUCAO::VARA = 0.0;
    SOLUCAO::VARC = 0.0;
    SOLUCAO::VARQ = 0.0;
    SOLUCAO::VARRESIDUAL = 0.0;
    apoio::Canais canais;
    SOLUCAO33::RESOLVER33(apoio::RELATORIO, 0.5);
    EXPECT_EQ(canais.linhasErro(),
              (std::vector<std::string>{apoio::avisoNaoFinito("h2a"), apoio::avisoNaoFinito("h2g"),
                                        apoio::avisoNaoFinito("c2parc"), apoio::avisoNaoFinito("c2fam"),
                                        apoio::avisoNaoFinito("Seleção de Indivíduos"),
                                        apoio::avisoNaoFinito("Seleção com Sobreposição de Gerações")}));
}

}  // namespace
