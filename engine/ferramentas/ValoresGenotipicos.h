#pragma once
// The genotype-by-trait table of the second-stage analyses (models 101 to
// 104), read back from the genotypic-value files that earlier mixed-model
// runs on the same data file left beside it, one file per analysed trait.
//
// engine/ferramentas/ holds what the second-stage tools share and the tools
// themselves: they run without a data reader and without a mixed-model
// solution, read files of their own and work on small dense matrices, so
// they sit apart from the mixed-model subsystems (dados, solucao,
// relatorio) whose run-wide tables they only size and fill.
//
// The file of trait nn (1 to 99) is <base>_Vnn.Fam, the base named by the
// run control's own rule (PARAMETROS::nomeBase). Its genotype lines come
// first: columns 1-15 the genotype code, column 16 skipped, columns 17-26
// the genotypic value as a fixed-point field with four implied decimals (a
// value written with a point reads as written, 125 reads 0.0125, an empty
// field reads 0). The genotype lines end at the first line whose code
// columns are blank (the blank line before the file's ranking table) or at
// the end of the file; nothing after that line is read.
//
// How a tool uses it:
//
//   valoresGenotipicos::Tabela t = valoresGenotipicos::ler(ARQNOME, PARAMETROS::NUMVARIAVEIS);
//   ... size the run-wide tables for t.nGenotipos() (and t.distintos) ...
//   valoresGenotipicos::registrar(t);   // FAMILIACODIGO(g) = genotype g
//   ... t.valor(k, g): variable k = 1..t.nVariaveis(), genotype g ...
//
// Rules that hold for every tool:
// - variables are numbered 1..n in ascending trait number; every file that
//   exists is a variable, even one without a genotype line;
// - genotypes are numbered in the order in which their codes are first met
//   (files in ascending trait number, lines in file order); codes compare
//   with trailing blanks ignored, case and leading blanks counting;
// - a code listed twice in one file keeps its later value;
// - a trait number of the trial whose file is missing (its run failed or
//   was never made), whatever its position among the trial's traits (1 to
//   the parameter file's number of traits, or to the highest trait found
//   when that is higher), is named in the error file and in the report
//   (unit CONSTANTES::ARQREL, when open): "Aviso: variável <nn> sem
//   arquivo de valores genotípicos (<file> não encontrado); a análise usa as
//   variáveis <list>"; the analysis goes on with the traits found;
// - a genotype missing from the file of some trait is left out of the whole
//   table: the error file gets one line per genotype and file it is missing
//   from ("Genótipo <code> ausente do arquivo <file>: deixado fora da
//   análise"), never a value of 0 in its place;
// - a value field that cannot be read (asterisks, text) or that is not a
//   finite number stops the run with "Erro no arquivo <file>, linha <n>:
//   ..." in the error file; a file that exists but cannot be opened stops it
//   with "Arquivo não encontrado: <file>".
//
// Each file is read once, on unit ARQRES, and closed before the next one.
// The module keeps nothing between calls.
#include <string>
#include <vector>

#include "runtime/Codigo.h"

namespace valoresGenotipicos {

inline constexpr int ARQRES = 9901;      // unit on which each file is read
inline constexpr int MAXVARIAVEIS = 99;  // trait numbers 01..99

// <base>_Vnn.Fam for the data file ARQNOME and trait number nn.
std::string nomeArquivo(const std::string& ARQNOME, int nn);

// One genotype line of a file: its code, its value and its line number.
struct LinhaGenotipo {
    rt::Codigo codigo;
    double valor = 0.0;
    long linha = 0;
};
// The genotype lines of the file `nome`, in file order.
std::vector<LinhaGenotipo> lerArquivo(const std::string& nome);

// The table of one analysis.
struct Tabela {
    std::vector<int> VARIAVEL;          // [k-1]: trait number nn of variable k, ascending
    std::vector<std::string> arquivos;  // [k-1]: the file of variable k
    std::vector<rt::Codigo> codigos;    // [g-1]: code of genotype g, genotypes present in every file
    int distintos = 0;                  // distinct codes over all files, those left out included
    std::vector<double> valores;        // [(g-1) n + (k-1)]: value of variable k for genotype g

    int nVariaveis() const { return static_cast<int>(VARIAVEL.size()); }
    int nGenotipos() const { return static_cast<int>(codigos.size()); }
    double valor(int k, int g) const {
        return valores[static_cast<std::size_t>(g - 1) * VARIAVEL.size() + static_cast<std::size_t>(k - 1)];
    }
};

// Reads every file of ARQNOME's traits 01..99 that exists and builds the
// table; names the missing trait files of a trial of `variaveis` traits and
// lists the genotypes left out in the error file (when it is open). No file
// at all gives an empty table, without a notice.
Tabela ler(const std::string& ARQNOME, int variaveis);

// Appends the table's genotypes to the genotype table FAMILIAS, in table
// order, from NFAMILIAS = 0: the caller has sized the run-wide tables
// (DADOS::ALOCAR) with room for them.
void registrar(const Tabela& tabela);

}  // namespace valoresGenotipicos
