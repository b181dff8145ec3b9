// Model 147, full-sib progenies in randomised blocks. With the run-wide
// results set directly: section 1 worked by hand (n is the largest tree
// number), the three branches of section 1 and the single-precision 1.4 of
// the clones' weight, the three tables worked by hand (ties, the tree number
// under "Individ"), the capacity stop and values that are not finite. Through
// the whole engine, on a balanced trial of 16 records whose components
// follow from the ANOVA mean squares (Vg 1.5, Vparc 1, Vdentro 10) and whose
// solutions follow in closed form: section 1, the clone, progeny and parent
// tables by REML and with given proportions, and the second report of the
// heterogeneous-variance run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "models/Solucao147.h"
#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::campos;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

const std::string CLONES = "Seleção de Indivíduos ( Clones Potenciais )";
const std::string PROGENIES = "Seleção de Progenies";
const std::string GENITORES = "Seleção de Indivíduos ( Genitores Potenciais )";

// The clones' weight over the parents': 1.4 in single precision.
const double UM_E_QUATRO = static_cast<double>(1.4f);

class Modelo147 : public apoio::TesteLimpo {};

// A value as a table prints it, without its leading blanks.
std::string fixo(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

std::vector<std::string> rodar() {
    apoio::Canais canais;
    SOLUCAO147::RESOLVER147(apoio::RELATORIO, 1.0);
    return canais.linhasRelatorio();
}

// ---- section 1 ---------------------------------------------------------------------

// 96 records of 4 families in 4 blocks, trees 1 to 6, one of them numbered
// 12; Vg 2, Vparc 1, Vdentro 8: Vf 11, h2a 4/11 with error sqrt(16 h2a/96),
// h2mp = 2 / (2 + 1/4 + 8/(n·4)) with n the largest tree number, 12.
TEST_F(Modelo147, Section1WorkedExample) {
    for (int arvore12 : {0, 1}) {
        SCOPED_TRACE(arvore12 ? "a tree numbered 12" : "trees 1 to 6");
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"F1", "F2", "F3", "F4"};
        e.blocos = {"B1", "B2", "B3", "B4"};
        e.parcelas = 16;
        for (int i = 0; i < 96; ++i) e.registros.push_back({i % 4 + 1, i / 24 + 1, i % 16 + 1, 1 + i % 6, 10.0});
        if (arvore12) e.registros[40].arvore = 12;
        apoio::instalar(e);
        apoio::componentes(2, 1, 0, 0, 0, 8, 20);
        PARAMETROS::METODOANALISE = 'R';
        const double n = arvore12 ? 12 : 6, h2mp = 2 / (2 + 0.25 + 8 / (n * 4));
        const auto l = rodar();
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, {{"   Vg          = ", 2},
                                                          {"   Vparc       = ", 1},
                                                          {"   Vdentro     = ", 8},
                                                          {"   Vf          = ", 11},
                                                          {"   h2a         = ", 4.0 / 11, true, std::sqrt(16 * 4.0 / 11 / 96)},
                                                          {"   c2parc      = ", 1.0 / 11},
                                                          {"   h2mp        = ", h2mp},
                                                          {"   Acprog      = ", std::sqrt(h2mp)},
                                                          {"   h2ad        = ", 0.25},
                                                          {"   Media geral = ", 20}}));
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2mp        = "),
                  arvore12 ? "   h2mp        =        0.827586" : "   h2mp        =        0.774194");
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2a         = "), "   h2a         =        0.363636 +-  0.2462");
    }
}

