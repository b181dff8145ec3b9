// Reports of the covariate half-sib models 131 to 138 with the run-wide
// results set directly: section 1 of each model from given components
// (the values worked by hand from the models' formulas), the given
// proportions and the weight λ they leave for a record's own deviation,
// the rows of the three tables worked by hand (Ne, ties, parents' rows,
// codes cut to 7 characters), the re-run's form, the capacity stop, and
// the warnings on the data and on values that are not finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Parcelas.h"
#include "models/Solucao131.h"
#include "models/Solucao132.h"
#include "models/Solucao133.h"
#include "models/Solucao134.h"
#include "models/Solucao135.h"
#include "models/Solucao136.h"
#include "models/Solucao137.h"
#include "models/Solucao138.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::campoA7;
using apoio::campoF;
using apoio::campoI;
using apoio::campos;
using apoio::juntar;
using apoio::TITULO1;
using apoio::TITULO2;

using Rotina = void (*)(int, double);

struct Modelo {
    int numero;
    Rotina rotina;
    bool arvore;  // the tables carry the tree column
};
const std::vector<Modelo> MODELOS = {
    {131, SOLUCAO131::RESOLVER131, true}, {132, SOLUCAO132::RESOLVER132, true}, {133, SOLUCAO133::RESOLVER133, true},
    {134, SOLUCAO134::RESOLVER134, true}, {135, SOLUCAO135::RESOLVER135, false}, {136, SOLUCAO136::RESOLVER136, true},
    {137, SOLUCAO137::RESOLVER137, true}, {138, SOLUCAO138::RESOLVER138, true},
};
const Modelo& modelo(int numero) {
    return *std::find_if(MODELOS.begin(), MODELOS.end(), [&](const Modelo& m) { return m.numero == numero; });
}

class CovariavelMeiosIrmaos : public apoio::TesteLimpo {};

// The covariate, factor-4 and factor-5 tables beside those of apoio::instalar:
// every record with covariate 4, the factor levels and codes as given.
void instalarCovariavel(int nq, int n5) {
    using namespace INDIVIDUOS;
    const int M = CONSTANTES::MAXINDIVIDUOS + 1;
    INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOFATOR5.allocate(M, 0);
    INDIVIDUOFATOR7.allocate(M, 0.0);
    DADOS::Q.allocate(std::max(nq, 1), 0.0);
    DADOS::P.allocate(std::max(n5, 1), 0.0);
    PARCELAS::PARCELACODIGO.allocate(std::max(CONSTANTES::NPARCELAS, 1), rt::codigoBranco());
    FATORES4::FATOR4CODIGO.allocate(std::max(nq, 1), rt::codigoBranco());
    FATORES5::FATOR5CODIGO.allocate(std::max(n5, 1), rt::codigoBranco());
    CONSTANTES::NFATOR4 = nq;
    CONSTANTES::NFATOR5 = n5;
    CONSTANTES::NFATOR7 = 1;
    for (int p = 1; p <= CONSTANTES::NPARCELAS; ++p) PARCELAS::PARCELACODIGO(p) = rt::codigo("P" + std::to_string(p));
    for (int k = 1; k <= nq; ++k) FATORES4::FATOR4CODIGO(k) = rt::codigo("Q" + std::to_string(k));
    for (int l = 1; l <= n5; ++l) FATORES5::FATOR5CODIGO(l) = rt::codigo("R" + std::to_string(l));
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        INDIVIDUOFATOR7(i) = 4.0;
        if (nq > 0) INDIVIDUOFATOR4(i) = (i - 1) % nq + 1;
        if (n5 > 0) INDIVIDUOFATOR5(i) = (i - 1) % n5 + 1;
    }
}

