#include "solucao/SolucaoMontagem.h"

#include <string>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "solucao/Fatoracao.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "solucao/Solucao.h"
#include "runtime/Parada.h"

namespace SOLUCAO {

// ---------------------------------------------------------------------------
// Cross-product tables held by the pairs that occur.

namespace {
constexpr std::uint64_t kMistura = 0x9E3779B97F4A7C15ull;

std::uint64_t chave(long i, long j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(j));
}
std::size_t espalhar(std::uint64_t k, std::size_t mascara) {
    k *= kMistura;
    return static_cast<std::size_t>(k ^ (k >> 29)) & mascara;
}
}  // namespace

void TabelaCruzada::zerar(long n1, long n2) {
    n1_ = n1 < 0 ? 0 : n1;
    n2_ = n2 < 0 ? 0 : n2;
    std::vector<Entrada>().swap(ent_);
    std::vector<std::int32_t>().swap(hash_);
    std::vector<std::int32_t>().swap(linOrd_);
    std::vector<std::int32_t>().swap(colOrd_);
    std::vector<std::int32_t>().swap(linIni_);
    std::vector<std::int32_t>().swap(colIni_);
    indexado_ = false;
}

std::int32_t TabelaCruzada::achar(long i, long j) const {
    if (hash_.empty()) return -1;
    const std::size_t mascara = hash_.size() - 1;
    const std::uint64_t k = chave(i, j);
    for (std::size_t s = espalhar(k, mascara);; s = (s + 1) & mascara) {
        const std::int32_t e = hash_[s];
        if (e < 0) return -1;
        const Entrada& x = ent_[static_cast<std::size_t>(e)];
        if (x.i == i && x.j == j) return e;
    }
}

void TabelaCruzada::crescerHash() {
    std::size_t n = hash_.empty() ? 64 : hash_.size() * 2;
    hash_.assign(n, -1);
    const std::size_t mascara = n - 1;
    for (std::size_t e = 0; e < ent_.size(); ++e) {
        std::size_t s = espalhar(chave(ent_[e].i, ent_[e].j), mascara);
        while (hash_[s] >= 0) s = (s + 1) & mascara;
        hash_[s] = static_cast<std::int32_t>(e);
    }
}

rt::RealSimples TabelaCruzada::operator()(long i, long j) const {
    if (i < 1 || i > n1_) rt::boundsFailure(i, 1, n1_);
    if (j < 1 || j > n2_) rt::boundsFailure(j, 1, n2_);
    const std::int32_t e = achar(i, j);
    return e < 0 ? 0.0f : ent_[static_cast<std::size_t>(e)].v;
}

void TabelaCruzada::somar(long i, long j, double incremento) {
    if (i < 1 || i > n1_) rt::boundsFailure(i, 1, n1_);
    if (j < 1 || j > n2_) rt::boundsFailure(j, 1, n2_);
    const std::int32_t e = achar(i, j);
    if (e >= 0) {
        rt::RealSimples& v = ent_[static_cast<std::size_t>(e)].v;
        v = static_cast<rt::RealSimples>(static_cast<double>(v) + incremento);
        return;
    }
    // A pair never added to holds 0, as in a table cleared to zero.
    if (2 * (ent_.size() + 1) > hash_.size()) crescerHash();
    ent_.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j),
                    static_cast<rt::RealSimples>(0.0 + incremento)});
    const std::size_t mascara = hash_.size() - 1;
    std::size_t s = espalhar(chave(i, j), mascara);
    while (hash_[s] >= 0) s = (s + 1) & mascara;
    hash_[s] = static_cast<std::int32_t>(ent_.size() - 1);
    indexado_ = false;
}

