// Section 1 of the stability reports of models 51 to 54 (their own lines,
// in their own order, in REML and in given-ratio mode) and the capacity
// check, with the run-wide results set directly. The expected values are
// worked by hand from the components: Vg = 1, Vparc (or Vbloc) = 0.5,
// Vint = 0.6, the factor-5 Vbloc of model 53 = 0.9, Ve = 4, mean 20, 40
// records, 6 blocks (b), every genotype at each of 3 locations (l = 3),
// plants numbered up to 5 (n).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "models/Solucao51.h"
#include "models/Solucao52.h"
#include "models/Solucao53.h"
#include "models/Solucao54.h"
#include "runtime/Parada.h"
#include "test_estabilidade_apoio.h"

namespace {

using apoio::campoF;
using apoio::TITULO1;
using apoio::TITULO2;

class Modelos51a54 : public apoio::TesteLimpo {};

// Two genotypes at three locations of two blocks each, every block 20.
apoio::EnsaioLocais ensaioTresLocais() {
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2"};
    e.A = {0.5, -0.5};
    e.locais = {"L1", "L2", "L3"};
    for (int l = 1; l <= 3; ++l) e.blocos.insert(e.blocos.end(), {{l, 20.0}, {l, 20.0}});
    for (int l = 1; l <= 3; ++l)
        for (int g = 1; g <= 2; ++g) e.celulas.push_back({g, l, "Q" + std::to_string(g) + std::to_string(l), 0.0});
    e.registros = 40;
    e.arvoreMaxima = 5.0;
    return e;
}

void componentes() {
    SOLUCAO::VARA = 1.0;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARQ = 0.6;
    SOLUCAO::VARP = 0.9;
    SOLUCAO::VARRESIDUAL = 4.0;
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.2;
    PARAMETROS::C21DADO = 0.1;
    PARAMETROS::C22DADO = 0.05;
}

struct Valor {
    std::string rotulo;
    double valor;
};
struct Caso {
    const char* modelo;
    void (*resolver)(int);
    std::vector<Valor> estimadas;  // in their order; h2g carries its error
    double erroH2g;                // sqrt(8 h2g / 40)
    std::vector<std::string> dadas;  // the given-ratio lines, whole
};

// h2mg = Vg / (Vg + Vparc/b + Vint/l + Ve/(n b)) = 1 / (1 + 0.5/6 + 0.2 + 4/30)
// in 51 to 53 (53 leaves its factor-5 Vbloc out); 1 / (1 + 0.2 + 4/30) = 0.75
// in 54. CVe% = 100 sqrt(Ve/n + Vparc) / 20 in 51 and 53, 100 sqrt(Ve) / 20
// in 52 and 54.
const double H2MG = 1.0 / (1.0 + 0.5 / 6.0 + 0.2 + 4.0 / 30.0);  // 0.705882
const double CVE_PARCELA = 5.0 * std::sqrt(1.3);                  // 5.700877

const std::vector<Caso> CASOS = {
    {"51",
     SOLUCAO51::RESOLVER51,
     {{"   Vg          = ", 1.0},
      {"   Vparc       = ", 0.5},
      {"   Vint        = ", 0.6},
      {"   Ve          = ", 4.0},
      {"   Vf          = ", 6.1},
      {"   h2g         = ", 1.0 / 6.1},
      {"   c2parc      = ", 0.5 / 6.1},
      {"   c2int       = ", 0.6 / 6.1},
      {"   h2mg        = ", H2MG},
      {"   Acgen       = ", std::sqrt(H2MG)},
      {"   rgloc       = ", 0.625},
      {"   CVgi%       = ", 5.0},
      {"   CVe%        = ", CVE_PARCELA},
      {"   Média geral = ", 20.0}},
     0.181071,
     {"   h2          =        0.300000", "   c2          =        0.200000", "   c21         =        0.100000",
      "   Média geral =       20.000000"}},
    {"52",
     SOLUCAO52::RESOLVER52,
     {{"   Vg          = ", 1.0},
      {"   Vbloc       = ", 0.5},
      {"   Vint        = ", 0.6},
      {"   Ve          = ", 4.0},
      {"   Vf          = ", 6.1},
      {"   h2g         = ", 1.0 / 6.1},
      {"   h2mg        = ", H2MG},
      {"   Acgen       = ", std::sqrt(H2MG)},
      {"   c2bloc      = ", 0.5 / 6.1},
      {"   c2int       = ", 0.6 / 6.1},
      {"   rgloc       = ", 0.625},
      {"   CVgi%       = ", 5.0},
      {"   CVe%        = ", 10.0},
      {"   Média geral = ", 20.0}},
     0.181071,
     {"   h2          =        0.300000", "   c2          =        0.200000", "   c21         =        0.100000",
      "   Média geral =       20.000000"}},
    {"53",
     SOLUCAO53::RESOLVER53,
     {{"   Vg          = ", 1.0},
      {"   Vparc       = ", 0.5},
      {"   Vint        = ", 0.6},
      {"   Vbloc       = ", 0.9},
      {"   Ve          = ", 4.0},
      {"   Vf          = ", 7.0},
      {"   h2g         = ", 1.0 / 7.0},
      {"   h2mg        = ", H2MG},
      {"   Acgen       = ", std::sqrt(H2MG)},
      {"   c2parc      = ", 0.5 / 7.0},
      {"   c2int       = ", 0.6 / 7.0},
      {"   c2bloc      = ", 0.9 / 7.0},
      {"   rgloc       = ", 0.625},
      {"   CVgi%       = ", 5.0},
      {"   CVe%        = ", CVE_PARCELA},
      {"   Media geral = ", 20.0}},
     0.169031,
     {"   h2          =        0.300000", "   c2          =        0.200000", "   c21         =        0.100000",
      "   c22         =        0.050000", "   Média geral =       20.000000"}},
    {"54",
     SOLUCAO54::RESOLVER54,
     {{"   Vg          = ", 1.0},
      {"   Vint        = ", 0.6},
      {"   Ve          = ", 4.0},
      {"   Vf          = ", 5.6},
      {"   h2g         = ", 1.0 / 5.6},
      {"   h2mg        = ", 0.75},
      {"   Acgen       = ", std::sqrt(0.75)},
      {"   c2int       = ", 0.6 / 5.6},
      {"   rgloc       = ", 0.625},
      {"   CVgi%       = ", 5.0},
      {"   CVe%        = ", 10.0},
      {"   Media geral = ", 20.0}},
     0.188982,
     {"   h2          =        0.300000", "   c21         =        0.100000", "   Média geral =       20.000000"}},
};

// The report's lines from the heading of section 1 to the line before the
// three empty lines of section 2.
std::vector<std::string> secao1(const std::vector<std::string>& linhas) {
    const int t = apoio::acharLinha(linhas, TITULO2);
    if (t < 7) return {};
    return std::vector<std::string>(linhas.begin(), linhas.begin() + (t - 3));
}

TEST_F(Modelos51a54, EstimatedLinesInEachModelsOrder) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE("model " + std::string(c.modelo));
        apoio::reiniciarTudo();
        apoio::instalarLocais(ensaioTresLocais());
        componentes();
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.resolver(apoio::RELATORIO);
        const auto linhas = secao1(canais.linhasRelatorio());
        // Heading, one empty line, then exactly the model's lines.
        ASSERT_EQ(linhas.size(), 4 + c.estimadas.size());
        EXPECT_EQ(linhas[2], TITULO1);
        EXPECT_EQ(linhas[3], "");
        for (std::size_t k = 0; k < c.estimadas.size(); ++k) {
            const Valor& v = c.estimadas[k];
            const std::string& l = linhas[4 + k];
            SCOPED_TRACE(l);
            ASSERT_EQ(l.substr(0, v.rotulo.size()), v.rotulo);  // 17 characters, "é" two bytes
            EXPECT_NEAR(std::stod(l.substr(v.rotulo.size(), 15)), v.valor, 6e-7);
            if (v.rotulo == "   h2g         = ") {
                EXPECT_EQ(l.substr(17 + 15), " +- " + campoF(c.erroH2g, 7, 4));
            } else {
                EXPECT_EQ(rt::nCaracteres(l), 32);
            }
        }
        // Section 1 leaves the run's proportions as it found them.
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
        EXPECT_EQ(PARAMETROS::C21DADO, 0.1);
    }
}