// N records over F families and nb blocks (record i in family i mod F,
// block i mod nb, the plot of that family and block, tree 1 + i mod n,
// factor-4 level i mod nq, factor-5 level i mod n5), y = 10 and covariate
// 4; `folga` slots beyond N + F in the capacity.
void instalarGrade(int N, int F, int nb, int n, int nq, int n5, int folga = 0) {
    apoio::Ensaio e;
    for (int f = 1; f <= F; ++f) e.familias.push_back("F" + std::to_string(f));
    for (int b = 1; b <= nb; ++b) e.blocos.push_back("B" + std::to_string(b));
    e.parcelas = F * nb;
    for (int i = 0; i < N; ++i)
        e.registros.push_back({i % F + 1, i % nb + 1, (i % F) * nb + i % nb + 1, n > 0 ? 1 + i % n : 0, 10.0});
    apoio::instalar(e, folga);
    instalarCovariavel(nq, n5);
}

// General mean 10, coefficient 0.5, mean covariate 4: the mean at the mean
// covariate is 12.
void componentes(double Va, double Vc, double Vq, double Vp, double Vres) {
    apoio::componentes(Va, Vc, Vq, Vp, 0, Vres, 10);
    SOLUCAO::BETACOVARIAVEL = 0.5;
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO, 0.5);
    return canais.linhasRelatorio();
}

// ---- section 1 with estimated components ----------------------------------------

using Linha = apoio::LinhaDeValor;

// Va 4, Vparc (or the model's W term) 1, factor-4 and factor-5 terms 1,
// residual 10 (Ve 7), 4 blocks, 5 plants per plot (1 in model 135), 20
// factor-4 levels over 10 families, 400 records; the mean at the mean
// covariate 12, so CVgi% = 100·2/12 and CVgp% = 100·1/12.
struct Exemplo {
    int modelo;
    std::vector<Linha> linhas;  // every line of the section, in order
    double erroH2a;
};

