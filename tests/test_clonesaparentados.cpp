// Reports of the related-clone models 30, 31, 32, 47, 48, 49, 50, 92, 141-144
// and 164 with the run-wide results set directly: section 1 of each model from given
// components (expected values worked by hand), the given-mode lines, the
// h2g the run keeps, the twins that share their numbers, the table of clones
// ranked by g = a + d, and the capacity stop on the console; and one whole
// engine run whose clone table holds the clones of the data only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dados/Individuos.h"
#include "models/Solucao30.h"
#include "models/Solucao31.h"
#include "models/Solucao32.h"
#include "models/Solucao47.h"
#include "models/Solucao48.h"
#include "models/Solucao49.h"
#include "models/Solucao50.h"
#include "models/Solucao92.h"
#include "models/Solucao141.h"
#include "models/Solucao142.h"
#include "models/Solucao143.h"
#include "models/Solucao144.h"
#include "models/Solucao164.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::TITULO1;
using apoio::TITULO2;
using Rotina = void (*)(int);

class ClonesAparentados : public apoio::TesteLimpo {};

// Four clones in four blocks, one record (one plant) per clone and block:
// N = 16, b = 4, n = 1. Components Va 4, Vd 2, Vc 1, Vq 3, Ve 8, mean 20.
void instalarEnsaio(int folga = 0) {
    apoio::Ensaio e;
    e.familias = {"C1", "CLONE_LONGO2", "C3", "C4"};
    e.blocos = {"B1", "B2", "B3", "B4"};
    e.parcelas = 16;
    for (int b = 1; b <= 4; ++b)
        for (int f = 1; f <= 4; ++f) e.registros.push_back({f, b, 4 * (b - 1) + f, 1, 10.0});
    apoio::instalar(e, folga);
    DADOS::D.allocate(4, 0.0);
    // g = a + d: 1.5, 1.5, -0.25, 1.5 (three clones tied).
    const double a[4] = {1.0, 2.0, -0.5, 0.5}, d[4] = {0.5, -0.5, 0.25, 1.0};
    for (int f = 1; f <= 4; ++f) {
        DADOS::A(f) = a[f - 1];
        DADOS::D(f) = d[f - 1];
    }
    SOLUCAO::VARA = 4;
    SOLUCAO::VARDOM = 2;
    SOLUCAO::VARC = 1;
    SOLUCAO::VARQ = 3;
    SOLUCAO::VARRESIDUAL = 8;
    SOLUCAO::MEDIAGERAL = 20;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::H2GDADO = 0.45;
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

using Linha = apoio::LinhaDeValor;

// One covariate read with the records: record i has x = i / 2, so the mean
// covariate is 8.5 / 2 = 4.25, and the coefficient is `beta`.
void covariavelInstalar(double beta) {
    INDIVIDUOS::INDIVIDUOFATOR7.allocate(CONSTANTES::MAXINDIVIDUOS + 1, 0.0);
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = 0.5 * i;
    CONSTANTES::NFATOR7 = 1;
    SOLUCAO::BETACOVARIAVEL = beta;
}

const std::string VA = "   Va          = ", VD = "   Vd          = ", VE = "   Ve          = ",
                  VF = "   Vf          = ", H2A = "   h2a         = ", H2G = "   h2g         = ",
                  C2D = "   c2d         = ", MEDIA = "   Média geral = ", VINT = "   Vint        = ",
                  C2INT = "   c2int       = ", RGLOC = "   rgloc       = ", VPARC = "   Vparc       = ",
                  C2PARC = "   c2parc      = ", VBLOC = "   Vbloc       = ", C2BLOC = "   c2bloc      = ";

struct Exemplo {
    int modelo;
    Rotina rotina;
    std::vector<Linha> linhas;
    double erroH2g;  // sqrt(8 h2g / 16)
};

std::vector<Exemplo> exemplos() {
    // Model 30: Vf = 4 + 2 + 8 = 14, h2g = 6/14; h2mc = 6 / (6 + 8/(4·1)) = 0.75.
    // Models 47, 48, 31: Vf = 4 + 1 + 2 + 8 = 15, h2g = 0.4.
    // Models 32, 50, 49, 92: Vf = 4 + 1 + 2 + 3 + 8 = 18, h2g = 1/3.
    const double e30 = std::sqrt(8.0 * 6 / 14 / 16), e15 = std::sqrt(0.2), e18 = std::sqrt(1.0 / 6);
    return {
        {30, SOLUCAO30::RESOLVER30,
         {{VA, 4}, {VD, 2}, {VE, 8}, {VF, 14}, {H2A, 4.0 / 14}, {C2D, 2.0 / 14}, {H2G, 6.0 / 14},
          {"   h2mc        = ", 0.75}, {"   Acclon      = ", std::sqrt(0.75)}, {MEDIA, 20}},
         e30},
        // Model 164: model 30's lines.
        {164, SOLUCAO164::RESOLVER164,
         {{VA, 4}, {VD, 2}, {VE, 8}, {VF, 14}, {H2A, 4.0 / 14}, {C2D, 2.0 / 14}, {H2G, 6.0 / 14},
          {"   h2mc        = ", 0.75}, {"   Acclon      = ", std::sqrt(0.75)}, {MEDIA, 20}},
         e30},
        {47, SOLUCAO47::RESOLVER47,
         {{VA, 4}, {VD, 2}, {VPARC, 1}, {VE, 8}, {VF, 15}, {H2A, 4.0 / 15}, {H2G, 0.4}, {C2D, 2.0 / 15},
          {C2PARC, 1.0 / 15}, {MEDIA, 20}},
         e15},
        {48, SOLUCAO48::RESOLVER48,
         {{VA, 4}, {VD, 2}, {VBLOC, 1}, {VE, 8}, {VF, 15}, {H2A, 4.0 / 15}, {H2G, 0.4}, {C2D, 2.0 / 15},
          {C2BLOC, 1.0 / 15}, {MEDIA, 20}},
         e15},
        {31, SOLUCAO31::RESOLVER31,
         {{VA, 4}, {VD, 2}, {VINT, 1}, {VE, 8}, {VF, 15}, {H2A, 4.0 / 15}, {H2G, 0.4}, {C2D, 2.0 / 15},
          {C2INT, 1.0 / 15}, {RGLOC, 6.0 / 7}, {MEDIA, 20}},
         e15},
        {32, SOLUCAO32::RESOLVER32,
         {{VA, 4}, {VD, 2}, {VBLOC, 1}, {VINT, 3}, {VE, 8}, {VF, 18}, {H2A, 4.0 / 18}, {H2G, 1.0 / 3},
          {C2D, 2.0 / 18}, {C2BLOC, 1.0 / 18}, {C2INT, 3.0 / 18}, {RGLOC, 6.0 / 9}, {MEDIA, 20}},
         e18},
        {50, SOLUCAO50::RESOLVER50,
         {{VA, 4}, {VD, 2}, {VPARC, 1}, {VINT, 3}, {VE, 8}, {VF, 18}, {H2A, 4.0 / 18}, {H2G, 1.0 / 3},
          {C2D, 2.0 / 18}, {C2PARC, 1.0 / 18}, {C2INT, 3.0 / 18}, {RGLOC, 6.0 / 9}, {MEDIA, 20}},
         e18},
        {49, SOLUCAO49::RESOLVER49,
         {{VA, 4}, {VD, 2}, {VBLOC, 1}, {VPARC, 3}, {VE, 8}, {VF, 18}, {H2A, 4.0 / 18}, {H2G, 1.0 / 3},
          {C2D, 2.0 / 18}, {C2BLOC, 1.0 / 18}, {C2PARC, 3.0 / 18}, {MEDIA, 20}},
         e18},
        {92, SOLUCAO92::RESOLVER92,
         {{VA, 4}, {VD, 2}, {VBLOC, 1}, {"   Vperm       = ", 3}, {VE, 8}, {VF, 18}, {H2A, 4.0 / 18},
          {H2G, 1.0 / 3}, {"   r           = ", 0.5}, {C2D, 2.0 / 18}, {C2BLOC, 1.0 / 18},
          {"   c2perm      = ", 3.0 / 18}, {RGLOC, 6.0 / 9}, {MEDIA, 20}},
         e18},
    };
}

// ---- section 1 ---------------------------------------------------------------------

TEST_F(ClonesAparentados, EstimatedComponentsGiveEachModelsLinesInOrder) {
    for (const Exemplo& x : exemplos()) {
        SCOPED_TRACE("modelo " + std::to_string(x.modelo));
        apoio::reiniciarTudo();
        instalarEnsaio();
        apoio::conferirSecao1(rodar(x.rotina), x.linhas, x.erroH2g, H2G);
        // Models 30 and 31 keep their h2g as the run's; the others leave it.
        const bool guarda = x.modelo == 30 || x.modelo == 31;
        const double h2g = x.modelo == 30 ? 6.0 / 14 : 0.4;
        EXPECT_NEAR(PARAMETROS::H2GDADO, guarda ? h2g : 0.45, 1e-15);
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
    }
}

TEST_F(ClonesAparentados, GivenModeWritesH2H2gAndTheMeanOnly) {
    // The parameter file's 'B' and the heterogeneous-variance run's second
    // call (method 'B', h2g set to 0 by its solution) alike.
    for (double h2g : {0.45, 0.0}) {
        for (const Exemplo& x : exemplos()) {
            SCOPED_TRACE("modelo " + std::to_string(x.modelo) + " h2g " + std::to_string(h2g));
            apoio::reiniciarTudo();
            instalarEnsaio();
            PARAMETROS::METODOANALISE = 'B';
            PARAMETROS::H2GDADO = h2g;
            CONSTANTES::MODOBLUPHET = h2g == 0.0 ? 1 : 0;
            apoio::conferirSecao1(rodar(x.rotina), {{"   h2          = ", 0.3}, {H2G, h2g}, {MEDIA, 20}},
                                  std::nullopt, H2G);
            EXPECT_EQ(PARAMETROS::H2GDADO, h2g);
        }
    }
}

// Zero interaction: c2int 0 and rgloc 1; model 31 then prints model 30's
// Vf, h2a, h2g (with its error) and c2d.
TEST_F(ClonesAparentados, ZeroInteractionGivesUnitCorrelation) {
    instalarEnsaio();
    SOLUCAO::VARC = 0;
    const auto l31 = rodar(SOLUCAO31::RESOLVER31);
    const auto l30 = rodar(SOLUCAO30::RESOLVER30);
    for (const std::string& r : {VF, H2A, H2G, C2D}) EXPECT_EQ(apoio::linhaDoRotulo(l31, r), apoio::linhaDoRotulo(l30, r));
    EXPECT_EQ(apoio::valorDoRotulo(l31, C2INT), 0.0);
    EXPECT_EQ(apoio::valorDoRotulo(l31, RGLOC), 1.0);
}

// ---- twins -------------------------------------------------------------------------

// Two models on the same data print the same report but for the labels
// listed (and the lines only one of them has).
struct Gemeos {
    Rotina a, b;
    std::vector<std::pair<std::string, std::string>> rotulos;  // label in a, label in b
    std::vector<std::string> soEmB;                             // lines only b writes
};

TEST_F(ClonesAparentados, TwinModelsDifferOnlyInTheirLabels) {
    const std::vector<Gemeos> casos = {
        {SOLUCAO32::RESOLVER32, SOLUCAO50::RESOLVER50, {{VBLOC, VPARC}, {C2BLOC, C2PARC}}, {}},
        {SOLUCAO48::RESOLVER48, SOLUCAO47::RESOLVER47, {{VBLOC, VPARC}, {C2BLOC, C2PARC}}, {}},
        {SOLUCAO49::RESOLVER49, SOLUCAO92::RESOLVER92, {{VPARC, "   Vperm       = "}, {C2PARC, "   c2perm      = "}},
         {"   r           = ", RGLOC}},
        {SOLUCAO143::RESOLVER143, SOLUCAO141::RESOLVER141, {{VBLOC, VPARC}, {C2BLOC, C2PARC}}, {}},
        {SOLUCAO144::RESOLVER144, SOLUCAO142::RESOLVER142, {{VBLOC, VPARC}, {C2BLOC, C2PARC}}, {}},
    };
    for (const Gemeos& c : casos) {
        apoio::reiniciarTudo();
        instalarEnsaio();
        covariavelInstalar(0.4);
        // Uneven values, so that a line taking the wrong component shows.
        SOLUCAO::VARA = 3.7;
        SOLUCAO::VARDOM = 1.3;
        SOLUCAO::VARC = 0.9;
        SOLUCAO::VARQ = 2.1;
        SOLUCAO::VARRESIDUAL = 6.4;
        std::vector<std::string> la = rodar(c.a), lb = rodar(c.b);
        for (const std::string& r : c.soEmB) {
            const int k = apoio::acharRotulo(lb, r);
            ASSERT_GE(k, 0) << r;
            lb.erase(lb.begin() + k);
        }
        for (const auto& [ra, rb] : c.rotulos) {
            const int k = apoio::acharRotulo(la, ra);
            ASSERT_GE(k, 0) << ra;
            la[static_cast<std::size_t>(k)].replace(0, ra.size(), rb);
        }
        EXPECT_EQ(la, lb);
    }
}

// ---- section 2 ---------------------------------------------------------------------

std::string linhaClone(int ordem, const std::string& codigo7, double a, double d, double ganho, double u = 20) {
    using apoio::campoF;
    std::string l = apoio::campoI(ordem, 7) + " " + codigo7;
    for (double v : {a, d, a + d, u + a + d, ganho, u + ganho}) l += " " + campoF(v, 10, 4);
    return l;
}

TEST_F(ClonesAparentados, ClonesRankedByGenotypicValueTiesInTheirOrder) {
    for (Rotina r : {SOLUCAO30::RESOLVER30, SOLUCAO92::RESOLVER92}) {
        apoio::reiniciarTudo();
        instalarEnsaio();
        const auto linhas = rodar(r);
        const int t = apoio::acharLinha(linhas, "Seleção de Clones");
        ASSERT_GT(t, apoio::acharLinha(linhas, TITULO2));
        EXPECT_EQ(linhas[t - 1], "");
        EXPECT_EQ(linhas[t + 1], "");
        EXPECT_EQ(linhas[t + 2], "");
        EXPECT_EQ(linhas[t + 3],
                  "  Ordem   Clone          a          d          g      u + g      Ganho Nova Média");
        // g: C1 1.5, CLONE_LONGO2 1.5, C3 -0.25, C4 1.5; the three tied clones
        // keep their order; Ganho 1.5 three times, then (4.5 - 0.25)/4.
        const std::vector<std::string> esperadas = {
            linhaClone(1, "C1     ", 1.0, 0.5, 1.5), linhaClone(2, "CLONE_L", 2.0, -0.5, 1.5),
            linhaClone(3, "C4     ", 0.5, 1.0, 1.5), linhaClone(4, "C3     ", -0.5, 0.25, 4.25 / 4)};
        ASSERT_EQ(static_cast<int>(linhas.size()), t + 4 + 4);  // the table ends the report
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(linhas[t + 4 + k], esperadas[k]);
            EXPECT_EQ(linhas[t + 4 + k].size(), 81u);
        }
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));  // the report closes its channel
    }
}

