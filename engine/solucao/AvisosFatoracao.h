#pragma once
// The starts of the factorisation's pivot warnings in the error file (the
// simulated and the numeric factorisation) and the words of a pivot equal
// or nearly equal to zero. The front end tells these lines from the others
// by them, so this header includes nothing.
namespace FATORACAO {

inline constexpr const char* AVISOSIMULACAO = "-**** NA SIMULACAO DA FATORACAO A DIAGONAL DA ";
inline constexpr const char* AVISOFATORACAO = "-**** NA FATORACAO A DIAGONAL DA ";
inline constexpr const char* AVISOPIVONULO = " EH IGUAL OU QUASE IGUAL A ZERO";

}  // namespace FATORACAO
