#pragma once
// The half-sib frame: what the reports of half-sib progenies in randomised
// and completely randomised blocks (models 1, 4, 19, 22, 80, 82, 158, 159)
// and in lattices (6, 10, 13, 15) share beyond the report frame
// (Relatorio.h): section 1's three branches and the working coefficient
// they leave in H2DADO, the records' additive values ranked, and the three
// tables of section 2 (individuals, parents, parents and individuals
// together). The full-sib report 147 takes its ranking of the records and
// its individual tables without Ne from here as well.
//
// How a model file uses it (engine/models/Solucao01.cpp is the example; the
// next frames keep these habits):
//   1. The file opens with the model's equation in a comment.
//   2. SOLUCAONN::RESOLVERNN(unit, FATOREFEITO) computes the model's values
//      under their capitalised names (VE, VF, H2A, H2MP ...), then calls the
//      frame step by step, under the same section comments and in the same
//      order in every model file:
//        // Section 1 ...           meiosIrmaos::secao1(unit, {lines}, {given})
//        // Capacity check ...      RELATORIO::CAPACIDADEVERIFICAR(channel, unit)
//        // Section 2 ...           meiosIrmaos::valoresIndividuais(a)
//                                   meiosIrmaos::tabelas(unit, columns, d)
//        // Close                   RELATORIO::RELATORIOFECHAR(unit)
//      A model whose records lose only design terms (C, Q, P) besides the
//      block and the family's share names them once and passes them to both
//      (engine/models/Solucao06.cpp):
//        meiosIrmaos::valoresIndividuais(q, TERMOS)
//        meiosIrmaos::tabelas(unit, COLUNAS, meiosIrmaos::desvioComTermos(TERMOS))
//      and a model whose individuals' table heads its records' columns
//      otherwise gives that heading in COLUNAS (cabecalhoIndividuos).
//   3. Every label of the model's own lines is a literal in its own file:
//      its estimate lines are a table of {label, formula}, its given
//      proportions beyond h2 a table of {label, value} (the h2 and mean lines
//      of that branch are the frame's), so a search for a label lands in its
//      model's file. Two models that share formulas (4 and 158, 22
//      and 159) share them through this frame (parametrosFator4,
//      parametrosInteracao) and still list their own lines, with a one-line
//      comment saying what they share and where they differ.
//   4. Where a model departs from the frame (its capacity message in the
//      error file, d and g kept in the re-run, no tree column), a one-line
//      comment at the call says so.
//   5. The system's own names keep their capitals (RESOLVER01, H2DADO,
//      VARA, SECAO1TITULO); names this code adds for itself (helpers, this
//      frame's namespace) are lowerCamelCase, so a name in capitals is always
//      one of the system's. Writes into another module's state are qualified
//      (PARAMETROS::H2DADO = ...), never hidden behind `using`.
//   6. A table has one literal row layout per record shape and its items are
//      built in one place; optional trailing columns are items left off the
//      end, since a layout stops at its first data descriptor without one.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "relatorio/Relatorio.h"

namespace meiosIrmaos {

// ---- section 1 ---------------------------------------------------------------

// A given proportion of the phenotypic variance and its line's label.
struct Proporcao {
    std::string_view rotulo;
    double valor;
};

// Section 1 with its heading (main run only) and one of its three branches:
// with estimated components, the model's `estimativas` lines; with given
// proportions, the line of h2 (H2DADO), those of `dadas` and the mean line.
// With `avisos`, an estimate line whose value is not a finite number adds
// one warning naming it to the error file (RELATORIO::linhasConferidas).
// Then H2DADO holds the weight of a record's within-family deviation:
// 0.75·Va/VARRESIDUAL from the components (also in the re-run, which writes
// no line), or 0.75·h2 / (1 - 0.25·h2 - the further proportions) from the
// given ones.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas, std::initializer_list<Proporcao> dadas,
            bool avisos = true);

// ---- values two models share ---------------------------------------------------

