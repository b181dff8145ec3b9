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
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dados/Individuos.h"
#include "runtime/Formato.h"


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

// The denominator a - b1 - b2 - ... of a weight (a residual share over the
// given proportions, a residual less a share of Va), subtracted left to
// right, and 0 when it is zero up to rounding: within 64 units of the last
// place of |a| + |b1| + |b2| + ..., the rounding that the operands' own sums
// carry (equal proportions that leave 4.4E-16). A weight over it is then not
// finite and prints as such, never as a huge number in asterisks.
double diferenca(double a, std::span<const double> subtraendos);
inline double diferenca(double a, std::initializer_list<double> subtraendos) {
    return diferenca(a, std::span<const double>(subtraendos.begin(), subtraendos.size()));
}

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

// linhasEscrever, and one warning in the error file (avisoNaoFinito) for
// each line whose value or standard error is not a finite number.
void linhasConferidas(int unit, std::initializer_list<Linha> linhas);

// Section 1 of the reports that write their whole report on both runs (they
// do not read MODOBLUPHET): the heading, then the `estimativas` lines when
// METODOANALISE is "R", otherwise the `dadas` lines. A line whose value (or
// standard error) is not a finite number adds one warning naming its label
// to the error file.
void secao1Escrever(int unit, std::initializer_list<Linha> estimativas, std::initializer_list<Linha> dadas);

// The one warning of every report and tool: a line in the error file saying
// that a value written under `onde` (a line's label, its blanks and closing
// "=" left out, or a table's title) is not a finite number, so that a report
// full of NaN does not pass for a clean result. The run goes on. Nothing when
// the error file is not open or is the console.
void avisoNaoFinito(std::string_view onde);

// ---- capacity check --------------------------------------------------------

// When NFAMILIAS + NINDIVIDUOS (+ `alem`) > MAXINDIVIDUOS the family slots
// that the tables rank (and the `alem` slots that some tables rank after
// them) do not exist: the message goes to `unidadeMensagem` (the error file
// or the console, as the model says) and also to the end of the report on
// `unidadeRelatorio`, so the report itself shows why it is cut short; the
// run then stops with a non-zero exit status. The message names the records
// and the families only.
void CAPACIDADEVERIFICAR(int unidadeMensagem, int unidadeRelatorio, int alem = 0);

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

// The entries in the order the ranked list gives them: the finite values
// in a stable descending sort, then the values that are not finite in the
// order given. For rankings kept outside the record arrays (the permanent
// individuals of the repeated-measures reports).
std::vector<int> ordemDoRanking(const std::vector<int>& entradas, const std::function<double(int)>& valor);

// Ne of the first N rows of an individual table: 4N / (k + 3 + s2/k), k
// the mean and s2 the variance of the number of rows over the families
// represented (4N / (N + 3) while one family holds them all). The caller
// keeps the count of rows per family.
struct TamanhoEfetivo {
    double NMAES = 0.0;           // families represented so far
    double NMEDIO = 0.0;          // N / NMAES
    double N2SOMA = 0.0;          // sum over families of (rows of the family)^2
    double TAMANHOEFETIVO = 0.0;  // Ne of the first N individuals

    // One more row, of a family that held `contagem` rows before it.
    void familiaContar(double contagem);
    // Ne of the first N rows.
    void calcular(int N);
};

// Walk of one table, from the head along the links. Each step moves to the
// next entry and sets its selection columns:
//   for (RELATORIO::Caminhada w(comNe); w.proxima();) { ... w.I, w.N ... }
// `comNe` (individual tables) counts the rows per family for Ne in
// FAMILIAS::FAMILIAINDIVIDUOS, which it first sets to 0; a walk without Ne
// leaves that table alone.
class Caminhada : public TamanhoEfetivo {
public:
    explicit Caminhada(bool comNe);
    bool proxima();  // false once the list has been walked

