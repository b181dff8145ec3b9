// The covariate reports of crosses, full-sib progenies and clones (models
// 139, 140, 145, 146 and 163) with the run-wide results set directly:
// section 1 from given components (the expected values worked by hand or
// from the models' formulas), the given-proportion and second-run forms,
// the weights of the plants' deviations (the single-precision 1.4), the
// tables' layouts, the per-family values of model 163 and the capacity check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Parcelas.h"
#include "models/Solucao139.h"
#include "models/Solucao140.h"
#include "models/Solucao145.h"
#include "models/Solucao146.h"
#include "models/Solucao163.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class CovariavelRelatorio : public apoio::TesteLimpo {};

// ---- a trial as the readers leave it ------------------------------------------------

// One record: its family (male), block, plot (female), factor-4 level
// (cross, cell, clone) and factor-5 level (plot of model 139), 1-based; tree,
// covariate and trait.
struct Registro {
    int familia, bloco, parcela, fator4, fator5, arvore;
    double x, y;
};
struct Ensaio {
    std::vector<std::string> familias, blocos, parcelas, fatores4;
    int fatores5 = 0;
    std::vector<Registro> registros;
};

// Installs the trial with a covariate column, its record arrays as the
// sizing step leaves them (N + F + plots + factor-4 levels slots, the
// capacity MAXINDIVIDUOS); a factor-4 level's family and plot are those of
// its first record.
void instalar(const Ensaio& e) {
    const int folga = static_cast<int>(e.parcelas.size() + e.fatores4.size());
    apoio::Ensaio b;
    b.familias = e.familias;
    b.blocos = e.blocos;
    b.parcelas = static_cast<int>(e.parcelas.size());
    for (const Registro& r : e.registros) b.registros.push_back({r.familia, r.bloco, r.parcela, r.arvore, r.y});
    apoio::instalar(b, folga);
    const int M = static_cast<int>(INDIVIDUOS::INDIVIDUOVALOR.size());
    const int K = static_cast<int>(e.fatores4.size());
    CONSTANTES::NFATOR4 = K;
    CONSTANTES::NFATOR5 = e.fatores5;
    CONSTANTES::NFATOR7 = 1;
    PARCELAS::PARCELACODIGO.allocate(std::max(b.parcelas, 1), rt::codigoBranco());
    for (int p = 1; p <= b.parcelas; ++p) PARCELAS::PARCELACODIGO(p) = rt::codigo(e.parcelas[p - 1]);
    FATORES4::FATOR4CODIGO.allocate(std::max(K, 1), rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(std::max(K, 1), 0);
    FATORES4::FATOR4PARCELA.allocate(std::max(K, 1), 0);
    for (int k = 1; k <= K; ++k) FATORES4::FATOR4CODIGO(k) = rt::codigo(e.fatores4[k - 1]);
    DADOS::Q.allocate(std::max(K, 1), 0.0);
    DADOS::P.allocate(std::max(e.fatores5, 1), 0.0);
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR7.allocate(M, 0.0);
    SOLUCAO::VARFAM.allocate(std::max(static_cast<int>(e.familias.size()), 1), 0.0);
    for (int i = 1; i <= static_cast<int>(e.registros.size()); ++i) {
        const Registro& r = e.registros[static_cast<std::size_t>(i - 1)];
        INDIVIDUOS::INDIVIDUOFATOR4(i) = r.fator4;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = r.fator5;
        INDIVIDUOS::INDIVIDUOFATOR7(i) = r.x;
        if (r.fator4 >= 1 && FATORES4::FATOR4FAMILIA(r.fator4) == 0) {
            FATORES4::FATOR4FAMILIA(r.fator4) = r.familia;
            FATORES4::FATOR4PARCELA(r.fator4) = r.parcela;
        }
    }
}

// The report lines of one call of `rotina` on fresh channels.
std::vector<std::string> relatorio(const std::function<void(int)>& rotina) {
    apoio::Canais canais;
    rotina(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// The lines from the title `titulo` to the next blank line after its rows.
std::vector<std::string> tabela(const std::vector<std::string>& l, const std::string& titulo) {
    const int t = apoio::acharLinha(l, titulo);
    if (t < 0) return {};
    std::vector<std::string> r(l.begin() + t, l.begin() + t + 3);  // title, two blank lines
    for (int k = t + 3; k < static_cast<int>(l.size()) && !l[k].empty(); ++k) r.push_back(l[k]);
    return r;
}

const double FATORCLONE = static_cast<double>(1.4f);  // 1.39999997615814...

// ---- the factorials 139 and 140 ---------------------------------------------------

// nm males x nf females, nb blocks, n plants of each cross per block, the
// plot of model 139 being the cross in its block; trait 20, covariate 0.
Ensaio fatorial(int nm, int nf, int nb, int n) {
    Ensaio e;
    for (int m = 1; m <= nm; ++m) e.familias.push_back("M" + std::to_string(m));
    for (int f = 1; f <= nf; ++f) e.parcelas.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    for (int m = 1; m <= nm; ++m)
        for (int f = 1; f <= nf; ++f) e.fatores4.push_back("M" + std::to_string(m) + "F" + std::to_string(f));
    e.fatores5 = nm * nf * nb;
    for (int b = 1; b <= nb; ++b)
        for (int m = 1; m <= nm; ++m)
            for (int f = 1; f <= nf; ++f)
                for (int k = 1; k <= n; ++k) {
                    const int cruz = (m - 1) * nf + f;
                    e.registros.push_back({m, b, f, cruz, (b - 1) * nm * nf + cruz, k, 0.0, 20.0});
                }
    return e;
}

// Model 139's worked example: Vgm 1, Vgf 1, Vcec 0.5, Vparc 0.5, Ve 7 over
// 128 records: Vf 10, Va 4, h2am = h2af = h2a = 0.4 (error sqrt(32 x 0.4 /
// 128) = 0.3162), h2dom 0.2, h2g 0.6, c2cec = c2parc = 0.05; the adjusted
// mean 10 and 14 plants per plot: CVgi% 100 sqrt(2)/10, CVe%
// 100 sqrt(7/14 + 0.5)/10 = 10. The records' weight afterwards is
// (Vgm + Vgf)/Ve = 2/7, not the printed 0.4: the one record 3.5 above its
// fitted value has a = 2/7 x 3.5 = 1 and d = 3 x 0.5/7 x 3.5 = 0.75.
TEST_F(CovariavelRelatorio, Model139Section1AndTheWeightItLeaves) {
    Ensaio e = fatorial(4, 4, 2, 4);
    e.registros[0].y = 23.5;
    for (auto& r : e.registros) r.x = 2.0;
    instalar(e);
    ARVORES::ARVOREMAXIMA = 14;
    apoio::componentes(1, 1, 0.5, 0.5, 0, 7, 9);  // MEDIAGERAL 9: with beta 0.5 x 2, the adjusted mean 10
    SOLUCAO::BETACOVARIAVEL = 0.5;
    for (int b = 1; b <= 2; ++b) DADOS::B(b) = 19;  // y - fitted = y - (19 + 0.5 x 2) = y - 20
    PARAMETROS::METODOANALISE = 'R';
    const auto l = relatorio(SOLUCAO139::RESOLVER139);
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vgm         = ", 1},
                                                      {"   Vgf         = ", 1},
                                                      {"   Va          = ", 4},
                                                      {"   Vcec        = ", 0.5},
                                                      {"   Vparc       = ", 0.5},
                                                      {"   Ve          = ", 7},
                                                      {"   Vf          = ", 10},
                                                      {"   h2am        = ", 0.4, true, 0.3162},
                                                      {"   h2af        = ", 0.4},
                                                      {"   c2cec       = ", 0.05},
                                                      {"   h2dom       = ", 0.2},
                                                      {"   h2a         = ", 0.4, false},
                                                      {"   h2g         = ", 0.6},
                                                      {"   c2parc      = ", 0.05},
                                                      {"   CVgi%       = ", 100 * std::sqrt(2.0) / 10},
                                                      {"   CVe%        = ", 10},
                                                      {"   Media geral = ", 10},
                                                      {"   Beta        = ", 0.5},
                                                      {"   Media Cov   = ", 2}}));
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   CVgi%       = "), "   CVgi%       =       14.142136");
    const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), 128u);
    EXPECT_EQ(individuos[0], juntar({campoI(1, 7), campoA7("B1"), campoA7("M1F1"), campoI(1, 7), campoF(23.5, 10, 4),
                                     campoF(1, 10, 4), campoF(11, 10, 4), campoF(1, 10, 4), campoF(11, 10, 4),
                                     campoF(0.75, 10, 4), campoF(1.75, 10, 4)}));
}

