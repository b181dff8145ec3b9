// Reports of the repeated-measures progeny models 8, 65, 67, 73 and 154
// with the run-wide results set directly: section 1 of each model from
// given components (expected values worked by hand from the model's
// formulas), the efficiency of repeated measurement, the permanent
// individuals grouped and ranked with their effective size, the parents and
// both generations together, the populations of model 154, the
// heterogeneous-variance re-run, and the stops (capacity, a weight of the
// permanent effect that is not finite).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Parcelas.h"
#include "models/Solucao08.h"
#include "models/Solucao154.h"
#include "models/Solucao65.h"
#include "models/Solucao67.h"
#include "models/Solucao73.h"
#include "relatorio/MedidasRepetidas.h"
#include "relatorio/Permanentes.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::TITULO1;
using apoio::TITULO2;
using Rotina = void (*)(int, double);

// ---- a trial of plants measured several times ----------------------------------

struct Planta {
    std::string codigo;
    int familia;  // 1-based
    double q;     // its permanent effect Q(k)
};
struct Medida {
    int planta;  // 1-based
    double y;
    int parcela = 1;  // 1-based
    int arvore = 1;
    int familia = 0;  // 0: the plant's own family
};
struct Perene {
    std::vector<std::string> familias;
    std::vector<double> A;  // family effects
    std::vector<std::string> parcelas{"P1"};
    std::vector<Planta> plantas;
    std::vector<Medida> medidas;
    std::vector<std::string> procedencias;
    std::vector<double> P;
    int folga = -1;  // slots after the parents; -1: exactly one per plant (or population)
};

void instalar(const Perene& p) {
    apoio::Ensaio e;
    e.familias = p.familias;
    e.blocos = {"B1"};
    e.parcelas = static_cast<int>(p.parcelas.size());
    for (const Medida& m : p.medidas)
        e.registros.push_back({m.familia > 0 ? m.familia : p.plantas[m.planta - 1].familia, 1, m.parcela, m.arvore, m.y});
    const int nq = static_cast<int>(p.plantas.size()), np = static_cast<int>(p.procedencias.size());
    apoio::instalar(e, p.folga >= 0 ? p.folga : std::max(nq, np));
    // The record arrays hold MAXINDIVIDUOS slots, as the sizing leaves them.
    for (auto* v : {&INDIVIDUOS::INDIVIDUOFATOR4, &INDIVIDUOS::INDIVIDUOFATOR5})
        v->allocate(CONSTANTES::MAXINDIVIDUOS, 0);
    for (int j = 0; j < static_cast<int>(p.A.size()); ++j) DADOS::A(j + 1) = p.A[static_cast<std::size_t>(j)];
    PARCELAS::PARCELACODIGO.allocate(e.parcelas, rt::codigoBranco());
    for (int j = 1; j <= e.parcelas; ++j) PARCELAS::PARCELACODIGO(j) = rt::codigo(p.parcelas[j - 1]);
    CONSTANTES::NFATOR4 = CONSTANTES::MAXFATOR4 = nq;
    FATORES4::FATOR4CODIGO.allocate(nq, rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(nq, 0);
    DADOS::Q.allocate(std::max(nq, 1), 0.0);
    for (int k = 1; k <= nq; ++k) {
        FATORES4::FATOR4CODIGO(k) = rt::codigo(p.plantas[k - 1].codigo);
        FATORES4::FATOR4FAMILIA(k) = p.plantas[k - 1].familia;
        DADOS::Q(k) = p.plantas[k - 1].q;
    }
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) INDIVIDUOS::INDIVIDUOFATOR4(i) = p.medidas[i - 1].planta;
    CONSTANTES::NFATOR5 = CONSTANTES::MAXFATOR5 = np;
    FATORES5::FATOR5CODIGO.allocate(np, rt::codigoBranco());
    DADOS::P.allocate(std::max(np, 1), 0.0);
    for (int k = 1; k <= np; ++k) {
        FATORES5::FATOR5CODIGO(k) = rt::codigo(p.procedencias[k - 1]);
        DADOS::P(k) = p.P[k - 1];
    }
}