std::vector<Exemplo> exemplos() {
    const std::vector<Linha> covariavel = {
        {"   Media geral = ", 12}, {"   Beta        = ", 0.5}, {"   Media Cov   = ", 4}};
    auto com = [&](std::vector<Linha> l) {
        l.insert(l.end(), covariavel.begin(), covariavel.end());
        return l;
    };
    auto erro = [](double h2a) { return std::sqrt(32 * h2a / 400); };
    // h2mp of the plots and plants: 1 / (1 + 1/4 + 10/20) = 4/7.
    const double h2mp131 = 4.0 / 7, cve = 100 * std::sqrt(10.0 / 5 + 1) / 12;
    return {
        {131, com({{"   Va          = ", 4},
                   {"   Vparc       = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 12},
                   {"   h2a         = ", 1.0 / 3},
                   {"   h2aj        = ", 4.0 / 11},
                   {"   c2parc      = ", 1.0 / 12},
                   {"   h2mp        = ", h2mp131},
                   {"   Acprog      = ", std::sqrt(h2mp131)},
                   {"   h2ad        = ", 0.3},
                   {"   CVgi%       = ", 200.0 / 12},
                   {"   CVgp%       = ", 100.0 / 12},
                   {"   CVe%        = ", cve},
                   {"   PEV         = ", 3.0 / 7},
                   {"   SEP         = ", std::sqrt(3.0 / 7)}}),
         erro(1.0 / 3)},
        // h2mp = 1 / (1 + 1/4 + 1/(20/10) + 10/20) = 4/9.
        {132, com({{"   Va          = ", 4},
                   {"   Vparc       = ", 1},
                   {"   Vint        = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 13},
                   {"   h2a         = ", 4.0 / 13},
                   {"   c2parc      = ", 1.0 / 13},
                   {"   c2int       = ", 1.0 / 13},
                   {"   h2mp        = ", 4.0 / 9},
                   {"   Acprog      = ", 2.0 / 3},
                   {"   h2ad        = ", 0.3},
                   {"   rgloc       = ", 0.5},
                   {"   PEV         = ", 5.0 / 9},
                   {"   SEP         = ", std::sqrt(5.0 / 9)}}),
         erro(4.0 / 13)},
        // The incomplete blocks enter Vf only.
        {133, com({{"   Va          = ", 4},
                   {"   Vparc       = ", 1},
                   {"   Vbloc       = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 13},
                   {"   h2a         = ", 4.0 / 13},
                   {"   c2parc      = ", 1.0 / 13},
                   {"   c2bloc      = ", 1.0 / 13},
                   {"   CVgi%       = ", 200.0 / 12},
                   {"   CVgp%       = ", 100.0 / 12},
                   {"   CVe%        = ", cve},
                   {"   h2mp        = ", h2mp131},
                   {"   h2ad        = ", 0.3},
                   {"   acprog      = ", std::sqrt(h2mp131)}}),
         erro(4.0 / 13)},
        {134, com({{"   Va          = ", 4},
                   {"   Vparc       = ", 1},
                   {"   Vbloc       = ", 1},
                   {"   Vint        = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 14},
                   {"   h2a         = ", 4.0 / 14},
                   {"   c2parc      = ", 1.0 / 14},
                   {"   c2bloc      = ", 1.0 / 14},
                   {"   c2int       = ", 1.0 / 14},
                   {"   rgloc       = ", 0.5}}),
         erro(4.0 / 14)},
        // One plant per plot: h2mp = 1 / (1 + 10/4) = 2/7.
        {135, com({{"   Va          = ", 4},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 11},
                   {"   h2a         = ", 4.0 / 11},
                   {"   h2mp        = ", 2.0 / 7},
                   {"   Acprog      = ", std::sqrt(2.0 / 7)},
                   {"   h2ad        = ", 0.3},
                   {"   CVgi%       = ", 200.0 / 12},
                   {"   CVgp%       = ", 100.0 / 12},
                   {"   CVe%        = ", 100 * std::sqrt(10.0) / 12},
                   {"   PEV         = ", 5.0 / 7},
                   {"   SEP         = ", std::sqrt(5.0 / 7)}}),
         erro(4.0 / 11)},
        {136, com({{"   Va          = ", 4},
                   {"   Vint        = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 12},
                   {"   h2a         = ", 1.0 / 3},
                   {"   c2int       = ", 1.0 / 12},
                   {"   rgloc       = ", 0.5}}),
         erro(1.0 / 3)},
        // h2mp = 1 / (1 + 7/4) = 4/11: Ve over the replicates alone.
        {137, com({{"   Va          = ", 4},
                   {"   Vbloc       = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 12},
                   {"   h2a         = ", 1.0 / 3},
                   {"   c2bloc      = ", 1.0 / 12},
                   {"   h2mp        = ", 4.0 / 11},
                   {"   Acprog      = ", std::sqrt(4.0 / 11)},
                   {"   CVgi%       = ", 200.0 / 12},
                   {"   CVgp%       = ", 100.0 / 12},
                   {"   CVe%        = ", 100 * std::sqrt(10.0) / 12},
                   {"   PEV         = ", 7.0 / 11},
                   {"   SEP         = ", std::sqrt(7.0 / 11)}}),
         erro(1.0 / 3)},
        {138, com({{"   Va          = ", 4},
                   {"   Vbloc       = ", 1},
                   {"   Vint        = ", 1},
                   {"   Ve          = ", 7},
                   {"   Vf          = ", 13},
                   {"   h2a         = ", 4.0 / 13},
                   {"   c2bloc      = ", 1.0 / 13},
                   {"   c2int       = ", 1.0 / 13},
                   {"   rgloc       = ", 0.5}}),
         erro(4.0 / 13)},
    };
}

// Every line in its order and no other: 18, 17, 17, 14, 15, 10, 16 and 12
// lines; the mean line prints the mean at the mean covariate.
TEST_F(CovariavelMeiosIrmaos, Section1WithEstimatedComponents) {
    const std::vector<std::pair<int, int>> contagens = {{131, 18}, {132, 17}, {133, 17}, {134, 14},
                                                         {135, 15}, {136, 10}, {137, 16}, {138, 12}};
    for (const Exemplo& ex : exemplos()) {
        SCOPED_TRACE("modelo " + std::to_string(ex.modelo));
        apoio::reiniciarTudo();
        instalarGrade(400, 10, 4, ex.modelo == 135 ? 1 : 5, 20, 20);
        componentes(4, 1, 1, 1, 10);
        PARAMETROS::METODOANALISE = 'R';
        const auto l = rodar(modelo(ex.modelo).rotina);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, ex.linhas));
        const int contagem = std::find_if(contagens.begin(), contagens.end(), [&](auto& c) {
                                 return c.first == ex.modelo;
                             })->second;
        EXPECT_EQ(static_cast<int>(ex.linhas.size()), contagem);
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), contagem + 7);  // nothing between the lines
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), ex.erroH2a, 5e-5);
        // λ for a(i), then λd = 0.5·4/7 for d, left on return.
        EXPECT_NEAR(PARAMETROS::H2DADO, 2.0 / 7, 1e-15);
    }
}

