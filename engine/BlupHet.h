#pragma once
// The heterogeneous-variance run (record 23 "S"): the last step of an
// analysis, after the model's report and the run control's <base>_Vnn.Fam.
//
// What it does for a model is the `segunda` column of the model's catalogue
// row (Despacho.h); for a model whose column is empty it writes one line
// saying so in the error file and the run completes as usual. Otherwise, in
// order:
//   1. given mode: METODOANALISE := "B", so nothing is estimated again and
//      the reports run again take their given-proportion branches;
//   2. the names <base>_Het_Vnn.Dev and .Efe;
//   3. (Solucao) VARFENOTIPICA := the sum of the components, and the second
//      solution with one residual variance per genetic unit
//      (SOLUCAO::PROBLEMASOLUCAOHET, SolucaoHet.h), which writes those files;
//   4. MODOBLUPHET := 1;
//   5. (Relatorio) the model's report once more, on the unit received (the
//      .Het file, where the REML driver wrote its per-genotype table), which
//      the report closes;
//   6. (Fam) after more than 5000 REML iterations, the warning line at the
//      end of the .Het file (reopened for appending when the report has
//      closed it); then <base>_Het_Vnn.Fam (ARQUIVOFAMILIAS::GRAVARHET).
// The variance components, B, MEDIAGERAL, VARFAM and DEVIANCIA keep the
// main run's values throughout. It writes nothing on the console and asks
// nothing; a stop inside it (a name too long or on an input file, a full
// store, a report's capacity check) ends the run with a non-zero exit and
// keeps every file written before.
//
// State: the three names below, kept for the run; reset() empties them.
#include <string>
#include <vector>

#include "runtime/Vetor.h"

namespace BLUP_HET {

inline std::string ARQDEVHETNOME;  // <base>_Het_Vnn.Dev
inline std::string ARQEFEHETNOME;  // <base>_Het_Vnn.Efe
inline std::string ARQFAMHETNOME;  // <base>_Het_Vnn.Fam

// ARQHET: the unit of the .Het file (open) on the REML path, -1 otherwise;
// FATOREFEITO and DIVISORVARIANCIA: the model's coefficients; ARQNOME: the
// data file; ARQRELNOME: the name the run control last built (its .Fam), which
// reaches the second report of the models whose report takes it.
void BLUPHET(rt::Inteiro2 MODELO, int ARQHET, double FATOREFEITO, double DIVISORVARIANCIA,
             const std::string& ARQNOME, const std::string& ARQRELNOME);

// The files the second run of the model writes for the data file ARQNOME
// (its `segunda` column: .Dev and .Efe with the second solution, .Fam with
// the genotypic values); none for a model without such a run.
std::vector<std::string> arquivos(rt::Inteiro2 MODELO, const std::string& ARQNOME);

// Those names are also the main outputs of another data file: <base>_Het_Vnn.Fam
// is what <base>_Het.<ext> (any extension, or none, as the naming rule cuts
// it off) writes for its trait nn. So each data file's outputs are kept from
// the other's run in both directions, by two checks made when the run
// starts, before anything is written; each stops naming both files and
// asking to rename one.
//
// The second run of ARQNOME (record 23 "S") beside a data file whose base is
// <base>_Het; nothing for a model whose second run writes no file.
void conferirOutroArquivo(rt::Inteiro2 MODELO, const std::string& ARQNOME);
// The main run of ARQNOME, whose base is <outra>_Het, beside a data file
// whose base is <outra>: of the run's outputs (`saidas`, by the names its
// steps give them), those that a second run of that file may write, with
// whichever model it takes (<outra>_Het_Vnn.Dev, .Efe and .Fam). Nothing
// for a base without _Het at its end, nor for a run that writes none of
// those names (a tool's <base>.Res).
void conferirSegundaDeOutroArquivo(const std::vector<std::string>& saidas, const std::string& ARQNOME);

void reset();  // back to the state at process start

}  // namespace BLUP_HET
