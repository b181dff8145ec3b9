#pragma once
// What the second-stage tools share beyond the run-time layer: the selection
// index, the genetic correlations, the principal components and the genetic
// divergence of the genotypic values, the general statistics of a table of
// variables, the selection under inbreeding and the spatial autocorrelation.
//
//   Linha        the line buffer of the tables whose width grows with the
//                number of traits: a first field, then each further field
//                appended after the buffer's last non-blank character; the
//                line is written blank-padded to 255 characters
//   perguntar    one console question, its answer read from standard input
//                (a batch run pipes its answers); the end of the input stops
//                the run with one line in the error file
//   LeitorLivre  the free-format reads of a tool's input file: values
//                separated by blanks or commas, a read that needs more values
//                than its line holds goes on into the next lines, blank lines
//                are passed over, the rest of a read's last line is ignored;
//                a value that cannot be read stops the run naming the file and
//                the line, as the data readers do
//   tabelasDimensionar  the run-wide tables sized for an analysis without a
//                data reader
//   ordenar      the ranked lists of the tools: the insertion walk from the
//                head, written once, with its three orders
//
// Nothing here keeps state of its own: the reader and the buffers belong to
// the tool that uses them, the ranked lists live in the record arrays
// (INDIVIDUOVALOR is the key, INDIVIDUOPROXIMO the link) and the sizing fills
// the run-wide tables.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Formato.h"
#include "runtime/Leitura.h"

namespace ferramentas {

// ---- line buffer -------------------------------------------------------------

inline constexpr int LARGURALINHA = 255;  // characters of a written table line

class Linha {
public:
    // The first field, written into the empty buffer with `formato`.
    void iniciar(std::string_view formato, std::initializer_list<rt::Item> itens);
    // A further field: the buffer's text without trailing blanks, then the
    // field written with `formato` (a label or code that ends in blanks
    // loses them here).
    void anexar(std::string_view formato, std::initializer_list<rt::Item> itens);
    // The line as written: blank-padded to LARGURALINHA characters. A line
    // that holds more (25 or more trait columns) is written whole, never cut.
    std::string texto() const;
    // True when some field appended was not a finite number.
    bool naoFinito() const { return naoFinito_; }

private:
    std::string texto_;
    bool naoFinito_ = false;
};

// ---- console -----------------------------------------------------------------

// Writes `pergunta` on the console as a line of its own and returns the
// next line of standard input (without its line end). At the end of the
// input the run stops: one line in the error file (and on standard error)
// naming the question, and a non-zero exit.
std::string perguntar(std::string_view pergunta);

// ---- free-format input -------------------------------------------------------

class LeitorLivre {
public:
    // Opens the existing file `caminho` on `unidade`; a file that cannot be
    // opened stops the run: "Arquivo não encontrado: <caminho>".
    LeitorLivre(const std::string& caminho, int unidade);
    ~LeitorLivre();
    LeitorLivre(const LeitorLivre&) = delete;
    LeitorLivre& operator=(const LeitorLivre&) = delete;

    // Passes over one line (a header); false when the file has none.
    bool pularLinha();

    // One read of `n` values, value by value: `novaLeitura` starts it on the
    // next line, `proximo` gives its next value, going on into the following
    // lines; what the read leaves of its last line is never read (nor split:
    // a line is split into no more values than the read still takes). At the
    // end of the file the run stops with "o arquivo termina antes de <oQue>",
    // and at an empty value (two commas) or a "/" with "valor vazio onde se
    // espera <oQue>".
    void novaLeitura(std::size_t n);
    const std::string& proximo(const std::string& oQue);

    // One read of `k` values at once: returns the number read, k, or fewer
    // when the file ended first (0 at a clean end); an empty value or a "/"
    // stops the run.
    int lerRegistro(int k, std::vector<rt::ListValue>& valores);
    // The line of the i-th value (0-based) of the last record read.
    long linhaDoValor(int i) const { return linhas_.at(static_cast<std::size_t>(i)); }
    // Whether the last line of the last record read held values beyond the
    // record (left unread: a decimal comma makes two values of one).
    bool valoresAMais() const { return valoresAMais_; }
    // The last line read.
    long linha() const;

    // A value of the last record read as a real or an integer number;
    // anything else stops the run naming the file and the line.
    double real(const std::vector<rt::ListValue>& valores, int i) const;
    long long inteiro(const std::vector<rt::ListValue>& valores, int i) const;

    // Stops the run: "Erro no arquivo <nome>, linha <n>: <oQue>" in the
    // error file (the data readers' message), the file closed.
    [[noreturn]] void erro(long linha, std::string_view oQue) const;
    const std::string& nome() const { return nome_; }

private:
    // The next value of the current read, or null at the end of the file.
    const rt::ListValue* valorSeguinte();

    std::string nome_;
    int unidade_;
    std::vector<rt::ListValue> pendentes_;  // values of the current line not read yet
    std::size_t proximo_ = 0;               // next pending value
    std::size_t restantes_ = 0;             // values the current read still takes
    std::vector<long> linhas_;              // line of each value of the last record
    bool valoresAMais_ = false;             // the current line holds values beyond the read
};

// ---- sizing ----------------------------------------------------------------------

// Sizes every run-wide table for an analysis without a data reader:
// `familias` genotype entries and `individuos` record slots, no block, plot or
// factor level (DADOS::ALOCAR, which leaves the counts at 0).
void tabelasDimensionar(int familias, int individuos);

// The genotypes a multi-trait tool reads must be enough for its statistics:
// without a genotypic-value file (`variaveis` 0, `exigeArquivo`) there is
// nothing to analyse, and with fewer than two genotypes common to every
// trait's file the variances are 0/0. Either stops the run with its message
// in the error file; `base` names the files looked for.
void genotiposVerificar(int variaveis, int genotipos, bool exigeArquivo, const std::string& base);

// ---- ranked lists --------------------------------------------------------------

enum class Ordem {
    Decrescente,  // a new entry goes after every entry whose key is >= its own
    Crescente,    // ... after every entry whose key is <= its own
    Inversa       // ... before every entry: reverse order of insertion
};

// Links `slots`, inserted one after the other in the order given, into a
// ranked list through INDIVIDUOPROXIMO, keyed by INDIVIDUOVALOR, and returns
// its head (0 for an empty list). The walk of each insertion passes an
// entry whose key does not compare with the new one (one of them is not a
// number), so equal keys keep their order of insertion. Keys that are all
// numbers are ranked by one stable sort, which gives the walk's result.
int ordenar(const std::vector<int>& slots, Ordem ordem);

}  // namespace ferramentas
