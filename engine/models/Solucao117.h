#pragma once
// Report of model 117: population genetics of several populations from a
// hierarchical sample of scored gene copies (populations, progenies within
// them, individuals, gene copies within an individual).
namespace SOLUCAO117 {

// Appends the variance components and their shares, the fixation indices,
// coancestry, selfing rate and effective sizes, and the allele frequency of
// each population to the report channel `unit` (open for writing), then
// closes it.
void RESOLVER117(int unit);

}  // namespace SOLUCAO117