// ---- section 1 with given proportions, and λ -----------------------------------

// h2 0.4, c2 0.1, c21 0.1 (0.05 in model 132), c22 0.1 on entry: each model
// prints and subtracts its own proportions only. With every effect 0, y = 3
// and 0.5·x = 2, a record's value is λ itself: 0.3/0.8, 0.3/0.75, 0.3/0.7,
// 0.3/0.6, 0.3/0.9.
TEST_F(CovariavelMeiosIrmaos, GivenProportionsAndTheWeightOfTheOwnDeviation) {
    struct Caso {
        int modelo;
        std::vector<std::string> proporcoes;  // labels after h2
        double c21;
        std::string a;  // λ in F10.4
    };
    const std::vector<Caso> casos = {
        {131, {"   c2          = "}, 0.1, "0.3750"},
        {132, {"   c2          = ", "   c21         = "}, 0.05, "0.4000"},
        {133, {"   c2          = ", "   c21         = "}, 0.1, "0.4286"},
        {134, {"   c2          = ", "   c21         = ", "   c22         = "}, 0.1, "0.5000"},
        {135, {}, 0.1, "0.3333"},
        {136, {"   c2          = "}, 0.1, "0.3750"},
        {137, {"   c2          = "}, 0.1, "0.3750"},
        {138, {"   c2          = ", "   c21         = "}, 0.1, "0.4286"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("modelo " + std::to_string(c.modelo));
        apoio::reiniciarTudo();
        instalarGrade(1, 1, 1, 1, 1, 1);
        INDIVIDUOS::INDIVIDUODIAMETRO(1) = 3;
        componentes(4, 1, 1, 1, 6);
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = 0.4;
        PARAMETROS::C2DADO = 0.1;
        PARAMETROS::C21DADO = c.c21;
        PARAMETROS::C22DADO = 0.1;
        const auto l = rodar(modelo(c.modelo).rotina);
        std::vector<Linha> linhas = {{"   h2          = ", 0.4}};
        for (const std::string& p : c.proporcoes)
            linhas.push_back({p, p == "   c21         = " ? c.c21 : 0.1});
        for (const Linha& x : std::vector<Linha>{{"   Media geral = ", 12}, {"   Beta        = ", 0.5}, {"   Media Cov   = ", 4}})
            linhas.push_back(x);
        ASSERT_NO_FATAL_FAILURE(apoio::conferirSecao1(l, linhas));
        EXPECT_EQ(apoio::acharLinha(l, TITULO2), static_cast<int>(linhas.size()) + 7);
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 1u);
        const auto linha = campos(individuos[0]);
        EXPECT_EQ(linha[modelo(c.modelo).arvore ? 5 : 4], c.a);
    }
}

// ---- the tables, worked by hand -------------------------------------------------

