// Reports of the several-location diallels (models 37, 39, 44, 46 and 200)
// with the run-wide results set directly: section 1 in both modes, the
// tables of a small trial at two locations worked by hand (crosses and
// plants with a parent "0"), the texts of each model, the capacity check
// after the CEC effects, and the location sections IMPRIMIRLOCAIS on fixed
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Locais.h"
#include "dados/Parcelas.h"
#include "models/Solucao200.h"
#include "models/Solucao37.h"
#include "models/Solucao39.h"
#include "models/Solucao44.h"
#include "models/Solucao46.h"
#include "relatorio/DialeloLocais.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class DialeloLocais : public apoio::TesteLimpo {};

using Rotina = void (*)(int, double);

// A code written whole: 15 characters, blank-padded (ASCII codes here).
std::string campoA(const std::string& codigo) {
    std::string s = codigo;
    s.resize(15, ' ');
    return s;
}

// ---- a small trial at two locations, worked by hand ------------------------------------
//
// Parents P1 (A = 2.0), P2 (A = 4.0), P3 (A = 1.0). Their cells, numbered
// in order of appearance within each location: at L1, P2 cell 1 (T = -0.2)
// and P1 cell 2 (T = 0.4), P3 none; at L2, P3 cell 3 (T = 0.3) and P1 cell 4
// (T = -0.1), P2 none. Blocks B1 (at L1, 15.0) and B2 (at L2, 14.0), general
// mean 14.5. Cross-by-location cells W1 "X1L1" (C = 0.5) and W2 "X4L2"
// (C = -0.3). Crosses X1 = P2 x P1, X2 = "0" x P1, X3 = "0" x "0" (Q = 1.0
// each) and X4 = P3 x P1 (Q = -0.2). Plots E1 (P = -0.5) and E2 (P = 0.1).
// Components Va 10, Vint(d) 1, Vfam 2, Vparc 1.5, Vint(a) 0.5, residual
// 20, so H2A = 0.5·10/20 = 0.25 and the dominance ratio 3·2/20 = 0.3.
struct Planta {
    int local, pai, mae, bloco, celula, cruzamento, parcela, arvore;
    double y, desvio;
};
const std::vector<Planta> PLANTAS = {
    {1, 2, 1, 1, 1, 1, 1, 1, 20.0, 0.4},   // the worked example: a = 3.225
    {1, 0, 1, 1, 1, 2, 1, 2, 20.0, -0.2},  // ... without its father: a = 1.7
    {1, 0, 0, 1, 1, 3, 1, 3, 20.0, 0.0},   // ... without either parent: a = 1.0
    {2, 3, 1, 2, 2, 4, 2, 1, 17.1, 1.0},
};
constexpr int F = 3, K = 4, NL = 3;  // NL: room for a third location without cells

