// The stability frame behind the reports of models 51 to 54: the genotypes
// ranked over all locations and within each location, the location means,
// MHVG, PRVG and MHPRVG, the genotype-by-location effects, with the
// run-wide results set directly and every expected line worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/Solucao51.h"
#include "models/Solucao54.h"
#include "runtime/Parada.h"
#include "test_estabilidade_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO2;

class Estabilidade : public apoio::TesteLimpo {};

// Three genotypes at two locations. Blocks 9, 11 at Loc1 (M = 10) and 18, 22
// at Loc2 (M = 20): general mean 15. A = 1, 0.5, -1; VARA = 4, VARQ = 2.
// Cells (g+ge, genotypic value VG = g+ge + M):
//   A1 GenA Loc1  ge  1.0   2.0  12      B1 GenB Loc1  ge  0.5   1.0  11
//   C1 GenC Loc1  ge -0.5  -1.5   8.5    A2 GenA Loc2  ge -3.0  -2.0  18
//   C2 GenC Loc2  ge  3.0   2.0  22      (GenB is not at Loc2)
apoio::EnsaioLocais ensaioPequeno() {
    apoio::EnsaioLocais e;
    e.genotipos = {"GenA-lote9", "GenB", "GenC"};  // 7 and 8 characters printed
    e.A = {1.0, 0.5, -1.0};
    e.locais = {"Loc1-norte", "Loc2"};
    e.blocos = {{1, 9.0}, {1, 11.0}, {2, 18.0}, {2, 22.0}};
    e.celulas = {{1, 1, "A1", 1.0}, {2, 1, "B1", 0.5}, {3, 1, "C1", -0.5}, {1, 2, "A2", -3.0}, {3, 2, "C2", 3.0}};
    return e;
}

void componentes() {
    SOLUCAO::VARA = 4.0;
    SOLUCAO::VARQ = 2.0;
    SOLUCAO::VARC = 0.5;
    SOLUCAO::VARRESIDUAL = 3.0;
}

std::vector<std::string> titulo(const std::string& t, const std::string& cabecalho) {
    return {"", "", "", t, "", "", cabecalho};
}
void anexar(std::vector<std::string>& l, const std::vector<std::string>& mais) { l.insert(l.end(), mais.begin(), mais.end()); }

// Over all locations, u+g+gem = g (VARQ/2 + VARA)/VARA + 15 = 1.25 g + 15.
std::string linhaTodos(int n, const char* codigo, double g, double ganho, double ugem) {
    return juntar({campoI(n, 7) + " ", campoA7(codigo), campoF(g, 10, 4), campoF(g + 15, 10, 4), campoF(ganho, 10, 4),
                   campoF(ganho + 15, 10, 4), campoF(ugem, 10, 4)});
}
std::string linhaLocal(int n, const char* codigo, double gge, double M, double ganho) {
    return std::string(8, ' ') + juntar({campoI(n, 7) + " ", campoA7(codigo), campoF(gge, 10, 4),
                                         campoF(gge + M, 10, 4), campoF(ganho, 10, 4), campoF(ganho + M, 10, 4)});
}
std::string campoA8(const std::string& c) {
    std::string s = c.substr(0, 8);
    s.resize(8, ' ');
    return s;
}
std::string linhaMHVG(int n, const char* codigo, double v) {
    return campoI(n, 7) + " " + campoA8(codigo) + "    " + campoF(v, 10, 4);
}
std::string linhaRelativa(int n, const char* codigo, double v) {
    return campoI(n, 7) + " " + campoA8(codigo) + "    " + campoF(v, 10, 4) + " " + campoF(v * 15, 10, 4);
}
std::string linhaListagem(const char* codigo, double v) { return campoA7(codigo) + " " + campoF(v, 10, 4); }

