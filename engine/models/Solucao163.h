#pragma once
// Report of model 163: the individual model of clonal material (clones
// within progenies, several plants of a clone), with a covariate.
#include <string>

namespace SOLUCAO163 {

// Appends the model's sections to the report channel `unit` (open for
// writing) and closes it. ARQRELNOME is the name of a file of this run,
// <base>_Vnn.<ext> (the report's on the main run, the genotypic-value
// file's on the heterogeneous-variance run): the per-family value file read
// is <base>_Vnn.Seg. FATOREFEITO is q, the coefficient of the progeny
// solution in each plant's value (1). Called by the run control on the
// report file and again by the heterogeneous-variance run on its own file
// (MODOBLUPHET = 1: no section-1 heading nor lines, no warning repeated).
void RESOLVER163(int unit, const std::string& ARQRELNOME, double FATOREFEITO);

}  // namespace SOLUCAO163
