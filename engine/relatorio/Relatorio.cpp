#include "relatorio/Relatorio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <variant>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "solucao/Solucao.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace RELATORIO {

// ---- section 1 -------------------------------------------------------------

void SECAO1TITULO(int unit) {
    rt::write(unit, "(/,/,A,/)", {"1. Componentes de Variância ( REML Individual )"});
}

Secao1 secao1Ramo() {
    if (PARAMETROS::METODOANALISE == 'R') return Secao1::Estimada;
    if (CONSTANTES::MODOBLUPHET != 0) return Secao1::Omitida;
    return Secao1::Dada;
}

void VALORESCREVER(int unit, std::string_view rotulo, double valor) {
    rt::write(unit, "(A,F15.6)", {rotulo, valor});
}

void RAZAOESCREVER(int unit, std::string_view rotulo, double valor, double erro) {
    rt::write(unit, "(A,F15.6,A,F7.4)", {rotulo, valor, " +- ", erro});
}

double erroPadrao(double fator, double razao) {
    return std::sqrt(fator * razao / static_cast<double>(CONSTANTES::NINDIVIDUOS));
}

double diferenca(double a, std::span<const double> subtraendos) {
    double d = a;
    double escala = std::fabs(a);
    for (const double b : subtraendos) {
        d = d - b;
        escala += std::fabs(b);
    }
    const double arredondamento = 64.0 * std::numeric_limits<double>::epsilon() * escala;
    return std::isfinite(escala) && std::fabs(d) <= arredondamento ? 0.0 : d;
}

void linhasEscrever(int unit, std::initializer_list<Linha> linhas) {
    for (const Linha& l : linhas) {
        if (l.erro)
            RAZAOESCREVER(unit, l.rotulo, l.valor, *l.erro);
        else
            VALORESCREVER(unit, l.rotulo, l.valor);
    }
}

void linhasConferidas(int unit, std::initializer_list<Linha> linhas) {
    linhasEscrever(unit, linhas);
    for (const Linha& l : linhas)
        if (!std::isfinite(l.valor) || (l.erro && !std::isfinite(*l.erro))) avisoNaoFinito(l.rotulo);
}

void secao1Escrever(int unit, std::initializer_list<Linha> estimativas, std::initializer_list<Linha> dadas) {
    SECAO1TITULO(unit);
    linhasConferidas(unit, PARAMETROS::METODOANALISE == 'R' ? estimativas : dadas);
}

// ---- capacity check --------------------------------------------------------

void CAPACIDADEVERIFICAR(int unidadeMensagem, int unidadeRelatorio, int alem) {
    using CONSTANTES::MAXINDIVIDUOS;
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    // Compared in 64 bits: the sum of the counts must not wrap.
    if (static_cast<long long>(NFAMILIAS) + NINDIVIDUOS + alem <= MAXINDIVIDUOS) return;

    const char* formato = "(/,/,/,3(A,I4))";
    auto escrever = [&](int unit) {
        rt::write(unit, formato,
                  {"Número de Indivíduos ( ", NINDIVIDUOS, " ) + Número de Famílias ( ", NFAMILIAS,
                   " ) maior que ", MAXINDIVIDUOS});
    };
    escrever(unidadeMensagem);
    // The report is cut short here: it says why, so a reader of the report
    // alone does not take the missing tables for a complete analysis. What
    // it holds before (section 1) and the solution's files are results.
    if (unidadeRelatorio != unidadeMensagem && rt::unitIsOpen(unidadeRelatorio)) escrever(unidadeRelatorio);
    rt::stopQuietWithResults(rt::format("(3(A,I4))", {"Número de Indivíduos ( ", NINDIVIDUOS, " ) + Número de Famílias ( ",
                                                      NFAMILIAS, " ) maior que ", MAXINDIVIDUOS}),
                             unidadeMensagem);
}

// ---- section 2 and its tables ----------------------------------------------

void SECAO2TITULO(int unit) {
    rt::write(unit, "(/,/,/,A)", {"2. Componentes de Média ( BLUP Individual ) "});
}

