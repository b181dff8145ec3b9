// Reports of the several-location diallels with one plant per plot (models
// 34 and 41, and the mixed full-sib and half-sib diallels 160 and 161) with
// the run-wide results set directly: section 1 in both modes, the plants'
// values of a small trial at two locations worked by hand (a half-sib
// record, full-sib records, a record without its father), the within-family
// and dominance ratios chosen record by record in 160, the texts of each
// model, the capacity check and values that are not finite.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Locais.h"
#include "dados/Parcelas.h"
#include "models/Solucao160.h"
#include "models/Solucao161.h"
#include "models/Solucao34.h"
#include "models/Solucao41.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoF;
using apoio::TITULO1;
using apoio::TITULO2;

class DialeloLocaisUmaPlanta : public apoio::TesteLimpo {};

using Rotina = void (*)(int, double);

// ---- a small trial at two locations, worked by hand ------------------------------------
//
// Parents H (entry 1, A = 1.0: the common father of the half sibs in 160),
// P1 (A = 2.0) and P2 (A = 4.0). Cells: at L1, H cell 1 (T = 0.2), P1 cell 2
// (T = -0.4), P2 cell 3 (T = 0.6); at L2, P2 cell 4 (T = -0.2), P1 cell 5
// (T = 0.3). Blocks B1 (at L1, 10.0) and B2 (at L2, 12.0), mean 11.0.
// Crosses X1 = H x P1 (Q = 0.5), X2 = P2 x P1 (Q = -0.5), X3 = "0" x P2
// (Q = 0.2), X4 = P1 x H (Q = 0.1); their cells at the locations, the plot
// column, X1L1 (C = 0.1), X2L1 (-0.2), X3L2 (0.4), X4L1 (0.05). Factor-5
// levels E1 (P = 0.3) and E2 (P = -0.1), models 160 and 161 only.
// Components Va 2, Vint(d) 0.5, Vfam 1, Vbloc 0.25, Vint(a) 0.5, residual 8.
struct Planta {
    int local, pai, mae, bloco, celula, cruzamento, fator5;
    double y, desvio;
};
const std::vector<Planta> PLANTAS = {
    {1, 1, 2, 1, 1, 1, 1, 13.9, 0.4},    // half sib in 160 (its father is entry 1)
    {1, 3, 2, 1, 2, 2, 2, 13.0, -0.2},
    {2, 0, 3, 2, 3, 3, 1, 15.0, 0.6},    // no father
    {1, 2, 1, 1, 4, 4, 2, 11.05, -0.5},  // entry 1 as its mother: a full sib
};
constexpr int F = 3, K = 4, NL = 2, NC = 5;