// Two sorted views by counting sorts, linear in the entries and the extents:
// entries by j, then stably by i, give the (i, j) order; that order stably by
// j gives the (j, i) order.
void TabelaCruzada::indexar() const {
    if (indexado_) return;
    const std::size_t n = ent_.size();
    auto contar = [&](std::vector<std::int32_t>& ini, long extensao, bool porLinha) {
        ini.assign(static_cast<std::size_t>(extensao) + 1, 0);
        for (const Entrada& x : ent_) ++ini[static_cast<std::size_t>(porLinha ? x.i : x.j)];
        for (std::size_t k = 1; k < ini.size(); ++k) ini[k] += ini[k - 1];
    };
    auto distribuir = [&](const std::vector<std::int32_t>& ini, const std::vector<std::int32_t>& origem,
                          std::vector<std::int32_t>& destino, bool porLinha) {
        std::vector<std::int32_t> proximo(ini.begin(), ini.end() - 1);
        destino.assign(n, 0);
        for (std::int32_t e : origem) {
            const Entrada& x = ent_[static_cast<std::size_t>(e)];
            const std::size_t chaveOrdem = static_cast<std::size_t>(porLinha ? x.i : x.j) - 1;
            destino[static_cast<std::size_t>(proximo[chaveOrdem]++)] = e;
        }
    };
    contar(linIni_, n1_, true);
    contar(colIni_, n2_, false);
    std::vector<std::int32_t> criacao(n);
    for (std::size_t e = 0; e < n; ++e) criacao[e] = static_cast<std::int32_t>(e);
    std::vector<std::int32_t> porJ;
    distribuir(colIni_, criacao, porJ, false);
    distribuir(linIni_, porJ, linOrd_, true);
    distribuir(colIni_, linOrd_, colOrd_, false);
    indexado_ = true;
}

// ---------------------------------------------------------------------------
// Names of the other modules read and written here.

namespace {
using CONSTANTES::NBLOCOS;
using CONSTANTES::NFAMILIAS;
using CONSTANTES::NPARCELAS;
using CONSTANTES::NFATOR4;
using CONSTANTES::NFATOR5;
using CONSTANTES::NFATOR6;
using CONSTANTES::NFATOR7;
using CONSTANTES::NCELULASLOCALFAMILIA;
using CONSTANTES::NINDIVIDUOS;
using CONSTANTES::NLOCAIS;

using rt::RealSimples;

// Stored value plus the increment in double precision, rounded to single
// precision when stored back.
inline void acumular(RealSimples& x, double incremento) {
    x = static_cast<RealSimples>(static_cast<double>(x) + incremento);
}

[[noreturn]] void pararRegistro(int registro, const std::string& texto) {
    rt::stop("MATRIZMONTAR: registro " + std::to_string(registro) + ": " + texto, CONSTANTES::UNIDADEERRO);
}

// A level index of the record: 0 or less is none, above the count is a fault
// that would load a wrong equation.
void conferirNivel(int registro, int indice, int contagem, const char* oQue) {
    if (indice > contagem)
        pararRegistro(registro, std::string(oQue) + " " + std::to_string(indice) + " fora de 1 a " +
                                    std::to_string(contagem));
}

// One column of the loading. A section builds each of its columns alone and
// offers the rows in increasing order, so a cell normally goes behind the
// column's last one; keeping that cell at hand spares the walk down the list
// that the plain insertion makes, with the same list as the result.
struct Coluna {
    int c;
    int cauda = 0;  // last cell of the list, 0 while this loading has made none
    void inserir(RealSimples valor, int linha) {
        using namespace FATORACAO;
        if (valor == 0.0f) return;
        const bool noFim = cauda == 0 ? APCOL(c) == 0 : AFILA(cauda) <= linha;
        if (!noFim) {
            int celula = 0;
            ELEMENTOINCLUIR(valor, c, linha, celula);
            return;
        }
        const int cel = tomarCelulaA();
        ANOEL(c) += 1;
        AFILA(cel) = linha;
        AFORA(cel) = static_cast<double>(valor);
        APROX(cel) = 0;
        if (cauda == 0) {
            APCOL(c) = cel;
        } else {
            APROX(cauda) = cel;
        }
        cauda = cel;
    }
};

// Levels of one record, read once for all the blocks of its turn.
struct Registro {
    int b = 0, f = 0, t = 0, g = 0, h = 0, l = 0, m = 0;
    int L = 0;        // location of the record's cells, 0 for none
    int J = 0, K = 0;  // cells of the first and second unit in that location
};

// Increments of one record: a count, a genetic load and a product of two
// genetic loads (1, q and q^2 in the plain assembly, the record weight in
// the weighted one).
struct Incrementos {
    double um = 1.0, q = 1.0, q2 = 1.0;
};
}  // namespace