// The trial in the run-wide tables, its plants repeated `copias` times. The
// record arrays have N + F + K + folga slots, MAXINDIVIDUOS says N + F + K +
// capacidade.
void instalar(int copias = 1, int folga = 0, int capacidade = 0) {
    const int N = static_cast<int>(PLANTAS.size()) * copias;
    const int M = N + F + K + folga;
    apoio::alocarTabelas(M, F, 2, 2);
    using namespace INDIVIDUOS;
    INDIVIDUOPAI.allocate(M, 0);
    INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOFATOR5.allocate(M, 0);
    INDIVIDUOLOCALFAM.allocate(M, 0);
    INDIVIDUODEV.allocate(M, 0.0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = 2;
    CONSTANTES::NPARCELAS = 2;
    CONSTANTES::NFATOR4 = K;
    CONSTANTES::NFATOR5 = 2;
    CONSTANTES::NLOCAIS = 2;
    CONSTANTES::NCELULASLOCALFAMILIA = 4;
    CONSTANTES::MAXINDIVIDUOS = N + F + K + capacidade;
    const char* pais[] = {"P1", "P2", "P3"};
    const double A[] = {2.0, 4.0, 1.0};
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo(pais[f - 1]);
        DADOS::A(f) = A[f - 1];
    }
    LOCAIS::LOCALCODIGO.allocate(NL, rt::codigoBranco());
    LOCAIS::LOCALFAMILIAINI.allocate(NL, 0);
    const char* locais[] = {"L1", "L2", "L3"};
    for (int l = 1; l <= NL; ++l) LOCAIS::LOCALCODIGO(l) = rt::codigo(locais[l - 1]);
    LOCAIS::LOCALFAMILIAINI(2) = 2;
    LOCAIS::LOCALFAMILIAINI(3) = 4;
    FAMILIAS::FAMILIALOCAL.allocate(F, NL, 0);
    FAMILIAS::FAMILIALOCAL(2, 1) = 1;
    FAMILIAS::FAMILIALOCAL(1, 1) = 2;
    FAMILIAS::FAMILIALOCAL(3, 2) = 1;
    FAMILIAS::FAMILIALOCAL(1, 2) = 2;
    DADOS::T.allocate(4, 0.0);
    const double T[] = {-0.2, 0.4, 0.3, -0.1};
    for (int c = 1; c <= 4; ++c) DADOS::T(c) = T[c - 1];
    BLOCOS::BLOCOCODIGO(1) = rt::codigo("B1");
    BLOCOS::BLOCOCODIGO(2) = rt::codigo("B2");
    DADOS::B(1) = 15.0;
    DADOS::B(2) = 14.0;
    PARCELAS::PARCELACODIGO.allocate(2, rt::codigoBranco());
    PARCELAS::PARCELACODIGO(1) = rt::codigo("X1L1");
    PARCELAS::PARCELACODIGO(2) = rt::codigo("X4L2");
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -0.3;
    DADOS::P.allocate(2, 0.0);
    DADOS::P(1) = -0.5;
    DADOS::P(2) = 0.1;
    using namespace FATORES4;
    FATOR4CODIGO.allocate(K, rt::codigoBranco());
    FATOR4PAI.allocate(K, 0);
    FATOR4FAMILIA.allocate(K, 0);
    FATOR4INDIVIDUOS.allocate(K, 0);
    DADOS::Q.allocate(K, 0.0);
    const char* cruzamentos[] = {"X1", "X2", "X3", "X4"};
    const int pai[] = {2, 0, 0, 3}, mae[] = {1, 1, 0, 1};
    const double Q[] = {1.0, 1.0, 1.0, -0.2};
    for (int j = 1; j <= K; ++j) {
        FATOR4CODIGO(j) = rt::codigo(cruzamentos[j - 1]);
        FATOR4PAI(j) = pai[j - 1];
        FATOR4FAMILIA(j) = mae[j - 1];
        DADOS::Q(j) = Q[j - 1];
    }
    for (int i = 1; i <= N; ++i) {
        const Planta& x = PLANTAS[static_cast<std::size_t>((i - 1) % PLANTAS.size())];
        INDIVIDUOCODIGO(i) = rt::codigo("I" + std::to_string(i));
        INDIVIDUOLOCALFAM(i) = x.local;
        INDIVIDUOPAI(i) = x.pai;
        INDIVIDUOFAMILIA(i) = x.mae;
        INDIVIDUOBLOCO(i) = x.bloco;
        INDIVIDUOPARCELA(i) = x.celula;
        INDIVIDUOFATOR4(i) = x.cruzamento;
        INDIVIDUOFATOR5(i) = x.parcela;
        INDIVIDUOARVORE(i) = x.arvore;
        INDIVIDUODIAMETRO(i) = x.y;
        INDIVIDUODEV(i) = x.desvio;
    }
    apoio::componentes(10.0, 1.0, 2.0, 1.5, 0.0, 20.0, 14.5);
    SOLUCAO::VART = 0.5;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.05;
    PARAMETROS::C21DADO = 0.06;
    PARAMETROS::C22DADO = 0.04;
    PARAMETROS::C23DADO = 0.02;
}

// The lines of a report between two lines (both left out).
std::vector<std::string> entre(const std::vector<std::string>& linhas, int de, int ate) {
    if (de < 0 || ate <= de) return {};
    return std::vector<std::string>(linhas.begin() + de + 1, linhas.begin() + ate);
}

