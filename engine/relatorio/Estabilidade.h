#pragma once
// The stability frame: what the reports of genotypes tested at several
// locations share after their own section 1 (models 51 to 54, the augmented
// blocks 75 and 77, the harvests 55, 62, 78 and 79 with the harvests' texts,
// and the other stability reports that rank genotypes within environments:
// generations, locations with checks or repeated measures).
//
//   secao1             the section-1 heading and one of two line tables: the
//                      model's estimate lines when METODOANALISE is "R", its
//                      given proportions otherwise (also in the
//                      heterogeneous-variance run, which sets "B": the frame
//                      never tests MODOBLUPHET, so that copy is complete)
//   locaisPorGenotipo  l, genotype-by-location cells per genotype
//   celulasPorGenotipo the same quotient not rounded to single precision
//   parametros         the section-1 values the models form alike (h2g and
//                      its error, h2mg, Acgen, rgloc, CVgi%)
//   ensaioFator4       the inputs below, taken from the run-wide tables of a
//                      model whose genotype-by-location cells are its
//                      factor-4 levels (51 to 54), its means from the blocks
//                      or (Medias::PrimeiroRegistro) from the first records
//   secao2Fator4       from the capacity check to the close, for 51 to 54
//   selecao            section 2 after its heading: the genotypes ranked over
//                      all locations (u+g+gem), ranked within each location
//                      (g+ge, with the location mean M(L) = BMEDIOLOCAL), the
//                      three stability and adaptability tables (MHVG, PRVG,
//                      MHPRVG), the genotype-by-location effects and the
//                      location means
//   todosLocais, porLocal, interacoes, mediasLocais
//                      those tables one by one, for the reports that rank the
//                      genotypes over and within environments without the
//                      stability measures (the multi-generation index
//                      reports, relatorio/IndiceGeracoes.h)
//
// How a report uses it (engine/models/Solucao51.cpp is the example):
//   const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
//   estabilidade::secao1(unit, {estimate lines}, {given lines});
//   estabilidade::secao2Fator4(unit);   // capacity check, section 2, close
// where secao2Fator4 is
//   RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
//   RELATORIO::SECAO2TITULO(unit);
//   estabilidade::selecao(unit, estabilidade::ensaioFator4(), textos);
//   RELATORIO::RELATORIOFECHAR(unit);
// (a report with a section of its own after these tables, model 62's
// individuals, calls those steps itself).
// A report whose cells, locations or genotype values come from elsewhere
// (cells of the unit-by-location block) fills an Ensaio of its own; where
// its headings speak of harvests (textosSafras) or generations it passes
// those texts. The sums, the measures and the row layouts exist once, here:
// a report whose means are formed otherwise (a location mean not taken from
// its blocks) passes them in through the Ensaio (MEDIAGERAL, mediasLocais),
// never copies a table. The trials with checks among their fixed levels
// (model 153) take both means from the first records' fixed levels:
// ensaioFator4(Medias::PrimeiroRegistro).
//
// The measures, on the scale of the genotypic value of genotype f at
// location L through its cell m, VG = (g(f) + ge(m)) + M(L):
//   MHVG   = n(f) / sum 1/VG           harmonic mean of the genotypic values
//   PRVG   = sum (VG / M(L)) / n(f)     mean of the values relative to the
//                                       location means
//   MHPRVG = n(f) / sum (M(L) / VG)     harmonic mean of those relative values
// over the n(f) cells of the genotype (a genotype missing from a location is
// neither imputed nor penalised). The *MG columns are the measure times the
// general mean. No quotient is guarded: a location mean or a genotypic value
// of 0 gives a value that is not a finite number, which is ranked behind
// every finite one, printed as such, and named by one warning line in the
// error file per table.
//
// The rankings use the ranked list of the report frame on the record slots
// above NINDIVIDUOS: slot NINDIVIDUOS + f for genotype f, NINDIVIDUOS + m for
// cell m (INDIVIDUOCODIGO, INDIVIDUOFAMILIA, INDIVIDUOLOCALFAM and
// INDIVIDUOVALOR are written there before each table ranks them), so the
// record arrays must hold NINDIVIDUOS + the larger of the number of
// genotypes and of cells (the sizing of the tables guarantees it). Nothing
// else of the run-wide state changes; the frame keeps no state of its own.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "relatorio/Relatorio.h"

namespace estabilidade {

// ---- section 1 ---------------------------------------------------------------

// The section-1 heading, then the `estimativas` lines when METODOANALISE is
// exactly "R" and the `dadas` lines otherwise. A line whose value is not a
// finite number adds a warning naming its label to the error file.
void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas);

// l = NFATOR4 / NFAMILIAS, the mean number of locations per genotype: each
// count taken as a single-precision real and the quotient kept as such (not
// truncated), so l is fractional when the genotypes are unevenly spread.
double locaisPorGenotipo();
// nc / ng = NFATOR4 / NFAMILIAS with each count through single precision
// (exact below 2^24) and the quotient formed in double precision, as the
// repeated-measures reports divide the interaction by it.
double celulasPorGenotipo();

