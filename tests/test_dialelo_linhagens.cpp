// Reports of the line diallels (models 189 and 198 at one location, 190 and
// 199 at several) with the run-wide results set directly: section 1 in both
// modes at F = 0, 0.5 and 1 worked by hand, the twin models (F = 1), and the
// tables of a small trial with a cross without its father.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Locais.h"
#include "dados/Parcelas.h"
#include "models/Solucao189.h"
#include "models/Solucao190.h"
#include "models/Solucao198.h"
#include "models/Solucao199.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO2;

// Checks the reports against run-wide state, not against a fit: the components and solutions are
// put straight into the shared tables and only the report routines run. Each round goes in a fixed
// order: reiniciarTudo, then instalar, then the settings that vary by case, then rodar, which
// hands back the report and error lines as text. Values set before instalar can be lost, because
// it writes many of the same variables. The fixture adds nothing of its own to TesteLimpo, and the
// tests reset by hand since they go through several cases in one body.
class DialeloLinhagens : public apoio::TesteLimpo {};

// A code written whole: 15 characters, blank-padded (ASCII codes here).
std::string campoA(const std::string& codigo) {
    // resize counts bytes and works both ways: a shorter code is filled with blanks and one over
    // 15 bytes is cut. An accented letter in UTF-8 would take two of the 15.
    std::string s = codigo;
    s.resize(15, ' ');
    return s;
}

// A trial in the run-wide tables: 4 records; parents P1 (A 2.0), P2 (4.0),
// P3 (1.0); crosses X1 = P2 x P1 (CEC 1.0) and X2 = "0" x P1 (CEC -0.5);
// general mean 14.5. At two locations: P2's cell at L1 (T -0.2), P1's at L1
// (0.4) and at L2 (-0.1), P3 without a cell; cross-by-location cells X1L1
// (C 0.5) and X2L2 (-0.3). Components Va 0.8, plot (or cross-by-location
// cell) 0.2 or 0.1, Vfam 0.4, plots 0.2, parent-by-location 0.4, residual 1.0.
constexpr int N = 4, F = 3, K = 2;

