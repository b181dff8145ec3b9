// Factorisations one after another on one store, as the iterations of a REML
// run make them, against a fresh store given the same system: the same pivot
// order, factor, solution, determinant and warnings, to the last bit,
// whatever the store factorised before.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "test_fatoracao_apoio.h"

using namespace fatoracao_teste;

namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// What a reader can see of a factorised store.
struct Retrato {
    std::vector<int> ordem, contagens, inicio, fila, posicao, livres;
    std::vector<std::vector<std::pair<int, std::uint64_t>>> listas;
    std::vector<std::uint64_t> diagonal, valor, solucao, inversa;
    std::uint64_t det = 0, logdet = 0;
    long celulas = 0;
    bool operator==(const Retrato&) const = default;
};

Retrato retratar(int n) {
    using namespace FATORACAO;
    Retrato r;
    r.listas.resize(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e) {
        r.ordem.push_back(YSEQP(e));
        r.contagens.push_back(YNOEL(e));
        r.diagonal.push_back(bits(YDIAGONAL(e)));
        r.posicao.push_back(fatorPosicao(e));
        for (int c = YPCOL(e); c != 0; c = YPROX(c)) r.listas[e].emplace_back(YFILA(c), bits(YFORA(c)));
    }
    r.celulas = fatorCelulas;
    // The free list, cell by cell: the cells the factor left over and the
    // ones it never took.
    for (int c = YLIVRE; c != 0 && r.livres.size() <= static_cast<std::size_t>(MAXNAOZEROS); c = seguinteLivreY(c))
        r.livres.push_back(c);
    for (int J = 1; J <= n + 1; ++J) r.inicio.push_back(fatorInicio(J));
    for (long q = 1; q <= fatorCelulas; ++q) {
        r.fila.push_back(fatorFila(q));
        r.valor.push_back(bits(fatorValor(q)));
    }
    for (int e = 1; e <= n; ++e) YSOLUCAO(e) = 0.5 * e - 2.0;
    RESOLV();
    for (int e = 1; e <= n; ++e) r.solucao.push_back(bits(YSOLUCAO(e)));
    for (int e = 1; e <= n; ++e) {
        double v = 0.0;
        elementosColunaInversa(e, &e, 1, &v);
        r.inversa.push_back(bits(v));
    }
    double det = 0, logdet = 0;
    DETERM(det, logdet);
    r.det = bits(det);
    r.logdet = bits(logdet);
    return r;
}

// What one iteration puts on the working side after the copy.
struct Passo {
    const char* nome;
    std::vector<std::pair<int, double>> diagonais;  // equation, diagonal
    std::vector<std::tuple<int, int, double>> termos;  // added to the pair's cells, new cells if absent
    std::vector<int> nulas;  // equations held at zero: unit diagonal, couplings 0
    std::vector<std::tuple<int, int, double>> repetidas;  // a second cell of a pair already present
};

void aplicar(const Passo& p) {
    using namespace FATORACAO;
    if (!p.termos.empty() || !p.nulas.empty()) celulasYAlteradas();  // values written by hand below
    for (auto [e, d] : p.diagonais) YDIAGONAL(e) = d;
    for (auto [i, j, v] : p.termos)
        for (auto [c, r] : {std::pair{i, j}, std::pair{j, i}}) {
            const int l = acharCelulaY(c, r);
            if (l > 0)
                YFORA(l) += v;
            else
                inserirCelulaY(v, c, r);
        }
    for (int e : p.nulas) {
        YDIAGONAL(e) = 1.0;
        for (int l = YPCOL(e); l != 0; l = YPROX(l)) {
            YFORA(l) = 0.0;
            for (int m = YPCOL(YFILA(l)); m != 0; m = YPROX(m))
                if (YFILA(m) == e) YFORA(m) = 0.0;
        }
    }
    for (auto [i, j, v] : p.repetidas) {
        inserirCelulaY(v, i, j);
        inserirCelulaY(v, j, i);
    }
}

struct Cenario {
    const char* nome;
    Sistema s;
    long celulas;  // pool size, -1 for 100 per equation
    std::vector<Passo> passos;
    std::size_t linhasDeAviso;  // in the error file over all the steps (a warning is 3 lines)
};

// The small progeny trial with an equation 12 for a level without data (no
// cell, diagonal 0), which the order takes first and warns about at every
// factorisation.
Sistema ensaio() {
    Sistema s = ensaioDeProgenies();
    s.n = 12;
    s.diag.push_back(0.0);
    return s;
}

