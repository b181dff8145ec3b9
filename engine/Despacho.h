#pragma once
// The model catalogue: for every model number its genetic coefficients, its
// data reader, its pedigree steps and its report routine.
#include <string>
#include <variant>

#include "runtime/Vetor.h"

namespace DESPACHO {

// ---- one catalogue entry per model number 1..200 ---------------------------
// The pair of genetic coefficients (DIVISORVARIANCIA, FATOREFEITO).
enum class Par { SemPar, P4, P2, P1 };  // none (no reader); 4, 0.5; 2, 0.5; 1, 1
// The pedigree steps: which relationship inverses the pedigree builds.
enum class Pedigree {
    SemPedigree,  // the pedigree file is not read
    Leitura,      // read only; A1 stays the identity
    A0,           // A1 among the genetic units (option 0)
    A0D,          // A1 (option 0) and the dominance inverse D1
    A1D,          // A1 (option 1) and D1
    Completa      // A1 over every pedigree member, who all become genetic units
};
// The arguments a report routine receives (the unit first).
enum class Argumentos {
    Nenhum,  // no report routine
    U,       // ARQREL
    UF,      // ARQREL, FATOREFEITO
    UN,      // ARQREL, ARQNOME
    URF,     // ARQREL, ARQRELNOME, FATOREFEITO
    UFC,     // ARQREL, FATOREFEITO, COEFMODELO
    N,       // ARQNOME
    UB3,     // ARQREL, B1DADO, B2DADO, B3DADO
    UB4,     // ARQREL, B1DADO .. B4DADO
    Laco     // the run control's outer loop calls the routine itself
};
using Leitor = void (*)(const std::string& ARQNOME);
// Report routines, one type per argument list (index = Argumentos value).
using Rotina = std::variant<std::monostate,                                  // Nenhum
                            void (*)(int),                                   // U
                            void (*)(int, double),                           // UF
                            void (*)(int, const std::string&),               // UN
                            void (*)(int, const std::string&, double),       // URF
                            void (*)(int, double, double),                   // UFC
                            void (*)(const std::string&),                    // N
                            void (*)(int, double, double, double),           // UB3
                            void (*)(int, double, double, double, double)>;  // UB4
// A model's report: its argument list and, once built, its routine. A
// routine whose type does not match the argument list does not compile.
struct Relatorio {
    Argumentos argumentos = Argumentos::Nenhum;
    Rotina rotina;
    constexpr Relatorio(Argumentos a = Argumentos::Nenhum) : argumentos(a) {}
    template <class F>
    constexpr Relatorio(Argumentos a, F* f) : argumentos(a), rotina(f) {
        if (rotina.index() != static_cast<std::size_t>(a)) throw "report routine of the wrong type";
    }
    bool disponivel() const { return rotina.index() != 0; }
};
struct Modelo {
    Par par = Par::SemPar;
    Leitor leitor = nullptr;
    Pedigree pedigree = Pedigree::SemPedigree;
    Relatorio relatorio;
    double COEFMODELO = 0.0;  // third argument of the shared routines of 170 to 179
};
// The entry of a model number (an empty entry outside 1 to 200).
const Modelo& modelo(int MODELO);

// First dispatch: sets TAVORAM::DIVISORVARIANCIA and TAVORAM::FATOREFEITO and
// runs the model's data reader on PARAMETROS::ARQNOME (nothing for models
// without a reader).
void PRIMEIRODESPACHO(rt::Inteiro2 MODELO);
// Pedigree steps of the pedigree models (nothing for the others).
void PASSOSPEDIGREE(rt::Inteiro2 MODELO);
// Report dispatch: calls the model's report routine on unit ARQREL. A model
// whose report routine is not built yet stops the run with
// modeloIndisponivel().
void DESPACHORELATORIO(rt::Inteiro2 MODELO, int ARQREL);

bool temLeitor(rt::Inteiro2 MODELO);          // the model has a data reader
bool leitorDisponivel(rt::Inteiro2 MODELO);   // ... and it is built
bool relatorioDisponivel(rt::Inteiro2 MODELO);
// Stops the run: the model cannot run yet in this version (message in the
// error file and on standard error, non-zero exit).
[[noreturn]] void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta);

}  // namespace DESPACHO
