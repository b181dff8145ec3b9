#pragma once
// How the engine process takes its memory from the system.
//
// On the virtual machines a run often meets, the first touch of every fresh
// 4 KB page costs about 10 microseconds, and a run of a few thousand
// equations touches thousands of pages. prepararMemoria, called at the start
// of the engine's process, makes the heap take its memory in one large piece
// that may be backed by huge pages, serve tables up to 32 MB from it, and
// keep what is freed for the next table instead of handing it back and
// faulting it in again. Where the system refuses a setting (huge pages
// disabled, another allocator, a sanitizer), nothing changes but the speed;
// a second call changes nothing more. What they gain (on a model-1 run of
// 28,000 records, a fourth of the page faults and about a tenth of the
// processor time) is in docs/performance.md, measured with and without them.
// The settings are glibc's (mallopt) and the advice Linux's: built on
// another C library, prepararMemoria does nothing, and elsewhere the
// huge-page advice is left out (AlocadorZerado.h).
namespace rt {

void prepararMemoria();

}  // namespace rt
