// 1-based arrays: every allocation yields the values asked for, whether the
// storage comes zeroed from the system or is filled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/Memoria.h"
#include "runtime/Vetor.h"

namespace {

TEST(Vetor, AllocationGivesTheInitialValueEverywhere) {
    rt::Vetor<double> v;
    v.allocate(5);
    for (long i = 1; i <= 5; ++i) EXPECT_EQ(v(i), 0.0);
    for (long i = 1; i <= 5; ++i) v(i) = 7.5 * static_cast<double>(i);
    v.allocate(8);  // a new allocation forgets what the old one held
    for (long i = 1; i <= 8; ++i) EXPECT_EQ(v(i), 0.0) << i;
    v.allocate(3, 2.25);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(v(i), 2.25);
    v.allocate(4, -0.0);  // negative zero is a value of its own
    for (long i = 1; i <= 4; ++i) EXPECT_TRUE(std::signbit(v(i)));
    v.allocate(6);
    for (long i = 1; i <= 6; ++i) EXPECT_FALSE(std::signbit(v(i)));

    rt::Vetor<int> n;
    n.allocateRange(-2, 2, -1);
    EXPECT_EQ(n.lo(), -2);
    EXPECT_EQ(n.size(), 5);
    for (long i = -2; i <= 2; ++i) EXPECT_EQ(n(i), -1);
    n.allocateRange(0, 3);
    for (long i = 0; i <= 3; ++i) EXPECT_EQ(n(i), 0);
    n.allocate(0);
    EXPECT_FALSE(n.allocated());
    EXPECT_EQ(n.size(), 0);

    rt::Vetor<std::string> s;
    s.allocate(2, "abc");
    EXPECT_EQ(s(2), "abc");
}

TEST(Vetor, LargeTablesMappedFromTheSystemBehaveTheSame) {
    const long n = 300000;  // beyond the size from which storage is mapped
    rt::Vetor<double> v;
    v.allocate(n);
    EXPECT_EQ(v(1), 0.0);
    EXPECT_EQ(v(n), 0.0);
    for (long i = 1; i <= n; i += 997) v(i) = 1.0;
    v.allocate(n);
    double soma = 0;
    for (long i = 1; i <= n; ++i) soma += v(i);
    EXPECT_EQ(soma, 0.0);
    v.allocate(n, 0.5);
    EXPECT_EQ(v(n), 0.5);
    rt::Vetor<int> a, b;
    a.allocate(n, 3);
    b.allocate(10);
    b.raw() = a.raw();  // grows into mapped storage
    EXPECT_EQ(b.raw(), a.raw());
    b.raw() = rt::Vetor<int>().raw();
    EXPECT_FALSE(b.allocated());
}

// A table's elements are never written on allocation (the allocator's
// zeros are the value), so storage whose memory is reused, from the heap
// as the engine sets it up or mapped anew, must come back cleared at every
// size: a few elements, tables taken from the heap, tables mapped.
TEST(Vetor, TablesReadZeroWhenTheMemoryOfDirtiedOnesIsReused) {
    rt::prepararMemoria();
    for (long n : {100L, 40000L, 200000L, 300000L}) {
        SCOPED_TRACE(n);
        for (int vez = 0; vez < 3; ++vez) {
            rt::Vetor<double> v;
            v.allocate(n);
            long naoZeros = 0;
            for (long i = 1; i <= n; ++i) naoZeros += v(i) != 0.0 || std::signbit(v(i));
            EXPECT_EQ(naoZeros, 0);
            v.fill(-3.5);
            rt::Vetor<int> k;
            k.allocate(n);
            naoZeros = 0;
            for (long i = 1; i <= n; ++i) naoZeros += k(i) != 0;
            EXPECT_EQ(naoZeros, 0);
            k.fill(-1);
        }
    }
}

// A table's storage that shrinks and grows again within its room reads
// zeros where it grew, as any vector's value-initialised elements do: the
// values it held there before must not come back. Small (from the heap) and
// large (mapped) storage, grown by resize and by emplace_back.
TEST(Vetor, StorageGrownAgainAfterShrinkingReadsZerosWhereItGrew) {
    for (std::size_t n : {std::size_t{8}, std::size_t{300000}}) {
        SCOPED_TRACE(n);
        rt::Vetor<double> v;
        v.allocate(static_cast<long>(n), -3.5);
        rt::Armazem<double>& d = v.raw();
        d.resize(n / 2);
        d.resize(n);
        ASSERT_EQ(d.capacity(), n);  // the same room, not fresh memory
        for (std::size_t i = 0; i < n / 2; ++i) ASSERT_EQ(d[i], -3.5) << i;
        for (std::size_t i = n / 2; i < n; ++i) ASSERT_EQ(d[i], 0.0) << i;
        d.resize(1);
        d.emplace_back();
        EXPECT_EQ(d[1], 0.0);
        EXPECT_FALSE(std::signbit(d[1]));
    }
}

TEST(Vetor, RawStorageCopiesAndCompares) {
    rt::Vetor<int> a, b;
    a.allocate(4);
    for (long i = 1; i <= 4; ++i) a(i) = static_cast<int>(i * i);
    b.allocate(2, 9);
    b.raw() = a.raw();
    EXPECT_EQ(b.raw(), a.raw());
    EXPECT_EQ(b.raw().size(), 4u);
    EXPECT_EQ(b.data()[3], 16);
    b.release();
    EXPECT_FALSE(b.allocated());
}

TEST(Matriz, AllocationGivesTheInitialValueEverywhere) {
    rt::Matriz<float> m;
    m.allocate(3, 2);
    for (long j = 1; j <= 2; ++j)
        for (long i = 1; i <= 3; ++i) EXPECT_EQ(m(i, j), 0.0f);
    m(3, 2) = 4.5f;
    m.allocate(3, 2, 1.5f);
    for (long j = 1; j <= 2; ++j)
        for (long i = 1; i <= 3; ++i) EXPECT_EQ(m(i, j), 1.5f);
    m.allocate(2, 2);
    EXPECT_EQ(m(2, 2), 0.0f);
    EXPECT_EQ(m.rows(), 2);
}

}  // namespace
