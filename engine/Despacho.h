#pragma once
// The model catalogue: every fact about a model number is a column of its
// row, and the dispatches that act on the row.
//
// From a model number to what it runs: its row in Despacho.cpp (search for
// `/* 120 */`). The columns, left to right:
//   par        the genetic coefficients (DIVISORVARIANCIA, FATOREFEITO) the
//              run control sets from it (coeficientes). SemPar: the model has no data reader and
//              takes no REML/BLUP path (no .Dev, .Efe, .Het), and its report
//              is named <base>.Res instead of <base>_Vnn.Res;
//   leitor     the data reader (ENTRADADADOS::DADOS...) the first dispatch
//              runs on the data file;
//   donos      for every code column the reader reads, what owns its codes:
//              levels of their own, or levels that belong to one level of
//              each of up to three other columns (a cell of one genotype at
//              one location, a cross of one male and one female), with why
//              where the model leaves a nesting open, or its plot column
//              holds no plot, and its codes are taken as levels of their
//              own. A code belongs to every level that holds it: an ordinary
//              plot to the genetic unit whose plants it holds
//              (parcela(ParcelaDaFamilia)), a permanent plant to its family
//              and to the level of the plot column it stands in
//              (f4(PlantaNaParcela)), or the row says why not (semParcela).
//              The reader stops on a record that brings a level with another
//              owner ("0" is nobody's). Written as a named set of the columns
//              every reader of its kind reads (Unidades, UnidadesComPai,
//              UnidadesLocais...) followed by one term per other column:
//              parcela(ParcelaDaFamilia), f4(celula(Familia)). The catalogue
//              tests fail on a column the reader reads without a decision, on
//              a plot column neither tied nor said why, and on a permanent
//              plant that no level of the row's plot holds without a reason;
//   pedigree   the pedigree steps (PASSOSPEDIGREE); Completa also makes the
//              solution's genetic block run over every pedigree member;
//   relatorio  the report's argument list and, once built, its routine
//              (SOLUCAOnn::RESOLVERnn in engine/models/SolucaoNN.cpp), with
//              COEFMODELO for the shared routines of 170 to 179; Nenhum: no
//              model section after the run summary; Laco: the run control's
//              outer loop of weighted passes calls the routine after every
//              pass, flagged final in the last call only (model 183;
//              TAVORAM::lacoExterno);
//   fatos      the yes-or-no facts (Fato below): the .Fam file, the location
//              interaction, the diallel, fixed plots, the parameter fix-ups,
//              a genotype required on every record, the readers' rules that
//              are no tie;
//   segunda    the steps of the heterogeneous-variance run (record 23 "S")
//              for the model (Segunda below). Empty: the model has no such
//              run; record 23 "S" then writes one line saying so in the
//              error file and the run completes as usual.
// The run control reads the row of its model and hands the parameter file's
// reader the rules it needs from it (regrasParametros); the solution reads
// the flags the first dispatch copies from it into SOLUCAO::fatosModelo; the
// heterogeneous-variance run (BLUP_HET::BLUPHET) reads the `segunda` column.
// No other code tests a model number.
//
// Adding a model's report (every new report frame follows these steps):
//   1. A thin file engine/models/SolucaoNN.cpp/.h that calls its frame (copy
//      Solucao01.cpp for a half-sib model, Solucao02.cpp for a genotype
//      model, Solucao09.cpp for a repeated-measures genotype model; the
//      habits are in relatorio/MeiosIrmaos.h).
//   2. Its routine named in the model's row: {UF, SOLUCAONN::RESOLVERNN}.
//   3. In the same row, the model joins the heterogeneous-variance run by
//      the last column, as its number says:
//        SolucaoRelatorioFam                    1-100, 107-112, 114-125,
//                                               127-148, 180-182
//        Segunda::Solucao | Segunda::Relatorio  163 (no _Het_ .Fam)
//        left empty                             149-162, 164-179, 183-200
//                                               and the tools 101-106, 113
//      (126, which has no report, is already SolucaoFam.) Nothing else
//      changes: the run calls the same routine with the same arguments
//      again, on the .Het unit instead of the report's, after it has set
//      METODOANALISE to "B" and MODOBLUPHET to 1 and solved again. So the
//      routine must take its given-proportion branch from METODOANALISE
//      (it then reads the proportions its first run left, H2DADO included),
//      read MODOBLUPHET where the model's description says so (1: the
//      shorter form of the re-run), and close the unit it received.
//      The catalogue test (tests/test_dados_despacho.cpp,
//      HeterogeneousVarianceRunOfEveryModel) fails while a model whose
//      report is built lacks its steps, or a model has a step outside its
//      set; tests/test_bluphet_execucao.cpp shows a test of a second report
//      through the engine.
//   4. Every other column of the row is already filled in.
// A new fact about model numbers is a new column or Fato, set in the rows
// it applies to and checked against its own list in
// tests/test_dados_despacho.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "Parametros.h"
#include "dados/EntradaDados.h"
#include "runtime/Vetor.h"