// The worked record: Vgm = Vgf = 1, Vcec 0.7, Ve 7 (ka 2/7, kd 0.3), the
// adjusted mean 12, A(male) 0.5, C(female) 0.2, B 10, beta 0.5, covariate 2,
// Q 0.3 and y 15.5 (model 139: its plot 0.35 and y 15.85): fitted 12,
// a = 0.7 + 2/7 x 3.5 = 1.7, u+a 13.7, d = 0.3 + 0.3 x 3.5 = 1.35, g 3.05;
// its cross's Vgc = 12 + 0.3 + 0.5 + 0.2 = 13. With given proportions
// h2 = c2 = 0.2, c21 = 0.1: ka 0.8 (model 139 with c22 = 0.1: 1.0), kd 0.6
// (c22 = 0.1: 0.75).
TEST_F(CovariavelRelatorio, FactorialRecordWorkedByHand) {
    const struct {
        int modelo;
        char metodo;
        double c22, a, d;
    } casos[] = {
        {140, 'R', 0, 1.7, 1.35},          {139, 'R', 0, 1.7, 1.35},
        {140, 'B', 0, 0.7 + 0.8 * 3.5, 0.3 + 0.6 * 3.5}, {140, 'B', 0.1, 0.7 + 0.8 * 3.5, 0.3 + 0.75 * 3.5},
        {139, 'B', 0.1, 0.7 + 1.0 * 3.5, 0.3 + 0.75 * 3.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + c.metodo + std::to_string(c.c22));
        apoio::reiniciarTudo();
        Ensaio e = fatorial(1, 1, 1, 1);
        e.registros[0].x = 2;
        e.registros[0].y = c.modelo == 139 ? 15.85 : 15.5;
        instalar(e);
        apoio::componentes(1, 1, 0.7, 0, 0, 7, 11);  // 11 + 0.5 x 2 = 12
        SOLUCAO::BETACOVARIAVEL = 0.5;
        DADOS::A(1) = 0.5;
        DADOS::C(1) = 0.2;
        DADOS::B(1) = 10;
        DADOS::Q(1) = 0.3;
        DADOS::P(1) = 0.35;
        PARAMETROS::METODOANALISE = c.metodo;
        CONSTANTES::MODOBLUPHET = c.metodo == 'R' ? 0 : 1;  // these reports do not read it
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C2DADO = 0.2;
        PARAMETROS::C21DADO = 0.1;
        PARAMETROS::C22DADO = c.c22;
        const auto l = relatorio(c.modelo == 139 ? SOLUCAO139::RESOLVER139 : SOLUCAO140::RESOLVER140);
        EXPECT_EQ(apoio::acharLinha(l, TITULO1), 2);  // on both runs
        EXPECT_EQ(tabela(l, "Seleção de Cruzamentos"),
                  (std::vector<std::string>{"Seleção de Cruzamentos", "", "", "  Ordem Cruzam.        Vgc Nova Media ",
                                            juntar({campoI(1, 7), campoA7("M1F1"), campoF(13, 10, 4), campoF(13, 10, 4)})}));
        const auto ind = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(ind.size(), 1u);
        EXPECT_EQ(ind[0], juntar({campoI(1, 7), campoA7("B1"), campoA7("M1F1"), campoI(1, 7),
                                  campoF(c.modelo == 139 ? 15.85 : 15.5, 10, 4), campoF(c.a, 10, 4),
                                  campoF(c.a + 12, 10, 4), campoF(c.a, 10, 4), campoF(c.a + 12, 10, 4),
                                  campoF(c.d, 10, 4), campoF(c.a + c.d, 10, 4)}));
    }
}