// Models 4 and 158 (a W block and a factor-4 interaction block, several
// plants per plot): the values of section 1 that have names, from the
// components. The W term of H2MP divides VARC by `divisorW` (the number of
// blocks in model 4, 3.0 in model 158).
struct ParametrosFator4 {
    double VE;      // VARRESIDUAL - 0.75·VARA
    double VF;      // ((VARA + VARC) + VE) + VARQ
    double H2A;     // VARA / VF
    double H2A_DP;  // its standard error over the records
    double H2MP;    // heritability of family means
    double ACPROG;  // sqrt(H2MP)
    double PEV;     // (1 - H2MP)·VARA·0.25
};
ParametrosFator4 parametrosFator4(double divisorW);

// Models 22 and 159 (one plant per plot, the W block an interaction cell of
// the family with a location or with a block).
struct ParametrosInteracao {
    double VE;      // VARRESIDUAL - 0.75·VARA
    double VF;      // VARA + VARC + VE
    double H2A;     // VARA / VF
    double H2A_DP;  // its standard error over the records
};
ParametrosInteracao parametrosInteracao();

// ---- section 2 ---------------------------------------------------------------

// The columns of a model's tables beyond those every half-sib table has.
struct Colunas {
    bool arvore;          // the records carry a tree (plant) column
    bool dgNaReexecucao;  // d and g are kept in the individual table of the re-run
    // The individuals' heading over Ordem and the record's code and tree
    // columns, where it differs from the one of the table of both
    // generations ("  Ordem   Bloco Familia  Árvore", or without "  Árvore"):
    // the lattices head the replicate "  Ordem  Repet. Familia  Árvore".
    // Empty: the same heading in both tables.
    std::string_view cabecalhoIndividuos = {};
    // A table holding a value that is not a finite number adds one warning
    // naming it to the error file (RELATORIO::avisoNaoFinito).
    bool avisos = true;
    // The frame writes the section-2 heading; false where the model has
    // written it, and a table of its own under it, before it ranked its
    // records (the populations of several-population progenies,
    // tabelaProcedencias).
    bool tituloSecao2 = true;
    // The individuals' table gives each record's factor-4 code (its
    // population, "Proc") after its family's; cabecalhoIndividuos heads it.
    bool fator4NosIndividuos = false;
    // The heading over Ordem and the record's columns in the table of both
    // generations, where it differs from the shape's (the animal models head
    // the fixed effect and the sire "  Ordem Ef.Fixo Genitor").
    std::string_view cabecalhoGeracoes = {};
    // The table of both generations leaves out the tree column that the
    // individuals' table gives.
    bool geracoesSemArvore = false;
    // A parent's value in its table and in the table of both generations:
    // A(f) itself when none is given.
    double (*valorGenitor)(int f) = nullptr;
};

// a(i) of record i, formed with the coefficient section 1 left in H2DADO.
using ValorIndividual = std::function<double(int i)>;
// d of record i whose additive value is a, formed with the coefficient
// 0.5·Va/Ve that the individual table stores in H2DADO.
using Desvio = std::function<double(int i, double a)>;

// Empties the list and ranks every record by its additive value a(i), kept
// in INDIVIDUOVALOR(i), in record order.
void valoresIndividuais(const ValorIndividual& a);

// The design terms a record's deviation is taken from, besides its
// replicate or block B(b) and its family's share q·A(f), in this order: the
// plot-column effect C(p), the factor-4 effect Q(k), the factor-5 effect
// P(m).
struct Termos {
    bool C = false;
    bool Q = false;
    bool P = false;
};
// valoresIndividuais with
//   a = q·A(f) + H2DADO·(y - ((((q·A(f) + B(b)) [+ C(p)]) [+ Q(k)]) [+ P(m)])),
// the terms `termos` names.
void valoresIndividuais(double q, Termos termos);
// That a(i) (with no term named: q·A(f) + H2DADO·(y - (q·A(f) + B(b)))).
ValorIndividual valorComTermos(double q, Termos termos);
// The d of the same records: H2DADO·(y - ((((B(b) + a) [+ C(p)]) [+ Q(k)]) [+ P(m)])).
Desvio desvioComTermos(Termos termos);

// ---- families of several populations ----------------------------------------------
// The factor-4 level of a record is its family's population (FAMILIAFATOR4),
// whose effect Q(k) every value of the records and parents carries whole.

