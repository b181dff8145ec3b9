// Reports of the F3/S1 lines (models 59, 60 and 61) and of the provenance
// test (model 24) on the individuals-and-lines frame, with the run-wide
// results set directly: section 1 from given components (expected values
// from the models' formulas), the given-proportion branch and the weight of
// the individual values, the heterogeneous-variance run's call against the
// first, model 24's tables worked by hand, the capacity stop and the
// warnings of values that are not finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/Solucao24.h"
#include "models/Solucao59.h"
#include "models/Solucao60.h"
#include "models/Solucao61.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_linhagens_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

using Rotina = void (*)(int, double);

struct Modelo {
    int numero;
    Rotina rotina;
    bool parcela;    // plots
    bool populacao;  // several populations
};
const std::vector<Modelo> MODELOS = {{24, SOLUCAO24::RESOLVER24, true, false},
                                     {59, SOLUCAO59::RESOLVER59, true, false},
                                     {60, SOLUCAO60::RESOLVER60, false, false},
                                     {61, SOLUCAO61::RESOLVER61, true, true}};
const Modelo& modelo(int numero) {
    for (const Modelo& m : MODELOS)
        if (m.numero == numero) return m;
    throw "no such model";
}

// The individuals' table of each model and the column of its a.
std::string tituloIndividuos(const Modelo& m) {
    return m.populacao ? "Seleção de Individuos" : "Seleção de Indivíduos";
}
std::size_t colunaA(const Modelo& m) { return m.populacao ? 51 : 43; }

class LinhagensF3 : public apoio::TesteLimpo {};

// N records over F families and nb blocks (record i in family i mod F, block
// i mod nb, plot i where the model has plots, tree 1 + i mod n), with two
// populations (family f in population f mod 2) where it has them.
void instalarGrade(const Modelo& m, int N, int F, int nb, int n, int folga = 0) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    e.parcelas = m.parcela ? N : 0;
    for (int i = 0; i < N; ++i) e.registros.push_back({i % F + 1, i % nb + 1, m.parcela ? i + 1 : 0, 1 + i % n, 10.0});
    apoio::instalar(e, folga + (m.populacao ? 2 : 0));
    if (m.populacao) {
        std::vector<int> registro, familia;
        for (int i = 0; i < N; ++i) registro.push_back(i % F % 2 + 1);
        for (int f = 0; f < F; ++f) familia.push_back(f % 2 + 1);
        linhagensApoio::instalarPopulacoes({"R1", "R2"}, registro, familia);
    }
}

std::vector<std::string> rodar(Rotina r, double q = 1.0) {
    apoio::Canais canais;
    r(apoio::RELATORIO, q);
    return canais.linhasRelatorio();
}

std::vector<std::string> desdeSecao2(const std::vector<std::string>& l) {
    const int t = apoio::acharLinha(l, TITULO2);
    EXPECT_GE(t, 0);
    return t < 0 ? std::vector<std::string>{} : std::vector<std::string>(l.begin() + t, l.end());
}

// ---- section 1 -----------------------------------------------------------------------