// Section 1 of the two factorials by their method letter: the plots' lines
// (Vparc, c2parc, c22) are model 139's only; a given-proportion run (a
// lower-case r too) shows the given lines and no component.
TEST_F(CovariavelRelatorio, FactorialSection1Branches) {
    const struct {
        int modelo;
        char metodo;
        std::vector<std::string> rotulos;
    } casos[] = {
        {140, 'R', {"   Vgm         = ", "   Vgf         = ", "   Va          = ", "   Vcec        = ", "   Ve          = ",
                    "   Vf          = ", "   h2am        = ", "   h2af        = ", "   c2cec       = ", "   h2dom       = ",
                    "   h2a         = ", "   h2g         = ", "   CVgi%       = ", "   CVe%        = "}},
        {139, 'B', {"   h2          = ", "   c2          = ", "   c21         = ", "   c22         = "}},
        {140, 'r', {"   h2          = ", "   c2          = ", "   c21         = "}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + c.metodo);
        apoio::reiniciarTudo();
        instalar(fatorial(2, 2, 1, 1));
        apoio::componentes(1, 1, 0.5, 0.5, 0, 2, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        const auto l = relatorio(c.modelo == 139 ? SOLUCAO139::RESOLVER139 : SOLUCAO140::RESOLVER140);
        std::vector<std::string> esperado = {"", "", TITULO1, ""};
        for (const auto& r : c.rotulos) esperado.push_back(r);
        for (const char* r : {"   Media geral = ", "   Beta        = ", "   Media Cov   = "}) esperado.push_back(r);
        ASSERT_GE(l.size(), esperado.size());
        for (std::size_t k = 0; k < esperado.size(); ++k)
            EXPECT_EQ(l[k].substr(0, esperado[k].size()), esperado[k]) << k;
        EXPECT_EQ(l[esperado.size() + 3], TITULO2);
        if (c.modelo == 140 && c.metodo == 'R') {  // CVe% without the plots: 100 sqrt(2)/20
            EXPECT_NEAR(apoio::valorDoRotulo(l, "   CVe%        = "), 100 * std::sqrt(2.0) / 20, 5e-7);
        }
    }
}

// Three males A = 0.5, -0.2, 0.5 around the adjusted mean 10: M1 and M3 tie
// and keep their order; every level table is headed "Clone".
TEST_F(CovariavelRelatorio, FactorialLevelTablesAddTheAdjustedMean) {
    instalar(fatorial(3, 1, 1, 1));
    DADOS::A(1) = 0.5;
    DADOS::A(2) = -0.2;
    DADOS::A(3) = 0.5;
    for (int i = 1; i <= 3; ++i) INDIVIDUOS::INDIVIDUOFATOR7(i) = 4.0;
    apoio::componentes(1, 1, 1, 1, 0, 1, 8);
    SOLUCAO::BETACOVARIAVEL = 0.5;  // 8 + 0.5 x 4 = 10
    PARAMETROS::METODOANALISE = 'R';
    const auto l = relatorio(SOLUCAO140::RESOLVER140);
    const std::string cabecalho = "  Ordem   Clone          g      u + g      Ganho Nova Média";
    const struct {
        const char* codigo;
        double g, ganho;
    } linhas[] = {{"M1", 0.5, 0.5}, {"M3", 0.5, 0.5}, {"M2", -0.2, 0.8 / 3}};
    std::vector<std::string> esperado = {"Seleção de Machos ", "", "", cabecalho};
    for (int r = 0; r < 3; ++r)
        esperado.push_back(juntar({campoI(r + 1, 7), campoA7(linhas[r].codigo), campoF(linhas[r].g, 10, 4),
                                   campoF(linhas[r].g + 10, 10, 4), campoF(linhas[r].ganho, 10, 4),
                                   campoF(linhas[r].ganho + 10, 10, 4)}));
    EXPECT_EQ(tabela(l, "Seleção de Machos "), esperado);
    EXPECT_EQ(tabela(l, "Seleção de Femeas ")[3], cabecalho);
    EXPECT_EQ(tabela(l, "Seleção pela CEC ")[3], cabecalho);
}

// ---- the full-sib reports 145 and 146 -------------------------------------------

// Two progenies in two blocks, one plot per progeny and block, two plants
// each (model 146: the progeny-by-location cell of the plot's block pair).
Ensaio irmaos(bool interacao) {
    Ensaio e;
    e.familias = {"P1", "P2"};
    e.blocos = {"B1", "B2"};
    e.parcelas = {"P1B1", "P1B2", "P2B1", "P2B2"};
    if (interacao) e.fatores4 = {"P1L1", "P2L1"};
    const double x[8] = {4.0, 5.0, 6.0, 5.0, 4.5, 5.5, 5.0, 5.0};
    const double y[8] = {21.0, 22.4, 23.1, 21.7, 20.2, 22.9, 23.8, 22.2};
    int i = 0;
    for (int f = 1; f <= 2; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int k = 1; k <= 2; ++k, ++i)
                e.registros.push_back({f, b, (f - 1) * 2 + b, interacao ? f : 0, 0, k, x[i], y[i]});
    return e;
}

void solucaoIrmaos() {
    DADOS::A(1) = 0.4;
    DADOS::A(2) = -0.3;
    DADOS::B(1) = 17.5;
    DADOS::B(2) = 18.0;
    const double C[4] = {0.1, -0.1, 0.2, -0.2};
    for (int p = 1; p <= 4; ++p) DADOS::C(p) = C[p - 1];
    if (CONSTANTES::NFATOR4 > 0) {
        DADOS::Q(1) = 0.15;
        DADOS::Q(2) = -0.05;
    }
    SOLUCAO::BETACOVARIAVEL = 0.8;
    SOLUCAO::MEDIAGERAL = 17.75;
}

// Model 145 by REML: Vg 0.5, Vparc 0.25, Vdentro 2 over 8 records in 2
// blocks of plots of 2 plants: Vf 2.75, h2a 1/2.75 (error sqrt(16 h2a/8)),
// c2parc, h2mp = 0.5/(0.5 + 0.25/2 + 2/4) = 0.5/1.125, Acprog its root,
// h2ad 0.25. The three tables, laid out whole: each plant's value
// A(f) + w (y - (0.8 x + B + A + C)) with w = 1.39999998 x 0.25 as a potential
// clone and 0.25 as a potential parent; the progenies by A. H2DADO is left
// holding the parent weight.
TEST_F(CovariavelRelatorio, Model145Section1AndItsThreeTables) {
    const Ensaio e = irmaos(false);
    instalar(e);
    solucaoIrmaos();
    apoio::componentes(0.5, 0.25, 0, 0, 0, 2, 17.75);
    PARAMETROS::METODOANALISE = 'R';
    const auto l = relatorio([](int u) { SOLUCAO145::RESOLVER145(u, 1.0); });
    double xm = 0;
    for (const auto& r : e.registros) xm += r.x / 8;
    const double media = 17.75 + 0.8 * xm;
    const double h2a = 1 / 2.75;
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vg          = ", 0.5},
                                                      {"   Vparc       = ", 0.25},
                                                      {"   Vdentro     = ", 2},
                                                      {"   Vf          = ", 2.75},
                                                      {"   h2a         = ", h2a, true, std::sqrt(16 * h2a / 8)},
                                                      {"   c2parc      = ", 0.25 / 2.75},
                                                      {"   h2mp        = ", 0.5 / 1.125},
                                                      {"   Acprog      = ", std::sqrt(0.5 / 1.125)},
                                                      {"   h2ad        = ", 0.25},
                                                      {"   Media geral = ", media},
                                                      {"   Beta        = ", 0.8},
                                                      {"   Media Cov   = ", xm}}));
    EXPECT_EQ(PARAMETROS::H2DADO, 0.25);

    const double A[2] = {0.4, -0.3}, B[2] = {17.5, 18.0}, C[4] = {0.1, -0.1, 0.2, -0.2};
    auto plantas = [&](const std::string& titulo, const std::string& colunas, double w) {
        std::vector<std::pair<double, int>> v;
        for (int i = 0; i < 8; ++i) {
            const auto& r = e.registros[static_cast<std::size_t>(i)];
            const double a = A[r.familia - 1];
            v.push_back({a + w * (r.y - (0.8 * r.x + B[r.bloco - 1] + a + C[r.parcela - 1])), i});
        }
        std::stable_sort(v.begin(), v.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
        std::vector<std::string> t = {titulo, "", "", "  Ordem   Bloco Familia Individ" + colunas};
        double soma = 0;
        for (int k = 0; k < 8; ++k) {
            const auto& r = e.registros[static_cast<std::size_t>(v[static_cast<std::size_t>(k)].second)];
            const double g = v[static_cast<std::size_t>(k)].first;
            soma += g;
            t.push_back(juntar({campoI(k + 1, 7), campoA7(e.blocos[r.bloco - 1]), campoA7(e.familias[r.familia - 1]),
                                campoI(r.arvore, 7), campoF(r.y, 10, 4), campoF(g, 10, 4), campoF(g + media, 10, 4),
                                campoF(soma / (k + 1), 10, 4), campoF(soma / (k + 1) + media, 10, 4)}));
        }
        return t;
    };
    EXPECT_EQ(tabela(l, "Seleção de Indivíduos ( Clones Potenciais )"),
              plantas("Seleção de Indivíduos ( Clones Potenciais )",
                      "          f          g        u+g      Ganho Nova Média", FATORCLONE * 0.25));
    EXPECT_EQ(tabela(l, "Seleção de Progenies"),
              (std::vector<std::string>{
                  "Seleção de Progenies", "", "", "  Ordem Progenie          g      Ganho Nova Média",
                  juntar({campoI(1, 7), campoA7("P1"), campoF(0.4, 10, 4), campoF(0.4, 10, 4), campoF(0.4 + media, 10, 4)}),
                  juntar({campoI(2, 7), campoA7("P2"), campoF(-0.3, 10, 4), campoF(0.05, 10, 4),
                          campoF(0.05 + media, 10, 4)})}));
    EXPECT_EQ(tabela(l, "Seleção de Indivíduos ( Genitores Potenciais )"),
              plantas("Seleção de Indivíduos ( Genitores Potenciais )",
                      "          f          a        u+a      Ganho Nova Média", 0.25));
    EXPECT_EQ(l.back(), plantas("", "", 0.25).back());  // the report ends with the last parent's row
}