// Six records of three families in two blocks (tree numbers 1 and 2), every
// effect 0, Va 4 and residual 10 (λ = 0.3, λd = 0.5·4/7), 0.5·x = 2, mean 12:
//   record  family block  y   a = 0.3 (y - 2)   d = 2/7 (y - (2 + a))
//     1      F1     B1    12       3.0              2.0
//     2      F1     B2    11       2.7              1.8
//     3      F2     B1    10       2.4              1.6
//     4      F3     B2     3       0.3              0.2
//     5      F2     B2     3       0.3              0.2   (equal to 4: after it)
//     6      F3     B1     2       0.0              0.0
// Ne after each row: 1, 4·2/5 = 1.6, 12/4.8333 = 2.4828 (counts 2, 1),
// 192/55 (2, 1, 1), 300/73 (2, 2, 1), 24/5 (2, 2, 2). The parents' A are
// all 0: family order; in the table of both generations they come before
// record 6, whose value equals theirs. Block B2's code is cut to 7 characters.
void instalarSeis() {
    apoio::Ensaio e;
    e.familias = {"F1", "F2", "F3"};
    e.blocos = {"B1", "BLOCO_DOIS"};
    e.parcelas = 6;
    e.registros = {{1, 1, 1, 1, 12}, {1, 2, 2, 2, 11}, {2, 1, 3, 1, 10},
                   {3, 2, 4, 1, 3},  {2, 2, 5, 2, 3},  {3, 1, 6, 2, 2}};
    apoio::instalar(e);
    instalarCovariavel(0, 0);
    componentes(4, 1, 0, 0, 10);
}

struct Esperada {
    int bloco, familia, arvore;
    double y, a, ganho, ne, d;
};
const std::vector<Esperada> LINHAS = {
    {1, 1, 1, 12, 3.0, 3.0, 1.0, 2.0},         {2, 1, 2, 11, 2.7, 2.85, 1.6, 1.8},
    {1, 2, 1, 10, 2.4, 2.7, 12 / (4.5 + 1.0 / 3), 1.6}, {2, 3, 1, 3, 0.3, 2.1, 192.0 / 55, 0.2},
    {2, 2, 2, 3, 0.3, 1.74, 300.0 / 73, 0.2},  {1, 3, 2, 2, 0.0, 1.45, 4.8, 0.0},
};
const std::string CODIGOSBLOCOS[] = {"", "B1", "BLOCO_DOIS"};
const std::string CODIGOSFAMILIAS[] = {"", "F1", "F2", "F3"};

std::vector<std::string> inicio(int ordem, int bloco, int familia, int arvore, bool comArvore) {
    std::vector<std::string> c = {campoI(ordem, 7), campoA7(CODIGOSBLOCOS[bloco]), campoA7(CODIGOSFAMILIAS[familia])};
    if (comArvore) c.push_back(campoI(arvore, 7));
    return c;
}

TEST_F(CovariavelMeiosIrmaos, TablesWorkedByHand) {
    for (int numero : {131, 135}) {
        for (int rerun : {0, 1}) {
            const Modelo& m = modelo(numero);
            SCOPED_TRACE("modelo " + std::to_string(numero) + (rerun ? " re-run" : ""));
            apoio::reiniciarTudo();
            instalarSeis();
            PARAMETROS::METODOANALISE = rerun ? 'B' : 'R';
            CONSTANTES::MODOBLUPHET = rerun;
            const auto l = rodar(m.rotina);

            const std::string primeiro = m.arvore ? "  Ordem   Bloco Familia  Árvore" : "  Ordem   Bloco Familia";
            const int t = apoio::acharLinha(l, "Seleção de Indivíduos");
            ASSERT_GE(t, 0);
            EXPECT_EQ(l[t + 3], primeiro + "          f          a        u+a      Ganho Nova Média         Ne" +
                                    (rerun ? "" : "          d          g"));
            std::vector<std::string> esperadas;
            for (size_t r = 0; r < LINHAS.size(); ++r) {
                const Esperada& x = LINHAS[r];
                auto c = inicio(static_cast<int>(r + 1), x.bloco, x.familia, x.arvore, m.arvore);
                for (double v : {x.y, x.a, x.a + 12, x.ganho, x.ganho + 12, x.ne}) c.push_back(campoF(v, 10, 4));
                if (!rerun)
                    for (double v : {x.d, x.a + x.d}) c.push_back(campoF(v, 10, 4));
                esperadas.push_back(juntar(c));
            }
            EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), esperadas);

            // Parents: A(f) itself, all 0, in family order.
            esperadas.clear();
            for (int f = 1; f <= 3; ++f)
                esperadas.push_back(juntar({campoI(f, 7), campoA7(CODIGOSFAMILIAS[f]), campoF(0, 10, 4), campoF(0, 10, 4),
                                            campoF(12, 10, 4)}));
            EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Genitores"), esperadas);

            // Both generations: records 1 to 5, the parents (0 under Bloco
            // and Árvore), then record 6.
            const int s = apoio::acharLinha(l, "Seleção com Sobreposição de Gerações");
            ASSERT_GE(s, 0);
            EXPECT_EQ(l[s + 4], primeiro + "          a      Ganho Nova Média");
            esperadas.clear();
            double soma = 0;
            int ordem = 0;
            auto valores = [&](std::vector<std::string> c, double v) {
                soma += v;
                for (double x : {v, soma / ordem, soma / ordem + 12}) c.push_back(campoF(x, 10, 4));
                esperadas.push_back(juntar(c));
            };
            for (size_t r = 0; r < 5; ++r) {
                const Esperada& x = LINHAS[r];
                valores(inicio(++ordem, x.bloco, x.familia, x.arvore, m.arvore), x.a);
            }
            for (int f = 1; f <= 3; ++f) {
                std::vector<std::string> c = {campoI(++ordem, 7), campoI(0, 7), campoA7(CODIGOSFAMILIAS[f])};
                if (m.arvore) c.push_back(campoI(0, 7));
                valores(c, 0.0);
            }
            valores(inicio(++ordem, 1, 3, 2, m.arvore), 0.0);
            EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações"), esperadas);
            EXPECT_NEAR(PARAMETROS::H2DADO, 2.0 / 7, 1e-15);  // λd, left on return
        }
    }
}

