#pragma once
// Data readers: the reading frame shared by every mixed-model data reader,
// the single-location readers, and the pedigree file.
//
// A data file is one header line, then one record per line. A record holds,
// in this order, the reader's level codes, the tree number (an integer), the
// covariate when the reader has one, and NUMVARIAVEIS trait values; the
// analysed value is trait column ORDEMVARIAVEL. Fields are separated by
// blanks, tabs or commas; a code may be quoted. Blank lines are skipped and
// fields after the last one the record needs are ignored. A line that holds
// fewer fields than the record needs, an empty field, a "/" where a value is
// due, a code longer than 15 characters, a tree number that is not an
// integer, a value that is not a number, and an analysed value or covariate
// that is not finite are input errors: the message names the file and the
// line, goes to the error file (and standard error) and the run stops.
//
// Data that the layout reads differently from what was most likely meant get
// one warning of each kind per run, on the error file and the console, and
// the run goes on unchanged: lines with more fields than the record takes
// (a decimal comma, or fewer traits given than the file has), a header line
// that reads as a complete record (a file without a header loses its first
// record), a plot code met in two blocks (one plot, by the layout's rule;
// a plot or block "0" is none, and a plot column that holds no plot is
// met in several blocks by design),
// and records dropped by the zero filter when some of them are negative or
// positive below 1.0E-6 rather than zeros.
//
// Every reader runs the same steps: a counting pass, a registration pass, the
// sizing step (pedigree pre-count, DADOS::ALOCAR), the clearing of the final
// tables and the filling pass. The first pass reads the file once and keeps
// its records; the later passes take them from memory.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Parametros.h"
#include "runtime/Codigo.h"
#include "runtime/Leitura.h"

namespace ENTRADADADOS {

constexpr int UNIDADEDADOS = 99;   // channel of the data and pedigree files
constexpr int MAXVARIAVEIS = PARAMETROS::maximoVariaveis;  // trait columns a record may carry
constexpr int MAXCOLUNASCODIGO = 10;
// Threshold of the record filter: the single-precision 1.0E-6 widened to
// double (9.999999974752427E-7).
inline const double LIMIARZERO = static_cast<double>(1.0E-6f);
// The words of the warning about lines with more fields than the record
// takes, by which the front end tells it from the other warnings (UTF-8).
inline constexpr const char* AVISOCAMPOSAMAIS = " têm mais campos do que o modelo lê com ";

// Column layout of a record after the header line.
struct Layout {
    int nCodigos = 0;         // level-code columns, in reader order (individual first, or location first)
    bool covariavel = false;  // a numeric covariate between the tree number and the traits
    // The code column of the record's own code (the individual), 0 when
    // none is named: its codes differ from record to record, so they are
    // kept with each record rather than among the distinct codes.
    int individuo = 0;
};

// One data file read record by record, with the reader's working fields.
// Usage for one pass:  f.abrir(); while (f.ler()) { ... } f.fechar();
//
// The file is read into memory at once and its lines are taken from there,
// as the input units take them (a byte-order mark before the first line
// skipped, CR LF or LF, a line that is not UTF-8 taken as Latin-1). Every
// code of a record is kept once per distinct code: `codigo` returns the kept
// padded code and `idCodigo` its number, the same for equal codes, so that a
// caller can remember what it found for a code by that number.
class ArquivoDados {
public:
    ArquivoDados(std::string nome, Layout layout);

    // Maps the file to memory and skips the header line. A missing file or
    // a file without any line stops the run with a message.
    void abrir();
    // Reads the next record. False at the end of the file (trailing blank
    // lines included). A malformed line stops the run naming its line.
    bool ler();
    void fechar();

    // From now on a pass that reads the whole file keeps the records it read,
    // and the later passes of this object take them from memory instead of
    // reading and parsing the file again. A record that cannot be read stops
    // the run in the pass that meets it, always the first on the file, so the
    // later passes see the same records without the work. `liberar` drops
    // what was kept.
    void guardarRegistros() { guardar_ = true; }
    void liberar();

