#pragma once
// The analysis-of-variance frame: what the reports that rebuild an analysis
// of variance from the REML components, and the generic models, share beyond
// the report frame (Relatorio.h) and the genotype frame (Genotipos.h):
//
//   tabela / cabecalho + linhas
//            the analysis-of-variance table: one empty line, the heading
//            "       FV         GL         SQ         QM          F", then
//            the rows. Each row is built by one of four constructors that
//            say how its numbers follow from one another:
//              fixo       the fixed source (the block table's levels):
//                         GL = NBLOCOS - 1, SQ = r·(B(1)² + … + B(b)² - b·m²)
//                         (r the repetitions behind each level's mean, m the
//                         general mean), QM = SQ / GL, F = QM / e
//              aleatorio  a random source: QM is its expectation formed from
//                         the components (the model gives it), SQ = GL·QM,
//                         F = QM / e
//              residuo    the residual: QM = e, SQ = GL·QM, a dash for F
//              dentro     the within-plot variance: a dash for GL and SQ,
//                         QM, a dash for F
//            e is the residual mean square of the scale the table is on
//            (plot means: VARC + VARRESIDUAL/n; single plants: VARRESIDUAL).
//   medias   the means of the fixed levels: an optional title, the column
//            heading and one row per level of the block table, its code's
//            first 7 characters and B(j), in table order (not ranked).
//   ranqueamento / efeitoAleatorio1
//            a ranking without gain: levels placed in the slots after the
//            records, ranked by INSERIRORDENADO, and printed with Ordem, the
//            code's first 9 characters, the effect and one more value (the
//            effect plus the general mean, or what the model adds), with no
//            Ganho, Nova Média or effective size. efeitoAleatorio1 is the
//            generic models' ranking of random effect 1 (the family table,
//            A(k), u + A(k)).
//
// What the models take from elsewhere: section 1 is the genotype frame's
// genotipos::secao1 (heading, estimate or given lines, a warning for a
// value that is not finite); the ranking WITH Ganho and Nova Média of the
// clone models is genotipos::secao2; the capacity check and the section-2
// heading are the report frame's.
//
// How a model file uses it (engine/models/Solucao94.cpp is the example for
// an ANOVA model, Solucao121.cpp for a generic model):
//   1. The file opens with the model's equation in a comment, then computes
//      its values under their capitalised names (VF, H2G, ...) and the
//      residual mean square e of its table.
//   2. Section 1:     genotipos::secao1(unit, {estimates}, {given})
//      ANOVA table:   anova::tabela(unit, {anova::fixo("Ef. Fixo ", f, e),
//                                          anova::aleatorio(" Progenie", f - 1, QM, e),
//                                          anova::residuo("  Residuo", GL, e),
//                                          anova::dentro("   Dentro", VARRESIDUAL)})
//      Means:         anova::medias(unit, "Medias dos Efeitos Fixos", "Ef. Fixo     Media")
//      then the capacity check, section 2 and the close, as the model says.
//   3. Every label (section 1, the row labels, titles and headings) is a
//      literal in the model's own file; the frame holds the layouts: the
//      rows (A,TR1,I10,3(TR1,F10.4)), the residual (A,TR1,I10,2(TR1,F10.4),A)
//      with "          -" for F, the within-plot row (A,F10.4,A) with the
//      dashes of its GL and SQ columns, the means (TR1,A7,TR1,F10.4) and the
//      ranking rows (I7,TR1,A9,TR1,5(F10.4,TR1)).
//
// Nothing is guarded: a single block gives the fixed row 0/0, a zero e
// infinite F values. Such a value prints as the run-time's formatting writes
// it and the error file gets one warning naming the row's source (or the
// table's title), so the report never passes for a clean one.
//
// The frame keeps no state of its own: the rankings live in the record
// arrays (Relatorio.h).
#include <functional>
#include <initializer_list>
#include <string_view>

