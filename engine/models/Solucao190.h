#pragma once
// Report of model 190: diallel among inbred lines in randomised blocks at
// several locations.
namespace SOLUCAO190 {

// Model 199's report with F = 1 (record 25 is not read). Called by the run
// control on the report file.
void RESOLVER190(int unit);

}  // namespace SOLUCAO190