// 200 records: 50 plants of 5 families, each measured 4 times.
Perene grade200() {
    Perene p;
    for (int f = 1; f <= 5; ++f) {
        p.familias.push_back("F" + std::to_string(f));
        p.A.push_back(0.1 * f);
    }
    for (int k = 1; k <= 50; ++k) p.plantas.push_back({"PL" + std::to_string(k), (k - 1) % 5 + 1, 0.01 * k});
    for (int vez = 0; vez < 4; ++vez)
        for (int k = 1; k <= 50; ++k) p.medidas.push_back({k, 10.0 + vez});
    return p;
}

using apoio::componentes;

struct Saida {
    std::vector<std::string> relatorio, erro;
    int status = 0;
    std::string mensagem, console;
};

Saida rodar(Rotina r) {
    std::ostringstream console;
    rt::setConsole(nullptr, &console);
    apoio::Canais canais;
    Saida s;
    try {
        r(apoio::RELATORIO, 0.5);
    } catch (const rt::RunStop& parada) {
        s.status = parada.status;
        s.mensagem = parada.message;
    }
    rt::setConsole(nullptr, nullptr);
    s.relatorio = canais.linhasRelatorio();
    s.erro = canais.linhasErro();
    s.console = console.str();
    return s;
}

std::string F(double v, int w, int d) { return apoio::campoF(v, w, d); }
std::string I(long long v, int w) { return apoio::campoI(v, w); }

class MedidasRepetidas : public apoio::TesteLimpo {};

// ---- section 1, worked examples ------------------------------------------------

struct Exemplo {
    int modelo;
    Rotina rotina;
    std::vector<apoio::LinhaDeValor> linhas;
    std::string erroH2a, erroR;  // the F7.4 fields after " +- "
    bool eficiencia;
};

// Va 4, Vparc 1, Vperm 2, Vint (or Vbloc, Vproc) 1, Vbloc of model 73 1,
// residual 10, 200 records: Ve = 10 - 3 = 7.
std::vector<Exemplo> exemplos() {
    const double m = 20;
    // Models 67 and 154: one more component, Vf = 15, r = 8/15.
    auto fator5 = [&](const char* v, const char* c2) {
        return std::vector<apoio::LinhaDeValor>{{"   Va          = ", 4},       {"   Vparc       = ", 1},
                                                {"   Vperm       = ", 2},       {v, 1},
                                                {"   Ve          = ", 7},       {"   Vf          = ", 15},
                                                {"   h2a         = ", 4.0 / 15}, {"   c2parc      = ", 1.0 / 15},
                                                {"   c2perm      = ", 2.0 / 15}, {c2, 1.0 / 15},
                                                {"   r           = ", 8.0 / 15}, {"   Média geral = ", m}};
    };
    return {
        {8, SOLUCAO08::RESOLVER08,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vperm       = ", 2},
          {"   Ve          = ", 7},
          {"   Vf          = ", 14},
          {"   h2a         = ", 2.0 / 7},
          {"   r           = ", 0.5},
          {"   c2parc      = ", 1.0 / 14},
          {"   c2perm      = ", 1.0 / 7},
          {"   Média geral = ", m}},
         " 0.2138", " 0.1414", true},
        {65, SOLUCAO65::RESOLVER65,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vperm       = ", 2},
          {"   Vint        = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 15},
          {"   h2a         = ", 4.0 / 15},
          {"   c2parc      = ", 1.0 / 15},
          {"   c2perm      = ", 2.0 / 15},
          {"   c2int       = ", 1.0 / 15},
          {"   rgloc       = ", 0.5},
          {"   r           = ", 8.0 / 15},
          {"   Média geral = ", m}},
         " 0.2066", " 0.1461", false},
        {73, SOLUCAO73::RESOLVER73,
         {{"   Va          = ", 4},
          {"   Vparc       = ", 1},
          {"   Vperm       = ", 2},
          {"   Vint        = ", 1},
          {"   Vbloc       = ", 1},
          {"   Ve          = ", 7},
          {"   Vf          = ", 16},
          {"   h2a         = ", 0.25},
          {"   c2parc      = ", 0.0625},
          {"   c2perm      = ", 0.125},
          {"   c2int       = ", 0.0625},
          {"   c2bloc      = ", 0.0625},
          {"   r           = ", 0.5625},
          {"   rgloc       = ", 0.5},
          {"   Média geral = ", m}},
         " 0.2000", " 0.1500", false},
        {67, SOLUCAO67::RESOLVER67, fator5("   Vbloc       = ", "   c2bloc      = "), " 0.2066", " 0.1461", false},
        {154, SOLUCAO154::RESOLVER154, fator5("   Vproc       = ", "   c2proc      = "), " 0.2066", " 0.1461", false},
    };
}