// Model 146's tables: the cell's code under "Int", the unaccented titles,
// "Árvore", nine blanks before the progenies' "g"; the cell's effect is
// taken out of a plant's deviation and not added back. Section 1 with its
// ten lines: Vg 1, Vparc 0.5, Vint 0.5, Vdentro 2: Vf 4, h2a 0.5, c2parc =
// c2int = 0.125, h2ad 0.5, rgloc 1/1.5.
TEST_F(CovariavelRelatorio, Model146Section1AndItsTables) {
    const Ensaio e = irmaos(true);
    instalar(e);
    solucaoIrmaos();
    apoio::componentes(1, 0.5, 0.5, 0, 0, 2, 17.75);
    PARAMETROS::METODOANALISE = 'R';
    const auto l = relatorio([](int u) { SOLUCAO146::RESOLVER146(u, 1.0); });
    double xm = 0;
    for (const auto& r : e.registros) xm += r.x / 8;
    const double media = 17.75 + 0.8 * xm;
    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vg          = ", 1},
                                                      {"   Vparc       = ", 0.5},
                                                      {"   Vint        = ", 0.5},
                                                      {"   Vdentro     = ", 2},
                                                      {"   Vf          = ", 4},
                                                      {"   h2a         = ", 0.5, true, std::sqrt(16 * 0.5 / 8)},
                                                      {"   c2parc      = ", 0.125},
                                                      {"   c2int       = ", 0.125},
                                                      {"   h2ad        = ", 0.5},
                                                      {"   rgloc       = ", 1 / 1.5},
                                                      {"   Media geral = ", media},
                                                      {"   Beta        = ", 0.8},
                                                      {"   Media Cov   = ", xm}}));
    const std::string cabecalho = "  Ordem   Bloco Familia     Int  Árvore";
    const auto clones = tabela(l, "Selecao de Individuos ( Clones Potenciais )");
    ASSERT_EQ(clones.size(), 12u);
    EXPECT_EQ(clones[3], cabecalho + "          f          g        u+g      Ganho Nova Média");
    EXPECT_EQ(rt::nCaracteres(clones[3]), 94);
    const auto pais = tabela(l, "Selecao de Individuos ( Genitores Potenciais )");
    ASSERT_EQ(pais.size(), 12u);
    EXPECT_EQ(pais[3], cabecalho + "          f          a        u+a      Ganho Nova Média");
    const auto progenies = tabela(l, "Selecao de Progenies");
    ASSERT_EQ(progenies.size(), 6u);
    EXPECT_EQ(progenies[3], "  Ordem Progenie         g      Ganho Nova Média");
    EXPECT_EQ(rt::nCaracteres(progenies[3]), 48);
    // Each potential parent: A + 0.5 (y - (0.8 x + B + A + C + Q)), its
    // cell's code and its tree in their columns.
    const double A[2] = {0.4, -0.3}, B[2] = {17.5, 18.0}, C[4] = {0.1, -0.1, 0.2, -0.2}, Q[2] = {0.15, -0.05};
    for (std::size_t k = 4; k < pais.size(); ++k) {
        SCOPED_TRACE(pais[k]);
        const auto c = apoio::campos(pais[k]);
        ASSERT_EQ(c.size(), 10u);
        bool achado = false;
        for (const auto& r : e.registros) {
            if (e.blocos[r.bloco - 1] != c[1] || e.familias[r.familia - 1] != c[2] || std::to_string(r.arvore) != c[4])
                continue;
            achado = true;
            EXPECT_EQ(c[3], e.fatores4[r.fator4 - 1]);
            const double a = A[r.familia - 1];
            const double v = a + 0.5 * (r.y - (0.8 * r.x + B[r.bloco - 1] + a + C[r.parcela - 1] + Q[r.fator4 - 1]));
            EXPECT_NEAR(std::stod(c[6]), v, 5e-5);
        }
        EXPECT_TRUE(achado);
    }
}

