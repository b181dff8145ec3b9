// The store's own operations (Fatoracao.h describes the store): allocation,
// the A side's reset, the copy onto the Y side, cells, the factor's lists
// when wanted, and reset() of the whole module. Takes from FatoracaoReuso.cpp
// what a copy may skip, from FatoracaoNumerica.cpp the writing of the
// factor's lists, and resets every table of FatoracaoInterno.h.
#include "solucao/FatoracaoInterno.h"

#include <climits>
#include <new>

#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace FATORACAO {
using namespace interno;

namespace {

constexpr const char* LOJACHEIA = "FATORA - DIMENSAO DA YN INSUFICIENTE";

// The store cannot get more memory: the message on the console, in the error
// file and on standard error, as every stop of the run.
[[noreturn]] void lojaCheia() {
    if (!rt::isConsole(CONSTANTES::UNIDADEERRO) && rt::unitIsOpen(CONSTANTES::UNIDADEERRO))
        rt::writeRecord(rt::CONSOLE_OUT, LOJACHEIA);
    rt::stop(LOJACHEIA, CONSTANTES::UNIDADEERRO);
}

// ---- one side of the store, for the helpers shared by A and Y ------------
struct Lado {
    int& livre;
    rt::Vetor<int>& pcol;
    rt::Vetor<int>& noel;
    rt::Vetor<int>& fila;
    rt::Vetor<int>& prox;
    rt::Vetor<double>& fora;
    Virgens& virgens;
};

Lado ladoA() { return {ALIVRE, APCOL, ANOEL, AFILA, APROX, AFORA, virgens.a}; }
Lado ladoY() { return {YLIVRE, YPCOL, YNOEL, YFILA, YPROX, YFORA, virgens.y}; }

// The free cell after free cell c on side l, 0 at the end of the list.
int seguinteLivre(const Lado& l, int c) {
    if (l.virgens.contem(c)) return c < l.virgens.fim ? c + 1 : 0;
    return l.prox(c);
}

int tomarCelula(Lado l) {
    if (l.livre == 0) aumentarCelulas(static_cast<long>(MAXNAOZEROS) + 1);
    const int pos = l.livre;
    l.livre = seguinteLivre(l, pos);
    // A cell never taken leaves the cells never taken: it is always their
    // first, since the list reaches them only through its end.
    if (l.virgens.contem(pos)) l.virgens.inicio = pos + 1;
    if (&l.livre == &YLIVRE) {
        copia.ySujoAte = std::max<long>(copia.ySujoAte, pos);
        sujas.y = std::max<long>(sujas.y, pos);
        adiamento.yComoA = false;
    } else {
        sujas.a = std::max<long>(sujas.a, pos);
        ++estruturas.ladoA;
    }
    return pos;
}

int inserirCelula(Lado l, double valor, int coluna, int fila) {
    if (valor == 0.0) return 0;  // +0 and -0 make no cell
    const int pos = tomarCelula(l);
    l.noel(coluna) += 1;
    l.fila(pos) = fila;
    l.fora(pos) = valor;
    int ultimo = 0;  // last cell of lower or equal row
    int c = l.pcol(coluna);
    while (c != 0 && l.fila(c) <= fila) {
        ultimo = c;
        c = l.prox(c);
    }
    l.prox(pos) = c;
    if (ultimo == 0)
        l.pcol(coluna) = pos;
    else
        l.prox(ultimo) = pos;
    return pos;
}

}  // namespace

// ---- the store ------------------------------------------------------------

void FATORACAOALOCAR() {
    const long ne = std::max(MAXEQUACOES, 0);
    const long nc = std::max(MAXNAOZEROS, 0);
    try {
        APCOL.allocate(ne);
        ANOEL.allocate(ne);
        ASEQP.allocate(ne);
        AFILA.allocate(nc);
        APROX.allocate(nc);
        ADIAGONAL.allocate(ne);
        AFORA.allocate(nc);
        YPCOL.allocate(ne);
        YNOEL.allocate(ne);
        YSEQP.allocate(ne);
        YFILA.allocate(nc);
        YPROX.allocate(nc);
        YDIAGONAL.allocate(ne);
        YFORA.allocate(nc);
        YSOLUCAO.allocate(ne);
    } catch (const std::bad_alloc&) {
        lojaCheia();
    }
    // A run uses a few percent of the pools (100 cells per equation), from
    // their start: on small pages only the cells used are ever cleared.
    for (rt::Vetor<int>* t : {&AFILA, &APROX, &YFILA, &YPROX})
        rt::semPaginasGrandes(t->data(), static_cast<std::size_t>(t->size()) * sizeof(int));
    for (rt::Vetor<double>* t : {&AFORA, &YFORA})
        rt::semPaginasGrandes(t->data(), static_cast<std::size_t>(t->size()) * sizeof(double));
    ALIVRE = 0;
    YLIVRE = 0;
    fatorValido = false;
    copia = EstadoCopia{};
    sujas = CelulasSujas{};
    virgens = VirgensDosLados{};
    ++estruturas.ladoA;
    estruturas.copiaY = -1;
    adiamento = Adiamento{};
}