TEST_F(MedidasRepetidas, Section1OfTheWorkedExamples) {
    for (const Exemplo& ex : exemplos()) {
        SCOPED_TRACE("modelo " + std::to_string(ex.modelo));
        apoio::reiniciarTudo();
        Perene p = grade200();
        p.procedencias = {"PR1"};
        p.P = {0.0};
        instalar(p);
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = 'R';
        const Saida s = rodar(ex.rotina);
        ASSERT_EQ(s.status, 0) << s.mensagem;
        const auto& l = s.relatorio;
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l[2], TITULO1);
        int anterior = 3;
        for (const auto& e : ex.linhas) {
            SCOPED_TRACE(e.rotulo);
            const int k = apoio::acharRotulo(l, e.rotulo);
            ASSERT_GT(k, anterior);
            anterior = k;
            EXPECT_NEAR(apoio::valorDoRotulo(l, e.rotulo), e.valor, 5e-7);
        }
        // Both standard errors over the 200 records, not over the 50 plants.
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2a         = ").substr(32), " +- " + ex.erroH2a);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   r           = ").substr(32), " +- " + ex.erroR);
        // Only model 8 measures the efficiency of repeated measurement.
        EXPECT_EQ(apoio::acharLinha(l, "Eficiencia do uso de m medidas") >= 0, ex.eficiencia);
        // Record values with λ = 0.75·4/2 = 1.5: a = 0.5·A(f) + 1.5·Q(k).
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(7), 0.5 * 0.2 + 1.5 * 0.07, 1e-15);
        // The individual table leaves 0.5·Va/Vperm = 1 in H2DADO.
        EXPECT_DOUBLE_EQ(PARAMETROS::H2DADO, 1.0);
        // One row per plant, per family, and both together.
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Indivíduos").size(), 50u);
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Genitores").size(), 5u);
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(), 55u);
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));  // the report closed its channel
        // The readers' records per family stay: the report counts its rows itself.
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(FAMILIAS::FAMILIAINDIVIDUOS(f), 40) << f;
    }
}

// Given proportions (any METODOANALISE but the upper-case R): h2, the
// model's given lines and the mean; λ = 0.75·h2/c21 = 0.5 for h2 0.2, c21 0.3.
TEST_F(MedidasRepetidas, GivenProportions) {
    struct Caso {
        Rotina rotina;
        char metodo;
        std::vector<std::string> rotulos;
    };
    const std::vector<std::string> com22 = {"   h2          = ", "   c2          = ", "   c21         = ",
                                            "   c22         = ", "   Média geral = "};
    const std::vector<Caso> casos = {
        {SOLUCAO08::RESOLVER08, 'B', {"   h2          = ", "   c2          = ", "   c21         = ", "   Média geral = "}},
        {SOLUCAO08::RESOLVER08, 'r', {"   h2          = ", "   c2          = ", "   c21         = ", "   Média geral = "}},
        {SOLUCAO65::RESOLVER65, 'B', com22},
        {SOLUCAO67::RESOLVER67, 'r', com22},
        {SOLUCAO73::RESOLVER73, 'B', com22},
        {SOLUCAO154::RESOLVER154, 'B', com22},
    };
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        Perene p = grade200();
        p.procedencias = {"PR1"};
        p.P = {0.0};
        instalar(p);
        componentes(4, 1, 2, 1, 1, 10, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C2DADO = 0.05;
        PARAMETROS::C21DADO = 0.3;
        PARAMETROS::C22DADO = 0.125;
        const Saida s = rodar(c.rotina);
        ASSERT_EQ(s.status, 0) << s.mensagem;
        const auto& l = s.relatorio;
        EXPECT_EQ(l[2], TITULO1);
        for (std::size_t j = 0; j < c.rotulos.size(); ++j) EXPECT_EQ(l[4 + j].substr(0, c.rotulos[j].size()), c.rotulos[j]);
        EXPECT_EQ(l[4], "   h2          =        0.200000");
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   c21         = "), "   c21         =        0.300000");
        EXPECT_EQ(apoio::acharRotulo(l, "   Va          = "), -1);
        EXPECT_EQ(apoio::acharLinha(l, "Eficiencia do uso de m medidas"), -1);
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(7), 0.5 * 0.2 + 0.5 * 0.07, 1e-15);
    }
}