// The clone weight is the single-precision 1.4 times the parent weight: one
// plant 10000 above its fitted value, A = 0.5, Vg/Vdentro = 1: a - A =
// 10000.0000, g - A = 13999.9998 (1.39999998 x 10000), in both models.
TEST_F(CovariavelRelatorio, TheCloneWeightIsTheSinglePrecision14) {
    for (bool interacao : {false, true}) {
        SCOPED_TRACE(interacao ? 146 : 145);
        apoio::reiniciarTudo();
        Ensaio e;
        e.familias = {"P1"};
        e.blocos = {"B1"};
        e.parcelas = {"P1B1"};
        if (interacao) e.fatores4 = {"P1L1"};
        e.registros.push_back({1, 1, 1, interacao ? 1 : 0, 0, 1, 0.0, 10000.5});
        instalar(e);
        DADOS::A(1) = 0.5;
        apoio::componentes(2, 1, 1, 0, 0, 2, 0);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = relatorio([interacao](int u) {
            if (interacao)
                SOLUCAO146::RESOLVER146(u, 1.0);
            else
                SOLUCAO145::RESOLVER145(u, 1.0);
        });
        const std::string clones = interacao ? "Selecao de Individuos ( Clones Potenciais )"
                                             : "Seleção de Indivíduos ( Clones Potenciais )";
        const std::string pais = interacao ? "Selecao de Individuos ( Genitores Potenciais )"
                                           : "Seleção de Indivíduos ( Genitores Potenciais )";
        EXPECT_EQ(apoio::campos(apoio::linhasDaTabela(l, clones).at(0)).at(interacao ? 6 : 5), "14000.4998");
        EXPECT_EQ(apoio::campos(apoio::linhasDaTabela(l, pais).at(0)).at(interacao ? 6 : 5), "10000.5000");
    }
}

