#pragma once
// The mixed-model solution: REML/BLUP iteration, relationship inverses,
// residuals and deviance. The relationship inverses are in
// SolucaoRelacao.cpp, the rest in Solucao.cpp; what the two share in
// SolucaoInterno.h.
//
// One call of PROBLEMASOLUCAO assembles the mixed-model equations once (the
// assembly, SolucaoMontagem.h), then iterates: variance ratios from the
// variance proportions, a working copy of the equations with the ratios
// added (MATRIZREMONTAR), one factorisation and solution with the EM-REML
// update of every random component (SISTEMASOLUCAO) and, when estimating,
// the deviance (CALCULADESVIOS). After the loop it writes the effect file
// (.Efe), the likelihood file (.Dev) and the per-genotype variance table
// (on the .Het unit).
//
// Equation layout (NB blocks, NF genetic units, NP plots, N4..N6 factor
// levels, NT unit-by-location cells, v = 1 with a covariate):
//   X blocks 1..NB | Z units NB+1.. | W plots | Q factor 4 | P factor 5 |
//   T cells (only while INTERACAOLOCAL) | U factor 6 | covariate | D dominance
// each block right after the previous one; T never coexists with U, the
// covariate or D.
#include <string>
#include <vector>

#include "runtime/Vetor.h"