    const rt::Codigo& codigo(int coluna) const { return *atuais_[static_cast<std::size_t>(coluna - 1)]; }
    // Number of the code in column `coluna` among the distinct codes of this
    // object (0, 1, ... in order of first appearance); it stays the code's
    // number until `liberar` or the reading of the file anew. Not for the
    // layout's individual column.
    std::uint32_t idCodigo(int coluna) const { return ids_[static_cast<std::size_t>(coluna - 1)]; }
    std::size_t nCodigosDistintos() const { return distintos_.size(); }
    int arvore() const { return ARVORE; }
    double fator7() const { return FATOR7; }
    double diametro(int j) const { return DIAMETRO[static_cast<std::size_t>(j - 1)]; }
    double valorAnalisado() const;  // DIAMETRO(ORDEMVARIAVEL)
    bool mantido() const;           // the record filter on this record
    long linha() const { return linha_; }
    const std::string& nome() const { return nome_; }
    const Layout& layout() const { return layout_; }

    int ARVORE = 0;                                  // tree number of the record
    double FATOR7 = 0.0;                             // covariate of the record
    std::array<double, MAXVARIAVEIS> DIAMETRO{};     // trait values, DIAMETRO[j-1] = column j

private:
    bool proximaLinha();  // the next line of the file into linhaTexto_; false at its end
    bool lerDoArquivo();
    // The fields of linhaTexto_ into the working fields: "" when the line is
    // a complete record, else what is wrong with it. Sets camposAMais_.
    std::string interpretar();
    // The first `precisa` fields of linhaTexto_ into campos_: "" or what is
    // wrong with the line. Sets camposAMais_.
    std::string separar(int precisa);
    std::uint32_t internar(std::string_view padded);  // number of the padded code, kept when new
    void cabecalhoVerificar();       // the warning of a header that reads as a record
    void camposAMaisAvisar() const;  // the warning of lines with more fields, after a whole pass
    void guardadosAlocar(std::size_t linhas);  // room for the records of that many lines
    void anotarRegistro();
    void repetirRegistro();

    std::string nome_;
    Layout layout_;
    std::array<std::uint32_t, MAXCOLUNASCODIGO> ids_{};       // codes of the record, by number
    std::array<const rt::Codigo*, MAXCOLUNASCODIGO> atuais_{};  // ... and as kept
    rt::Codigo branco_;                                       // what codigo() gives before any record
    rt::Codigo individuo_;                                    // the record's own code (Layout::individuo)
    std::string_view individuoTexto_;                         // ... as written, when it is kept as individuo_

    // The file and the line being read.
    std::string_view conteudo_;      // the file's bytes, until liberar (the kept individuals' codes lie there)
    std::shared_ptr<const void> dono_;  // what holds them: the copy of the file
    std::size_t posicao_ = 0;        // start of the next line in conteudo_
    long linhasLidas_ = 0;           // lines taken so far, the header included
    std::string linhaConvertida_;    // a line that is not UTF-8, as UTF-8
    std::string_view linhaTexto_;    // the line being read
    std::vector<rt::ListValue> valores_;  // the values of a line that needs the general splitting
    struct Campo {
        std::string_view texto;
        bool citado = false;  // written between quotes
    };
    std::vector<Campo> campos_;  // the fields of the line being read

    // The distinct codes: a deque, so that a kept code never moves; an open
    // addressing table of their numbers + 1 (0 = empty slot) by a hash of
    // the padded bytes.
    std::deque<rt::Codigo> distintos_;
    std::vector<std::uint32_t> tabelaCodigos_;

    long linha_ = 0;
    bool camposAMais_ = false;            // the line just read holds values after the record's last field
    long linhasCamposAMais_ = 0;          // lines of this pass that do
    long primeiraLinhaCamposAMais_ = 0;   // the first of them