// Given proportions and the second run of 145 and 146: the main run writes
// the heading and the given lines, the second run neither (its part begins
// at the mean line); the clone weight is 1.4 h2 / (1 - h2 - c2 [- c21]) on
// the main run and 1.4 Vg/Vdentro on the second, whose given proportions it
// does not read; the parent weight is the clone weight over the same 1.4,
// left in H2DADO.
TEST_F(CovariavelRelatorio, FullSibGivenProportionsAndSecondRun) {
    const struct {
        bool interacao;
        int modo;
        std::vector<std::string> linhas;
        double pesoClone;
    } casos[] = {
        {false, 0, {"   h2          =        0.200000", "   c2          =        0.100000"}, FATORCLONE * 0.2 / 0.7},
        {true, 0,
         {"   h2          =        0.200000", "   c2          =        0.100000", "   c21         =        0.100000"},
         FATORCLONE * 0.2 / 0.6},
        {false, 1, {}, FATORCLONE * 0.5 / 2},
        {true, 1, {}, FATORCLONE * 0.5 / 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.interacao ? 146 : 145) + " MODOBLUPHET " + std::to_string(c.modo));
        apoio::reiniciarTudo();
        const Ensaio e = irmaos(c.interacao);
        instalar(e);
        solucaoIrmaos();
        apoio::componentes(0.5, 0.25, 0.25, 0, 0, 2, 17.75);
        PARAMETROS::METODOANALISE = 'B';
        CONSTANTES::MODOBLUPHET = c.modo;
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = 0.1;
        const auto l = relatorio([&c](int u) {
            if (c.interacao)
                SOLUCAO146::RESOLVER146(u, 1.0);
            else
                SOLUCAO145::RESOLVER145(u, 1.0);
        });
        std::vector<std::string> inicio;
        if (c.modo == 0) inicio = {"", "", TITULO1, ""};
        inicio.insert(inicio.end(), c.linhas.begin(), c.linhas.end());
        ASSERT_GT(l.size(), inicio.size());
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(inicio.size())), inicio);
        EXPECT_EQ(l[inicio.size()].substr(0, 17), "   Media geral = ");
        EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, c.pesoClone / FATORCLONE);
        // The first plant's value with the clone weight.
        const double A = 0.4, y = 21.0, x = 4.0, ajuste = 0.8 * x + 17.5 + A + 0.1 + (c.interacao ? 0.15 : 0.0);
        const std::string titulo = c.interacao ? "Selecao de Individuos ( Clones Potenciais )"
                                               : "Seleção de Indivíduos ( Clones Potenciais )";
        bool achado = false;
        for (const auto& linha : apoio::linhasDaTabela(l, titulo)) {
            const auto k = apoio::campos(linha);
            if (k[1] != "B1" || k[2] != "P1" || k[c.interacao ? 4 : 3] != "1") continue;
            achado = true;
            EXPECT_NEAR(std::stod(k[c.interacao ? 6 : 5]), A + c.pesoClone * (y - ajuste), 5e-5) << linha;
        }
        EXPECT_TRUE(achado);
    }
}

// ---- the clonal report 163 ---------------------------------------------------------

// Three families of two clones in two blocks, one plant of each clone per
// block; the plot column is the family in its block.
Ensaio clones() {
    Ensaio e;
    e.familias = {"P1", "P2", "P3"};
    e.blocos = {"B1", "B2"};
    e.parcelas = {"P1B1", "P1B2", "P2B1", "P2B2", "P3B1", "P3B2"};
    e.fatores4 = {"P1C1", "P1C2", "P2C1", "P2C2", "P3C1", "P3C2"};
    const double y[12] = {20.0, 21.5, 19.2, 22.0, 23.4, 20.9, 21.1, 22.6, 18.8, 20.4, 21.7, 19.9};
    int i = 0;
    for (int f = 1; f <= 3; ++f)
        for (int b = 1; b <= 2; ++b)
            for (int c = 1; c <= 2; ++c, ++i)
                e.registros.push_back({f, b, (f - 1) * 2 + b, (f - 1) * 2 + c, 0, c, 5.0 + 0.1 * i, y[i]});
    return e;
}

// The solution the clone tables read: A per family, B per block, C per plot,
// Q per clone, beta 0.6; VARFAM per family as given.
void solucaoClones(std::vector<double> varfam) {
    const double A[3] = {0.6, -0.4, 0.1}, C[6] = {0.05, -0.05, 0.1, -0.1, 0.0, 0.02}, Q[6] = {0.2, -0.2, 0.3, -0.1, 0.0, 0.1};
    for (int f = 1; f <= 3; ++f) DADOS::A(f) = A[f - 1];
    DADOS::B(1) = 17.0;
    DADOS::B(2) = 17.4;
    for (int p = 1; p <= 6; ++p) DADOS::C(p) = C[p - 1];
    for (int k = 1; k <= 6; ++k) DADOS::Q(k) = Q[k - 1];
    for (int f = 1; f <= 3; ++f) SOLUCAO::VARFAM(f) = varfam[static_cast<std::size_t>(f - 1)];
    SOLUCAO::BETACOVARIAVEL = 0.6;
}

// A plant's deviation from everything fitted to it.
double desvioClone(const Ensaio& e, int i) {
    const double A[3] = {0.6, -0.4, 0.1}, B[2] = {17.0, 17.4}, C[6] = {0.05, -0.05, 0.1, -0.1, 0.0, 0.02},
                 Q[6] = {0.2, -0.2, 0.3, -0.1, 0.0, 0.1};
    const auto& r = e.registros[static_cast<std::size_t>(i)];
    return r.y - (0.6 * r.x + B[r.bloco - 1] + A[r.familia - 1] + C[r.parcela - 1] + Q[r.fator4 - 1]);
}