namespace DESPACHO {

// ---- the columns -----------------------------------------------------------
// The pair of genetic coefficients (DIVISORVARIANCIA, FATOREFEITO).
enum class Par { SemPar, P4, P2, P1 };  // none (no reader, no solution); 4, 0.5; 2, 0.5; 1, 1
// The pedigree steps: which relationship inverses the pedigree builds.
enum class Pedigree {
    SemPedigree,  // the pedigree file is not read
    Leitura,      // read only; A1 stays the identity
    A0,           // A1 among the genetic units (option 0)
    A0D,          // A1 (option 0) and the dominance inverse D1
    A1D,          // A1 (option 1) and D1
    Completa      // A1 over every pedigree member, who all become genetic units
};
// The arguments a report routine receives (the unit first).
enum class Argumentos {
    Nenhum,  // no report routine
    U,       // ARQREL
    UF,      // ARQREL, FATOREFEITO
    UN,      // ARQREL, ARQNOME
    URF,     // ARQREL, ARQRELNOME, FATOREFEITO
    UFC,     // ARQREL, FATOREFEITO, COEFMODELO
    N,       // ARQNOME
    UB3,     // ARQREL, B1DADO, B2DADO, B3DADO
    UB4,     // ARQREL, B1DADO .. B4DADO
    Laco     // ARQREL, final: the run control's outer loop calls the routine after every pass
};
using Leitor = void (*)(const std::string& ARQNOME);
// Report routines, one type per argument list (index = Argumentos value).
using Rotina = std::variant<std::monostate,                                  // Nenhum
                            void (*)(int),                                   // U
                            void (*)(int, double),                           // UF
                            void (*)(int, const std::string&),               // UN
                            void (*)(int, const std::string&, double),       // URF
                            void (*)(int, double, double),                   // UFC
                            void (*)(const std::string&),                    // N
                            void (*)(int, double, double, double),           // UB3
                            void (*)(int, double, double, double, double),   // UB4
                            void (*)(int, bool)>;                            // Laco
// A model's report: its argument list and, once built, its routine. A
// routine whose type does not match the argument list does not compile.
struct Relatorio {
    Argumentos argumentos = Argumentos::Nenhum;
    Rotina rotina;
    double COEFMODELO = 0.0;  // third argument of the shared routines of 170 to 179
    constexpr Relatorio(Argumentos a = Argumentos::Nenhum) : argumentos(a) {}
    constexpr Relatorio(Argumentos a, double coef) : argumentos(a), COEFMODELO(coef) {}
    template <class F>
    constexpr Relatorio(Argumentos a, F* f, double coef = 0.0) : argumentos(a), rotina(f), COEFMODELO(coef) {
        if (rotina.index() != static_cast<std::size_t>(a)) throw "report routine of the wrong type";
    }
    bool disponivel() const { return rotina.index() != 0; }
};

// The yes-or-no facts of a model, each a bit of the `fatos` column.
enum class Fato : std::uint64_t {
    Fam = 1u << 0,                // the run control writes the genotypic-value file <base>_Vnn.Fam
    SemInteracaoLocal = 1u << 1,  // the solution leaves out block T of the unit-by-location cells
    Dialelo = 1u << 2,            // a record's second parent counts in the residual variance (ZYPAI) and
                                  // the given-mode residual takes F (h2 + c23) in place of F^2 h2 + c23
    ParcelaFixa = 1u << 3,        // the plot block W is fixed: no variance ratio, C2DADO not re-estimated
    TipoIndice = 1u << 4,         // record 3 is also the selection index type TIPOINDICE ("a", "m", "r"
                                  // folded to upper case)
    H2Autofecundacao = 1u << 5,   // record 7's proportion is rescaled by the selfing rate s of record 13:
                                  // h2 / ((3 - s)/2)
    GenotipoExigido = 1u << 6,    // every record names its genotype: "0" in the genotype column is an input
                                  // error of the several-location reader (ENTRADADADOS::genotipoExigido)
    TaxaAutofecundacao = 1u << 7, // record 13 is the selfing rate s of the parents' population, a
                                  // proportion: the parameter file is refused when it lies outside 0 to 1
    // The reader's rules that are no tie (ENTRADADADOS::Regras), for the models whose columns mean:
    CruzamentoDosPais = 1u << 8,  // the factor-4 level is the cross of the record's family (male) and plot
                                  // (female), so the plot column is no plot (its tie is in the `donos` column)
    ZeroUm = 1u << 9,             // the analysed trait is a 0/1 observation: any other value is an input error
                                  // naming its line
    RepeticoesNaFamilia = 1u << 10, // the family column carries the number of repetitions of the treatments:
                                    // every code reads as the same integer
    CombinacaoPlantaPatogeno = 1u << 11,  // the factor-4 level is the combination of the record's family (host
                                          // plant) and plot (pathogen isolate), pathogens met in every block
    ParcelaNaoEParcela = 1u << 12,  // the plot column holds something other than a plot (a cross, a parent, a
                                    // cell, an augmented or random block, a clone, a population, a pathogen, a
                                    // row of the field, a generic factor), or the block column a fixed effect
                                    // that crosses the plots: a plot-column code is met in several blocks by
                                    // design, and the reader does not warn of it
    ProporcaoRegistro25 = 1u << 13,  // record 25 is an inbreeding coefficient (F of the parents, or of the
                                     // females), a proportion: refused outside 0 to 1 or not finite
    ProporcaoRegistro26 = 1u << 14,  // record 26 likewise (F of the males)
    Geracoes = 1u << 15,             // the location column is the selfing generation (S1 to S4, read in either
                                     // case: "s3" is S3) and the tree column its plant count: a count of 0 or
                                     // below is an input error naming the line
    MatrizesParentesco = 1u << 16,   // the report writes the relationship matrices <data file>_Matriz_A1.Txt and
                                     // _Matriz_A.Txt (SOLUCAO184::arquivosMatrizes), checked with the outputs
                                     // the run creates first
    Fator5NoLocal = 1u << 17,        // the factor-5 level lies within one location (a random block of a lattice
                                     // or augmented layout, a genotype-by-location-by-year or -measurement
                                     // level): the several-location reader warns of a code met at two locations,
                                     // whose records it takes as one level
    // How the stop of a broken tie names the columns' roles, where the
    // model names them otherwise than the usual ones (ENTRADADADOS::Nomes):
    GenitoresNumerados = 1u << 18,   // the two parents of a cross are its parent 1 and parent 2
    EntidadesNumeradas = 1u << 19,   // the family, plot, factor-4 and factor-5 columns are the genetic entities
                                     // 1 to 4 (g1 to g4 of the report)
    Safras = 1u << 20,               // the location column is the harvest of one trial (a generation where
                                     // the row says Geracoes): the stops name it so, a level that keeps its code
                                     // at every harvest is tied to its block within each harvest, and the stops'
                                     // advice says that such a code stays the same at every harvest
    GrupoDeDuasLeituras = 1u << 21,  // the plot column is a group read either as the dam within the family
                                     // column's sire or as a common environment of several sires: its codes are
                                     // groups of their own, and the reader warns of a group met with several
                                     // sires (ENTRADADADOS::gruposVerificar)
};
// The steps of the heterogeneous-variance run, each a bit of the `segunda`
// column.
enum class Segunda : unsigned {
    Solucao = 1u << 0,    // the second solution, with its files <base>_Het_Vnn.Efe and .Dev
    Relatorio = 1u << 1,  // the model's report once more, on the .Het unit
    Fam = 1u << 2,        // the iteration warning and the file <base>_Het_Vnn.Fam
};

// A set of the enumerators of E, each a distinct bit.
template <class E>
class Conjunto {
public:
    constexpr Conjunto() = default;
    constexpr Conjunto(E e) : bits_(static_cast<std::uint64_t>(e)) {}
    constexpr bool tem(E e) const { return (bits_ & static_cast<std::uint64_t>(e)) != 0; }
    constexpr bool vazio() const { return bits_ == 0; }
    friend constexpr Conjunto operator|(Conjunto a, Conjunto b) {
        Conjunto r;
        r.bits_ = a.bits_ | b.bits_;
        return r;
    }
    friend constexpr bool operator==(Conjunto, Conjunto) = default;

private:
    std::uint64_t bits_ = 0;
};
constexpr Conjunto<Fato> operator|(Fato a, Fato b) { return Conjunto<Fato>(a) | Conjunto<Fato>(b); }
constexpr Conjunto<Segunda> operator|(Segunda a, Segunda b) { return Conjunto<Segunda>(a) | Conjunto<Segunda>(b); }

// ---- the row ---------------------------------------------------------------
struct Modelo {
    Par par = Par::SemPar;
    Leitor leitor = nullptr;
    ENTRADADADOS::Donos donos{};
    Pedigree pedigree = Pedigree::SemPedigree;
    Relatorio relatorio{};
    Conjunto<Fato> fatos{};
    Conjunto<Segunda> segunda{};

