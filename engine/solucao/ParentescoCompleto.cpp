#include "solucao/ParentescoCompleto.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Constantes.h"
#include "dados/Familias.h"
#include "dados/Genitores.h"
#include "solucao/Solucao.h"

namespace SOLUCAO165 {

namespace {

// The thirds of a member with one known parent, in single precision.
constexpr double QUATROTERCOS = static_cast<double>(4.0f / 3.0f);
constexpr double DOISTERCOS = static_cast<double>(2.0f / 3.0f);
constexpr double UMTERCO = static_cast<double>(1.0f / 3.0f);

// One term of the sum: value added to entry (linha, coluna).
struct Contribuicao {
    int linha, coluna;
    double valor;
};

// Member index of a parent given by its genetic unit: 0 for "0", -1 when its
// code is no member (both unknown).
int membroDoGenitor(int unidade) {
    if (unidade < 1) return 0;
    return GENITORES::GENITORID(FAMILIAS::FAMILIACODIGO(unidade));
}

// The contributions of every member, member by member, each in the order of
// the table in the header.
std::vector<Contribuicao> contribuicoes(int n) {
    std::vector<Contribuicao> c;
    c.reserve(static_cast<std::size_t>(n) * 9);
    for (int i = 1; i <= n; ++i) {
        const int s = membroDoGenitor(GENITORES::GENITORPAI(i));
        const int d = membroDoGenitor(GENITORES::GENITORFAMILIA(i));
        if (s >= 1 && d >= 1) {
            c.insert(c.end(), {{i, i, 2.0}, {i, d, -1.0}, {i, s, -1.0}, {d, i, -1.0}, {s, i, -1.0},
                               {d, d, 0.5}, {s, s, 0.5}, {d, s, 0.5}, {s, d, 0.5}});
        } else if (s >= 1 || d >= 1) {
            const int p = d >= 1 ? d : s;
            c.insert(c.end(), {{i, i, QUATROTERCOS}, {i, p, -DOISTERCOS}, {p, i, -DOISTERCOS}, {p, p, UMTERCO}});
        } else {
            c.push_back({i, i, 1.0});
        }
    }
    return c;
}

}  // namespace

void MATRIZA1COMPLETAMONTAR() {
    const int n = CONSTANTES::NGENITORES;

    // 1. Contributions over members, carried to genetic units by code.
    std::vector<int> unidade(static_cast<std::size_t>(n) + 1, -1);
    int maior = n;
    for (int i = 1; i <= n; ++i) {
        unidade[static_cast<std::size_t>(i)] = FAMILIAS::FAMILIAID(GENITORES::GENITORCODIGO(i));
        maior = std::max(maior, unidade[static_cast<std::size_t>(i)]);
    }
    std::vector<Contribuicao> termos;
    {
        const std::vector<Contribuicao> c = contribuicoes(n);
        termos.reserve(c.size());
        for (const Contribuicao& t : c) {
            const int g = unidade[static_cast<std::size_t>(t.linha)];
            const int h = unidade[static_cast<std::size_t>(t.coluna)];
            if (g >= 1 && h >= 1) termos.push_back({g, h, t.valor});
        }
    }

    // 2. Grouped by row, keeping the order in which they were made (a
    //    counting sort), then by column within each row (stable).
    std::vector<std::size_t> inicio(static_cast<std::size_t>(maior) + 2, 0);
    for (const Contribuicao& t : termos) ++inicio[static_cast<std::size_t>(t.linha) + 1];
    for (std::size_t r = 1; r < inicio.size(); ++r) inicio[r] += inicio[r - 1];
    std::vector<Contribuicao> porLinha(termos.size());
    {
        std::vector<std::size_t> proximo(inicio.begin(), inicio.end() - 1);
        for (const Contribuicao& t : termos) porLinha[proximo[static_cast<std::size_t>(t.linha)]++] = t;
    }

    // 3. Each row's entries summed in that order; an entry whose sum is
    //    exactly 0 is no element (the working copy adds no cell for it).
    std::vector<std::vector<SOLUCAO::MatrizRelacao::Elemento>> linhas(static_cast<std::size_t>(n));
    for (int g = 1; g <= maior; ++g) {
        const auto primeiro = porLinha.begin() + static_cast<std::ptrdiff_t>(inicio[static_cast<std::size_t>(g)]);
        const auto fim = porLinha.begin() + static_cast<std::ptrdiff_t>(inicio[static_cast<std::size_t>(g) + 1]);
        std::stable_sort(primeiro, fim,
                         [](const Contribuicao& a, const Contribuicao& b) { return a.coluna < b.coluna; });
        for (auto t = primeiro; t != fim;) {
            const int h = t->coluna;
            double soma = 0.0;
            for (; t != fim && t->coluna == h; ++t) soma += t->valor;
            if (g > n || h > n) {
                SOLUCAO::A1.definir(g, h, soma);  // a unit beyond the members: its element alone
            } else if (soma != 0.0) {
                linhas[static_cast<std::size_t>(g - 1)].push_back({h, soma});
            }
        }
    }

    // 4. The leading block of A1 replaced by the result.
    SOLUCAO::A1.substituirBloco(n, std::move(linhas));
}

}  // namespace SOLUCAO165