// Leaves SOLUCAO::VARC and PARAMETROS::FGENITORES unset, so the caller has to give both
// afterwards. VARC is the component whose meaning changes with the model: the plot at one
// location, the cross-by-location cell at several.
void instalar() {
    // Records, parents and crosses together: 4 + 3 + 2 = 9.
    const int M = N + F + K;
    apoio::alocarTabelas(M, F, 2, 2);
    INDIVIDUOS::INDIVIDUOPAI.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = 2;
    CONSTANTES::NPARCELAS = 2;
    CONSTANTES::NFATOR4 = K;
    CONSTANTES::NFATOR5 = 2;
    CONSTANTES::MAXINDIVIDUOS = M;
    const char* pais[] = {"P1", "P2", "P3"};
    const double A[] = {2.0, 4.0, 1.0};
    // The run-wide tables count from 1 and the C arrays from 0, hence f - 1.
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo(pais[f - 1]);
        DADOS::A(f) = A[f - 1];
    }
    // The diameters are 16 to 19, with mean 17.5, unlike the 14.5 in MEDIAGERAL. A report that
    // took its general mean from the records would therefore fail.
    for (int i = 1; i <= N; ++i) {
        INDIVIDUOS::INDIVIDUOCODIGO(i) = rt::codigo("R" + std::to_string(i));
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = 15.0 + i;
    }
    using namespace FATORES4;
    FATOR4CODIGO.allocate(K, rt::codigoBranco());
    // The 0 fill matters: it stands for an absent father, and X2 keeps it.
    FATOR4PAI.allocate(K, 0);
    FATOR4FAMILIA.allocate(K, 0);
    // Both crosses get 3 records, which does not add up to N = 4. The number serves as a marker
    // that the one-location table test reads back after the report.
    FATOR4INDIVIDUOS.allocate(K, 3);
    DADOS::Q.allocate(K, 0.0);
    FATOR4CODIGO(1) = rt::codigo("X1");
    // Father and mother are held as positions in the parent table, so 2 is P2 and 1 is P1.
    FATOR4PAI(1) = 2;
    FATOR4FAMILIA(1) = 1;
    DADOS::Q(1) = 1.0;
    FATOR4CODIGO(2) = rt::codigo("X2");
    FATOR4FAMILIA(2) = 1;  // no father
    DADOS::Q(2) = -0.5;
    // The locations (read by the several-location reports only).
    CONSTANTES::NLOCAIS = 2;
    CONSTANTES::NCELULASLOCALFAMILIA = 3;
    LOCAIS::LOCALCODIGO.allocate(2, rt::codigoBranco());
    // Holds how many parent cells come before each location's own, so a cell's place in T is this
    // offset plus FAMILIALOCAL. L1 keeps the 0 of the fill; L2 starts after the two cells of L1.
    LOCAIS::LOCALFAMILIAINI.allocate(2, 0);
    LOCAIS::LOCALCODIGO(1) = rt::codigo("L1");
    LOCAIS::LOCALCODIGO(2) = rt::codigo("L2");
    LOCAIS::LOCALFAMILIAINI(2) = 2;
    // Number of the parent's cell within the location, with 0 for no cell, as P3 keeps at both. P1
    // at L2 has 1, so its effect is T(2 + 1) = -0.1.
    FAMILIAS::FAMILIALOCAL.allocate(F, 2, 0);
    // At L1 the cells are numbered P2 first and P1 second, against the order of the parent table.
    // This lets the tables show whether lines follow the parents or the cell numbers.
    FAMILIAS::FAMILIALOCAL(2, 1) = 1;
    FAMILIAS::FAMILIALOCAL(1, 1) = 2;
    FAMILIAS::FAMILIALOCAL(1, 2) = 1;
    DADOS::T.allocate(3, 0.0);
    DADOS::T(1) = -0.2;
    DADOS::T(2) = 0.4;
    DADOS::T(3) = -0.1;
    PARCELAS::PARCELACODIGO.allocate(2, rt::codigoBranco());
    // PARCELACODIGO and C go by the same index, so the code and the effect of a cross-by-location
    // cell must be set in step.
    PARCELAS::PARCELACODIGO(1) = rt::codigo("X1L1");
    PARCELAS::PARCELACODIGO(2) = rt::codigo("X2L2");
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -0.3;
    SOLUCAO::MEDIAGERAL = 14.5;
    SOLUCAO::VARA = 0.8;
    SOLUCAO::VARQ = 0.4;
    SOLUCAO::VARP = 0.2;
    SOLUCAO::VART = 0.4;
    SOLUCAO::VARRESIDUAL = 1.0;
    // 'R' asks for the section with the components; the given-mode cases change it to 'B' after
    // this call. The given values below all differ from one another, so two of them printed in
    // each other's place would be noticed.
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.2;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::C21DADO = 0.15;
    PARAMETROS::C22DADO = 0.05;
    PARAMETROS::C23DADO = 0.12;
}

// Holds the lines as its own strings, so one run's result can still be compared after the tables
// are reset for the next.
struct Saida {
    std::vector<std::string> relatorio, erro;
};
// The channels must exist before the routine writes and stay alive until both sets of lines are
// read, which is why canais is a local declared first.
template <class Rotina>
Saida rodar(Rotina rotina) {
    apoio::Canais canais;
    rotina();
    return {canais.linhasRelatorio(), canais.linhasErro()};
}

// ---- section 1 ---------------------------------------------------------------

