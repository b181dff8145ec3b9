// The stability reports of repeated measures, checks and years (models 151,
// 152, 153, 155, 114, 115) with the run-wide results set directly: section 1
// of each model in both modes by its formulas worked by hand, the
// heritability kept by 114 and 115, model 153's means from the first
// records (against the block means of 152 on the same tables), the count of
// cells per genotype and the capacity check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Individuos.h"
#include "models/Solucao114.h"
#include "models/Solucao115.h"
#include "models/Solucao151.h"
#include "models/Solucao152.h"
#include "models/Solucao153.h"
#include "models/Solucao155.h"
#include "relatorio/Estabilidade.h"
#include "test_estabilidade_apoio.h"

namespace {

using apoio::campoF;
using apoio::campoI;
using apoio::LinhaDeValor;
using apoio::TITULO1;
using apoio::TITULO2;

class EstabilidadeRepetidas : public apoio::TesteLimpo {};

// ---- the trial -------------------------------------------------------------------

// Two genotypes at two locations of one block each (both 10, so the mean is
// 10); G1 has a cell at both locations, G2 at L1 only: nc / ng = 3 / 2.
// 40 records; measurement (tree) numbers 1, 2 and 4: n = 3 distinct, m = 4
// the largest.
apoio::EnsaioLocais doisLocais() {
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2"};
    e.A = {0.0, 1.0};
    e.locais = {"L1", "L2"};
    e.blocos = {{1, 10.0}, {2, 10.0}};
    e.celulas = {{1, 1, "L1G1", 0.0}, {2, 1, "L1G2", 0.0}, {1, 2, "L2G1", 4.0}};
    e.registros = 40;
    e.arvoreMaxima = 4.0;
    return e;
}

void instalar(int folga = 0) {
    apoio::reiniciarTudo();
    apoio::instalarLocais(doisLocais(), folga);
    CONSTANTES::NARVORES = 3;
    // Model 153 reads the records' fixed levels and locations: all in block 1 at L1.
    INDIVIDUOS::INDIVIDUOLOCAL.allocate(CONSTANTES::MAXINDIVIDUOS + 4, 0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        INDIVIDUOS::INDIVIDUOBLOCO(i) = 1;
        INDIVIDUOS::INDIVIDUOLOCAL(i) = 1;
    }
    PARAMETROS::H2DADO = 0.2;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::C21DADO = 0.1;
    PARAMETROS::C22DADO = 0.3;
    PARAMETROS::H2GDADO = 0.7;
}

// ---- section 1 -------------------------------------------------------------------

struct Caso {
    const char* modelo;
    void (*resolver)(int);
    double Va, Vc, Vq, Vp, Vu, Ve;               // VARA, VARC, VARQ, VARP, VARU, VARRESIDUAL
    std::vector<LinhaDeValor> estimadas;         // in their order; the ratio lines say so
    std::vector<std::string> dadas;              // the given lines, whole
    bool guardaH2g;                              // leaves h2g in H2GDADO when estimated
};

const std::string H2 = "   h2          =        0.200000", C2 = "   c2          =        0.100000",
                  C21 = "   c21         =        0.100000", C22 = "   c22         =        0.300000",
                  MEDIA = "   Média geral =       10.000000";

// Counts: N = 40, b = 2 blocks, L = 2 locations, c = nc/ng = 1.5, n = 3
// distinct and m = 4 largest measurement numbers; mean 10.
const std::vector<Caso> CASOS = {
    // 151: Vf = 1 + 0.5 + 1 + 1.5 = 4; h2g 0.25 +- sqrt(8 x 0.25 / 40);
    // h2mg = 1 / (1 + 0.5/3 + 1/1.5 + 1.5/2) = 12/31; CVe% = 100 sqrt(1.5/4 +
    // 0.5) / 10.
    {"151",
     SOLUCAO151::RESOLVER151,
     1.0, 0.5, 1.0, 0.0, 0.0, 1.5,
     {{"   Vg          = ", 1.0},
      {"   Vperm       = ", 0.5},
      {"   Vint        = ", 1.0},
      {"   Ve          = ", 1.5},
      {"   Vf          = ", 4.0},
      {"   h2g         = ", 0.25, true, std::sqrt(0.05)},
      {"   r           = ", 0.625},
      {"   c2perm      = ", 0.125},
      {"   c2int       = ", 0.25},
      {"   h2mg        = ", 12.0 / 31.0},
      {"   Acgen       = ", std::sqrt(12.0 / 31.0)},
      {"   rgloc       = ", 0.5},
      {"   CVgi%       = ", 10.0},
      {"   CVe%        = ", 10.0 * std::sqrt(0.875)},
      {"   Média geral = ", 10.0}},
     {H2, C2, C21, MEDIA},
     false},
    // 152: Vf = 1 + 0.5 + 1 + 0.5 + 2 = 5; h2g 0.2 +- sqrt(8 x 0.2 / 40);
    // h2mg = 1 / (0.5/3 + 1 + 1/1.5 + 2/2) = 6/17; CVe% = 100 sqrt(2/4 + 0.5) / 10.
    {"152",
     SOLUCAO152::RESOLVER152,
     1.0, 0.5, 1.0, 0.5, 0.0, 2.0,
     {{"   Vg          = ", 1.0},
      {"   Vperm       = ", 0.5},
      {"   Vint        = ", 1.0},
      {"   Vbloc       = ", 0.5},
      {"   Ve          = ", 2.0},
      {"   Vf          = ", 5.0},
      {"   h2g         = ", 0.2, true, 0.2},
      {"   h2mg        = ", 6.0 / 17.0},
      {"   Acgen       = ", std::sqrt(6.0 / 17.0)},
      {"   r           = ", 0.5},
      {"   c2perm      = ", 0.1},
      {"   c2int       = ", 0.2},
      {"   c2bloc      = ", 0.1},
      {"   rgloc       = ", 0.5},
      {"   CVgi%       = ", 10.0},
      {"   CVe%        = ", 10.0},
      {"   Media geral = ", 10.0}},
     {H2, C2, C21, C22, MEDIA},
     false},
    // 153: the components of 152; h2mg = 1 / (0.5/2 + 1 + 1/1.5 + 2/(4 x 2)) = 6/13.
    {"153",
     SOLUCAO153::RESOLVER153,
     1.0, 0.5, 1.0, 0.5, 0.0, 2.0,
     {{"   Vg          = ", 1.0},
      {"   Vperm       = ", 0.5},
      {"   Vint        = ", 1.0},
      {"   Vbloc       = ", 0.5},
      {"   Ve          = ", 2.0},
      {"   Vf          = ", 5.0},
      {"   h2g         = ", 0.2, true, 0.2},
      {"   h2mg        = ", 6.0 / 13.0},
      {"   r           = ", 0.5},
      {"   Acgen       = ", std::sqrt(6.0 / 13.0)},
      {"   c2perm      = ", 0.1},
      {"   c2int       = ", 0.2},
      {"   c2bloc      = ", 0.1},
      {"   rgloc       = ", 0.5},
      {"   CVgi%       = ", 10.0},
      {"   CVe%        = ", 10.0},
      {"   Media geral = ", 10.0}},
     {H2, C2, C21, C22, MEDIA},
     false},
    // 155: Vg 1, Vgm 0.5, Vgl 1, Vglm 2 (no part of Vf), Vperm 1.5, Ve 1:
    // Vf = 5; h2mg = 1 / (1/2 + 1 + 0.5/4 + 2/(4 x 2) + 1.5/2 + 1/(4 x 2 x 2))
    // = 16/43; r = 3.5 / 5 +- sqrt(8 x 0.7 / 40); rgl_mm = (0.5/3 + 1 + 2/3) /
    // (1 + 1 + 0.5/3 + 2/3) = 11/17; rgm_ml = (1/2 + 1 + 2/2) / (1 + 0.5 + 1/2
    // + 2/2) = 5/6.
    {"155",
     SOLUCAO155::RESOLVER155,
     1.0, 0.5, 1.0, 2.0, 1.5, 1.0,
     {{"   Vg          = ", 1.0},
      {"   Vgm         = ", 0.5},
      {"   Vgl         = ", 1.0},
      {"   Vglm        = ", 2.0},
      {"   Vperm       = ", 1.5},
      {"   Ve          = ", 1.0},
      {"   Vf          = ", 5.0},
      {"   h2g         = ", 0.2, true, 0.2},
      {"   h2mg        = ", 16.0 / 43.0},
      {"   Acgen       = ", std::sqrt(16.0 / 43.0)},
      {"   c2gl        = ", 0.2},
      {"   c2gm        = ", 0.1},
      {"   c2glm       = ", 0.4},
      {"   c2perm      = ", 0.3},
      {"   r           = ", 0.7, true, std::sqrt(0.14)},
      {"   rgl         = ", 0.5},
      {"   rgm         = ", 1.0 / 1.5},
      {"   rgl_m       = ", 0.6},
      {"   rgm_l       = ", 0.8},
      {"   rgl_mm      = ", 11.0 / 17.0},
      {"   rgm_ml      = ", 5.0 / 6.0},
      {"   rglm        = ", 2.0 / 9.0},
      {"   Media geral = ", 10.0}},
     {H2, C2, C21, C22, MEDIA},
     false},
    // 114: Vg 1, Vga 0.5, Vgl 1, Vgla 1.5, Ve 1: Vf = 5; rgl_ma over t = 3
    // years: (0.5/3 + 1 + 1.5/3) / (1 + 1 + 0.5/3 + 1.5/3) = 5/8; rga_ml over
    // L = 2: (1/2 + 1 + 1.5/2) / (1 + 0.5 + 1/2 + 1.5/2) = 9/11.
    {"114",
     SOLUCAO114::RESOLVER114,
     1.0, 0.5, 1.0, 1.5, 0.0, 1.0,
     {{"   Vg          = ", 1.0},
      {"   Vga         = ", 0.5},
      {"   Vgl         = ", 1.0},
      {"   Vgla        = ", 1.5},
      {"   Ve          = ", 1.0},
      {"   Vf          = ", 5.0},
      {"   h2g         = ", 0.2, true, 0.2},
      {"   c2ga        = ", 0.1},
      {"   c2gl        = ", 0.2},
      {"   c2gla       = ", 0.3},
      {"   rgl         = ", 0.5},
      {"   rga         = ", 1.0 / 1.5},
      {"   rgl_a       = ", 0.6},
      {"   rga_l       = ", 0.8},
      {"   rgl_ma      = ", 0.625},
      {"   rga_ml      = ", 9.0 / 11.0},
      {"   rgla        = ", 0.25},
      {"   Media geral = ", 10.0}},
     {H2, C2, C21, C22, MEDIA},
     true},
    // 115: Vg 1, Vga 0.5, Vgl 1, Ve 1.5 (no factor 5: Vgla 0): Vf = 4; h2mc
    // with c b = 3 x 2 / 2 = 3, c = 1.5, n b c = 4 x 2 x 3 / 2 = 12:
    // 1 / (0.5/3 + 1 + 1/1.5 + 1.5/12) = 24/47; rgl_ma = (0.5/3 + 1) / (1 + 1 +
    // 0.5/3) = 7/13; rga_ml = (1/2 + 1) / (1 + 0.5 + 1/2) = 0.75.
    {"115",
     SOLUCAO115::RESOLVER115,
     1.0, 0.5, 1.0, 0.0, 0.0, 1.5,
     {{"   Vg          = ", 1.0},
      {"   Vga         = ", 0.5},
      {"   Vgl         = ", 1.0},
      {"   Ve          = ", 1.5},
      {"   Vf          = ", 4.0},
      {"   h2g         = ", 0.25, true, std::sqrt(0.05)},
      {"   c2ga        = ", 0.125},
      {"   c2gl        = ", 0.25},
      {"   h2mc        = ", 24.0 / 47.0},
      {"   Acclon      = ", std::sqrt(24.0 / 47.0)},
      {"   rgl         = ", 0.5},
      {"   rga         = ", 1.0 / 1.5},
      {"   rgl_a       = ", 0.6},
      {"   rga_l       = ", 0.8},
      {"   rgl_ma      = ", 7.0 / 13.0},
      {"   rga_ml      = ", 0.75},
      {"   rgla        = ", 0.4},
      {"   Média geral = ", 10.0}},
     {H2, C2, C21, MEDIA},
     true},
};

std::vector<std::string> rodar(const Caso& c, char modo) {
    instalar();
    apoio::componentes(c.Va, c.Vc, c.Vq, c.Vp, c.Vu, c.Ve, 10.0);
    PARAMETROS::METODOANALISE = modo;
    apoio::Canais canais;
    c.resolver(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

TEST_F(EstabilidadeRepetidas, EstimatedLinesOfEachModel) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.modelo);
        const auto linhas = rodar(c, 'R');
        apoio::conferirSecao1(linhas, c.estimadas);
        // Nothing but those lines between the heading and section 2.
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), static_cast<int>(4 + c.estimadas.size() + 3));
        // 114 and 115 keep h2g in H2GDADO at full precision; the others leave it.
        double h2g = 0.0;
        for (const LinhaDeValor& l : c.estimadas)
            if (l.rotulo == "   h2g         = ") h2g = l.valor;
        EXPECT_EQ(PARAMETROS::H2GDADO, c.guardaH2g ? h2g : 0.7);
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
    }
}