Sistema grade(int k, double d) {
    Sistema s{k * k, std::vector<double>(k * k + 1, d), {}};
    for (int i = 1; i <= k * k; ++i) {
        if (i % k != 0) s.fora.emplace_back(i, i + 1, -1.0);
        if (i + k <= k * k) s.fora.emplace_back(i, i + k, -1.0);
    }
    return s;
}

const std::vector<Cenario>& cenarios() {
    static const std::vector<Cenario> c = {
        {"progeny trial",
         ensaio(),
         -1,
         {
             {"ratios added", {{3, 30}, {4, 31}, {5, 32}, {6, 9}, {7, 8}, {8, 9}, {9, 8}, {10, 9}, {11, 8}}, {}, {}, {}},
             {"ratios grown alike", {{3, 40}, {4, 41}, {5, 42}, {6, 11}, {7, 10}, {8, 11}, {9, 10}, {10, 11}, {11, 10}}, {}, {}, {}},
             {"ratios grown again, a coupling changed",
              {{3, 45}, {4, 46}, {5, 47}, {6, 12}, {7, 11}, {8, 12}, {9, 11}, {10, 12}, {11, 11}},
              {{3, 6, 0.75}},
              {},
              {}},
             {"plot 7 above plot 6", {{7, 6.5}}, {}, {}, {}},
             {"plots 6 and 8 tied", {{6, 5.5}, {8, 5.5}}, {}, {}, {}},
             {"families held at zero", {}, {}, {3, 4, 5}, {}},
             {"families held at zero again", {{6, 7}}, {}, {3, 4, 5}, {}},
             {"families held at zero once more", {{6, 7.5}}, {}, {3, 4, 5}, {}},
             {"relationship terms between families", {}, {{3, 4, 0.5}, {4, 5, 0.25}, {3, 5, -0.125}}, {}, {}},
             {"the same terms at another ratio", {{3, 25}}, {{3, 4, 1.0}, {4, 5, 0.5}, {3, 5, -0.25}}, {}, {}},
             {"a term on a cell the equations hold", {}, {{3, 6, 0.75}}, {}, {}},
             {"a coupling given as two cells", {}, {}, {}, {{6, 7, 0.25}, {6, 7, 0.5}}},
             {"the coupling given as two cells again, other values", {}, {}, {}, {{6, 7, 0.125}, {6, 7, 0.375}}},
             {"plots coupled in pairs", {}, {{6, 7, 0.5}, {8, 9, 0.5}}, {}, {}},
             {"other pairs, as many cells in every list", {}, {{6, 8, 0.5}, {7, 9, 0.5}}, {}, {}},
             {"the equations as assembled", {}, {}, {}, {}},
             {"the equations as assembled again", {}, {}, {}, {}},
         },
         17 * 3},
        // The pool holds only the equations' cells: the first factorisation
        // grows it, the later ones find it grown.
        {"pool without free cells",
         grade(4, 4.5),
         48,
         {
             {"as assembled", {}, {}, {}, {}},
             {"diagonals shifted alike", {{1, 5.5}, {2, 5.5}, {3, 5.5}, {4, 5.5}, {5, 5.5}, {6, 5.5}, {7, 5.5}, {8, 5.5},
                                          {9, 5.5}, {10, 5.5}, {11, 5.5}, {12, 5.5}, {13, 5.5}, {14, 5.5}, {15, 5.5}, {16, 5.5}},
              {}, {}, {}},
             {"one diagonal apart", {{6, 9.0}}, {}, {}, {}},
             {"as assembled again", {}, {}, {}, {}},
         },
         0},
        // Pivot 2, then 2 - 2 (2/2) = 0 with a neighbour left: the third
        // warning and the substitute, at every factorisation but the last,
        // where equation 3, now the larger of the two with one cell, is
        // eliminated first with a pivot above 1.0E15 (the second warning) and
        // the pivot reduced to zero is the last one, which has no cell.
        {"pivot reduced to zero",
         {3, {0, 2, 2, 1}, {{1, 2, 2}, {2, 3, 1}}},
         -1,
         {
             {"as assembled", {}, {}, {}, {}},
             {"as assembled again", {}, {}, {}, {}},
             {"last diagonal changed", {{3, 1.5}}, {}, {}, {}},
             {"a very large pivot", {{3, 4.0e15}}, {}, {}, {}},
         },
         4 * 3},
        // A coupled pair and a triangle: the pair goes first (one cell each),
        // and no equation of the pair ever has the count of one of the
        // triangle while both remain, so their magnitudes never meet in a
        // choice; within the triangle they decide the order.
        {"two groups that never compete",
         {5, {0, 10, 9, 5, 6, 7}, {{1, 2, 1.0}, {3, 4, 1.0}, {4, 5, 1.0}, {3, 5, 1.0}}},
         -1,
         {
             {"as assembled", {}, {}, {}, {}},
             {"as assembled again", {}, {}, {}, {}},
             {"the triangle above the pair", {{3, 11}, {4, 12}, {5, 13}}, {}, {}, {}},
             {"the triangle reversed", {{3, 13}, {4, 12}, {5, 11}}, {}, {}, {}},
             {"the pair reversed", {{1, 9}, {2, 10}, {3, 13}, {4, 12}, {5, 11}}, {}, {}, {}},
             {"one of the triangle tied with another", {{1, 9}, {2, 10}, {3, 13}, {4, 13}, {5, 11}}, {}, {}, {}},
         },
         0},
    };
    return c;
}