// ---------------------------------------------------------------------------
// Equation layout.

Leiaute LEIAUTE(bool comBlocos) {
    Leiaute e;
    e.NB = comBlocos ? NBLOCOS : 0;
    const int S = e.NB + NFAMILIAS + NPARCELAS + NFATOR4 + NFATOR5;
    e.X = 0;
    e.Z = e.NB;
    e.W = e.NB + NFAMILIAS;
    e.Q = e.W + NPARCELAS;
    e.P = e.Q + NFATOR4;
    e.T = S;
    e.U = S;
    e.D = S + NFATOR6;
    if (NFATOR7 == 1) e.D += 1, e.V = e.D;
    e.temT = INTERACAOLOCAL;
    e.temD = DOMINANCIA;
    e.NEQUACOES = S + NFATOR6 + (NFATOR7 == 1 ? 1 : 0) + (e.temT ? NCELULASLOCALFAMILIA : 0) +
                  (e.temD ? NFAMILIAS : 0);
    return e;
}

// ---------------------------------------------------------------------------
// Sorted cell insertion into the assembled side.

void ELEMENTOINCLUIR(RealSimples VALOR, int COLUNA, int LINHA, int& CELULA) {
    using namespace FATORACAO;
    if (VALOR == 0.0f) return;  // +0 and -0; a NaN is inserted
    // Take the head of the free list (the pool grows when none is left) and
    // count the cell in its column.
    const int cel = tomarCelulaA();
    ANOEL(COLUNA) += 1;
    AFILA(cel) = LINHA;
    AFORA(cel) = static_cast<double>(VALOR);
    CELULA = cel;
    // Its place: after every cell whose row is less than or equal to its own,
    // before the first with a greater row.
    int pos = APCOL(COLUNA), posUltimo = 0;
    bool achou = false;
    while (pos >= 1 && !achou) {
        if (AFILA(pos) > LINHA) {
            achou = true;
        } else {
            posUltimo = pos;
            pos = APROX(pos);
        }
    }
    APROX(cel) = pos;
    if (posUltimo >= 1) {
        APROX(posUltimo) = cel;
    } else {
        APCOL(COLUNA) = cel;
    }
}

// ---------------------------------------------------------------------------
// The assembly.

