#pragma once
// Report of model 118: population genetics of one population from a
// hierarchical sample of scored gene copies (progenies, individuals within
// them, gene copies within an individual).
namespace SOLUCAO118 {

// Appends the variance components and their shares, the fixation index,
// coancestry, selfing rate and effective sizes, and the allele frequency of
// each progeny to the report channel `unit` (open for writing), then closes
// it.
void RESOLVER118(int unit);

}  // namespace SOLUCAO118