// The store loaded with the system, then one iteration per step up to and
// including `ultimo`; the picture after each.
std::vector<Retrato> iterar(const Cenario& c, std::size_t ultimo) {
    std::vector<Retrato> r;
    carregar(c.s, c.celulas);
    for (std::size_t k = 0; k <= ultimo; ++k) {
        FATORACAO::copiarLadoAparaY();
        aplicar(c.passos[k]);
        FATORACAO::FATORA();
        r.push_back(retratar(c.s.n));
    }
    return r;
}

}  // namespace

// With FATORACAO::LISTASADIADAS, as a REML run iterates: each step's factor,
// order, solution, inverse elements and determinant, and the warnings, are
// a fresh store's, although the lists keep the working copy; once the
// factor is written into them, the whole store is the fresh store's.
TEST(FatoracaoRepetida, ListsLeftOutUntilWantedGiveTheSameBits) {
    auto semListas = [](Retrato r) {
        r.listas.clear();
        r.contagens.clear();
        r.livres.clear();
        return r;
    };
    for (const Cenario& c : cenarios()) {
        SCOPED_TRACE(c.nome);
        std::vector<Retrato> adiadas;
        std::vector<std::string> avisosAdiadas, avisosNovas;
        Retrato final;
        {
            ArquivoErros erros;
            carregar(c.s, c.celulas);
            FATORACAO::LISTASADIADAS = true;
            for (const Passo& p : c.passos) {
                FATORACAO::copiarLadoAparaY();
                aplicar(p);
                FATORACAO::FATORA();
                adiadas.push_back(semListas(retratar(c.s.n)));
            }
            FATORACAO::LISTASADIADAS = false;
            FATORACAO::escreverListasDoFator();
            final = retratar(c.s.n);
            avisosAdiadas = erros.linhas();
        }
        Retrato nova;
        for (std::size_t k = 0; k < c.passos.size(); ++k) {
            SCOPED_TRACE(c.passos[k].nome);
            ArquivoErros erros;
            carregar(c.s, c.celulas);
            FATORACAO::copiarLadoAparaY();
            aplicar(c.passos[k]);
            FATORACAO::FATORA();
            nova = retratar(c.s.n);
            EXPECT_TRUE(semListas(nova) == adiadas[k]);
            for (const std::string& l : erros.linhas()) avisosNovas.push_back(l);
        }
        EXPECT_TRUE(nova == final);
        EXPECT_EQ(nova.listas, final.listas);
        EXPECT_EQ(nova.livres, final.livres);
        EXPECT_EQ(avisosAdiadas, avisosNovas);
    }
    FATORACAO::reset();
}

TEST(FatoracaoRepetida, EachIterationEqualsAFreshFactorisationToTheLastBit) {
    for (const Cenario& c : cenarios()) {
        SCOPED_TRACE(c.nome);
        std::vector<Retrato> seguidas;
        std::vector<std::string> avisosSeguidas, avisosNovas;
        {
            ArquivoErros erros;
            seguidas = iterar(c, c.passos.size() - 1);
            avisosSeguidas = erros.linhas();
        }
        for (std::size_t k = 0; k < c.passos.size(); ++k) {
            SCOPED_TRACE(c.passos[k].nome);
            ArquivoErros erros;
            // A fresh store, then this step's working side alone.
            carregar(c.s, c.celulas);
            FATORACAO::copiarLadoAparaY();
            aplicar(c.passos[k]);
            FATORACAO::FATORA();
            const Retrato nova = retratar(c.s.n);
            EXPECT_TRUE(nova == seguidas[k]);
            EXPECT_EQ(nova.ordem, seguidas[k].ordem);
            EXPECT_EQ(nova.listas, seguidas[k].listas);
            EXPECT_EQ(nova.solucao, seguidas[k].solucao);
            for (const std::string& l : erros.linhas()) avisosNovas.push_back(l);
        }
        EXPECT_EQ(avisosSeguidas, avisosNovas);
        EXPECT_EQ(avisosNovas.size(), c.linhasDeAviso);
    }
    FATORACAO::reset();
}