// The trial in the run-wide tables, its plants repeated `copias` times;
// `fator5`: the records carry their factor-5 levels (the reader of 34 and 41
// gives none). MAXINDIVIDUOS is N + F + K + `capacidade`.
void instalar(bool fator5, int copias = 1, int capacidade = 0) {
    const int N = static_cast<int>(PLANTAS.size()) * copias;
    const int M = N + F + K;
    apoio::alocarTabelas(M, F, 2, 4);
    using namespace INDIVIDUOS;
    INDIVIDUOPAI.allocate(M, 0);
    INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOFATOR5.allocate(M, 0);
    INDIVIDUOLOCALFAM.allocate(M, 0);
    INDIVIDUODEV.allocate(M, 0.0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = 2;
    CONSTANTES::NPARCELAS = 4;
    CONSTANTES::NFATOR4 = K;
    CONSTANTES::NFATOR5 = fator5 ? 2 : 0;
    CONSTANTES::NLOCAIS = NL;
    CONSTANTES::NCELULASLOCALFAMILIA = NC;
    CONSTANTES::MAXINDIVIDUOS = N + F + K + capacidade;
    const char* pais[] = {"H", "P1", "P2"};
    const double A[] = {1.0, 2.0, 4.0};
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo(pais[f - 1]);
        DADOS::A(f) = A[f - 1];
    }
    LOCAIS::LOCALCODIGO.allocate(NL, rt::codigoBranco());
    LOCAIS::LOCALFAMILIAINI.allocate(NL, 0);
    LOCAIS::LOCALCODIGO(1) = rt::codigo("L1");
    LOCAIS::LOCALCODIGO(2) = rt::codigo("L2");
    LOCAIS::LOCALFAMILIAINI(2) = 3;
    FAMILIAS::FAMILIALOCAL.allocate(F, NL, 0);
    FAMILIAS::FAMILIALOCAL(1, 1) = 1;
    FAMILIAS::FAMILIALOCAL(2, 1) = 2;
    FAMILIAS::FAMILIALOCAL(3, 1) = 3;
    FAMILIAS::FAMILIALOCAL(3, 2) = 1;
    FAMILIAS::FAMILIALOCAL(2, 2) = 2;
    DADOS::T.allocate(NC, 0.0);
    const double T[] = {0.2, -0.4, 0.6, -0.2, 0.3};
    for (int c = 1; c <= NC; ++c) DADOS::T(c) = T[c - 1];
    BLOCOS::BLOCOCODIGO(1) = rt::codigo("B1");
    BLOCOS::BLOCOCODIGO(2) = rt::codigo("B2");
    DADOS::B(1) = 10.0;
    DADOS::B(2) = 12.0;
    PARCELAS::PARCELACODIGO.allocate(4, rt::codigoBranco());
    const char* celulas[] = {"X1L1", "X2L1", "X3L2", "X4L1"};
    const double C[] = {0.1, -0.2, 0.4, 0.05};
    for (int p = 1; p <= 4; ++p) {
        PARCELAS::PARCELACODIGO(p) = rt::codigo(celulas[p - 1]);
        DADOS::C(p) = C[p - 1];
    }
    DADOS::P.allocate(2, 0.0);
    DADOS::P(1) = 0.3;
    DADOS::P(2) = -0.1;
    using namespace FATORES4;
    FATOR4CODIGO.allocate(K, rt::codigoBranco());
    FATOR4PAI.allocate(K, 0);
    FATOR4FAMILIA.allocate(K, 0);
    FATOR4INDIVIDUOS.allocate(K, 0);
    DADOS::Q.allocate(K, 0.0);
    const char* cruzamentos[] = {"X1", "X2", "X3", "X4"};
    const int pai[] = {1, 3, 0, 2}, mae[] = {2, 2, 3, 1};
    const double Q[] = {0.5, -0.5, 0.2, 0.1};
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
        INDIVIDUOFATOR5(i) = fator5 ? x.fator5 : 0;
        INDIVIDUOARVORE(i) = i;
        INDIVIDUODIAMETRO(i) = x.y;
        INDIVIDUODEV(i) = x.desvio;
    }
    apoio::componentes(2.0, 0.5, 1.0, fator5 ? 0.25 : 0.0, 0.0, 8.0, 11.0);
    SOLUCAO::VART = 0.5;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.2;
    PARAMETROS::C2DADO = 0.05;
    PARAMETROS::C21DADO = 0.1;
    PARAMETROS::C22DADO = 0.05;
    PARAMETROS::C23DADO = 0.1;
}

// The lines of a report between two lines (both left out).
std::vector<std::string> entre(const std::vector<std::string>& linhas, int de, int ate) {
    if (de < 0 || ate <= de) return {};
    return std::vector<std::string>(linhas.begin() + de + 1, linhas.begin() + ate);
}

// The lines of section 1 after its heading.
std::vector<std::string> secao1(const std::vector<std::string>& linhas) {
    return entre(linhas, 3, apoio::acharLinha(linhas, TITULO2) - 3);
}

const std::string AVISO_X3 =
    "Aviso: o cruzamento X3 não tem um dos genitores (código \"0\"); o genitor ausente entra no seu Vgc como 0";
const std::string NOTA_H = "Aviso: registros de meios-irmãos (genitor 1, terceira coluna, igual ao primeiro genitor do "
                           "arquivo, H): 1 de 4; os demais são de irmãos completos";

// ---- section 1 -------------------------------------------------------------------------