    int I = 0;                    // slot of the current entry
    int N = 0;                    // rows so far: the Ordem
    double ASOMA = 0.0;           // sum of the values of those rows
    double AMEDIO = 0.0;          // ASOMA / N: Ganho

    double valor() const;      // INDIVIDUOVALOR(I)
    double ganho() const { return AMEDIO; }
    double novaMedia() const;  // AMEDIO + MEDIAGERAL

private:
    bool comNe_;
    bool iniciada_ = false;
    std::size_t k_ = 0;  // rows walked along the order of the list as built, while it holds
};

// Ranks the n slots primeiro .. primeiro + n - 1 of one table: the list is
// emptied over the slots 1 .. ultimo, then each slot s of entry j = 1 .. n
// receives INDIVIDUOVALOR(s) = valor(j, s) (which may also set the slot's
// code and index) and the slots enter the list in index order.
template <class Valor>
void slotsRanquear(int ultimo, int primeiro, int n, Valor valor) {
    listaLimpar(ultimo);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int j = 1; j <= n; ++j) {
        const int s = primeiro + j - 1;
        INDIVIDUOS::INDIVIDUOVALOR(s) = valor(j, s);
        slots.push_back(s);
    }
    inserirOrdenados(slots);
}

// The rows of one table: the walk of its list, each row's items given by
// linha(w, itens) and written with `layout`. When a number of a row is not
// finite, one warning naming the table's title goes to the error file
// (avisoNaoFinito).
template <class Itens>
void linhasTabela(int unit, std::string_view titulo, std::string_view layout, Itens linha) {
    bool naoFinito = false;
    std::vector<rt::Item> itens;
    itens.reserve(12);
    const rt::Formato formato(layout);  // parsed once for every row
    for (Caminhada w(false); w.proxima();) {
        itens.clear();
        linha(static_cast<const Caminhada&>(w), itens);
        for (const rt::Item& item : itens) {
            const double* x = std::get_if<double>(&item.value());
            naoFinito = naoFinito || (x != nullptr && !std::isfinite(*x));
        }
        rt::write(unit, formato, itens);
    }
    if (naoFinito) avisoNaoFinito(titulo);
}

// The table of parents every half-sib progeny report writes: each family's
// common parent in slot NINDIVIDUOS + f (its code, f, and A(f) itself, not
// q·A(f)), ranked, under "Seleção de Genitores" with Ganho and Nova Média.
// A report that ranks the families under another name gives its own title
// and heading texts (the full-sib progenies: "Seleção de Progenies", g),
// and the edit descriptor of the codes (`codigo`: "A7", or "A" for the
// whole code). A value that is not a finite number adds one warning naming
// the title to the error file (not with `avisos` false). Nova Média adds MEDIAGERAL,
// or the `media` given (the mean at the mean covariate of the covariate
// reports). A parent's value is A(f), or `valor`(f) where given (the
// families of several populations carry their population's effect).
// Returns the parent slots in family order; the list holds them ranked.
std::vector<int> tabelaGenitores(
    int unit, std::string_view titulo = "Seleção de Genitores",
    std::initializer_list<std::string_view> cabecalho = {"  Ordem Genitor", "          a      Ganho Nova Média"},
    bool avisos = true, std::string_view codigo = "A7", std::optional<double> media = std::nullopt,
    double (*valor)(int f) = nullptr);
// ... under "Seleção de Genitores" with the heading `cabecalho` (before
// "          a      Ganho Nova Média") and the codes written with `codigo`.
std::vector<int> tabelaGenitores(int unit, std::string_view cabecalho, std::string_view codigo);
// ... with Nova Média from `media`.
std::vector<int> tabelaGenitores(int unit, double media);

// ---- close -----------------------------------------------------------------

void RELATORIOFECHAR(int unit);

// ---- values that are not finite numbers ---------------------------------------

// True when one of the numbers among `itens` is not finite.
bool temNaoFinito(std::span<const rt::Item> itens);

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
