#include "ferramentas/Divergencia.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "ferramentas/Ferramentas.h"
#include "ferramentas/InverteMatrizNaoSmetrica.h"
#include "ferramentas/ValoresGenotipicos.h"
#include "runtime/Codigo.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace divergencia {

namespace {

using CONSTANTES::MAXFAMILIAS;
using CONSTANTES::NFAMILIAS;

// Clustering needs at least two genotypes.
void genotiposVerificar(long N) {
    if (N >= 2) return;
    rt::stop(rt::format("(A,I0,A)", {"Agrupamento impossível: ", N,
                                     " genótipo(s) na análise; são necessários ao menos dois"}),
             CONSTANTES::UNIDADEERRO);
}

// The run-wide tables sized for `codigos` distinct genotype codes: a genotype
// capacity (and a record capacity) of twice that number, the room the
// clustering's work rows need below the genotype rows of a distance matrix.
void dimensionar(int codigos) { ferramentas::tabelasDimensionar(2 * codigos, 2 * codigos); }

}  // namespace

// ---- input -----------------------------------------------------------------

bool valoresLer(const std::string& ARQNOME, Tabelas& t) {
    const valoresGenotipicos::Tabela lida = valoresGenotipicos::ler(ARQNOME, PARAMETROS::NUMVARIAVEIS);
    const int n = lida.nVariaveis();
    if (n == 0) return false;
    const int N = lida.nGenotipos();
    genotiposVerificar(N);

    dimensionar(lida.distintos);
    valoresGenotipicos::registrar(lida);

    t.NVARIAVEIS = n;
    t.VARIAVEL.allocate(MAXVARIAVEIS);
    for (int k = 1; k <= n; ++k) t.VARIAVEL(k) = lida.VARIAVEL[static_cast<std::size_t>(k - 1)];
    t.arquivo = lida.arquivos;
    t.VALOR.allocate(n, MAXFAMILIAS);
    for (int g = 1; g <= N; ++g)
        for (int k = 1; k <= n; ++k) t.VALOR(k, g) = lida.valor(k, g);
    return true;
}

void distanciasLer(const std::string& ARQNOME, Tabelas& t) {
    // Free-format reads: each starts on a new line, takes the values it needs
    // from as many lines as it needs and leaves the rest of its last line.
    ferramentas::LeitorLivre leitura(ARQNOME, ARQRES);

    // a. The number of genotypes.
    leitura.novaLeitura(1);
    const std::string& texto = leitura.proximo("o número de genótipos");
    const long linhaN = leitura.linha();
    const std::optional<long long> lido = rt::parseInteger(texto);
    // The tables hold twice N genotypes and as many records, 4N in all, in
    // 32-bit counts.
    if (!lido || *lido > INT_MAX / 4)
        leitura.erro(linhaN, "número de genótipos ilegível ou fora do alcance: \"" + texto + "\"");
    genotiposVerificar(static_cast<long>(*lido));
    const int N = static_cast<int>(*lido);

    // b. Capacity 2N; the distances start at 0. A count whose square matrix
    // does not fit in memory is the file's fault, not a crash.
    try {
        dimensionar(N);
        t.NVARIAVEIS = 0;
        t.DISTANCIAQUADR.allocate(MAXFAMILIAS, MAXFAMILIAS);
    } catch (const std::bad_alloc&) {
        leitura.erro(linhaN, "número de genótipos grande demais para a memória: \"" + texto + "\"");
    }

    // c. Row P: the distances to genotypes P+1..N, mirrored.
    for (int P = 1; P <= N; ++P) {
        FAMILIAS::FAMILIAADICIONAR(rt::format("(I4)", {P}));
        if (P == N) break;
        leitura.novaLeitura(static_cast<std::size_t>(N - P));
        for (int I = P + 1; I <= N; ++I) {
            const std::string oQue = rt::format("(A,I0,A,I0)", {"a distância entre os genótipos ", P, " e ", I});
            const std::string& valor = leitura.proximo(oQue);
            const std::optional<double> d = rt::parseReal(valor);
            if (!d || !std::isfinite(*d))
                leitura.erro(leitura.linha(), "valor ilegível (\"" + valor + "\") onde se espera " + oQue);
            t.DISTANCIAQUADR(P, I) = *d;
            t.DISTANCIAQUADR(I, P) = *d;
        }
    }

    // d. The file is closed.
    rt::closeUnit(ARQRES);
}

