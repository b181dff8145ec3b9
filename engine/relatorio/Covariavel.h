#pragma once
// The covariate adjustment of a report: every report of a covariate model
// (one of the covariate readers, NFATOR7 = 1) shows its means at the mean
// covariate, not at a covariate of 0.
//
// The covariate is not centred: the equations fit BETACOVARIAVEL·x(i) for
// record i, so the block solutions, and MEDIAGERAL formed from them, are
// levels at x = 0. A report therefore forms, on entry and on every call
// (the heterogeneous-variance run's too, whose BETACOVARIAVEL is its own
// while MEDIAGERAL is still the first solution's):
//   COVMEDIO   = (x(1) + ... + x(NINDIVIDUOS)) / NINDIVIDUOS, summed in record order;
//   BMEDIOCORR = BETACOVARIAVEL·COVMEDIO + MEDIAGERAL,
// uses BMEDIOCORR wherever its model adds or divides by the general mean,
// and prints the three lines of linhasEscrever where its model's section 1
// had the mean line. Nothing of it outlives the call: MEDIAGERAL and
// BETACOVARIAVEL are left as they are.
//
// How a covariate model calls it (engine/models/Solucao127.cpp is the
// example):
//   const covariavel::Ajuste aj = covariavel::ajustar();
//   genotipos::secao1(unit, {lines without the mean}, {given without the mean});
//   covariavel::linhasEscrever(unit, aj);
//   ...
//   genotipos::secao2(unit, TABELA, aj.BMEDIOCORR);
// A report that works from one record's observation takes the record's own
// covariate term, covariavel::termo(i), out with the other fitted effects.
//
// Without a covariate column (NFATOR7 = 0) both terms are 0: COVMEDIO is 0,
// BMEDIOCORR is MEDIAGERAL and every record's term is 0.
#include <string_view>

namespace covariavel {

struct Ajuste {
    double COVMEDIO = 0.0;    // mean covariate of the records
    double BMEDIOCORR = 0.0;  // the general mean at the mean covariate
};

// The adjustment from the records' covariates, BETACOVARIAVEL and MEDIAGERAL
// as they stand.
Ajuste ajustar();

// The three lines that take the place of the mean line: "   Media geral = "
// (no accent) with BMEDIOCORR, "   Beta        = " with BETACOVARIAVEL and
// "   Media Cov   = " with COVMEDIO.
void linhasEscrever(int unit, const Ajuste& ajuste);

// The covariate term of record i, BETACOVARIAVEL·INDIVIDUOFATOR7(i); 0
// without a covariate column.
double termo(int i);

}  // namespace covariavel