namespace {

// The working side as a system, read from its lists (two cells of one row
// stand for their sum).
Sistema sistemaDoLadoY(int n) {
    Sistema s{n, std::vector<double>(static_cast<std::size_t>(n) + 1, 0.0), {}};
    for (int c = 1; c <= n; ++c) {
        s.diag[static_cast<std::size_t>(c)] = FATORACAO::YDIAGONAL(c);
        for (int l = FATORACAO::YPCOL(c); l != 0; l = FATORACAO::YPROX(l))
            if (FATORACAO::YFILA(l) > c) s.fora.emplace_back(c, FATORACAO::YFILA(l), FATORACAO::YFORA(l));
    }
    return s;
}

}  // namespace

// While FATORACAO::ORDEMPORESTRUTURA holds, steps whose ratios would make a
// fresh store choose another order keep the order of the structure's first
// factorisation, and each factor is that step's system factorised in the
// kept order (the dense reference eliminating in that order, bit for bit);
// a step that brings another structure is ordered anew by the rule. The
// equation without data is warned at every factorisation, at its step of
// the order used.
TEST(FatoracaoRepetida, OrderIsKeptForItsStructureWhileTheRatiosMove) {
    struct Caso {
        const char* nome;
        Passo passo;
        bool ordemDaPrimeira;  // the first step's order stands; otherwise the rule's
        bool regraDiferente;   // the rule would choose another order than the first step's
    };
    const std::vector<Caso> casos = {
        {"ratios added", {"", {{3, 30}, {4, 31}, {5, 32}, {6, 9}, {7, 8}, {8, 9}, {9, 8}, {10, 9}, {11, 8}}, {}, {}, {}},
         true, false},
        {"plot 7 above plot 6", {"", {{7, 9.5}}, {}, {}, {}}, true, true},
        {"families in reverse order, plots tied", {"", {{3, 32}, {5, 30}, {6, 8.5}, {8, 8.5}}, {}, {}, {}}, true, false},
        {"families held at zero", {"", {}, {}, {3, 4, 5}, {}}, true, true},
        {"two plots coupled: another structure", {"", {}, {}, {}, {{6, 7, 0.25}, {6, 7, 0.5}}}, false, true},
        {"the equations as assembled: another structure again", {"", {}, {}, {}, {}}, false, true},
    };
    const Sistema s = ensaio();
    FATORACAO::ORDEMPORESTRUTURA = true;
    carregar(s);
    FATORACAO::ORDEMPORESTRUTURA = true;  // carregar resets the store
    std::vector<int> primeira;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoErros erros;
        FATORACAO::copiarLadoAparaY();
        aplicar(c.passo);
        const Sistema sistema = sistemaDoLadoY(s.n);
        FATORACAO::FATORA();
        const std::vector<int> ordem = ordemObtida();
        if (primeira.empty()) primeira = ordem;
        const std::vector<int> regra = ordemReferencia(sistema);
        EXPECT_EQ(regra != primeira, c.regraDiferente);
        EXPECT_EQ(ordem, c.ordemDaPrimeira ? primeira : regra);
        conferirFator(sistema, ordem, fatorDenso(sistema, ordem));
        // Equation 12 (no data) at its step of the order used: one warning
        // line and two empty ones.
        const int passo12 = static_cast<int>(std::find(ordem.begin(), ordem.end(), 12) - ordem.begin()) + 1;
        const std::vector<std::string> linhas = erros.linhas();
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_NE(linhas[0].find("NA SIMULACAO DA FATORACAO"), std::string::npos);
        char campo[16];
        std::snprintf(campo, sizeof campo, "%5d", passo12);
        EXPECT_EQ(linhas[0].substr(69, 5), campo);
        if (!c.ordemDaPrimeira) primeira = ordem;  // a new structure: its own order from now on
    }
    FATORACAO::reset();
    EXPECT_FALSE(FATORACAO::ORDEMPORESTRUTURA);
}
