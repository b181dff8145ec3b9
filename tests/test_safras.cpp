// The harvest-stability reports (models 55, 62, 78, 79) with the run-wide
// results set directly: section 1 of each model in both modes by its
// formulas worked by hand, model 55's heritability of the mean and its
// efficiency table with harvests of unequal block counts, the harvests'
// texts and the stability measures of the worked genotype, model 62's
// individual selection on the worked record, and the capacity check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores5.h"
#include "models/Solucao55.h"
#include "models/Solucao62.h"
#include "models/Solucao78.h"
#include "models/Solucao79.h"
#include "test_estabilidade_apoio.h"

namespace {

using apoio::campoF;
using apoio::campoI;
using apoio::TITULO1;
using apoio::TITULO2;

class Safras : public apoio::TesteLimpo {};

// ---- the trial -------------------------------------------------------------------

// Two genotypes at two harvests of one block each (both 10, so the mean and
// both harvest means are 10); G1 (A = 0) has cells of ge 0 and 10, so its
// genotypic values are 10 and 20; G2 (A = 1) one cell at S1 (ge 0): 11.
// 40 records, trees numbered up to 2.
apoio::EnsaioLocais duasSafras() {
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2"};
    e.A = {0.0, 1.0};
    e.locais = {"S1", "S2"};
    e.blocos = {{1, 10.0}, {2, 10.0}};
    e.celulas = {{1, 1, "S1G1", 0.0}, {2, 1, "S1G2", 0.0}, {1, 2, "S2G1", 10.0}};
    e.registros = 40;
    e.arvoreMaxima = 2.0;
    return e;
}

// Vg = 1, the plot column 0.5, Vgm 0.5, Vperm (factor 5) 1, Ve 2; the given
// proportions h2 0.2, c2 0.1, c21 0.1, c22 0.2.
void componentes() {
    apoio::componentes(1.0, 0.5, 0.5, 1.0, 0.0, 2.0, 10.0);
    PARAMETROS::H2DADO = 0.2;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::C21DADO = 0.1;
    PARAMETROS::C22DADO = 0.2;
}

void instalar(int folga = 0) {
    apoio::reiniciarTudo();
    apoio::instalarLocais(duasSafras(), folga);
    CONSTANTES::NARVORES = 2;
    componentes();
}

// ---- section 1 -------------------------------------------------------------------

struct Caso {
    const char* modelo;
    void (*resolver)(int);
    std::vector<apoio::LinhaDeValor> estimadas;  // in their order; the ratio lines say so
    std::vector<std::string> dadas;              // the given lines, whole
};

// 62, 78, 79: Vf = 1 + 0.5 + 0.5 + 1 + 2 = 5, h2g = 0.2 with the error
// sqrt(8 x 0.2 / 40) = 0.2, r = (1 + 0.5 + 1) / 5 = 0.5 (62: with the error
// sqrt(8 x 0.5 / 40)), the plot's, the cells' and the plants' shares 0.1,
// 0.1 and 0.2, rgmed = 1 / 1.5.
// 55 (no factor 5): Vf = 4, h2g = 0.25 with sqrt(8 x 0.25 / 40), r = 1.5 / 4,
// the plant's (plot column) and the cells' shares 0.125; h2mg over the two
// harvests: k = 2 x 2 / 2 = 2 plots, 2 tree numbers:
// 1 / (0.5/2 + 1 + 0.5/2 + 2/2) = 0.4.
const std::vector<std::string> DADAS = {"   h2          =        0.200000", "   c2          =        0.100000",
                                        "   c21         =        0.100000", "   c22         =        0.200000",
                                        "   Média geral =       10.000000"};

std::vector<apoio::LinhaDeValor> harvest(const std::string& parcela, const std::string& c2parcela, bool erroR) {
    std::vector<apoio::LinhaDeValor> l = {{"   Vg          = ", 1.0},
                                          {parcela, 0.5},
                                          {"   Vgm         = ", 0.5},
                                          {"   Vperm       = ", 1.0},
                                          {"   Ve          = ", 2.0},
                                          {"   Vf          = ", 5.0},
                                          {"   h2g         = ", 0.2, true, 0.2}};
    if (erroR) {  // 62: the shares first, then r with its error
        l.insert(l.end(), {{c2parcela, 0.1},
                           {"   c2gm        = ", 0.1},
                           {"   c2perm      = ", 0.2},
                           {"   r           = ", 0.5, true, std::sqrt(0.1)}});
    } else {
        l.insert(l.end(), {{"   r           = ", 0.5},
                           {c2parcela, 0.1},
                           {"   c2gm        = ", 0.1},
                           {"   c2perm      = ", 0.2}});
    }
    l.insert(l.end(), {{"   rgmed       = ", 1.0 / 1.5}, {"   Media geral = ", 10.0}});
    return l;
}

const std::vector<Caso> CASOS = {
    {"55",
     SOLUCAO55::RESOLVER55,
     {{"   Vg          = ", 1.0},
      {"   Vperm       = ", 0.5},
      {"   Vgm         = ", 0.5},
      {"   Ve          = ", 2.0},
      {"   Vf          = ", 4.0},
      {"   h2g         = ", 0.25, true, std::sqrt(0.05)},
      {"   r           = ", 0.375},
      {"   c2perm      = ", 0.125},
      {"   c2gm        = ", 0.125},
      {"   rgmed       = ", 1.0 / 1.5},
      {"   h2mg        = ", 0.4},
      {"   Média geral = ", 10.0}},
     {DADAS[0], DADAS[1], DADAS[2], DADAS[4]}},
    {"62", SOLUCAO62::RESOLVER62, harvest("   Vparc       = ", "   c2parc      = ", true), DADAS},
    {"78", SOLUCAO78::RESOLVER78, harvest("   Vbloc       = ", "   c2bloc      = ", false), DADAS},
    {"79", SOLUCAO79::RESOLVER79, harvest("   Vparc       = ", "   c2parc      = ", false), DADAS},
};

// Model 62's section 3 reads the records' levels: each of the 40 records
// carries genotype 1, block 1, plot 1, cell 1 and plant 1.
void registros62() {
    const int M = CONSTANTES::MAXINDIVIDUOS + 4;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    DADOS::P.allocate(1, 0.0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = 1;
        INDIVIDUOS::INDIVIDUOBLOCO(i) = 1;
        INDIVIDUOS::INDIVIDUOPARCELA(i) = 1;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = 1;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = 1;
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = 10.0;
    }
}

std::vector<std::string> rodar(const Caso& c, char modo) {
    instalar();
    registros62();
    PARAMETROS::METODOANALISE = modo;
    apoio::Canais canais;
    c.resolver(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

TEST_F(Safras, EstimatedLinesOfEachModel) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.modelo);
        const auto linhas = rodar(c, 'R');
        // 55's efficiency table comes between the mean line and section 2.
        const int eficiencia = apoio::acharLinha(linhas, "Eficiencia do uso de m medidas");
        if (eficiencia < 0)
            apoio::conferirSecao1(linhas, c.estimadas);
        else
            apoio::conferirSecao1(std::vector<std::string>(linhas.begin(), linhas.begin() + (eficiencia - 2)),
                                  c.estimadas, false);
        // The run's h2 proportion comes back whole (62 works with two
        // coefficients of its own).
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
    }
}

