#pragma once
// The single-location diallel frame: what the reports of diallel progeny
// tests share beyond the report frame (Relatorio.h). A diallel record is a
// plant of a cross of two parents; its model is
//   y = B(b) + q·(A(father) + A(mother)) + [cross effect] + [plot, incomplete
//       block ...] + e,
// the parents' additive values A (variance Va) in one table of parents (a
// parent met as father and as mother has one entry), the crosses' specific
// combining ability (CEC) a block of its own, and a residual that holds the
// within-family additive variance 0.5·Va besides the environmental Ve.
//
// Models 33 and 40 (randomised blocks, crosses in factor 4 beside the plots),
// 36 (one plant per plot, the crosses in the plot block), 38 and 45
// (lattices: the incomplete blocks in factor 5) and 162 (cloned progenies:
// the clones in the plot block, a final column g) are built on it, and so
// are the diallels with one plant per plot 35, 42 (lattices: the incomplete
// blocks in the plot column, the crosses in factor 4) and 43 (the crosses in
// the plot column), which add the family BLUPIS and the plot genotypic
// values, and the line diallels 189 and 198 (crosses, CEC and parents
// only); the several-location diallels restate its tables, which is why
// the tables take the model's crosses as an argument and a model's own
// trailing columns of the table of individuals as a pair of heading and
// values.
//
// How a model file uses it (engine/models/Solucao33.cpp is the example; the
// half-sib frame's habits hold: MeiosIrmaos.h; the several-location
// diallels lay the same tables out by a Disposicao, DialeloLocais.h):
//   // Section 1              dialelo::secao1(unit, {lines}, given)
//                             dialelo::coeficientes(..., given)  r and k
//   // Capacity check         dialelo::capacidadeVerificar(unit, crosses)
//                             (models 36, 38, 45; 33 and 40 have none)
//   // Section 2              dialelo::secao2(unit, crosses, a, d): the
//                             heading and the five tables, each of which is
//                             also a step of its own for the reports that
//                             restate some of them (tabelaCruzamentos,
//                             tabelaCEC, valoresIndividuais, tabelaIndividuos,
//                             tabelaGenitores, tabelaSobreposicao)
//                             then, with one plant per plot, tabelaBlupis
//                             and tabelaValoresParcela
//   // Close                  RELATORIO::RELATORIOFECHAR(unit)
// The model's lines and its formulas of a(i) and d(i) are its own, in its
// own file.
//
// Slots of the record arrays: the records 1..N, parent f at N + f, cross j at
// N + F + j (N = NINDIVIDUOS, F = NFAMILIAS). A parent index 0 (the code "0",
// no parent) contributes 0 wherever an effect of the parent would be read.
//
// The frame never reads MODOBLUPHET: the heterogeneous-variance report is
// the same routine with METODOANALISE set to "B", so it writes the heading
// and the given proportions, and r and k in their given forms. A value that
// is not a finite number prints in its field and adds one warning line per
// label or table to the error file (RELATORIO::avisoNaoFinito).
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "relatorio/MeiosIrmaos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Vetor.h"

namespace dialelo {

// ---- the crosses of a model ------------------------------------------------------

// Where a model keeps its crosses: a table of levels with their codes, their
// two parents, their solutions (the CEC effects) and the record index that
// names a record's cross.
struct Cruzamentos {
    int K = 0;                                    // number of crosses
    const rt::Vetor<rt::Codigo>* codigo = nullptr;  // code of cross j
    const rt::Vetor<int>* pai = nullptr;          // FAMILIAS index of its father (0 = none)
    const rt::Vetor<int>* mae = nullptr;          // FAMILIAS index of its mother (0 = none)
    const rt::Vetor<double>* efeito = nullptr;    // its solution, the CEC effect
    rt::Vetor<int>* doRegistro = nullptr;         // cross of record i; set in the cross slots too
    rt::Vetor<int>* contagem = nullptr;           // records per cross, left at 0 by the report (none: untouched)
    int cruzamentoDoRegistro(int i) const { return (*doRegistro)(i); }
    const rt::Codigo& codigoDoRegistro(int i) const { return (*codigo)((*doRegistro)(i)); }
};
// The crosses in factor 4 (FATORES4, solutions Q): models 33, 38, 40, 45.
Cruzamentos cruzamentosFator4();
// The crosses in the plot block (PARCELAS, solutions C): model 36.
Cruzamentos cruzamentosParcela();

// ---- how the tables are laid out --------------------------------------------------

// The layout of the section-2 tables. The defaults are the single-location
// reports': a code printed as its first 7 characters, under short headings.
// The several-location diallels print every code whole (15 columns) under
// headings of their own, check the capacity after "Efeitos CEC" and name in
// the error file a cross that lacks a parent (relatorio/DialeloLocais.h).
struct Disposicao {
    std::string_view codigo = "A7";  // edit descriptor of a code: "A7", or "A" for the whole code
    std::string_view cabecalhoCruzamentos = "  Ordem Cruzam.";  // before "        Vgc Nova Média"
    std::string_view cabecalhoCEC = "Codigo      Efeito";
    std::string_view cabecalhoIndividuos = "  Ordem   Bloco Familia  Árvore";  // before f, a, u+a ...
    std::string_view cabecalhoGenitores = "  Ordem Genitor";                 // before a, Ganho ...
    std::string_view cabecalhoSobreposicao = "  Ordem   Bloco Familia  Árvore";  // before a, Ganho ...
    // Between "Efeitos CEC" and the plants' values: the frame's capacity
    // check of the records' and parents' slots (message on the console and
    // at the end of the report, the run stops).
    bool capacidadeAposCEC = false;
    // A cross whose father or mother is "0": one warning naming it in the
    // error file (its missing parent counts 0 in Vgc either way).
    bool avisarGenitorAusente = false;
};

// ---- section 1 ---------------------------------------------------------------

// Section 1 with its heading, on both runs: with estimated components
// (METODOANALISE "R") the model's `estimativas` lines; otherwise the line of
// h2 (H2DADO), those of `dadas` and the mean line. Writes no parameter value.
using Proporcoes = std::span<const meiosIrmaos::Proporcao>;
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas, Proporcoes dadas);

