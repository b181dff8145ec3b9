#pragma once
// Report of model 104: clustering of genotypes by their genetic divergence
// over several traits (a second-stage analysis of the genotypic-value files).
#include <string>

#include "runtime/Vetor.h"

namespace SOLUCAO104 {

// Reads the genotypic values that the runs of each trait left in
// <base>_Vnn.Fam (or, when there is none, a distance matrix from the data
// file ARQNOME itself), appends the report's sections to the open report
// channel ARQREL and closes it. Leaves NFAMILIAS, MAXFAMILIAS and
// FAMILIACODIGO as it set them.
void RESOLVER104(int ARQREL, const std::string& ARQNOME);

// Tocher's clustering of the genotypes on DISTANCIA (MAXFAMILIAS x
// MAXFAMILIAS, rows NFAMILIAS+1 onwards overwritten as work rows) and its
// group table on ARQREL.
void ANALISEAGRUPAMENTO(int ARQREL, rt::Matriz<double>& DISTANCIA);

}  // namespace SOLUCAO104