TEST_F(Modelos51a54, GivenProportionsUnlessTheModeIsCapitalR) {
    for (const char modo : {'B', 'r'}) {
        for (const Caso& c : CASOS) {
            SCOPED_TRACE("model " + std::string(c.modelo) + " mode " + modo);
            apoio::reiniciarTudo();
            apoio::instalarLocais(ensaioTresLocais());
            componentes();
            PARAMETROS::METODOANALISE = modo;
            apoio::Canais canais;
            c.resolver(apoio::RELATORIO);
            std::vector<std::string> esperadas = {"", "", TITULO1, ""};
            esperadas.insert(esperadas.end(), c.dadas.begin(), c.dadas.end());
            EXPECT_EQ(secao1(canais.linhasRelatorio()), esperadas);
        }
    }
}

TEST_F(Modelos51a54, LocationsPerGenotypeIsARealQuotient) {
    // 10 genotypes, 25 cells (genotypes 1-5 at three locations, 6-10 at two):
    // l = 2.5, and model 54's h2mg = 1 / (1 + 0.6/2.5 + 4/30).
    apoio::EnsaioLocais e;
    e.locais = {"L1", "L2", "L3"};
    e.blocos = {{1, 10.0}, {2, 12.0}, {3, 14.0}};
    for (int g = 1; g <= 10; ++g) {
        e.genotipos.push_back("G" + std::to_string(g));
        e.A.push_back(0.1 * g);
        for (int l = 1; l <= (g <= 5 ? 3 : 2); ++l) e.celulas.push_back({g, l, "c", 0.0});
    }
    e.registros = 60;
    apoio::instalarLocais(e);
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO54::RESOLVER54(apoio::RELATORIO);
    // b = 3 blocks: Ve/(n b) = 4/15.
    EXPECT_NEAR(apoio::valorDoRotulo(canais.linhasRelatorio(), "   h2mg        = "), 1.0 / (1.0 + 0.24 + 4.0 / 15.0),
                6e-7);
}

