#pragma once
// Helpers every entity table is built from: the lookup of level keys beside
// a table's code array, the growth of a reader's provisional lists and the
// stop of a full table. They sit below the entity tables (Blocos, Familias,
// Individuos, ...), which include this header and nothing of the sizing in
// Dados.h.
//
// State: none of its own; each table keeps its IndiceChaves beside its keys
// and clears it in its own reset().
#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "runtime/Vetor.h"

namespace tabelas {

// Full-table stop shared by every append operation: three empty lines and the
// text followed by the capacity in 4 columns on the error file, then the stop.
[[noreturn]] void tabelaCheia(std::string_view texto, int capacidade);

// The provisional lists of a reader's registration pass have a capacity of
// one or two entries per record, but hold only the distinct codes, mostly
// far fewer: they start small and an append grows them up to the capacity,
// so that untouched room costs nothing.
// The room a provisional list starts with (or its capacity, if smaller).
inline constexpr long provisoriaInicial = 1024;
inline long provisoria(long capacidade) { return std::min(capacidade, provisoriaInicial); }
// Grows `v` to hold index k (k within the capacity), keeping its elements;
// the new ones take `inicial`. The keys keep their indices, so a lookup
// index beside the table stays valid.
template <class T>
void crescerAte(rt::Vetor<T>& v, long k, long capacidade, const T& inicial = T{}) {
    if (k <= v.hi()) return;
    const long novo = std::min(capacidade, std::max({k, 2 * v.hi(), provisoriaInicial}));
    rt::Vetor<T> maior;
    maior.allocate(novo, inicial);
    for (long i = 1; i <= v.hi(); ++i) maior(i) = std::move(v(i));
    v = std::move(maior);
}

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

}  // namespace tabelas