// Model 163's worked example: Vg 2, Vbloc 1, Vclone 1, Vdentro 4 over 100
// records: Vf 8, h2g 0.25 +- sqrt(16 x 0.25/100) = 0.2000, c2bloc = c2clone
// = 0.125, h2ad 0.5; given proportions (a lower-case r too) show h2, c2 and
// c21; the second run starts at the mean line.
TEST_F(CovariavelRelatorio, Model163Section1) {
    for (char metodo : {'R', 'B', 'r'})
        for (int modo : {0, 1}) {
            SCOPED_TRACE(std::string(1, metodo) + std::to_string(modo));
            if (metodo != 'B' && modo == 1) continue;
            apoio::reiniciarTudo();
            Ensaio e;
            e.familias = {"P1"};
            e.blocos = {"B1"};
            e.parcelas = {"P1B1"};
            e.fatores4 = {"P1C1"};
            for (int i = 0; i < 100; ++i) e.registros.push_back({1, 1, 1, 1, 0, 1, 3.0, 10.0});
            instalar(e);
            SOLUCAO::VARFAM(1) = 1;
            apoio::componentes(2, 1, 1, 0, 0, 4, 9);
            SOLUCAO::BETACOVARIAVEL = 1.0 / 3;
            PARAMETROS::METODOANALISE = metodo;
            CONSTANTES::MODOBLUPHET = modo;
            PARAMETROS::H2DADO = 0.3;
            PARAMETROS::C2DADO = 0.1;
            PARAMETROS::C21DADO = 0.15;
            apoio::PastaTemporaria pasta;
            const std::string nome = (pasta / "ensaio_V01.Res").string();
            const auto l = relatorio([&nome](int u) { SOLUCAO163::RESOLVER163(u, nome, 1.0); });
            if (modo == 1) {
                EXPECT_EQ(l[0], "   Media geral =       10.000000");
                continue;
            }
            if (metodo == 'R') {
                ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vg          = ", 2},
                                                                  {"   Vbloc       = ", 1},
                                                                  {"   Vclone      = ", 1},
                                                                  {"   Vdentro     = ", 4},
                                                                  {"   Vf          = ", 8},
                                                                  {"   h2g         = ", 0.25, true, 0.2},
                                                                  {"   c2bloc      = ", 0.125},
                                                                  {"   c2clone     = ", 0.125},
                                                                  {"   h2ad        = ", 0.5},
                                                                  {"   Media geral = ", 10},
                                                                  {"   Beta        = ", 1.0 / 3},
                                                                  {"   Media Cov   = ", 3}}));
                EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2g         = "), "   h2g         =        0.250000 +-  0.2000");
            } else {
                ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   h2          = ", 0.3},
                                                                  {"   c2          = ", 0.1},
                                                                  {"   c21         = ", 0.15},
                                                                  {"   Media geral = ", 10},
                                                                  {"   Beta        = ", 1.0 / 3},
                                                                  {"   Media Cov   = ", 3}}));
            }
        }
}