// Components Va 2, Vparc 0.5, Vproc 1, Ve 6, mean 20; 40 records over 5
// families and 2 blocks, 4 plants per plot (one in model 60, whose reader
// holds it at 1). Every model gets all four components: 60 must not read
// the plot's, 24, 59 and 60 not the population's.
TEST_F(LinhagensF3, Section1FromTheComponents) {
    const double Va = 2, Vp = 0.5, Vq = 1, Ve = 6, media = 20, N = 40;
    const double cvgi = 100 * std::sqrt(Va) / media, cvePlantas = 100 * std::sqrt(Vp + Ve / 4) / media;
    auto h2 = [&](double vf) { return apoio::LinhaDeValor{"   h2a         = ", Va / vf, true, std::sqrt(8 * Va / vf / N)}; };
    // h2mp = Va / (Va + Vparc/b + Ve/(n b)) with b = 2, n = 4; without plots n = 1
    const double h2mp = Va / (Va + Vp / 2 + Ve / 8), h2mpSemParcela = Va / (Va + Ve / 2);
    struct Caso {
        int modelo;
        std::vector<apoio::LinhaDeValor> linhas;
    };
    const std::vector<Caso> casos = {
        {59,
         {{"   Va          = ", Va},
          {"   Vparc       = ", Vp},
          {"   Ve          = ", Ve},
          {"   Vf          = ", 8.5},
          h2(8.5),
          {"   h2aj        = ", Va / (Va + Ve)},
          {"   c2parc      = ", Vp / 8.5},
          {"   h2mp        = ", h2mp},
          {"   Acprog      = ", std::sqrt(h2mp)},
          {"   h2ad        = ", 0.5 * Va / Ve},
          {"   CVgi%       = ", cvgi},
          {"   CVe%        = ", cvePlantas},
          {"   Média geral = ", media}}},
        {60,
         {{"   Va          = ", Va},
          {"   Ve          = ", Ve},
          {"   Vf          = ", 8},
          h2(8),
          {"   h2mp        = ", h2mpSemParcela},
          {"   Acprog      = ", std::sqrt(h2mpSemParcela)},
          {"   h2ad        = ", 0.5 * Va / Ve},
          {"   CVgi%       = ", cvgi},
          {"   CVe%        = ", 100 * std::sqrt(Ve) / media},  // the whole residual
          {"   Média geral = ", media}}},
        {61,
         {{"   Va          = ", Va},
          {"   Vparc       = ", Vp},
          {"   Vproc       = ", Vq},
          {"   Ve          = ", Ve},
          {"   Vf          = ", 9.5},
          h2(9.5),
          {"   c2parc      = ", Vp / 9.5},
          {"   c2proc      = ", Vq / 9.5},
          {"   CVgi%       = ", cvgi},
          {"   CVe%        = ", cvePlantas},
          {"   Média geral = ", media}}},
        {24,
         {{"   Vg          = ", Va},
          {"   Vparc       = ", Vp},
          {"   Ve          = ", Ve},
          {"   Vf          = ", 8.5},
          {"   h2g         = ", Va / 8.5, true, std::sqrt(8 * Va / 8.5 / N)},
          {"   c2parc      = ", Vp / 8.5},
          {"   h2mp        = ", h2mp},
          {"   Acproc      = ", std::sqrt(h2mp)},
          {"   Média geral = ", media}}},
    };
    for (const Caso& c : casos) {
        const Modelo& m = modelo(c.modelo);
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        instalarGrade(m, 40, 5, 2, m.parcela ? 4 : 1);
        apoio::componentes(Va, Vp, Vq, 0, 0, Ve, media);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(m.rotina);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, c.linhas));
        // no other line between the title and section 2
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), static_cast<int>(c.linhas.size()) + 3 + 4);
    }
    // Two lines as printed: 2 / 8.5 = 0.235294, sqrt(8 x 0.235294 / 40) = 0.2169;
    // 100 sqrt(0.5 + 6/4) / 20 = 7.071068.
    apoio::reiniciarTudo();
    instalarGrade(modelo(59), 40, 5, 2, 4);
    apoio::componentes(Va, Vp, Vq, 0, 0, Ve, media);
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar(SOLUCAO59::RESOLVER59);
    EXPECT_GE(apoio::acharLinha(l, "   h2a         =        0.235294 +-  0.2169"), 0);
    EXPECT_GE(apoio::acharLinha(l, "   CVe%        =        7.071068"), 0);
}