namespace SOLUCAO {

// ---- flags ----------------------------------------------------------------
inline bool PARENTESCO = false;      // the genetic block carries A1 (set by the run control)
inline bool DOMINANCIA = false;      // the dominance block D with D1 is in the equations (run control)
inline bool INTERACAOLOCAL = false;  // block T of unit-by-location cells is in the equations (driver)
inline bool PARCELAFIXA = false;     // block W gets no variance ratio (driver)

// What the solution needs to know of the model, copied from its catalogue
// row by the first dispatch (DESPACHO::solucaoPreparar) before any solution
// runs; the defaults are an ordinary model's. No routine here reads a model
// number.
struct FatosModelo {
    bool interacaoLocal = true;       // the driver sets INTERACAOLOCAL from it on entry
    bool parcelaFixa = false;         // the driver sets PARCELAFIXA from it on entry
    bool dialelo = false;             // a record's second parent: ZYPAI enters the residual sum, and the
                                      // given-mode residual variance takes F (h2 + c23) for F^2 h2 + c23
    bool parentescoCompleto = false;  // the genetic block is every pedigree member: the working copy
                                      // goes through MATRIZREMONTAR165
};
inline FatosModelo fatosModelo;

// Which equations a call works on: the ordinary ones, or those of a weighted
// pass of model 183's outer loop (observations the working variable Y1,
// records weighted by S1: MATRIZMONTAR_183; the per-unit arrays of the
// model's first, ordinary call are kept).
enum class Passagem { Ordinaria, Ponderada183 };

// ---- variance components, ratios and results -----------------------------
inline double VARA = 0.0;         // genetic block (Z)
inline double VARC = 0.0;         // plots (W)
inline double VARQ = 0.0;         // factor 4 (Q)
inline double VARP = 0.0;         // factor 5 (P)
inline double VART = 0.0;         // unit-by-location cells (T)
inline double VARU = 0.0;         // factor 6 (U)
inline double VARDOM = 0.0;       // dominance (D); kept between calls of the driver with D, 0 without
inline double VARRESIDUAL = 0.0;  // residual variance of the last solution
inline double VF = 0.0;           // total variance of the last iteration (environmental part in place of the residual)

inline double LAMBDAA = 0.0, LAMBDAC = 0.0, LAMBDAQ = 0.0, LAMBDAP = 0.0;  // variance ratios of Z, W, Q, P
inline double LAMBDAT = 0.0, LAMBDAU = 0.0, LAMBDAD = 0.0;                // ... of T, U and D

// Traces of the inverse coefficient matrix over each random block (work values).
inline double TRACOA = 0.0, TRACOC = 0.0, TRACOQ = 0.0, TRACOP = 0.0, TRACOT = 0.0, TRACOU = 0.0;
// How the traces and FAMDIAGC22 are found. Normally the elements of the
// inverse on the factor's pattern are computed once per factorisation
// (FATORACAO::inversaSeletiva), which holds every element the traces need:
// the diagonal, and each pair of units coupled by A1 or D1, whose
// coefficients the working copy adds into the equations. They agree with
// unit-vector solves up to rounding in the last few bits. When true, one
// whole unit-vector solve per level is made instead: the slow reference
// that the fast form is checked against. The solves are also made for a
// factor in which a pivot near zero was replaced (a singular system).
inline bool TRACOSPORSOLUCAOUNITARIA = false;

inline double DEVIANCIA = 0.0;       // -2 log restricted likelihood (0 until a solution runs)
inline double MEDIAGERAL = 0.0;      // mean of the block solutions B(1..NBLOCOS)
inline double BETACOVARIAVEL = 0.0;  // solution of the covariate equation
inline char RESPOSTACONTINUAR = ' '; // last answer to the question after 5000 iterations

// Per genetic unit, MAXFAMILIAS elements, created by the driver's first call.
inline rt::Vetor<double> FAMDIAGC22;  // diagonal of the inverse coefficient matrix at each unit's equation
inline rt::Vetor<double> VARFAM;      // residual variance of each unit's records (per-genotype table)
inline rt::Vetor<double> H2FAM_I;     // individual heritability of each unit (per-genotype table)
inline rt::Vetor<double> L1FAM, L2FAM, L3FAM, L4FAM, L5FAM, L6FAM, L7FAM;  // for the heterogeneous-variance run

// A solution whose estimates are not results: the estimation did not reach
// its tolerance (the loop ended on the question after 5000 iterations,
// declined or at the end of console input), or the residual variance became
// zero or negative while estimating (the deviance then stands at its
// substitute, whose change is 0 and would pass any tolerance), or a
// variance, a proportion or the general mean is not a finite number (in
// either mode). The driver writes avisoNaoConvergencia() to the error file
// and the console; the run control prints it in the report's run summary
// and ends the run with its own exit status.
enum class MotivoNaoConvergencia { Nenhum, LimiteIteracoes, VarianciaResidual, ValorNaoFinito };
inline bool NAOCONVERGIU = false;
inline MotivoNaoConvergencia MOTIVONAOCONVERGENCIA = MotivoNaoConvergencia::Nenhum;
std::string avisoNaoConvergencia();  // "" when the last call gave results

// ---- relationship inverses -------------------------------------------------
// A square matrix over the genetic units held by rows, only its non-zero
// elements kept (sorted by column), so the identity of a run without a
// pedigree costs one element per unit and unrelated groups of units cost
// nothing. An element never set reads 0. Element (i, j) is row i, column j.
// A builder that forms a whole inverse writes it with substituirBloco (or
// element by element with definir, zeros included, over the block it
// covers); the working copy, the traces and the quadratic forms visit only
// the elements held. A builder leaves the matrix exactly symmetric, (i, j)
// bit for bit equal to (j, i) and held on both sides or on neither: the
// working copy puts each unit's row into that unit's column, so the two
// cells of a pair come from the two rows.
class MatrizRelacao {
public:
    struct Elemento {
        int coluna;
        double valor;
    };
    // The identity over units 1..n; rows and columns beyond n keep their elements.
    void identidade(int n);
    double operator()(int i, int j) const;
    // Sets element (i, j); an exact 0 removes it (a value that is not a number is kept).
    void definir(int i, int j, double valor);
    // Replaces the leading n by n block by `linhas` (row i = linhas[i - 1], each
    // sorted by column, columns 1..n, no zeros); elements beyond n are kept.
    void substituirBloco(int n, std::vector<std::vector<Elemento>>&& linhas);
    // Non-zero elements of row i, sorted by column (empty beyond the rows held).
    const std::vector<Elemento>& linha(int i) const;
    void limpar();

private:
    std::vector<std::vector<Elemento>> linhas_;  // linhas_[i - 1] is row i
};

inline MatrizRelacao A1;  // inverse additive relationship matrix among the genetic units (of every pedigree
                          // member for the complete relationship matrix: SOLUCAO165::MATRIZA1COMPLETAMONTAR)
inline MatrizRelacao D1;  // inverse dominance relationship matrix

// ---- routines -------------------------------------------------------------
// A1 and D1 set to the identity over units 1..NFAMILIAS.
void MATRIZESAEDZERAR();
// Inverse additive relationship matrix of units 1..n from the pedigree into
// A1; flag 1 adds the parent-offspring coefficients (added to a sibling
// coefficient of the same pair; a parent that is both father and mother
// links once). A unit without a pedigree line of its own is a base member
// (parents unknown). The inverse is stored exactly symmetric.
void MATRIZAMONTAR(int n, int flag);
// Inverse dominance relationship matrix of units 1..n into D1.
void MATRIZDMONTAR(int n);

// Working side of the equation store := an exact copy of the assembled side.
void MATRIZCOPIAR();
// Inserts a cell of value `valor` and row `linha` into working-side column `coluna`.
void YELEMENTOINCLUIR(double valor, int coluna, int linha);
// The working-side cell of column `coluna` with row `linha` (the first one), or -1.
int YELEMENTOACHAR(int coluna, int linha);

// The working copy: the assembled equations plus the current variance ratios.
void MATRIZREMONTAR();
void MATRIZREMONTAR165(double razao);
// One factorisation and solution; the residual variance, FAMDIAGC22 and,
// when estimating, the EM-REML update of every random component.
void SISTEMASOLUCAO(Passagem passagem);
// Residual sum, determinant, log-likelihood and DEVIANCIA of the current solution.
void CALCULADESVIOS(double FATOREFEITO, double& DET, double& LOGDET, double& LOGL, double& SOMA_DESVIOS1,
                    Passagem passagem);
// The REML/BLUP solution of the model's mixed-model equations.
// METODOANALISE "R" estimates the components (EM-REML until the change of
// the deviance, criterion "D", or of the largest proportion falls to
// TAXAERRO; after every 5000 iterations the console is asked whether to go
// on, and the end of console input declines); any other letter solves once
// at the given proportions. A random block whose proportion is exactly 0 is
// held at zero (one warning per run on the error file and the console); a
// proportion that is not a number ends the iteration (NAOCONVERGIU), or the
// run when nothing has been solved yet, and so does a residual variance that
// is not positive while estimating, or a value that is not finite. The run
// stops with a message when the records do not outnumber the blocks, or when
// components are to be estimated with fewer than two genetic units (unless
// the genetic block's proportion is 0, so held at zero, without dominance). The
// model's facts come from fatosModelo.
void PROBLEMASOLUCAO(double FATOREFEITO, double DIVISORVARIANCIA, int ARQHET, const std::string& ARQDEVNOME,
                     const std::string& ARQEFENOME, Passagem passagem);
bool solucaoDisponivel();  // true: the solution is built

// ---- shared with the heterogeneous-variance solution (SolucaoHet.h) -----
// Holds the working-side equations base+1..base+n at zero: unit diagonal,
// every coupling (both cells of each pair) set to 0; their right-hand sides
// are the caller's to set to 0.
void anularEquacoes(int base, int n);
// y'e: each record's analysed value times its residual (the record less its
// cell, unit, block, second-unit, plot and factor effects; no covariate or
// dominance term), weighted by S1 in the weighted passes.
double somaValoresPorResiduos(double FATOREFEITO, Passagem passagem);
// While one lives (PROBLEMASOLUCAO keeps one for its call), the records keep
// their levels and their values: somaValoresPorResiduos packs the levels at
// its first pass and reads them packed at the later ones (the values it
// reads as they stand at every pass), and the solution sums y'y at its
// first pass and takes that sum at the later ones.
struct RegistrosDaChamada {
    RegistrosDaChamada();
    ~RegistrosDaChamada();
    RegistrosDaChamada(const RegistrosDaChamada&) = delete;
    RegistrosDaChamada& operator=(const RegistrosDaChamada&) = delete;
};
// -2 log L of the factorised equations: y'e/Ve + ln|C| + the sum of n ln V
// over the positive components + (N - the equations counted) ln Ve, with
// the single-precision 1.0E34 in its place when VARRESIDUAL is not positive.
double menosDoisLogL(double SOMA_DESVIOS1, double LOGDET);
// The effect file (unit 9901, created anew): one group per effect block with
// levels, numbered without gaps. heterogenea: the second solution's file,
// without the blocks group, and its cells in cell order rather than in unit
// order within each location.
void escreverArquivoEfeitos(const std::string& ARQEFE, bool heterogenea);
// One line per record on unit 9901 (open): its label (code; the codes of the
// levels taken off; the tree number) and its residual less the covariate
// term, which INDIVIDUOVALOR keeps (INDIVIDUODEV too when guardarEmDev).
void escreverResiduos(double FATOREFEITO, bool guardarEmDev);

void reset();
}  // namespace SOLUCAO