// The per-family weights of model 163's plants, w(f) = v(f)/VARFAM(f), each
// plant's value A(f) + w(f) x its deviation: without a value file v(f) is
// VARFAM(f) less the smallest VARFAM; a value equal to VARFAM gives the
// weight 1; a family the file leaves out, or whose VARFAM is 0, weight 0
// with one warning naming the families; a code of no family is skipped with
// one warning and the progenies stay three; a code listed twice keeps its
// last value, with one warning naming both lines; a control byte or an
// invisible character in a code stops the run naming the line.
TEST_F(CovariavelRelatorio, Model163PerFamilyWeights) {
    const struct {
        const char* nome;
        const char* seg;  // nullptr: no value file
        std::vector<double> varfam, pesos;
        std::vector<std::string> avisos;
        const char* parada = nullptr;  // the stop's message, when the file stops the run
    } casos[] = {
        // P1's 0.9 would weigh 1.8; its later 0.25 weighs 0.5.
        {"codigo repetido", "P1 0.9\nP2 2.0\nP1 0.25\nP3 -0.5\n", {0.5, 2.0, 1.0}, {0.5, 1.0, -0.5},
         {"Aviso: arquivo ensaio_V01.Seg: o código \"P1\" aparece nas linhas 1 e 3; vale o valor da última"}},
        {"codigo tres vezes", "P3 1\nP1 0.25\nP2 2.0\nP3 7\nP3 -0.5\n", {0.5, 2.0, 1.0}, {0.5, 1.0, -0.5},
         {"Aviso: arquivo ensaio_V01.Seg: o código \"P3\" aparece nas linhas 1 e 4; vale o valor da última",
          "Aviso: arquivo ensaio_V01.Seg: o código \"P3\" aparece nas linhas 4 e 5; vale o valor da última"}},
        {"caractere de controle", "P1 0.25\nP\x01" "2 2.0\nP3 -0.5\n", {0.5, 2.0, 1.0}, {}, {},
         "Erro no arquivo ensaio_V01.Seg, linha 2: o código do campo 1 (\"P^A2\") tem o caractere de controle 0x01, "
         "que não se vê no relatório; apague-o do arquivo"},
        {"espaco sem quebra", "P1 0.25\nP2\xC2\xA0 2.0\nP3 -0.5\n", {0.5, 2.0, 1.0}, {}, {},
         "Erro no arquivo ensaio_V01.Seg, linha 2: o código do campo 1 (\"P2<U+00A0>\") tem o caractere invisível "
         "U+00A0 (espaço diferente do espaço comum), que não se vê no relatório; apague-o do arquivo"},
        // An emoji's variation selector left after a code copied from a chat.
        {"seletor de variacao", "P1 0.25\nP2\xEF\xB8\x8F 2.0\nP3 -0.5\n", {0.5, 2.0, 1.0}, {}, {},
         "Erro no arquivo ensaio_V01.Seg, linha 2: o código do campo 1 (\"P2<U+FE0F>\") tem o caractere invisível "
         "U+FE0F (seletor de variação), que não se vê no relatório; apague-o do arquivo"},
        {"sem arquivo", nullptr, {0.5, 2.0, 1.0}, {0.0, 0.75, 0.5}, {}},
        {"com arquivo", "P1 0.25\nP2 2.0\nP3 -0.5\n", {0.5, 2.0, 1.0}, {0.5, 1.0, -0.5}, {}},
        {"familia omitida e codigo sem familia", "P1 0.25\nP9 1\nP3 0.5\n", {0.5, 2.0, 1.0}, {0.5, 0.0, 0.5},
         {"Aviso: arquivo ensaio_V01.Seg, linha 2: o código \"P9\" não é de nenhuma família; registro ignorado",
          "Aviso: o arquivo ensaio_V01.Seg não dá valor às famílias \"P2\"; o peso dos desvios das suas plantas é 0 "
          "(g = efeito da família)"}},
        // "0,25" reads as the two values 0 and 25: P1's value is 0, with the
        // warning a data file's lines get.
        {"virgula decimal", "P1 0,25\nP2 2.0\nP3 -0.5\n", {0.5, 2.0, 1.0}, {0.0, 1.0, -0.5},
         {"Aviso: 1 linhas do arquivo ensaio_V01.Seg têm mais campos do que o modelo lê com o código e o valor da "
          "família (a primeira é a linha 1); os campos a mais foram ignorados. Causa usual: vírgula decimal (\"0,60\" "
          "são dois campos, 0 e 60)."}},
        {"variancia nula", nullptr, {0.0, 2.0, 0.0}, {0.0, 1.0, 0.0},
         {"Aviso: a variância dos resíduos é nula nas famílias \"P1\", \"P3\"; o peso dos desvios das suas plantas é "
          "0 (g = efeito da família)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        const Ensaio e = clones();
        instalar(e);
        solucaoClones(c.varfam);
        apoio::componentes(1, 0.2, 0.3, 0, 0, 1, 17.2);
        PARAMETROS::METODOANALISE = 'R';
        apoio::PastaTemporaria pasta;
        if (c.seg != nullptr) pasta.escrever("ensaio_V01.Seg", c.seg);
        // Relative names, as the run control builds them.
        const auto atual = std::filesystem::current_path();
        std::filesystem::current_path(pasta.caminho());
        apoio::Canais canais;
        if (c.parada != nullptr) {
            std::string mensagem;
            try {
                SOLUCAO163::RESOLVER163(apoio::RELATORIO, "ensaio_V01.Res", 1.0);
            } catch (const rt::RunStop& s) {
                mensagem = s.message;
            }
            std::filesystem::current_path(atual);
            EXPECT_EQ(mensagem, c.parada);
            continue;
        }
        SOLUCAO163::RESOLVER163(apoio::RELATORIO, "ensaio_V01.Res", 1.0);
        const auto l = canais.linhasRelatorio();
        const auto erro = canais.linhasErro();
        std::filesystem::current_path(atual);
        EXPECT_EQ(erro, c.avisos);
        const auto tabelaClones = apoio::linhasDaTabela(l, "Selecao de Individuos ( Clones Potenciais )");
        ASSERT_EQ(tabelaClones.size(), 12u);
        const double A[3] = {0.6, -0.4, 0.1};
        for (int i = 0; i < 12; ++i) {
            const auto& r = e.registros[static_cast<std::size_t>(i)];
            const double g = A[r.familia - 1] + c.pesos[static_cast<std::size_t>(r.familia - 1)] * desvioClone(e, i);
            bool achado = false;
            for (const auto& linha : tabelaClones) {
                const auto k = apoio::campos(linha);
                if (k[1] != e.blocos[r.bloco - 1] || k[3] != e.fatores4[r.fator4 - 1]) continue;
                achado = true;
                EXPECT_EQ(k[2], e.familias[r.familia - 1]);
                EXPECT_NEAR(std::stod(k[6]), g, 5e-5) << linha;
            }
            EXPECT_TRUE(achado) << i;
        }
        EXPECT_EQ(apoio::linhasDaTabela(l, "Selecao de Progenies").size(), 3u);
        EXPECT_EQ(CONSTANTES::NFAMILIAS, 3);
    }
}

// ---- the capacity check ------------------------------------------------------------

// The family slots after the records must exist: NINDIVIDUOS + NFAMILIAS
// equal to the capacity passes; one slot fewer stops the run after section
// 1 with the message on the console and at the end of the report.
TEST_F(CovariavelRelatorio, CapacityCheck) {
    const struct {
        int modelo;
        std::function<void(int)> rotina;
    } casos[] = {
        {139, SOLUCAO139::RESOLVER139},
        {140, SOLUCAO140::RESOLVER140},
        {145, [](int u) { SOLUCAO145::RESOLVER145(u, 1.0); }},
        {146, [](int u) { SOLUCAO146::RESOLVER146(u, 1.0); }},
        {163, [](int u) { SOLUCAO163::RESOLVER163(u, "inexistente_V01.Res", 1.0); }},
    };
    for (const auto& c : casos)
        for (int falta : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.modelo) + (falta ? " short" : " exact"));
            apoio::reiniciarTudo();
            const Ensaio e = c.modelo == 139 || c.modelo == 140 ? fatorial(2, 2, 1, 1)
                             : c.modelo == 163                  ? clones()
                                                                : irmaos(c.modelo == 146);
            instalar(e);
            const int N = static_cast<int>(e.registros.size()), F = static_cast<int>(e.familias.size());
            CONSTANTES::MAXINDIVIDUOS = N + F - falta;
            apoio::componentes(1, 1, 1, 1, 0, 1, 10);
            PARAMETROS::METODOANALISE = 'R';
            const auto r = apoio::rodarCapturando([&c] { c.rotina(apoio::RELATORIO); });
            if (falta == 0) {
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
                continue;
            }
            const std::string mensagem = "Número de Indivíduos ( " + campoI(N, 4) + " ) + Número de Famílias ( " +
                                         campoI(F, 4) + " ) maior que " + campoI(N + F - 1, 4);
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.console.find(mensagem), std::string::npos) << r.console;
            EXPECT_EQ(r.relatorio.back(), mensagem);
            EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
        }
}

}  // namespace