TEST_F(ClonesAparentados, NoCloneGivesTheHeadingAlone) {
    apoio::Ensaio e;
    e.blocos = {"B1"};
    apoio::instalar(e);
    DADOS::D.allocate(1, 0.0);
    PARAMETROS::METODOANALISE = 'R';
    const auto linhas = rodar(SOLUCAO48::RESOLVER48);
    const int t = apoio::acharLinha(linhas, "Seleção de Clones");
    ASSERT_GE(t, 0);
    EXPECT_EQ(static_cast<int>(linhas.size()), t + 4);
}

// Model 164: records pooled by their record code, each pool ranked by the
// mean a of its records under its first record's code, a and d.
TEST_F(ClonesAparentados, FamiliesPoolRecordsOfOneCode) {
    instalarEnsaio();
    // A = 1, 2, -0.5, 0.5; D = 0.5, -0.5, 0.25, 1 (clones C1, CLONE_LONGO2, C3, C4).
    struct Registro {
        const char* codigo;
        int clone;
    };
    const std::vector<Registro> registros = {{"FAM1", 1}, {"FAM2", 2}, {"FAM1", 3}, {"", 4},
                                             {"fam1", 4}, {"FAM3", 2}, {"FAM1", 1}, {"", 1}};
    CONSTANTES::NINDIVIDUOS = static_cast<int>(registros.size());
    CONSTANTES::MAXINDIVIDUOS = CONSTANTES::NINDIVIDUOS + CONSTANTES::NFAMILIAS;
    for (std::size_t k = 0; k < registros.size(); ++k) {
        const int r = static_cast<int>(k + 1);
        INDIVIDUOS::INDIVIDUOCODIGO(r) = rt::codigo(registros[k].codigo);
        INDIVIDUOS::INDIVIDUOFAMILIA(r) = registros[k].clone;
    }
    const auto linhas = rodar(SOLUCAO164::RESOLVER164);
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Famílias");
    const int t = apoio::acharLinha(linhas, "Seleção de Famílias");
    ASSERT_GT(t, apoio::acharLinha(linhas, "Seleção de Clones"));
    EXPECT_EQ(linhas[t + 3],
              "  Ordem   Clone          a          d          g      u + g      Ganho Nova Média");
    auto linha = [](int k, const std::string& codigo7, double a, double d, double g, double ganho) {
        std::string l = apoio::campoI(k, 7) + " " + codigo7;
        for (double v : {a, d, g, 20 + g, ganho, 20 + ganho}) l += " " + apoio::campoF(v, 10, 4);
        return l;
    };
    // FAM1: records 1, 3, 7 of clones 1, 3, 1: (1 - 0.5 + 1)/3 = 0.5; FAM2
    // and FAM3 of clone 2: 2; fam1 (another code: case counts) of clone 4:
    // 0.5; the blank codes pool nothing. Equal values in the order of their
    // first records.
    const std::vector<std::string> esperadas = {
        linha(1, "FAM2   ", 2, -0.5, 2, 2), linha(2, "FAM3   ", 2, -0.5, 2, 2),
        linha(3, "FAM1   ", 1, 0.5, 0.5, 4.5 / 3), linha(4, "fam1   ", 0.5, 1, 0.5, 5.0 / 4)};
    EXPECT_EQ(tabela, esperadas);
    // The records keep their codes.
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(3), rt::codigo("FAM1"));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(7), rt::codigo("FAM1"));
}