// ---- section 1 -------------------------------------------------------------------------

// The worked example: Va 10, Vint(d) 1, Vfam 2, Vparc 1.5, Vint(a) 0.5,
// residual 20, mean 100, 400 records: Ve = 14.75, Vf = 29.75, h2a =
// 0.336134 +- sqrt(16·h2a/400) = 0.1160, h2g = 18/29.75 = 0.605042,
// rgloc = 7/8.25 = 0.848485; model 200 prints rgmed and the repeatability
// (8 + 10 + 1.5)/29.75 = 0.655462 with its value three columns right; the
// lattices print the factor-5 lines as Vbloc and c2bloc.
TEST_F(DialeloLocais, Section1OfTheWorkedExampleInEveryModel) {
    const std::vector<std::string> reml37 = {
        "   Va          =       10.000000",           "   Vint(d)     =        1.000000",
        "   Vfam        =        2.000000",           "   Vparc       =        1.500000",
        "   Vint(a)     =        0.500000",           "   Ve          =       14.750000",
        "   Vf          =       29.750000",           "   h2a         =        0.336134 +-  0.1160",
        "   h2g         =        0.605042",           "   c2int(d)    =        0.033613",
        "   c2fam       =        0.067227",           "   c2parc      =        0.050420",
        "   c2int(a)    =        0.016807",           "   rgloc       =        0.848485",
        "   Média geral =      100.000000"};
    auto trocar = [](std::vector<std::string> v, const std::string& de, const std::string& para) {
        for (std::string& l : v)
            if (l.compare(0, de.size(), de) == 0) l = para + l.substr(de.size());
        return v;
    };
    const std::vector<std::string> reticulado =
        trocar(trocar(reml37, "   Vparc       = ", "   Vbloc       = "), "   c2parc      = ", "   c2bloc      = ");
    std::vector<std::string> reml200 = trocar(reml37, "   rgloc       = ", "   rgmed       = ");
    reml200.insert(reml200.end() - 1, "   repetib.       =        0.655462");
    const struct {
        const char* nome;
        Rotina rotina;
        const std::vector<std::string>& linhas;
    } casos[] = {{"37", SOLUCAO37::RESOLVER37, reml37},
                 {"44", SOLUCAO44::RESOLVER44, reml37},
                 {"39", SOLUCAO39::RESOLVER39, reticulado},
                 {"46", SOLUCAO46::RESOLVER46, reticulado},
                 {"200", SOLUCAO200::RESOLVER200, reml200}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(100);
        SOLUCAO::MEDIAGERAL = 100.0;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        ASSERT_GE(linhas.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + 4),
                  (std::vector<std::string>{"", "", TITULO1, ""}));
        EXPECT_EQ(entre(linhas, 3, apoio::acharLinha(linhas, TITULO2) - 3), c.linhas);
        // Section 1 writes no parameter value.
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
        EXPECT_EQ(PARAMETROS::C23DADO, 0.02);
    }
}