TEST_F(EstabilidadeRepetidas, GivenProportionsUnlessTheModeIsCapitalR) {
    for (const char modo : {'B', 'r'}) {
        for (const Caso& c : CASOS) {
            SCOPED_TRACE(std::string(c.modelo) + " mode " + modo);
            const auto linhas = rodar(c, modo);
            std::vector<std::string> esperadas = {"", "", TITULO1, ""};
            esperadas.insert(esperadas.end(), c.dadas.begin(), c.dadas.end());
            esperadas.insert(esperadas.end(), {"", "", "", TITULO2});
            ASSERT_GE(linhas.size(), esperadas.size());
            EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + esperadas.size()), esperadas);
            EXPECT_EQ(PARAMETROS::H2GDADO, 0.7);  // left as it was
            EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
        }
    }
}

// ---- section 2 ---------------------------------------------------------------------

// Model 153 takes its means from the records: the general mean is the
// solution of record 1's fixed level and each location's that of its first
// record whose level's solution is not 0. Levels 12 and 8 at L1, 0 and 20
// at L2 (their mean, the solution's mean, 10); records 1..5 at levels 1, 2,
// 3, 4, 3: the general mean 12, M(L1) = 12, M(L2) = 20 (level 3, first at
// L2, is 0). G1 (g 0) has the values 12 at L1 and 0 + 4 + 20 = 24 at L2, G2
// (g 1) 13 at L1. Section 1 keeps the solution's mean; the run-wide mean is
// left at 12 for the genotypic-value file. Model 152, which takes the
// block means, gives 10 at both locations on the same tables.
TEST_F(EstabilidadeRepetidas, Model153TakesItsMeansFromTheFirstRecords) {
    struct Modelo {
        const char* nome;
        void (*resolver)(int);
        double MG, M1, M2;
    };
    for (const Modelo& c : {Modelo{"153", SOLUCAO153::RESOLVER153, 12.0, 12.0, 20.0},
                            Modelo{"152", SOLUCAO152::RESOLVER152, 10.0, 10.0, 10.0}}) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        apoio::EnsaioLocais e = doisLocais();
        e.registros = 5;
        e.blocos = {{1, 12.0}, {1, 8.0}, {2, 0.0}, {2, 20.0}};
        apoio::instalarLocais(e);
        CONSTANTES::NARVORES = 3;
        INDIVIDUOS::INDIVIDUOLOCAL.allocate(CONSTANTES::MAXINDIVIDUOS + 4, 0);
        const int nivel[] = {1, 2, 3, 4, 3}, lugar[] = {1, 1, 2, 2, 2};
        for (int i = 1; i <= 5; ++i) {
            INDIVIDUOS::INDIVIDUOBLOCO(i) = nivel[i - 1];
            INDIVIDUOS::INDIVIDUOLOCAL(i) = lugar[i - 1];
        }
        apoio::componentes(1.0, 0.5, 1.0, 0.5, 0.0, 2.0, SOLUCAO::MEDIAGERAL);
        ASSERT_EQ(SOLUCAO::MEDIAGERAL, 10.0);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.resolver(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();

        EXPECT_EQ(apoio::valorDoRotulo(linhas, "   Media geral = "), 10.0);
        EXPECT_EQ(apoio::valorDoRotulo(linhas, "   CVgi%       = "), 10.0);
        EXPECT_EQ(SOLUCAO::MEDIAGERAL, c.MG);
        // u + g, Nova Média and u+g+gem = MG + g (1 + 1/2) / 1 on the mean.
        auto todos = [&](int N, const std::string& g, double v, double ganho) {
            return campoI(N, 7) + "  " + apoio::campoA7(g) + " " +
                   apoio::juntar({campoF(v, 10, 4), campoF(v + c.MG, 10, 4), campoF(ganho, 10, 4),
                                  campoF(ganho + c.MG, 10, 4), campoF(c.MG + 1.5 * v, 10, 4)});
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genotipos - Todos Locais"),
                  (std::vector<std::string>{todos(1, "G2", 1.0, 1.0), todos(2, "G1", 0.0, 0.5)}));
        auto local = [](int N, const std::string& g, double v, double M, double ganho) {
            return "        " + campoI(N, 7) + "  " + apoio::campoA7(g) + " " +
                   apoio::juntar({campoF(v, 10, 4), campoF(v + M, 10, 4), campoF(ganho, 10, 4),
                                  campoF(ganho + M, 10, 4)});
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Genotipos por Local"),
                  (std::vector<std::string>{"L1     ", local(1, "G2", 1.0, c.M1, 1.0), local(2, "G1", 0.0, c.M1, 0.5)}));
        const int k = apoio::acharLinha(linhas, "L2     ");
        ASSERT_GT(k, 0);
        EXPECT_EQ(linhas[k + 1], local(1, "G1", 4.0, c.M2, 4.0));
        // The genotypic values: G1 M1 and 4 + M2, G2 1 + M1; G1 ranks first
        // in the three measures with either set of means.
        const double v1 = c.M1, v2 = 4.0 + c.M2, v3 = 1.0 + c.M1;
        auto medida = [&](int N, const std::string& g, double v, bool vezesMG) {
            return campoI(N, 7) + " " + g + "          " + campoF(v, 10, 4) + (vezesMG ? " " + campoF(v * c.MG, 10, 4) : "");
        };
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Estabilidade de Valores Geneticos ( MHVG )"),
                  (std::vector<std::string>{medida(1, "G1", 2 / (1 / v1 + 1 / v2), false), medida(2, "G2", v3, false)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Adaptabilidade de Valores Geneticos ( PRVG )"),
                  (std::vector<std::string>{medida(1, "G1", (v1 / c.M1 + v2 / c.M2) / 2, true),
                                            medida(2, "G2", v3 / c.M1, true)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"),
                  (std::vector<std::string>{medida(1, "G1", 2 / (c.M1 / v1 + c.M2 / v2), true),
                                            medida(2, "G2", v3 / c.M1, true)}));
        EXPECT_EQ(apoio::linhasDaTabela(linhas, " Média dos Locais"),
                  (std::vector<std::string>{"L1      " + campoF(c.M1, 10, 4), "L2      " + campoF(c.M2, 10, 4)}));
    }
}

// nc / ng through single precision: 5 cells of 3 genotypes. The
// repeated-measures reports divide in double precision; the frame's l of the
// other stability reports keeps the single-precision quotient.
TEST_F(EstabilidadeRepetidas, CellsPerGenotypeDivideInDoublePrecision) {
    CONSTANTES::NFATOR4 = 5;
    CONSTANTES::NFAMILIAS = 3;
    EXPECT_EQ(estabilidade::celulasPorGenotipo(), 5.0 / 3.0);
    EXPECT_EQ(estabilidade::locaisPorGenotipo(), static_cast<double>(5.0f / 3.0f));
    EXPECT_NE(5.0 / 3.0, static_cast<double>(5.0f / 3.0f));
}

// ---- capacity -------------------------------------------------------------------------

// One slot short stops every model after section 1, the message on the
// console and at the end of the report, with a non-zero status.
TEST_F(EstabilidadeRepetidas, CapacityExceededStopsAfterSection1) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.modelo);
        instalar(-1);
        apoio::componentes(c.Va, c.Vc, c.Vq, c.Vp, c.Vu, c.Ve, 10.0);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
        const std::string mensagem = "Número de Indivíduos (   40 ) + Número de Famílias (    2 ) maior que   41";
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.console, "\n\n\n" + mensagem + "\n");
        EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_GE(apoio::acharRotulo(r.relatorio, c.estimadas.back().rotulo), 0);
    }
}

}  // namespace
