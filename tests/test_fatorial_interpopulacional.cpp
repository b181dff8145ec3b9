// Reports of the interpopulation factorials 88 and 91 with the run-wide
// results set directly: section 1 from given components (expected values
// from the model's formulas and worked by hand), the given-proportion
// branch, and the rankings of small trials worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/Solucao91.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO2;

class FatorialInterpopulacional : public apoio::TesteLimpo {};

// N records over the males M1..Mm (record i of male i mod m), one block.
void instalarMachos(int N, int m) {
    apoio::Ensaio e;
    for (int f = 1; f <= m; ++f) e.familias.push_back("M" + std::to_string(f));
    e.blocos = {"B1"};
    for (int i = 0; i < N; ++i) e.registros.push_back({i % m + 1, 1, 0, 1, 10.0});
    apoio::instalar(e);
}

std::vector<std::string> rodar91() {
    apoio::Canais canais;
    SOLUCAO91::RESOLVER91(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// Vgm 1, Vgf 2, Vfm 0.5, Vfml 0.25, Vbloc 0.75, Ve 4.5: Vf 9; 40 records.
TEST_F(FatorialInterpopulacional, Model91Section1FromTheComponents) {
    instalarMachos(40, 4);
    SOLUCAO::VARA = 1;
    SOLUCAO::VARC = 2;
    SOLUCAO::VARQ = 0.5;
    SOLUCAO::VARP = 0.25;
    SOLUCAO::VARU = 0.75;
    SOLUCAO::VARRESIDUAL = 4.5;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar91();
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vgm         = ", 1},
                                                      {"   Vgf         = ", 2},
                                                      {"   Vfm         = ", 0.5},
                                                      {"   Vfml        = ", 0.25},
                                                      {"   Vbloc       = ", 0.75},
                                                      {"   Ve          = ", 4.5},
                                                      {"   Vf          = ", 9},
                                                      {"   c2gm        = ", 1.0 / 9, true},
                                                      {"   c2gf        = ", 2.0 / 9},
                                                      {"   c2fm        = ", 0.5 / 9},
                                                      {"   c2fml       = ", 0.25 / 9},
                                                      {"   c2bloc      = ", 0.75 / 9},
                                                      {"   Média geral = ", 10}}));
    // sqrt(8 x (1/9) / 40) = 0.149071
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   c2gm        = "), "   c2gm        =        0.111111 +-  0.1491");
}

// Given proportions (also on the heterogeneous-variance run's "B" and a
// lower-case "r"): h2, c2, c21, c22 and c24 as the run holds them, no c23.
TEST_F(FatorialInterpopulacional, Model91GivenProportions) {
    for (char metodo : {'B', 'r'}) {
        SCOPED_TRACE(metodo);
        apoio::reiniciarTudo();
        instalarMachos(4, 2);
        PARAMETROS::METODOANALISE = metodo;
        CONSTANTES::MODOBLUPHET = metodo == 'B' ? 1 : 0;
        PARAMETROS::H2DADO = 0.1;
        PARAMETROS::C2DADO = 0.2;
        PARAMETROS::C21DADO = 0.05;
        PARAMETROS::C22DADO = 0.03;
        PARAMETROS::C23DADO = 0.5;
        PARAMETROS::C24DADO = 0.07;
        SOLUCAO::MEDIAGERAL = 10;
        const auto l = rodar91();
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   h2          = ", 0.1},
                                                          {"   c2          = ", 0.2},
                                                          {"   c21         = ", 0.05},
                                                          {"   c22         = ", 0.03},
                                                          {"   c24         = ", 0.07},
                                                          {"   Média geral = ", 10}}));
        EXPECT_EQ(apoio::acharRotulo(l, "   c23"), -1);
    }
}

// Three males, A = 0.5, -0.2, 0.5: M1 and M3 tie and keep their order;
// mean 10. Only the males are ranked.
TEST_F(FatorialInterpopulacional, Model91RanksTheMalesOnly) {
    instalarMachos(6, 3);
    DADOS::A(1) = 0.5;
    DADOS::A(2) = -0.2;
    DADOS::A(3) = 0.5;
    SOLUCAO::VARA = 1;
    SOLUCAO::VARRESIDUAL = 1;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar91();
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GE(t, 0);
    std::vector<std::string> esperado = {TITULO2,
                                         "",
                                         "",
                                         "",
                                         "Selecao de Genotipos ( Aditivo )",
                                         "",
                                         "",
                                         "  Ordem Genotipo         g      u + g      Ganho Nova Média"};
    const struct {
        const char* codigo;
        double g, ganho;
    } linhas[] = {{"M1", 0.5, 0.5}, {"M3", 0.5, 0.5}, {"M2", -0.2, 0.8 / 3}};
    for (int r = 0; r < 3; ++r)
        esperado.push_back(juntar({campoI(r + 1, 7), campoA7(linhas[r].codigo), campoF(linhas[r].g, 10, 4),
                                   campoF(linhas[r].g + 10, 10, 4), campoF(linhas[r].ganho, 10, 4),
                                   campoF(linhas[r].ganho + 10, 10, 4)}));
    EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
    EXPECT_EQ(apoio::acharRotulo(l, "Seleção de Indivíduos"), -1);
}

}  // namespace