// Models 189 and 198 with Va 0.8, Vparc 0.2, Vfam 0.4, residual 1.0, N 4:
//   F = 1: Va 0.4, Ve 1.0, Vf 2.0, h2a 0.2 +- sqrt(0.2/4), h2g (0.4 + 0.4)/2;
//   F = 0: Va 0.8, Ve 1.0 - 0.4, Vf 0.8 + 0.2 + 0.6 + 0.4 = 2.0, h2a 0.4,
//          h2g (0.8 + 4·0.4)/2;
//   F = 0.5: Va 0.8/1.5, Ve 1.0 - 0.25·0.8, Vf 0.8/1.5 + 0.2 + 0.8 + 0.4,
//          h2g (0.8/1.5 + 1.6/2.25)/Vf.
// Given mode: h2, c2, c21 and the mean, whatever F.
TEST_F(DialeloLinhagens, Section1OfTheLineDiallelsInBlocks) {
    // Takes what changes with F and keeps Vparc and Vfam fixed. By the cases below, va is 0.8/(1 +
    // F) and vq is 4·0.4/(1 + F)², so at F = 0.5 they are 0.533 and 0.711. The h2a line also
    // carries its error: 0.2 at F = 1 gives sqrt(0.2/4) = 0.224.
    auto linhas = [](double va, double ve, double vf, double vq) {
        const double h2a = va / vf;
        return std::vector<apoio::LinhaDeValor>{{"   Va          = ", va},
                                                {"   Vparc       = ", 0.2},
                                                {"   Vfam        = ", 0.4},
                                                {"   Ve          = ", ve},
                                                {"   Vf          = ", vf},
                                                {"   h2a         = ", h2a, true, std::sqrt(h2a / N)},
                                                {"   h2g         = ", (va + vq) / vf},
                                                {"   c2parc      = ", 0.2 / vf},
                                                {"   c2fam       = ", 0.4 / vf},
                                                {"   Média geral = ", 14.5}};
    };
    // These are the values instalar puts in H2DADO, C2DADO and C21DADO. C22DADO and C23DADO are
    // set too but have no line in the one-location report.
    const std::vector<apoio::LinhaDeValor> dadas = {{"   h2          = ", 0.2},
                                                    {"   c2          = ", 0.1},
                                                    {"   c21         = ", 0.15},
                                                    {"   Média geral = ", 14.5}};
    // Comes to about 1.933. It is kept unrounded because the ratios h2a, h2g, c2parc and c2fam are
    // all divided by it.
    const double vf05 = 0.8 / 1.5 + 0.2 + 0.8 + 0.4;
    // Model 189 gets FGENITORES 0 but must give the numbers of F = 1: it takes the parents as
    // fully inbred whatever the parameter says. If it read the parameter, its Va would be 0.8 and
    // not 0.4.
    struct {
        const char* nome;
        int modelo;
        double FGENITORES;
        char metodo;
        std::vector<apoio::LinhaDeValor> linhas;
    } casos[] = {
        {"189 (record 25 not read)", 189, 0.0, 'R', linhas(0.4, 1.0, 2.0, 0.4)},
        {"198 F = 1", 198, 1.0, 'R', linhas(0.4, 1.0, 2.0, 0.4)},
        {"198 F = 0", 198, 0.0, 'R', linhas(0.8, 0.6, 2.0, 1.6)},
        {"198 F = 0.5", 198, 0.5, 'R', linhas(0.8 / 1.5, 0.8, vf05, 1.6 / 2.25)},
        {"189 given", 189, 0.0, 'B', dadas},
        {"198 given", 198, 0.3, 'B', dadas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture serves the whole test, not each round of the loop, so the tables of the
        // previous case have to be cleared here before instalar allocates them again.
        apoio::reiniciarTudo();
        instalar();
        SOLUCAO::VARC = 0.2;
        PARAMETROS::FGENITORES = c.FGENITORES;
        // Has to follow instalar, which sets the method back to 'R'.
        PARAMETROS::METODOANALISE = c.metodo;
        const Saida s = rodar([&] {
            if (c.modelo == 189)
                SOLUCAO189::RESOLVER189(apoio::RELATORIO);
            else
                SOLUCAO198::RESOLVER198(apoio::RELATORIO);
        });
        apoio::conferirSecao1(s.relatorio, c.linhas);
        // The parameters are shared by the whole run, so a report must leave them as it found
        // them. Model 189 may not leave a 1 in FGENITORES, and the computed h2a may not end up in
        // H2DADO: at F = 0 it is 0.4 and would show against 0.2.
        EXPECT_EQ(PARAMETROS::FGENITORES, c.FGENITORES);
        EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
    }
}

// Models 190 and 199 with Va 0.8, Vint(d) 0.1, Vfam 0.4, Vparc 0.2, Vint(a)
// 0.4, residual 1.0, N 4 (rgloc = (0.4 + 0.4)/(0.4 + 0.2 + 0.4 + 0.1) at
// every F):
//   F = 1: Va 0.4, Vint(a) 0.2, Ve 1.0, Vf 0.4 + 0.1 + 1.0 + 0.4 + 0.2 + 0.2;
//   F = 0: Va 0.8, Vint(a) 0.4, Ve 1.0 - 0.5·1.2, Vf 1.2 + 0.1 + 0.4 + 0.4 + 0.2,
//          h2g (0.8 + 4·0.4)/Vf;
//   F = 0.5: Va 0.8/1.5, Vint(a) 0.4/1.5, Ve 1.0 - 0.25·1.2, Vf 1.2/1.5 +
//          0.1 + 0.7 + 0.4 + 0.2.
// Given mode: h2, c2, c21, c22, c23 and the mean.
TEST_F(DialeloLinhagens, Section1OfTheLineDiallelsAtSeveralLocations) {
    // Adds vt, the parent-by-location part, which shrinks with F as va does: 0.4/(1 + F), so 0.2
    // at F = 1 and 0.267 at F = 0.5. The rgloc line is a constant, 0.8/1.1 = 0.727, since it uses
    // the components before any scaling by F.
    auto linhas = [](double va, double vt, double ve, double vf, double vq) {
        const double h2a = va / vf;
        return std::vector<apoio::LinhaDeValor>{{"   Va          = ", va},
                                                {"   Vint(d)     = ", 0.1},
                                                {"   Vfam        = ", 0.4},
                                                {"   Vparc       = ", 0.2},
                                                {"   Vint(a)     = ", vt},
                                                {"   Ve          = ", ve},
                                                {"   Vf          = ", vf},
                                                {"   h2a         = ", h2a, true, std::sqrt(h2a / N)},
                                                {"   h2g         = ", (va + vq) / vf},
                                                {"   c2int(d)    = ", 0.1 / vf},
                                                {"   c2fam       = ", 0.4 / vf},
                                                {"   c2parc      = ", 0.2 / vf},
                                                {"   c2int(a)    = ", vt / vf},
                                                {"   rgloc       = ", 0.8 / 1.1},
                                                {"   Média geral = ", 14.5}};
    };
    // All five given ratios are printed here, with c22 and c23 added to those of the one-location
    // models.
    const std::vector<apoio::LinhaDeValor> dadas = {{"   h2          = ", 0.2},  {"   c2          = ", 0.1},
                                                    {"   c21         = ", 0.15}, {"   c22         = ", 0.05},
                                                    {"   c23         = ", 0.12}, {"   Média geral = ", 14.5}};
    // Vf is 2.3 at both F = 0 and F = 1, because the loss in Va and Vint(a), 0.6 together, returns
    // in Ve. Those two cases are told apart by the other lines, not by Vf. At F = 0.5 it is 0.8 +
    // 0.1 + 0.7 + 0.4 + 0.2 = 2.2.
    struct {
        const char* nome;
        int modelo;
        double FGENITORES;
        char metodo;
        std::vector<apoio::LinhaDeValor> linhas;
    } casos[] = {
        {"190 (record 25 not read)", 190, 0.0, 'R', linhas(0.4, 0.2, 1.0, 2.3, 0.4)},
        {"199 F = 1", 199, 1.0, 'R', linhas(0.4, 0.2, 1.0, 2.3, 0.4)},
        {"199 F = 0", 199, 0.0, 'R', linhas(0.8, 0.4, 0.4, 2.3, 1.6)},
        {"199 F = 0.5", 199, 0.5, 'R', linhas(0.8 / 1.5, 0.4 / 1.5, 0.7, 2.2, 1.6 / 2.25)},
        {"190 given", 190, 0.0, 'B', dadas},
        {"199 given", 199, 0.5, 'B', dadas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar();
        // This is Vint(d) here; the plot component, 0.2, comes from VARP. The two differ, so
        // swapping them would change both lines.
        SOLUCAO::VARC = 0.1;
        PARAMETROS::FGENITORES = c.FGENITORES;
        PARAMETROS::METODOANALISE = c.metodo;
        const Saida s = rodar([&] {
            if (c.modelo == 190)
                SOLUCAO190::RESOLVER190(apoio::RELATORIO);
            else
                SOLUCAO199::RESOLVER199(apoio::RELATORIO);
        });
        apoio::conferirSecao1(s.relatorio, c.linhas);
        EXPECT_EQ(PARAMETROS::FGENITORES, c.FGENITORES);
    }
}

// Model 198 at F = 1 writes model 189's report line for line; model 199 at
// F = 1 writes model 190's but for the last digits of section 1, where the
// two sum Vf in their own orders.
TEST_F(DialeloLinhagens, TwinModelsAtFEqualToOne) {
    // Every call starts from fresh tables, so the second model of a pair cannot see anything the
    // first one left. The parameter rotina is generic so that any of the four report functions can
    // be passed.
    auto relatorio = [](auto rotina, double FGENITORES) {
        apoio::reiniciarTudo();
        instalar();
        SOLUCAO::VARC = 0.1;
        // Components whose sums round differently in the two orders.
        SOLUCAO::VARA = 0.1 + 0.7 / 3;
        // With thirds and sevenths the sums are not exact in binary, so the order of adding can
        // change the last digits. The round components of instalar could hide this.
        SOLUCAO::VART = 0.3 / 7;
        SOLUCAO::VARP = 0.2 / 3;
        PARAMETROS::FGENITORES = FGENITORES;
        return rodar([&] { rotina(apoio::RELATORIO); });
    };
    // Model 189 is given 0.25 and model 198 is given 1. The reports can agree only if 189 pays no
    // heed to the parameter.
    const Saida r189 = relatorio(SOLUCAO189::RESOLVER189, 0.25), r198 = relatorio(SOLUCAO198::RESOLVER198, 1.0);
    // Two empty or broken-off reports would also be equal, so the length is checked first.
    EXPECT_GT(r189.relatorio.size(), 30u);
    EXPECT_EQ(r198.relatorio, r189.relatorio);
    EXPECT_EQ(r198.erro, r189.erro);

    const Saida r190 = relatorio(SOLUCAO190::RESOLVER190, 0.25), r199 = relatorio(SOLUCAO199::RESOLVER199, 1.0);
    // Splits the report at the second title: lines before k are compared by value, the rest
    // character by character.
    const int k = apoio::acharLinha(r190.relatorio, TITULO2);
    ASSERT_GT(k, 0);
    // Must stop the test on failure: the loop and the final ranges use the same indexes in both
    // reports.
    ASSERT_EQ(r199.relatorio.size(), r190.relatorio.size());
    for (int l = 0; l < k; ++l) {
        const std::string& a = r190.relatorio[static_cast<std::size_t>(l)];
        const std::string& b = r199.relatorio[static_cast<std::size_t>(l)];
        // The first 17 bytes are the label with its equals sign. In "Média geral" the accented
        // letter takes two bytes in UTF-8, so there the cut falls one byte early and leaves a
        // blank, which stod skips.
        EXPECT_EQ(a.substr(0, 17), b.substr(0, 17));
        // Three leading blanks mark the value lines; stod would throw on a title. It reads just
        // the first number, so the error printed after h2a is not compared. The tolerance lets the
        // sixth decimal differ by one.
        if (a.compare(0, 3, "   ") == 0) { EXPECT_NEAR(std::stod(a.substr(17)), std::stod(b.substr(17)), 1.5e-6) << a; }
    }
    EXPECT_EQ(std::vector<std::string>(r199.relatorio.begin() + k, r199.relatorio.end()),
              std::vector<std::string>(r190.relatorio.begin() + k, r190.relatorio.end()));
}

// ---- the tables ------------------------------------------------------------------
//
// Vgc(X1) = 14.5 + 1.0 + 0.5·(4.0 + 2.0) = 18.5; Vgc(X2) = 14.5 - 0.5 +
// 0.5·(0 + 2.0) = 15.0, its missing father counting 0. Parents ranked P2
// (4.0), P1 (2.0), P3 (1.0): Ganho 4, 3, 7/3.

// Models 189 and 198: codes cut to 7 characters; the report ends with the
// parents (no plants, no BLUPIS) and the channel is closed; the cross
// without its father is named once in the error file.
TEST_F(DialeloLinhagens, TablesOfTheLineDiallelsInBlocks) {
    // One set of expected lines serves both models although F is 0.5, which only model 198 takes
    // into account: the tables use the effects and the mean, not the components scaled by F.
    for (auto rotina : {SOLUCAO189::RESOLVER189, SOLUCAO198::RESOLVER198}) {
        apoio::reiniciarTudo();
        instalar();
        SOLUCAO::VARC = 0.2;
        PARAMETROS::FGENITORES = 0.5;
        const Saida s = rodar([&] { rotina(apoio::RELATORIO); });
        const auto& l = s.relatorio;
        const int cruz = apoio::acharLinha(l, "Seleção de Cruzamentos");
        // Stops the test if the title is out of place, before its position is used to index the
        // lines. The checks on cec and genitores do the same and together fix the order of the
        // sections.
        ASSERT_GT(cruz, apoio::acharLinha(l, TITULO2));
        EXPECT_EQ(l[static_cast<std::size_t>(cruz + 3)], "  Ordem Cruzam.        Vgc Nova Média");
        // Nova Média is the mean of the crosses selected so far: 18.5 with X1 alone, then (18.5 +
        // 15.0)/2 = 16.75 with X2.
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{
                      juntar({campoI(1, 7), campoA7("X1"), campoF(18.5, 10, 4), campoF(18.5, 10, 4)}),
                      juntar({campoI(2, 7), campoA7("X2"), campoF(15.0, 10, 4), campoF(16.75, 10, 4)})}));
        const int cec = apoio::acharLinha(l, "Efeitos CEC");
        ASSERT_GT(cec, cruz);
        // Six lines from the title on, so that the blank lines before and after the effects are
        // checked too.
        EXPECT_EQ(std::vector<std::string>(l.begin() + cec, l.begin() + cec + 6),
                  (std::vector<std::string>{"Efeitos CEC", "Codigo      Efeito", " ",
                                            campoA7("X1") + " " + campoF(1.0, 10, 4),
                                            campoA7("X2") + " " + campoF(-0.5, 10, 4), " "}));
        const int genitores = apoio::acharLinha(l, "Seleção de Genitores");
        ASSERT_GT(genitores, cec);
        EXPECT_EQ(l[static_cast<std::size_t>(genitores + 3)], "  Ordem Genitor          a      Ganho Nova Média");
        // Ganho is the running mean of the ranked effects and Nova Média adds it to 14.5. For P1
        // this is (4.0 + 2.0)/2 = 3.0 and 17.5; for P3, 7/3 and 16.8333.
        auto genitor = [](int n, const char* codigo, double a, double ganho) {
            return juntar(
                {campoI(n, 7), campoA7(codigo), campoF(a, 10, 4), campoF(ganho, 10, 4), campoF(14.5 + ganho, 10, 4)});
        };
        const std::vector<std::string> pais = {genitor(1, "P2", 4.0, 4.0), genitor(2, "P1", 2.0, 3.0),
                                               genitor(3, "P3", 1.0, 7.0 / 3)};
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Genitores"), pais);
        EXPECT_EQ(l.back(), pais.back());
        // Comparing the whole error output, not searching in it, is what proves the warning comes
        // once, even though X2 appears in two tables.
        EXPECT_EQ(s.erro, std::vector<std::string>{"Aviso: o cruzamento X2 não tem um dos genitores (código \"0\"); o "
                                                   "genitor ausente entra no seu Vgc como 0"});
        EXPECT_EQ(FATORES4::FATOR4INDIVIDUOS(1), 3);  // the crosses' record counts are left alone
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

// Models 190 and 199: codes whole under the several-location headings, then
// the location sections: the parents' cells location by location (P3 has
// none), the cross-by-location cells, and T + A; the channel is closed.
TEST_F(DialeloLinhagens, TablesOfTheLineDiallelsAtSeveralLocations) {
    for (auto rotina : {SOLUCAO190::RESOLVER190, SOLUCAO199::RESOLVER199}) {
        apoio::reiniciarTudo();
        instalar();
        SOLUCAO::VARC = 0.1;
        PARAMETROS::FGENITORES = 0.5;
        const Saida s = rodar([&] { rotina(apoio::RELATORIO); });
        const auto& l = s.relatorio;
        const int cruz = apoio::acharLinha(l, "Seleção de Cruzamentos");
        ASSERT_GT(cruz, apoio::acharLinha(l, TITULO2));
        // The code column is 8 characters wider than in the one-location models, 15 against 7, and
        // the heading widens with it. The numeric columns keep their width.
        EXPECT_EQ(l[static_cast<std::size_t>(cruz + 3)], "  Ordem Cruzam.                Vgc Nova Média");
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{
                      juntar({campoI(1, 7), campoA("X1"), campoF(18.5, 10, 4), campoF(18.5, 10, 4)}),
                      juntar({campoI(2, 7), campoA("X2"), campoF(15.0, 10, 4), campoF(16.75, 10, 4)})}));
        const int cec = apoio::acharLinha(l, "Efeitos CEC");
        ASSERT_GT(cec, cruz);
        EXPECT_EQ(std::vector<std::string>(l.begin() + cec, l.begin() + cec + 6),
                  (std::vector<std::string>{"Efeitos CEC", "Codigo              Efeito", " ",
                                            campoA("X1") + " " + campoF(1.0, 10, 4),
                                            campoA("X2") + " " + campoF(-0.5, 10, 4), " "}));
        const int genitores = apoio::acharLinha(l, "Seleção de Genitores");
        ASSERT_GT(genitores, cec);
        EXPECT_EQ(l[static_cast<std::size_t>(genitores + 3)],
                  "  Ordem Genitor                  a      Ganho Nova Média");
        auto genitor = [](int n, const char* codigo, double a, double ganho) {
            return juntar(
                {campoI(n, 7), campoA(codigo), campoF(a, 10, 4), campoF(ganho, 10, 4), campoF(14.5 + ganho, 10, 4)});
        };
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Genitores"),
                  (std::vector<std::string>{genitor(1, "P2", 4.0, 4.0), genitor(2, "P1", 2.0, 3.0),
                                            genitor(3, "P3", 1.0, 7.0 / 3)}));
        const int aditivo = apoio::acharLinha(l, "Interacao Genitor com Local ( Aditivo )");
        ASSERT_GT(aditivo, genitores);
        // This heading stands four lines below its title, one more than in the selection tables.
        EXPECT_EQ(l[static_cast<std::size_t>(aditivo + 4)], "Local           Genitor            Aditivo");
        auto celula = [](const char* local, const char* pai, double v) {
            return campoA(local) + " " + campoA(pai) + " " + campoF(v, 10, 4);
        };
        // Within L1 the expected order is P1, P2, that of the parent table, though the cell of P2
        // comes first in T.
        EXPECT_EQ(
            apoio::linhasDaTabela(l, "Interacao Genitor com Local ( Aditivo )"),
            (std::vector<std::string>{celula("L1", "P1", 0.4), celula("L1", "P2", -0.2), celula("L2", "P1", -0.1)}));
        EXPECT_EQ(apoio::linhasDaTabela(l, "Interacao CEC com Local ( Dominancia )"),
                  (std::vector<std::string>{campoA("X1L1") + " " + campoF(0.5, 10, 4),
                                            campoA("X2L2") + " " + campoF(-0.3, 10, 4)}));
        // Each value is the parent's effect plus its cell: 2.0 + 0.4 = 2.4, 4.0 - 0.2 = 3.8 and
        // 2.0 - 0.1 = 1.9. P3 has an effect of 1.0 but no cell, so it gets no line here either.
        const std::vector<std::string> valores = {celula("L1", "P1", 2.4), celula("L1", "P2", 3.8),
                                                  celula("L2", "P1", 1.9)};
        EXPECT_EQ(apoio::linhasDaTabela(l, "Valor Genetico Aditivo por Local"), valores);
        // These reports end with the values by location, not with the parents' ranking as the
        // one-location ones do.
        EXPECT_EQ(l.back(), valores.back());
        EXPECT_EQ(s.erro, std::vector<std::string>{"Aviso: o cruzamento X2 não tem um dos genitores (código \"0\"); o "
                                                   "genitor ausente entra no seu Vgc como 0"});
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
}

}  // namespace
