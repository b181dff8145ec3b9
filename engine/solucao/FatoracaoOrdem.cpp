// Phases 1 and 2 of FATORA (Fatoracao.cpp has the map): the Y-side lists
// read as compact columns, checked for symmetry, and the minimum-degree
// order on its two graphs. Takes the work state from FatoracaoInterno.h,
// whether this structure was checked before from FatoracaoReuso.cpp, and
// writes the near-zero warnings through Fatoracao.cpp's escreverAviso.
#include "solucao/FatoracaoInterno.h"

#include <cstdlib>

namespace FATORACAO {
using namespace interno;

namespace interno {

// ---- phase 1: the Y-side lists as compact columns ------------------------
// Diagonals and their magnitudes too; the structure is checked for symmetry.
[[gnu::noinline]] void lerColunas(int n) {
    entrada.colIni.assign(static_cast<std::size_t>(n) + 2, 0);
    entrada.colFila.clear();
    entrada.colValor.clear();
    entrada.diagonal.assign(static_cast<std::size_t>(n) + 1, 0.0);
    entrada.modulo.assign(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<std::pair<int, double>> fora;
    entrada.celulas.clear();
    for (int e = 1; e <= n; ++e) {
        entrada.diagonal[e] = YDIAGONAL(e);
        entrada.modulo[e] = magnitude(entrada.diagonal[e]);
        const std::size_t inicio = entrada.colFila.size();
        long passos = 0;
        bool ordenada = true;
        for (int c = YPCOL(e); c != 0; c = YPROX(c)) {
            if (c < 0 || c > MAXNAOZEROS || ++passos > MAXNAOZEROS) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
            const int r = YFILA(c);
            if (r < 1 || r > n || r == e) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
            if (entrada.colFila.size() > inicio && r < entrada.colFila.back()) ordenada = false;
            entrada.colFila.push_back(r);
            entrada.colValor.push_back(YFORA(c));
            entrada.celulas.push_back(c);
        }
        if (!ordenada) {  // rows out of order: restore the order, keeping equal rows as they came
            fora.clear();
            for (std::size_t q = inicio; q < entrada.colFila.size(); ++q)
                fora.emplace_back(entrada.colFila[q], entrada.colValor[q]);
            std::stable_sort(fora.begin(), fora.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t q = inicio; q < entrada.colFila.size(); ++q) {
                entrada.colFila[q] = fora[q - inicio].first;
                entrada.colValor[q] = fora[q - inicio].second;
            }
        }
        // Two cells of one row stand for one coefficient: sum them in list order.
        std::size_t fim = inicio;
        for (std::size_t q = inicio; q < entrada.colFila.size(); ++q) {
            if (fim > inicio && entrada.colFila[fim - 1] == entrada.colFila[q]) {
                entrada.colValor[fim - 1] = entrada.colValor[fim - 1] + entrada.colValor[q];
            } else {
                entrada.colFila[fim] = entrada.colFila[q];
                entrada.colValor[fim] = entrada.colValor[q];
                ++fim;
            }
        }
        entrada.colFila.resize(fim);
        entrada.colValor.resize(fim);
        entrada.colIni[e + 1] = static_cast<int>(fim);
    }
    // Every coefficient must stand in both of its columns: the transposed
    // structure, built in increasing column order, must equal the structure.
    if (estruturaJaVerificada()) return;
    entrada.transpIni.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int r : entrada.colFila) ++entrada.transpIni[r + 1];
    for (int e = 1; e <= n; ++e) {
        entrada.transpIni[e + 1] += entrada.transpIni[e];
        if (entrada.transpIni[e + 1] != entrada.colIni[e + 1]) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
    }
    entrada.transp.resize(entrada.colFila.size());
    std::vector<int>& prox = entrada.transpProx;
    prox.assign(entrada.transpIni.begin(), entrada.transpIni.end());
    for (int e = 1; e <= n; ++e)
        for (int q = entrada.colIni[e]; q < entrada.colIni[e + 1]; ++q) entrada.transp[prox[entrada.colFila[q]]++] = e;
    if (entrada.transp != entrada.colFila) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
}

}  // namespace interno

namespace {

// ---- phase 2: minimum-degree order --------------------------------------

// The choice as a scan over the remaining positions, for diagonals that are
// not numbers: an equal count with such a magnitude on either side replaces
// the best candidate, which no fixed ordering of keys can express.
int escolherPorVarredura(int J, int n) {
    int M = J;
    int MIN = ordenacao.grau[estrutura.seq[J]];
    double DIAGMI = entrada.modulo[estrutura.seq[J]];
    for (int I = J + 1; I <= n; ++I) {
        const int K = estrutura.seq[I];
        if (MIN < ordenacao.grau[K]) continue;
        const double DIAG = entrada.modulo[K];
        if (ordenacao.grau[K] != MIN || DIAGMI < DIAG || std::isnan(DIAGMI) || std::isnan(DIAG)) {
            M = I;
            MIN = ordenacao.grau[K];
            DIAGMI = DIAG;
        }
    }
    return M;
}

// Key c into slot i of the heap.
inline void assentar(std::size_t i, Chave c) {
    ordenacao.monte[i] = c;
    ordenacao.lugar[estrutura.seq[posicaoDe(c)]] = static_cast<int>(i);
}
void subirNoMonte(std::size_t i) {
    const Chave c = ordenacao.monte[i];
    while (i > 0) {
        const std::size_t pai = (i - 1) / 2;
        if (!(c < ordenacao.monte[pai])) break;
        assentar(i, ordenacao.monte[pai]);
        i = pai;
    }
    assentar(i, c);
}
void descerNoMonte(std::size_t i) {
    const std::vector<Chave>& m = ordenacao.monte;
    const Chave c = m[i];
    for (;;) {
        std::size_t f = 2 * i + 1;
        if (f >= m.size()) break;
        if (f + 1 < m.size() && m[f + 1] < m[f]) ++f;
        if (!(m[f] < c)) break;
        assentar(i, m[f]);
        i = f;
    }
    assentar(i, c);
}

// The heap with every equation's key, in the order of YSEQP.
void montarMonte(int n) {
    Ordenacao& o = ordenacao;
    o.monte.resize(static_cast<std::size_t>(n));
    o.lugar.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int J = 1; J <= n; ++J) {
        const int e = estrutura.seq[J];
        assentar(static_cast<std::size_t>(J) - 1, chaveDe(o.grau[e], entrada.modulo[e], J));
    }
    for (std::size_t i = o.monte.size() / 2; i-- > 0;) descerNoMonte(i);
}

// Equation e's count or position has changed: its key moves.
void empilhar(int e) {
    const std::size_t i = static_cast<std::size_t>(ordenacao.lugar[e]);
    const Chave velha = ordenacao.monte[i];
    const Chave c = chaveDe(ordenacao.grau[e], entrada.modulo[e], estrutura.pos[e]);
    ordenacao.monte[i] = c;
    if (c < velha) subirNoMonte(i);
    else descerNoMonte(i);
}

// The position of the smallest key, taken off the heap.
int escolherPeloMonte() {
    std::vector<Chave>& m = ordenacao.monte;
    const int M = posicaoDe(m[0]);
    const Chave ultima = m.back();
    m.pop_back();
    if (!m.empty()) {
        m[0] = ultima;
        descerNoMonte(0);
    }
    return M;
}

// Joins equations a and b; true when they were not coupled yet, neither on
// entry (a search in the shorter of the two sorted columns) nor by an
// earlier elimination.
bool acoplar(int a, int b) {
    const int la = entrada.colIni[a + 1] - entrada.colIni[a], lb = entrada.colIni[b + 1] - entrada.colIni[b];
    const int c = la <= lb ? a : b, r = la <= lb ? b : a;
    const auto linhas = entrada.colFila.begin();
    if (std::binary_search(linhas + entrada.colIni[c], linhas + entrada.colIni[c + 1], r)) return false;
    return ordenacao.arestas.inserir(a, b);
}

// acoplar, where a pole (see GRAUPOLO) answers from its set of neighbours,
// which stays in the caches where the set of couplings does not: a fixed
// block is in most plots' cliques. A pair with a pole is never in that set.
bool acoplarComPolo(int a, int b) {
    Ordenacao& o = ordenacao;
    const int pa = o.polo[a], pb = o.polo[b];
    if (pa < 0 && pb < 0) return acoplar(a, b);
    char& ligado = pa >= 0 ? o.vizinhoDoPolo[static_cast<std::size_t>(pa)][b] : o.vizinhoDoPolo[static_cast<std::size_t>(pb)][a];
    if (ligado) return false;
    ligado = 1;
    if (pa >= 0 && pb >= 0) o.vizinhoDoPolo[static_cast<std::size_t>(pb)][a] = 1;
    return true;
}

// ---- the quotient graph ----
// Eliminating a pivot joins its remaining neighbours into one clique. Kept
// coupling by coupling, a clique of m equations costs m squared over two
// tests at every step, so a front that stays dense for m steps costs m
// cubed: far more than the m squared cells it leaves in the factor (the
// augmented blocks of a several-location trial, a pedigree). The clique is
// kept instead as one element (the list of its members), and a neighbour's
// count is formed from its couplings on entry not yet covered and the
// members of its elements, each counted once (an element's members outside
// the clique are counted, and where two elements may share some, their
// union is formed with stamps), so the count, and with it every choice, is
// the one the explicit graph gives: FatoracaoOrdem.ManyRandomGraphsFollow-
// TheRuleStepByStep in tests/test_fatoracao.cpp compares the order with the
// rule applied to a dense adjacency, step by step, on many graphs. A step
// costs about its clique plus the elements of the clique's members; an
// equation in very many small elements (a fixed level met by every plot of
// its location) still pays for all of them each time a clique holds it.

// The couplings on entry of k that the new clique covers (the pivot and its
// clique, stamped with carimbo) are dropped. A short run is read whole and
// closed up; in a long one (a block coupled on entry with hundreds of
// plots, which meets a clique of two or three at each of their steps) each
// member of the clique is searched for and its entry negated.
void cobrirAcoplamentos(int k, int p, const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    int* ini = o.adj.data() + o.adjIni[k];
    int* fim = o.adj.data() + o.adjFim[k];
    if (o.adjVivos[k] == 0) return;
    if (fim - ini <= 8L * (tamanho + 1)) {
        int* w = ini;
        for (const int* r = ini; r < fim; ++r)
            if (*r > 0 && o.marca[*r] != o.carimbo) *w++ = *r;
        o.adjFim[k] = o.adjIni[k] + static_cast<int>(w - ini);
        o.adjVivos[k] = static_cast<int>(w - ini);
        return;
    }
    auto cobrir = [&](int j) {
        int* q = std::lower_bound(ini, fim, j, [](int a, int v) { return std::abs(a) < v; });
        if (q != fim && *q == j) {
            *q = -j;
            --o.adjVivos[k];
        }
    };
    cobrir(p);
    for (int t = 0; t < tamanho; ++t) cobrir(clique[t]);
}

// The members outside the pivot's clique of each element that a member of
// the clique has, counted from the clique's side: each member of the
// clique takes one from each of its elements. No element is walked.
// A pole's elements are not walked (it does not need them for its count):
// each element takes its poles in the clique off at once.
void contarForaDoClique(const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    for (int t = 0; t < tamanho; ++t) {
        if (o.polo[clique[t]] >= 0) continue;
        for (int e : o.elementos[clique[t]]) {
            if (!o.elementoVivo[e]) continue;
            if (o.wCarimbo[e] != o.carimbo) {
                o.wCarimbo[e] = o.carimbo;
                o.wFora[e] = static_cast<int>(o.membros[e].size()) -
                             __builtin_popcountll(o.polosDoElemento[e] & o.polosNoClique);
            }
            --o.wFora[e];
        }
    }
}

// The members of element e outside the pivot's clique, listed once a step.
void listarForaDoClique(int e) {
    Ordenacao& o = ordenacao;
    if (o.foraCarimbo[e] == o.carimbo) return;
    o.foraCarimbo[e] = o.carimbo;
    o.foraIni[e] = static_cast<int>(o.foraMembros.size());
    for (int j : o.membros[e])
        if (o.marca[j] != o.carimbo) o.foraMembros.push_back(j);
    o.foraFim[e] = static_cast<int>(o.foraMembros.size());
}

// The count of k, a member of the clique of pivot p (tamanho members), once
// p is eliminated: the rest of the clique, k's couplings on entry left
// (never members of one of its elements), and the members outside the
// clique of k's other elements, each once: with one such element its count
// outside, with more the union of their lists. An element all of whose
// members are in the clique adds nothing from now on and is absorbed.
// Leaves p as k's last element and the absorbed ones out.
int contagemNoClique(int k, int p, int tamanho) {
    Ordenacao& o = ordenacao;
    std::vector<int>& meus = o.elementos[k];
    std::size_t w = 0;
    for (std::size_t i = 0; i < meus.size(); ++i) {
        const int e = meus[i];
        if (!o.elementoVivo[e]) continue;
        if (o.wFora[e] == 0) {
            o.elementoVivo[e] = 0;
            std::vector<int>().swap(o.membros[e]);
            continue;
        }
        meus[w++] = e;
    }
    meus.resize(w);
    int fora = 0;
    if (w == 1) {
        fora = o.wFora[meus[0]];
    } else if (w > 1) {
        ++o.carimbo2;
        for (int e : meus) {
            listarForaDoClique(e);
            for (int q = o.foraIni[e]; q < o.foraFim[e]; ++q) {
                const int j = o.foraMembros[static_cast<std::size_t>(q)];
                if (o.marca2[j] != o.carimbo2) {
                    o.marca2[j] = o.carimbo2;
                    ++fora;
                }
            }
        }
    }
    meus.push_back(p);
    return tamanho - 1 + o.adjVivos[k] + fora;
}

// The count of pole k, a member of the clique of pivot p, once p is
// eliminated: its neighbours lose p and gain the clique. p joins k's
// elements (walked only when k is eliminated; dead ones are passed over
// then, and one whose members are all poles may outlive its absorption,
// which changes no count: its members are in a later element of each).
int contagemDoPolo(int k, int p, const int* clique, int tamanho) {
    Ordenacao& o = ordenacao;
    std::vector<char>& vizinho = o.vizinhoDoPolo[static_cast<std::size_t>(o.polo[k])];
    int grau = o.grau[k] - 1;
    vizinho[p] = 0;
    for (int t = 0; t < tamanho; ++t) {
        const int j = clique[t];
        if (j != k && !vizinho[j]) {
            vizinho[j] = 1;
            ++grau;
        }
    }
    o.elementos[k].push_back(p);
    return grau;
}

// The poles: the equations with at least GRAUPOLO couplings on entry, the
// 64 with most (the earlier equation first among equal counts) when there
// are more. Their neighbours are their couplings on entry.
void escolherPolos(int n) {
    Ordenacao& o = ordenacao;
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    auto acoplamentos = [](int e) { return entrada.colIni[e + 1] - entrada.colIni[e]; };
    std::vector<int> polos;
    for (int e = 1; e <= n; ++e)
        if (acoplamentos(e) >= GRAUPOLO) polos.push_back(e);
    if (polos.size() > 64) {
        std::stable_sort(polos.begin(), polos.end(), [&](int a, int b) { return acoplamentos(a) > acoplamentos(b); });
        polos.resize(64);
    }
    o.polo.assign(n1, -1);
    o.polosDoElemento.assign(n1, 0);
    o.polosNoClique = 0;
    if (o.vizinhoDoPolo.size() < polos.size()) o.vizinhoDoPolo.resize(polos.size());
    for (std::size_t h = 0; h < polos.size(); ++h) {
        const int e = polos[h];
        o.polo[e] = static_cast<int>(h);
        o.vizinhoDoPolo[h].assign(n1, 0);
        for (int q = entrada.colIni[e]; q < entrada.colIni[e + 1]; ++q) o.vizinhoDoPolo[h][entrada.colFila[q]] = 1;
    }
}

// The classes of guardarOrdem: every equation is joined to the class of the
// remaining equations that have its count at the end of a step, the only
// moments at which a choice is made.
void entrarNaContagem(int e) {
    const int g = ordenacao.grau[e];
    if (ordenacao.naContagem[g]++ > 0) ordenacao.classe[raizClasse(e)] = raizClasse(ordenacao.membroContagem[g]);
    else ordenacao.membroContagem[g] = e;
}
void sairDaContagem(int e) { --ordenacao.naContagem[ordenacao.grau[e]]; }

// What both ways of keeping the graph start from: the order on entry, the
// counts on entry with their classes, the candidate heap. True when a
// diagonal is not a number (the choice is then made by scan).
bool iniciarOrdem(int n) {
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    estrutura.seq.assign(n1, 0);
    estrutura.pos.assign(n1, 0);
    for (int J = 1; J <= n; ++J) {
        const int e = YSEQP(J);
        if (e < 1 || e > n || estrutura.pos[e] != 0) rt::stop(LISTAQUEBRADA, CONSTANTES::UNIDADEERRO);
        estrutura.seq[J] = e;
        estrutura.pos[e] = J;
    }
    Ordenacao& o = ordenacao;
    o.grau.assign(n1, 0);
    o.classe.resize(n1);
    o.naContagem.assign(n1, 0);
    o.membroContagem.assign(n1, 0);
    o.vivo.assign(n1, 1);
    bool semNumero = false;
    for (int e = 1; e <= n; ++e) {
        o.grau[e] = entrada.colIni[e + 1] - entrada.colIni[e];
        o.classe[e] = e;
        if (std::isnan(entrada.modulo[e])) semNumero = true;
    }
    for (int e = 1; e <= n; ++e) entrarNaContagem(e);
    o.monte.clear();
    if (!semNumero) montarMonte(n);
    estrutura.estIni.assign(static_cast<std::size_t>(n) + 2, 0);
    estrutura.estEq.clear();
    return semNumero;
}

// The pivot of step J (J < n): chosen, moved into position J (the equation
// there takes its place), its near-zero diagonal on entry warned when
// `avisar` (a restart does not warn twice).
int escolherPivo(int J, int n, bool semNumero, bool avisar) {
    const int M = semNumero ? escolherPorVarredura(J, n) : escolherPeloMonte();
    const int KP = estrutura.seq[M];
    const int deslocada = estrutura.seq[J];
    estrutura.seq[M] = deslocada;
    estrutura.pos[deslocada] = M;
    estrutura.seq[J] = KP;
    estrutura.pos[KP] = J;
    if (M != J && !semNumero) empilhar(deslocada);
    if (avisar && !(entrada.modulo[KP] >= QUASEZERO)) escreverAviso(Aviso::DiagonalNula, J, entrada.diagonal[KP]);
    return KP;
}

// The pivot's clique (estEq from `inicio`) has been listed and the pivot
// taken out: the clique's counts move, by `contar`, from their old classes
// to their new ones, and their keys move in the heap.
template <class Contar>
void recontar(std::size_t inicio, int KP, bool semNumero, Contar contar) {
    const std::size_t fim = estrutura.estEq.size();
    sairDaContagem(KP);
    for (std::size_t a = inicio; a < fim; ++a) sairDaContagem(estrutura.estEq[a]);
    contar();
    for (std::size_t a = inicio; a < fim; ++a) entrarNaContagem(estrutura.estEq[a]);
    if (!semNumero)
        for (std::size_t a = inicio; a < fim; ++a) empilhar(estrutura.estEq[a]);
}

// Step J's column opens where the structure written so far ends (`inicio`);
// false at the last step, whose equation has no neighbour left and is only
// retired. Both graphs of the order walk their steps so.
bool abrirColuna(int J, int n, std::size_t& inicio) {
    inicio = estrutura.estEq.size();
    estrutura.estIni[J] = static_cast<int>(inicio);
    if (J < n) return true;
    ordenacao.vivo[estrutura.seq[J]] = 0;
    return false;
}

// The order with the graph kept coupling by coupling: each step tests every
// pair of its clique. Cheap while the cliques are small (plots, then
// families against a few blocks); a front that stays dense makes the tests
// the cube of its size. 0 when the order is complete; the step at which it
// stopped (its pivot chosen and warned) once the tests pass `limite` plus
// LIMITEACOPLANDO for each cell of the factor so far.
int ordenarAcoplando(int n, long limite) {
    Ordenacao& o = ordenacao;
    const bool semNumero = iniciarOrdem(n);
    if (o.vizinhos.size() < static_cast<std::size_t>(n) + 1) o.vizinhos.resize(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e)
        o.vizinhos[e].assign(entrada.colFila.begin() + entrada.colIni[e], entrada.colFila.begin() + entrada.colIni[e + 1]);
    o.arestas.limpar(static_cast<std::size_t>(n));
    escolherPolos(n);
    long testes = 0;
    for (int J = 1; J <= n; ++J) {
        std::size_t inicio = 0;
        if (!abrirColuna(J, n, inicio)) break;
        const int KP = escolherPivo(J, n, semNumero, true);
        for (int k : o.vizinhos[KP])
            if (o.vivo[k]) estrutura.estEq.push_back(k);
        o.vivo[KP] = 0;
        std::vector<int>().swap(o.vizinhos[KP]);
        const std::size_t fim = estrutura.estEq.size();
        testes += static_cast<long>((fim - inicio) * (fim - inicio) / 2);
        if (testes > limite + LIMITEACOPLANDO * static_cast<long>(fim)) return J;
        recontar(inicio, KP, semNumero, [&] {
            for (std::size_t a = inicio; a < fim; ++a) --o.grau[estrutura.estEq[a]];
            for (std::size_t a = inicio; a < fim; ++a) {
                const int ka = estrutura.estEq[a];
                for (std::size_t b = a + 1; b < fim; ++b) {
                    const int kb = estrutura.estEq[b];
                    if (acoplarComPolo(ka, kb)) {
                        o.vizinhos[ka].push_back(kb);
                        o.vizinhos[kb].push_back(ka);
                        ++o.grau[ka];
                        ++o.grau[kb];
                    }
                }
            }
        });
    }
    estrutura.estIni[n + 1] = static_cast<int>(estrutura.estEq.size());
    return 0;
}

// The order on the quotient graph: each step costs about its clique and the
// elements of the clique's members. The steps up to `avisados` had their
// near-zero warnings written by a first attempt.
void ordenarPorElementos(int n, int avisados) {
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    const bool semNumero = iniciarOrdem(n);
    Ordenacao& o = ordenacao;
    o.adj.assign(entrada.colFila.begin(), entrada.colFila.end());
    o.adjIni.assign(entrada.colIni.begin(), entrada.colIni.begin() + static_cast<long>(n1));
    o.adjFim.assign(entrada.colIni.begin() + 1, entrada.colIni.begin() + static_cast<long>(n1) + 1);
    o.adjVivos.assign(n1, 0);
    if (o.elementos.size() < n1) o.elementos.resize(n1);
    if (o.membros.size() < n1) o.membros.resize(n1);
    o.elementoVivo.assign(n1, 0);
    o.marca.assign(n1, 0);
    o.marca2.assign(n1, 0);
    o.wFora.assign(n1, 0);
    o.wCarimbo.assign(n1, 0);
    o.foraIni.assign(n1, 0);
    o.foraFim.assign(n1, 0);
    o.foraCarimbo.assign(n1, 0);
    o.carimbo = o.carimbo2 = 0;
    for (int e = 1; e <= n; ++e) {
        o.adjVivos[e] = o.grau[e];
        o.elementos[e].clear();
        o.membros[e].clear();
    }
    escolherPolos(n);
    for (int J = 1; J <= n; ++J) {
        std::size_t inicio = 0;
        if (!abrirColuna(J, n, inicio)) break;
        const int KP = escolherPivo(J, n, semNumero, J > avisados);
        // Its remaining neighbours (its couplings on entry left and the
        // members of its elements, which it absorbs) become its column of
        // the factor and its clique.
        ++o.carimbo;
        o.marca[KP] = o.carimbo;
        for (int q = o.adjIni[KP]; q < o.adjFim[KP]; ++q) {
            const int k = o.adj[q];
            if (k > 0 && o.marca[k] != o.carimbo) {
                o.marca[k] = o.carimbo;
                estrutura.estEq.push_back(k);
            }
        }
        for (int e : o.elementos[KP]) {
            if (!o.elementoVivo[e]) continue;
            for (int k : o.membros[e])
                if (o.marca[k] != o.carimbo) {
                    o.marca[k] = o.carimbo;
                    estrutura.estEq.push_back(k);
                }
            o.elementoVivo[e] = 0;
            std::vector<int>().swap(o.membros[e]);
        }
        std::vector<int>().swap(o.elementos[KP]);
        o.vivo[KP] = 0;
        const int tamanho = static_cast<int>(estrutura.estEq.size() - inicio);
        const int* clique = estrutura.estEq.data() + inicio;
        o.polosNoClique = 0;
        for (int t = 0; t < tamanho; ++t)
            if (o.polo[clique[t]] >= 0) o.polosNoClique |= std::uint64_t{1} << o.polo[clique[t]];
        recontar(inicio, KP, semNumero, [&] {
            if (tamanho > 0) {
                o.membros[KP].assign(clique, clique + tamanho);
                o.elementoVivo[KP] = 1;
                o.polosDoElemento[KP] = o.polosNoClique;
            }
            o.foraMembros.clear();
            contarForaDoClique(clique, tamanho);
            for (int t = 0; t < tamanho; ++t) {
                const int k = clique[t];
                cobrirAcoplamentos(k, KP, clique, tamanho);
                o.grau[k] = o.polo[k] >= 0 ? contagemDoPolo(k, KP, clique, tamanho) : contagemNoClique(k, KP, tamanho);
            }
        });
    }
    estrutura.estIni[n + 1] = static_cast<int>(estrutura.estEq.size());
}

}  // namespace

namespace interno {

// The minimum-degree order. Both ways of keeping the graph give the same
// counts and so the same order; the pairs of the coupling-by-coupling way
// are tried first, up to LIMITEACOPLANDO tests per equation and per cell of
// the factor, and past that the order starts again on the quotient graph (the
// near-zero warnings of the steps already taken are not written twice).
// The trials of fixed blocks met by every plot stay on the first way, where
// each plot's step is a few tests; the dense fronts of the pedigrees and of
// the augmented blocks at several locations go to the second.
[[gnu::noinline]] void ordenar(int n) {
    const int parou = ordenarAcoplando(n, LIMITEACOPLANDO * n);
    if (parou != 0) ordenarPorElementos(n, parou);
}

}  // namespace interno

}  // namespace FATORACAO