// Given proportions (any METODOANALISE but "R", the heterogeneous-variance
// report's "B" included): the six lines under the same heading, and the
// plants' values from H2A = 0.5·0.3/(1 - 0.15 - 0.05 - 0.06 - 0.04 - 0.01)
// = 0.15/0.69 = 0.217391 and the dominance ratio 3·0.06/0.69: plant 1's
// a = 3 + H2A·0.9 and d = 1.0 + (0.18/0.69)·0.4.
TEST_F(DialeloLocais, GivenProportionsTakeTheWithinRatioFromThem) {
    for (char metodo : {'B', 'r'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        instalar();
        PARAMETROS::METODOANALISE = metodo;
        apoio::Canais canais;
        SOLUCAO37::RESOLVER37(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(entre(linhas, 3, apoio::acharLinha(linhas, TITULO2) - 3),
                  (std::vector<std::string>{"   h2          =        0.300000", "   c2          =        0.050000",
                                            "   c21         =        0.060000", "   c22         =        0.040000",
                                            "   c23         =        0.020000", "   Média geral =       14.500000"}));
        const double H2A = 0.15 / 0.69;
        EXPECT_NEAR(H2A, 0.217391, 5e-7);
        const auto individuos = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 4u);
        const double a1 = 3.0 + H2A * 0.9, d1 = 1.0 + 0.18 / 0.69 * 0.4;
        EXPECT_EQ(individuos[0].substr(59, 10), campoF(a1, 10, 4));
        EXPECT_EQ(individuos[0].substr(103), juntar({campoF(d1, 10, 4), campoF(a1 + d1, 10, 4)}));
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
    }
}

// ---- the tables -------------------------------------------------------------------------

std::string cruzamento(int n, const char* codigo, double vgc, double novaMedia) {
    return juntar({campoI(n, 7), campoA(codigo), campoF(vgc, 10, 4), campoF(novaMedia, 10, 4)});
}

// Model 37, every line of section 2 and of the location sections.
//   Vgc: X1 = 14.5 + 1.0 + 0.5·(4 + 2) = 18.5; X2 = 14.5 + 1.0 + 0.5·2 =
//   16.5 (its father "0" counts 0); X3 = 15.5 (no parent); X4 = 14.5 - 0.2
//   + 0.5·3 = 15.8.
//   a (H2A 0.25): plant 1 = 3.225, plant 2 = 1.7, plant 3 = 1.0 (the worked
//   example); plant 4: q·S = 1.5, q·T = 0.5·(-0.1 + 0.3) = 0.1, y - (1.5 +
//   14 - 0.3 + 0.1 - 0.2 + 0.1) = 1.9, a = 1.5 + 0.475 = 1.975.
//   d = 0.3·residual + Q(cross): 1.12, 0.94, 1.0 (residual 0: d = Q), 0.1.
TEST_F(DialeloLocais, TablesOfASmallTrialWorkedByHand) {
    instalar();
    // Counts of records per parent and per cross that these reports
    // neither read nor write.
    FAMILIAS::FAMILIAINDIVIDUOS.fill(5);
    FATORES4::FATOR4INDIVIDUOS.fill(7);
    apoio::Canais canais;
    SOLUCAO37::RESOLVER37(apoio::RELATORIO, 0.5);
    const auto linhas = canais.linhasRelatorio();

    const int cruz = apoio::acharLinha(linhas, "Seleção de Cruzamentos");
    ASSERT_EQ(cruz, apoio::acharLinha(linhas, TITULO2) + 4);
    EXPECT_EQ(linhas[cruz + 3], "  Ordem Cruzam.                Vgc Nova Média");
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos"),
              (std::vector<std::string>{cruzamento(1, "X1", 18.5, 18.5), cruzamento(2, "X2", 16.5, 17.5),
                                        cruzamento(3, "X4", 15.8, 50.8 / 3), cruzamento(4, "X3", 15.5, 66.3 / 4)}));

    // The CEC effects in level order, codes whole.
    const int cec = apoio::acharLinha(linhas, "Efeitos CEC");
    ASSERT_EQ(cec, cruz + 3 + 4 + 4);
    auto efeito = [](const char* codigo, double q) { return campoA(codigo) + " " + campoF(q, 10, 4); };
    EXPECT_EQ(entre(linhas, cec, cec + 8),
              (std::vector<std::string>{"Codigo              Efeito", " ", efeito("X1", 1.0), efeito("X2", 1.0),
                                        efeito("X3", 1.0), efeito("X4", -0.2), " "}));

    // The plants ranked by a, with d and g; the heading one column longer
    // than the rows.
    const int ind = apoio::acharLinha(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(ind, cec + 11);
    EXPECT_EQ(linhas[ind + 3],
              "  Ordem  Bloco           Familia          Árvore          f          a        u+a      Ganho Nova Média"
              "          d          g");
    EXPECT_EQ(rt::nCaracteres(linhas[ind + 3]), 125);
    const struct {
        int planta;
        double a, d;
    } ordem[] = {{1, 3.225, 1.12}, {4, 1.975, 0.1}, {2, 1.7, 0.94}, {3, 1.0, 1.0}};
    const char* cruzamentos[] = {"", "X1", "X2", "X3", "X4"};
    std::vector<std::string> esperadas;
    double soma = 0;
    int n = 0;
    for (const auto& e : ordem) {
        const Planta& x = PLANTAS[static_cast<std::size_t>(e.planta - 1)];
        soma += e.a;
        ++n;
        esperadas.push_back(juntar({campoI(n, 7), campoA(x.bloco == 1 ? "B1" : "B2"), campoA(cruzamentos[x.cruzamento]),
                                    campoI(x.arvore, 7), campoF(x.y, 10, 4), campoF(e.a, 10, 4),
                                    campoF(14.5 + e.a, 10, 4), campoF(soma / n, 10, 4), campoF(14.5 + soma / n, 10, 4),
                                    campoF(e.d, 10, 4), campoF(e.a + e.d, 10, 4)}));
    }
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"), esperadas);
    EXPECT_EQ(rt::nCaracteres(esperadas[0]), 124);

    // The parents ranked by A.
    const int gen = apoio::acharLinha(linhas, "Seleção de Genitores");
    EXPECT_EQ(linhas[gen + 3], "  Ordem Genitor                  a      Ganho Nova Média");
    auto genitor = [](int n, const char* codigo, double a, double ganho) {
        return juntar({campoI(n, 7), campoA(codigo), campoF(a, 10, 4), campoF(ganho, 10, 4), campoF(14.5 + ganho, 10, 4)});
    };
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genitores"),
              (std::vector<std::string>{genitor(1, "P2", 4.0, 4.0), genitor(2, "P1", 2.0, 3.0),
                                        genitor(3, "P3", 1.0, 7.0 / 3)}));

    // Parents and plants together: a parent before a plant of equal value
    // (P3 and plant 3, both 1.0); a parent's row 8 columns left of a plant's.
    const struct {
        int planta;  // 0: a parent
        const char* codigo;
        double valor;
    } juntos[] = {{0, "P2", 4.0}, {1, "X1", 3.225}, {0, "P1", 2.0}, {4, "X4", 1.975},
                  {2, "X2", 1.7}, {0, "P3", 1.0},   {3, "X3", 1.0}};
    esperadas.clear();
    soma = 0;
    n = 0;
    for (const auto& e : juntos) {
        soma += e.valor;
        ++n;
        const std::string valores =
            juntar({campoF(e.valor, 10, 4), campoF(soma / n, 10, 4), campoF(14.5 + soma / n, 10, 4)});
        if (e.planta == 0) {
            esperadas.push_back(juntar({campoI(n, 7), campoI(0, 7), campoA(e.codigo), campoI(0, 7), valores}));
            EXPECT_EQ(esperadas.back().size(), 72u);
        } else {
            const Planta& x = PLANTAS[static_cast<std::size_t>(e.planta - 1)];
            esperadas.push_back(juntar({campoI(n, 7), campoA(x.bloco == 1 ? "B1" : "B2"), campoA(e.codigo),
                                        campoI(x.arvore, 7), valores}));
            EXPECT_EQ(esperadas.back().size(), 80u);
        }
    }
    const int sob = apoio::acharLinha(linhas, "Seleção com Sobreposição de Gerações");
    EXPECT_EQ(linhas[sob + 4], "  Ordem  Bloco           Familia          Árvore          a      Ganho Nova Média");
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações"), esperadas);

    // The location sections close the report.
    const int locais = apoio::acharLinha(linhas, "Interacao Genitor com Local ( Aditivo )");
    EXPECT_EQ(locais, sob + 5 + 7 + 3);
    EXPECT_EQ(linhas[locais + 4], "Local           Genitor            Aditivo");
    EXPECT_EQ(linhas.back(), campoA("L2") + " " + campoA("P3") + " " + campoF(1.3, 10, 4));
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));

    // The crosses without a parent are named in the error file; nothing else
    // is.
    EXPECT_EQ(canais.linhasErro(),
              (std::vector<std::string>{
                  "Aviso: o cruzamento X2 não tem um dos genitores (código \"0\"); o genitor ausente entra no seu Vgc "
                  "como 0",
                  "Aviso: o cruzamento X3 não tem um dos genitores (código \"0\"); o genitor ausente entra no seu Vgc "
                  "como 0"}));
    // The slots above the records: the parents and the crosses.
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(4 + 2), 2);
    EXPECT_DOUBLE_EQ(INDIVIDUOS::INDIVIDUOVALOR(4 + 2), 4.0);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(4 + F + 4), rt::codigo("X4"));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR4(4 + F + 4), 4);
    EXPECT_DOUBLE_EQ(INDIVIDUOS::INDIVIDUOVALOR(4 + F + 4), 15.8);
    for (int f = 1; f <= F; ++f) EXPECT_EQ(FAMILIAS::FAMILIAINDIVIDUOS(f), 5);
    for (int j = 1; j <= K; ++j) EXPECT_EQ(FATORES4::FATOR4INDIVIDUOS(j), 7);
}

