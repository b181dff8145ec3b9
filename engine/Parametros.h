#pragma once
// Values of the parameter file (records 1 to 26) and the names of the run's
// output files, held for the whole run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Vetor.h"

namespace PARAMETROS {

inline std::string ARQNOME;             // rec 1: data file path (up to 255 characters, trailing blanks removed)
inline rt::Inteiro2 MODELO = 0;         // rec 2: model number (-99..999)
inline char CONSIDERARZEROS = ' ';      // rec 3: 'S' keeps zero / small values as data
inline char TIPOINDICE = ' ';           // index type from rec 3 (selection index only; folded to upper case)
inline char METODOANALISE = ' ';        // rec 4: 'R' REML, anything else BLUP with given proportions
inline int NUMVARIAVEIS = 0;            // rec 5: trait columns per record (1 to maximoVariaveis)
inline int ORDEMVARIAVEL = 0;           // rec 6: analysed trait column, from 1
inline double H2DADO = 0.0;             // rec 7
inline double C2DADO = 0.0;             // rec 8
inline double C21DADO = 0.0;            // rec 9
inline double C22DADO = 0.0;            // rec 10
inline double C23DADO = 0.0;            // rec 11
inline double C24DADO = 0.0;            // rec 12
inline double TAXAAUTOFECUNDACAO = 0.0; // rec 13
inline double H2GDADO = 0.0;            // rec 14
inline double H2DDADO = 0.0;            // rec 15
inline char CRITERIOCONVERGENCIA = ' '; // rec 16, column 1 ('D' deviance)
inline double TAXAERRO = 0.0;           // rec 16, columns 2-14: tolerance
inline double VARFENOTIPICA = 0.0;      // rec 17
inline double B1DADO = 0.0;             // rec 18
inline double B2DADO = 0.0;             // rec 19
inline double B3DADO = 0.0;             // rec 20
inline double B4DADO = 0.0;             // rec 21
inline std::string ARQPEDIGREE;         // rec 22: pedigree path, blank when none (trailing blanks removed)
inline char BLUPHETEROGENEO = ' ';      // rec 23: 'S' runs the heterogeneous-variance BLUP
inline double FATORACELERACAO = 0.0;    // rec 24
inline double FGENITORES = 0.0;         // rec 25
inline double FGENITORESMACHOS = 0.0;   // rec 26

// Output names.
inline std::string ARQERRNOME, ARQRELNOME, ARQDEVNOME, ARQEFENOME, ARQHETNOME;

// Path of the parameter file that was read (an input: no output may be
// opened on it).
inline std::string arquivoParametros;

// Trait columns a data record may carry: the readers' buffer of trait values.
inline constexpr int maximoVariaveis = 20;

// Longest path the parameter file's path fields hold, and the longest
// output name the run builds (characters).
inline constexpr int tamanhoMaximoNome = 255;

// What the reader must know of the model that record 2 names: which of the
// model-dependent records it checks and which fix-ups it applies. The
// catalogue answers from the model's row (DESPACHO::regrasParametros); the
// parameters sit below the catalogue and learn the model's rules only
// through this answer.
struct RegrasModelo {
    bool taxaAutofecundacao = false;   // record 13 is a selfing rate, a proportion
    bool proporcaoRegistro25 = false;  // record 25 is an inbreeding coefficient, a proportion
    bool proporcaoRegistro26 = false;  // record 26 likewise
    bool leDados = false;              // the model reads a data file: records 5 and 6 are its trait columns
    bool caminhoREML = false;          // the model solves its mixed-model equations
    bool dominancia = false;           // record 14 is h2g, h2 plus the dominance share
    bool tipoIndice = false;           // record 3 is also the selection index type TIPOINDICE
    bool h2Autofecundacao = false;     // record 7 is rescaled by the selfing rate of record 13
    // The model's variance divisor D (4, 2 or 1), the DIVISORVARIANCIA its
    // solution receives: with dominance the residual keeps the share
    // 1 - c2 - c21 - c22 - c24 - (h2g + c23)/D.
    double divisorVariancia = 1.0;
};
// The rules of a model number.
using Regras = RegrasModelo (*)(int MODELO);

// The values of the records that the checks below look at, as the parameter
// file carries them (the letters already folded to upper case).
struct Valores {
    int numVariaveis = 0, ordemVariavel = 0;                          // records 5, 6
    double h2 = 0.0, c2 = 0.0, c21 = 0.0, c22 = 0.0, c23 = 0.0, c24 = 0.0;  // records 7 to 12
    double taxaAutofecundacao = 0.0;                                  // record 13
    double h2g = 0.0;                                                 // record 14
    char metodoAnalise = ' ';                                         // record 4
    double taxaErro = 0.0;                                            // record 16
    double fatorAceleracao = 0.0;                                     // record 24
    double fGenitores = 0.0, fGenitoresMachos = 0.0;                  // records 25, 26
};
// A value outside its meaning: the records it concerns (in the order the
// message names them) and what is wrong.
struct Falha {
    std::vector<int> registros;
    std::string mensagem;
    // "registro 14", "registros 7 e 14", "registros 7 a 12" (a run of three
    // or more).
    std::string registrosTexto() const;
};
// The first value of `v` that the model with rules `regras` cannot run on,
// or none. The parameter reader stops the run on it; the front end's forms
// refuse the run with it before writing the parameter file.
std::optional<Falha> valoresConferir(const Valores& v, const RegrasModelo& regras);

// Reads the 26 records of the parameter file `caminho` on unit 1, closes it
// and applies the fix-ups (the letters of records 3, 4, 16 and 23 read in
// either case; the index type and the selfing correction of the genetic
// proportion where the rules of the model read, `regras(MODELO)`, ask for
// them). A missing file, a file that ends before record 26, a field that
// cannot be read, a number with more characters than its field, a path too
// long for its field, or a value outside its meaning (for a model that reads
// a data file, trait columns outside 1 to maximoVariaveis or an analysed
// trait outside 1 to the trait columns; an acceleration factor outside 0 to
// 1; a selfing rate outside 0 to 1 for a model whose row reads one; for a
// model that solves mixed-model equations a negative variance proportion or
// proportions of records 7 to 12 that sum to 1 or more; with dominance an
// h2g below h2 or one that leaves the residual no share; and, when
// estimating, a tolerance that is not above 0: valoresConferir) stops the run with a message
// on standard error naming the file and the record; nothing else is opened.
void lerArquivo(const std::string& caminho, Regras regras);

// Output names derived from ARQNOME. The base is the path up to the last
// "." of the file name itself, its extension (a "." in a folder name does
// not count); a file name without "." keeps the whole path as base.
std::string nomeBase();
std::string nomeBase(std::string_view arquivo);  // the same rule for any data-file path
std::string nomeComVariavel(std::string_view extensao);  // <base>_Vnn<extensao>, nn = ORDEMVARIAVEL
std::string nomeSemVariavel(std::string_view extensao);  // <base><extensao>
// Stops the run (message on the error unit when open, and on standard
// error) when `nome` is longer than tamanhoMaximoNome characters, when its
// file name is longer than its folder takes (bytes), or when it names one
// of the run's input files (parameter, data or pedigree file, or any other
// file the run has read), by its name or through a link.
void conferirSaida(const std::string& nome);

void reset();  // back to the state at process start
}  // namespace PARAMETROS