// ---- efficiency of repeated measurement --------------------------------------------

TEST_F(MedidasRepetidas, EfficiencyOfRepeatedMeasurement) {
    struct Linha {
        int m;
        double herdab, determinacao, acuracia, eficiencia;
    };
    struct Caso {
        double h2a, r;
        std::vector<Linha> linhas;  // rows checked (every case has ten)
    };
    const double h = 0.3;
    const std::vector<Caso> casos = {
        // The worked example h2a = 2/7, r = 0.5.
        {2.0 / 7, 0.5,
         {{1, 0.285714, 0.5, 0.534522, 1.0}, {2, 0.380952, 0.666667, 0.617213, 1.154701},
          {10, 0.519481, 0.909091, 0.720750, 1.348400}}},
        // r = 1: every mean is as good as one measure.
        {h, 1.0, {{1, h, 1, std::sqrt(h), 1}, {5, h, 1, std::sqrt(h), 1}, {10, h, 1, std::sqrt(h), 1}}},
        // r = 0: m·h2a (above 1 from m = 4), no determination, sqrt(m) efficiency.
        {h, 0.0,
         {{1, h, 0, std::sqrt(h), 1}, {4, 4 * h, 0, std::sqrt(4 * h), 2}, {10, 10 * h, 0, std::sqrt(10 * h),
                                                                            std::sqrt(10.0)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.r);
        apoio::Canais canais;
        medidasRepetidas::eficiencia(apoio::RELATORIO, c.h2a, c.r);
        const auto l = canais.linhasRelatorio();
        ASSERT_EQ(l.size(), 16u);  // 2 empty, title, 2 empty, heading, ten rows
        EXPECT_EQ(l[0] + l[1], "");
        EXPECT_EQ(l[2], "Eficiencia do uso de m medidas");
        EXPECT_EQ(l[3] + l[4], "");
        EXPECT_EQ(l[5], "      m Herdab_i_Media   Determinacao       Acuracia     Eficiencia");
        for (const Linha& e : c.linhas)
            EXPECT_EQ(l[5 + e.m], " " + I(e.m, 6) + F(e.herdab, 15, 6) + F(e.determinacao, 15, 6) +
                                      F(e.acuracia, 15, 6) + F(e.eficiencia, 15, 6));
    }
}

// ---- grouping, individuals, parents and both generations -------------------------------

// Two families (A: F1 1.0, F2 0.0), four plants; Va 1, Vperm 0.75, so the
// record values take λ = 0.75·1/0.75 = 1 and d takes 0.5·1/0.75 = 2/3:
//   a = 0.5·A(f) + Q(k): PL1 (F1, Q 1) 1.5, PL2 (F1, Q -0.5) 0.0,
//   PL3 (F2, Q 0.5) 0.5, PL4 (F2, Q 0.5) 0.5 (tied with PL3).
// PL1 has two records in different plots and trees (the last one counts);
// the means of the observations: PL1 (10, 14) 12, PL2 8, PL3 (9, 10, 11) 10,
// PL4 (7, 9) 8.
Perene quatroPlantas() {
    Perene p;
    p.familias = {"F1", "F2"};
    p.A = {1.0, 0.0};
    p.parcelas = {"PA", "PB", "PC", "PD"};
    p.plantas = {{"PL1", 1, 1.0}, {"PL2", 1, -0.5}, {"PL3", 2, 0.5}, {"PL4", 2, 0.5}};
    p.medidas = {{1, 10, 1, 1}, {3, 9, 3, 2}, {2, 8, 2, 4}, {1, 14, 2, 3},
                 {3, 10, 3, 2}, {4, 7, 4, 5}, {3, 11, 3, 2}, {4, 9, 4, 5}};
    return p;
}

// The report of a trial of four plants with estimated components: Va 1,
// Vparc 0.5, Vperm 0.75, the factor-5 component `Vp`, residual 3, mean 10.
Saida rodarComponentes(Rotina r, const Perene& p, double Vp) {
    instalar(p);
    componentes(1, 0.5, 0.75, Vp, 0, 3, 10);
    PARAMETROS::METODOANALISE = 'R';
    return rodar(r);
}

TEST_F(MedidasRepetidas, PlantsRankedWithEffectiveSize) {
    const Saida s = rodarComponentes(SOLUCAO08::RESOLVER08, quatroPlantas(), 0);
    ASSERT_EQ(s.status, 0) << s.mensagem;
    const auto& l = s.relatorio;

    // Section 2 opens with its heading, three empty lines after section 1.
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GT(t, 0);
    EXPECT_EQ(l[t + 1] + l[t + 2] + l[t + 3], "");
    EXPECT_EQ(l[t + 4], "Seleção de Indivíduos");
    EXPECT_EQ(l[t + 7], "  Ordem   Indiv Familia Parcela          f          a        u+a      Ganho Nova Média"
                        "         Ne          d          g");

    // Rows: PL1, PL3, PL4 (ties keep level order), PL2; families F1, F2, F2, F1.
    // Ne: 1; two families of one: 2; counts 1 and 2 (mean 1.5, variance 0.5):
    // 12/(1.5 + 3 + 0.5/1.5); counts 2 and 2: 16/5.
    struct Linha {
        const char* indiv;
        const char* familia;
        const char* parcela;
        double f, a, ganho, ne, q;
    };
    const double w = 2.0 / 3;
    const std::vector<Linha> esperadas = {
        {"PL1", "F1", "PB", 12, 1.5, 1.5, 1.0, 1.0},
        {"PL3", "F2", "PC", 10, 0.5, 1.0, 2.0, 0.5},
        {"PL4", "F2", "PD", 8, 0.5, 2.5 / 3, 12.0 / (1.5 + 3 + 0.5 / 1.5), 0.5},
        {"PL2", "F1", "PB", 8, 0.0, 2.5 / 4, 3.2, -0.5},
    };
    const auto linhas = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (std::size_t n = 0; n < esperadas.size(); ++n) {
        const Linha& e = esperadas[n];
        const double d = w * e.q;
        EXPECT_EQ(linhas[n], apoio::juntar({I(static_cast<long long>(n + 1), 7), apoio::campoA7(e.indiv),
                                            apoio::campoA7(e.familia), apoio::campoA7(e.parcela), F(e.f, 10, 4),
                                            F(e.a, 10, 4), F(e.a + 10, 10, 4), F(e.ganho, 10, 4),
                                            F(e.ganho + 10, 10, 4), F(e.ne, 10, 4), F(d, 10, 4), F(e.a + d, 10, 4)}));
    }
    EXPECT_NE(linhas[2].find("    2.4828 "), std::string::npos);

    // Parents by A itself: F1 1.0, F2 0.0.
    const auto genitores = apoio::linhasDaTabela(l, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 2u);
    EXPECT_EQ(genitores[0], apoio::juntar({I(1, 7), apoio::campoA7("F1"), F(1, 10, 4), F(1, 10, 4), F(11, 10, 4)}));
    EXPECT_EQ(genitores[1], apoio::juntar({I(2, 7), apoio::campoA7("F2"), F(0, 10, 4), F(0.5, 10, 4), F(10.5, 10, 4)}));

    // Both generations: PL1 1.5, F1 1.0, PL3 0.5, PL4 0.5, F2 0.0 before
    // PL2 0.0 (a parent before a plant of equal value); a parent shows 0
    // under Indiv and under Árvore; a plant its last record's tree.
    const int g = apoio::acharLinha(l, "Seleção com Sobreposição de Gerações");
    ASSERT_GT(g, 0);
    EXPECT_EQ(l[g + 4], "  Ordem   Indiv Familia  Árvore          a      Ganho Nova Média");
    struct Entrada {
        std::string indiv;  // "" for a parent
        const char* familia;
        int arvore;
        double a;
    };
    const std::vector<Entrada> ordem = {
        {"PL1", "F1", 3, 1.5}, {"", "F1", 0, 1.0}, {"PL3", "F2", 2, 0.5},
        {"PL4", "F2", 5, 0.5}, {"", "F2", 0, 0.0}, {"PL2", "F1", 4, 0.0}};
    const auto ambas = apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações");
    ASSERT_EQ(ambas.size(), ordem.size());
    double soma = 0;
    for (std::size_t n = 0; n < ordem.size(); ++n) {
        const Entrada& e = ordem[n];
        soma += e.a;
        const double ganho = soma / static_cast<double>(n + 1);
        EXPECT_EQ(ambas[n], apoio::juntar({I(static_cast<long long>(n + 1), 7),
                                           e.indiv.empty() ? I(0, 7) : apoio::campoA7(e.indiv),
                                           apoio::campoA7(e.familia), I(e.arvore, 7), F(e.a, 10, 4),
                                           F(ganho, 10, 4), F(ganho + 10, 10, 4)}));
    }
    // The report ends with the last row.
    EXPECT_EQ(l.back(), ambas.back());
}

// Ne of the first N plants from the families of the ranked rows: one
// family, 4N/(N + 3); two rows of two families, 2; the Part's small sets.
TEST_F(MedidasRepetidas, EffectiveSizeOfSmallFamilySets) {
    struct Caso {
        std::vector<int> familias;  // of the plants in ranked order
        std::vector<double> ne;     // expected on each row
    };
    const std::vector<Caso> casos = {
        {{1, 1, 1, 1, 1}, {1.0, 1.6, 2.0, 16.0 / 7, 2.5}},
        {{1, 2}, {1.0, 2.0}},
        {{1, 1, 2}, {1.0, 1.6, 2.4828}},
        {{1, 1, 2, 2}, {1.0, 1.6, 2.4828, 3.2}},
    };
    for (const Caso& c : casos) {
        apoio::reiniciarTudo();
        Perene p;
        p.familias = {"F1", "F2"};
        p.A = {0.0, 0.0};
        const int n = static_cast<int>(c.familias.size());
        for (int k = 1; k <= n; ++k) {
            p.plantas.push_back({"PL" + std::to_string(k), c.familias[k - 1], static_cast<double>(n - k)});
            p.medidas.push_back({k, 10.0});
        }
        const Saida s = rodarComponentes(SOLUCAO08::RESOLVER08, p, 0);
        ASSERT_EQ(s.status, 0) << s.mensagem;
        const auto linhas = apoio::linhasDaTabela(s.relatorio, "Seleção de Indivíduos");
        ASSERT_EQ(linhas.size(), c.ne.size());
        for (std::size_t r = 0; r < linhas.size(); ++r) {
            EXPECT_EQ(linhas[r].substr(8, 3), "PL" + std::to_string(r + 1));
            EXPECT_EQ(linhas[r].substr(87, 10), F(c.ne[r], 10, 4)) << linhas[r];
        }
    }
}

// A plant whose records carry different families: the individual table
// shows the family of its last record, and its a averages values each
// formed with its own record's family.
TEST_F(MedidasRepetidas, PlantAttributesFromItsLastRecord) {
    Perene p;
    p.familias = {"F1", "F2"};
    p.A = {2.0, 0.0};
    p.plantas = {{"PL1", 1, 0.0}};
    p.medidas = {{1, 5, 1, 1, 1}, {1, 7, 1, 1, 2}};
    instalar(p);
    componentes(1, 0, 0.75, 0, 0, 3, 0);
    PARAMETROS::METODOANALISE = 'R';
    const Saida s = rodar(SOLUCAO08::RESOLVER08);
    ASSERT_EQ(s.status, 0) << s.mensagem;
    const auto linhas = apoio::linhasDaTabela(s.relatorio, "Seleção de Indivíduos");
    ASSERT_EQ(linhas.size(), 1u);
    // a = (0.5·2 + 0.5·0)/2 = 0.5, f = 6, family F2.
    EXPECT_EQ(linhas[0].substr(0, 53), apoio::juntar({I(1, 7), apoio::campoA7("PL1"), apoio::campoA7("F2"),
                                                      apoio::campoA7("P1"), F(6, 10, 4), F(0.5, 10, 4)}));
}

// ---- model 154: the populations first ------------------------------------------------

TEST_F(MedidasRepetidas, PopulationsRankedBeforeThePlants) {
    Perene p = quatroPlantas();
    p.procedencias = {"PROCEDENCIA1", "PR2", "PR3"};
    p.P = {0.25, -0.5, 0.25};
    const Saida s = rodarComponentes(SOLUCAO154::RESOLVER154, p, 0.2);
    ASSERT_EQ(s.status, 0) << s.mensagem;
    const auto& l = s.relatorio;
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GT(t, 0);
    EXPECT_EQ(l[t + 4], "Seleção de Procedencias");
    EXPECT_EQ(l[t + 7], "  Ordem    Proc          g      u + g      Ganho Nova Média");
    // Equal effects keep their order; a long code is cut to 7 characters.
    const auto linhas = apoio::linhasDaTabela(l, "Seleção de Procedencias");
    ASSERT_EQ(linhas.size(), 3u);
    const std::vector<std::pair<const char*, double>> ordem = {{"PROCEDE", 0.25}, {"PR3", 0.25}, {"PR2", -0.5}};
    double soma = 0;
    for (std::size_t n = 0; n < ordem.size(); ++n) {
        soma += ordem[n].second;
        const double ganho = soma / static_cast<double>(n + 1);
        EXPECT_EQ(linhas[n], apoio::juntar({I(static_cast<long long>(n + 1), 7), apoio::campoA7(ordem[n].first),
                                            F(ordem[n].second, 10, 4), F(ordem[n].second + 10, 10, 4),
                                            F(ganho, 10, 4), F(ganho + 10, 10, 4)}));
    }
    // The section heading once; the plants' table follows with its title alone.
    EXPECT_EQ(apoio::acharLinha(l, TITULO2, t + 1), -1);
    const int i = apoio::acharLinha(l, "Seleção de Indivíduos");
    EXPECT_EQ(i, t + 8 + 3 + 3);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Indivíduos").size(), 4u);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(), 6u);
}

// ---- the heterogeneous-variance re-run ------------------------------------------------

TEST_F(MedidasRepetidas, SecondCallWritesNoSection1) {
    for (Rotina r : {SOLUCAO08::RESOLVER08, SOLUCAO65::RESOLVER65, SOLUCAO67::RESOLVER67, SOLUCAO73::RESOLVER73}) {
        apoio::reiniciarTudo();
        instalar(quatroPlantas());
        componentes(1, 0.5, 0.75, 0.2, 0.1, 3, 10);
        CONSTANTES::MODOBLUPHET = 1;
        PARAMETROS::METODOANALISE = 'B';
        // Given proportions that would give another λ: the re-run takes the components'.
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C21DADO = 0.3;
        const Saida s = rodar(r);
        ASSERT_EQ(s.status, 0) << s.mensagem;
        ASSERT_GE(s.relatorio.size(), 5u);
        EXPECT_EQ(s.relatorio[0] + s.relatorio[1] + s.relatorio[2], "");
        EXPECT_EQ(s.relatorio[3], TITULO2);
        EXPECT_EQ(apoio::acharLinha(s.relatorio, TITULO1), -1);
        // λ = 0.75·1/0.75: record 1 (PL1, F1) = 0.5·1 + 1·1.
        EXPECT_DOUBLE_EQ(INDIVIDUOS::INDIVIDUOVALOR(1), 1.5);
        EXPECT_EQ(apoio::linhasDaTabela(s.relatorio, "Seleção com Sobreposição de Gerações").size(), 6u);
    }
}

// ---- stops -------------------------------------------------------------------------

// Records + parents + plants (or populations) must fit the record arrays;
// the message names the records and the families, on the console.
TEST_F(MedidasRepetidas, CapacityCoversThePlantsAndPopulations) {
    struct Caso {
        Rotina rotina;
        int procedencias;  // populations of model 154 (more than the 4 plants when 6)
        int folga;         // slots after the parents
        bool para;
    };
    const std::vector<Caso> casos = {
        {SOLUCAO08::RESOLVER08, 0, 4, false}, {SOLUCAO08::RESOLVER08, 0, 3, true},
        {SOLUCAO65::RESOLVER65, 0, 3, true},  {SOLUCAO154::RESOLVER154, 6, 6, false},
        {SOLUCAO154::RESOLVER154, 6, 5, true}, {SOLUCAO154::RESOLVER154, 2, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.procedencias) + " " + std::to_string(c.folga));
        apoio::reiniciarTudo();
        Perene p = quatroPlantas();
        for (int k = 1; k <= c.procedencias; ++k) {
            p.procedencias.push_back("PR" + std::to_string(k));
            p.P.push_back(0.1 * k);
        }
        p.folga = c.folga;
        instalar(p);
        componentes(1, 0.5, 0.75, 0.2, 0, 3, 10);
        PARAMETROS::METODOANALISE = 'R';
        const Saida s = rodar(c.rotina);
        if (!c.para) {
            EXPECT_EQ(s.status, 0) << s.mensagem;
            EXPECT_EQ(s.console.find("maior que"), std::string::npos);
            continue;
        }
        EXPECT_NE(s.status, 0);
        const std::string mensagem = "Número de Indivíduos (    8 ) + Número de Famílias (    2 ) maior que " +
                                     I(10 + c.folga, 4);
        EXPECT_NE(s.console.find("\n\n\n" + mensagem + "\n"), std::string::npos) << s.console;
        // Section 1 stays in the report; no table follows.
        EXPECT_GE(apoio::acharLinha(s.relatorio, TITULO1), 0);
        EXPECT_EQ(apoio::acharLinha(s.relatorio, "Seleção de Indivíduos"), -1);
    }
}

// A weight of the permanent effect that is not finite would make every
// record value NaN: the run stops with its message in the error file and at
// the end of the report, which keeps section 1 (a stop with results).
TEST_F(MedidasRepetidas, WeightThatIsNotFiniteStops) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        char metodo;
        int reexecucao;
        double Vq, c21, h2;
    };
    const std::vector<Caso> casos = {
        {"Vperm 0, REML", SOLUCAO08::RESOLVER08, 'R', 0, 0.0, 0.3, 0.2},
        {"c21 0, given", SOLUCAO65::RESOLVER65, 'B', 0, 0.75, 0.0, 0.2},
        {"c21 and h2 0, given", SOLUCAO154::RESOLVER154, 'B', 0, 0.75, 0.0, 0.0},
        {"Vperm 0, re-run", SOLUCAO73::RESOLVER73, 'B', 1, 0.0, 0.3, 0.2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(quatroPlantas());
        componentes(1, 0.5, c.Vq, 0.2, 0.1, 3, 10);
        PARAMETROS::METODOANALISE = c.metodo;
        CONSTANTES::MODOBLUPHET = c.reexecucao;
        PARAMETROS::H2DADO = c.h2;
        PARAMETROS::C21DADO = c.c21;
        const Saida s = rodar(c.rotina);
        EXPECT_EQ(s.status, rt::EXIT_INCOMPLETE);
        EXPECT_EQ(s.mensagem, permanentes::PESONAOFINITO);
        ASSERT_FALSE(s.erro.empty());
        EXPECT_EQ(s.erro.back(), permanentes::PESONAOFINITO);
        ASSERT_FALSE(s.relatorio.empty());
        EXPECT_EQ(s.relatorio.back(), permanentes::PESONAOFINITO);
        EXPECT_EQ(apoio::acharLinha(s.relatorio, "Seleção de Indivíduos"), -1);
        if (c.reexecucao == 0) {
            EXPECT_GE(apoio::acharLinha(s.relatorio, TITULO1), 0);
        }
    }
}