// The worked example: Va 10, Vint(d) 1, Vfam 2, Vbloc 1.5 (160, 161), Vint(a)
// 0.5, residual 20, mean 100, 400 records.
//   34, 41: Ve = 20 - 0.5·10.5 = 14.75, Vf = 10 + 1 + 14.75 + 2 + 0.5 = 28.25,
//   h2a = 10/28.25 = 0.353982 +- sqrt(16·h2a/400) = 0.1190, h2g = 18/28.25,
//   c2int(a) = 0.5/28.25 before c2fam = 2/28.25, rgloc = 7/8.25; no Vbloc.
//   160, 161: Ve = 20 - 0.75·10.5 = 12.125, Vf = 27.125 with Vbloc,
//   h2a = 10/27.125 = 0.368664 +- 0.1214, c2bloc = 1.5/27.125 after c2fam,
//   c2int(a) last; rgloc the same 7/8.25 (no Vbloc term).
TEST_F(DialeloLocaisUmaPlanta, Section1OfTheWorkedExampleInEveryModel) {
    const std::vector<std::string> m34 = {
        "   Va          =       10.000000",           "   Vint(d)     =        1.000000",
        "   Vfam        =        2.000000",           "   Vint(a)     =        0.500000",
        "   Ve          =       14.750000",           "   Vf          =       28.250000",
        "   h2a         =        0.353982 +-  0.1190", "   h2g         =        0.637168",
        "   c2int(d)    =        0.035398",           "   c2int(a)    =        0.017699",
        "   c2fam       =        0.070796",           "   rgloc       =        0.848485",
        "   Média geral =      100.000000"};
    const std::vector<std::string> m160 = {
        "   Va          =       10.000000",           "   Vint(d)     =        1.000000",
        "   Vfam        =        2.000000",           "   Vbloc       =        1.500000",
        "   Vint(a)     =        0.500000",           "   Ve          =       12.125000",
        "   Vf          =       27.125000",           "   h2a         =        0.368664 +-  0.1214",
        "   h2g         =        0.663594",           "   c2int(d)    =        0.036866",
        "   c2fam       =        0.073733",           "   c2bloc      =        0.055300",
        "   c2int(a)    =        0.018433",           "   rgloc       =        0.848485",
        "   Média geral =      100.000000"};
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
        const std::vector<std::string>& linhas;
    } casos[] = {{"34", SOLUCAO34::RESOLVER34, false, m34},
                 {"41", SOLUCAO41::RESOLVER41, false, m34},
                 {"160", SOLUCAO160::RESOLVER160, true, m160},
                 {"161", SOLUCAO161::RESOLVER161, true, m160}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.fator5, 100);
        apoio::componentes(10.0, 1.0, 2.0, c.fator5 ? 1.5 : 0.0, 0.0, 20.0, 100.0);
        SOLUCAO::VART = 0.5;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        ASSERT_GE(linhas.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + 4),
                  (std::vector<std::string>{"", "", TITULO1, ""}));
        EXPECT_EQ(secao1(linhas), c.linhas);
        // Section 1 writes no parameter value.
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
        EXPECT_EQ(PARAMETROS::C23DADO, 0.1);
    }
}

// Given proportions (any METODOANALISE but "R"): the proportions under the
// same heading, c22 in 160 and 161 only.
TEST_F(DialeloLocaisUmaPlanta, Section1OfGivenProportions) {
    const std::vector<std::string> m34 = {"   h2          =        0.200000", "   c2          =        0.050000",
                                          "   c21         =        0.100000", "   c23         =        0.100000",
                                          "   Média geral =       11.000000"};
    std::vector<std::string> m160 = m34;
    m160.insert(m160.begin() + 3, "   c22         =        0.050000");
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
        char metodo;
        const std::vector<std::string>& linhas;
    } casos[] = {{"34", SOLUCAO34::RESOLVER34, false, 'B', m34},
                 {"41", SOLUCAO41::RESOLVER41, false, 'r', m34},
                 {"160", SOLUCAO160::RESOLVER160, true, 'r', m160},
                 {"161", SOLUCAO161::RESOLVER161, true, 'B', m160}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.fator5);
        PARAMETROS::METODOANALISE = c.metodo;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        EXPECT_EQ(secao1(canais.linhasRelatorio()), c.linhas);
    }
}

// ---- the plants' values ----------------------------------------------------------------

// The columns a, d and g of "Seleção de Indivíduos", best first: the tree
// number (the record index here) and the three values.
struct Valores {
    int arvore;
    double a, d;
};
std::vector<Valores> valoresDasPlantas(const std::vector<std::string>& linhas) {
    std::vector<Valores> r;
    for (const std::string& l : apoio::linhasDaTabela(linhas, "Seleção de Indivíduos")) {
        EXPECT_EQ(l.size(), 124u) << l;
        if (l.size() != 124u) continue;
        r.push_back({std::stoi(l.substr(40, 7)), std::stod(l.substr(59, 10)), std::stod(l.substr(103, 10))});
        EXPECT_NEAR(std::stod(l.substr(114, 10)), r.back().a + r.back().d, 1.1e-4) << l;
    }
    return r;
}

