// The relationship inverses of the solution module: A1 and D1 held by rows
// of their non-zero elements (the class MatrizRelacao of Solucao.h), set to
// the identity, or built from the pedigree (MATRIZAMONTAR, MATRIZDMONTAR):
// the relationship matrix of the genetic units is put into the assembled
// side of the equation store, factorised, and inverted one unit solve at a
// time (SolucaoInterno.h). The REML iteration (Solucao.cpp) adds them, times
// their variance ratios, to the working copy of the equations.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Constantes.h"
#include "dados/Familias.h"
#include "dados/Genitores.h"
#include "runtime/Vetor.h"
#include "solucao/Fatoracao.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoInterno.h"
#include "solucao/SolucaoMontagem.h"

namespace SOLUCAO {

using interno::solucaoUnitaria;
using CONSTANTES::MAXFAMILIAS;
using CONSTANTES::NFAMILIAS;

// ---------------------------------------------------------------------------
// Relationship inverses held by rows of non-zero elements.

void MatrizRelacao::identidade(int n) {
    if (static_cast<int>(linhas_.size()) < n) linhas_.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        auto& l = linhas_[static_cast<std::size_t>(i - 1)];
        // Elements of columns beyond n are kept; columns 1..n become row i of the identity.
        std::vector<Elemento> nova{{i, 1.0}};
        for (const auto& e : l)
            if (e.coluna > n) nova.push_back(e);
        l = std::move(nova);
    }
}

double MatrizRelacao::operator()(int i, int j) const {
    const auto& l = linha(i);
    auto it = std::lower_bound(l.begin(), l.end(), j, [](const Elemento& e, int c) { return e.coluna < c; });
    return (it != l.end() && it->coluna == j) ? it->valor : 0.0;
}

void MatrizRelacao::definir(int i, int j, double valor) {
    if (static_cast<int>(linhas_.size()) < i) linhas_.resize(static_cast<std::size_t>(i));
    auto& l = linhas_[static_cast<std::size_t>(i - 1)];
    auto it = std::lower_bound(l.begin(), l.end(), j, [](const Elemento& e, int c) { return e.coluna < c; });
    const bool existe = it != l.end() && it->coluna == j;
    if (valor == 0.0) {
        if (existe) l.erase(it);
    } else if (existe) {
        it->valor = valor;
    } else {
        l.insert(it, Elemento{j, valor});
    }
}

void MatrizRelacao::substituirBloco(int n, std::vector<std::vector<Elemento>>&& novas) {
    if (static_cast<int>(linhas_.size()) < n) linhas_.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        auto& l = linhas_[static_cast<std::size_t>(i - 1)];
        auto nova = std::move(novas[static_cast<std::size_t>(i - 1)]);
        for (const auto& e : l)
            if (e.coluna > n) nova.push_back(e);
        l = std::move(nova);
    }
}

namespace {
const std::vector<MatrizRelacao::Elemento> kLinhaVazia;  // a row never set
}  // namespace

const std::vector<MatrizRelacao::Elemento>& MatrizRelacao::linha(int i) const {
    if (i < 1 || i > static_cast<int>(linhas_.size())) return kLinhaVazia;
    return linhas_[static_cast<std::size_t>(i - 1)];
}

void MatrizRelacao::limpar() {
    linhas_.clear();
    linhas_.shrink_to_fit();
}

void MATRIZESAEDZERAR() {
    A1.identidade(NFAMILIAS);
    D1.identidade(NFAMILIAS);
}

// ---------------------------------------------------------------------------
// Relationship inverses from the pedigree.