// ---- the covariate models 141 to 144 --------------------------------------------------

// Section 1 of models 47, 50, 48 and 32 without their mean line, then the
// mean at the mean covariate, the coefficient and the mean covariate: with
// x(i) = i/2 over 16 records and beta 0.4, 20 + 0.4·4.25 = 21.7. In given
// mode h2 and h2g only, then the same three lines.
TEST_F(ClonesAparentados, CovariateModelsAddTheirThreeLinesInPlaceOfTheMean) {
    const std::vector<Linha> covariavel = {
        {"   Media geral = ", 21.7}, {"   Beta        = ", 0.4}, {"   Media Cov   = ", 4.25}};
    auto com = [&](std::vector<Linha> linhas) {
        linhas.insert(linhas.end(), covariavel.begin(), covariavel.end());
        return linhas;
    };
    const double e15 = std::sqrt(0.2), e18 = std::sqrt(1.0 / 6);
    const std::vector<Linha> parc = {{VA, 4}, {VD, 2}, {VPARC, 1}, {VE, 8}, {VF, 15}, {H2A, 4.0 / 15},
                                     {H2G, 0.4}, {C2D, 2.0 / 15}, {C2PARC, 1.0 / 15}};
    const std::vector<Linha> bloc = {{VA, 4}, {VD, 2}, {VBLOC, 1}, {VE, 8}, {VF, 15}, {H2A, 4.0 / 15},
                                     {H2G, 0.4}, {C2D, 2.0 / 15}, {C2BLOC, 1.0 / 15}};
    const std::vector<Linha> parcLocais = {{VA, 4}, {VD, 2}, {VPARC, 1}, {VINT, 3}, {VE, 8}, {VF, 18},
                                           {H2A, 4.0 / 18}, {H2G, 1.0 / 3}, {C2D, 2.0 / 18}, {C2PARC, 1.0 / 18},
                                           {C2INT, 3.0 / 18}, {RGLOC, 6.0 / 9}};
    const std::vector<Linha> blocLocais = {{VA, 4}, {VD, 2}, {VBLOC, 1}, {VINT, 3}, {VE, 8}, {VF, 18},
                                           {H2A, 4.0 / 18}, {H2G, 1.0 / 3}, {C2D, 2.0 / 18}, {C2BLOC, 1.0 / 18},
                                           {C2INT, 3.0 / 18}, {RGLOC, 6.0 / 9}};
    const std::vector<Exemplo> casos = {{141, SOLUCAO141::RESOLVER141, com(parc), e15},
                                        {143, SOLUCAO143::RESOLVER143, com(bloc), e15},
                                        {142, SOLUCAO142::RESOLVER142, com(parcLocais), e18},
                                        {144, SOLUCAO144::RESOLVER144, com(blocLocais), e18}};
    for (const Exemplo& x : casos) {
        for (char metodo : {'R', 'B'}) {
            SCOPED_TRACE("modelo " + std::to_string(x.modelo) + " " + metodo);
            apoio::reiniciarTudo();
            instalarEnsaio();
            covariavelInstalar(0.4);
            PARAMETROS::METODOANALISE = metodo;
            apoio::Canais canais;
            x.rotina(apoio::RELATORIO);
            const auto linhas = canais.linhasRelatorio();
            if (metodo == 'R')
                apoio::conferirSecao1(linhas, x.linhas, x.erroH2g, H2G);
            else
                apoio::conferirSecao1(linhas, com({{"   h2          = ", 0.3}, {H2G, 0.45}}), std::nullopt, H2G);
            EXPECT_EQ(apoio::acharRotulo(linhas, MEDIA), -1);  // no accented mean line
            // The clone table adds the adjusted mean: u + g - g and Nova Média
            // - Ganho are 21.7 on every row.
            const std::vector<std::string> esperadas = {
                linhaClone(1, "C1     ", 1.0, 0.5, 1.5, 21.7), linhaClone(2, "CLONE_L", 2.0, -0.5, 1.5, 21.7),
                linhaClone(3, "C4     ", 0.5, 1.0, 1.5, 21.7), linhaClone(4, "C3     ", -0.5, 0.25, 4.25 / 4, 21.7)};
            EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Clones"), esperadas);
            // Nothing of the run is rewritten; the channel is closed.
            EXPECT_EQ(SOLUCAO::MEDIAGERAL, 20.0);
            EXPECT_EQ(SOLUCAO::BETACOVARIAVEL, 0.4);
            EXPECT_EQ(PARAMETROS::H2GDADO, 0.45);
            EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
            EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
            EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
        }
    }
}

