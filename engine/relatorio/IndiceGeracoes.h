#pragma once
// The multi-generation index frame: what the reports of families evaluated
// in up to four selfing generations S1 to S4 (models 180 and 186) share after
// their own section 1.
//
// The generation of a record is its location (the several-location reader
// DADOS3LOCAL, location code "S1" to "S4" in either case); a factor-4 level is
// the cell of one family in one generation, so g + ge of family f in
// generation L is A(f) + Q(k) of its cell k there. The report combines the
// generations by an index whose weights b solve
//   MATRIZ_COEF b = VETOR_B,
// over the generations present (plant count n above 0), in the order S1..S4:
//   diagonal   K / h2a, K = (1 + F h2a + (n - 1) c h2a) / n, the generation's
//              k value;
//   off it     c of the earlier of the two generations;
//   VETOR_B    c of each generation;
// with F = 1 - 2^-k the inbreeding of Sk under continued selfing and
// c = 1 + F of the generation before (S1: F 0.5, c 1; S2: 0.75, 1.5;
// S3: 0.875, 1.75; S4: 0.9375, 1.875). The system is solved by Cramer's rule
// through DETERMIN (Gaussian elimination without row exchanges); the accuracy
// of the index is sqrt(0.5 sum b c), and a family's index value is the sum
// of its g + ge weighted by each generation's own weight.
//
//   secao2              everything after section 1: capacity check, the
//                       section-2 heading, the families ranked over all
//                       generations and within each (the stability frame's
//                       tables, relatorio/Estabilidade.h, with the words of
//                       generations), the generation checks, the k lines,
//                       the weights and accuracy, the final index selection,
//                       the interaction and generation-mean tables, the
//                       model's own further table, and the close
//   verificar, sistemaMontar, kLinhas, cramer, pesosCalcular, DETERMIN
//                       its steps, for the tests
//
// What a failure does (each ends the run with a non-zero exit after the
// report's unit is closed, so that a report without its index never passes
// for a complete one):
//   - more than four generations, a generation code other than S1..S4 or two
//     plant counts in one generation: the messages go into the report, a line
//     saying why into the error file;
//   - an index system whose determinant is not a positive number, or a weight
//     that is not finite (h2a of 0, or above 1 on odd data): no index table
//     (weights, accuracy, final selection, the model's own selection) is
//     written; the interaction and generation-mean tables are, then the
//     reason goes into the error file.
// A family without a cell in a generation gets g + ge = 0 there, and each
// such pair is named by a warning in the error file (the run goes on).
//
// The rankings use the record slots above NINDIVIDUOS as the stability
// frame does (slot NINDIVIDUOS + f for family f, NINDIVIDUOS + k for cell k).
// The frame keeps no state between calls: every call forms its system anew.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace indiceGeracoes {

// h2a of section 1 and its standard error, which the index is built on:
// VARA / VF when the components are estimated (METODOANALISE "R"), the given
// H2DADO otherwise (also in the heterogeneous-variance run); the error
// sqrt(8 h2a / NINDIVIDUOS) is formed from h2a itself.
struct Herdabilidade {
    double H2A;
    double H2A_DP;
};
Herdabilidade herdabilidade(double VF);

// A 4 x 4 matrix indexed from 1, of which the leading N x N block is used.
struct Matriz4 {
    std::array<std::array<double, 4>, 4> a{};
    double& operator()(int i, int j) { return a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; }
    double operator()(int i, int j) const {
        return a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
};

// The determinant of the leading N x N block of MATRIZ_COEF (N = 0..4) by
// Gaussian elimination without row exchanges, overwriting the block's upper
// triangle: the product of the pivots (1.0 when N = 0). No pivot is tested.
double DETERMIN(int N, Matriz4& MATRIZ_COEF);

// The generation (1..4) of a location code: "S1".."S4" or "s1".."s4" whole,
// followed by blanks only; 0 for any other code.
int geracaoDoCodigo(std::string_view codigo);

// The plant counts n of generations S1..S4 (element k - 1), taken from the
// tree column of each generation's records (0: the generation is absent).
struct Contagens {
    std::array<double, 4> N_S{};
    bool HOUVEERRO = false;  // a record failed a check (its message is in the report)
};
// The generation checks over the records, in record order: a code other
// than S1..S4, or a plant count that differs from the one the generation's
// first non-zero record fixed, writes one message per failing record on
// `unit`.
Contagens verificar(int unit);

// The index system of the generations present.
struct Sistema {
    std::array<double, 4> K{};  // K_1..K_4: the k value of S1..S4, 0 when absent
    int M = 0;                  // generations present
    std::array<int, 4> posicao{};  // position 1..M of S1..S4, 0 when absent
    std::array<double, 4> VETOR_B{};
    Matriz4 MATRIZ_COEF;
    double DET_0 = 0.0;            // determinant of the system (cramer)
    std::array<double, 4> DET{};   // DET(i): with column i replaced by VETOR_B (cramer)
};
Sistema sistemaMontar(double H2A, const std::array<double, 4>& N_S);
// The four lines "k_1 : " .. "k_4 : " (A8,F14.4), an absent generation's 0.
void kLinhas(int unit, const Sistema& s);
// DET_0 and DET(1..M), each on a fresh copy of the system.
void cramer(Sistema& s);

// The index weights and the accuracy.
struct Pesos {
    std::array<double, 4> B_I{};  // B_I(k) = DET(k) / DET_0, position k = 1..M
    double ACURACIA = 0.0;        // sqrt(0.5 sum over present generations of c B_I)
    std::string_view falha;       // empty, or why the system gives no index
};
Pesos pesosCalcular(const Sistema& s);

// The index value of each family (element f - 1): its g + ge in each
// generation weighted by that generation's weight.
using ValoresIndice = std::vector<double>;

// What the two models write differently.
struct Variante {
    std::string_view tituloInteracao;  // the interaction table's title; empty: heading only
    // The accuracy line(s), after the weights.
    std::function<void(int unit, double ACURACIA)> acuracia;
    // A further ranking after the generation means (empty: none), given the
    // families' index values.
    std::function<void(int unit, const ValoresIndice& indice)> selecaoPropria;
};

// Everything after section 1, then the close of `unit` (see above); H2A is
// the heritability section 1 formed.
void secao2(int unit, double H2A, const Variante& v);

// Writes the final selection table's rows for families ranked in the list
// (slot NINDIVIDUOS + f), with `titulo` naming the table in a warning when a
// value is not finite: Ordem, the first 8 characters of the code, the value
// and the value plus MEDIAGERAL (I7,TR1,A8,2F14.4).
void selecaoLinhas(int unit, std::string_view titulo);
// Ranks the families by `valor` (element f - 1), slot NINDIVIDUOS + f holding
// family f's code and value.
void familiasOrdenar(const std::vector<double>& valor);

}  // namespace indiceGeracoes