void conferirValores(const std::vector<std::string>& linhas, const std::vector<Valores>& esperados, double tol) {
    const std::vector<Valores> v = valoresDasPlantas(linhas);
    ASSERT_EQ(v.size(), esperados.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(v[k].arvore, esperados[k].arvore);
        EXPECT_NEAR(v[k].a, esperados[k].a, tol);
        EXPECT_NEAR(v[k].d, esperados[k].d, tol);
    }
}

// Model 34, estimated components: H2A = 0.5·2/8 = 0.125, k = 3·1/8 = 0.375.
// a = q·S + H2A·(y - m), m = q·S + B + C + q·T + Q (the parents' cells at
// the plant's location in m only), d = k·residual + Q:
//   plant 1: q·S = 1.5, q·T = 0.5·(0.2 - 0.4), m = 1.5 + 10 + 0.1 - 0.1 +
//     0.5 = 12.0, a = 1.5 + 0.125·1.9 = 1.7375, d = 0.375·0.4 + 0.5 = 0.65;
//   plant 2: m = 3 + 10 - 0.2 + 0.1 - 0.5 = 12.4, a = 3.075, d = -0.575;
//   plant 3, no father (0 in S, in T and in Vgc): q·S = 2, q·T = -0.1,
//     m = 14.5, a = 2.0625, d = 0.425;
//   plant 4: m = 1.5 + 10 + 0.05 - 0.1 + 0.1 = 11.55, a = 1.4375, d = -0.0875.
// Vgc = 11 + Q + 0.5·(A(father) + A(mother)): X2 13.5, X3 13.2 (its father
// "0" counts 0, and the error file names it), X1 13.0, X4 12.6. Model 41
// gives the same values.
TEST_F(DialeloLocaisUmaPlanta, PlantsOfModel34WorkedByHand) {
    for (Rotina rotina : {SOLUCAO34::RESOLVER34, SOLUCAO41::RESOLVER41}) {
        apoio::reiniciarTudo();
        instalar(false);
        apoio::Canais canais;
        rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        conferirValores(linhas, {{2, 3.075, -0.575}, {3, 2.0625, 0.425}, {1, 1.7375, 0.65}, {4, 1.4375, -0.0875}},
                        1e-9);
        const auto cruzamentos = apoio::linhasDaTabela(linhas, "Seleção de Cruzamentos");
        ASSERT_EQ(cruzamentos.size(), 4u);
        const struct {
            const char* codigo;
            double vgc;
        } vgc[] = {{"X2", 13.5}, {"X3", 13.2}, {"X1", 13.0}, {"X4", 12.6}};
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(apoio::campos(cruzamentos[r])[1], vgc[r].codigo);
            EXPECT_EQ(cruzamentos[r].substr(24, 10), campoF(vgc[r].vgc, 10, 4));
        }
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{AVISO_X3});
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

