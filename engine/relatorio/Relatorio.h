#pragma once
// The report frame that every mixed-model report routine follows, and the
// ranked list behind every selection table.
//
// A report routine appends its model's sections to a report channel that
// is already open and closes it at the end:
//
//   SECAO1TITULO        "1. Componentes de Variância ( REML Individual )"
//   secao1Ramo          which lines section 1 holds: the estimated
//                       components, the given proportions, or none (the
//                       heterogeneous-variance re-run)
//   VALORESCREVER       one value line   (A,F15.6): 17-character label, value
//   RAZAOESCREVER       one ratio line   (A,F15.6,A,F7.4): ... " +- " error
//   linhasEscrever      a model's table of such lines, in its order
//   CAPACIDADEVERIFICAR the family slots above the records must exist
//   SECAO2TITULO        "2. Componentes de Média ( BLUP Individual ) "
//   TABELATITULO        a table's title and its column heading
//   listaLimpar, INSERIRORDENADO, Caminhada
//                       the ranked list of a table and the walk that gives
//                       each row its Ordem, Ganho, Nova Média and Ne
//   RELATORIOFECHAR     closes the channel
//
// The labels of a model's lines are literals in the model's own file
// (engine/models/SolucaoNN.cpp); the frames keep the headings and row
// layouts they share; every number goes through the run-time's formatted
// output. A model routine therefore reads as its formulas and a list of
// calls to these steps (the half-sib frame, MeiosIrmaos.h, shows how).
//
// Names: the system's own names keep their capitals (SECAO1TITULO,
// INSERIRORDENADO, the walk's N, ASOMA, AMEDIO, NMAES, NMEDIO, N2SOMA,
// TAMANHOEFETIVO); the helpers this frame adds for itself are
// lowerCamelCase. A write into another module's state is qualified
// (INDIVIDUOS::INDIVIDUOPRIMEIRO = ...), never hidden behind `using`.
//
// The ranked list lives in the record arrays: slots 1..NINDIVIDUOS are the
// records, the slots after them hold the families (parents) and other
// levels a table ranks; INDIVIDUOVALOR is the key, INDIVIDUOPROXIMO the
// link to the next slot (0 ends the list) and INDIVIDUOPRIMEIRO the head.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>


namespace RELATORIO {

// ---- section 1 -------------------------------------------------------------

// The section-1 heading, layout (/,/,A,/). Routines of the half-sib frame
// write it only on the main run (MODOBLUPHET = 0); the caller decides.
void SECAO1TITULO(int unit);

// Which lines section 1 holds, by METODOANALISE and MODOBLUPHET:
enum class Secao1 {
    Estimada,  // METODOANALISE = "R": the model's estimate lines, on both runs
    Dada,      // given proportions on the main run: the proportions and the mean
    Omitida    // given proportions in the re-run: no line; the working
               // coefficient still comes from the components
};
Secao1 secao1Ramo();

// A value line: the 17-character label and the value in F15.6.
void VALORESCREVER(int unit, std::string_view rotulo, double valor);
// A ratio with its standard error: label, value in F15.6, " +- ", error in F7.4.
void RAZAOESCREVER(int unit, std::string_view rotulo, double valor, double erro);
// The standard error of a heritability over the records:
// sqrt(fator * razao / NINDIVIDUOS), the factor given by the model.
double erroPadrao(double fator, double razao);

// One line of a model's section 1: a value line, or a ratio line when it
// carries the standard error of its value. A model lists its lines as a
// table of these, label and formula side by side:
//   {"   Va          = ", VARA}, {"   h2a         = ", H2A, H2A_DP}, ...
struct Linha {
    std::string_view rotulo;
    double valor;
    std::optional<double> erro = std::nullopt;
};
// Writes the lines in their order, each with VALORESCREVER or RAZAOESCREVER.
void linhasEscrever(int unit, std::initializer_list<Linha> linhas);

// ---- capacity check --------------------------------------------------------

// When NFAMILIAS + NINDIVIDUOS > MAXINDIVIDUOS the family slots that the
// tables rank do not exist: the message goes to `unidadeMensagem` (the error
// file or the console, as the model says) and also to the end of the report
// on `unidadeRelatorio`, so the report itself shows why it is cut short; the
// run then stops with a non-zero exit status.
void CAPACIDADEVERIFICAR(int unidadeMensagem, int unidadeRelatorio);

// ---- section 2 and its tables ----------------------------------------------

// The section-2 heading, layout (/,/,/,A); written on both runs.
void SECAO2TITULO(int unit);

// A table's title, layout (/,/,/,A), then its column heading: the texts one
// after another on one line, preceded by `linhasEmBranco` (2 or 3) empty lines.
void TABELATITULO(int unit, std::string_view titulo, int linhasEmBranco,
                  std::initializer_list<std::string_view> cabecalho);

// Empties the list before a table: the head and the links of slots 1..ultimo.
void listaLimpar(int ultimo);

// Inserts slot I, whose INDIVIDUOVALOR is set, at its place in the list:
// descending order, after every entry of equal value, so equal values keep
// their order of insertion. A value that is not a finite number (NaN or
// infinite) goes to the end of the list, behind every finite value, so it
// never displaces the finite entries nor their Ganho and Nova Média.
// The list is thus a stable descending sort of the entries. An insertion
// finds its place in an ordered index kept beside the list (O(log n)), not
// by walking from the head; a list changed by other means while it held
// entries is walked instead until it is next emptied.
void INSERIRORDENADO(int I);

// Inserts the slots in the order given, with the same result as calling
// INSERIRORDENADO for each in turn. Into an empty list this is one stable
// sort of the entries (the report tables rank tens of thousands of records);
// into a list that already holds entries, one insertion after the other.
void inserirOrdenados(const std::vector<int>& slots);

// Walk of one table, from the head along the links. Each step moves to the
// next entry and sets its selection columns:
//   for (RELATORIO::Caminhada w(comNe); w.proxima();) { ... w.I, w.N ... }
// `comNe` (individual tables) counts the rows per family for Ne.
class Caminhada {
public:
    explicit Caminhada(bool comNe);
    bool proxima();  // false once the list has been walked

    int I = 0;                    // slot of the current entry
    int N = 0;                    // rows so far: the Ordem
    double ASOMA = 0.0;           // sum of the values of those rows
    double AMEDIO = 0.0;          // ASOMA / N: Ganho
    double NMAES = 0.0;           // families represented so far
    double NMEDIO = 0.0;          // N / NMAES
    double N2SOMA = 0.0;          // sum over families of (rows of the family)^2
    double TAMANHOEFETIVO = 0.0;  // Ne of the first N individuals

    double valor() const;      // INDIVIDUOVALOR(I)
    double ganho() const { return AMEDIO; }
    double novaMedia() const;  // AMEDIO + MEDIAGERAL

private:
    bool comNe_;
    bool iniciada_ = false;
};

// ---- close -----------------------------------------------------------------

void RELATORIOFECHAR(int unit);

// ---- helpers for the model routines ----------------------------------------

// The effect of level k of a solution vector, 0 when the record has no such
// level (k < 1): index 0 is never read.
template <class Vetor>
double efeito(const Vetor& v, long k) {
    return k >= 1 ? static_cast<double>(v(k)) : 0.0;
}

// The frame keeps no run-wide state of its own (the list lives in the
// record arrays); reset() exists so that every module can be reset alike.
void reset();

}  // namespace RELATORIO
