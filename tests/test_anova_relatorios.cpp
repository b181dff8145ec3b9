// The reports of the analysis-of-variance and generic models with the
// run-wide results set directly: model 94's report worked by hand line for
// line, the given-mode lines of every model (any letter but a capital R),
// the capacity stop on the console, the repetitions of models 156 and 157
// read from the first family code, and the variance of a difference of
// the generic models.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/Solucao121.h"
#include "models/Solucao122.h"
#include "models/Solucao156.h"
#include "models/Solucao157.h"
#include "models/Solucao94.h"
#include "models/Solucao99.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class AnovaRelatorios : public apoio::TesteLimpo {};

const std::string CABECALHO = "       FV         GL         SQ         QM          F";

// Three units (family column) in two blocks, two records per cell, each
// cell a plot of its own.
void instalar(const std::vector<std::string>& familias = {"CLONE-LONGO-01", "C2", "C3"}, int folga = 0) {
    apoio::Ensaio e;
    e.familias = familias;
    e.blocos = {"BLOCO-LONGO-1", "B2"};
    const int F = static_cast<int>(familias.size());
    e.parcelas = 2 * F;
    for (int f = 1; f <= F; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 2; ++k) e.registros.push_back({f, b, (f - 1) * 2 + b, k, 10.0 + f + b + k});
    apoio::instalar(e, folga);
}

// The components, the general mean and the mode as the solution leaves them.
void resultados(double VARA, double VARC, double VARRESIDUAL, double MEDIAGERAL, char METODOANALISE) {
    SOLUCAO::VARA = VARA;
    SOLUCAO::VARC = VARC;
    SOLUCAO::VARRESIDUAL = VARRESIDUAL;
    SOLUCAO::MEDIAGERAL = MEDIAGERAL;
    PARAMETROS::METODOANALISE = METODOANALISE;
}

std::string valor(const std::string& rotulo, double v) { return rotulo + campoF(v, 15, 6); }
std::string razao(const std::string& rotulo, double v, double erro) {
    return valor(rotulo, v) + " +- " + campoF(erro, 7, 4);
}
std::string fonte(const std::string& rotulo, int GL, double SQ, double QM, double F) {
    return rotulo + " " + juntar({campoI(GL, 10), campoF(SQ, 10, 4), campoF(QM, 10, 4), campoF(F, 10, 4)});
}
std::string residuo(int GL, double SQ, double QM) {
    return "  Residuo " + juntar({campoI(GL, 10), campoF(SQ, 10, 4), campoF(QM, 10, 4)}) + "          -";
}

// The section-1 lines between the heading's empty line and the first empty
// line after them.
std::vector<std::string> linhasSecao1(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    const int t = apoio::acharLinha(linhas, TITULO1);
    if (t < 0) return r;
    for (int k = t + 2; k < static_cast<int>(linhas.size()) && !linhas[k].empty(); ++k) r.push_back(linhas[k]);
    return r;
}

// ---- model 94 worked by hand ------------------------------------------------------

TEST_F(AnovaRelatorios, Model94ReportWorkedByHand) {
    instalar();
    DADOS::B(1) = 19.0;
    DADOS::B(2) = 21.0;
    // Clones 1 and 3 tie: they keep their table order.
    DADOS::A(1) = 1.5;
    DADOS::A(2) = -0.5;
    DADOS::A(3) = 1.5;
    resultados(2.0, 0.5, 4.0, 20.0, 'R');
    // b = 2 blocks, n = 2 plants, f = 3 clones, N = 12 records.
    const double Vf = 6.5, h2g = 2.0 / 6.5, h2mc = 2.0 / (2.0 + 0.5 / 2 + 4.0 / 4);
    const double cvgi = 100 * std::sqrt(2.0) / 20, cve = 100 * std::sqrt(0.5 + 4.0 / 2) / 20, rg = 2.0 / 2.5;
    // e = Vparc + Ve/n = 2.5; blocks: SQ = 3·((19-20)² + (21-20)²) = 6;
    // clones: QM = b·Vg + e = 6.5.
    const double e = 2.5;

    apoio::Canais canais;
    SOLUCAO94::RESOLVER94(apoio::RELATORIO);
    auto clone = [](int ordem, const std::string& codigo, double g, double ganho) {
        return campoI(ordem, 7) + " " + apoio::campoA7(codigo) + " " +
               juntar({campoF(g, 10, 4), campoF(g + 20, 10, 4), campoF(ganho, 10, 4), campoF(ganho + 20, 10, 4)});
    };
    const std::vector<std::string> esperadas = {
        "",
        "",
        TITULO1,
        "",
        valor("   Vg          = ", 2.0),
        valor("   Vparc       = ", 0.5),
        valor("   Ve          = ", 4.0),
        valor("   Vf          = ", Vf),
        razao("   h2g         = ", h2g, std::sqrt(8 * h2g / 12)),
        valor("   h2aj        = ", 2.0 / 6.0),
        valor("   c2parc      = ", 0.5 / Vf),
        valor("   h2mc        = ", h2mc),
        valor("   Acclon      = ", std::sqrt(h2mc)),
        valor("   CVgi%       = ", cvgi),
        valor("   CVe%        = ", cve),
        valor("   CVr         = ", cvgi / cve),
        valor("   rgbloc      = ", rg),
        valor("   rggd        = ", 2 * rg / (rg + 1)),
        valor("   Média geral = ", 20.0),
        "",
        CABECALHO,
        fonte("Ef. Fixo ", 1, 6.0, 6.0, 6.0 / e),
        fonte(" Progenie", 2, 13.0, 6.5, 6.5 / e),
        residuo(2, 5.0, 2.5),
        "   Dentro          -          - " + campoF(4.0, 10, 4) + "          -",
        "",
        "",
        "",
        "Medias dos Efeitos Fixos",
        "",
        "",
        "Ef. Fixo     Media",
        " BLOCO-L " + campoF(19.0, 10, 4),
        " B2      " + campoF(21.0, 10, 4),
        "",
        "",
        "",
        TITULO2,
        "",
        "",
        "",
        "Seleção de Genotipos",
        "",
        "",
        "  Ordem  Genot.          g       u + g     Ganho Nova Média",
        clone(1, "CLONE-LONGO-01", 1.5, 1.5),
        clone(2, "C3", 1.5, 1.5),
        clone(3, "C2", -0.5, 2.5 / 3),
    };
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
    EXPECT_TRUE(canais.linhasErro().empty());
}