// One record whose deviation from its fitted effects is 10 000 (y 10 021.5,
// B 19, A 2 with q = 1, C 0.5): g = A + w·10 000 and a = A + (w/1.4)·10 000,
// w the clones' weight, 1.4 in single precision times
//   REML:          Vg / Vdentro (10 / 10), printed as h2ad;
//   given:         h2 / (1 - h2 - c2) = 0.4 / 0.5;
//   re-run:        Vg / Vdentro from the components (5 / 10), whatever
//                  H2DADO held; section 1 is the mean line alone.
// H2DADO returns holding the parents' weight.
TEST_F(Modelo147, BranchesOfSection1AndTheWeights) {
    struct Caso {
        const char* caso;
        char metodo;
        int modoBlupHet;
        double Vg, h2;
        std::vector<std::string> secao1;  // the lines before section 2's heading
        double pesoGenitores;
    };
    const std::vector<Caso> casos = {
        {"REML",
         'R',
         0,
         10,
         0.9,
         {"", "", TITULO1, "", "   Vg          =       10.000000", "   Vparc       =        1.000000",
          "   Vdentro     =       10.000000", "   Vf          =       21.000000",
          "   h2a         =        0.952381 +-  3.9036", "   c2parc      =        0.047619",
          "   h2mp        =        0.476190", "   Acprog      =        0.690066", "   h2ad        =        1.000000",
          "   Media geral =       20.000000"},
         1.0},
        {"given",
         'B',
         0,
         10,
         0.4,
         {"", "", TITULO1, "", "   h2          =        0.400000", "   c2          =        0.100000",
          "   Media geral =       20.000000"},
         0.8},
        {"re-run", 'B', 1, 5, 0.9, {"   Media geral =       20.000000"}, 0.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"F1"};
        e.blocos = {"B1"};
        e.parcelas = 1;
        e.registros = {{1, 1, 1, 1, 10021.5}};
        apoio::instalar(e);
        DADOS::A(1) = 2;
        DADOS::B(1) = 19;
        DADOS::C(1) = 0.5;
        apoio::componentes(c.Vg, 1, 0, 0, 0, 10, 20);
        PARAMETROS::METODOANALISE = c.metodo;
        PARAMETROS::H2DADO = c.h2;
        PARAMETROS::C2DADO = 0.1;
        CONSTANTES::MODOBLUPHET = c.modoBlupHet;
        const auto l = rodar();
        const int t = apoio::acharLinha(l, TITULO2);
        ASSERT_GE(t, 3);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + t - 3), c.secao1);
        const double w = UM_E_QUATRO * c.pesoGenitores;
        const auto clone = campos(apoio::linhasDaTabela(l, CLONES).at(0));
        const auto genitor = campos(apoio::linhasDaTabela(l, GENITORES).at(0));
        EXPECT_EQ(clone[5], fixo(2 + w * 10000));
        EXPECT_EQ(genitor[5], fixo(2 + c.pesoGenitores * 10000));
        // Not the weight 1.4 in double precision (14002.0000 and so on).
        EXPECT_NE(clone[5], fixo(2 + 1.4 * c.pesoGenitores * 10000));
        EXPECT_NEAR(PARAMETROS::H2DADO, c.pesoGenitores, 1e-15);
    }
}

// ---- the tables ------------------------------------------------------------------------

// Two families in one block (B 10, the general mean 10), coded "M2" and "M1"
// in this order, both with A = 1 (q = 1); plots C = 0.5 (family 1) and -0.5
// (family 2); Vg 1, Vdentro 5: the parents' weight 0.2, the clones' 1.4·0.2.
//   rec fam tree  y     deviation  a     g
//   1   M2   3   13.5    2         1.4   1 + 0.28·2
//   2   M1   1   10.5    0         1.0   1
//   3   M1   2   12.5    2         1.4   1 + 0.28·2  (ties record 1: after it)
//   4   M2   7    9.5   -2         0.6   1 - 0.28·2
// The progenies tie as well: M2 (family 1) before M1. "Individ" is the tree.
TEST_F(Modelo147, TablesWorkedByHand) {
    apoio::Ensaio e;
    e.familias = {"M2", "M1"};
    e.blocos = {"1"};
    e.parcelas = 2;
    e.registros = {{1, 1, 1, 3, 13.5}, {2, 1, 2, 1, 10.5}, {2, 1, 2, 2, 12.5}, {1, 1, 1, 7, 9.5}};
    apoio::instalar(e);
    DADOS::A(1) = 1;
    DADOS::A(2) = 1;
    DADOS::B(1) = 10;
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -0.5;
    apoio::componentes(1, 0.3, 0, 0, 0, 5, 10);
    PARAMETROS::METODOANALISE = 'R';
    const auto l = rodar();
    const int t = apoio::acharLinha(l, TITULO2);
    ASSERT_GE(t, 0);

    const double w = UM_E_QUATRO * 0.2;
    struct Fila {
        const char* familia;
        int arvore;
        double y, valor;
    };
    auto tabela = [&](const std::string& titulo, const char* colunas, const std::vector<Fila>& filas) {
        std::vector<std::string> r = {"", "", "", titulo, "", "", std::string("  Ordem   Bloco Familia Individ") + colunas};
        double soma = 0;
        for (size_t k = 0; k < filas.size(); ++k) {
            soma += filas[k].valor;
            const double ganho = soma / static_cast<double>(k + 1);
            r.push_back(juntar({campoI(static_cast<long long>(k + 1), 7), campoA7("1"), campoA7(filas[k].familia),
                                campoI(filas[k].arvore, 7), campoF(filas[k].y, 10, 4), campoF(filas[k].valor, 10, 4),
                                campoF(filas[k].valor + 10, 10, 4), campoF(ganho, 10, 4), campoF(ganho + 10, 10, 4)}));
        }
        return r;
    };
    std::vector<std::string> esperado = {TITULO2};
    for (const auto& linha : tabela(CLONES, "          f          g        u+g      Ganho Nova Média",
                                    {{"M2", 3, 13.5, 1 + 2 * w}, {"M1", 2, 12.5, 1 + 2 * w}, {"M1", 1, 10.5, 1},
                                     {"M2", 7, 9.5, 1 - 2 * w}}))
        esperado.push_back(linha);
    for (const std::string& linha :
         {std::string(""), std::string(""), std::string(""), PROGENIES, std::string(""), std::string(""),
          std::string("  Ordem Progenie          g      Ganho Nova Média"),
          juntar({campoI(1, 7), campoA7("M2"), campoF(1, 10, 4), campoF(1, 10, 4), campoF(11, 10, 4)}),
          juntar({campoI(2, 7), campoA7("M1"), campoF(1, 10, 4), campoF(1, 10, 4), campoF(11, 10, 4)})})
        esperado.push_back(linha);
    for (const auto& linha : tabela(GENITORES, "          f          a        u+a      Ganho Nova Média",
                                    {{"M2", 3, 13.5, 1.4}, {"M1", 2, 12.5, 1.4}, {"M1", 1, 10.5, 1}, {"M2", 7, 9.5, 0.6}}))
        esperado.push_back(linha);
    EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
}