// Model 160, estimated components Va 2, Vfam 1, residual 8: a half-sib
// record (its father is entry 1 of the parents) takes the within-family
// ratio 0.75·2/8 = 0.1875 and the dominance ratio 4·1/8 = 0.5, a full-sib
// record 0.5·2/8 = 0.125 and 3·1/8 = 0.375; m adds the factor-5 effect:
//   plant 1 (half sib): m = 12.0 + 0.3, a = 1.5 + 0.1875·1.6 = 1.8,
//     d = 0.5·0.4 + 0.5 = 0.7;
//   plant 2: m = 12.3, a = 3 + 0.125·0.7 = 3.0875, d = -0.575;
//   plant 3 (no father: a full sib): m = 14.8, a = 2.025, d = 0.425;
//   plant 4 (entry 1 as its mother: a full sib): m = 11.45, a = 1.45,
//     d = -0.0875.
// Given proportions h2 0.2, c2 0.05, c21 0.1, c22 0.05, c23 0.1: the
// denominator 1 - 0.5·(0.2 + 0.1) - 0.05 - 0.1 - 0.05 = 0.65 and one pair
// for every record, 0.1/0.65 and 0.3/0.65, half sib or not. Model 34 from
// the same proportions: 1 - 0.1 - 0.05 - 0.1 - 0.05 = 0.7 (c22 plays no
// part) and the pair 0.1/0.7, 0.3/0.7. Model 161 takes model 160's values.
TEST_F(DialeloLocaisUmaPlanta, RatiosRecordByRecordInTheMixedProgenies) {
    const double r160 = 0.1 / 0.65, k160 = 0.3 / 0.65, r34 = 0.1 / 0.7, k34 = 0.3 / 0.7;
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
        char metodo;
        std::vector<Valores> esperados;
    } casos[] = {
        {"160 R", SOLUCAO160::RESOLVER160, true, 'R', {{2, 3.0875, -0.575}, {3, 2.025, 0.425}, {1, 1.8, 0.7},
                                                       {4, 1.45, -0.0875}}},
        {"161 R", SOLUCAO161::RESOLVER161, true, 'R', {{2, 3.0875, -0.575}, {3, 2.025, 0.425}, {1, 1.8, 0.7},
                                                       {4, 1.45, -0.0875}}},
        {"160 B", SOLUCAO160::RESOLVER160, true, 'B',
         {{2, 3.0 + r160 * 0.7, k160 * -0.2 - 0.5}, {3, 2.0 + r160 * 0.2, k160 * 0.6 + 0.2},
          {1, 1.5 + r160 * 1.6, k160 * 0.4 + 0.5}, {4, 1.5 + r160 * -0.4, k160 * -0.5 + 0.1}}},
        {"34 B", SOLUCAO34::RESOLVER34, false, 'B',
         {{2, 3.0 + r34 * 0.6, k34 * -0.2 - 0.5}, {3, 2.0 + r34 * 0.5, k34 * 0.6 + 0.2},
          {1, 1.5 + r34 * 1.9, k34 * 0.4 + 0.5}, {4, 1.5 + r34 * -0.5, k34 * -0.5 + 0.1}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.fator5);
        PARAMETROS::METODOANALISE = c.metodo;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        conferirValores(canais.linhasRelatorio(), c.esperados, c.metodo == 'R' ? 1e-9 : 5.1e-5);
        // The half-sib parent and its count, then the cross without a father.
        const std::vector<std::string> erro =
            c.fator5 ? std::vector<std::string>{NOTA_H, AVISO_X3} : std::vector<std::string>{AVISO_X3};
        EXPECT_EQ(canais.linhasErro(), erro);
    }
}

// ---- texts of each model ---------------------------------------------------------------

// The headings in which the four models differ: 41's parents one blank
// shorter (22 characters) and its parents-and-plants one blank longer before
// "Familia" (49); 160's CEC heading two blanks longer (28) and its first
// location heading one blank shorter (41). Everything else, rows included,
// is the same in the twins.
TEST_F(DialeloLocaisUmaPlanta, HeadingsOfEachModel) {
    const std::string cec26 = "Codigo              Efeito", cec28 = "Codigo                Efeito";
    const std::string gen23 = "  Ordem Genitor                  a      Ganho Nova Média";
    const std::string gen22 = "  Ordem Genitor                 a      Ganho Nova Média";
    const std::string sob48 = "  Ordem  Bloco           Familia          Árvore          a      Ganho Nova Média";
    const std::string sob49 = "  Ordem  Bloco            Familia          Árvore          a      Ganho Nova Média";
    const std::string loc42 = "Local           Genitor            Aditivo", loc41 = "Local           Genitor           Aditivo";
    const std::string plantas = "  Ordem  Bloco           Familia          Árvore          f          a        u+a      "
                                "Ganho Nova Média          d          g";
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
        const std::string &cec, &genitores, &sobreposicao, &locais;
    } casos[] = {{"34", SOLUCAO34::RESOLVER34, false, cec26, gen23, sob48, loc42},
                 {"41", SOLUCAO41::RESOLVER41, false, cec26, gen22, sob49, loc42},
                 {"160", SOLUCAO160::RESOLVER160, true, cec28, gen23, sob48, loc41},
                 {"161", SOLUCAO161::RESOLVER161, true, cec26, gen23, sob48, loc42}};
    EXPECT_EQ(rt::nCaracteres(cec28), 28);
    EXPECT_EQ(rt::nCaracteres(gen22), 55);
    EXPECT_EQ(rt::nCaracteres(sob49), 82);
    EXPECT_EQ(rt::nCaracteres(loc41), 41);
    EXPECT_EQ(rt::nCaracteres(plantas), 125);
    std::vector<std::string> linhas34, linhas160;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.fator5);
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        auto linhas = canais.linhasRelatorio();
        const int cec = apoio::acharLinha(linhas, "Efeitos CEC");
        const int ind = apoio::acharLinha(linhas, "Seleção de Indivíduos");
        const int gen = apoio::acharLinha(linhas, "Seleção de Genitores");
        const int sob = apoio::acharLinha(linhas, "Seleção com Sobreposição de Gerações");
        const int loc = apoio::acharLinha(linhas, "Interacao Genitor com Local ( Aditivo )");
        ASSERT_TRUE(cec > 0 && ind > cec && gen > ind && sob > gen && loc > sob);
        EXPECT_EQ(linhas[cec + 1], c.cec);
        EXPECT_EQ(linhas[ind + 3], plantas);
        EXPECT_EQ(linhas[gen + 3], c.genitores);
        EXPECT_EQ(linhas[sob + 4], c.sobreposicao);
        EXPECT_EQ(linhas[loc + 4], c.locais);
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Interacao CEC com Local ( Dominancia )") + 4],
                  "CEC-Local       Dominancia");
        EXPECT_EQ(linhas[apoio::acharLinha(linhas, "Valor Genetico Aditivo por Local") + 4],
                  "Local           Genitor          VGAditivo");
        // The twins: the same report but for these headings.
        for (int k : {cec + 1, gen + 3, sob + 4, loc + 4}) linhas[static_cast<std::size_t>(k)] = "";
        std::vector<std::string>& gemeo = c.fator5 ? linhas160 : linhas34;
        if (gemeo.empty())
            gemeo = linhas;
        else
            EXPECT_EQ(linhas, gemeo);
    }
}