// ---- given proportions ------------------------------------------------------------

// Any letter but a capital R gives the given-mode lines (the heterogeneous-
// variance run's "B", a lowercase "r"); the rest of the report follows.
TEST_F(AnovaRelatorios, GivenModeLinesOfEveryModel) {
    struct Caso {
        const char* nome;
        void (*rotina)(int);
        std::vector<std::string> rotulos;
        std::string seguinte;  // the first line after section 1's empty line
    };
    const Caso casos[] = {
        {"94", SOLUCAO94::RESOLVER94, {"   h2          = ", "   c2          = ", "   Média geral = "}, CABECALHO},
        {"99", SOLUCAO99::RESOLVER99, {"   b2          = ", "   Média geral = "}, CABECALHO},
        {"156", SOLUCAO156::RESOLVER156, {"   c2          = ", "   Média geral = "}, CABECALHO},
        {"157", SOLUCAO157::RESOLVER157, {"   Média geral = "}, CABECALHO},
        {"121", SOLUCAO121::RESOLVER121, {"   h2          = ", "   Média geral = "}, ""},
        {"122", SOLUCAO122::RESOLVER122, {"   h2          = ", "   c2          = ", "   Média geral = "}, ""},
    };
    for (char letra : {'B', 'r'}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " " + letra);
            apoio::reiniciarTudo();
            instalar({"3", "3b", "C3"});
            for (int j = 1; j <= 3; ++j) DADOS::A(j) = 0.1 * j;
            DADOS::B(1) = 9.0;
            DADOS::B(2) = 11.0;
            resultados(1.0, 0.5, 2.0, 10.0, letra);
            PARAMETROS::H2DADO = 0.25;
            PARAMETROS::C2DADO = 0.125;
            apoio::Canais canais;
            c.rotina(apoio::RELATORIO);
            const auto linhas = canais.linhasRelatorio();
            const auto s1 = linhasSecao1(linhas);
            ASSERT_EQ(s1.size(), c.rotulos.size());
            for (std::size_t k = 0; k < s1.size(); ++k) {
                const double v = c.rotulos[k] == "   Média geral = " ? 10.0
                                 : c.rotulos[k] == "   c2          = " ? 0.125
                                                                        : 0.25;
                EXPECT_EQ(s1[k], valor(c.rotulos[k], v));
            }
            const int t = apoio::acharLinha(linhas, TITULO1);
            EXPECT_EQ(linhas[t + 2 + s1.size() + 1], c.seguinte);
        }
    }
}

// ---- capacity -----------------------------------------------------------------------

// Without room for the ranked levels after the records, the message goes to
// the console and the run stops; the report ends with the means (and says
// why), which hold: a stop with results.
TEST_F(AnovaRelatorios, CapacityStopOnTheConsole) {
    for (void (*rotina)(int) : {SOLUCAO94::RESOLVER94, SOLUCAO121::RESOLVER121, SOLUCAO122::RESOLVER122}) {
        apoio::reiniciarTudo();
        instalar();
        CONSTANTES::MAXINDIVIDUOS -= 1;
        resultados(1.0, 0.0, 1.0, 10.0, 'R');
        const auto r = apoio::rodarCapturando([&] { rotina(apoio::RELATORIO); });
        EXPECT_EQ(r.status, rt::EXIT_INCOMPLETE);
        const std::string mensagem = "Número de Indivíduos (   12 ) + Número de Famílias (    3 ) maior que   14";
        EXPECT_NE(r.console.find(mensagem), std::string::npos) << r.console;
        EXPECT_LT(apoio::acharLinha(r.relatorio, TITULO2), 0);
        ASSERT_FALSE(r.relatorio.empty());
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_GE(apoio::acharLinha(r.relatorio, " B2      " + campoF(0.0, 10, 4)), 0);
    }
}