TEST_F(Safras, GivenProportionsUnlessTheModeIsCapitalR) {
    for (const char modo : {'B', 'r'}) {
        for (const Caso& c : CASOS) {
            SCOPED_TRACE(std::string(c.modelo) + " mode " + modo);
            const auto linhas = rodar(c, modo);
            std::vector<std::string> esperadas = {"", "", TITULO1, ""};
            esperadas.insert(esperadas.end(), c.dadas.begin(), c.dadas.end());
            esperadas.insert(esperadas.end(), {"", "", "", TITULO2});
            ASSERT_GE(linhas.size(), esperadas.size());
            EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + esperadas.size()), esperadas);
            EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
        }
    }
}

// ---- model 55's heritability of the mean and efficiency table ----------------------

// 7 blocks over 2 harvests (4 and 3): k(m) = 7m/2 truncated, so 3 for one
// harvest, 7 for two, 10 for three; h2mg takes m = 2 (k = 7). HerdMedia(m) =
// 1 / (0.5/2 + 1 + 0.5/m + 2/k(m)); Determinacao m r / (1 + (m - 1) r),
// Acuracia its square root, Eficiencia sqrt(m / (1 + (m - 1) r)), r = 0.375.
TEST_F(Safras, Model55TruncatesThePlotsMeasured) {
    apoio::reiniciarTudo();
    apoio::EnsaioLocais e = duasSafras();
    e.blocos = {{1, 10.0}, {1, 10.0}, {1, 10.0}, {1, 10.0}, {2, 10.0}, {2, 10.0}, {2, 10.0}};
    apoio::instalarLocais(e);
    CONSTANTES::NARVORES = 2;
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO55::RESOLVER55(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();

    auto herdMedia = [](int m) {
        const int k = 7 * m / 2;
        return 1.0 / (0.25 + 1.0 + 0.5 / m + 2.0 / k);
    };
    EXPECT_NEAR(apoio::valorDoRotulo(linhas, "   h2mg        = "), herdMedia(2), 5e-7);
    EXPECT_EQ(herdMedia(1), 1.0 / (0.25 + 1.0 + 0.5 + 2.0 / 3.0));  // k(1) = 3, not 3.5
    const double r = 0.375;
    std::vector<std::string> esperadas = {"      m      HerdMedia   Determinacao       Acuracia     Eficiencia"};
    for (int m = 1; m <= 10; ++m) {
        const double h = herdMedia(m);
        esperadas.push_back(" " + campoI(m, 6) + campoF(h, 15, 6) + campoF(m * r / (1 + (m - 1) * r), 15, 6) +
                            campoF(std::sqrt(h), 15, 6) + campoF(std::sqrt(m / (1 + (m - 1) * r)), 15, 6));
    }
    const int t = apoio::acharLinha(linhas, "Eficiencia do uso de m medidas");
    ASSERT_GE(t, 0);
    EXPECT_EQ(linhas[t - 1], "");
    EXPECT_EQ(linhas[t - 3], "   Média geral =       10.000000");
    ASSERT_GE(linhas.size(), t + 3 + esperadas.size());
    EXPECT_EQ(std::vector<std::string>(linhas.begin() + t + 3, linhas.begin() + t + 3 + esperadas.size()),
              esperadas);
}

// ---- section 2: the harvests' texts and the stability measures ------------------------

// Every harvest model's section 2 in its order, with the harvests' titles and
// headings and the model's own harvest-means title. The worked genotype G1
// has the values 10 and 20 at two harvests of mean 10: MHVG 13.3333, PRVG
// 1.5 (x 10 = 15), MHPRVG 1.3333 (x 10 = 13.3333); G2, at one harvest
// only, has MHVG 11 and PRVG = MHPRVG = 11 / 10.
TEST_F(Safras, HarvestTextsAndTheWorkedGenotype) {
    struct Textos {
        void (*resolver)(int);
        const char* modelo;
        std::string medias, cabecalhoMedias;
    };
    const std::vector<Textos> casos = {
        {SOLUCAO55::RESOLVER55, "55", " Média das Colheitas", "  Safra      Media"},
        {SOLUCAO62::RESOLVER62, "62", " Média das Safras", "  Local      Media"},
        {SOLUCAO78::RESOLVER78, "78", " Média das Safras", "  Safra      Media"},
        {SOLUCAO79::RESOLVER79, "79", " Média das Safras", "  Local      Media"},
    };
    for (const Textos& c : casos) {
        SCOPED_TRACE(c.modelo);
        instalar();
        registros62();
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.resolver(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        // Titles and headings in their order.
        const std::vector<std::pair<std::string, std::string>> tabelas = {
            {"Seleção de Genotipos - Todas Safras",
             "  Ordem Genotipo          g      u + g      Ganho Nova Média    u+g+gem"},
            {"Seleção de Genotipos por Safra", " Safra    Ordem Genotipo       g+ge     u+g+ge      Ganho Nova Media"},
            {"Estabilidade de Valores Geneticos ( MHVG )", "  Ordem   Genotipo        MHVG"},
            {"Adaptabilidade de Valores Geneticos ( PRVG )", "  Ordem   Genotipo        PRVG    PRVG*MG"},
            {"Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )",
             "  Ordem   Genotipo      MHPRVG  MHPRVG*MG"},
            {" Interacao ge", " Codigo         ge"},
            {c.medias, c.cabecalhoMedias},
        };
        int anterior = apoio::acharLinha(linhas, TITULO2);
        ASSERT_GE(anterior, 0);
        for (const auto& [titulo, cabecalho] : tabelas) {
            SCOPED_TRACE(titulo);
            const int t = apoio::acharLinha(linhas, titulo, anterior + 1);
            ASSERT_GT(t, anterior);
            EXPECT_EQ(linhas[t + 3], cabecalho);
            anterior = t;
        }
        // Ordem, the code in 8 columns, 4 blanks, the measure (and the
        // measure x the mean 10).
        auto medida = [](int N, const std::string& g, double v, bool vezesMG) {
            return campoI(N, 7) + " " + g + "          " + campoF(v, 10, 4) +
                   (vezesMG ? " " + campoF(10 * v, 10, 4) : "");
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Estabilidade de Valores Geneticos ( MHVG )"),
                  (std::vector<std::string>{medida(1, "G1", 2 / (1 / 10.0 + 1 / 20.0), false),
                                            medida(2, "G2", 11, false)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Adaptabilidade de Valores Geneticos ( PRVG )"),
                  (std::vector<std::string>{medida(1, "G1", 1.5, true), medida(2, "G2", 1.1, true)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"),
                  (std::vector<std::string>{medida(1, "G1", 2 / (1 + 0.5), true), medida(2, "G2", 1.1, true)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, c.medias),
                  (std::vector<std::string>{"S1         10.0000", "S2         10.0000"}));
        // 62 goes on with its individuals; the others end with the harvest means.
        const int individuos = apoio::acharLinha(linhas, "3. Componentes de Média ( BLUP Individual ) ");
        EXPECT_EQ(individuos >= 0, c.resolver == SOLUCAO62::RESOLVER62);
        if (individuos < 0) { EXPECT_EQ(linhas.back(), "S2         10.0000"); }
    }
}

// ---- model 62's individual selection -----------------------------------------------------

// The worked record: Vg = 1, Vgm = 0.5, Vperm = 6, Ve = 4 give ka = 0.375
// and kd = 1 / 3.25; with A = 1, Q = 0.5, P = 0.4, B = 8, C = 0.2 and y = 10
// the residual y - (8 + 1 + 0.2 + 0.5 + 0.4) is -0.1, so a = 1 + 0.5 +
// (3/6) 0.4 + 0.375 (-0.1) = 1.6625, d = (2/6) 0.4 + (10 - (8 + 1.6625 +
// 0.2 + 0.5 + 0.4)) / 3.25 = -0.1013 and g = 1.5612. In given mode ka =
// 3 x 0.1 / (1 - 0.2 - 0.1 - 0.1 - 0.2) = 0.75 from the proportions, kd
// still from the components. A second record of the same plant, y = 9,
// ranks below it.
TEST_F(Safras, Model62IndividualValues) {
    struct Modo {
        char modo;
        double ka;
    };
    for (const Modo& modo : {Modo{'R', 0.375}, Modo{'B', 0.75}}) {
        SCOPED_TRACE(modo.modo);
        apoio::reiniciarTudo();
        apoio::EnsaioLocais e = duasSafras();
        e.registros = 2;
        e.A = {1.0, 1.0};
        e.blocos = {{1, 8.0}, {2, 8.0}};
        e.celulas[0].ge = 0.5;
        apoio::instalarLocais(e);
        CONSTANTES::NARVORES = 2;
        apoio::componentes(1.0, 0.3, 0.5, 6.0, 0.0, 4.0, 8.0);
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.1;
        PARAMETROS::C22DADO = 0.2;
        registros62();
        DADOS::C(1) = 0.2;
        DADOS::P(1) = 0.4;
        // Record 2 the same plant one unit lower, its block code longer than 7.
        INDIVIDUOS::INDIVIDUODIAMETRO(2) = 9.0;
        INDIVIDUOS::INDIVIDUOARVORE(1) = 3;
        INDIVIDUOS::INDIVIDUOARVORE(2) = 3;
        BLOCOS::BLOCOCODIGO(1) = rt::codigo("BLOCO1234");
        PARAMETROS::METODOANALISE = modo.modo;
        apoio::Canais canais;
        SOLUCAO62::RESOLVER62(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();

        const double kd = 2 * 0.5 / (4 - 0.75);
        auto linha = [&](int N, double y, double ganho) {
            const double a = 1 + 0.5 + 0.5 * 0.4 + modo.ka * (y - 10.1);
            const double d = 2.0 / 6.0 * 0.4 + kd * (y - (8 + a + 0.2 + 0.5 + 0.4));
            return campoI(N, 7) + " BLOCO12 G1      " + campoI(3, 7) + " " +
                   apoio::juntar({campoF(y, 10, 4), campoF(a, 10, 4), campoF(a + 8, 10, 4), campoF(ganho, 10, 4),
                                  campoF(ganho + 8, 10, 4), campoF(d, 10, 4), campoF(a + d, 10, 4)});
        };
        const double a1 = 1.7 + modo.ka * -0.1, a2 = 1.7 + modo.ka * -1.1;
        const std::vector<std::string> esperadas = {
            "  Ordem   Bloco Familia  Árvore          f          a        u+a      Ganho Nova Média          d          g",
            linha(1, 10.0, a1), linha(2, 9.0, (a1 + a2) / 2)};
        const int t = apoio::acharLinha(linhas, "Seleção de Indivíduos");
        ASSERT_GE(t, 0);
        EXPECT_EQ(linhas[t - 4], "3. Componentes de Média ( BLUP Individual ) ");
        ASSERT_EQ(linhas.size(), t + 3 + esperadas.size());
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + t + 3, linhas.end()), esperadas);
        if (modo.modo == 'R') {  // the worked values
            EXPECT_EQ(apoio::campos(esperadas[1])[5], "1.6625");
            EXPECT_EQ(apoio::campos(esperadas[1])[9], "-0.1013");
            EXPECT_EQ(apoio::campos(esperadas[1])[10], "1.5612");
        }
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
    }
}

// ---- capacity and values that are not finite ---------------------------------------------

// One slot short stops every harvest model after section 1 (55: after its
// efficiency table), the message on the console and at the end of the report.
TEST_F(Safras, CapacityExceededStopsAfterSection1) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.modelo);
        instalar(-1);
        registros62();
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
        const std::string mensagem = "Número de Indivíduos (   40 ) + Número de Famílias (    2 ) maior que   41";
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.console, "\n\n\n" + mensagem + "\n");
        EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, "Eficiencia do uso de m medidas") >= 0,
                  c.resolver == SOLUCAO55::RESOLVER55);
    }
}