// The two coefficients of the plants' values: the within-family ratio r (the
// share of a plant's deviation credited to its own additive value) and the
// dominance coefficient k.
struct Coeficientes {
    double r;
    double k;
};
// From the components: r = 0.5·Va / VARRESIDUAL, k = 3·`variancia` /
// (VARRESIDUAL - 0.5·Va), `variancia` the cross variance. From the given
// proportions: r = 0.5·h2 / (1 - 0.5·h2 - the proportions of `dadas`),
// k = 3·`proporcao` / (1 - h2 - the same), `proporcao` the crosses' one.
Coeficientes coeficientes(double variancia, double proporcao, Proporcoes dadas);

// ---- capacity check -------------------------------------------------------------

// The slots the tables use, N + F + K, must exist; the frame's stop (console
// message, the report says why it ends) when they do not. Called after
// section 1 and before any slot above the records is written, so a failing
// check leaves no table half-built; the message keeps the frame's text,
// which names N and F only. The sizing of the record arrays leaves room for
// these slots, so the check fails only on tables built by other means.
void capacidadeVerificar(int unit, const Cruzamentos& c);

// ---- section 2 ---------------------------------------------------------------

// The sum of the additive values of record i's two parents, S(i), a parent
// index 0 contributing 0.
double somaGenitores(int i);

// Cross table "Seleção de Cruzamentos": cross j in slot N + F + j with its
// genotypic value Vgc(j) = MEDIAGERAL + effect(j) + 0.5·(A(father) + A(mother)),
// ranked; Vgc and its running mean (the new mean itself, since Vgc holds
// the general mean).
void tabelaCruzamentos(int unit, const Cruzamentos& c, const Disposicao& disposicao = {});
// "Efeitos CEC": the crosses' effects as solved, in level order; the title
// alone when there are no crosses.
void tabelaCEC(int unit, const Cruzamentos& c, const Disposicao& disposicao = {});

// a(i) of record i, kept in INDIVIDUOVALOR(i), every record ranked in record
// order (the half-sib frame's ranking of the records).
using ValorIndividual = meiosIrmaos::ValorIndividual;
inline void valoresIndividuais(const ValorIndividual& a) { meiosIrmaos::valoresIndividuais(a); }

// A model's columns after Nova Média in the table of individuals: their
// heading and the values of record i whose additive value is a.
struct ColunasFinais {
    std::string_view cabecalho;
    std::function<void(int i, double a, std::vector<rt::Item>& itens)> valores;
};
// d of record i whose additive value is a.
using Desvio = std::function<double(int i, double a)>;
// The columns d and g = a + d.
ColunasFinais dominancia(Desvio d);

// "Seleção de Indivíduos", after valoresIndividuais: Ordem, Bloco, the
// record's cross under Familia, Árvore, f = y, a, u+a, Ganho, Nova Média and
// the model's final columns.
void tabelaIndividuos(int unit, const Cruzamentos& c, const ColunasFinais& finais,
                      const Disposicao& disposicao = {});
// "Seleção de Genitores": the parents ranked by A(f) (the half-sib frame's
// table).
void tabelaGenitores(int unit, const Disposicao& disposicao = {});
// "Seleção com Sobreposição de Gerações": the parents (inserted first, so a
// parent precedes a plant of equal value) and the plants ranked together by
// the values the two tables above left; a parent's row has 0 under Bloco and
// Árvore, a plant's its block, its cross and its tree.
void tabelaSobreposicao(int unit, const Cruzamentos& c, const Disposicao& disposicao = {});

// "BLUPIS de Família": the crosses ranked again by their genotypic value
// without the mean, g(j) = 0.5·(A(father) + A(mother)) + effect(j), each
// printed relative to the first-ranked one, g(j) / g(first). A first g of 0
// gives quotients that are not finite numbers: printed as such and the
// table named in the error file; with every g negative the first row is 1
// and the others above it.
void tabelaBlupis(int unit, const Cruzamentos& c, const Disposicao& disposicao = {});

// The code a model prints for record i under a column of its own.
using CodigoDoRegistro = std::function<const rt::Codigo&(int i)>;
// "Valores Genotipicos de Parcela" of the designs with one plant per plot:
// every record ranked by VG = INDIVIDUODEV(i)·(0.5·Va + 3·`variancia`) / 20
// / VARRESIDUAL (`variancia` the crosses' one), under Parcela its own code,
// under Familia its cross and under Bloco `bloco(i)`. The same in both
// modes and on both runs: it reads the main solution's residuals and
// components only.
void tabelaValoresParcela(int unit, const Cruzamentos& c, double variancia, const CodigoDoRegistro& bloco,
                          const Disposicao& disposicao = {});

// Section 2 of the single-location diallels: its heading, the cross and CEC
// tables, the plants ranked by `a` with d and g (d from `d`), the parents,
// and parents and plants together.
void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, Desvio d);
// ... with the model's own final columns of the table of individuals (the
// cloned diallel's clone value g).
void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, const ColunasFinais& finais);
// ... in the given layout (the several-location diallels).
void secao2(int unit, const Cruzamentos& c, const ValorIndividual& a, const ColunasFinais& finais,
            const Disposicao& disposicao);

}  // namespace dialelo