// The report from the section-2 heading to its end.
std::vector<std::string> secao2Esperada() {
    std::vector<std::string> l = {"", "", "", TITULO2};
    anexar(l, titulo("Seleção de Genotipos - Todos Locais",
                     "  Ordem Genotipo          g      u + g      Ganho Nova Média    u+g+gem"));
    l.push_back(linhaTodos(1, "GenA-lote9", 1.0, 1.0, 16.25));
    l.push_back(linhaTodos(2, "GenB", 0.5, 0.75, 15.625));
    l.push_back(linhaTodos(3, "GenC", -1.0, 0.5 / 3, 13.75));

    anexar(l, titulo("Seleção de Genotipos por Local", " Local    Ordem Genotipo       g+ge     u+g+ge      Ganho Nova Media"));
    anexar(l, {"", campoA7("Loc1-norte")});
    l.push_back(linhaLocal(1, "GenA-lote9", 2.0, 10, 2.0));
    l.push_back(linhaLocal(2, "GenB", 1.0, 10, 1.5));
    l.push_back(linhaLocal(3, "GenC", -1.5, 10, 0.5));
    anexar(l, {"", campoA7("Loc2")});
    l.push_back(linhaLocal(1, "GenC", 2.0, 20, 2.0));
    l.push_back(linhaLocal(2, "GenA-lote9", -2.0, 20, 0.0));

    // GenA: VG 12 and 18; GenB: 11 at Loc1 alone; GenC: 8.5 and 22.
    //   MHVG   GenA 2/(1/12 + 1/18) = 14.4   GenB 11   GenC 2/(2/17 + 1/22) = 748/61
    //   PRVG   GenA (1.2 + 0.9)/2 = 1.05     GenB 1.1  GenC (0.85 + 1.1)/2 = 0.975
    //   MHPRVG GenA 2/(10/12 + 20/18) = 36/35  GenB 1.1  GenC 2/(20/17 + 10/11) = 374/390
    anexar(l, titulo("Estabilidade de Valores Geneticos ( MHVG )", "  Ordem   Genotipo        MHVG"));
    l.push_back(linhaMHVG(1, "GenA-lote9", 14.4));
    l.push_back(linhaMHVG(2, "GenC", 748.0 / 61.0));
    l.push_back(linhaMHVG(3, "GenB", 11.0));
    anexar(l, titulo("Adaptabilidade de Valores Geneticos ( PRVG )", "  Ordem   Genotipo        PRVG    PRVG*MG"));
    l.push_back(linhaRelativa(1, "GenB", 1.1));
    l.push_back(linhaRelativa(2, "GenA-lote9", 1.05));
    l.push_back(linhaRelativa(3, "GenC", 0.975));
    anexar(l, titulo("Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )",
                     "  Ordem   Genotipo      MHPRVG  MHPRVG*MG"));
    l.push_back(linhaRelativa(1, "GenB", 1.1));
    l.push_back(linhaRelativa(2, "GenA-lote9", 36.0 / 35.0));
    l.push_back(linhaRelativa(3, "GenC", 374.0 / 390.0));

    anexar(l, titulo(" Interacao ge", " Codigo         ge"));
    for (const auto& [c, ge] : std::vector<std::pair<const char*, double>>{
             {"A1", 1.0}, {"B1", 0.5}, {"C1", -0.5}, {"A2", -3.0}, {"C2", 3.0}})
        l.push_back(linhaListagem(c, ge));
    anexar(l, titulo(" Média dos Locais", "  Local      Media"));
    l.push_back(linhaListagem("Loc1-norte", 10.0));
    l.push_back(linhaListagem("Loc2", 20.0));
    return l;
}

std::vector<std::string> desdeSecao2(const std::vector<std::string>& linhas) {
    const int t = apoio::acharLinha(linhas, TITULO2);
    if (t < 3) return {};
    return std::vector<std::string>(linhas.begin() + (t - 3), linhas.end());
}

TEST_F(Estabilidade, RankingsMeasuresAndListingsWorkedByHand) {
    apoio::instalarLocais(ensaioPequeno());
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO51::RESOLVER51(apoio::RELATORIO);
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));  // the routine closed its channel
    EXPECT_EQ(desdeSecao2(canais.linhasRelatorio()), secao2Esperada());
    // Nothing to warn about.
    EXPECT_TRUE(canais.linhasErro().empty());
    // One row character by character, independently of any helper.
    const auto prvg = apoio::linhasDaTabela(canais.linhasRelatorio(), "Adaptabilidade de Valores Geneticos ( PRVG )");
    ASSERT_EQ(prvg.size(), 3u);
    EXPECT_EQ(prvg[1], "      2 GenA-lot        1.0500    15.7500");
}