// Values that are not finite print as such and are named once each in the
// error file: Vf below 0 leaves the standard errors of h2a and r, and the
// accuracy of the means of 1 and of 3 or more measures, without a square
// root; Vperm 0 among given proportions (the weight of the records comes
// from h2 and c21) leaves d and g of every plant infinite.
TEST_F(MedidasRepetidas, ValuesThatAreNotFiniteAreNamedInTheErrorFile) {
    struct Caso {
        const char* nome;
        char metodo;
        double Vq, Vres;
        std::vector<std::string> avisos;
        bool dgInfinitos;
    };
    const std::vector<Caso> casos = {
        {"Vf below 0", 'R', 0.75, -5, {"h2a", "r", "Eficiencia do uso de m medidas"}, false},
        {"Vperm 0, given", 'B', 0.0, 3, {"Seleção de Indivíduos"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        instalar(quatroPlantas());
        componentes(1, 0.5, c.Vq, 0, 0, c.Vres, 10);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = 0.2;
        PARAMETROS::C21DADO = 0.3;
        const Saida s = rodar(SOLUCAO08::RESOLVER08);
        ASSERT_EQ(s.status, 0) << s.mensagem;
        std::vector<std::string> esperados;
        for (const std::string& onde : c.avisos)
            esperados.push_back(apoio::avisoNaoFinito(onde));
        EXPECT_EQ(s.erro, esperados);
        const auto linhas = apoio::linhasDaTabela(s.relatorio, "Seleção de Indivíduos");
        ASSERT_EQ(linhas.size(), 4u);
        for (const std::string& l : linhas)
            EXPECT_EQ(l.substr(97).find_first_of("0123456789") == std::string::npos, c.dgInfinitos) << l;
    }
}

}  // namespace