// The records' values: the deviation loses the terms `termos` names (Q
// among them), then the population's effect is added back whole:
//   a = (q·A(f) + H2DADO·(y - ((((q·A(f) + B(b)) [+ C(p)]) [+ Q(k)]) [+ P(m)]))) + Q(k).
ValorIndividual valorComPopulacao(double q, Termos termos);
// Their d: H2DADO·(y - (((((B(b) + a) - Q(k)) [+ C(p)]) [+ Q(k)]) [+ P(m)])),
// the population's effect taken out of a and put back among the terms.
Desvio desvioComPopulacao(Termos termos);
// A parent's value: its population's effect plus its own additive value,
// Q(FAMILIAFATOR4(f)) + A(f) (Colunas::valorGenitor).
double genitorComPopulacao(int f);
// The populations (factor-4 levels k = 1..NFATOR4, in the slots after the
// parents') ranked by their effect Q(k) under "Seleção de Procedencias":
// Ordem, the population's code, g = Q(k), u + g, Ganho and Nova Média.
// The list is left holding the populations.
void tabelaProcedencias(int unit);
// Section 2 of the several-population reports: the section heading, the
// populations' table, the records' values (valorComPopulacao with `q` and
// `termos`) ranked, and the tables of individuals (each plant's population
// under "Proc"; the re-run leaves out d and g), parents (Q(k) + A(f)) and
// both together.
void secao2Procedencias(int unit, double q, Termos termos);

// Section 2 after the records have been ranked: its heading, the table of
// individuals (with Ne, and d and g unless the re-run leaves them out), the
// table of parents ranked by A itself, and the table of parents and
// individuals together (a parent before a record of equal value). Stores
// 0.5·Va/Ve in H2DADO before the individual rows. `media` is the mean the
// tables add to a value (u+a, Nova Média): MEDIAGERAL unless given (the
// covariate reports give the mean at the mean covariate).
void tabelas(int unit, const Colunas& colunas, const Desvio& d, std::optional<double> media = std::nullopt);

// A table of the records as ranked, without Ne: its title, its heading (the
// texts side by side on one line, after two empty lines), then per record
// Ordem, block and family codes, tree number, y, the ranked value, that
// value plus MEDIAGERAL, Ganho and Nova Média (one warning naming the title
// when a value is not a finite number).
void tabelaIndividuos(int unit, std::string_view titulo, std::initializer_list<std::string_view> cabecalho);

// Section 2 of the reports that change no parameter value (the ANOVA
// reports 93 and 95): the records ranked by a(i) formed with the individual
// coefficient w, then tables() with d and g on both runs. The frame's
// coefficients pass through H2DADO (w for a(i), then 0.5·Va/Ve for d), so
// H2DADO is given back as it was on entry.
void secao2ComCoeficiente(int unit, bool arvore, double w, const ValorIndividual& a, const Desvio& d);
// ... with the tables' columns given (their d and g on both runs all the
// same): the reports that keep the weights as values of their own and give
// back the proportion the solution left (the animal models 84 and 86).
void secao2ComCoeficiente(int unit, const Colunas& colunas, double w, const ValorIndividual& a, const Desvio& d);

// The records' values of the models whose W effect C(p) is taken out of the
// deviation besides the block (models 1, 22, 80, 159):
//   a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(p))),  d = H2DADO·(y - (B(b) + a + C(p))).
ValorIndividual valorComParcela(double q);
double desvioComParcela(int i, double a);
// ... of the models with one plant per plot and no W block (19, 82), whose
// d each model forms itself: a = q·A(f) + H2DADO·(y - q·A(f) - B(b)).
ValorIndividual valorSemParcela(double q);
// ... of the models whose factor-4 effect Q(k) is taken out as well (4, 158):
//   a = q·A(f) + H2DADO·(y - (((q·A(f) + B(b)) + C(p)) + Q(k))),
//   d = H2DADO·(y - (((B(b) + a) + C(p)) + Q(k))).
ValorIndividual valorComFator4(double q);
double desvioComFator4(int i, double a);

}  // namespace meiosIrmaos