// ---- failures --------------------------------------------------------------------------

// The capacity check after "Efeitos CEC", through the frame: with one slot
// too few for the records and the parents, the console and the end of the
// report get the message and the run stops with a non-zero status; with
// exactly enough the report is whole.
TEST_F(DialeloLocaisUmaPlanta, CapacityCheckAfterTheCecEffects) {
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
    } modelos[] = {{"34", SOLUCAO34::RESOLVER34, false}, {"160", SOLUCAO160::RESOLVER160, true}};
    for (const auto& m : modelos)
        for (int falta : {1, 0}) {
            SCOPED_TRACE(std::string(m.nome) + " " + std::to_string(falta));
            apoio::reiniciarTudo();
            instalar(m.fator5, 1, -K - falta);  // MAXINDIVIDUOS = N + F - falta
            const Rotina rotina = m.rotina;
            const auto r = apoio::rodarCapturando([rotina] { rotina(apoio::RELATORIO, 0.5); });
            const std::string mensagem = "Número de Indivíduos (    4 ) + Número de Famílias (    3 ) maior que    " +
                                         std::to_string(7 - falta);
            if (falta > 0) {
                EXPECT_NE(r.status, 0);
                const std::string fim = "\n\n\n" + mensagem + "\n";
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

// A degenerate fit, every component 0: Vf = 0, so every ratio is 0/0 and
// the plants' values too (H2A·(y - m) with H2A = 0/0). The lines and rows
// print NaN in their fields and the error file names each label and table
// once; the run goes on to the end of the report.
TEST_F(DialeloLocaisUmaPlanta, ValuesThatAreNotFiniteAreNamedOnce) {
    const struct {
        const char* nome;
        Rotina rotina;
        bool fator5;
        std::vector<std::string> rotulos;
    } casos[] = {{"34", SOLUCAO34::RESOLVER34, false, {"h2a", "h2g", "c2int(d)", "c2int(a)", "c2fam", "rgloc"}},
                 {"160", SOLUCAO160::RESOLVER160, true,
                  {"h2a", "h2g", "c2int(d)", "c2fam", "c2bloc", "c2int(a)", "rgloc"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(c.fator5);
        apoio::componentes(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 11.0);
        SOLUCAO::VART = 0.0;
        apoio::Canais canais;
        c.rotina(apoio::RELATORIO, 0.5);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   h2a         = "), "   h2a         =             NaN +-     NaN");
        EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   Vf          = "), "   Vf          =        0.000000");
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Indivíduos")[0].substr(59, 10), "       NaN");
        EXPECT_EQ(linhas.back().substr(0, 3), "L2 ");  // the location sections close the report
        std::vector<std::string> erro;
        if (c.fator5) erro.push_back(NOTA_H);
        for (const std::string& r : c.rotulos) erro.push_back(apoio::avisoNaoFinito(r));
        erro.push_back(AVISO_X3);
        erro.push_back(apoio::avisoNaoFinito("Seleção de Indivíduos"));
        erro.push_back(apoio::avisoNaoFinito("Seleção com Sobreposição de Gerações"));
        EXPECT_EQ(canais.linhasErro(), erro);
    }
}

}  // namespace