namespace {

struct Pais {
    int pai = 0, mae = 0;  // family-table indices, 0 = unknown
};

// Parents of units 1..n from their own pedigree lines. A unit without a line
// of its own is a base member: both parents unknown.
std::vector<Pais> paisDasUnidades(int n) {
    std::vector<Pais> pais(static_cast<std::size_t>(n) + 1);
    for (int f = 1; f <= n; ++f) {
        const int g = GENITORES::GENITORID(FAMILIAS::FAMILIACODIGO(f));
        if (g > 0) pais[static_cast<std::size_t>(f)] = {GENITORES::GENITORPAI(g), GENITORES::GENITORFAMILIA(g)};
    }
    return pais;
}

bool irmaosCompletos(const Pais& a, const Pais& b) {
    if (a.pai < 1 || a.mae < 1 || b.pai < 1 || b.mae < 1) return false;
    return (a.pai == b.pai && a.mae == b.mae) || (a.pai == b.mae && a.mae == b.pai);
}

bool meiosIrmaos(const Pais& a, const Pais& b) {
    const int pa[2] = {a.pai, a.mae};
    const int pb[2] = {b.pai, b.mae};
    for (int x : pa)
        for (int y : pb)
            if (x > 0 && x == y) return true;
    return false;
}

// Units 1..n that share a known parent with unit f (f itself excluded), in
// increasing order: the only candidates for a relationship coefficient.
std::vector<int> parentes(int f, const std::vector<Pais>& pais, const std::vector<std::vector<int>>& filhos) {
    std::vector<int> r;
    const Pais& p = pais[static_cast<std::size_t>(f)];
    for (int g : {p.pai, p.mae}) {
        if (g < 1) continue;
        for (int u : filhos[static_cast<std::size_t>(g)])
            if (u != f) r.push_back(u);
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Assembled-side cell of column `coluna` with row `linha`, or -1.
int acharA(int coluna, int linha) {
    for (int l = FATORACAO::APCOL(coluna); l > 0; l = static_cast<int>(FATORACAO::APROX(l))) {
        if (FATORACAO::AFILA(l) == linha) return l;
    }
    return -1;
}

// Factorises the relationship matrix held in the assembled side over n
// equations and forms its inverse by one unit solve per unit, into m.
// The inverse is stored exactly symmetric: element (i, j), i >= j, comes from
// the solve of unit j and stands for (j, i) as well. The solves of units i
// and j agree on it only up to rounding, and the working copy builds the two
// cells of a pair from the two rows: an element exactly 0 on one side and a
// rounding remainder on the other would leave a coefficient in one column.
void inverterRelacao(int n, MatrizRelacao& m) {
    MATRIZCOPIAR();
    FATORACAO::FATORA();
    std::vector<std::vector<MatrizRelacao::Elemento>> linhas(static_cast<std::size_t>(n));
    for (int j = 1; j <= n; ++j) {
        solucaoUnitaria(j);
        // Row i > j takes (i, j) after its elements of columns below j; row j
        // takes its diagonal and then (j, i) for i > j: rows stay sorted by column.
        for (int i = j; i <= n; ++i) {
            const double v = FATORACAO::YSOLUCAO(i);
            if (v == 0.0) continue;
            linhas[static_cast<std::size_t>(i - 1)].push_back({j, v});
            if (i != j) linhas[static_cast<std::size_t>(j - 1)].push_back({i, v});
        }
    }
    m.substituirBloco(n, std::move(linhas));
}

// Relationship matrix of units 1..n into the assembled side; `coeficiente`
// gives the coefficient of a pair of relatives (0 = none).
template <class Regra>
void montarRelacao(int n, const std::vector<Pais>& pais, Regra coeficiente) {
    std::vector<std::vector<int>> filhos(static_cast<std::size_t>(std::max({MAXFAMILIAS, NFAMILIAS, n})) + 1);
    for (int f = 1; f <= n; ++f) {
        const Pais& p = pais[static_cast<std::size_t>(f)];
        if (p.pai > 0) filhos[static_cast<std::size_t>(p.pai)].push_back(f);
        if (p.mae > 0 && p.mae != p.pai) filhos[static_cast<std::size_t>(p.mae)].push_back(f);
    }
    FATORACAO::zerarLadoA();
    FATORACAO::NEQUACOES = n;
    for (int f = 1; f <= n; ++f) {
        FATORACAO::ADIAGONAL(f) = 1.0;
        FATORACAO::ASEQP(f) = f;
        for (int g : parentes(f, pais, filhos)) {
            const rt::RealSimples c = coeficiente(pais[static_cast<std::size_t>(f)], pais[static_cast<std::size_t>(g)]);
            int celula = 0;
            if (c != 0.0f) ELEMENTOINCLUIR(c, f, g, celula);
        }
    }
}

}  // namespace

void MATRIZAMONTAR(int n, int flag) {
    const std::vector<Pais> pais = paisDasUnidades(n);
    montarRelacao(n, pais, [](const Pais& a, const Pais& b) -> rt::RealSimples {
        if (irmaosCompletos(a, b)) return 0.5f;
        if (meiosIrmaos(a, b)) return 0.25f;
        return 0.0f;
    });
    if (flag == 1) {
        // Parent and offspring, when the parent is itself one of the units:
        // 0.5 added to the pair's coefficient, so a unit and its parent that
        // also share a known parent carry 0.5 + 0.25 = 0.75 (the backcross
        // relationship). A parent that is both father and mother links once:
        // twice 0.5 would make the matrix singular with its diagonal held at 1.
        auto ligar = [](int coluna, int linha) {
            const int l = acharA(coluna, linha);
            if (l > 0) {
                FATORACAO::AFORA(l) += static_cast<double>(0.5f);
            } else {
                int celula = 0;
                ELEMENTOINCLUIR(0.5f, coluna, linha, celula);
            }
        };
        for (int f = 1; f <= n; ++f) {
            const Pais& p = pais[static_cast<std::size_t>(f)];
            for (int g : {p.pai, p.mae == p.pai ? 0 : p.mae}) {
                if (g < 1 || g > n) continue;
                ligar(f, g);
                ligar(g, f);
            }
        }
    }
    inverterRelacao(n, A1);
}

void MATRIZDMONTAR(int n) {
    const std::vector<Pais> pais = paisDasUnidades(n);
    montarRelacao(n, pais, [](const Pais& a, const Pais& b) -> rt::RealSimples {
        return irmaosCompletos(a, b) ? 0.25f : 0.0f;
    });
    inverterRelacao(n, D1);
}

}  // namespace SOLUCAO
