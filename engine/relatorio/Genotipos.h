#pragma once
// The genotype frame: what the reports of unrelated genotypes (clones, inbred
// lines, hybrids) share beyond the report frame (Relatorio.h): section 1 with
// its heading and two branches, the parameter rewrite some of them make, and
// section 2's one table, the genotypes ranked by their genotypic effect A(j)
// with Ganho and Nova Média.
//
// The genetic coefficients are 1 and 1 in all of these models, so A(j) is the
// genotype's predicted genotypic effect g itself; nothing is added to it.
//
// How a model file uses it (engine/models/Solucao02.cpp is the example; the
// habits are the half-sib frame's, MeiosIrmaos.h):
//   1. The file opens with the model's equation in a comment.
//   2. SOLUCAONN::RESOLVERNN(unit) computes the model's values under their
//      capitalised names (VF, H2G, H2G_DP, H2MP ...), then calls the frame
//      step by step, under the same section comments in every file:
//        // Section 1 ...           genotipos::secao1(unit, {estimates}, {given})
//        (models that rewrite it)   genotipos::h2dadoReescrever({c2, ...})
//        // Capacity check ...      RELATORIO::CAPACIDADEVERIFICAR(channel, unit)
//        // Section 2 ...           genotipos::secao2(unit, TABELA)
//        // Close                   RELATORIO::RELATORIOFECHAR(unit)
//   3. Every label is a literal in the model's own file: the estimate lines
//      are a table of {label, formula}, the given lines a table of {label,
//      value} (the mean line included: the covariate models replace it), and
//      the table's title, its two heading literals and the code width (7 or 8
//      characters) are one constexpr Tabela. Models that compute the same
//      numbers under other labels (16 and 17, 20 and 21) each list their own
//      lines, with a one-line comment naming the twin.
//   4. The capacity message goes to the error file (CONSTANTES::UNIDADEERRO)
//      in models 2 and 3, to the console (rt::CONSOLE_OUT) in the others.
//   5. Repeated measures (models 9, 27, 28, 29, 64, 66, 68, 69, 70, 71, 72,
//      116, 130) are not a copy of this: GenotiposRepetidos.h drives this
//      frame from one row of labels per model (model 63, the repeatability
//      model, has its own lines and calls this frame itself). A covariate
//      model (119, 127, 128, 129; next the half-sib and cross covariate
//      models) forms its adjustment with Covariavel.h, gives secao1 no mean
//      line, writes the three covariate lines after it and passes the
//      adjusted mean to secao2.
//   6. Adding a clone model: its file as in 2-3, its header with the routine
//      (`void RESOLVERNN(int unit)`), and its routine named in its catalogue
//      row ({U, SOLUCAONN::RESOLVERNN}, Despacho.cpp).
//
// A printed value that is not a finite number (a zero mean, a zero variance
// sum, a negative argument of a square root) is written as the run-time's
// formatting writes it, and the error file (and the console) gets one
// warning line naming the line's label or the table, so such a report never
// passes for a clean one.
#include <initializer_list>
#include <string_view>

#include "relatorio/Relatorio.h"

namespace genotipos {

// ---- section 1 ---------------------------------------------------------------

// Section 1: its heading (on every call, both runs), then the model's
// `estimativas` when METODOANALISE is "R", else its `dadas` lines. Values
// that are not finite are named in the error file.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// Writes the lines in their order (value or ratio lines), naming each value
// that is not finite in the error file.
void linhasEscrever(int unit, std::initializer_list<RELATORIO::Linha> linhas);

// The rewrite of H2DADO that some models make after section 1 (a value that
// only the next call of the routine, on the heterogeneous-variance run,
// reads): 0.75·VARA/VARRESIDUAL when METODOANALISE is "R", else
// 0.75·h/(1 - 0.25·h - c...) of the H2DADO h on entry, the given proportions
// `subtraidas` taken away from left to right.
void h2dadoReescrever(std::initializer_list<double> subtraidas);

// ---- section 2 ---------------------------------------------------------------

// A model's genotype table: its title, the two literals of its column
// heading (written one after the other on one line) and how many characters
// of a genotype's code a row prints (7 or 8).
struct Tabela {
    std::string_view titulo;
    std::string_view cabecalhoCodigo;   // "  Ordem   Clone" and the like
    std::string_view cabecalhoValores;  // "          g      u + g      Ganho Nova Média" and the like
    int larguraCodigo = 7;
};

// Section 2: its heading, every genotype j in slot NINDIVIDUOS + j with its
// code, index and value A(j), ranked by INSERIRORDENADO (descending, equal
// values in genotype order), and the table: Ordem, code, g, u + g, Ganho and
// Nova Média, the mean `media` added (MEDIAGERAL, or a covariate model's
// adjusted mean). Call it after the capacity check.
void secao2(int unit, const Tabela& tabela);
void secao2(int unit, const Tabela& tabela, double media);

}  // namespace genotipos
