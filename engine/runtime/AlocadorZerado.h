#pragma once
// Storage of the engine's arithmetic tables: zeroed memory, and for a large
// table fresh pages that cost nothing until used.
//
// A table of a huge page or more is mapped straight from the system, whose
// fresh pages are zero and cost nothing until touched, starting on a huge
// page and asking for them: touching millions of elements page by page
// costs more than a whole analysis' factorisations (a capacity-sized table,
// such as the equation store's cell pools of 100 cells per equation, is
// mostly never used). A smaller one comes from calloc: the engine's heap
// (see Memoria.h) keeps what is freed and may sit on huge pages, so clearing
// a table there costs less than faulting in fresh 4 KB pages, which on a
// virtual machine cost about 10 microseconds each. The allocator's
// value-initialisation writes nothing (the zero bytes are the value), which
// is sound on memory fresh from allocate(); the tables' storage Armazem
// below writes the zeros itself where a vector grows again within the room
// it shrank from, so that it never reads the values it held there.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

inline constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

// Asks that [p, p + bytes) be backed by huge pages (Linux's advice; a hint:
// refused or unknown, nothing changes).
inline void aconselharPaginasGrandes(void* p, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
}

// Zeroed pages of `bytes` (at least a huge page), starting on a huge page.
inline void* mapearZerado(std::size_t bytes) {
    void* bruto = mmap(nullptr, bytes + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bruto == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(bruto);
    const std::uintptr_t alinhado = (inicio + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    const std::uintptr_t fimUtil = (alinhado + bytes + 4095) & ~std::uintptr_t{4095};
    const std::uintptr_t fim = inicio + bytes + kPaginaGrande;
    if (alinhado > inicio) munmap(bruto, alinhado - inicio);
    if (fim > fimUtil) munmap(reinterpret_cast<void*>(fimUtil), fim - fimUtil);
    aconselharPaginasGrandes(reinterpret_cast<void*>(alinhado), bytes);
    return reinterpret_cast<void*>(alinhado);
}

// Asks that the whole pages of [p, p + bytes) be backed by small pages: for
// a large table of which a run uses only the start, whose untouched rest
// then costs nothing (a huge page clears 2 MB at its first touch). A hint:
// refused, nothing changes.
inline void semPaginasGrandes(void* p, std::size_t bytes) {
    const auto inicio = (reinterpret_cast<std::uintptr_t>(p) + 4095) & ~std::uintptr_t{4095};
    const auto fim = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~std::uintptr_t{4095};
#if defined(MADV_NOHUGEPAGE)
    if (fim > inicio) madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_NOHUGEPAGE);
#endif
}

template <class T>
struct AlocadorZerado {
    static_assert(std::is_arithmetic_v<T>);
    using value_type = T;
    AlocadorZerado() noexcept = default;
    template <class U>
    AlocadorZerado(const AlocadorZerado<U>&) noexcept {}
    static constexpr std::size_t kMapeado = kPaginaGrande;  // bytes from which a table is mapped
    T* allocate(std::size_t n) {
        if (n == 0) n = 1;
        if (n > static_cast<std::size_t>(-1) / sizeof(T) - kPaginaGrande) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kMapeado) return static_cast<T*>(mapearZerado(bytes));
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 0) n = 1;
        if (n * sizeof(T) >= kMapeado) munmap(p, n * sizeof(T));  // whole pages of the range go
        else std::free(p);
    }
    template <class U>
    void construct(U*) noexcept {}  // the zero bytes from calloc or mmap are the value
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    bool operator==(const AlocadorZerado<U>&) const noexcept { return true; }
};

// A vector on zeroed pages whose elements value-initialised read 0 however
// it got its room: those on fresh memory are the allocator's zeros, and
// where it grows again within the room it shrank from (resize, an
// emplace_back without a value), they are cleared here.
template <class T>
class VetorZerado : public std::vector<T, AlocadorZerado<T>> {
    using Base = std::vector<T, AlocadorZerado<T>>;

public:
    using Base::Base;
    void resize(typename Base::size_type n) {
        const typename Base::size_type antes = this->size();
        const bool naSala = n <= this->capacity();  // no fresh memory: what lies past the end may be old
        Base::resize(n);
        if (naSala && n > antes) std::memset(static_cast<void*>(this->data() + antes), 0, (n - antes) * sizeof(T));
    }
    void resize(typename Base::size_type n, const T& valor) { Base::resize(n, valor); }
    template <class... A>
    T& emplace_back(A&&... a) {
        if constexpr (sizeof...(A) == 0)
            return Base::emplace_back(T{});
        else
            return Base::emplace_back(std::forward<A>(a)...);
    }
};

// The element storage of the 1-based tables (Vetor, Matriz): zeroed pages
// for arithmetic types.
template <class T>
using Armazem =
    std::conditional_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, VetorZerado<T>, std::vector<T>>;

// Fresh storage of n copies of `init`; zeros are left to the allocator.
template <class T>
void armazenar(Armazem<T>& d, std::size_t n, const T& init) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const T zero{};
        if (std::memcmp(&init, &zero, sizeof(T)) == 0) {  // all bits zero (not -0.0)
            Armazem<T> novo;
            novo.resize(n);  // one allocation of n: the allocator's zeros are the values
            d.swap(novo);
            return;
        }
    }
    d.assign(n, init);
}

}  // namespace rt