    // The run control's readings of the row.
    constexpr bool temLeitor() const { return par != Par::SemPar; }
    constexpr bool caminhoREML() const { return temLeitor(); }           // the REML/BLUP solution runs
    constexpr bool relatorioComVariavel() const { return temLeitor(); }  // report <base>_Vnn.Res, else <base>.Res
    constexpr bool lacoExterno() const { return relatorio.argumentos == Argumentos::Laco; }
    // The run control's outer loop of weighted passes takes the place of the
    // report call, and writes the run summary itself after its last pass.
    constexpr bool temRelatorio() const {  // a report routine follows the run summary
        return relatorio.argumentos != Argumentos::Nenhum && !lacoExterno();
    }
    constexpr bool temArquivoFamilias() const { return fatos.tem(Fato::Fam); }
};
// The last model number: the catalogue has one row per number from 1 to it.
// Every range of model numbers in the code (the run control's message, the
// front end's tables, the tests' loops) is taken from here; the sweep
// (scripts/regressao.py) reads the rows of the catalogue's source.
int ultimoModelo();
// The row of a model number (an empty row, SemPar and nothing else, outside
// 1 to ultimoModelo()).
const Modelo& modelo(int MODELO);
// The number has a row of the catalogue (1 to ultimoModelo()).
bool modeloExiste(int MODELO);
// What the parameter file's reader checks and fixes up for the model
// (PARAMETROS::lerArquivo): the row's facts TaxaAutofecundacao,
// ProporcaoRegistro25/26, TipoIndice and H2Autofecundacao, its REML path and
// its dominance pedigree steps (A0D, A1D).
PARAMETROS::RegrasModelo regrasParametros(int MODELO);
// The rules of the levels the model's data reader checks: the row's `donos`
// (the ties of a level to its owners), the plot warning's silence and the
// other rules of ENTRADADADOS::Regras.
ENTRADADADOS::Regras regrasLeitura(int MODELO);

// ---- the dispatches ----------------------------------------------------------
// First dispatch: copies the model's facts the solution reads into
// SOLUCAO::fatosModelo (solucaoPreparar) and those the readers read into
// ENTRADADADOS (genotipoExigido, regras) and runs the model's data reader
// on PARAMETROS::ARQNOME (nothing more for models without a reader).
void PRIMEIRODESPACHO(rt::Inteiro2 MODELO);
// The pair of genetic coefficients a row's `par` stands for; none for
// SemPar. The run control sets its run-wide pair from it before the first
// dispatch (a model without a reader keeps the neutral pair 1, 1).
struct Coeficientes {
    double DIVISORVARIANCIA, FATOREFEITO;
};
std::optional<Coeficientes> coeficientes(Par par);
// SOLUCAO::fatosModelo from the model's row.
void solucaoPreparar(rt::Inteiro2 MODELO);
// Pedigree steps of the pedigree models (nothing for the others).
void PASSOSPEDIGREE(rt::Inteiro2 MODELO);
// Report dispatch: calls the model's report routine on unit ARQREL, with the
// run's FATOREFEITO where the routine takes it. A model whose report routine
// is not built yet stops the run with modeloIndisponivel().
void DESPACHORELATORIO(rt::Inteiro2 MODELO, int ARQREL, double FATOREFEITO);
// The second report of the heterogeneous-variance run: the report
// dispatch's routine with its arguments, on unit ARQHET, with the values
// the heterogeneous-variance run received (the run control's FATOREFEITO,
// ARQNOME and ARQRELNOME).
void SEGUNDORELATORIO(rt::Inteiro2 MODELO, int ARQHET, double FATOREFEITO, const std::string& ARQNOME,
                      const std::string& ARQRELNOME);

// The model's routine of the outer loop (Argumentos::Laco) after a pass, on
// unit ARQREL; `final` in the loop's last call only, which writes the
// model's sections. A model without such a routine stops the run with
// modeloIndisponivel().
void PASSOLACO(rt::Inteiro2 MODELO, int ARQREL, bool final);

bool leitorDisponivel(rt::Inteiro2 MODELO);   // the model's data reader is built
bool relatorioDisponivel(rt::Inteiro2 MODELO);  // the model's report routine is built
// Stops the run: the model cannot run yet in this version (message in the
// error file and on standard error, non-zero exit).
[[noreturn]] void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta);

}  // namespace DESPACHO
