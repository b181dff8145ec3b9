#pragma once
// Report of model 199: diallel among parents with an inbreeding coefficient
// F between 0 and 1 (parameter record 25), with their interaction with the
// locations, in randomised blocks at several locations. Model 190 (a
// diallel among inbred lines at several locations) is this report with
// F = 1 (Solucao190.cpp).
namespace SOLUCAO199 {

// How Vf is summed: as the inbred-line diallel writes it, 0.5·Va first and
// 0.5·Vint(a) last (and c2int(a) = Vint(a) / (2·Vf)), or as the diallel of
// parents with F writes it, (Va + Vint(a)) / (1 + F) first. The two agree
// for F = 1 but for the rounding of the last digits.
enum class SomaVf { Linhagens, Endogamia };

// Appends the report to the channel `unit` (open for writing) for parents
// of inbreeding coefficient F, and closes it.
void relatorio(int unit, double F, SomaVf soma);

// Called by the run control on the report file, with F from record 25.
void RESOLVER199(int unit);

}  // namespace SOLUCAO199