// ---- statistics ------------------------------------------------------------

void estatisticasCalcular(Tabelas& t) {
    const int n = t.NVARIAVEIS;
    const double dN = NFAMILIAS;
    t.MEDIA.allocate(MAXVARIAVEIS);
    t.VARIANCIA.allocate(MAXVARIAVEIS);
    t.DESVIO.allocate(MAXVARIAVEIS);
    for (int k = 1; k <= n; ++k) {
        double S = 0.0, Q = 0.0;
        for (int g = 1; g <= NFAMILIAS; ++g) {
            const double x = t.VALOR(k, g);
            S += x;
            Q += x * x;
        }
        t.VARIANCIA(k) = (Q - S * S / dN) / (dN - 1.0);
        t.MEDIA(k) = S / dN;
        t.DESVIO(k) = std::sqrt(t.VARIANCIA(k));
    }
}

void variancasVerificar(const Tabelas& t) {
    for (int k = 1; k <= t.NVARIAVEIS; ++k) {
        bool igual = true;
        for (int g = 2; g <= NFAMILIAS && igual; ++g) igual = t.VALOR(k, g) == t.VALOR(k, 1);
        if (igual || !(t.VARIANCIA(k) > 0.0))
            rt::stop(rt::format("(A,I2.2,A,A,A)", {"Variável ", t.VARIAVEL(k), " (", t.arquivo[static_cast<std::size_t>(k - 1)],
                                                   "): variância nula entre os genótipos; a variável não pode ser padronizada"}),
                     CONSTANTES::UNIDADEERRO);
    }
}

void covarianciasCalcular(Tabelas& t) {
    const int n = t.NVARIAVEIS;
    const double dN = NFAMILIAS;
    t.COVAR.allocate(MAXVARIAVEIS, MAXVARIAVEIS);
    t.CORRELACAO.allocate(MAXVARIAVEIS, MAXVARIAVEIS);
    for (int k = 1; k <= n; ++k) {
        for (int l = 1; l <= n; ++l) {
            if (l == k) {
                t.COVAR(k, k) = t.VARIANCIA(k);
                continue;
            }
            double soma = 0.0;
            for (int g = 1; g <= NFAMILIAS; ++g) soma += t.VALOR(k, g) * t.VALOR(l, g);
            t.COVAR(k, l) = (soma - dN * t.MEDIA(k) * t.MEDIA(l)) / (dN - 1.0);
        }
    }
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) t.CORRELACAO(k, l) = t.COVAR(k, l) / (t.DESVIO(k) * t.DESVIO(l));
}

void padronizar(Tabelas& t) {
    const int n = t.NVARIAVEIS;
    t.VALORPADRON.allocate(n, MAXFAMILIAS);
    for (int g = 1; g <= NFAMILIAS; ++g)
        for (int k = 1; k <= n; ++k)
            t.VALORPADRON(k, g) = static_cast<rt::RealSimples>((t.VALOR(k, g) - t.MEDIA(k)) / t.DESVIO(k));
}

// ---- distances -------------------------------------------------------------