void TABELATITULO(int unit, std::string_view titulo, int linhasEmBranco,
                  std::initializer_list<std::string_view> cabecalho) {
    rt::write(unit, "(/,/,/,A)", {titulo});
    // k texts written with kA follow one another on one line: the same
    // record as their concatenation written with A.
    std::string linha;
    for (std::string_view texto : cabecalho) linha += texto;
    rt::write(unit, linhasEmBranco >= 3 ? "(/,/,/,A)" : "(/,/,A)", {linha});
}

// The ranked list is a linked list through INDIVIDUOPROXIMO, but an
// insertion does not walk it: an ordered index of the entries listed since
// the list was last empty gives the new entry's neighbours in O(log n).
// The order is that of the walk from the head: finite values in descending
// order, equal values in their order of insertion; values that are not
// finite after every finite one, in their order of insertion.
namespace {

struct Entrada {
    double valor;
    bool finito;
    long ordem;  // insertion count since the list was last empty
    int slot;
};

struct Precede {
    bool operator()(const Entrada& a, const Entrada& b) const {
        if (a.finito != b.finito) return a.finito;
        if (a.finito && a.valor != b.valor) return a.valor > b.valor;
        return a.ordem < b.ordem;
    }
};

struct Indice {
    std::set<Entrada, Precede> entradas;
    long inseridas = 0;
    // False when the list was changed other than by listaLimpar and
    // INSERIRORDENADO while it held entries: insertions then walk the list
    // until it is next empty.
    bool valido = true;
};
Indice indice;

// The order of the last list built whole by inserirOrdenados, slot by slot.
// A walk reads its next slot here, checking it against the link it would
// have followed: the ranked order jumps across the record arrays, and a walk
// that had to wait for each link before it could ask for the next row's
// data spends most of a big table waiting. A list changed since (by any
// means) shows at the first link that differs, and the walk follows the
// links from there.
std::vector<int> ordemListada;

// The working tables of the sort, kept from one table to the next and as
// small as the sort allows (a key per entry and two lists of positions): a
// report sorts its tens of thousands of rows several times, and every fresh
// page of memory costs about what writing a few dozen rows does.
std::vector<std::uint64_t> chavesOrdem;                 // chaveDescendente of entry k, at [k]
std::vector<std::uint32_t> posicoesOrdem, posicoesTroca;  // the finite entries (k), in the order so far
std::vector<std::uint32_t> contagensOrdem;
std::vector<int> naoFinitosOrdem;

template <class Valor>
void ordenarPorChaves(const int* entradas, std::size_t n, Valor valor, std::vector<int>& ordem);

void esvaziarIndice() {
    indice.entradas.clear();
    indice.inseridas = 0;
    indice.valido = true;
}

// The insertion as a walk from the head, past every entry the new one does
// not go before.
void inserirCaminhando(int I) {
    using INDIVIDUOS::INDIVIDUOVALOR;
    const double valor = INDIVIDUOVALOR(I);
    auto antes = [](double v, double u) { return std::isfinite(v) && (!std::isfinite(u) || u < v); };
    int J = INDIVIDUOS::INDIVIDUOPRIMEIRO;
    int JANTERIOR = 0;
    while (J >= 1 && !antes(valor, INDIVIDUOVALOR(J))) {
        JANTERIOR = J;
        J = INDIVIDUOS::INDIVIDUOPROXIMO(J);
    }
    if (JANTERIOR == 0)
        INDIVIDUOS::INDIVIDUOPRIMEIRO = I;
    else
        INDIVIDUOS::INDIVIDUOPROXIMO(JANTERIOR) = I;
    INDIVIDUOS::INDIVIDUOPROXIMO(I) = J;
}

}  // namespace

void listaLimpar(int ultimo) {
    ordemListada.clear();
    INDIVIDUOS::INDIVIDUOPRIMEIRO = 0;
    for (int i = 1; i <= ultimo; ++i) INDIVIDUOS::INDIVIDUOPROXIMO(i) = 0;
    esvaziarIndice();
}