// The covariate mean weighs every record once, not every clone: two records
// of one clone at 10 and one of another at 1 give 7 (the clones' mean would
// be 5.5).
TEST_F(ClonesAparentados, CovariateMeanWeighsRecords) {
    apoio::Ensaio e;
    e.familias = {"K1", "K2"};
    e.blocos = {"B1"};
    e.parcelas = 3;
    e.registros = {{1, 1, 1, 1, 5.0}, {1, 1, 2, 1, 6.0}, {2, 1, 3, 1, 7.0}};
    apoio::instalar(e);
    DADOS::D.allocate(2, 0.0);
    covariavelInstalar(2.0);
    INDIVIDUOS::INDIVIDUOFATOR7(1) = 10;
    INDIVIDUOS::INDIVIDUOFATOR7(2) = 10;
    INDIVIDUOS::INDIVIDUOFATOR7(3) = 1;
    SOLUCAO::MEDIAGERAL = 3.0;
    PARAMETROS::METODOANALISE = 'B';
    const auto linhas = rodar(SOLUCAO141::RESOLVER141);
    EXPECT_EQ(apoio::valorDoRotulo(linhas, "   Media Cov   = "), 7.0);
    EXPECT_EQ(apoio::valorDoRotulo(linhas, "   Media geral = "), 17.0);
}