void aumentarCelulas(long minimo) {
    const long atual = MAXNAOZEROS;
    if (minimo <= atual) return;
    if (minimo > INT_MAX) lojaCheia();
    long novo = std::max({minimo, atual + atual / 2, 1024L});
    novo = std::min<long>(novo, INT_MAX);
    try {
        crescer(AFILA, novo);
        crescer(APROX, novo);
        crescer(AFORA, novo);
        crescer(YFILA, novo);
        crescer(YPROX, novo);
        crescer(YFORA, novo);
    } catch (const std::bad_alloc&) {
        lojaCheia();
    }
    // The new cells, in order, go in front of each side's free list, their
    // links written (the cells never taken stay where they were, at the end).
    for (long k = atual + 1; k < novo; ++k) {
        APROX(k) = static_cast<int>(k + 1);
        YPROX(k) = static_cast<int>(k + 1);
    }
    sujas.a = sujas.y = novo;
    if (ALIVRE != 0) copia.aEmOrdem = false;
    APROX(novo) = ALIVRE;
    ALIVRE = static_cast<int>(atual + 1);
    YPROX(novo) = YLIVRE;
    YLIVRE = static_cast<int>(atual + 1);
    MAXNAOZEROS = static_cast<int>(novo);
    copia.total = true;
    ++estruturas.ladoA;
    estruturas.copiaY = -1;  // the free lists were relinked
    adiamento.yComoA = false;
}

void zerarLadoA() {
    fatorValido = false;
    copia.total = true;
    ++estruturas.ladoA;
    copia.aEmOrdem = true;
    APCOL.fill(0);
    ANOEL.fill(0);
    ASEQP.fill(0);
    ADIAGONAL.fill(0.0);
    const long sujasA = std::min<long>(sujas.a, MAXNAOZEROS);  // above it rows, values and links are 0 already
    std::fill(AFILA.data(), AFILA.data() + sujasA, 0);
    std::fill(AFORA.data(), AFORA.data() + sujasA, 0.0);
    std::fill(APROX.data(), APROX.data() + sujasA, 0);
    sujas.a = 0;
    // Every cell free, in order, none taken since.
    virgens.a = {1, MAXNAOZEROS};
    ALIVRE = MAXNAOZEROS >= 1 ? 1 : 0;
}

