#pragma once
// The mixed-model solution: REML/BLUP iteration, relationship inverses,
// residuals and deviance.
#include <string>

namespace SOLUCAO {

inline bool PARENTESCO = false;  // the additive relationship inverse A1 enters the genetic block
inline bool DOMINANCIA = false;  // the dominance block with D1 is in the model
inline bool INTERACAOLOCAL = false;  // block T of unit-by-location cells is in the equations (driver)
inline double DEVIANCIA = 0.0;   // -2 log restricted likelihood (0 until a solution runs)
inline double VARA = 0.0;         // genetic block (Z)
inline double VARC = 0.0;         // plots (W)
inline double VARRESIDUAL = 0.0;  // residual variance of the last solution
inline double MEDIAGERAL = 0.0;   // mean of the block solutions B(1..NBLOCOS)

// A1 and D1 set to the identity.
void MATRIZESAEDZERAR();
// The REML/BLUP solution of the model's mixed-model equations.
void PROBLEMASOLUCAO(double FATOREFEITO, double DIVISORVARIANCIA, int ARQHET, const std::string& ARQDEVNOME,
                     const std::string& ARQEFENOME, int MODELO);
bool solucaoDisponivel();  // false until the solution is built

void reset();
}  // namespace SOLUCAO