// The headings in which the models differ: the CEC heading of model 39 one
// blank shorter (25 characters), and its heading of the plants with "Árvore"
// one column left (124 characters); the other four keep 26 and 125. The
// rows are the same in all five.
TEST_F(DialeloLocais, HeadingsOfEachModel) {
    const std::string cec37 = "Codigo              Efeito", cec39 = "Codigo             Efeito";
    const std::string resto = "          f          a        u+a      Ganho Nova Média          d          g";
    const std::string plantas37 = "  Ordem  Bloco           Familia          Árvore" + resto;
    const std::string plantas39 = "  Ordem  Bloco           Familia         Árvore" + resto;
    const struct {
        const char* nome;
        Rotina rotina;
        const std::string &cec, &plantas;
    } casos[] = {{"37", SOLUCAO37::RESOLVER37, cec37, plantas37},
                 {"39", SOLUCAO39::RESOLVER39, cec39, plantas39},
                 {"44", SOLUCAO44::RESOLVER44, cec37, plantas37},
                 {"46", SOLUCAO46::RESOLVER46, cec37, plantas37},
                 {"200", SOLUCAO200::RESOLVER200, cec37, plantas37}};
    std::vector<std::string> linhas37;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar();
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Efeitos CEC") + 1], c.cec);
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Seleção de Indivíduos") + 3], c.plantas);
        EXPECT_EQ(rt::nCaracteres(c.cec), c.cec == cec37 ? 26 : 25);
        EXPECT_EQ(rt::nCaracteres(c.plantas), c.cec == cec37 ? 125 : 124);
        if (linhas37.empty()) linhas37 = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos"), linhas37);
    }
}