void copiarLadoAparaY() {
    adiamento.pendente = false;  // what the factor would have written is overwritten
    YLIVRE = ALIVRE;
    const long ate = celulasQuePodemDiferir();
    // The lists, heads and counts with their cells, may be the A side's already.
    const bool listasComoA = LISTASADIADAS && adiamento.yComoA && ate >= 0;
    const long equacoes = std::min<long>(std::max(NEQUACOES, copia.equacoes), APCOL.size());
    if (ate < 0 || equacoes < 0 || YPCOL.size() != APCOL.size()) {
        YPCOL.raw() = APCOL.raw();
        YNOEL.raw() = ANOEL.raw();
        YSEQP.raw() = ASEQP.raw();
        YDIAGONAL.raw() = ADIAGONAL.raw();
    } else {  // beyond `equacoes` the Y side is the A side
        if (!listasComoA) {
            std::copy(APCOL.data(), APCOL.data() + equacoes, YPCOL.data());
            std::copy(ANOEL.data(), ANOEL.data() + equacoes, YNOEL.data());
        }
        std::copy(ASEQP.data(), ASEQP.data() + equacoes, YSEQP.data());
        std::copy(ADIAGONAL.data(), ADIAGONAL.data() + equacoes, YDIAGONAL.data());
    }
    if (listasComoA) {
        // The cells are the A side's already (the lists of the factor were
        // left out, nothing was written into them since the last copy, and
        // the A side kept its free-list head).
    } else if (ate < 0) {
        if (YFILA.size() != AFILA.size()) {
            YFILA.raw() = AFILA.raw();
            YPROX.raw() = APROX.raw();
            YFORA.raw() = AFORA.raw();
        } else {  // above both marks rows, values and links are 0 on both sides
            const long sujasAmbos = std::min<long>(std::max(sujas.a, sujas.y), MAXNAOZEROS);
            std::copy(AFILA.data(), AFILA.data() + sujasAmbos, YFILA.data());
            std::copy(APROX.data(), APROX.data() + sujasAmbos, YPROX.data());
            std::copy(AFORA.data(), AFORA.data() + sujasAmbos, YFORA.data());
        }
        sujas.y = sujas.a;
    } else {
        std::copy(AFILA.data(), AFILA.data() + ate, YFILA.data());
        std::copy(APROX.data(), APROX.data() + ate, YPROX.data());
        std::copy(AFORA.data(), AFORA.data() + ate, YFORA.data());
        sujas.y = std::max(sujas.a, ate);  // above `ate` the Y side is the A side
    }
    virgens.y = virgens.a;  // the Y side's free list is the A side's
    lembrarCopia();
    fatorValido = false;
    estruturas.copiaY = estruturas.ladoA;
    adiamento.yComoA = true;
}

void escreverListasDoFator() {
    if (adiamento.pendente && fatorValido && estrutura.ordem == NEQUACOES) escreverListas(NEQUACOES);
    adiamento.pendente = false;
}

void celulasYAlteradas() { adiamento.yComoA = false; }

long estruturaLadoA() { return estruturas.ladoA; }
long copiaDaEstruturaA() { return estruturas.copiaY; }

int tomarCelulaA() { return tomarCelula(ladoA()); }
int tomarCelulaY() { return tomarCelula(ladoY()); }
int seguinteLivreA(int celula) { return seguinteLivre(ladoA(), celula); }
int seguinteLivreY(int celula) { return seguinteLivre(ladoY(), celula); }
int inserirCelulaA(double valor, int coluna, int fila) { return inserirCelula(ladoA(), valor, coluna, fila); }
int inserirCelulaY(double valor, int coluna, int fila) { return inserirCelula(ladoY(), valor, coluna, fila); }

int acharCelulaY(int coluna, int fila) {
    for (int c = YPCOL(coluna); c != 0; c = YPROX(c))
        if (YFILA(c) == fila) return c;
    return -1;
}

void reset() {
    NEQUACOES = 0;
    ALIVRE = 0;
    YLIVRE = 0;
    APCOL.release();
    ANOEL.release();
    ASEQP.release();
    ADIAGONAL.release();
    AFILA.release();
    APROX.release();
    AFORA.release();
    YPCOL.release();
    YNOEL.release();
    YSEQP.release();
    YDIAGONAL.release();
    YFILA.release();
    YPROX.release();
    YFORA.release();
    YSOLUCAO.release();
    fatorInicio.release();
    fatorFila.release();
    fatorValor.release();
    fatorPosicao.release();
    fatorCelulas = 0;
    fatorValido = false;
    EQUACOESFIXAS.clear();
    ORDEMPORESTRUTURA = false;
    LIMITEACOPLANDO = 16;
    GRAUPOLO = 64;
    inversaDiagonal.release();
    entrada = Entrada{};
    ordenacao = Ordenacao{};
    {
        const long geracao = estrutura.geracao;  // never back to a number a cache may hold
        estrutura = Estrutura{};
        estrutura.geracao = geracao;
    }
    numerico = Numerico{};
    inversaPadrao = InversaPadrao{};
    gruposBloco = GruposDoBloco{};
    colunaInversa = ColunaInversa{};
    copia = EstadoCopia{};
    sujas = CelulasSujas{};
    virgens = VirgensDosLados{};
    ++estruturas.ladoA;  // never back to a number a cache may hold
    estruturas.copiaY = -1;
    adiamento = Adiamento{};
    LISTASADIADAS = false;
    ordemAnterior = OrdemAnterior{};
    listasAnteriores = ListasAnteriores{};
}

}  // namespace FATORACAO