// ---- capacity and values that are not finite ---------------------------------------------

TEST_F(Modelo147, CapacityExceededInTheErrorFile) {
    const std::string mensagem = "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
    for (int folga : {0, -1}) {
        SCOPED_TRACE(folga);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"M1", "M2"};
        e.blocos = {"B1"};
        e.parcelas = 2;
        e.registros = {{1, 1, 1, 1, 5}, {2, 1, 2, 1, 6}};
        apoio::instalar(e, folga);
        apoio::componentes(1, 0.2, 0, 0, 0, 2, 5.5);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([] { SOLUCAO147::RESOLVER147(apoio::RELATORIO, 1.0); });
        if (folga == 0) {
            EXPECT_EQ(r.status, 0);
            EXPECT_GE(apoio::acharLinha(r.relatorio, GENITORES), 0);
            EXPECT_TRUE(r.erro.empty());
            continue;
        }
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.erro, (std::vector<std::string>{"", "", "", mensagem}));
        EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
        ASSERT_GE(r.relatorio.size(), 5u);
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_EQ(r.relatorio[r.relatorio.size() - 5], "   Media geral =        5.500000");
    }
}

// A value that is not a finite number prints by the text rule and adds one
// warning naming its line or table; the report completes.
TEST_F(Modelo147, ValuesThatAreNotFinite) {
    using apoio::avisoNaoFinito;
    struct Caso {
        const char* caso;
        double Vg, Vparc, Vdentro;
        std::vector<std::string> avisos;
    };
    const std::vector<Caso> casos = {
        // Vdentro 0: h2ad and both weights infinite.
        {"Vdentro 0", 1.5, 1, 0, {avisoNaoFinito("h2ad"), avisoNaoFinito(CLONES), avisoNaoFinito(GENITORES)}},
        // Every component 0: Vf 0.
        {"Vf 0",
         0,
         0,
         0,
         {avisoNaoFinito("h2a"), avisoNaoFinito("c2parc"), avisoNaoFinito("h2mp"), avisoNaoFinito("Acprog"),
          avisoNaoFinito("h2ad"), avisoNaoFinito(CLONES), avisoNaoFinito(GENITORES)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        apoio::reiniciarTudo();
        apoio::Ensaio e;
        e.familias = {"M1"};
        e.blocos = {"B1"};
        e.parcelas = 1;
        e.registros = {{1, 1, 1, 1, 12}, {1, 1, 1, 2, 8}};
        apoio::instalar(e);
        DADOS::B(1) = 10;
        apoio::componentes(c.Vg, c.Vparc, 0, 0, 0, c.Vdentro, 10);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([] { SOLUCAO147::RESOLVER147(apoio::RELATORIO, 1.0); });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, c.avisos);
        // The first plant deviates by +2: its weight times 2.
        const auto clone = campos(apoio::linhasDaTabela(r.relatorio, CLONES).at(0));
        EXPECT_EQ(clone[5], c.Vg > 0 ? "Infinity" : "NaN");
        EXPECT_EQ(campos(apoio::linhasDaTabela(r.relatorio, PROGENIES).at(0))[2], "0.0000");
    }
}

// ---- through the engine: the balanced trial -------------------------------------------

// 4 full-sib families in 2 blocks, one plot per family and block, 2 plants
// per plot: y = 20 + block (-1, 1) + family (2.5, 1, -1.5, -2) + plot (+-1.5,
// opposite in the two blocks) + plant (+-1 or +-3).
struct Ensaio {
    double y[4][2][2];
    std::vector<std::string> linhas;
};
Ensaio ensaio() {
    const double bloco[2] = {-1, 1}, familia[4] = {2.5, 1, -1.5, -2}, parcela[4] = {1.5, -1.5, 1.5, -1.5};
    const double planta[8] = {1, 3, 3, 1, 1, 3, 3, 1};
    Ensaio e;
    int i = 0;
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 2; ++k) {
                const double d = planta[f * 2 + b];
                e.y[f][b][k] = 20 + bloco[b] + familia[f] + (b == 0 ? parcela[f] : -parcela[f]) + (k == 0 ? d : -d);
                e.linhas.push_back("P" + std::to_string(++i) + " F" + std::to_string(f + 1) + " B" + std::to_string(b + 1) +
                                   " F" + std::to_string(f + 1) + "B" + std::to_string(b + 1) + " " +
                                   std::to_string(k + 1) + " " + ensaios::texto(e.y[f][b][k]));
            }
    return e;
}