// A zero phenotypic variance makes the ratios 0/0: each is printed as the
// number layout renders it and named once in the error file; the report
// goes on to its clone table.
TEST_F(ClonesAparentados, RatiosThatAreNotFiniteAreNamedInTheErrorFile) {
    instalarEnsaio();
    covariavelInstalar(0.4);
    SOLUCAO::VARA = SOLUCAO::VARDOM = SOLUCAO::VARC = SOLUCAO::VARQ = SOLUCAO::VARRESIDUAL = 0.0;
    apoio::Canais canais;
    SOLUCAO141::RESOLVER141(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    EXPECT_NE(apoio::linhaDoRotulo(linhas, H2A).find("NaN"), std::string::npos);
    EXPECT_EQ(apoio::linhasDaTabela(linhas, "Seleção de Clones").size(), 4u);
    EXPECT_EQ(canais.linhasErro(), (std::vector<std::string>{apoio::avisoNaoFinito("h2a"), apoio::avisoNaoFinito("h2g"),
                                                             apoio::avisoNaoFinito("c2d"),
                                                             apoio::avisoNaoFinito("c2parc")}));
}

// ---- capacity ----------------------------------------------------------------------

TEST_F(ClonesAparentados, CapacityExceededOnTheConsole) {
    std::vector<Exemplo> modelos = exemplos();
    // The covariate models: section 1 ends with its covariate lines.
    for (auto [m, r] : {std::pair{141, &SOLUCAO141::RESOLVER141}, std::pair{142, &SOLUCAO142::RESOLVER142},
                        std::pair{143, &SOLUCAO143::RESOLVER143}, std::pair{144, &SOLUCAO144::RESOLVER144}})
        modelos.push_back({m, r, {}, 0.0});
    for (const Exemplo& x : modelos) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(x.modelo) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalarEnsaio(folga);
            covariavelInstalar(0.4);
            const bool comCovariavel = x.modelo >= 141 && x.modelo <= 144;
            std::ostringstream console;
            rt::setConsole(nullptr, &console);
            apoio::Canais canais;
            int status = 0;
            try {
                x.rotina(apoio::RELATORIO);
            } catch (const rt::RunStop& parada) {
                status = parada.status;
            }
            rt::setConsole(nullptr, nullptr);
            const auto linhas = canais.linhasRelatorio();
            if (folga == 0) {
                EXPECT_EQ(status, 0);
                EXPECT_GE(apoio::acharLinha(linhas, "Seleção de Clones"), 0);
            } else {
                EXPECT_NE(status, 0);
                EXPECT_EQ(console.str(),
                          "\n\n\nNúmero de Indivíduos (   16 ) + Número de Famílias (    4 ) maior que   19\n");
                EXPECT_TRUE(canais.linhasErro().empty());
                // section 1 is in the report, to its last line
                EXPECT_GE(apoio::acharRotulo(linhas, comCovariavel ? "   Media Cov   = " : MEDIA), 0);
                EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
            }
        }
    }
}

