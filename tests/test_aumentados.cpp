// The augmented-block reports (models 74 to 77) with the run-wide results
// set directly: section 1 in both modes by each model's formulas worked by
// hand, the checks' means and where the capacity check stops, the genotype
// table of the one-location models, a genotype seen at one location only in
// the stability measures, and the warnings for values that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dados/Blocos.h"
#include "dados/Familias.h"
#include "models/Solucao74.h"
#include "models/Solucao75.h"
#include "models/Solucao76.h"
#include "models/Solucao77.h"
#include "test_estabilidade_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

class Aumentados : public apoio::TesteLimpo {};

// ---- the trials ------------------------------------------------------------------

// One location: 9 records, 3 genotypes (A = 0.5, 1.5, 0.5; the second code
// longer than 7 characters), `nb` fixed levels of solution 10 (so the mean
// is 10), one plant per plot.
void umLocal(int nb, int folga = 0) {
    apoio::Ensaio e;
    e.familias = {"G1", "LONGCODE9", "G3"};
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("T" + std::to_string(b));
    e.parcelas = 3;
    for (int i = 0; i < 9; ++i) e.registros.push_back({i % 3 + 1, i % nb + 1, i / 3 + 1, 1, 10.0});
    apoio::instalar(e, folga);
    const double A[] = {0.5, 1.5, 0.5};
    for (int f = 1; f <= 3; ++f) DADOS::A(f) = A[f - 1];
    for (int b = 1; b <= nb; ++b) DADOS::B(b) = 10.0;
}

// Two locations: L1 with blocks of solutions 10 and 12 (M = 11), L2 with
// one block of 20; G1 (A = 1) at both (ge 0.5 and -1), G2 (A = 2) at L1 only
// (ge 0.2); 8 records.
apoio::EnsaioLocais doisLocais() {
    apoio::EnsaioLocais e;
    e.genotipos = {"G1", "G2"};
    e.A = {1.0, 2.0};
    e.locais = {"L1", "L2"};
    e.blocos = {{1, 10.0}, {1, 12.0}, {2, 20.0}};
    e.celulas = {{1, 1, "L1G1", 0.5}, {2, 1, "L1G2", 0.2}, {1, 2, "L2G1", -1.0}};
    e.registros = 8;
    e.arvoreMaxima = 1.0;
    return e;
}

void proporcoes() {
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.2;
    PARAMETROS::C21DADO = 0.1;
}

// ---- section 1 -------------------------------------------------------------------

struct Caso {
    const char* modelo;
    void (*resolver)(int);
    bool doisLocais;
    int nb;                                        // fixed levels of the one-location trial
    std::vector<apoio::LinhaDeValor> estimadas;    // in their order; the one ratio line says so
    std::vector<std::string> dadas;                // the given-ratio lines, whole
};

// One location: Vg = 1, Vbloc = 0.5, Ve = 0.5: Vf = 2, h2g = 0.5 with the
// error sqrt(8 x 0.5 / 9) = 0.6667 over the 9 records, c2bloc = 0.25,
// h2mgenaj = 1/1.5; h2mgen = 1 / (1 + 0.5/b + 0.5/b) in model 74 (b fixed
// levels, one plant per plot), 1 / (1 + 0.5 + 0.5) in model 76 whatever b.
// Two locations: Vg = 1, Vbloc = 0.5, Vint = 1, Ve = 1.5: Vf = 4, h2g = 0.25
// with the error sqrt(8 x 0.25 / 8) = 0.5, c2bloc = 0.125, c2int = 0.25,
// rgloc = 0.5; the mean of the three block solutions is 14.
const std::vector<std::string> DADAS_UM = {"   h2          =        0.300000", "   c2          =        0.200000",
                                           "   Média geral =       10.000000"};
const std::vector<std::string> DADAS_DOIS = {"   h2          =        0.300000", "   c2          =        0.200000",
                                             "   c21         =        0.100000", "   Média geral =       14.000000"};

std::vector<apoio::LinhaDeValor> umLocal74(double h2mgen, bool comErro) {
    return {{"   Vg          = ", 1.0},
            {"   Vbloc       = ", 0.5},
            {"   Ve          = ", 0.5},
            {"   Vf          = ", 2.0},
            {"   h2g         = ", 0.5, comErro, 2.0 / 3.0},
            {"   c2bloc      = ", 0.25},
            {"   h2mgen      = ", h2mgen},
            {"   h2mgenaj    = ", 1.0 / 1.5},
            {"   Acgen       = ", std::sqrt(h2mgen)},
            {"   Média geral = ", 10.0}};
}
std::vector<apoio::LinhaDeValor> doisLocais75(bool comErro) {
    return {{"   Vg          = ", 1.0},
            {"   Vbloc       = ", 0.5},
            {"   Vint        = ", 1.0},
            {"   Ve          = ", 1.5},
            {"   Vf          = ", 4.0},
            {"   h2g         = ", 0.25, comErro, 0.5},
            {"   c2bloc      = ", 0.125},
            {"   c2int       = ", 0.25},
            {"   rgloc       = ", 0.5},
            {"   Média geral = ", 14.0}};
}