// Its ANOVA: E(MSfam) = Vd + n·Vp + n·b·Vg, E(MSparc) = Vd + n·Vp, E(MSdentro)
// = Vd; and the solutions of the balanced trial for components in the ratios
// Vg : Vp : Vd: B(b) the block mean, A(f) = Vg / (Vg + Vp/b + Vd/(n·b)) times
// the family's deviation from the mean, C(f, b) = Vp / (Vp + Vd/n) times the
// plot mean less the block mean and A(f).
struct Analise {
    double Vg, Vp, Vd, media;
    double B[2], A[4], C[4][2];
};
Analise anova(const Ensaio& e) {
    double m = 0, mf[4] = {}, mb[2] = {}, mp[4][2] = {};
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 2; ++k) {
                m += e.y[f][b][k] / 16;
                mf[f] += e.y[f][b][k] / 4;
                mb[b] += e.y[f][b][k] / 8;
                mp[f][b] += e.y[f][b][k] / 2;
            }
    double ssf = 0, ssp = 0, ssd = 0;
    for (int f = 0; f < 4; ++f) {
        ssf += 4 * (mf[f] - m) * (mf[f] - m);
        for (int b = 0; b < 2; ++b) {
            const double r = mp[f][b] - mf[f] - mb[b] + m;
            ssp += 2 * r * r;
            for (int k = 0; k < 2; ++k) ssd += (e.y[f][b][k] - mp[f][b]) * (e.y[f][b][k] - mp[f][b]);
        }
    }
    const double msf = ssf / 3, msp = ssp / 3, msd = ssd / 8;
    Analise a{};
    a.Vg = (msf - msp) / 4;
    a.Vp = (msp - msd) / 2;
    a.Vd = msd;
    a.media = m;
    return a;
}
void solucoes(const Ensaio& e, Analise& a, double Vg, double Vp, double Vd) {
    double mf[4] = {}, mp[4][2] = {};
    for (int b = 0; b < 2; ++b) a.B[b] = 0;
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 2; ++k) {
                mf[f] += e.y[f][b][k] / 4;
                a.B[b] += e.y[f][b][k] / 8;
                mp[f][b] += e.y[f][b][k] / 2;
            }
    for (int f = 0; f < 4; ++f) {
        a.A[f] = Vg / (Vg + Vp / 2 + Vd / 4) * (mf[f] - a.media);
        for (int b = 0; b < 2; ++b) a.C[f][b] = Vp / (Vp + Vd / 2) * (mp[f][b] - a.B[b] - a.A[f]);
    }
}