void euclidianasCalcular(Tabelas& t) {
    const int n = t.NVARIAVEIS, N = NFAMILIAS;
    const double dn = n;
    t.DISTANCIAQUADR.allocate(MAXFAMILIAS, MAXFAMILIAS);
    t.DISTANCIAMEDIA.allocate(MAXFAMILIAS, MAXFAMILIAS);
    for (int j = 1; j <= N; ++j) {
        const rt::RealSimples* zj = &t.VALORPADRON(1, j);
        for (int i = 1; i <= j; ++i) {
            const rt::RealSimples* zi = &t.VALORPADRON(1, i);
            double soma = 0.0;
            for (int k = 0; k < n; ++k) {
                const rt::RealSimples d = zi[k] - zj[k];  // the difference in single precision
                soma += static_cast<double>(d) * static_cast<double>(d);
            }
            // (j, i) has the negated differences: the same squares.
            t.DISTANCIAQUADR(i, j) = t.DISTANCIAQUADR(j, i) = soma;
            t.DISTANCIAMEDIA(i, j) = t.DISTANCIAMEDIA(j, i) = std::sqrt(soma / dn);
        }
    }
}

bool correlacaoInverter(Tabelas& t) {
    int ERRO = 0;
    INVERTEMATRIZNAOSMETRICA(MAXVARIAVEIS, t.NVARIAVEIS, &t.CORRELACAO(1, 1), ERRO);
    return ERRO == 0;
}

void mahalanobisCalcular(Tabelas& t) {
    const int n = t.NVARIAVEIS, N = NFAMILIAS;
    t.DISTANCIAMAHAL.allocate(MAXFAMILIAS, MAXFAMILIAS);
    std::vector<rt::RealSimples> DIFERENCA(static_cast<std::size_t>(n)), PARCIAL(static_cast<std::size_t>(n));
    for (int j = 1; j <= N; ++j) {
        const rt::RealSimples* zj = &t.VALORPADRON(1, j);
        for (int i = 1; i <= j; ++i) {
            const rt::RealSimples* zi = &t.VALORPADRON(1, i);
            for (int k = 0; k < n; ++k) DIFERENCA[static_cast<std::size_t>(k)] = zi[k] - zj[k];
            // PARCIAL(l) gains DIFERENCA(m) R^-1(l, m) for m = 1..n in turn,
            // each sum rounded to single precision; all l advance together
            // along column m of R^-1.
            std::fill(PARCIAL.begin(), PARCIAL.end(), 0.0f);
            for (int m = 1; m <= n; ++m) {
                const double dm = static_cast<double>(DIFERENCA[static_cast<std::size_t>(m - 1)]);
                const double* coluna = &t.CORRELACAO(1, m);
                for (int l = 0; l < n; ++l)
                    PARCIAL[static_cast<std::size_t>(l)] =
                        static_cast<rt::RealSimples>(static_cast<double>(PARCIAL[static_cast<std::size_t>(l)]) + dm * coluna[l]);
            }
            double soma = 0.0;
            for (int l = 0; l < n; ++l)
                soma += static_cast<double>(PARCIAL[static_cast<std::size_t>(l)]) *
                        static_cast<double>(DIFERENCA[static_cast<std::size_t>(l)]);
            // (j, i): every difference and every partial sum negated, the
            // products unchanged.
            t.DISTANCIAMAHAL(i, j) = t.DISTANCIAMAHAL(j, i) = soma;
        }
    }
}

// ---- Tocher's clustering ---------------------------------------------------

