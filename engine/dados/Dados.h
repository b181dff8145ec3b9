#pragma once
// Sizing of the run-wide tables and the one-dimensional tables of the
// mixed-model equations (right-hand sides, diagonal counts, covariate sums,
// solution vectors).
//
// DADOS::ALOCAR turns the counts of the data into the capacities of every
// entity table, allocates them and the tables below, and sets the counts back
// to 0 so that a reader's filling pass registers every level again.
// DADOS::ALOCARLOCAISFAMILIAS sizes the sparse equation store and the tables
// of the genetic-unit-by-location cells. Both run once per run.
//
// The two-dimensional count tables of the assembly and the relationship
// inverses A1 and D1 are held by their own modules in forms that never take
// the square of the number of genetic units unless a dense matrix is needed.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace DADOS {

// ---- diagonal counts (records per level), single precision --------------
inline rt::Vetor<rt::RealSimples> XX;  // block b, b = 1..MAXBLOCOS
inline rt::Vetor<rt::RealSimples> WW;  // plot, 1..MAXPARCELAS
inline rt::Vetor<rt::RealSimples> QQ;  // factor-4 level, 1..MAXFATOR4
inline rt::Vetor<rt::RealSimples> PP;  // factor-5 level, 1..MAXFATOR5
inline rt::Vetor<rt::RealSimples> UU;  // factor-6 level, 1..MAXFATOR6

// ---- covariate sums per level, single precision -------------------------
inline rt::Vetor<rt::RealSimples> XV;  // per block, 1..MAXBLOCOS
inline rt::Vetor<rt::RealSimples> WV;  // per plot, 1..MAXPARCELAS
inline rt::Vetor<rt::RealSimples> ZV;  // per genetic unit, 1..MAXFAMILIAS
inline rt::Vetor<rt::RealSimples> QV;  // per factor-4 level, 1..MAXFATOR4
inline rt::Vetor<rt::RealSimples> PV;  // per factor-5 level, 1..MAXFATOR5
inline rt::Vetor<rt::RealSimples> UV;  // per factor-6 level, 1..MAXFATOR6
inline rt::Vetor<rt::RealSimples> TV;  // per cell, 1..MAXCELULASLOCALFAMILIA
inline rt::RealSimples VV = 0.0f;        // covariate diagonal: sum of the squared covariates

// Single-precision copy of each record's analysed value, 1..MAXINDIVIDUOS.
inline rt::Vetor<rt::RealSimples> Y;

// ---- right-hand sides, double precision ---------------------------------
inline rt::Vetor<double> XY;     // block equations, 1..MAXBLOCOS
inline rt::Vetor<double> WY;     // plot equations, 1..MAXPARCELAS
inline rt::Vetor<double> ZY;     // genetic units as a record's first unit, 1..MAXFAMILIAS
inline rt::Vetor<double> ZYPAI;  // genetic units as a record's second unit (father), 1..MAXFAMILIAS
inline rt::Vetor<double> QY;     // factor 4, 1..MAXFATOR4
inline rt::Vetor<double> PY;     // factor 5, 1..MAXFATOR5
inline rt::Vetor<double> UY;     // factor 6, 1..MAXFATOR6
inline rt::Vetor<double> TY;     // cells (first unit), 1..MAXCELULASLOCALFAMILIA
inline rt::Vetor<double> TYPAI;  // cells (second unit), 1..MAXCELULASLOCALFAMILIA
inline double VY = 0.0;          // covariate equation: sum of observation times covariate

// ---- solution vectors, double precision ---------------------------------
inline rt::Vetor<double> B;  // block effects, 1..MAXBLOCOS
inline rt::Vetor<double> C;  // plot effects, 1..MAXPARCELAS
inline rt::Vetor<double> A;  // genetic (additive) effects, 1..MAXFAMILIAS
inline rt::Vetor<double> D;  // dominance effects, 1..MAXFAMILIAS
inline rt::Vetor<double> Q;  // factor-4 effects, 1..MAXFATOR4
inline rt::Vetor<double> P;  // factor-5 effects, 1..MAXFATOR5
inline rt::Vetor<double> U;  // factor-6 effects, 1..MAXFATOR6
inline rt::Vetor<double> T;  // cell effects, 1..MAXCELULASLOCALFAMILIA

inline rt::Vetor<double> AAUX;  // work vector of the variance-component updates, 1..MAXFAMILIAS