// Runs model 147 on the trial: REML ('R') or with h2 0.4 and c2 0.1, with the
// heterogeneous-variance run when `segunda`; the report's lines.
std::vector<std::string> rodarEnsaio(const apoio::PastaTemporaria& pasta, const Ensaio& e, char metodo,
                                     bool segunda = false) {
    const apoio::Execucao x = ensaios::rodarEnsaio(pasta, 147, "Planta Familia Bloco Parcela Arvore Altura", e.linhas,
                                                   metodo, {{7, "0.4"}, {8, "0.1"}, {17, "12.5"}, {23, segunda ? "S" : "N"}});
    EXPECT_EQ(x.status, 0) << x.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

// An individual table against every plant valued A(f) + w·(y - B - A - C),
// ranked (stable in record order).
void conferirIndividuos(const std::vector<std::string>& tabela, const Ensaio& e, const Analise& a, double w) {
    struct Planta {
        int f, b, k;
        double v;
    };
    std::vector<Planta> p;
    for (int f = 0; f < 4; ++f)
        for (int b = 0; b < 2; ++b)
            for (int k = 0; k < 2; ++k)
                p.push_back({f, b, k, a.A[f] + w * (((e.y[f][b][k] - a.B[b]) - a.A[f]) - a.C[f][b])});
    std::stable_sort(p.begin(), p.end(), [](const Planta& x, const Planta& y) { return x.v > y.v; });
    ASSERT_EQ(tabela.size(), p.size());
    double soma = 0;
    for (size_t n = 0; n < p.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(n + 1));
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), 9u);
        soma += p[n].v;
        EXPECT_EQ(c[0], std::to_string(n + 1));
        EXPECT_EQ(c[1], "B" + std::to_string(p[n].b + 1));
        EXPECT_EQ(c[2], "F" + std::to_string(p[n].f + 1));
        EXPECT_EQ(c[3], std::to_string(p[n].k + 1));
        const double esperados[] = {e.y[p[n].f][p[n].b][p[n].k], p[n].v, p[n].v + a.media, soma / (n + 1),
                                    soma / (n + 1) + a.media};
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(std::stod(c[4 + j]), esperados[j], 6e-5) << j;
    }
}

void conferirProgenies(const std::vector<std::string>& tabela, const Analise& a) {
    std::vector<int> ordem = {0, 1, 2, 3};
    std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) { return a.A[x] > a.A[y]; });
    ASSERT_EQ(tabela.size(), 4u);
    double soma = 0;
    for (size_t n = 0; n < 4; ++n) {
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), 5u);
        soma += a.A[ordem[n]];
        EXPECT_EQ(c[1], "F" + std::to_string(ordem[n] + 1));
        EXPECT_NEAR(std::stod(c[2]), a.A[ordem[n]], 6e-5);
        EXPECT_NEAR(std::stod(c[3]), soma / (n + 1), 6e-5);
        EXPECT_NEAR(std::stod(c[4]), soma / (n + 1) + a.media, 6e-5);
    }
}