// ---- a whole run -------------------------------------------------------------------

// Model 30 in given mode on three clones whose parents P and M are named
// only in the pedigree: the clone table ranks the three clones of the data,
// never the parents.
TEST(ClonesAparentadosNoMotor, CloneTableHoldsTheClonesOfTheData) {
    apoio::PastaTemporaria pasta;
    runcontrol::ArquivoParametros p;
    p[2] = " 30";
    p[4] = "B";
    p[5] = "  1";
    p[14] = "0.6";
    p[22] = "ped.txt";
    p.gravar(pasta / "Tavoram.dad");
    std::string dados = "Ind Clone Bloco Arvore Y\n";
    const char* clones[3] = {"K1", "K2", "K3"};
    for (int b = 1; b <= 3; ++b)
        for (int c = 0; c < 3; ++c)
            dados += "I" + std::to_string(b) + clones[c] + " " + clones[c] + " B" + std::to_string(b) + " 1 " +
                     std::to_string(10 + b + 2 * c) + ".5\n";
    std::ofstream(pasta / "dados.txt") << dados;
    std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\nK1 P M\nK2 P M\nK3 P 0\n";
    const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(r.status, 0) << r.erro;
    const auto linhas = apoio::linhasDoArquivo(pasta / "dados_V01.Res");
    EXPECT_NEAR(apoio::valorDoRotulo(linhas, "   h2g         = "), 0.6, 5e-7);
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 3u);
    std::vector<std::string> codigos;
    for (const std::string& l : tabela) codigos.push_back(l.substr(8, 7));
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<std::string>{"K1     ", "K2     ", "K3     "}));
}