// Capacities from the counts, every entity table and the tables above
// allocated, the nine counts set to 0. NARVORES and the capacities of the
// equation store and of the cells are left alone.
void ALOCAR();
// MAXEQUACOES and MAXNAOZEROS from the capacities, the sparse store
// allocated, then the cell tables.
void ALOCARLOCAISFAMILIAS();
// Registers as genetic units of the reader's provisional list every parent
// other than "0" and then every individual of the pedigree file (the list is
// widened first so that they always fit), and sets NGENITORES to the room
// the member table needs: the file's entries plus the units without a line
// of their own (base members of the pedigree step). Does nothing when no
// pedigree file is named or the named file is absent.
void PEDIGREEPREALOCAR();

// Full-table stop shared by every append operation: three empty lines and the
// text followed by the capacity in 4 columns on the error file, then the stop.
[[noreturn]] void tabelaCheia(std::string_view texto, int capacidade);

// The provisional lists of a reader's registration pass have a capacity of
// one or two entries per record, but hold only the distinct codes, mostly
// far fewer: they start small and an append grows them up to the capacity,
// so that untouched room costs nothing. Grows `v` to hold index k (k within
// the capacity), keeping its elements; the new ones take `inicial`. The
// keys keep their indices, so a lookup index beside the table stays valid.
// The room a provisional list starts with (or its capacity, if smaller).
inline constexpr long PROVISORIAINICIAL = 1024;
inline long provisoria(long capacidade) { return std::min(capacidade, PROVISORIAINICIAL); }
template <class T>
void crescerAte(rt::Vetor<T>& v, long k, long capacidade, const T& inicial = T{}) {
    if (k <= v.hi()) return;
    const long novo = std::min(capacidade, std::max({k, 2 * v.hi(), PROVISORIAINICIAL}));
    rt::Vetor<T> maior;
    maior.allocate(novo, inicial);
    for (long i = 1; i <= v.hi(); ++i) maior(i) = std::move(v(i));
    v = std::move(maior);
}

void reset();  // back to the state at process start
// Every module of the data model back to its start-of-process state: the
// entity tables, the tables above and the readers (the counts and
// capacities of CONSTANTES are the run control's).
void resetTodos();

// ---- lookup of level keys ------------------------------------------------
// Answers exactly what a scan of keys(1..n) from index 1 would answer (the
// lowest equal index, or -1), in constant time per lookup. Each level table
// keeps one beside its key array. The table's append operation reports every
// key it stores with `anotar`. A caller may also store a key by direct
// assignment just above the counted range and raise the count, as long as it
// looked the key up first at the count then standing (the find-then-add
// pattern every registration follows); the next lookup picks it up. A table
// that is reallocated calls `limpar`. Entries below the count are never
// rewritten in place.
template <class K, class H = std::hash<K>>
class IndiceChaves {
public:
    int procurar(const rt::Vetor<K>& chaves, int n, const K& chave) {
        if (n > chaves.hi()) n = static_cast<int>(chaves.hi());
        if (n <= 0) {
            if (cobertos_ > 0) limpar();  // an emptied table starts a new numbering
            return -1;
        }
        if (cobertos_ < n) estender(chaves, n);
        if (cobertos_ > n) reconstruir(chaves, n);  // a count put back: the entries above it may be rewritten
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            auto it = primeiro_.find(chave);
            if (it == primeiro_.end()) return -1;
            const int i = it->second;
            if (i > n) return -1;  // the lowest entry lies beyond the counted range
            if (chaves(i) == chave) return i;
            reconstruir(chaves, n);  // the array was rewritten behind the index
        }
        return -1;
    }
    void anotar(const rt::Vetor<K>& chaves, int k) {
        if (k != cobertos_ + 1) reconstruir(chaves, k - 1);
        primeiro_.emplace(chaves(k), k);  // keeps the lower index of a repeated key
        cobertos_ = k;
    }
    void limpar() {
        primeiro_.clear();
        cobertos_ = 0;
    }

private:
    void estender(const rt::Vetor<K>& chaves, int n) {
        for (int i = cobertos_ + 1; i <= n; ++i) primeiro_.emplace(chaves(i), i);
        cobertos_ = n;
    }
    void reconstruir(const rt::Vetor<K>& chaves, int n) {
        limpar();
        estender(chaves, n);
    }
    std::unordered_map<K, int, H> primeiro_;
    int cobertos_ = 0;  // keys(1..cobertos_) are reflected in primeiro_
};

}  // namespace DADOS