TEST(Modelo147Execucao, BalancedTrialByReml) {
    const Ensaio e = ensaio();
    Analise a = anova(e);
    ASSERT_NEAR(a.Vg, 1.5, 1e-12);
    ASSERT_NEAR(a.Vp, 1.0, 1e-12);
    ASSERT_NEAR(a.Vd, 10.0, 1e-12);
    ASSERT_NEAR(a.media, 20.0, 1e-12);
    solucoes(e, a, a.Vg, a.Vp, a.Vd);
    apoio::PastaTemporaria pasta;
    const auto l = rodarEnsaio(pasta, e, 'R');
    // Vf 12.5, h2a 2·1.5/12.5 with error sqrt(16·0.24/16), h2mp = 1.5 / (1.5
    // + 1/2 + 10/4), h2ad = 1.5/10.
    ensaios::conferirSecao1(l, {{"   Vg          = ", 1.5},
                                {"   Vparc       = ", 1},
                                {"   Vdentro     = ", 10},
                                {"   Vf          = ", 12.5},
                                {"   h2a         = ", 0.24},
                                {"   c2parc      = ", 0.08},
                                {"   h2mp        = ", 1.0 / 3},
                                {"   Acprog      = ", std::sqrt(1.0 / 3)},
                                {"   h2ad        = ", 0.15},
                                {"   Media geral = ", 20}});
    EXPECT_EQ(apoio::linhaDoRotulo(l, "   h2a         = "), "   h2a         =        0.240000 +-  0.4899");
    conferirIndividuos(apoio::linhasDaTabela(l, CLONES), e, a, UM_E_QUATRO * 0.15);
    conferirProgenies(apoio::linhasDaTabela(l, PROGENIES), a);
    conferirIndividuos(apoio::linhasDaTabela(l, GENITORES), e, a, 0.15);
    // Every plant: g - A(f) = 1.4 (a - A(f)).
    std::map<std::string, double> g, ad;
    for (const std::string& r : apoio::linhasDaTabela(l, CLONES)) {
        const auto c = campos(r);
        g[c[1] + c[2] + c[3]] = std::stod(c[5]);
    }
    for (const std::string& r : apoio::linhasDaTabela(l, GENITORES)) {
        const auto c = campos(r);
        ad[c[1] + c[2] + c[3]] = std::stod(c[5]);
    }
    ASSERT_EQ(g.size(), 16u);
    for (const auto& [planta, v] : g) {
        const double A = a.A[planta[3] - '1'];
        EXPECT_NEAR(v - A, UM_E_QUATRO * (ad.at(planta) - A), 2e-4) << planta;
    }
}

// Given proportions h2 0.4 and c2 0.1: the solutions in the ratios 0.4 : 0.1
// : 0.5, the clones' weight 1.4·0.4/0.5, the parents' 0.8.
TEST(Modelo147Execucao, BalancedTrialWithGivenProportions) {
    const Ensaio e = ensaio();
    Analise a = anova(e);
    solucoes(e, a, 0.4, 0.1, 0.5);
    apoio::PastaTemporaria pasta;
    const auto l = rodarEnsaio(pasta, e, 'B');
    ensaios::conferirSecao1(l, {{"   h2          = ", 0.4}, {"   c2          = ", 0.1}, {"   Media geral = ", 20}});
    EXPECT_EQ(apoio::acharRotulo(l, "   Vg          = "), -1);
    conferirIndividuos(apoio::linhasDaTabela(l, CLONES), e, a, UM_E_QUATRO * 0.8);
    conferirProgenies(apoio::linhasDaTabela(l, PROGENIES), a);
    conferirIndividuos(apoio::linhasDaTabela(l, GENITORES), e, a, 0.8);
}

// The heterogeneous-variance run: its report is section 1's mean line
// without a heading, then the three tables. It keeps the main run's
// components, so two plants of one plot still differ by 1.4·Vg/Vdentro =
// 1.4·0.15 times their difference in y as clones and by 0.15 as parents.
TEST(Modelo147Execucao, SecondReport) {
    const Ensaio e = ensaio();
    apoio::PastaTemporaria pasta;
    rodarEnsaio(pasta, e, 'R', true);
    const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    EXPECT_EQ(apoio::acharLinha(het, TITULO1), -1);
    const int t = apoio::acharLinha(het, TITULO2);
    ASSERT_GE(t, 4);
    EXPECT_EQ(het[t - 4], "   Media geral =       20.000000");
    EXPECT_EQ(apoio::acharRotulo(het, "   h2          = "), -1);
    for (const auto& [titulo, w] : {std::pair{CLONES, UM_E_QUATRO * 0.15}, std::pair{GENITORES, 0.15}}) {
        SCOPED_TRACE(titulo);
        std::map<std::string, std::vector<std::pair<double, double>>> porParcela;  // (y, value) by block and family
        const auto tabela = apoio::linhasDaTabela(het, titulo);
        ASSERT_EQ(tabela.size(), 16u);
        for (const std::string& r : tabela) {
            const auto c = campos(r);
            porParcela[c[1] + c[2]].push_back({std::stod(c[4]), std::stod(c[5])});
        }
        ASSERT_EQ(porParcela.size(), 8u);
        for (const auto& [parcela, p] : porParcela) {
            ASSERT_EQ(p.size(), 2u);
            EXPECT_NEAR(p[0].second - p[1].second, w * (p[0].first - p[1].first), 2e-4) << parcela;
        }
    }
    EXPECT_EQ(apoio::linhasDaTabela(het, PROGENIES).size(), 4u);
}

}  // namespace