// ---- the repetitions of models 156 and 157 ------------------------------------------------

// r is the integer of the first family code: "4" gives a treatment sum of
// squares of 4·Σ(B - m)² and 3t residual degrees of freedom.
TEST_F(AnovaRelatorios, RepetitionsComeFromTheFirstFamilyCode) {
    for (void (*rotina)(int) : {SOLUCAO156::RESOLVER156, SOLUCAO157::RESOLVER157}) {
        apoio::reiniciarTudo();
        instalar({"4"});
        DADOS::B(1) = 9.0;
        DADOS::B(2) = 12.0;
        resultados(0.0, 0.5, 2.0, 10.5, 'R');
        ARVORES::ARVOREMAXIMA = 2.0;
        const bool comParcelas = rotina == SOLUCAO156::RESOLVER156;
        const double e = comParcelas ? 0.5 + 2.0 / 2 : 2.0;
        apoio::Canais canais;
        rotina(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        const int c = apoio::acharLinha(linhas, CABECALHO);
        ASSERT_GE(c, 0);
        const double SQ = 4 * (2.25 + 2.25);
        EXPECT_EQ(linhas[c + 1], fonte(" Tratam. ", 1, SQ, SQ, SQ / e));
        EXPECT_EQ(linhas[c + 2], residuo(6, 6 * e, e));
        EXPECT_EQ(linhas[c + 3], comParcelas ? "   Dentro          -          - " + campoF(2.0, 10, 4) + "          -" : "");
        // The treatment means, not ranked, and nothing after them.
        const std::vector<std::string> fim = {"Medias de Tratamentos", "", "", " Tratam.     Valor",
                                              " BLOCO-L " + campoF(9.0, 10, 4), " B2      " + campoF(12.0, 10, 4)};
        ASSERT_GE(linhas.size(), fim.size());
        EXPECT_EQ(std::vector<std::string>(linhas.end() - 6, linhas.end()), fim);
    }
}

// A first code that is no integer ends the report after the table's
// heading with the message, in the error file too; section 1 before it
// holds: a stop with results.
TEST_F(AnovaRelatorios, FirstFamilyCodeThatIsNoIntegerStops) {
    for (void (*rotina)(int) : {SOLUCAO156::RESOLVER156, SOLUCAO157::RESOLVER157}) {
        apoio::reiniciarTudo();
        instalar({"X4"});
        resultados(0.0, 0.0, 2.0, 10.0, 'R');
        const auto r = apoio::rodarCapturando([&] { rotina(apoio::RELATORIO); });
        EXPECT_EQ(r.status, rt::EXIT_INCOMPLETE);
        ASSERT_EQ(r.erro.size(), 1u);
        EXPECT_NE(r.erro[0].find("\"X4\""), std::string::npos) << r.erro[0];
        ASSERT_GE(r.relatorio.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(r.relatorio.end() - 5, r.relatorio.end()),
                  (std::vector<std::string>{CABECALHO, "", "", "", r.erro[0]}));
        EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Média geral = "), 0);
    }
}

// ---- the generic models ---------------------------------------------------------------

// Vard divides by the levels of random effect 1 alone: 10 levels and Ve = 5
// give Vard = 1 and Sed = 1, whatever the records and fixed levels.
TEST_F(AnovaRelatorios, VarianceOfADifferenceDividesByTheLevelsOfEffect1) {
    std::vector<std::string> niveis;
    for (int k = 1; k <= 10; ++k) niveis.push_back("E" + std::to_string(k));
    for (void (*rotina)(int) : {SOLUCAO121::RESOLVER121, SOLUCAO122::RESOLVER122}) {
        apoio::reiniciarTudo();
        instalar(niveis);
        resultados(3.0, 0.0, 5.0, 10.0, 'R');
        apoio::Canais canais;
        rotina(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   Vard        = "), valor("   Vard        = ", 1.0));
        EXPECT_EQ(apoio::linhaDoRotulo(linhas, "   Sed         = "), valor("   Sed         = ", 1.0));
        // Model 121 alone has CVe%, model 122 alone V2 and c2e2.
        const bool m121 = rotina == SOLUCAO121::RESOLVER121;
        EXPECT_EQ(apoio::acharRotulo(linhas, "   CVe%        = ") >= 0, m121);
        EXPECT_EQ(apoio::acharRotulo(linhas, "   V2          = ") >= 0, !m121);
        EXPECT_EQ(apoio::acharRotulo(linhas, "   c2e2        = ") >= 0, !m121);
        EXPECT_EQ(apoio::linhasDaTabela(linhas, "Efeito Aleatorio 1").size(), 10u);
    }
}

}  // namespace
