#pragma once
// Report of model 189: diallel among inbred lines in randomised blocks.
namespace SOLUCAO189 {

// Model 198's report with F = 1 (record 25 is not read). Called by the run
// control on the report file.
void RESOLVER189(int unit);

}  // namespace SOLUCAO189