const std::vector<Caso> CASOS = {
    {"74, one fixed level", SOLUCAO74::RESOLVER74, false, 1, umLocal74(0.5, true), DADAS_UM},
    {"74, two fixed levels", SOLUCAO74::RESOLVER74, false, 2, umLocal74(2.0 / 3.0, true), DADAS_UM},
    {"76, two checks", SOLUCAO76::RESOLVER76, false, 2, umLocal74(0.5, false), DADAS_UM},
    {"75", SOLUCAO75::RESOLVER75, true, 0, doisLocais75(true), DADAS_DOIS},
    {"77", SOLUCAO77::RESOLVER77, true, 0, doisLocais75(false), DADAS_DOIS},
};

void instalar(const Caso& c) {
    apoio::reiniciarTudo();
    if (c.doisLocais) {
        apoio::instalarLocais(doisLocais());
        apoio::componentes(1.0, 0.5, 1.0, 0.0, 0.0, 1.5, 14.0);
    } else {
        umLocal(c.nb);
        apoio::componentes(1.0, 0.5, 0.0, 0.0, 0.0, 0.5, 10.0);
    }
    proporcoes();
}

TEST_F(Aumentados, EstimatedLinesOfEachModel) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.modelo);
        instalar(c);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        c.resolver(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        // In 76 and 77 the checks' means follow section 1 as section 2 does
        // in the others, three empty lines after its last line.
        const int t = apoio::acharLinha(linhas, "Medias das Testemunhas ");
        if (t < 0)
            apoio::conferirSecao1(linhas, c.estimadas);
        else
            apoio::conferirSecao1(std::vector<std::string>(linhas.begin(), linhas.begin() + (t - 3)), c.estimadas,
                                  false);
        // No parameter value is rewritten.
        EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
        EXPECT_EQ(PARAMETROS::C2DADO, 0.2);
        EXPECT_EQ(PARAMETROS::C21DADO, 0.1);
    }
}

TEST_F(Aumentados, GivenProportionsUnlessTheModeIsCapitalR) {
    for (const char modo : {'B', 'r'}) {
        for (const Caso& c : CASOS) {
            SCOPED_TRACE(std::string(c.modelo) + " mode " + modo);
            instalar(c);
            PARAMETROS::METODOANALISE = modo;
            apoio::Canais canais;
            c.resolver(apoio::RELATORIO);
            const auto linhas = canais.linhasRelatorio();
            std::vector<std::string> esperadas = {"", "", TITULO1, ""};
            esperadas.insert(esperadas.end(), c.dadas.begin(), c.dadas.end());
            ASSERT_GE(linhas.size(), esperadas.size());
            EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + esperadas.size()), esperadas);
            EXPECT_GE(apoio::acharLinha(linhas, TITULO2), 0);
        }
    }
}

// ---- the checks' means and the capacity check -------------------------------------