// Vperm = 0 (62's a and d divide by it), Ve = 0.75 Vg (62's kd), also when
// they are equal only up to rounding (the components that the proportions
// h2 = 0.4, c2 = c21 = c22 = 0.1 give over Vf = 2.5: Vg = 1 and
// Ve = 2.5 (1 - 0.7), which is 0.75 and one unit of the last place), and a
// harvest mean of 0 (G1's value 1 there over the mean: PRVG infinite, while
// MHPRVG adds 0 / 1): printed as the formatting writes them, each table
// named once in the error file.
TEST_F(Safras, ValuesThatAreNotFiniteAreNamedOnce) {
    struct Falha {
        const char* nome;
        void (*resolver)(int);
        double Vperm, Ve, mediaS2;
        std::vector<std::string> avisos;
    };
    const std::string prvg = "Adaptabilidade de Valores Geneticos ( PRVG )";
    const std::vector<Falha> casos = {
        {"62, Vperm 0", SOLUCAO62::RESOLVER62, 0.0, 2.0, 10.0, {"Seleção de Indivíduos"}},
        {"62, Ve 0.75 Vg", SOLUCAO62::RESOLVER62, 1.0, 0.75, 10.0, {"Seleção de Indivíduos"}},
        {"62, Ve 0.75 Vg up to rounding", SOLUCAO62::RESOLVER62, 1.0, 2.5 * (1.0 - (0.4 + 0.1 + 0.1 + 0.1)), 10.0,
         {"Seleção de Indivíduos"}},
        {"79, harvest mean 0", SOLUCAO79::RESOLVER79, 1.0, 2.0, 0.0, {prvg}},
        {"55, harvest mean 0", SOLUCAO55::RESOLVER55, 1.0, 2.0, 0.0, {prvg}},
    };
    for (const Falha& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        apoio::EnsaioLocais e = duasSafras();
        e.blocos[1].B = c.mediaS2;
        e.celulas[2].ge = 1.0;  // G1's value at S2 stays away from 0
        apoio::instalarLocais(e);
        CONSTANTES::NARVORES = 2;
        apoio::componentes(1.0, 0.5, 0.5, c.Vperm, 0.0, c.Ve, SOLUCAO::MEDIAGERAL);
        registros62();
        DADOS::P(1) = 0.4;
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> esperados;
        for (const std::string& a : c.avisos) esperados.push_back(apoio::avisoNaoFinito(a));
        EXPECT_EQ(r.erro, esperados);
    }
}

}  // namespace
