#pragma once
// The clone-and-family frame: section 2 of the reports whose factor-4 levels
// are nested in the levels of the family column (clones within full-sib
// families, model 182; families within populations, model 188), beyond the
// report frame (Relatorio.h).
//
// Every factor-4 level J (J = 1..NFATOR4, in table order) belongs to the
// family-column level FATOR4FAMILIA(J) of the first record that carried it
// (the reader refuses a level met again with another one). Two tables rank
// the levels, both with Ganho and Nova Média and every level printed:
//   1. on the effect within the family, Q(J);
//   2. on the family's effect plus the level's own, A(FATOR4FAMILIA(J)) +
//      Q(J) (a level without a family, index 0, takes 0 for A).
// Both use the slots NFAMILIAS + NINDIVIDUOS + J of the record arrays (code,
// INDIVIDUOFATOR4 = J, the value), the list emptied over every slot up to
// the last of them; the solutions enter unscaled.
//
// The two headings are the same in both models and are kept here: the
// second is one character shorter in each of its two texts, so its names
// stand one and two columns left of the first table's over the same row
// layout (I7,TR1,A7,TR1,5(F10.4,TR1)); the printed files have always looked
// so. The table titles are the model's own literals.
//
// How a model file uses it (engine/models/Solucao182.cpp is the example):
//        // Section 1 ...        RELATORIO::secao1Escrever(unit, {estimates}, {given})
//        // Capacity, section 2  clonesFamilias::secao2(unit, {title 1, title 2})
// secao2 checks the capacity (message on the console, the report cut short
// with it), writes the section-2 heading and the two tables, and closes
// the report. A value that is not a finite number prints as the run-time
// writes it and names its table in the error file.
#include <string_view>

namespace clonesFamilias {

// The titles of the two tables: the levels within their family, and the
// family plus the level.
struct Titulos {
    std::string_view dentro;  // "Seleção de Clones dentro Famílias" and the like
    std::string_view total;   // "Seleção de Clones + Familias" and the like
};

// The two rankings of the factor-4 levels, without the capacity check and
// the section-2 heading.
void tabelas(int unit, const Titulos& titulos);

// The capacity check (the records and families, and the level slots above
// them), the section-2 heading, tabelas and the close of the report.
void secao2(int unit, const Titulos& titulos);

}  // namespace clonesFamilias