// 76 and 77 list every level of the block column with its solution after
// section 1, in both modes; when the record arrays are one slot short the
// run stops right after them (the message on the console and at the end of
// the report), with no section 2; equal to the capacity it goes on.
TEST_F(Aumentados, CheckMeansComeBeforeTheCapacityCheck) {
    struct Capacidade {
        const char* modelo;
        void (*resolver)(int);
        bool doisLocais;
        std::vector<std::string> medias;  // the rows of the checks' means
        std::string mensagem;
    };
    const std::vector<Capacidade> casos = {
        {"76", SOLUCAO76::RESOLVER76, false, {" T1         10.0000", " T2         10.0000"},
         "Número de Indivíduos (    9 ) + Número de Famílias (    3 ) maior que   11"},
        {"77", SOLUCAO77::RESOLVER77, true, {" B1         10.0000", " B2         12.0000", " B3         20.0000"},
         "Número de Indivíduos (    8 ) + Número de Famílias (    2 ) maior que    9"},
    };
    for (const Capacidade& c : casos) {
        for (const int folga : {0, -1}) {
            for (const char modo : {'R', 'B'}) {
                SCOPED_TRACE(std::string(c.modelo) + " slack " + std::to_string(folga) + " mode " + modo);
                apoio::reiniciarTudo();
                if (c.doisLocais) {
                    apoio::instalarLocais(doisLocais(), folga);
                    apoio::componentes(1.0, 0.5, 1.0, 0.0, 0.0, 1.5, 14.0);
                } else {
                    umLocal(2, folga);
                    apoio::componentes(1.0, 0.5, 0.0, 0.0, 0.0, 0.5, 10.0);
                }
                proporcoes();
                PARAMETROS::METODOANALISE = modo;
                const apoio::RelatorioCapturado r =
                    apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
                const int t = apoio::acharLinha(r.relatorio, "Medias das Testemunhas ");
                ASSERT_GE(t, 0);
                std::vector<std::string> esperadas = {"", "", " Testem.     Valor"};
                esperadas.insert(esperadas.end(), c.medias.begin(), c.medias.end());
                ASSERT_GE(r.relatorio.size(), t + 1 + esperadas.size());
                EXPECT_EQ(std::vector<std::string>(r.relatorio.begin() + t + 1,
                                                   r.relatorio.begin() + t + 1 + static_cast<int>(esperadas.size())),
                          esperadas);
                EXPECT_LT(apoio::acharRotulo(r.relatorio, "   Média geral = "), t);
                if (folga == 0) {
                    EXPECT_EQ(r.status, 0);
                    EXPECT_EQ(r.console, "");
                    EXPECT_GT(apoio::acharLinha(r.relatorio, TITULO2), t);
                    continue;
                }
                EXPECT_NE(r.status, 0);
                EXPECT_EQ(r.console, "\n\n\n" + c.mensagem + "\n");
                EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
                EXPECT_EQ(r.relatorio.back(), c.mensagem);
            }
        }
    }
}

// 74 and 75 have no checks' means: one slot short stops right after section 1.
TEST_F(Aumentados, CapacityExceededStopsAfterSection1) {
    struct Capacidade {
        void (*resolver)(int);
        bool doisLocais;
    };
    for (const Capacidade& c : {Capacidade{SOLUCAO74::RESOLVER74, false}, Capacidade{SOLUCAO75::RESOLVER75, true}}) {
        SCOPED_TRACE(c.doisLocais ? "75" : "74");
        apoio::reiniciarTudo();
        if (c.doisLocais) {
            apoio::instalarLocais(doisLocais(), -1);
        } else {
            umLocal(1);
            CONSTANTES::MAXINDIVIDUOS = 9 + 3 - 1;
        }
        apoio::componentes(1.0, 0.5, 1.0, 0.0, 0.0, 1.5, 14.0);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.console.find("maior que"), std::string::npos);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
        const int media = apoio::acharRotulo(r.relatorio, "   Média geral = ");
        ASSERT_GE(media, 0);
        // Three empty lines, then the message, right after the mean line.
        ASSERT_EQ(static_cast<int>(r.relatorio.size()), media + 5);
        EXPECT_EQ(r.relatorio.back().rfind("Número de Indivíduos (", 0), 0u);
    }
}

// ---- the genotype table of the one-location models --------------------------------

// Every genotype ranked by g, the equal values in genotype order, the code
// cut to 7 characters, Ganho the mean g of the rows so far and the two
// means the general mean 10 added: the same rows in 74 and 76.
TEST_F(Aumentados, GenotypeTableOfTheOneLocationModels) {
    auto linha = [](int N, const std::string& codigo, double g, double ganho) {
        return juntar({campoI(N, 7), campoA7(codigo), campoF(g, 10, 4), campoF(g + 10.0, 10, 4),
                       campoF(ganho, 10, 4), campoF(ganho + 10.0, 10, 4)});
    };
    const std::vector<std::string> esperadas = {"  Ordem Genotipo          g      u + g      Ganho Nova Média",
                                                linha(1, "LONGCODE9", 1.5, 1.5),
                                                linha(2, "G1", 0.5, 1.0),
                                                linha(3, "G3", 0.5, 2.5 / 3.0)};
    for (void (*resolver)(int) : {SOLUCAO74::RESOLVER74, SOLUCAO76::RESOLVER76}) {
        umLocal(2);
        apoio::componentes(1.0, 0.5, 0.0, 0.0, 0.0, 0.5, 10.0);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        resolver(apoio::RELATORIO);
        const auto linhas = canais.linhasRelatorio();
        const int t = apoio::acharLinha(linhas, "Seleção de Genotipos");
        ASSERT_GE(t, 0);
        ASSERT_EQ(linhas.size(), t + 3 + esperadas.size());  // the table ends the report
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + t + 3, linhas.end()), esperadas);
        EXPECT_EQ(linhas[t - 4], TITULO2);
        apoio::reiniciarTudo();
    }
}

// ---- the stability measures of model 75 --------------------------------------------