// The capacity check runs after "Efeitos CEC": with one slot too few for
// the records and the parents the console and the end of the report get the
// message and the run stops with a non-zero status; with exactly enough the
// report is whole.
TEST_F(DialeloLocais, CapacityCheckAfterTheCecEffects) {
    for (int falta : {1, 0}) {
        SCOPED_TRACE(falta);
        apoio::reiniciarTudo();
        instalar(1, 0, -K - falta);  // MAXINDIVIDUOS = N + F - falta; the arrays keep the crosses' slots
        const auto r = apoio::rodarCapturando([] { SOLUCAO37::RESOLVER37(apoio::RELATORIO, 0.5); });
        const std::string mensagem = "Número de Indivíduos (    4 ) + Número de Famílias (    3 ) maior que    " +
                                     std::to_string(7 - falta);
        if (falta > 0) {
            EXPECT_NE(r.status, 0);
            const std::string fim = "\n\n\n" + mensagem + "\n";  // after the warnings of X2 and X3
            ASSERT_GE(r.console.size(), fim.size());
            EXPECT_EQ(r.console.substr(r.console.size() - fim.size()), fim);
            ASSERT_GE(r.relatorio.size(), 1u);
            EXPECT_EQ(r.relatorio.back(), mensagem);
            EXPECT_GT(apoio::acharLinha(r.relatorio, "Efeitos CEC"), 0);
            EXPECT_EQ(apoio::acharLinha(r.relatorio, "Seleção de Indivíduos"), -1);
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção com Sobreposição de Gerações").size(), 7u);
        }
    }
}

