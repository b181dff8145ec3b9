#pragma once
// 1-based arrays and the engine's numeric types.
//
// The engine's tables are indexed from 1 as the system's formulas are
// written. Bounds are checked when TAVORAM_CHECK_BOUNDS is defined (debug
// and sanitizer builds); an index out of range then aborts with a message.
// Arithmetic tables are stored in fresh zero pages (rt::Armazem, in
// AlocadorZerado.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/AlocadorZerado.h"

namespace rt {

// Single precision where the results keep it: never widen these to double.
using RealSimples = float;
// 16-bit integers where the system's values are 16-bit (model number, ...).
using Inteiro2 = std::int16_t;

[[noreturn]] inline void boundsFailure(long i, long lo, long hi) {
    std::fprintf(stderr, "index %ld outside %ld..%ld\n", i, lo, hi);
    std::abort();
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