// Given proportions h2 0.2, c2 0.1, c21 0.05 (and record 15, h2d = 0.4):
// the lines each model writes, section 2 right after; one record's value
// a = A + w (y - fitted) [+ Q], with the weight of the model:
//   59: 0.5 h2 / (1 - h2 - c2)        61: 0.5 h2 / (1 - h2 - c2 - c21)
//   60: 0.5 h2 / (1 - h2)             24: h2d / ((1 - h2) - c2)
// Lower-case "r" and the heterogeneous-variance run's "B" take this branch;
// the lines' models write it on both runs, model 24 only on the main run
// (MODOBLUPHET 0), keeping its weight. No parameter of the run is written.
TEST_F(LinhagensF3, GivenProportionsAndTheWeightOfTheIndividualValues) {
    for (const Modelo& m : MODELOS) {
        for (char metodo : {'B', 'r'}) {
            for (int modo : {0, 1}) {
                SCOPED_TRACE("modelo " + std::to_string(m.numero) + " " + metodo + " " + std::to_string(modo));
                apoio::reiniciarTudo();
                instalarGrade(m, 1, 1, 1, 1);
                INDIVIDUOS::INDIVIDUODIAMETRO(1) = 25;
                DADOS::A(1) = 2;
                DADOS::B(1) = 19;
                if (m.parcela) DADOS::C(1) = 0.5;
                if (m.populacao) DADOS::Q(1) = -0.5;
                apoio::componentes(9, 3, 3, 0, 0, 1, 20);  // components the branch must not use
                PARAMETROS::METODOANALISE = metodo;
                CONSTANTES::MODOBLUPHET = modo;
                PARAMETROS::H2DADO = 0.2;
                PARAMETROS::C2DADO = 0.1;
                PARAMETROS::C21DADO = 0.05;
                PARAMETROS::H2DDADO = 0.4;
                double peso = 0, desvio = 0;
                std::vector<apoio::LinhaDeValor> esperadas = {{"   h2          = ", 0.2}};
                switch (m.numero) {
                case 59:
                    peso = 0.5 * 0.2 / 0.7;
                    desvio = 25 - (2 + 19 + 0.5);
                    esperadas.push_back({"   c2          = ", 0.1});
                    break;
                case 60:
                    peso = 0.5 * 0.2 / 0.8;
                    desvio = 25 - (2 + 19);
                    break;
                case 61:
                    peso = 0.5 * 0.2 / 0.65;
                    desvio = 25 - (2 + 19 + 0.5 - 0.5);
                    esperadas.push_back({"   c2          = ", 0.1});
                    esperadas.push_back({"   c21         = ", 0.05});
                    break;
                case 24:
                    peso = 0.4 / 0.7;
                    desvio = 25 - (2 + 19 + 0.5);
                    esperadas.push_back({"   c2          = ", 0.1});
                    break;
                }
                esperadas.push_back({"   Média geral = ", 20});
                const auto l = rodar(m.rotina);
                if (m.numero == 24 && modo == 1) {
                    // no title, no line: the report opens with section 2
                    ASSERT_GE(l.size(), 4u);
                    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 4),
                              (std::vector<std::string>{"", "", "", TITULO2}));
                } else {
                    ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, esperadas));
                }
                const double a = 2 + peso * desvio + (m.populacao ? -0.5 : 0);
                const auto individuos = apoio::linhasDaTabela(l, tituloIndividuos(m));
                ASSERT_EQ(individuos.size(), 1u);
                EXPECT_NEAR(std::stod(individuos[0].substr(colunaA(m), 10)), a, 5e-5);
                EXPECT_EQ(PARAMETROS::H2DADO, 0.2);
                EXPECT_EQ(PARAMETROS::C2DADO, 0.1);
            }
        }
    }
}

// The heterogeneous-variance run calls the report again with METODOANALISE
// "B" and MODOBLUPHET 1, the solution vectors re-solved and the proportions
// as the main solution left them (its final iterates Va/Vf, Vparc/Vf,
// Vproc/Vf). The lines' models then print that h2 and weigh the plants by
// 0.5 h2 / (1 - h2 - c2 [- c21]) = 0.5 Va / Ve, the first call's weight;
// model 24 writes no section 1 and keeps its weight from record 15. With the
// same solution vectors both calls write the same section 2.
TEST_F(LinhagensF3, SecondCallWeighsThePlantsAsTheFirst) {
    for (const Modelo& m : MODELOS) {
        SCOPED_TRACE(m.numero);
        apoio::reiniciarTudo();
        instalarGrade(m, 24, 4, 3, 2);
        for (int i = 1; i <= 24; ++i) INDIVIDUOS::INDIVIDUODIAMETRO(i) = 10 + 0.37 * i - 0.01 * i * i;
        for (int f = 1; f <= 4; ++f) DADOS::A(f) = 0.3 * f - 0.7;
        for (int b = 1; b <= 3; ++b) DADOS::B(b) = 9 + b;
        if (m.parcela)
            for (int p = 1; p <= 24; ++p) DADOS::C(p) = 0.05 * (p % 5) - 0.1;
        if (m.populacao) {
            DADOS::Q(1) = 0.4;
            DADOS::Q(2) = -0.4;
        }
        // components that put no value on a rounding boundary of the tables
        const double Va = 1.37, Vp = m.parcela ? 0.31 : 0, Vq = m.populacao ? 0.23 : 0, Ve = 4.13;
        const double Vf = Va + Vp + Vq + Ve;
        apoio::componentes(Va, Vp, Vq, 0, 0, Ve, 12);
        PARAMETROS::H2DADO = Va / Vf;
        PARAMETROS::C2DADO = Vp / Vf;
        PARAMETROS::C21DADO = Vq / Vf;
        PARAMETROS::H2DDADO = 0.4;
        PARAMETROS::METODOANALISE = 'R';
        const auto primeiro = rodar(m.rotina);
        PARAMETROS::METODOANALISE = 'B';
        CONSTANTES::MODOBLUPHET = 1;
        const auto segundo = rodar(m.rotina);
        if (m.numero == 24) {
            EXPECT_EQ(apoio::acharLinha(segundo, TITULO1), -1);
            EXPECT_EQ(apoio::acharLinha(segundo, TITULO2), 3);
        } else {
            EXPECT_NEAR(apoio::valorDoRotulo(segundo, "   h2          = "), Va / Vf, 5e-7);
            EXPECT_NEAR(apoio::valorDoRotulo(segundo, "   Média geral = "), 12, 5e-7);
        }
        const auto secao2 = desdeSecao2(primeiro);
        ASSERT_GT(secao2.size(), 30u);
        EXPECT_EQ(desdeSecao2(segundo), secao2);
        // the first call's weight, from the components: record 1's value
        const double ajuste = DADOS::A(1) + DADOS::B(1) + (m.parcela ? DADOS::C(1) : 0) + (m.populacao ? 0.4 : 0);
        const double peso = m.numero == 24 ? 0.4 / ((1 - Va / Vf) - Vp / Vf) : 0.5 * Va / Ve;
        EXPECT_NEAR(INDIVIDUOS::INDIVIDUOVALOR(1), DADOS::A(1) + peso * (INDIVIDUOS::INDIVIDUODIAMETRO(1) - ajuste),
                    1e-12);
    }
}