// G2 is seen at L1 only: its MHVG is its genotypic value there, VG =
// 2 + 0.2 + 11 = 13.2, and its PRVG and MHPRVG are both VG / M(L1) = 1.2.
// G1's VG are 12.5 at L1 (M = 11) and 20 at L2 (M = 20): MHVG =
// 2 / (1/12.5 + 1/20), PRVG = (12.5/11 + 1) / 2, MHPRVG = 2 / (11/12.5 + 1).
TEST_F(Aumentados, AGenotypeAtOneLocationOnly) {
    apoio::instalarLocais(doisLocais());
    apoio::componentes(1.0, 0.5, 1.0, 0.0, 0.0, 1.5, 14.0);
    PARAMETROS::METODOANALISE = 'R';
    apoio::Canais canais;
    SOLUCAO75::RESOLVER75(apoio::RELATORIO);
    const auto linhas = canais.linhasRelatorio();
    const double mg = 14.0;
    struct Medida {
        std::string titulo;
        double g2, g1;  // the measure of G2 and of G1
        bool vezesMG;
    };
    const double mhvg1 = 2.0 / (1.0 / 12.5 + 1.0 / 20.0), prvg1 = (12.5 / 11.0 + 1.0) / 2.0,
                 mhprvg1 = 2.0 / (11.0 / 12.5 + 1.0);
    const std::vector<Medida> medidas = {
        {"Estabilidade de Valores Geneticos ( MHVG )", 13.2, mhvg1, false},
        {"Adaptabilidade de Valores Geneticos ( PRVG )", 1.2, prvg1, true},
        {"Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )", 1.2, mhprvg1, true},
    };
    for (const Medida& m : medidas) {
        SCOPED_TRACE(m.titulo);
        // Ranked descending: G1 first in MHVG (15.38 > 13.2), G2 first in the relative ones.
        const bool g2Primeiro = m.g2 > m.g1;
        auto linha = [&](int N, const std::string& codigo, double v) {
            std::string l = campoI(N, 7) + " " + codigo + std::string(8 - codigo.size(), ' ') + "    " +
                            campoF(v, 10, 4);
            if (m.vezesMG) l += " " + campoF(v * mg, 10, 4);
            return l;
        };
        const std::vector<std::string> esperadas =
            g2Primeiro ? std::vector<std::string>{linha(1, "G2", m.g2), linha(2, "G1", m.g1)}
                       : std::vector<std::string>{linha(1, "G1", m.g1), linha(2, "G2", m.g2)};
        EXPECT_EQ(apoio::linhasDaTabela(linhas, m.titulo), esperadas);
    }
    // The location means: L1 the mean of its two blocks, L2 its one block.
    EXPECT_EQ(apoio::linhasDaTabela(linhas, " Média dos Locais"),
              (std::vector<std::string>{"L1         11.0000", "L2         20.0000"}));
}

// ---- values that are not finite --------------------------------------------------

// Every component 0 leaves the section-1 ratios 0/0; a location mean of 0
// makes the relative measures infinite. Each prints as the formatting writes
// it and names its line or table once in the error file; the run goes on.
TEST_F(Aumentados, ValuesThatAreNotFiniteAreNamedOnce) {
    struct Falha {
        const char* modelo;
        void (*resolver)(int);
        bool doisLocais;
        bool mediaZero;  // L2's block solution 0 (components positive)
        std::vector<std::string> avisos;
    };
    const std::vector<Falha> casos = {
        {"74", SOLUCAO74::RESOLVER74, false, false, {"h2g", "c2bloc", "h2mgen", "h2mgenaj", "Acgen"}},
        {"76", SOLUCAO76::RESOLVER76, false, false, {"h2g", "c2bloc", "h2mgen", "h2mgenaj", "Acgen"}},
        {"75", SOLUCAO75::RESOLVER75, true, false,
         {"h2g", "c2bloc", "c2int", "rgloc", "Seleção de Genotipos - Todos Locais"}},
        {"77", SOLUCAO77::RESOLVER77, true, true,
         {"Adaptabilidade de Valores Geneticos ( PRVG )",
          "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"}},
    };
    for (const Falha& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        if (c.doisLocais) {
            apoio::EnsaioLocais e = doisLocais();
            if (c.mediaZero) e.blocos[2].B = 0.0;
            apoio::instalarLocais(e);
        } else {
            umLocal(1);
        }
        if (c.mediaZero)
            apoio::componentes(1.0, 0.5, 1.0, 0.0, 0.0, 1.5, SOLUCAO::MEDIAGERAL);
        else
            apoio::componentes(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, SOLUCAO::MEDIAGERAL);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&c] { c.resolver(apoio::RELATORIO); });
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> esperados;
        for (const std::string& a : c.avisos) esperados.push_back(apoio::avisoNaoFinito(a));
        EXPECT_EQ(r.erro, esperados);
        EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
    }
}

}  // namespace