TEST_F(Modelos51a54, CapacityExceededStopsAfterSection1WithTheMessageOnTheConsole) {
    for (const int folga : {0, -1}) {
        SCOPED_TRACE(folga);
        apoio::reiniciarTudo();
        apoio::instalarLocais(ensaioTresLocais(), folga);  // N + F = MAXINDIVIDUOS - folga
        componentes();
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        std::ostringstream console;
        rt::setConsole(nullptr, &console);
        int status = 0;
        try {
            SOLUCAO51::RESOLVER51(apoio::RELATORIO);
        } catch (const rt::RunStop& parada) {
            status = parada.status;
        }
        rt::flushAllUnits();
        rt::setConsole(nullptr, nullptr);
        const auto linhas = canais.linhasRelatorio();
        if (folga == 0) {  // equal to the capacity: the report goes on
            EXPECT_EQ(status, 0);
            EXPECT_EQ(console.str(), "");
            EXPECT_GE(apoio::acharLinha(linhas, TITULO2), 0);
            continue;
        }
        EXPECT_NE(status, 0);
        const std::string mensagem = "Número de Indivíduos (   40 ) + Número de Famílias (    2 ) maior que   41";
        EXPECT_EQ(console.str(), "\n\n\n" + mensagem + "\n");
        EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
        EXPECT_GE(apoio::acharRotulo(linhas, "   Média geral = "), 0);
        EXPECT_EQ(linhas.back(), mensagem);
    }
}

}  // namespace