// ---- model 24's tables, worked by hand ----------------------------------------------------

// Two provenances (A = 1, -0.5), blocks B = 10 and 12, four plots (C = 0.2,
// -0.2, 0.4, -0.4), five plants; the fitted A + B + C are 11.2, 11.2, 9.3,
// 13.4, 11.1 and the deviations 1.8, -0.2, 0.7, 0.6, 0.9. With h2 0.3 and
// c2 0.1 left by the solution, record 15 = 0.4 gives the weight 0.4 / 0.6:
//   a = 2.2, 0.866667, -0.033333, 1.4, 0.1 (records 1 to 5);
// record 15 = 0 gives every plant its provenance's effect, the best
// provenance's plants first in record order.
TEST_F(LinhagensF3, ProvenanceTablesWorkedByHand) {
    struct Individuo {
        const char* bloco;
        const char* proc;
        int arvore;
        double y, a;
    };
    struct Caso {
        double h2d;
        std::vector<Individuo> ordem;
    };
    const Caso casos[] = {{0.4,
                           {{"B1", "F1", 1, 13, 1 + 1.8 / 1.5},
                            {"B2", "F1", 1, 14, 1 + 0.6 / 1.5},
                            {"B1", "F1", 2, 11, 1 - 0.2 / 1.5},
                            {"B2", "F2", 1, 12, -0.5 + 0.9 / 1.5},
                            {"B1", "F2", 1, 10, -0.5 + 0.7 / 1.5}}},
                          {0.0,
                           {{"B1", "F1", 1, 13, 1},
                            {"B1", "F1", 2, 11, 1},
                            {"B2", "F1", 1, 14, 1},
                            {"B1", "F2", 1, 10, -0.5},
                            {"B2", "F2", 1, 12, -0.5}}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.h2d);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"F1", "F2"};
        e.blocos = {"B1", "B2"};
        e.parcelas = 4;
        e.registros = {{1, 1, 1, 1, 13}, {1, 1, 1, 2, 11}, {2, 1, 2, 1, 10}, {1, 2, 3, 1, 14}, {2, 2, 4, 1, 12}};
        apoio::instalar(e);
        DADOS::A(1) = 1;
        DADOS::A(2) = -0.5;
        DADOS::B(1) = 10;
        DADOS::B(2) = 12;
        const double C[] = {0.2, -0.2, 0.4, -0.4};
        for (int p = 1; p <= 4; ++p) DADOS::C(p) = C[p - 1];
        apoio::componentes(2, 0.5, 0, 0, 0, 6, 20);
        PARAMETROS::METODOANALISE = 'R';
        PARAMETROS::H2DADO = 0.3;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::H2DDADO = c.h2d;

        std::vector<std::string> esperado = {
            TITULO2, "", "", "", "Seleção de Indivíduos", "", "",
            "  Ordem   Bloco Proced.  Árvore          f          a        u+a      Ganho Nova Média"};
        double soma = 0;
        for (std::size_t k = 0; k < c.ordem.size(); ++k) {
            const Individuo& x = c.ordem[k];
            soma += x.a;
            const double ganho = soma / static_cast<double>(k + 1);
            esperado.push_back(juntar({campoI(static_cast<long long>(k + 1), 7), campoA7(x.bloco), campoA7(x.proc),
                                       campoI(x.arvore, 7), campoF(x.y, 10, 4), campoF(x.a, 10, 4),
                                       campoF(x.a + 20, 10, 4), campoF(ganho, 10, 4), campoF(ganho + 20, 10, 4)}));
        }
        for (const char* t : {"", "", "", "Seleção de Procedencias", "", ""}) esperado.push_back(t);
        esperado.push_back("  Ordem Proced.          g      u + g      Ganho Nova Média");
        esperado.push_back(juntar({campoI(1, 7), campoA7("F1"), campoF(1, 10, 4), campoF(21, 10, 4),
                                   campoF(1, 10, 4), campoF(21, 10, 4)}));
        esperado.push_back(juntar({campoI(2, 7), campoA7("F2"), campoF(-0.5, 10, 4), campoF(19.5, 10, 4),
                                   campoF(0.25, 10, 4), campoF(20.25, 10, 4)}));
        EXPECT_EQ(desdeSecao2(rodar(SOLUCAO24::RESOLVER24)), esperado);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(6), 1.0);  // the provenance slots hold A(f)
    }
}