Agrupamento tocher(rt::Matriz<double>& DISTANCIA) {
    const int N = NFAMILIAS;
    Agrupamento r;
    if (N < 2) {
        for (int g = 1; g <= N; ++g) r.sobras.push_back(g);
        return r;
    }
    if (DISTANCIA.rows() < 2L * N || DISTANCIA.cols() < N || MAXFAMILIAS < 2 * N)
        throw std::logic_error("agrupamento: a matriz de distâncias não tem as linhas de trabalho");
    const double SENTINELA = static_cast<double>(1.0E30f);

    rt::Vetor<double> DISTMIN;
    rt::Vetor<int> DISTMINGENOT, FAMILIAGRP, NFAMILIASGRP;
    DISTMIN.allocate(MAXFAMILIAS);
    DISTMINGENOT.allocate(MAXFAMILIAS);
    FAMILIAGRP.allocate(MAXFAMILIAS);
    NFAMILIASGRP.allocate(MAXFAMILIAS);

    // 1. Nearest neighbours: genotype 1 starts from genotype 2, every other
    // from genotype 1; the others are tried in ascending order and replace
    // the neighbour only when strictly closer (ties: the lowest number).
    // The matrix is read column by column, each genotype meeting its
    // candidates in the same order.
    DISTMIN(1) = DISTANCIA(1, 2);
    DISTMINGENOT(1) = 2;
    for (int i = 2; i <= N; ++i) {
        DISTMIN(i) = DISTANCIA(i, 1);
        DISTMINGENOT(i) = 1;
    }
    for (int j = 2; j <= N; ++j) {
        const double* coluna = &DISTANCIA(1, j);
        for (int i = 1; i <= N; ++i) {
            if (i != j && coluna[i - 1] < DISTMIN(i)) {
                DISTMIN(i) = coluna[i - 1];
                DISTMINGENOT(i) = j;
            }
        }
    }

    // 2-3. The closest genotype and the threshold, the largest
    // nearest-neighbour distance.
    double DISTMINMIN = DISTMIN(1), DISTMINMAX = DISTMIN(1);
    int MINGENOT = 1;
    for (int i = 2; i <= N; ++i) {
        if (DISTMIN(i) < DISTMINMIN) {
            DISTMINMIN = DISTMIN(i);
            MINGENOT = i;
        }
        if (DISTMIN(i) > DISTMINMAX) DISTMINMAX = DISTMIN(i);
    }

    // 4. Group 1 opens with the closest genotype; its neighbour is the
    // candidate.
    int MINVIZINHO = DISTMINGENOT(MINGENOT);
    int NGRUPOS = 1, G = 1, NAGRUPS = 1;
    NFAMILIASGRP(1) = 1;
    FAMILIAGRP(MINGENOT) = 1;
    int F2 = N + 1;
    DISTMIN(F2) = DISTMINMIN;

    std::vector<int> livres;                                   // genotypes in no group, ascending
    std::vector<double> somas(static_cast<std::size_t>(N));  // the last work row, columns 1..N
    for (;;) {
        // 5. The candidate's mean distance to the group's members.
        const double media = DISTMIN(F2) / static_cast<double>(NFAMILIASGRP(G));
        if (MINVIZINHO >= 1 && media <= DISTMINMAX) {
            // 6a. The candidate joins.
            ++NAGRUPS;
            FAMILIAGRP(MINVIZINHO) = G;
            ++NFAMILIASGRP(G);
            // 6b. Work row F2: each ungrouped genotype's summed distance to
            // the members, and the smallest sum.
            // The rows are read where they lie contiguously: a genotype's row
            // as its column (the matrix is symmetric), the previous work row
            // from its copy in `somas`.
            DISTMIN(F2) = SENTINELA;
            DISTMINGENOT(F2) = 0;
            const double* linhaAnterior = MINGENOT > N ? somas.data() : &DISTANCIA(1, MINGENOT);
            const double* linhaNova = &DISTANCIA(1, MINVIZINHO);
            for (int k = 1; k <= N; ++k) {
                if (FAMILIAGRP(k) != 0) continue;
                const double soma = linhaAnterior[k - 1] + linhaNova[k - 1];
                somas[static_cast<std::size_t>(k - 1)] = soma;
                DISTANCIA(F2, k) = soma;
                if (soma < DISTMIN(F2)) {
                    DISTMIN(F2) = soma;
                    DISTMINGENOT(F2) = k;
                }
            }
            // 6c. The next candidate is measured against this row.
            MINGENOT = F2;
            MINVIZINHO = DISTMINGENOT(F2);
            ++F2;
            DISTMIN(F2) = DISTMIN(F2 - 1);
            continue;
        }

        // 7a. The group closes: the closest pair of ungrouped genotypes, the
        // first in (i, j) order among equals. The matrix being symmetric,
        // that pair is the first (i < j) of its upper triangle, which is
        // scanned column by column.
        livres.clear();
        for (int k = 1; k <= N; ++k)
            if (FAMILIAGRP(k) == 0) livres.push_back(k);
        double menor = SENTINELA;
        int pi = 0, pj = 0;
        for (std::size_t b = 1; b < livres.size(); ++b) {
            const int j = livres[b];
            const double* coluna = &DISTANCIA(1, j);
            for (std::size_t a = 0; a < b; ++a) {
                const int i = livres[a];
                const double d = coluna[i - 1];
                if (d <= menor && (d < menor || (pi != 0 && (i < pi || (i == pi && j < pj))))) {
                    menor = d;
                    pi = i;
                    pj = j;
                }
            }
        }
        DISTMINMIN = menor;
        // 7b. A pair within the threshold opens the next group.
        if (pi >= 1 && DISTMINMIN <= DISTMINMAX) {
            ++NGRUPOS;
            G = NGRUPOS;
            NFAMILIASGRP(G) = 1;
            FAMILIAGRP(pi) = G;
            ++NAGRUPS;
            ++F2;
            DISTMIN(F2) = DISTMINMIN;
            MINGENOT = pi;
            MINVIZINHO = pj;
            continue;
        }
        // 7c. Otherwise the building ends on the last work row written.
        --F2;
        break;
    }

    // 9. The regular groups, members in genotype order.
    r.grupos.resize(static_cast<std::size_t>(NGRUPOS));
    for (int k = 1; k <= N; ++k)
        if (FAMILIAGRP(k) != 0) r.grupos[static_cast<std::size_t>(FAMILIAGRP(k) - 1)].push_back(k);

    // 11. The genotypes left over, one group each, by ascending summed
    // distance to the last regular group (work row F2), the lowest number
    // on ties; a sum that reaches the sentinel leaves the lowest number.
    for (int agrupados = NAGRUPS; agrupados < N; ++agrupados) {
        double menorSoma = SENTINELA;
        int escolhido = 0, primeiroLivre = 0;
        for (int k = 1; k <= N; ++k) {
            if (FAMILIAGRP(k) != 0) continue;
            if (primeiroLivre == 0) primeiroLivre = k;
            if (DISTANCIA(F2, k) < menorSoma) {
                menorSoma = DISTANCIA(F2, k);
                escolhido = k;
            }
        }
        if (escolhido == 0) escolhido = primeiroLivre;
        FAMILIAGRP(escolhido) = ++G;
        r.sobras.push_back(escolhido);
    }
    return r;
}