// ---- the re-run ---------------------------------------------------------------------

// The heterogeneous-variance call (MODOBLUPHET 1, given mode): no heading
// and no line of section 1, except the three covariate lines of models 137
// and 138, which open the body; λ from the components (0.3: a = 0.3·(12 -
// 2) for record 1, whatever h2 holds).
TEST_F(CovariavelMeiosIrmaos, ReRunWritesOnlyTheCovariateLinesOf137And138) {
    for (const Modelo& m : MODELOS) {
        SCOPED_TRACE("modelo " + std::to_string(m.numero));
        apoio::reiniciarTudo();
        instalarSeis();
        PARAMETROS::METODOANALISE = 'B';
        PARAMETROS::H2DADO = 0.9;
        CONSTANTES::MODOBLUPHET = 1;
        const auto l = rodar(m.rotina);
        EXPECT_EQ(apoio::acharLinha(l, TITULO1), -1);
        const bool depois = m.numero == 137 || m.numero == 138;
        const int t2 = depois ? 6 : 3;
        ASSERT_GT(static_cast<int>(l.size()), t2);
        EXPECT_EQ(l[static_cast<size_t>(t2)], TITULO2);
        if (depois) {
            EXPECT_EQ(l[0], "   Media geral =       12.000000");
            EXPECT_EQ(l[1], "   Beta        =        0.500000");
            EXPECT_EQ(l[2], "   Media Cov   =        4.000000");
        } else {
            EXPECT_EQ(apoio::acharRotulo(l, "   Media geral = "), -1);
        }
        const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
        ASSERT_EQ(individuos.size(), 6u);
        const auto linha = campos(individuos[0]);
        const size_t x = m.arvore ? 4 : 3;
        ASSERT_EQ(linha.size(), x + 6);
        EXPECT_EQ(linha[x + 1], "3.0000");
    }
}

// ---- capacity ---------------------------------------------------------------------

// N + F equal to the capacity passes; one more stops the run after section 1
// with the message in the error file and at the end of the report.
TEST_F(CovariavelMeiosIrmaos, CapacityStopThroughTheFrame) {
    for (const Modelo& m : MODELOS) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(m.numero) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalarGrade(2, 2, 1, 1, 1, 1, folga);
            componentes(1, 0.5, 0.5, 0.5, 2);
            PARAMETROS::METODOANALISE = 'R';
            const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 0.5); });
            const std::string mensagem =
                "Número de Indivíduos (    2 ) + Número de Famílias (    2 ) maior que    3";
            if (folga == 0) {
                EXPECT_EQ(r.status, 0);
                EXPECT_GE(apoio::acharLinha(r.relatorio, TITULO2), 0);
                EXPECT_EQ(apoio::acharLinha(r.erro, mensagem), -1);
            } else {
                EXPECT_NE(r.status, 0);
                EXPECT_EQ(r.erro, (std::vector<std::string>{"", "", "", mensagem}));
                EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Va          = "), 0);
                EXPECT_EQ(apoio::acharLinha(r.relatorio, TITULO2), -1);
                EXPECT_EQ(r.relatorio.back(), mensagem);
            }
        }
    }
}

