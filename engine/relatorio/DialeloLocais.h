#pragma once
// The several-location diallel frame: what the reports of diallels tested at
// several locations add to the single-location diallel frame (Dialelo.h).
// Their model adds the parents' and the crosses' interactions with the
// location:
//   y = B(b) + q·(A(father) + A(mother)) + q·(T(father, l) + T(mother, l))
//       + C(cross x location) + Q(cross) + [P(plot or incomplete block)] + e,
// T(f, l) the cell of parent f at location l (variance Vint(a)), C the
// cross-by-location cell that the data file's plot column names (variance
// Vint(d)), Q the crosses' specific combining ability (factor 4).
//
// Models 37, 39, 44, 46 and 200 are built on it (engine/models/Solucao37.cpp
// is the example); the other several-location diallels take the same steps
// with their own headings (the Cabecalhos below) and formulas. The line
// diallels 190 and 199 (engine/models/Solucao199.cpp) print only its cross,
// CEC and parent tables, then IMPRIMIRLOCAIS.
//
// How a model file uses it:
//   // Section 1              its own lines (RELATORIO::secao1Escrever)
//   // Section 2              dialeloLocais::secao2(unit, cruzamentos(), a, d, headings):
//                             the single-location frame's tables laid out for
//                             several locations (codes whole, the capacity
//                             check after "Efeitos CEC"); a report that
//                             prints only some of them calls the tables
//                             dialelo::tabela...(unit, ..., disposicao(headings))
//                             one by one
//   // Locations and close    dialeloLocais::IMPRIMIRLOCAIS(unit, headings.locais)
// The model's formulas of a(i) and d(i) are its own, in its own file;
// somaCelulas(i) gives the parents' cells at the record's location.
//
// Cells: the cell of parent f at location l is LOCALFAMILIAINI(l) +
// FAMILIALOCAL(f, l) when FAMILIALOCAL(f, l) > 0; a parent without records at
// l has none there. A parent index 0 (the code "0") has no cell and no effect.
#include <string_view>

#include "relatorio/Dialelo.h"

namespace dialeloLocais {

// The column headings in which the several-location diallels differ; the
// defaults are those of most of them.
struct Cabecalhos {
    // "Efeitos CEC", over the code and the effect.
    std::string_view cec = "Codigo              Efeito";
    // "Seleção de Indivíduos", before "          f          a" ... "g".
    std::string_view individuos = "  Ordem  Bloco           Familia          Árvore";
    // "Seleção de Genitores", before "          a      Ganho Nova Média".
    std::string_view genitores = "  Ordem Genitor        ";
    // "Seleção com Sobreposição de Gerações", before "          a      Ganho Nova Média".
    std::string_view sobreposicao = "  Ordem  Bloco           Familia          Árvore";
    // "Interacao Genitor com Local ( Aditivo )" (IMPRIMIRLOCAIS).
    std::string_view locais = "Local           Genitor            Aditivo";
};

// The crosses in factor 4 (FATORES4, solutions Q), the count of records per
// cross left alone: these reports neither read nor write it.
dialelo::Cruzamentos cruzamentos();

// The single-location frame's layout for these reports: codes whole (15
// columns), these headings, the capacity check after "Efeitos CEC" and a
// warning for a cross without one of its parents.
dialelo::Disposicao disposicao(const Cabecalhos& cabecalhos = {});

// The T cell of parent f at location l; 0 when f is 0 or has no cell at l.
int celula(int f, int l);

// The sum of the cells of record i's parents at its location, the mother's
// first: T(mother, l) + T(father, l), a missing parent or cell adding 0.
double somaCelulas(int i);

// Section 2: its heading, the crosses (Vgc), "Efeitos CEC", the capacity
// check, the plants ranked by `a` with d (from `d`) and g, the parents, and
// parents and plants together.
void secao2(int unit, const dialelo::Cruzamentos& c, const dialelo::ValorIndividual& a, dialelo::Desvio d,
            const Cabecalhos& cabecalhos = {});

// The three location sections that end every several-location diallel
// report, then the close of the channel:
//   "Interacao Genitor com Local ( Aditivo )"  under `cabecalho1`: T(f, l) of
//        every parent f at every location l where it has a cell;
//   "Interacao CEC com Local ( Dominancia )"   C(p) of every plot-column level
//        (the cross-by-location cells);
//   "Valor Genetico Aditivo por Local"          T(f, l) + A(f), the same rows.
// Locations outer, parents inner, both in their table order; codes whole.
// Titles and headings are written also over no row. Reads the solutions and
// tables only.
void IMPRIMIRLOCAIS(int unit, std::string_view cabecalho1);

}  // namespace dialeloLocais
