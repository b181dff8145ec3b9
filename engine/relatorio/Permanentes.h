#pragma once
// Permanent individuals of trials with repeated measures: the plant (or
// animal) that is measured several times. The data reader keeps one record
// per measurement, and the factor-4 level of a record is the permanent
// individual measured; the selection tables of these reports rank the
// permanent individuals, not the measurements. This component is shared by
// every report that groups repeated records so (the repeated-measures
// progeny reports, engine/relatorio/MedidasRepetidas.h, and the
// inbred-generation reports 170 to 175, engine/models/Solucao_170_a_175.cpp):
//
//   permanentes::Grupo g(...)        the entries of one report call
//   permanentes::agrupar(g, q)       every record's value a, averaged per
//                                    individual, the individuals ranked
//   permanentes::tabelaIndividuos    "Seleção de Indivíduos" over them, with
//                                    the effective size Ne of the selected
//   permanentes::tabelaGeracoes      the parents and the individuals in one
//                                    ranking
//
// The animal model with repeated records (85) ranks its animals so too: its
// rows give the fixed-effect level (the block of the animal's last record),
// the sire and the animal's number (Colunas::Animal) where the progeny
// reports give the individual's code, family and plot.
//
// Record value of record i, family f, permanent individual k:
//   a(i) = q·A(f) + H2DADO·Q(k)
// with H2DADO the weight that section 1 of the same report left there
// (0.75·Va/Vperm in the progeny reports, COEFMODELO·Va/Vperm in the
// inbred-generation ones: the permanent effect carries the plant's
// within-family additive deviation). A weight that is not a finite number
// (Vperm = 0, or c21 = 0 among given proportions) would make every value NaN
// and every ranking meaningless: the grouping stops the run instead, with its
// message in the error file. (The inbred-generation reports never pass one:
// they use weight 0 with a warning, relatorio/Geracoes.h.)
//
// The ranking follows the report frame's rule (RELATORIO::ordemDoRanking:
// descending, equal values in level order, values that are not finite last);
// its head is INDIVIDUOS::INDIVIDUOPRIMEIRO and its links are PERMPROX.
#include <vector>

#include "runtime/Vetor.h"

namespace permanentes {

// The columns before the values in the rows of the individuals' tables.
enum class Colunas {
    Progenie,  // the individual's code, its family and its plot (the tree, in the table of both generations)
    Animal     // the fixed-effect level (block) and the sire of the animal's last record, and its number
};

// The entries of one report call, one per factor-4 level k = 1..NFATOR4,
// indexed by the level. They live for the call only.
struct Grupo {
    // Extent of the arrays: `MAXPERM` (MAXFATOR4 at the routine's entry), and
    // never fewer than NFATOR4 elements.
    explicit Grupo(int MAXPERM);

    rt::Vetor<int> NPERM;        // records of level k (at least 1: a level exists only for a kept record)
    rt::Vetor<double> PERM_A;    // mean record value a over its records
    rt::Vetor<double> PERM_F;    // mean observed value over its records
    rt::Vetor<double> PERM_Q;    // Q(k), its permanent-effect solution
    rt::Vetor<int> PERM_FAM;     // family of its last record (highest record index)
    rt::Vetor<int> PERM_PARC;    // plot of its last record
    rt::Vetor<int> PERM_BLOCO;   // block of its last record
    rt::Vetor<int> PERM_ARV;     // tree number of its last record
    rt::Vetor<int> PERM_FATOR4;  // k itself
    rt::Vetor<int> PERMPROX;     // the entry after k in the ranking, 0 = k is the last
};

// The grouping: checks the weight in H2DADO, stores every record's value
// a(i) in INDIVIDUOVALOR(i), averages a and the observations per level,
// keeps the attributes of the level's last record, and ranks the levels by
// their mean a (head INDIVIDUOPRIMEIRO, links PERMPROX). `FATOREFEITO` is q,
// the coefficient of the family effect. A weight that is not finite ends
// the report on `unit` and the run with PESONAOFINITO, after the sections
// already written, which hold (rt::stopWithResults).
void agrupar(Grupo& g, double FATOREFEITO, int unit);

// Message of the stop on a weight that is not finite.
inline constexpr const char* PESONAOFINITO =
    "O peso do efeito permanente nos valores dos registros (0.75 Va/Vperm, ou 0.75 h2/c21) não é um número finito: "
    "Vperm ou c21 nulo. A seleção de indivíduos não pode ser feita.";

// "Seleção de Indivíduos": title, heading and one row per permanent
// individual in ranked order, with Ordem, Indiv, Familia, Parcela, f, a,
// u+a, Ganho, Nova Média, Ne, d and g. First stores 0.5·Va/Vperm in
// H2DADO, the weight of the permanent effect in the deviation d = H2DADO·Q(k);
// g = a + d. Ne counts the rows per family in the table's own count (the
// readers' FAMILIAINDIVIDUOS is left as they set it). A value that is not a
// finite number (d and g when Vperm is 0) prints as such and adds one
// warning line, naming the table, to the error file.
// With `neDg` false (the inbred-generation reports) the table stops at Nova
// Média: its heading has no Ne, d and g, and H2DADO is left as it is.
// With Colunas::Animal the rows begin with Ordem, Ef.Fixo, Genitor and
// Indiv. (the block, sire and tree number of the animal's last record).
void tabelaIndividuos(int unit, const Grupo& g, bool neDg = true, Colunas colunas = Colunas::Progenie);

// "Seleção com Sobreposição de Gerações": the parent slots `genitores` as
// the parents' table left them (codes, families, values), then one slot per
// individual after the parents' (NINDIVIDUOS + NFAMILIAS + k, holding its
// code, the family it was registered with, its last record's tree number
// and block, and its mean value), ranked together, a parent before an
// individual of equal value. Ordem, then the individual's code (or 0 for a
// parent), family and tree number; with Colunas::Animal the block of the
// animal's last record (or 0 for a sire), the sire and the animal's number.
// Then a, Ganho and Nova Média.
void tabelaGeracoes(int unit, const Grupo& g, std::vector<int> genitores, Colunas colunas = Colunas::Progenie);

}  // namespace permanentes