namespace anova {

// ---- the analysis-of-variance table ------------------------------------------

// What kind of row: its layout and which columns carry a dash.
enum class Tipo {
    Fonte,    // GL, SQ, QM and F
    Residuo,  // GL, SQ and QM; a dash for F
    Dentro    // QM only; dashes for GL, SQ and F
};

// One row of the table: the 9-character source label and its numbers.
struct Linha {
    std::string_view fonte;
    Tipo tipo = Tipo::Fonte;
    int GL = 0;
    double SQ = 0.0, QM = 0.0, F = 0.0;
};

// r·(B(1)² + … + B(b)² - b·m²) over the b = NBLOCOS levels of the block
// table, m = MEDIAGERAL: r times the sum of squared deviations of the fixed
// solutions from their mean, the sum of squares of the fixed source when
// each level's mean stands on r repetitions.
double somaQuadradosFixos(int repeticoes);

// The fixed source over the block table: GL = NBLOCOS - 1,
// SQ = somaQuadradosFixos(repeticoes), QM = SQ / GL, F = QM / e.
Linha fixo(std::string_view fonte, int repeticoes, double e);
// A random source with its expected mean square QM: SQ = GL·QM, F = QM / e.
Linha aleatorio(std::string_view fonte, int GL, double QM, double e);
// The residual with its mean square e: SQ = GL·e, QM = e, no F.
Linha residuo(std::string_view fonte, int GL, double e);
// The within-plot variance: QM alone.
Linha dentro(std::string_view fonte, double QM);

// One empty line, then the table's heading on its own line.
void cabecalho(int unit);
// The rows in their order, each in its layout; a row with a number that is
// not finite adds one warning naming its source to the error file.
void linhas(int unit, std::initializer_list<Linha> linhas);
// The whole table: cabecalho, then linhas.
void tabela(int unit, std::initializer_list<Linha> linhas);

// The number of repetitions r of the completely randomised models with fixed
// treatments, whose family column is no factor of the design but carries r:
// the integer in the first 10 characters of FAMILIACODIGO(1), blanks ignored
// (the reader holds every code of that column to the same integer). A code
// that does not read as one ends the report on `unit` (section 1 and the
// table heading hold) and the run, with its message there and on the error
// file (rt::stopWithResults).
int repeticoesLer(int unit);

// ---- the means of the fixed levels ----------------------------------------------

// The title (layout /,/,/,A; none when `titulo` is empty), the column
// heading (/,/,4A), then one row per level j = 1..NBLOCOS of the block table
// with (TR1,A7,TR1,F10.4): the first 7 characters of BLOCOCODIGO(j) and
// B(j). A mean that is not finite adds one warning naming the table.
void medias(int unit, std::string_view titulo, std::string_view cabecalho);

// ---- the ranking without gain ---------------------------------------------------

// A ranking's title and the two literals of its column heading (written one
// after the other on one line).
struct Ranking {
    std::string_view titulo;
    std::string_view cabecalhoCodigo;   // "  Ordem Ef. Aleat" and the like
    std::string_view cabecalhoValores;  // "         e1     u + e1 " and the like
};

// What a row prints of its slot: the code (its first 9 characters are
// printed) and the value after the effect.
struct Nivel {
    std::string_view codigo;
    double segundo;
};

// Ranks n levels and prints them. The list is emptied over the slots
// 1..NINDIVIDUOS + n; level k = 1..n takes slot s = NINDIVIDUOS + k, where
// preencher(k, s) sets what the slot carries (its code, the level's index)
// and returns the effect that ranks it (stored in INDIVIDUOVALOR(s)); the
// slots enter the list in level order (descending, equal effects in level
// order). Then the title (/,/,/,A), the heading (/,/,4A) and, walking the
// list, one row per level: Ordem, linha(s).codigo, the effect and
// linha(s).segundo. A row with a value that is not finite adds one warning
// naming the title.
void ranqueamento(int unit, const Ranking& tabela, int n, const std::function<double(int k, int s)>& preencher,
                  const std::function<Nivel(int s)>& linha);

// The generic models' ranking of random effect 1: every level k of the
// family table in slot NINDIVIDUOS + k with its code, its index and A(k),
// printed with e1 = A(k) and u + e1 = MEDIAGERAL + A(k). The records-per-
// level counts FAMILIAINDIVIDUOS are cleared (the ranking counts nothing per
// level; nothing reads them afterwards).
void efeitoAleatorio1(int unit, const Ranking& tabela);

// The rest of a generic model's report after its section 1: the means of the
// fixed levels under their heading alone, the capacity check (message on the
// console), section 2 with random effect 1 ranked by `tabela`, and the close.
void secao2Generica(int unit, const Ranking& tabela);

}  // namespace anova
