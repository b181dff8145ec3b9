#include "runtime/Memoria.h"

#include <cstdint>
#include <cstdlib>  // first: it says whether the C library is glibc (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include "runtime/AlocadorZerado.h"

namespace rt {

void prepararMemoria() {
#if defined(__GLIBC__)
    // Tables below 32 MB (the largest threshold the allocator accepts) come
    // from the heap; what is freed stays in it; and each growth of the heap
    // reserves 64 MB more than asked, which costs nothing until touched.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    // One growth now, so that the reserve exists and can be advised for
    // huge pages: one fault then brings 2 MB instead of 4 KB.
    void* const falhou = reinterpret_cast<void*>(-1);  // what sbrk gives on failure
    void* const antes = sbrk(0);
    void* volatile bloco = std::malloc(std::size_t{16} << 20);  // volatile: the pair must not be elided
    void* const depois = sbrk(0);
    const auto fim = reinterpret_cast<std::uintptr_t>(depois);
    const std::uintptr_t inicio =
        (reinterpret_cast<std::uintptr_t>(antes) + kPaginaGrande - 1) & ~std::uintptr_t{kPaginaGrande - 1};
    if (antes != falhou && depois != falhou && fim > inicio)
        aconselharPaginasGrandes(reinterpret_cast<void*>(inicio), fim - inicio);
    std::free(bloco);
#endif
}

}  // namespace rt