namespace {

// Refuses the combinations whose couplings the layout does not define: the
// cells start at the same equation as the factor-6 levels and are not placed
// before the covariate and dominance equations.
void conferirCombinacao() {
    if (!INTERACAOLOCAL || NCELULASLOCALFAMILIA <= 0) return;
    if (NFATOR6 > 0 || NFATOR7 == 1 || DOMINANCIA)
        rt::stop("MATRIZMONTAR: as células família x local não podem entrar no modelo junto com o fator 6, "
                 "a covariável ou a dominância",
                 CONSTANTES::UNIDADEERRO);
}

// Every table to zero over its capacities; the covariate tables only when the
// records carry a covariate. The cell solutions start at zero too. Without
// the block group (the heterogeneous-variance system) the block tables, TU,
// TV and the cell solutions keep what the main run left in them.
void zerarTabelas(bool comBlocos) {
    using namespace CONSTANTES;
    const long MC = MAXCELULASLOCALFAMILIA;
    if (comBlocos) {
        DADOS::XX.fill(0.0f);
        DADOS::XY.fill(0.0);
        XZ.zerar(MAXBLOCOS, MAXFAMILIAS);
        XW.zerar(MAXBLOCOS, MAXPARCELAS);
        XQ.zerar(MAXBLOCOS, MAXFATOR4);
        XP.zerar(MAXBLOCOS, MAXFATOR5);
        XU.zerar(MAXBLOCOS, MAXFATOR6);
        XT.zerar(MAXBLOCOS, MC);
    }
    ZZ.zerar(MAXFAMILIAS, MAXFAMILIAS);
    DADOS::ZY.fill(0.0);
    DADOS::ZYPAI.fill(0.0);
    ZQ.zerar(MAXFAMILIAS, MAXFATOR4);
    ZP.zerar(MAXFAMILIAS, MAXFATOR5);
    ZU.zerar(MAXFAMILIAS, MAXFATOR6);
    ZT.zerar(MAXFAMILIAS, MC);
    DADOS::WW.fill(0.0f);
    DADOS::WY.fill(0.0);
    WZ.zerar(MAXPARCELAS, MAXFAMILIAS);
    WQ.zerar(MAXPARCELAS, MAXFATOR4);
    WP.zerar(MAXPARCELAS, MAXFATOR5);
    WU.zerar(MAXPARCELAS, MAXFATOR6);
    WT.zerar(MAXPARCELAS, MC);
    DADOS::QQ.fill(0.0f);
    DADOS::QY.fill(0.0);
    QP.zerar(MAXFATOR4, MAXFATOR5);
    QU.zerar(MAXFATOR4, MAXFATOR6);
    QT.zerar(MAXFATOR4, MC);
    DADOS::PP.fill(0.0f);
    DADOS::PY.fill(0.0);
    PU.zerar(MAXFATOR5, MAXFATOR6);
    PT.zerar(MAXFATOR5, MC);
    DADOS::UU.fill(0.0f);
    DADOS::UY.fill(0.0);
    TT.zerar(MC, MC);
    DADOS::TY.fill(0.0);
    DADOS::TYPAI.fill(0.0);
    if (comBlocos) {
        TU.zerar(MC, MAXFATOR6);
        DADOS::TV.fill(0.0f);
        DADOS::T.fill(0.0);
    }
    if (NFATOR7 == 1) {
        if (comBlocos) DADOS::XV.fill(0.0f);
        DADOS::ZV.fill(0.0f);
        DADOS::WV.fill(0.0f);
        DADOS::QV.fill(0.0f);
        DADOS::PV.fill(0.0f);
        DADOS::UV.fill(0.0f);
        DADOS::VV = 0.0f;
        DADOS::VY = 0.0;
    }
}

// The record's levels, checked against the counts before anything is added.
Registro lerRegistro(int I) {
    Registro r;
    r.b = INDIVIDUOS::INDIVIDUOBLOCO(I);
    r.f = INDIVIDUOS::INDIVIDUOFAMILIA(I);
    r.t = INDIVIDUOS::INDIVIDUOPAI(I);
    r.g = INDIVIDUOS::INDIVIDUOPARCELA(I);
    r.h = INDIVIDUOS::INDIVIDUOFATOR4(I);
    r.l = INDIVIDUOS::INDIVIDUOFATOR5(I);
    r.m = INDIVIDUOS::INDIVIDUOFATOR6(I);
    if (r.b < 1) pararRegistro(I, "bloco " + std::to_string(r.b) + " fora de 1 a " + std::to_string(NBLOCOS));
    conferirNivel(I, r.b, NBLOCOS, "bloco");
    conferirNivel(I, r.f, NFAMILIAS, "família");
    conferirNivel(I, r.t, NFAMILIAS, "genitor");
    conferirNivel(I, r.g, NPARCELAS, "parcela");
    conferirNivel(I, r.h, NFATOR4, "fator 4: nível");
    conferirNivel(I, r.l, NFATOR5, "fator 5: nível");
    conferirNivel(I, r.m, NFATOR6, "fator 6: nível");
    if (INTERACAOLOCAL) r.L = INDIVIDUOS::INDIVIDUOLOCALFAM(I);
    if (r.L > 0) {
        conferirNivel(I, r.L, NLOCAIS, "local");
        auto celula = [&](int unidade) {
            const int n = FAMILIAS::FAMILIALOCAL(unidade, r.L);
            const int c = LOCAIS::LOCALFAMILIAINI(r.L) + n;
            if (n < 1 || c > NCELULASLOCALFAMILIA)
                pararRegistro(I, "a família " + std::to_string(unidade) + " não tem célula no local " +
                                     std::to_string(r.L));
            return c;
        };
        if (r.f > 0) r.J = celula(r.f);
        if (r.t > 0) r.K = celula(r.t);
    }
    return r;
}

// One record's turn: the parts of the blocks in the order X and Z, W, Q, P,
// T, U, covariate. y is what the right-hand sides other than the block's
// take: the single-precision copy of the observation (of the working
// variable in the weighted passes), or that copy less the record's block
// effect in the system without blocks (BLOCOS false: no block table is
// touched); xyIncremento is what the block right-hand side takes.
template <bool BLOCOS>
void acumularRegistro(int I, const Registro& r, const Incrementos& k, double y, double xyIncremento) {
    using namespace DADOS;
    const int b = r.b, f = r.f, t = r.t, g = r.g, h = r.h, l = r.l, m = r.m;

    // Blocks and genetic units.
    if constexpr (BLOCOS) acumular(XX(b), k.um);
    if (f > 0) {
        ZZ.somar(f, f, k.q2);
        ZY(f) += k.q * y;
        if constexpr (BLOCOS) XZ.somar(b, f, k.q);
    }
    if (t > 0) {
        ZZ.somar(t, t, k.q2);
        ZYPAI(t) += k.q * y;
        if constexpr (BLOCOS) XZ.somar(b, t, k.q);
    }
    if (f > 0 && t > 0) {
        ZZ.somar(f, t, k.q2);
        ZZ.somar(t, f, k.q2);
    }
    if constexpr (BLOCOS) XY(b) += xyIncremento;

    // Plots.
    if (g > 0) {
        if constexpr (BLOCOS) XW.somar(b, g, k.um);
        if (f > 0) WZ.somar(g, f, k.q);
        if (t > 0) WZ.somar(g, t, k.q);
        acumular(WW(g), k.um);
        WY(g) += k.um * y;
    }

    // Factor 4.
    if (h > 0) {
        if constexpr (BLOCOS) XQ.somar(b, h, k.um);
        if (g > 0) WQ.somar(g, h, k.um);
        if (f > 0) ZQ.somar(f, h, k.q);
        if (t > 0) ZQ.somar(t, h, k.q);
        acumular(QQ(h), k.um);
        QY(h) += k.um * y;
    }

    // Factor 5 (a record with a factor-5 level has a factor-4 level).
    if (l > 0) {
        if constexpr (BLOCOS) XP.somar(b, l, k.um);
        if (g > 0) WP.somar(g, l, k.um);
        if (h > 0) QP.somar(h, l, k.um);
        if (f > 0) ZP.somar(f, l, k.q);
        if (t > 0) ZP.somar(t, l, k.q);
        acumular(PP(l), k.um);
        PY(l) += k.um * y;
    }

    // Unit-by-location cells: each unit of the record loads its cell in the
    // record's location with the genetic coefficient.
    if (r.L > 0) {
        const int J = r.J, K = r.K;
        if (f > 0) {
            if constexpr (BLOCOS) XT.somar(b, J, k.q);
            if (g > 0) WT.somar(g, J, k.q);
            if (h > 0) QT.somar(h, J, k.q);
            if (l > 0) PT.somar(l, J, k.q);
            ZT.somar(f, J, k.q2);
            TT.somar(J, J, k.q2);
            TY(J) += k.q * y;
        }
        if (t > 0) {
            if constexpr (BLOCOS) XT.somar(b, K, k.q);
            if (g > 0) WT.somar(g, K, k.q);
            if (h > 0) QT.somar(h, K, k.q);
            if (l > 0) PT.somar(l, K, k.q);
            ZT.somar(t, K, k.q2);
            TT.somar(K, K, k.q2);
            TYPAI(K) += k.q * y;
        }
        if (f > 0 && t > 0) {
            TT.somar(J, K, k.q2);
            TT.somar(K, J, k.q2);
            ZT.somar(t, J, k.q2);
            ZT.somar(f, K, k.q2);
        }
    }

    // Factor 6 (its records carry a block, a plot and factor-4 and -5 levels).
    if (m > 0) {
        if constexpr (BLOCOS) XU.somar(b, m, k.um);
        if (g > 0) WU.somar(g, m, k.um);
        if (h > 0) QU.somar(h, m, k.um);
        if (l > 0) PU.somar(l, m, k.um);
        if (f > 0) ZU.somar(f, m, k.q);
        if (t > 0) ZU.somar(t, m, k.q);
        acumular(UU(m), k.um);
        UY(m) += k.um * y;
    }

    // Covariate.
    if (NFATOR7 == 1) {
        const double c = INDIVIDUOS::INDIVIDUOFATOR7(I);
        if constexpr (BLOCOS) acumular(XV(b), k.um * c);
        if (g > 0) acumular(WV(g), k.um * c);
        if (h > 0) acumular(QV(h), k.um * c);
        if (l > 0) acumular(PV(l), k.um * c);
        if (m > 0) acumular(UV(m), k.um * c);
        if (f > 0) acumular(ZV(f), k.q * c);
        if (t > 0) acumular(ZV(t), k.q * c);
        acumular(VV, k.um * (c * c));
        VY += k.um * (y * c);
    }
}

// Loads every column in the equation order; the groups of each column come in
// the order of the blocks, each over its levels in increasing order.
void carregar(const Leiaute& e) {
    using namespace DADOS;
    const int NB = e.NB, NF = NFAMILIAS, NP = NPARCELAS, N4 = NFATOR4, N5 = NFATOR5, N6 = NFATOR6;
    const int NC = e.temT ? NCELULASLOCALFAMILIA : 0;
    const bool temV = NFATOR7 == 1;
    const int DESLOC = e.D;
    auto diagonal = [](int i, RealSimples v) {
        FATORACAO::ADIAGONAL(i) = static_cast<double>(v);
        FATORACAO::ASEQP(i) = i;
    };
    // A group: the stored pairs of one table, each cell at base + level for
    // the levels up to the block's count.
    auto grupoLinha = [](const TabelaCruzada& tab, int i, int n, Coluna& coluna, int base, int pular = 0) {
        if (n <= 0) return;
        tab.linha(i, [&](long j, RealSimples v) {
            if (j <= n && j != pular) coluna.inserir(v, base + static_cast<int>(j));
        });
    };
    auto grupoColuna = [](const TabelaCruzada& tab, int j, int n, Coluna& coluna, int base, int pular = 0) {
        if (n <= 0) return;
        tab.coluna(j, [&](long i, RealSimples v) {
            if (i <= n && i != pular) coluna.inserir(v, base + static_cast<int>(i));
        });
    };

    // X: blocks.
    for (int b = 1; b <= NB; ++b) {
        Coluna c{e.X + b};
        diagonal(c.c, XX(b));
        grupoLinha(XZ, b, NF, c, e.Z);
        grupoLinha(XW, b, NP, c, e.W);
        grupoLinha(XQ, b, N4, c, e.Q);
        grupoLinha(XP, b, N5, c, e.P);
        if (e.temT) grupoLinha(XT, b, NC, c, e.T);
        grupoLinha(XU, b, N6, c, e.U);
        if (temV) c.inserir(XV(b), DESLOC);
        if (e.temD) grupoLinha(XZ, b, NF, c, DESLOC);
    }
    // Z: genetic units.
    for (int f = 1; f <= NF; ++f) {
        Coluna c{e.Z + f};
        diagonal(c.c, ZZ(f, f));
        grupoColuna(XZ, f, NB, c, e.X);
        grupoColuna(ZZ, f, NF, c, e.Z, f);
        grupoColuna(WZ, f, NP, c, e.W);
        grupoLinha(ZQ, f, N4, c, e.Q);
        grupoLinha(ZP, f, N5, c, e.P);
        if (e.temT) grupoLinha(ZT, f, NC, c, e.T);
        grupoLinha(ZU, f, N6, c, e.U);
        if (temV) c.inserir(ZV(f), DESLOC);
        if (e.temD) grupoColuna(ZZ, f, NF, c, DESLOC);
    }
    // W: plots.
    for (int g = 1; g <= NP; ++g) {
        Coluna c{e.W + g};
        diagonal(c.c, WW(g));
        grupoColuna(XW, g, NB, c, e.X);
        grupoLinha(WZ, g, NF, c, e.Z);
        grupoLinha(WQ, g, N4, c, e.Q);
        grupoLinha(WP, g, N5, c, e.P);
        if (e.temT) grupoLinha(WT, g, NC, c, e.T);
        grupoLinha(WU, g, N6, c, e.U);
        if (temV) c.inserir(WV(g), DESLOC);
        if (e.temD) grupoLinha(WZ, g, NF, c, DESLOC);
    }
    // Q: factor 4.
    for (int h = 1; h <= N4; ++h) {
        Coluna c{e.Q + h};
        diagonal(c.c, QQ(h));
        grupoColuna(XQ, h, NB, c, e.X);
        grupoColuna(ZQ, h, NF, c, e.Z);
        grupoColuna(WQ, h, NP, c, e.W);
        grupoLinha(QP, h, N5, c, e.P);
        if (e.temT) grupoLinha(QT, h, NC, c, e.T);
        grupoLinha(QU, h, N6, c, e.U);
        if (temV) c.inserir(QV(h), DESLOC);
        if (e.temD) grupoColuna(ZQ, h, NF, c, DESLOC);
    }
    // P: factor 5.
    for (int l = 1; l <= N5; ++l) {
        Coluna c{e.P + l};
        diagonal(c.c, PP(l));
        grupoColuna(XP, l, NB, c, e.X);
        grupoColuna(ZP, l, NF, c, e.Z);
        grupoColuna(WP, l, NP, c, e.W);
        grupoColuna(QP, l, N4, c, e.Q);
        if (e.temT) grupoLinha(PT, l, NC, c, e.T);
        grupoLinha(PU, l, N6, c, e.U);
        if (temV) c.inserir(PV(l), DESLOC);
        if (e.temD) grupoColuna(ZP, l, NF, c, DESLOC);
    }
    // T: unit-by-location cells.
    for (int o = 1; o <= NC; ++o) {
        Coluna c{e.T + o};
        diagonal(c.c, TT(o, o));
        grupoColuna(XT, o, NB, c, e.X);
        grupoColuna(ZT, o, NF, c, e.Z);
        grupoColuna(WT, o, NP, c, e.W);
        grupoColuna(QT, o, N4, c, e.Q);
        grupoColuna(PT, o, N5, c, e.P);
        grupoLinha(TT, o, NC, c, e.T, o);
    }
    // U: factor 6.
    for (int m = 1; m <= N6; ++m) {
        Coluna c{e.U + m};
        diagonal(c.c, UU(m));
        grupoColuna(XU, m, NB, c, e.X);
        grupoColuna(ZU, m, NF, c, e.Z);
        grupoColuna(WU, m, NP, c, e.W);
        grupoColuna(QU, m, N4, c, e.Q);
        grupoColuna(PU, m, N5, c, e.P);
        if (temV) c.inserir(UV(m), DESLOC);
    }
    // V: the covariate.
    if (temV) {
        Coluna c{DESLOC};
        diagonal(c.c, VV);
        for (int b = 1; b <= NB; ++b) c.inserir(XV(b), e.X + b);
        for (int f = 1; f <= NF; ++f) c.inserir(ZV(f), e.Z + f);
        for (int g = 1; g <= NP; ++g) c.inserir(WV(g), e.W + g);
        for (int h = 1; h <= N4; ++h) c.inserir(QV(h), e.Q + h);
        for (int l = 1; l <= N5; ++l) c.inserir(PV(l), e.P + l);
        for (int m = 1; m <= N6; ++m) c.inserir(UV(m), e.U + m);
        if (e.temD)
            for (int f = 1; f <= NF; ++f) c.inserir(ZV(f), DESLOC + f);
    }
    // D: dominance, repeating the genetic-unit incidence.
    if (e.temD) {
        for (int f = 1; f <= NF; ++f) {
            Coluna c{DESLOC + f};
            diagonal(c.c, ZZ(f, f));
            grupoColuna(XZ, f, NB, c, e.X);
            grupoColuna(ZZ, f, NF, c, e.Z);
            grupoColuna(WZ, f, NP, c, e.W);
            grupoLinha(ZQ, f, N4, c, e.Q);
            grupoLinha(ZP, f, N5, c, e.P);
            if (temV) c.inserir(ZV(f), DESLOC);
            grupoColuna(ZZ, f, NF, c, DESLOC, f);
        }
    }
}

// Which equations an assembly builds.
enum class Montagem {
    Ordinaria,    // the observations, with the block group
    Ponderada,    // the weighted passes of the categorical threshold model
    Heterogenea   // no block group: the main run's block effects taken off the observations
};

// The frame shared by the assemblies: order, clearing, record pass, reset of
// the assembled side, loading.
void montar(double FATOREFEITO, Montagem modo) {
    conferirCombinacao();
    // Order and coefficient.
    const bool comBlocos = modo != Montagem::Heterogenea;
    const Leiaute e = LEIAUTE(comBlocos);
    if (e.NEQUACOES > FATORACAO::APCOL.hi())
        rt::stop("MATRIZMONTAR: " + std::to_string(e.NEQUACOES) + " equações excedem a capacidade de " +
                     std::to_string(FATORACAO::APCOL.hi()),
                 CONSTANTES::UNIDADEERRO);
    FATORACAO::NEQUACOES = e.NEQUACOES;
    const double ZFATOR2 = FATOREFEITO * FATOREFEITO;

    // Clearing.
    zerarTabelas(comBlocos);

    // Record pass.
    Incrementos k{1.0, FATOREFEITO, ZFATOR2};
    for (int I = 1; I <= NINDIVIDUOS; ++I) {
        const Registro r = lerRegistro(I);
        switch (modo) {
            case Montagem::Ponderada: {
                const double w = SOLUCAO183::S1(I);
                DADOS::Y(I) = static_cast<RealSimples>(SOLUCAO183::Y1(I));
                k = Incrementos{w, w, w};
                acumularRegistro<true>(I, r, k, static_cast<double>(DADOS::Y(I)), w * SOLUCAO183::Y1(I));
                break;
            }
            case Montagem::Ordinaria: {
                DADOS::Y(I) = static_cast<RealSimples>(INDIVIDUOS::INDIVIDUODIAMETRO(I));
                const double y = static_cast<double>(DADOS::Y(I));
                acumularRegistro<true>(I, r, k, y, y);
                break;
            }
            case Montagem::Heterogenea: {
                // The corrected observation d = Y(i) - B(b), in double precision.
                DADOS::Y(I) = static_cast<RealSimples>(INDIVIDUOS::INDIVIDUODIAMETRO(I));
                const double d = static_cast<double>(DADOS::Y(I)) - DADOS::B(r.b);
                acumularRegistro<false>(I, r, k, d, 0.0);
                break;
            }
        }
    }

    // Reset of the assembled side, then the loading.
    FATORACAO::zerarLadoA();
    carregar(e);
}

}  // namespace

void MATRIZMONTAR(double& FATOREFEITO) { montar(FATOREFEITO, Montagem::Ordinaria); }

void MATRIZMONTAR_183(double& FATOREFEITO) { montar(FATOREFEITO, Montagem::Ponderada); }

void MATRIZMONTARHET(double& FATOREFEITO) { montar(FATOREFEITO, Montagem::Heterogenea); }

void resetMontagem() {
    for (TabelaCruzada* t : {&ZZ, &XZ, &XW, &XQ, &XP, &XU, &XT, &WZ, &WQ, &WP, &WU, &WT, &ZQ, &ZP, &ZU, &ZT,
                             &QP, &QU, &QT, &PU, &PT, &TT, &TU})
        t->zerar(0, 0);
    SOLUCAO183::S1.release();
    SOLUCAO183::Y1.release();
    DADOS::VV = 0.0f;
    DADOS::VY = 0.0;
}

}  // namespace SOLUCAO
