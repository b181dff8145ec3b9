#include "Solucao.h"

// First cut: the solution is not built yet.
namespace SOLUCAO {
void MATRIZESAEDZERAR() {}
void PROBLEMASOLUCAO(double, double, int, const std::string&, const std::string&, int) {}
bool solucaoDisponivel() { return false; }
void reset() {
    PARENTESCO = false;
    DOMINANCIA = false;
    DEVIANCIA = 0.0;
}
}  // namespace SOLUCAO