    // The records of a complete pass, one array per field: line, tree
    // number, covariate, NUMVARIAVEIS trait values and the numbers of the
    // layout_.nCodigos codes (the individual's code apart). Sized once from
    // the lines of the file, so nothing is copied as they fill.
    bool guardar_ = false;    // passes keep what they read
    bool gravando_ = false;   // this pass reads the file from its start and keeps each record
    bool completos_ = false;  // a pass read the file to its end: the kept records are all of them
    bool repetindo_ = false;  // this pass takes the kept records
    int nValores_ = 0;        // trait values kept per record
    // One array of the kept records, within the block below (its room is
    // the upper bound of records the file's lines allow).
    template <class T>
    struct Guardados {
        T* dados = nullptr;
        std::size_t n = 0;
        void push_back(const T& x) { dados[n++] = x; }
        template <class It>
        void insert(It inicio, It fim) {
            for (; inicio != fim; ++inicio) dados[n++] = *inicio;
        }
        const T& operator[](std::size_t i) const { return dados[i]; }
    };
    // The block of every kept array: fresh zero pages, on a huge page when
    // the system grants it, so that filling it costs one page fault rather
    // than one per 4 KiB.
    std::shared_ptr<void> bloco_;
    Guardados<std::uint32_t> linhasGuardadas_;
    Guardados<int> arvoresGuardadas_;
    Guardados<double> fatores7Guardados_;
    Guardados<double> valoresGuardados_;
    Guardados<std::uint32_t> codigosGuardados_;
    // The individual's code of each record: where it lies in the file and its
    // length (1 to 15 bytes of ASCII, written plainly), or its number among
    // the distinct codes and length 0 (any other code).
    Guardados<std::uint32_t> individuosGuardados_;
    Guardados<std::uint8_t> individuosTamanho_;
    std::size_t nGuardados_ = 0;  // records kept
    std::size_t proximo_ = 0;     // next kept record of this pass
};

// The record filter: kept when CONSIDERARZEROS is "S", or when the analysed
// value is not below LIMIARZERO (a value that is not a number is kept).
bool registroMantido(double valorAnalisado);

// Records dropped by the record filter in one pass: zeros (the missing
// values), negative values, and positive values below LIMIARZERO (a trait in
// small units). When some were not zeros, descartesAvisar gives its warning
// (once per run).
struct Descartes {
    long total = 0, negativos = 0, pequenos = 0;
    void contar(double valorAnalisado) {
        ++total;
        if (valorAnalisado < 0.0) ++negativos;
        else if (valorAnalisado > 0.0) ++pequenos;
    }
};
void descartesAvisar(const std::string& arquivo, const Descartes& descartes);
// After a filling pass: the warning (once per run) when a plot code holds
// records of more than one block, naming the first such plot.
void parcelasVerificar(const std::string& arquivo);
// After a filling pass, where the plot column is a group of two readings
// (Regras::grupoDeDuasLeituras): the warning when a group code holds records
// of more than one sire (family column), naming the first such group, how
// many sires share it, that it is read as one group, a common environment,
// and how to code a dam within her sire. A group or sire "0" is none.
void gruposVerificar(const std::string& arquivo);

// Checks NUMVARIAVEIS (1 to 20) and ORDEMVARIAVEL (1 to NUMVARIAVEIS) before a
// reader opens its file; stops the run with a message otherwise.
void variaveisVerificar();

// Input error of a data or pedigree file: "Erro no arquivo <nome>, linha <n>:
// <texto>" on the error file and standard error, then the stop.
[[noreturn]] void erroEntrada(const std::string& arquivo, long linha, std::string_view texto);
// Opens `nome` for reading on `unidade` (channel 99 unless given) or stops:
// "Arquivo não encontrado: <nome>".
void arquivoAbrir(const std::string& nome, int unidade = UNIDADEDADOS);

// Find, and append when absent (then find again), as every filling pass does.
int blocoRegistrar(const rt::Codigo& codigo);
int familiaRegistrar(const rt::Codigo& codigo);  // the code "0" is an ordinary genetic unit here
int paiRegistrar(const rt::Codigo& codigo);      // the code "0" stands for none: 0, nothing registered
int parcelaRegistrar(const rt::Codigo& codigo, int pai, int familia);
int fator4Registrar(const rt::Codigo& codigo, int pai, int familia, int parcela, int fator5);
int fator5Registrar(const rt::Codigo& codigo, int familia);
int fator6Registrar(const rt::Codigo& codigo, int familia);
// Tree step of a filling pass: ARVOREMAXIMA raised, the tree registered when new.
void arvoreRegistrar(int arvore);
// NINDIVIDUOS + 1, with the stop "Número de Indivíduos maior que " when it
// exceeds MAXINDIVIDUOS; returns the new slot.
int individuoContar();

// ---- steps of the frame that every reader (single- or several-location) runs --

// Columns and rules of one reader.
struct Leitor {
    // Positions among the code columns (1-based), 0 when the reader has none.
    int individuo = 1, pai = 0, familia = 2, bloco = 3, parcela = 0, fator4 = 0, fator5 = 0, fator6 = 0;
    int local = 0;  // the several-location readers' location column (1)
    int nCodigos = 0;
    bool covariavel = false;
    // The record filter already acts in the counting and registration passes
    // (otherwise the capacities come from every record of the file).
    bool filtroEmTodas = false;
    bool arvoreUnica = false;       // one plant per plot: ARVOREMAXIMA 1.0, no tree table
    bool blocoParcela = false;      // BLOCOPARCELA(block) = plot of the block's last kept record
    bool parcelaComPai = false;     // a new plot takes the record's father as PARCELAPAI
    bool fator4ComPai = false;      // a new factor-4 level takes the record's father as FATOR4PAI
    bool familiaFator4 = false;     // FAMILIAFATOR4(unit) = factor-4 level of the unit's last kept record
    bool familiaParcela = false;    // FAMILIAPARCELA(unit) = plot of the unit's last kept record
    bool familiaZeroNenhuma = false;  // "0" in the family column stands for none (as it does with a father column)
};

// ---- what owns the codes of a column -------------------------------------------

// A code column of the readers, as the owners' decisions name it.
enum class Coluna : std::uint8_t { Individuo, Pai, Familia, Bloco, Parcela, Fator4, Fator5, Fator6, Local, Nenhuma };
inline constexpr int NCOLUNAS = 9;  // the columns before Nenhuma

// What the codes of one column are for one model: levels of their own, or
// the levels of a column that belong to one level of another column (or of
// two: a cell of one genotype at one location, a cross of one male and one
// female). The kind of level gives the words of the stop when a record
// breaks the tie (quebraTexto).
enum class Nivel : std::uint8_t {
    SemDecisao,        // nothing decided (the catalogue's test fails on such a column)
    Proprio,           // levels of their own: the same code anywhere in the file is one level
    Celula,            // a cell of one genotype (family column), cross (factor 4), location...
    Individuo,         // a permanent plant or animal measured several times, of one family or cross and
                       // of the level (plot, cell, incomplete block) that holds it, and of its block where
                       // that level spans the blocks (a genotype-by-location cell)
    Cruzamento,        // a cross of one male (family column) and one female (plot column), and of one
                       // F2 population (factor 5) where an F1 plot names none ("0")
    Combinacao,        // a host plant (family column) by pathogen isolate (plot column) combination
    ParcelaNaCelula,   // a plot of one family in one block
    FamiliaNaPopulacao,  // a family of one population
    BlocoIncompleto,   // an incomplete block of one replicate (block column) or location
    Bloco,             // a block (a replicate, a random block) of one replicate or location
    Clone,             // a clone of one family or progeny
    Membro,            // a pedigree member, of one clone
    Parcela,           // a plot of one genetic unit: the ordinary plot of one family or cross, of one family
                       // at every harvest, of one cross in one block
    Interacao,         // a three-way interaction level, of one level of each two-way interaction it is part of
    ParcelaDoTratamento,  // a plot of one treatment, which the block column holds
};
// One column's decision: its kind of level, its owners' columns (the first
// ones, Nenhuma after the last) and, where the model leaves the nesting open
// and the codes are taken as levels of their own, why. A permanent plant
// lies in one level of the row's plot column (a plot, a cell, an incomplete
// block) beside its family; where that column holds no such level (a level
// its records change from measurement to measurement, a clone or family
// planted in every block), the decision says why the plant is not tied to
// it.
struct Dono {
    Nivel nivel = Nivel::SemDecisao;
    std::array<Coluna, 3> de{Coluna::Nenhuma, Coluna::Nenhuma, Coluna::Nenhuma};
    const char* porque = nullptr;
    constexpr bool temDono() const { return de[0] != Coluna::Nenhuma; }
};
// The decisions of every code column a reader may read, by Coluna.
struct Donos {
    std::array<Dono, NCOLUNAS> coluna{};
    constexpr const Dono& operator[](Coluna c) const { return coluna[static_cast<std::size_t>(c)]; }
    constexpr Dono& operator[](Coluna c) { return coluna[static_cast<std::size_t>(c)]; }
};
// How the stop of a broken tie names a level or an owner: its noun, whether
// it is feminine (its article, "seu" or "sua"), the piece its code has in
// the stop's example of a code (a family's "F03") and that piece's place
// there, the outer owners first (a location, a block, a population, the
// genetic unit, a cross, a clone, a plot, then the level's own piece).
struct Papel {
    const char* nome;
    bool feminino;
    const char* exemplo;
    int ordem;
};
// Where a model's columns play roles that its report names otherwise than
// the usual ones (a fact of its catalogue row).
enum class Nomes : std::uint8_t {
    Usuais,
    GenitoresNumerados,  // the two parents of a cross are its parent 1 and parent 2, not a male and a female
    Entidades,           // the family, plot, factor-4 and factor-5 columns are the genetic entities 1 to 4
    Safras,              // the location column is the harvest
    Geracoes,            // the location column is the selfing generation
};
// A record that breaks a tie: the level (its kind, column and code as
// written) and its owners (their columns, the first n of `de`), with the
// owners' codes on this record and on the level's first record. An owner is
// named by what its column holds in the model, so each owner's column comes
// with its own decision where that tells (a plant's plot column may hold
// plots, cells of a location or of a block, incomplete or random blocks or a
// progeny; none given: the usual name).
struct Quebra {
    Nivel nivel;
    Coluna coluna;
    std::string_view codigo;
    int n = 0;
    std::array<Coluna, 3> de{Coluna::Nenhuma, Coluna::Nenhuma, Coluna::Nenhuma};
    std::array<std::string_view, 3> aqui{}, primeiro{};
    std::array<Dono, 3> decisoesDosDonos{};
    // The harvest of this record where the owner that differs is the block,
    // which a level that keeps its code at every harvest meets anew at each
    // one (Regras::safras): `primeiro` is then the level's first record at
    // that harvest. Empty otherwise.
    std::string_view safra{};
};
// The stop's text, the one every tie gives:
//   <level> "<code>" tem aqui <owner> "<code>"[ e <owner> "<code>"], mas no
//   seu primeiro registro[ na safra "<harvest>"] <owner> "<code>"[ e ...];
//   <how to code it>
// where the last clause is "dê a cada <level> um código próprio dentro da
// sua <owner>, como <example>", or for a level that is the pair of its two
// owners (a cell, a cross, a combination) "dê a cada par de <owner> e
// <owner> um código de <level> próprio, como <example>". The example is
// never the code that stopped. Where the location column is the harvest of
// one field, a level that keeps its code at every harvest (a plot, a plant,
// an incomplete block: none that a harvest owns) adds ", e mantenha esse
// código[, e o da sua <plot>,] em todas as safras".
std::string quebraTexto(const Quebra& q, Nomes nomes);
// The input error of that text on the record just read of f (the model's
// names from `regras`).
[[noreturn]] void quebraParar(const ArquivoDados& f, const Quebra& q);
// The code of level k of column c, as its first record wrote it ("0" for
// none).
std::string_view codigoDe(Coluna c, int k);
// The level's noun with its article, as the stop opens ("o indivíduo"); its
// owner's column `dono` decides some ("a progênie" of a population, "a
// família" of one).
std::string nivelNome(Nivel nivel, Coluna coluna, Coluna dono, Nomes nomes = Nomes::Usuais);

// Rules of the levels that hold only for some models' meaning of the columns
// (the readers are shared by models that give a column other meanings). The
// first dispatch sets them from the model's catalogue row before the reader
// runs; in the filling pass a record that breaks one is an input error
// naming its line, so two distinct levels are never silently merged into
// the first record's.
struct Regras {
    bool zeroUm = false;              // the analysed value is an observation coded 0 or 1 (every record, the
                                      // record filter aside: another value means a wrong column or a slip)
    bool repeticoesNaFamilia = false;  // the family column carries the number of repetitions: every code reads as
                                       // the same integer (repeticoesDoCodigo)
    bool parcelaNaoEParcela = false;  // the plot column is no plot (a cross's female, a parent, a cell...): its
                                      // codes are met in several blocks by design, so no warning of plots in two
                                      // blocks
    bool geracoes = false;            // several-location readers: the location code is a generation, folded to
                                      // upper case; the tree column is its plant count, at least 1
    bool fator5NoLocal = false;       // several-location readers: a factor-5 level (a random block...) lies within
                                      // one location, so a code met at two locations is warned of
    bool safras = false;              // several-location readers: the location column is the harvest of one field,
                                      // measured again. A block lies at one harvest, so a level that keeps its
                                      // code at every harvest (a plot, a plant, an incomplete block) meets a new
                                      // block at each one: its tie to its block holds within each harvest
    bool grupoDeDuasLeituras = false;  // the plot column is a group that is either the dam within the sire (the
                                       // family column) or a common environment: a group met with several sires is
                                       // one group, and gruposVerificar warns of it
    // What owns the codes of every column: each owner is a tie the filling
    // pass checks (VinculosVerificar).
    Donos donos{};
    Nomes nomes = Nomes::Usuais;  // how the stop of a tie names the columns' roles
};
inline Regras regras;


// The number of repetitions of the treatments where the family column
// carries it (the completely randomised designs with fixed treatments): the
// integer in the code's first 10 characters, blanks ignored; none when they
// hold anything else or a number beyond the integers' range.
std::optional<int> repeticoesDoCodigo(std::string_view codigo);

// Indices of the levels of one record.
struct Niveis {
    int bloco = 0, pai = 0, familia = 0, parcela = 0, fator4 = 0, fator5 = 0, fator6 = 0;
    int local = 0;  // the several-location readers' location
};

// The ties of a model's decisions, checked record by record over one
// filling pass: each column whose codes belong to an owner keeps, per level,
// the owners of the level's first record; a record that brings the level
// with another owner is an input error naming its line and the level (the
// tables would otherwise keep one owner's records under the other's).
//
// "0" is nobody's: a level coded "0" (none) has no owners, so its records
// are never held against each other; an owner coded "0" is none too, so the
// level's records may name it beside one real owner, which is then the
// level's owner (an F1 cross's F2 population is linked to it in the cross's
// table, whichever record came first).
// Where the location column is the harvest of one field (Regras::safras),
// the block of a level is compared only with the level's first block at the
// record's harvest: one code in the matching blocks of several harvests is
// one level, while a code met in two blocks of one harvest stops.
// Both readers call it after registering the record's levels.
class VinculosVerificar {
public:
    explicit VinculosVerificar(const Regras& r);
    void operator()(const ArquivoDados& f, const Leitor& L, const Niveis& n);

private:
    struct Ativo {
        Coluna coluna;               // the column whose levels have owners
        Dono dono;                   // its decision
        int nDonos;                  // its owners' columns: the first nDonos of dono.de
        std::vector<int> primeiros;  // owners of level k at nDonos*k ..; -1: level not met yet
        // Where the block is tied within each harvest: the first real block
        // of level k at harvest l, by (k << 32) | l.
        std::unordered_map<std::uint64_t, int> blocoNaSafra;
    };
    std::vector<Ativo> ativos_;
    Donos donos_;         // every column's decision: the owners' own kinds name them in the stop
    bool safras_ = false;  // the block is tied within each harvest (Regras::safras)
};

// A cross (a plot or factor-4 level of the layouts whose new levels take the
// record's father) keeps the parents of its first record; a later record of
// it with another father or family would silently lend it parents it does
// not have, so it is an input error naming that record's line. "0" is
// nobody's: a cross coded "0" is none, and its records may have any parents;
// a parent "0" (none) beside the cross's real parent is no other parent, and
// a cross whose earlier records named a parent "0" takes the first real one
// as its parent. Nothing for the other layouts.
void cruzamentoVerificar(const ArquivoDados& f, const Leitor& L, const Niveis& n);

// A block lies at one location. Where the reader has no location column the
// location is only in the codes: a column whose codes are cells of a
// genotype (or cross) and of the location (a Celula decision that names the
// location) holds one cell of each genotype per block, and a record that
// brings a second cell of its genotype into a block is an input error naming
// its line, the block, the genotype and both cells (blocks numbered alike at
// every location would otherwise merge the blocks of two locations, which
// carry the locations' means). "0" is nobody's: a block, genotype or cell
// coded "0" is not checked. Nothing where the reader reads the location
// (it binds each block to one location itself) or no row's column is such
// a cell.
class BlocosNoLocalVerificar {
public:
    BlocosNoLocalVerificar(const Regras& r, const Leitor& L);
    void operator()(const ArquivoDados& f, const Leitor& L, const Niveis& n);

private:
    struct Celulas {
        Coluna coluna;  // the column of the cells
        Coluna dono;    // the genotype or cross that owns a cell beside the location
        // The first cell of each block and owner, by (block << 32 | owner).
        std::unordered_map<std::uint64_t, int> primeira;
    };
    std::vector<Celulas> colunas_;
    Donos donos_;
};

// Provisional capacities from N counted records and the provisional lists of
// the registration pass; released again before the sizing.
void listasProvisoriasAlocar(const Leitor& L, int n);
void listasProvisoriasLiberar();
// Registers the levels of the record just read, in the filling pass's order
// and with its links; returns their indices.
//
// With `anteriores` (kept by the caller for one pass and emptied before it),
// a record that repeats a code met before in the same column in this pass
// takes the index found for it there without a new lookup: within a pass the
// tables only grow and a level is appended only when its code is absent, so a
// code keeps the index it was found or appended at, and its links.
struct NiveisAnteriores {
    // By column and code number (ArquivoDados::idCodigo): the index, -1 when
    // not met yet.
    std::array<std::vector<int>, MAXCOLUNASCODIGO> indice;
    void esvaziar() {
        for (auto& v : indice) v.clear();
    }
};
Niveis niveisRegistrar(const Leitor& L, const ArquivoDados& f, NiveisAnteriores* anteriores = nullptr);
// Clearing of the final tables after the sizing (codes blank, links 0).
void tabelasLimpar();

// ---- the single-location readers (one argument: the data file's name) ----
void DADOS2(const std::string& ARQNOME);
void DADOS3(const std::string& ARQNOME);
void DADOSFAMILIABLOCOFATOR4(const std::string& ARQNOME);
void DADOS4(const std::string& ARQNOME);
void DADOS5(const std::string& ARQNOME);
void DADOS6(const std::string& ARQNOME);
void DADOS3A(const std::string& ARQNOME);
void DADOS4A(const std::string& ARQNOME);
void DADOS5A(const std::string& ARQNOME);
void DADOS2FATOR7(const std::string& ARQNOME);
void DADOS3FATOR7(const std::string& ARQNOME);
void DADOS4FATOR7(const std::string& ARQNOME);
void DADOS5FATOR7(const std::string& ARQNOME);
void DADOS6FATOR7(const std::string& ARQNOME);
// After a covariate reader, before the equations are formed: a covariate
// that takes one value within every block (the same in every record, or
// one record per block) is a sum of the block equations, which leaves its
// coefficient nothing to be estimated from; its pivot would be rounding
// noise. Such a covariate stops the run with a message naming it and the
// file `ARQNOME`. The values are compared as the equations hold them, in
// single precision. Nothing happens without a covariate (NFATOR7 = 0).
void covariavelVerificar(const std::string& ARQNOME);

// ---- the pedigree file -----------------------------------------------------
// One header line, then individual, father and mother per line ("0" for an
// unknown parent). The lines need no order, and a parent needs no line of its
// own: a founder named only as a parent is a base member (parents unknown),
// as is a genetic unit of the data without a line. An individual that is its
// own ancestor is an input error naming its line.
struct EntradaPedigree {
    rt::Codigo individuo, pai, mae;
    long linha = 0;
};
// Reads every entry of the pedigree file (stops on a missing file, a file
// without a header line, a malformed line or an individual that is its own
// ancestor).
std::vector<EntradaPedigree> pedigreeLer(const std::string& nome);
// Fills the pedigree table: one member per individual, by its first line,
// its parents registered as genetic units. Then the individuals that are not
// yet genetic units join them, and every genetic unit without a line of its
// own becomes a base member (parents 0), so that members and genetic units
// correspond one for one by code. A missing or unnamed file stops the run
// with a message.
//
// With `avisarAusentes` (the models whose pedigree relates the genetic
// units), the genetic units of the data's records that the file names
// nowhere, neither as an individual nor as a parent, draw one warning: how
// many of how many units, and the first few codes; each is a founder
// unrelated to every other member. A unit "0" is none.
void PEDIGREE(const std::string& ARQPEDIGREE, bool avisarAusentes = false);

void reset();
}  // namespace ENTRADADADOS
