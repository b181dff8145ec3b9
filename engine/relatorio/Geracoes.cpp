/*
 * Forms a record weight as a plain quotient; only a divisor equal to 0 takes the other path, which
 * writes one warning per call and returns weight 0.
 */
#include "relatorio/Geracoes.h"

#include "Constantes.h"
#include "runtime/Parada.h"

namespace geracoes {

std::string avisoPesoNulo(std::string_view divisorNome) {
    return "Aviso: " + std::string(divisorNome) +
           " = 0 no divisor do peso dos desvios dentro de família nos valores dos indivíduos; usado o peso 0 "
           "(valores só pelo efeito da família).";
}

double pesoDosRegistros(double numerador, double divisor, std::string_view divisorNome) {
    if (divisor == 0.0) {
        rt::warn(avisoPesoNulo(divisorNome), CONSTANTES::UNIDADEERRO);
        return 0.0;
    }
    return numerador / divisor;
}

}  // namespace geracoes