TEST_F(Estabilidade, SecondCallGivesTheSameTablesAndLeavesNoStateBehind) {
    // The heterogeneous-variance run calls the report again with mode B and
    // its flag set: section 2 is complete and the same from the same inputs.
    apoio::instalarLocais(ensaioPequeno());
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    {
        apoio::Canais canais;
        SOLUCAO51::RESOLVER51(apoio::RELATORIO);
    }
    PARAMETROS::METODOANALISE = 'B';
    CONSTANTES::MODOBLUPHET = 1;
    apoio::Canais canais;
    SOLUCAO51::RESOLVER51(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    EXPECT_EQ(desdeSecao2(linhas), secao2Esperada());
    EXPECT_EQ(apoio::acharLinha(linhas, apoio::TITULO1), 2);
    EXPECT_EQ(apoio::acharRotulo(linhas, "   h2          = "), 4);
}

TEST_F(Estabilidade, EqualMeasuresKeepTheGenotypeOrder) {
    // Two genotypes with the same values everywhere, listed second and
    // third, and a first one below them: every table keeps 2 before 3.
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2", "G3"};
    e.A = {-1.0, 1.0, 1.0};
    e.locais = {"L1", "L2"};
    e.blocos = {{1, 10.0}, {2, 20.0}};
    e.celulas = {{1, 1, "c1", 0.0}, {2, 1, "c2", 0.0}, {3, 1, "c3", 0.0},
                 {1, 2, "d1", 0.0}, {2, 2, "d2", 0.0}, {3, 2, "d3", 0.0}};
    apoio::instalarLocais(e);
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO54::RESOLVER54(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    for (const char* t : {"Seleção de Genotipos - Todos Locais", "Estabilidade de Valores Geneticos ( MHVG )",
                          "Adaptabilidade de Valores Geneticos ( PRVG )",
                          "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"}) {
        SCOPED_TRACE(t);
        const auto linhasT = apoio::linhasDaTabela(linhas, t);
        ASSERT_EQ(linhasT.size(), 3u);
        EXPECT_NE(linhasT[0].find(" G2 "), std::string::npos);
        EXPECT_NE(linhasT[1].find(" G3 "), std::string::npos);
        EXPECT_NE(linhasT[2].find(" G1 "), std::string::npos);
    }
}

TEST_F(Estabilidade, ValuesThatAreNotFiniteArePrintedRankedLastAndWarned) {
    // Loc1's blocks -1 and 1 give M = 0: VG / M is infinite for the genotypes
    // there, so PRVG is infinite (ranked behind the finite one) and the M / VG
    // terms are 0. G2 has VG = 0 at Loc2: 1/VG and M/VG are infinite, so its
    // MHVG and MHPRVG are 0.
    //   G1: VG 2 at Loc1, 23 at Loc2 (M 20): PRVG inf, MHVG 2/(1/2 + 1/23) = 92/25,
    //       MHPRVG 2/(0 + 20/23) = 2.3
    //   G2: VG 0 at Loc2 alone:  MHVG 0, PRVG 0, MHPRVG 0
    //   G3: VG 1 at Loc1 alone:  PRVG inf, MHVG 1, MHPRVG 1 / (0/1) = inf
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2", "G3"};
    e.A = {2.0, -20.0, 1.0};
    e.locais = {"L1", "L2"};
    e.blocos = {{1, -1.0}, {1, 1.0}, {2, 20.0}};
    e.celulas = {{1, 1, "c1", 0.0}, {3, 1, "c3", 0.0}, {1, 2, "d1", 1.0}, {2, 2, "d2", 0.0}};
    apoio::instalarLocais(e);
    componentes();
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO51::RESOLVER51(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();

    const auto mhvg = apoio::linhasDaTabela(linhas, "Estabilidade de Valores Geneticos ( MHVG )");
    ASSERT_EQ(mhvg.size(), 3u);
    EXPECT_EQ(mhvg[0], linhaMHVG(1, "G1", 92.0 / 25.0));
    EXPECT_EQ(mhvg[1], linhaMHVG(2, "G3", 1.0));
    EXPECT_EQ(mhvg[2], linhaMHVG(3, "G2", 0.0));
    // MG = (-1 + 1 + 20)/3; the infinite measures come after the finite one.
    const auto prvg = apoio::linhasDaTabela(linhas, "Adaptabilidade de Valores Geneticos ( PRVG )");
    ASSERT_EQ(prvg.size(), 3u);
    EXPECT_EQ(prvg[0].substr(8, 2), "G2");
    const std::string infinito = "  Infinity";  // F10.4 of an infinite value
    EXPECT_EQ(prvg[1], campoI(2, 7) + " " + campoA8("G1") + "    " + infinito + " " + infinito);
    EXPECT_EQ(prvg[2], campoI(3, 7) + " " + campoA8("G3") + "    " + infinito + " " + infinito);
    const auto mhprvg = apoio::linhasDaTabela(linhas, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )");
    ASSERT_EQ(mhprvg.size(), 3u);
    EXPECT_EQ(mhprvg[0], juntar({campoI(1, 7), campoA8("G1") + "   ", campoF(2.3, 10, 4), campoF(2.3 * 20 / 3, 10, 4)}));
    EXPECT_EQ(mhprvg[1].substr(8, 2), "G2");
    EXPECT_EQ(mhprvg[2].substr(8, 2), "G3");
    EXPECT_NE(mhprvg[2].find("Infinity"), std::string::npos);
    // One warning per table that printed such a value, naming it.
    const auto erros = canais.linhasErro();
    auto avisa = [&](const std::string& t) {
        for (const auto& l : erros)
            if (l.find("\"" + t + "\"") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(avisa("Adaptabilidade de Valores Geneticos ( PRVG )"));
    EXPECT_TRUE(avisa("Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"));
    EXPECT_FALSE(avisa("Estabilidade de Valores Geneticos ( MHVG )"));
    EXPECT_FALSE(avisa("Seleção de Genotipos por Local"));
    EXPECT_EQ(erros.size(), 2u);
}

}  // namespace
