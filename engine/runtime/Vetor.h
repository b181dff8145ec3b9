#pragma once
// 1-based arrays and the engine's numeric types.
//
// The engine's tables are indexed from 1 as the system's formulas are
// written. Bounds are checked when TAVORAM_CHECK_BOUNDS is defined (debug
// and sanitizer builds); an index out of range then aborts with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

// Single precision where the results keep it: never widen these to double.
using RealSimples = float;
// 16-bit integers where the system's values are 16-bit (model number, ...).
using Inteiro2 = std::int16_t;

[[noreturn]] inline void boundsFailure(long i, long lo, long hi) {
    std::fprintf(stderr, "index %ld outside %ld..%ld\n", i, lo, hi);
    std::abort();
}

// Storage of the arithmetic tables. A large table is mapped straight from the
// system, whose fresh pages are zero and cost nothing until touched (calloc
// would have to clear memory it reuses from the heap); a small one comes from
// calloc. So a capacity-sized table allocated as zeros costs nothing until its
// elements are used (the equation store's cell pools hold 100 cells per
// equation, most never used). A table of a huge page or more starts on a huge
// page and asks for them: touching millions of elements page by page costs
// more than a whole analysis' factorisations. Value-initialising an element
// (vector(n), resize(n)) writes nothing, which is sound only on memory fresh
// from allocate(): the arrays below only value-initialise a vector that has
// just been created empty.
inline constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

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
    madvise(reinterpret_cast<void*>(alinhado), bytes, MADV_HUGEPAGE);  // a hint: refused, nothing changes
    return reinterpret_cast<void*>(alinhado);
}

template <class T>
struct AlocadorZerado {
    static_assert(std::is_arithmetic_v<T>);
    using value_type = T;
    AlocadorZerado() noexcept = default;
    template <class U>
    AlocadorZerado(const AlocadorZerado<U>&) noexcept {}
    static constexpr std::size_t kMapeado = std::size_t{1} << 18;  // bytes from which a table is mapped
    T* allocate(std::size_t n) {
        if (n == 0) n = 1;
        if (n > static_cast<std::size_t>(-1) / sizeof(T) - kPaginaGrande) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kPaginaGrande) return static_cast<T*>(mapearZerado(bytes));
        if (bytes >= kMapeado) {
            void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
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
    void construct(U*) noexcept {}  // the zero bytes from calloc are the value
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    bool operator==(const AlocadorZerado<U>&) const noexcept { return true; }
};

// The element storage of Vetor and Matriz: calloc'ed for arithmetic types.
template <class T>
using Armazem = std::conditional_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                                   std::vector<T, AlocadorZerado<T>>, std::vector<T>>;

// Fresh storage of n copies of `init`; zeros are left to calloc.
template <class T>
void armazenar(Armazem<T>& d, std::size_t n, const T& init) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const T zero{};
        if (std::memcmp(&init, &zero, sizeof(T)) == 0) {  // all bits zero (not -0.0)
            Armazem<T> novo;
            novo.resize(n);
            d.swap(novo);
            return;
        }
    }
    d.assign(n, init);
}

// Elements lo..hi (lo is 1 unless allocated otherwise).
template <class T>
class Vetor {
public:
    void allocate(long n, const T& init = T{}) { allocateRange(1, n, init); }
    void allocateRange(long lo, long hi, const T& init = T{}) {
        lo_ = lo;
        hi_ = hi < lo - 1 ? lo - 1 : hi;
        armazenar<T>(d_, static_cast<std::size_t>(hi_ - lo_ + 1), init);
    }
    void release() { d_.clear(); d_.shrink_to_fit(); hi_ = lo_ - 1; }
    void fill(const T& v) { std::fill(d_.begin(), d_.end(), v); }
    bool allocated() const { return !d_.empty(); }
    long lo() const { return lo_; }
    long hi() const { return hi_; }
    long size() const { return hi_ - lo_ + 1; }
    T& operator()(long i) { check(i); return d_[static_cast<std::size_t>(i - lo_)]; }
    const T& operator()(long i) const { check(i); return d_[static_cast<std::size_t>(i - lo_)]; }
    T* data() { return d_.data(); }
    const T* data() const { return d_.data(); }
    Armazem<T>& raw() { return d_; }
    const Armazem<T>& raw() const { return d_; }

private:
    void check([[maybe_unused]] long i) const {
#ifdef TAVORAM_CHECK_BOUNDS
        if (i < lo_ || i > hi_) boundsFailure(i, lo_, hi_);
#endif
    }
    Armazem<T> d_;
    long lo_ = 1, hi_ = 0;
};

// Elements (1..n1, 1..n2), stored by columns as the original tables were.
template <class T>
class Matriz {
public:
    void allocate(long n1, long n2, const T& init = T{}) {
        n1_ = n1 < 0 ? 0 : n1;
        n2_ = n2 < 0 ? 0 : n2;
        armazenar<T>(d_, static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_), init);
    }
    void release() { d_.clear(); d_.shrink_to_fit(); n1_ = n2_ = 0; }
    void fill(const T& v) { std::fill(d_.begin(), d_.end(), v); }
    bool allocated() const { return !d_.empty(); }
    long rows() const { return n1_; }
    long cols() const { return n2_; }
    T& operator()(long i, long j) { check(i, j); return d_[idx(i, j)]; }
    const T& operator()(long i, long j) const { check(i, j); return d_[idx(i, j)]; }

private:
    std::size_t idx(long i, long j) const {
        return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n1_) + static_cast<std::size_t>(i - 1);
    }
    void check([[maybe_unused]] long i, [[maybe_unused]] long j) const {
#ifdef TAVORAM_CHECK_BOUNDS
        if (i < 1 || i > n1_) boundsFailure(i, 1, n1_);
        if (j < 1 || j > n2_) boundsFailure(j, 1, n2_);
#endif
    }
    Armazem<T> d_;
    long n1_ = 0, n2_ = 0;
};

}  // namespace rt