// The covariate twins through the whole engine: each pair on one data file
// and pedigree (six related clones, parents P, M, Q, R named only in the
// pedigree) writes the same report apart from the labels of its W block,
// and the same genotypic values. The heterogeneous-variance run's second
// report holds the given-mode lines, h2g 0, the first run's mean covariate,
// and a mean at the mean covariate whose covariate term is its own
// coefficient's: Media geral - Beta x Media Cov is the first run's
// MEDIAGERAL in both reports.
std::string ensaioCovariavel(bool locais) {
    std::string d = locais ? "Ind Clone Bloco Parcela Local Arvore Cov Y\n" : "Ind Clone Bloco Parcela Arvore Cov Y\n";
    const double efeito[6] = {1.2, 0.9, -0.4, 0.3, -1.1, 0.5};
    int k = 0;
    for (int b = 1; b <= 4; ++b)
        for (int c = 1; c <= 6; ++c)
            for (int p = 1; p <= 2; ++p) {
                ++k;
                const double x = 3.0 + ((k * 7) % 11) * 0.25;
                const double y = 10.0 + 0.3 * b + efeito[c - 1] + 0.8 * x + ((k * 13) % 17 - 8) * 0.11;
                char linha[160];
                const std::string celula = locais ? " L" + std::to_string((b + 1) / 2) + "K" + std::to_string(c) : "";
                std::snprintf(linha, sizeof linha, "I%d K%d B%d P%d_%d%s %d %.2f %.3f\n", k, c, b, b, c,
                              celula.c_str(), p, x, y);
                d += linha;
            }
    return d;
}