void INSERIRORDENADO(int I) {
    ordemListada.clear();
    // An empty list (however it was emptied) starts a new index.
    if (INDIVIDUOS::INDIVIDUOPRIMEIRO < 1) esvaziarIndice();
    if (indice.valido &&
        INDIVIDUOS::INDIVIDUOPRIMEIRO != (indice.entradas.empty() ? 0 : indice.entradas.begin()->slot))
        indice.valido = false;
    if (!indice.valido) {
        inserirCaminhando(I);
        return;
    }
    const double valor = INDIVIDUOS::INDIVIDUOVALOR(I);
    const auto [onde, nova] = indice.entradas.insert({valor, std::isfinite(valor), indice.inseridas++, I});
    (void)nova;
    const auto depois = std::next(onde);
    INDIVIDUOS::INDIVIDUOPROXIMO(I) = depois == indice.entradas.end() ? 0 : depois->slot;
    if (onde == indice.entradas.begin())
        INDIVIDUOS::INDIVIDUOPRIMEIRO = I;
    else
        INDIVIDUOS::INDIVIDUOPROXIMO(std::prev(onde)->slot) = I;
}

void inserirOrdenados(const std::vector<int>& slots) {
    using INDIVIDUOS::INDIVIDUOVALOR;
    if (INDIVIDUOS::INDIVIDUOPRIMEIRO >= 1 || slots.size() < 2) {
        for (int I : slots) INSERIRORDENADO(I);
        return;
    }
    if (ordemListada.capacity() < slots.size()) ordemListada.reserve(slots.size() + slots.size() / 4);
    ordenarPorChaves(slots.data(), slots.size(), [&slots](std::size_t k) { return INDIVIDUOVALOR(slots[k]); },
                     ordemListada);
    int anterior = 0;
    for (int I : ordemListada) {
        if (anterior == 0)
            INDIVIDUOS::INDIVIDUOPRIMEIRO = I;
        else
            INDIVIDUOS::INDIVIDUOPROXIMO(anterior) = I;
        anterior = I;
    }
    INDIVIDUOS::INDIVIDUOPROXIMO(anterior) = 0;
    // The ordered index does not hold these entries: a later single
    // insertion into this list walks it.
    esvaziarIndice();
    indice.valido = false;
}

namespace {

// A finite value as an unsigned integer whose ascending order is the
// value's descending order, equal values (0 and -0 among them) equal.
inline std::uint64_t chaveDescendente(double v) {
    if (v == 0.0) v = 0.0;  // -0 ranks as 0
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    b = (b >> 63) != 0 ? ~b : b | (std::uint64_t{1} << 63);  // ascending with the value
    return ~b;
}

}  // namespace

namespace {

// The order ordemDoRanking gives, into `ordem`, in the tables kept above;
// valor(k) is entry k's value.
template <class Valor>
void ordenarPorChaves(const int* entradas, std::size_t n, Valor valor, std::vector<int>& ordem) {
    // A stable descending sort is a stable ascending sort of
    // chaveDescendente: done here as a least-significant-digit radix sort,
    // eleven bits a pass, which is stable by construction and, unlike a
    // merge sort over tens of thousands of rows, never mispredicts a
    // comparison. A pass whose digit is the same for every entry is skipped.
    std::vector<std::uint32_t>& finitos = posicoesOrdem;
    std::vector<std::uint32_t>& outra = posicoesTroca;
    std::vector<int>& outros = naoFinitosOrdem;
    finitos.clear();
    outros.clear();
    // Room for a little more than this table: the next table of a report
    // often ranks a few more entries (the records and their parents).
    if (chavesOrdem.capacity() < n) {
        chavesOrdem.reserve(n + n / 4);
        finitos.reserve(n + n / 4);
        outra.reserve(n + n / 4);
    }
    chavesOrdem.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double v = valor(k);
        if (std::isfinite(v)) {
            chavesOrdem[k] = chaveDescendente(v);
            finitos.push_back(static_cast<std::uint32_t>(k));
        } else {
            outros.push_back(entradas[k]);
        }
    }
    const std::uint64_t* chave = chavesOrdem.data();
    constexpr int BITS = 11, PASSES = (64 + BITS - 1) / BITS;
    constexpr std::size_t BALDES = std::size_t{1} << BITS;
    contagensOrdem.assign(BALDES * PASSES, 0);
    for (std::uint32_t k : finitos)
        for (int p = 0; p < PASSES; ++p) ++contagensOrdem[p * BALDES + ((chave[k] >> (p * BITS)) & (BALDES - 1))];
    outra.resize(finitos.size());
    for (int p = 0; p < PASSES; ++p) {
        std::uint32_t* conta = contagensOrdem.data() + p * BALDES;
        if (finitos.empty() || conta[(chave[finitos.front()] >> (p * BITS)) & (BALDES - 1)] == finitos.size())
            continue;  // one digit for all: the order stands
        std::uint32_t soma = 0;
        for (std::size_t b = 0; b < BALDES; ++b) {
            const std::uint32_t c = conta[b];
            conta[b] = soma;
            soma += c;
        }
        for (std::uint32_t k : finitos) outra[conta[(chave[k] >> (p * BITS)) & (BALDES - 1)]++] = k;
        finitos.swap(outra);
    }
    ordem.resize(n);
    std::size_t i = 0;
    for (std::uint32_t k : finitos) ordem[i++] = entradas[k];
    for (int I : outros) ordem[i++] = I;
}

}  // namespace