// ---- the location sections on fixed tables ---------------------------------------------

// The three sections of the trial above, with a third location L3 where no
// parent has a cell (no row), parents listed in table order whatever their
// cell numbers (P1 before P2 at L1), P2 absent at L2, a code of 15
// characters, a value too wide for F10.4 and one that is not a number.
TEST_F(DialeloLocais, LocationSectionsOnFixedTables) {
    instalar();
    CONSTANTES::NLOCAIS = 3;
    FAMILIAS::FAMILIACODIGO(3) = rt::codigo("P3ABCDEFGHIJKLM");
    DADOS::C(2) = 123456.0;
    apoio::Canais canais;
    dialeloLocais::IMPRIMIRLOCAIS(apoio::RELATORIO, "Local           Genitor           Aditivo");
    auto linha = [](const char* local, const char* genitor, double v) {
        return campoA(local) + " " + campoA(genitor) + " " + campoF(v, 10, 4);
    };
    const std::vector<std::string> esperadas = {
        "", "", "", "Interacao Genitor com Local ( Aditivo )",
        "", "", "", "Local           Genitor           Aditivo",
        linha("L1", "P1", 0.4), linha("L1", "P2", -0.2), linha("L2", "P1", -0.1), linha("L2", "P3ABCDEFGHIJKLM", 0.3),
        "", "", "", "Interacao CEC com Local ( Dominancia )",
        "", "", "", "CEC-Local       Dominancia",
        campoA("X1L1") + " " + campoF(0.5, 10, 4), campoA("X4L2") + " **********",
        "", "", "", "Valor Genetico Aditivo por Local",
        "", "", "", "Local           Genitor          VGAditivo",
        linha("L1", "P1", 2.4), linha("L1", "P2", 3.8), linha("L2", "P1", 1.9), linha("L2", "P3ABCDEFGHIJKLM", 1.3)};
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    EXPECT_EQ(rt::nCaracteres(esperadas[7]), 41);
    EXPECT_EQ(esperadas[8].size(), 42u);
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    // The step reads the tables and changes none of them.
    EXPECT_EQ(DADOS::T(2), 0.4);
    EXPECT_EQ(DADOS::A(1), 2.0);

    // A cell that is not a number is named once under each section that
    // shows it.
    apoio::reiniciarTudo();
    instalar();
    DADOS::T(3) = std::numeric_limits<double>::quiet_NaN();
    apoio::Canais outros;
    dialeloLocais::IMPRIMIRLOCAIS(apoio::RELATORIO, "Local           Genitor            Aditivo");
    EXPECT_EQ(outros.linhasErro(),
              (std::vector<std::string>{apoio::avisoNaoFinito("Interacao Genitor com Local ( Aditivo )"),
                                        apoio::avisoNaoFinito("Valor Genetico Aditivo por Local")}));
}

// No location, parent or cross-by-location cell: the titles and headings
// alone, then the close.
TEST_F(DialeloLocais, LocationSectionsWithoutRowsKeepTheirTitles) {
    instalar();
    CONSTANTES::NLOCAIS = 0;
    CONSTANTES::NPARCELAS = 0;
    apoio::Canais canais;
    dialeloLocais::IMPRIMIRLOCAIS(apoio::RELATORIO, "Local           Genitor            Aditivo");
    EXPECT_EQ(canais.linhasRelatorio(),
              (std::vector<std::string>{"", "", "", "Interacao Genitor com Local ( Aditivo )", "", "", "",
                                        "Local           Genitor            Aditivo", "", "", "",
                                        "Interacao CEC com Local ( Dominancia )", "", "", "",
                                        "CEC-Local       Dominancia", "", "", "", "Valor Genetico Aditivo por Local",
                                        "", "", "", "Local           Genitor          VGAditivo"}));
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
}

}  // namespace