TEST(ClonesAparentadosNoMotor, CovariateTwinsDifferOnlyInTheirLabels) {
    struct Par {
        const char* modelo;
        const char* gemeo;
        bool locais;
    };
    for (const Par& par : {Par{"141", "143", false}, Par{"142", "144", true}}) {
        SCOPED_TRACE(par.modelo);
        std::vector<std::string> relatorios[2], fam[2], het[2];
        for (int k = 0; k < 2; ++k) {
            apoio::PastaTemporaria pasta;
            runcontrol::ArquivoParametros p;
            p[2] = k == 0 ? par.modelo : par.gemeo;
            p[5] = "  1";
            p[7] = "0.3";
            p[8] = "0.1";
            p[9] = "0.1";
            p[14] = "0.45";
            p[22] = "ped.txt";
            p[23] = "S";
            p.gravar(pasta / "Tavoram.dad");
            std::ofstream(pasta / "dados.txt") << ensaioCovariavel(par.locais);
            std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\nK1 P M\nK2 P M\nK3 P Q\nK4 Q R\nK5 R 0\nK6 0 0\n";
            const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
            ASSERT_TRUE(r.status == 0 || r.status == 2) << r.erro;  // converged or not, the report is whole
            const auto linhas = apoio::linhasDoArquivo(pasta / "dados_V01.Res");
            const int t = apoio::acharLinha(linhas, TITULO1);
            ASSERT_GE(t, 0);
            ASSERT_GE(t, 2);
            relatorios[k].assign(linhas.begin() + t - 2, linhas.end());
            fam[k] = apoio::linhasDoArquivo(pasta / "dados_V01.Fam");
            const auto h = apoio::linhasDoArquivo(pasta / "dados_V01.Het");
            const int th = apoio::acharLinha(h, TITULO1);
            ASSERT_GE(th, 2);
            het[k].assign(h.begin() + th - 2, h.end());
        }
        // The twin's labels turned into the model's.
        for (auto [de, para] : {std::pair{VBLOC, VPARC}, std::pair{C2BLOC, C2PARC}}) {
            const int k = apoio::acharRotulo(relatorios[1], de);
            ASSERT_GE(k, 0) << de;
            relatorios[1][static_cast<std::size_t>(k)].replace(0, de.size(), para);
        }
        EXPECT_EQ(relatorios[0], relatorios[1]);
        EXPECT_EQ(fam[0], fam[1]);
        EXPECT_EQ(het[0], het[1]);
        EXPECT_EQ(apoio::linhasDaTabela(relatorios[0], "Seleção de Clones").size(), 6u);

        const auto& l = relatorios[0];
        const auto& h = het[0];
        EXPECT_NE(apoio::valorDoRotulo(l, "   Beta        = "), 0.0);
        // Second report: h2, h2g (0 after that run's solution) and the three covariate lines.
        const double cov = apoio::valorDoRotulo(l, "   Media Cov   = ");
        apoio::conferirSecao1(h,
                              {{"   h2          = ", apoio::valorDoRotulo(h, "   h2          = ")},
                               {H2G, 0.0},
                               {"   Media geral = ", apoio::valorDoRotulo(h, "   Media geral = ")},
                               {"   Beta        = ", apoio::valorDoRotulo(h, "   Beta        = ")},
                               {"   Media Cov   = ", cov}},
                              std::nullopt, H2G);
        const double u =
            apoio::valorDoRotulo(l, "   Media geral = ") - apoio::valorDoRotulo(l, "   Beta        = ") * cov;
        const double uHet =
            apoio::valorDoRotulo(h, "   Media geral = ") - apoio::valorDoRotulo(h, "   Beta        = ") * cov;
        EXPECT_NEAR(uHet, u, 1e-5 * (1.0 + cov));
        EXPECT_EQ(apoio::linhasDaTabela(h, "Seleção de Clones").size(), 6u);
    }
}

}  // namespace