std::vector<int> ordemDoRanking(const std::vector<int>& entradas, const std::function<double(int)>& valor) {
    std::vector<int> ordem;
    ordenarPorChaves(entradas.data(), entradas.size(), [&](std::size_t k) { return valor(entradas[k]); }, ordem);
    return ordem;
}

Caminhada::Caminhada(bool comNe) : comNe_(comNe) {
    // A table with Ne starts its counts afresh; a table without Ne leaves
    // the families' counts as they stand (the readers' records per family,
    // which reports that keep their own count do not touch).
    if (comNe)
        for (int d = 1; d <= CONSTANTES::NFAMILIAS; ++d) FAMILIAS::FAMILIAINDIVIDUOS(d) = 0;
}

namespace {
// Asks for the record data of slot J, the entry after the current one, while
// the current row is written: the ranked order jumps across the record
// arrays, and each row would otherwise wait for its slot's data.
inline void anteciparLinha(int J) {
    using namespace INDIVIDUOS;
    if (J < 1) return;
    __builtin_prefetch(&INDIVIDUOPROXIMO(J));
    __builtin_prefetch(&INDIVIDUOVALOR(J));
    __builtin_prefetch(&INDIVIDUOFAMILIA(J));
    __builtin_prefetch(&INDIVIDUOBLOCO(J));
    __builtin_prefetch(&INDIVIDUODIAMETRO(J));
    __builtin_prefetch(&INDIVIDUOARVORE(J));
    __builtin_prefetch(&INDIVIDUOPARCELA(J));
}
}  // namespace

bool Caminhada::proxima() {
    const int J = iniciada_ ? INDIVIDUOS::INDIVIDUOPROXIMO(I) : INDIVIDUOS::INDIVIDUOPRIMEIRO;
    iniciada_ = true;
    if (k_ < ordemListada.size() && ordemListada[k_] == J) {
        // The next slot as read from the order, not from the link just
        // checked (the empty asm keeps the compiler from taking one for the
        // other): the rows after it need not wait for that link.
        int proximo = ordemListada[k_];
        __asm__("" : "+r"(proximo));
        I = proximo;
        ++k_;
        constexpr std::size_t ADIANTE = 24;  // rows whose data is asked for ahead
        if (k_ + ADIANTE < ordemListada.size()) anteciparLinha(ordemListada[k_ + ADIANTE]);
    } else {
        k_ = static_cast<std::size_t>(-1);  // the list is not that order: follow the links
        I = J;
        if (I >= 1) anteciparLinha(INDIVIDUOS::INDIVIDUOPROXIMO(I));
    }
    if (I < 1) return false;

    N = N + 1;
    ASOMA = ASOMA + INDIVIDUOS::INDIVIDUOVALOR(I);
    if (comNe_) {
        const int f = INDIVIDUOS::INDIVIDUOFAMILIA(I);
        if (f >= 1) {
            familiaContar(FAMILIAS::FAMILIAINDIVIDUOS(f));
            FAMILIAS::FAMILIAINDIVIDUOS(f) += 1;
        }
        calcular(N);
    }
    AMEDIO = ASOMA / static_cast<double>(N);
    return true;
}