// ---- capacity and values that are not finite ------------------------------------------------

// NFAMILIAS + NINDIVIDUOS equal to the capacity passes; one more stops the
// run after section 1, the message on the console and at the end of the report.
TEST_F(LinhagensF3, CapacityExceededOnTheConsole) {
    for (const Modelo& m : MODELOS) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalarGrade(m, 2, 2, 1, 1, folga);
            if (m.populacao) CONSTANTES::MAXINDIVIDUOS -= 2;  // the population slots lie above the check
            apoio::componentes(1, 0, 0, 0, 0, 2, 5.5);
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 1.0); });
            const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
            if (folga == 0) {
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
                EXPECT_EQ(r.console, "");
            } else {
                EXPECT_NE(r.status, 0);
                EXPECT_EQ(r.console, "\n\n\n" + mensagem + "\n");
                EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
                EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Média geral = "), 0);  // section 1 is written
                EXPECT_EQ(r.relatorio.back(), mensagem);
            }
        }
    }
}

// All components 0 (the lines' models) make the ratios 0/0; given h2 + c2 = 1
// makes model 24's weight infinite. The report completes, and the error file
// names each label and table where a value that is not a finite number
// appeared, once.
TEST_F(LinhagensF3, ValuesThatAreNotFiniteAreNamedInTheErrorFile) {
    struct Caso {
        int modelo;
        char metodo;
        std::vector<std::string> onde;
    };
    const std::vector<Caso> casos = {
        {59, 'R', {"h2a", "h2aj", "c2parc", "h2mp", "Acprog", "h2ad", "Seleção de Indivíduos"}},
        {60, 'R', {"h2a", "h2mp", "Acprog", "h2ad", "Seleção de Indivíduos"}},
        {61,
         'R',
         {"h2a", "c2parc", "c2proc", "Seleção de Individuos", "Selecao de Individuos dentro de Populacao"}},
        {24, 'R', {"h2g", "c2parc", "h2mp", "Acproc"}},
        {24, 'B', {"Seleção de Indivíduos"}},
    };
    for (const Caso& c : casos) {
        const Modelo& m = modelo(c.modelo);
        SCOPED_TRACE(std::to_string(c.modelo) + c.metodo);
        apoio::reiniciarTudo();
        instalarGrade(m, 6, 2, 1, 2);
        for (int i = 1; i <= 6; ++i) INDIVIDUOS::INDIVIDUODIAMETRO(i) = 9 + i;
        SOLUCAO::MEDIAGERAL = 10;
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = c.metodo == 'R' ? 0.3 : 0.5;  // the iterates of a REML run, or h2 + c2 = 1
        PARAMETROS::C2DADO = c.metodo == 'R' ? 0.1 : 0.5;
        PARAMETROS::H2DDADO = 0.4;
        apoio::Canais canais;
        m.rotina(apoio::RELATORIO, 1.0);
        std::vector<std::string> esperadas;
        for (const std::string& o : c.onde) esperadas.push_back(apoio::avisoNaoFinito(o));
        EXPECT_EQ(canais.linhasErro(), esperadas);
        EXPECT_EQ(apoio::linhasDaTabela(canais.linhasRelatorio(), tituloIndividuos(m)).size(), 6u);
    }
}

}  // namespace