// ---- lines -----------------------------------------------------------------

std::string linhaLonga(std::string linha) {
    // A character takes at most four bytes: a line of 4 x 2500 bytes or more
    // needs no counting.
    if (linha.size() >= 4 * static_cast<std::size_t>(LARGURALINHA)) return linha;
    const int caracteres = rt::nCaracteres(linha);
    if (caracteres < LARGURALINHA) linha.append(static_cast<std::size_t>(LARGURALINHA - caracteres), ' ');
    return linha;
}

std::string cabecalhoVariaveis(std::string_view inicio, const Tabelas& t) {
    std::string s(inicio);
    for (int k = 1; k <= t.NVARIAVEIS; ++k) {
        s.erase(s.find_last_not_of(' ') + 1);
        s += "     Var";
        s += rt::edI(t.VARIAVEL(k), 2, 2);
    }
    return s;
}

std::string cabecalhoGenotipos(std::string_view inicio) {
    std::string s = rt::preencher(inicio, 10);
    s.reserve(s.size() + 10 * static_cast<std::size_t>(NFAMILIAS));
    for (int i = 1; i <= NFAMILIAS; ++i) s += rt::preencher(FAMILIAS::FAMILIACODIGO(i), 10);
    return s;
}

std::string rotuloGenotipo(int g) { return rt::preencher(FAMILIAS::FAMILIACODIGO(g), 10); }

}  // namespace divergencia