void TamanhoEfetivo::familiaContar(double contagem) {
    if (contagem == 0.0) NMAES = NMAES + 1.0;
    // The sum of squared counts, kept exact in integer-valued doubles:
    // (c + 1)^2 = c^2 + 2c + 1.
    N2SOMA = N2SOMA + (2.0 * contagem + 1.0);
}

void TamanhoEfetivo::calcular(int N) {
    const double n = static_cast<double>(N);
    NMEDIO = n / NMAES;
    if (NMAES == 1.0)
        TAMANHOEFETIVO = 4.0 * NMAES * NMEDIO / (NMEDIO + 3.0);
    else
        TAMANHOEFETIVO =
            4.0 * NMAES * NMEDIO / (NMEDIO + 3.0 + (N2SOMA - n * n / NMAES) / ((NMAES - 1.0) * NMEDIO));
}

double Caminhada::valor() const { return INDIVIDUOS::INDIVIDUOVALOR(I); }

double Caminhada::novaMedia() const { return AMEDIO + SOLUCAO::MEDIAGERAL; }

// ---- values that are not finite numbers ---------------------------------------

void avisoNaoFinito(std::string_view onde) {
    // "   h2a         = " names "h2a".
    std::size_t fim = onde.size();
    while (fim > 0 && (onde[fim - 1] == ' ' || onde[fim - 1] == '=')) --fim;
    std::size_t inicio = 0;
    while (inicio < fim && onde[inicio] == ' ') ++inicio;
    const int u = CONSTANTES::UNIDADEERRO;
    if (rt::unitIsOpen(u) && !rt::isConsole(u))
        rt::writeRecord(u, "Aviso: valor que não é um número finito em \"" +
                               std::string(onde.substr(inicio, fim - inicio)) + "\"");
}

bool temNaoFinito(std::span<const rt::Item> itens) {
    for (const rt::Item& x : itens)
        if (const double* v = std::get_if<double>(&x.value()); v != nullptr && !std::isfinite(*v)) return true;
    return false;
}

std::vector<int> tabelaGenitores(int unit, std::string_view cabecalho, std::string_view codigo) {
    return tabelaGenitores(unit, "Seleção de Genitores", {cabecalho, "          a      Ganho Nova Média"}, true, codigo);
}

std::vector<int> tabelaGenitores(int unit, double media) {
    return tabelaGenitores(unit, "Seleção de Genitores", {"  Ordem Genitor", "          a      Ganho Nova Média"}, true,
                           "A7", media);
}

std::vector<int> tabelaGenitores(int unit, std::string_view titulo, std::initializer_list<std::string_view> cabecalho,
                                 bool avisos, std::string_view codigo, std::optional<double> media,
                                 double (*valor)(int f)) {
    const double m = media.value_or(SOLUCAO::MEDIAGERAL);
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> genitores;
    genitores.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    for (int j = 1; j <= NFAMILIAS; ++j) {
        const int s = NINDIVIDUOS + j;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(j);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = j;
        INDIVIDUOS::INDIVIDUOVALOR(s) = valor != nullptr ? valor(j) : DADOS::A(j);
        genitores.push_back(s);
    }
    inserirOrdenados(genitores);
    TABELATITULO(unit, titulo, 2, cabecalho);
    const rt::Formato linha("(I7,TR1," + std::string(codigo) + ",TR1,5(F10.4,TR1))");
    bool naoFinito = false;
    for (Caminhada w(false); w.proxima();) {
        const double v[] = {w.valor(), w.ganho(), w.ganho() + m};
        naoFinito = naoFinito || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]);
        rt::write(unit, linha, {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(w.I)), v[0], v[1], v[2]});
    }
    if (naoFinito && avisos) avisoNaoFinito(titulo);
    return genitores;
}

// ---- close -----------------------------------------------------------------

void RELATORIOFECHAR(int unit) { rt::closeUnit(unit); }

void reset() {
    esvaziarIndice();
    std::vector<int>().swap(ordemListada);
    std::vector<std::uint64_t>().swap(chavesOrdem);
    std::vector<std::uint32_t>().swap(posicoesOrdem);
    std::vector<std::uint32_t>().swap(posicoesTroca);
    std::vector<std::uint32_t>().swap(contagensOrdem);
    std::vector<int>().swap(naoFinitosOrdem);
}

}  // namespace RELATORIO