// ---- warnings -------------------------------------------------------------------------

const std::string AVISOARVORES =
    "Aviso: nenhum número de árvore positivo foi lido; o número de plantas por parcela (a maior árvore lida) é 0, "
    "e os valores da seção 1 que dividem por ele não têm sentido. Numere as plantas de cada parcela a partir de 1.";

// No positive tree number: the plants per plot are 0, h2mp falls to 0 and
// CVe% is infinite (models 131 and 133; 132 has no CVe% line); the run goes
// on, the error file says why and names CVe%. With given proportions
// nothing divides by the plants: no warning.
TEST_F(CovariavelMeiosIrmaos, NoPositiveTreeNumber) {
    struct Caso {
        int modelo;
        char metodo;
        std::vector<std::string> erro;
    };
    const std::vector<Caso> casos = {
        {131, 'R', {AVISOARVORES, apoio::avisoNaoFinito("CVe%")}},
        {133, 'R', {AVISOARVORES, apoio::avisoNaoFinito("CVe%")}},
        {132, 'R', {AVISOARVORES}},
        {131, 'B', {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("modelo " + std::to_string(c.modelo) + " " + c.metodo);
        apoio::reiniciarTudo();
        instalarGrade(40, 10, 4, 0, 20, 0);
        componentes(4, 1, 1, 0, 10);
        PARAMETROS::METODOANALISE = c.metodo;
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { modelo(c.modelo).rotina(apoio::RELATORIO, 0.5); });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, c.erro);
        if (c.metodo == 'R') {
            EXPECT_GE(apoio::acharLinha(r.relatorio, "   h2mp        =        0.000000"), 0);
            if (c.modelo != 132) {
                EXPECT_GE(apoio::acharLinha(r.relatorio, "   CVe%        =        Infinity"), 0);
            }
        }
    }
}

// Residual 3 = 0.75·Va: Ve is 0 and λd infinite, so d and g are not
// finite: the individual table is named once, the run goes on.
TEST_F(CovariavelMeiosIrmaos, InfiniteWeightOfTheDeviationIsNamedOnce) {
    instalarSeis();
    componentes(4, 1, 0, 0, 3);
    PARAMETROS::METODOANALISE = 'R';
    const apoio::RelatorioCapturado r = apoio::rodarCapturando([] { SOLUCAO131::RESOLVER131(apoio::RELATORIO, 0.5); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.erro.begin(), r.erro.end(), apoio::avisoNaoFinito("Seleção de Indivíduos")), 1);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), 6u);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção com Sobreposição de Gerações").size(), 9u);
}

// Each family in one cell per block: no warning.
TEST_F(CovariavelMeiosIrmaos, OneCellPerFamilyAndBlockIsNoWarning) {
    for (int numero : {132, 134, 136, 138}) {
        SCOPED_TRACE(numero);
        apoio::reiniciarTudo();
        instalarGrade(8, 2, 2, 1, 2, 2);  // record i: family and block i mod 2
        for (int i = 1; i <= 8; ++i) {
            INDIVIDUOS::INDIVIDUOFATOR4(i) = INDIVIDUOS::INDIVIDUOFAMILIA(i);
            INDIVIDUOS::INDIVIDUOFATOR5(i) = INDIVIDUOS::INDIVIDUOFAMILIA(i);
        }
        componentes(4, 1, 1, 1, 10);
        PARAMETROS::METODOANALISE = 'R';
        const apoio::RelatorioCapturado r = apoio::rodarCapturando([&] { modelo(numero).rotina(apoio::RELATORIO, 0.5); });
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.erro.empty());
    }
}

}  // namespace