// The values of section 1 that the stability models form alike from the
// components (VARA, VARQ, VARRESIDUAL), given the model's own phenotypic
// variance and the plot variance its h2mg divides by the number of blocks b:
struct Parametros {
    double H2G;     // VARA / VF
    double H2G_DP;  // its standard error, sqrt(8 H2G / NINDIVIDUOS)
    double H2MP;    // h2mg = VARA / (VARA + Vparc/b + VARQ/l + VARRESIDUAL/(n b)), n = ARVOREMAXIMA
    double ACGEN;   // sqrt(H2MP)
    double RGLOC;   // VARA / (VARA + VARQ), the genotypic correlation across locations
    double CVGI;    // 100 sqrt(VARA) / MEDIAGERAL
};
// A model without a plot term passes Vparc = 0: the term then adds exactly 0.
Parametros parametros(double VF, double Vparc);

// ---- section 2 ---------------------------------------------------------------

// A fixed block: its location and its solution.
struct Bloco {
    int local;
    double efeito;
};

// A genotype-by-location cell: its location, its genotype, its code and its
// effect ge.
struct Celula {
    int local;
    int genotipo;
    std::string_view codigo;
    double ge;
};

// What the tables need of a trial. Genotypes, locations and cells are
// numbered from 1 in the order given (index + 1); every cell's location and
// genotype lie within them, and every location has at least one block.
struct Ensaio {
    std::vector<std::string_view> genotipos;  // genotype codes
    std::vector<double> g;                    // genotype effects, one per genotype
    std::vector<std::string_view> locais;     // location codes
    std::vector<Bloco> blocos;                // every fixed block, in its order
    std::vector<Celula> celulas;              // every cell, in the order registered
    double MEDIAGERAL = 0.0;                  // general mean
    double VARA = 0.0;                        // genotype variance
    double VARQ = 0.0;                        // genotype-by-location variance
    // The location means M(L), one per location, when they are not the
    // means of the locations' blocks; empty: each is the plain mean of the
    // solutions of its blocks.
    std::vector<double> mediasLocais;
};

// Where the means of section 2 come from.
enum class Medias {
    Blocos,           // MEDIAGERAL as the solution left it; M(L) the mean of L's block solutions
    PrimeiroRegistro  // the fixed-level solution B(INDIVIDUOBLOCO(1)) of record slot 1 (the first
                      // record of the first location) for MEDIAGERAL; for M(L) the solution of the
                      // fixed level of L's first record (file order within L, INDIVIDUOLOCAL) whose
                      // solution is not exactly 0, and 0 when all are
};

// The trial of a report whose cells are its factor-4 levels: genotypes
// FAMILIACODIGO with A, locations LOCALCODIGO, blocks BLOCOLOCAL with B,
// cells FATOR4LOCAL, FATOR4FAMILIA, FATOR4CODIGO with Q, MEDIAGERAL, VARA and
// VARQ. The codes are views into the run-wide tables. With
// Medias::PrimeiroRegistro the general and the location means are taken from
// the records as told there (the run-wide MEDIAGERAL is not changed: a
// report that leaves that mean for the genotypic-value file sets it).
Ensaio ensaioFator4(Medias medias = Medias::Blocos);

// The titles and headings of the tables: by default those that speak of
// locations.
struct Textos {
    std::string_view todos = "Seleção de Genotipos - Todos Locais";
    std::string_view porLocal = "Seleção de Genotipos por Local";
    std::string_view cabecalhoPorLocal = " Local    Ordem Genotipo";
    std::string_view interacao = " Interacao ge";  // empty: the heading alone, no title
    std::string_view cabecalhoInteracao = " Codigo         ge";
    std::string_view medias = " Média dos Locais";
    std::string_view cabecalhoMedias = "  Local      Media";
};

// The texts of a trial measured at several harvests, each read as a
// location (models 55, 62, 78, 79): "Todas Safras", "por Safra" and the
// harvest heading; the interaction table as for locations; the title and
// heading of the harvest means, which differ from model to model, given.
Textos textosSafras(std::string_view medias, std::string_view cabecalhoMedias);

// Everything after section 1 of a report whose cells are its factor-4
// levels (models 51 to 54, and with their own texts the augmented blocks
// and the harvests): the capacity check (message on the console), the
// section-2 heading, selecao(unit, ensaioFator4(), t), and the close of the
// unit.
void secao2Fator4(int unit, const Textos& t = {});

// Section 2 after its heading, in this order: the genotypes over all
// locations, the genotypes within each location (forming the location means
// and the stability sums), the MHVG, PRVG and MHPRVG tables, the
// genotype-by-location effects and the location means.
void selecao(int unit, const Ensaio& e, const Textos& t = {});

// The tables of selecao one by one, with the same rows.
// The genotypes over all locations, ranked by g, with u+g+gem.
void todosLocais(int unit, const Ensaio& e, const Textos& t = {});
// The genotypes within each location, ranked by g+ge; returns the location
// means M(L), L = 1..locations, as element L - 1.
std::vector<double> porLocal(int unit, const Ensaio& e, const Textos& t = {});
// The genotype-by-location effects, in the cells' order.
void interacoes(int unit, const Ensaio& e, const Textos& t = {});
// The location means, in the locations' order.
void mediasLocais(int unit, const Ensaio& e, const std::vector<double>& BMEDIOLOCAL, const Textos& t = {});

}  // namespace estabilidade
