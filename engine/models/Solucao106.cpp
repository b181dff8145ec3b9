// Model 106: selection under inbreeding from an individual-selection table.
// Each listed row carries, over the rows listed so far, the gain (the mean
// a), the new mean (gain + u, u = u+a - a of the table's first row) and the
// effective size Ne = 4 Nf k / (k + 3 + s2k / k): Nf families represented,
// k rows per family on average, s2k the variance of the rows per family
// (divisor Nf - 1; the term drops with one family). The listing and Ne are
// the report frame's walk (RELATORIO::Caminhada).
#include "models/Solucao106.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "ferramentas/Ferramentas.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO106 {

namespace {

constexpr int ARQRES = 9901;  // unit of the input table

// One row of the table as read, by the row layout of the individual-selection
// tables, (I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1)): Ordem (discarded), block,
// family, tree, f, a and u+a; whatever follows column 64 is not read.
struct Linha {
    rt::Codigo bloco, familia;
    int arvore;
    double f, a, ua;
};

std::vector<Linha> lerTabela(const std::string& ARQNOME) {
    ENTRADADADOS::arquivoAbrir(ARQNOME, ARQRES);
    std::string texto;
    if (!rt::readRecord(ARQRES, texto)) {
        rt::closeUnit(ARQRES);
        ENTRADADADOS::erroEntrada(ARQNOME, 1, "arquivo vazio, sem a linha de cabeçalho");
    }
    std::vector<Linha> linhas;
    auto erro = [&](const std::string& oQue) {
        const long n = rt::lineNumber(ARQRES);
        rt::closeUnit(ARQRES);
        ENTRADADADOS::erroEntrada(ARQNOME, n, oQue);
    };
    auto inteiro = [&](int coluna, const char* campo) {
        const std::string t = rt::fieldAt(texto, coluna, 7);
        const std::optional<long long> v = rt::readI(t);
        if (!v || *v < INT_MIN || *v > INT_MAX) erro(std::string("campo ") + campo + " inválido \"" + t + "\"");
        return static_cast<int>(*v);
    };
    auto real = [&](int coluna, const char* campo) {
        const std::string t = rt::fieldAt(texto, coluna, 10);
        const std::optional<double> v = rt::readF(t, 4);
        if (!v) erro(std::string("campo ") + campo + " inválido \"" + t + "\"");
        return *v;
    };
    while (rt::readRecord(ARQRES, texto)) {
        if (texto.find_first_not_of(" \t") == std::string::npos) continue;  // a blank line is no individual
        inteiro(1, "Ordem");
        Linha l;
        l.bloco = rt::codigo(rt::fieldAt(texto, 9, 7));
        l.familia = rt::codigo(rt::fieldAt(texto, 17, 7));
        l.arvore = inteiro(25, "Árvore");
        l.f = real(33, "f");
        l.a = real(44, "a");
        l.ua = real(55, "u+a");
        linhas.push_back(l);
    }
    rt::closeUnit(ARQRES);
    if (linhas.empty()) rt::stop("Arquivo " + ARQNOME + " sem linhas de indivíduos após o cabeçalho", CONSTANTES::UNIDADEERRO);
    return linhas;
}

// An integer answer: the first five characters of the line.
int respostaInteira(std::string_view pergunta) {
    const std::string resposta = ferramentas::perguntar(pergunta);
    const std::string campo = rt::fieldAt(resposta, 1, 5);
    const std::optional<long long> v = rt::readI(campo);
    if (!v)
        rt::stop("Resposta inválida à pergunta \"" + std::string(rt::semBrancosFinais(pergunta)) + "\": \"" +
                     std::string(rt::semBrancosFinais(campo)) + "\" não é um número inteiro",
                 CONSTANTES::UNIDADEERRO);
    return static_cast<int>(*v);
}

// The head of the section and the table heading.
void cabecalho(int unit) {
    rt::write(unit, "(/,/,/,A)", {"Componentes de Média ( BLUP Individual ) "});
    RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                            {"  Ordem   Bloco Familia  Árvore", "          f          a",
                             "        u+a      Ganho Nova Média", "         Ne"});
}

// The rows of the ranked list, from its head, until it ends or `corte` rows
// have been listed.
void listar(int unit, int corte) {
    using namespace INDIVIDUOS;
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(true); w.proxima() && w.N <= corte;) {
        const int i = w.I;
        rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
                  {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)), FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i)),
                   INDIVIDUOARVORE(i), VALOR_F(i), VALOR_A(i), VALOR_UA(i), w.ganho(), w.novaMedia(),
                   w.TAMANHOEFETIVO});
        naoFinito = naoFinito || !std::isfinite(w.ganho()) || !std::isfinite(w.TAMANHOEFETIVO);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito("Seleção de Indivíduos");
}

}  // namespace

void RESOLVER106(int unit, const std::string& ARQNOME) {
    using namespace CONSTANTES;

    // 1. The rows of the table (a value that cannot be read stops here,
    // before any question).
    const std::vector<Linha> linhas = lerTabela(ARQNOME);
    const long long n = static_cast<long long>(linhas.size());
    if (3 * n + 2 * n > INT_MAX) rt::stop("Arquivo " + ARQNOME + " com linhas demais", UNIDADEERRO);

    // 2-3. Provisional code tables with room for a code per row; the
    // distinct blocks and families registered in order of first appearance.
    MAXINDIVIDUOS = MAXBLOCOS = MAXFAMILIAS = static_cast<int>(n);
    NBLOCOS = NFAMILIAS = 0;
    BLOCOS::BLOCOALOCAR();
    FAMILIAS::FAMILIAALOCAR();
    for (const Linha& l : linhas) {
        if (BLOCOS::BLOCOID(l.bloco) < 1) BLOCOS::BLOCOADICIONAR(l.bloco);
        if (FAMILIAS::FAMILIAID(l.familia) < 1) FAMILIAS::FAMILIAADICIONAR(l.familia);
    }

    // 4. The run-wide tables sized from the counts (3n individual slots),
    // and the value arrays.
    NINDIVIDUOS = static_cast<int>(3 * n);
    NPARCELAS = NFATOR4 = NFATOR5 = NFATOR6 = 0;
    DADOS::ALOCAR();
    VALOR_A.allocate(MAXINDIVIDUOS);
    VALOR_F.allocate(MAXINDIVIDUOS);
    VALOR_UA.allocate(MAXINDIVIDUOS);

    // 5. The dialogue, then the rows into the tables.
    std::string resposta = ferramentas::perguntar("Selecao dentro de Progenie ( d ) ou restricao em nmax ( r ) ");
    TIPOSELECAO106 = resposta.empty() ? ' ' : resposta[0];
    if (TIPOSELECAO106 == 'd') TIPOSELECAO106 = 'D';
    if (TIPOSELECAO106 == 'D') {
        NPROGENIE106 = respostaInteira("nind / progenie : ");
    } else {
        NPROGENIE106 = respostaInteira("nmax / progenie : ");
        NTOTAL106 = respostaInteira("nind total : ");
    }
    int i = 0;
    for (const Linha& l : linhas) {
        i += 1;
        if (BLOCOS::BLOCOID(l.bloco) < 1) BLOCOS::BLOCOADICIONAR(l.bloco);
        if (FAMILIAS::FAMILIAID(l.familia) < 1) FAMILIAS::FAMILIAADICIONAR(l.familia);
        INDIVIDUOS::INDIVIDUOBLOCO(i) = BLOCOS::BLOCOID(l.bloco);
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = FAMILIAS::FAMILIAID(l.familia);
        INDIVIDUOS::INDIVIDUOARVORE(i) = l.arvore;
        VALOR_F(i) = l.f;
        VALOR_A(i) = l.a;
        VALOR_UA(i) = l.ua;
    }
    NINDIVIDUOS = i;

    // 6. The general mean of the analysis that printed the table.
    SOLUCAO::MEDIAGERAL = VALOR_UA(1) - VALOR_A(1);

    // 7. The selection, then the close.
    if (TIPOSELECAO106 == 'D')
        RESOLVER106D(unit);
    else
        RESOLVER106R(unit);
    RELATORIO::RELATORIOFECHAR(unit);
}

void RESOLVER106D(int unit) {
    using namespace INDIVIDUOS;
    cabecalho(unit);
    for (int F = 1; F <= CONSTANTES::NFAMILIAS; ++F) {
        rt::write(unit, "(A)", {" "});
        RELATORIO::listaLimpar(CONSTANTES::NINDIVIDUOS);
        std::vector<int> progenie;
        for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
            if (INDIVIDUOFAMILIA(i) != F) continue;
            INDIVIDUOVALOR(i) = VALOR_A(i);
            progenie.push_back(i);
        }
        RELATORIO::inserirOrdenados(progenie);
        listar(unit, NPROGENIE106);
    }
}

void RESOLVER106R(int unit) {
    using namespace INDIVIDUOS;
    cabecalho(unit);
    RELATORIO::listaLimpar(CONSTANTES::NINDIVIDUOS);
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) FAMILIAS::FAMILIAINDIVIDUOS(f) = 0;
    // Admission in file order: a family's first NPROGENIE106 rows (its best,
    // in a table ranked by a).
    std::vector<int> admitidos;
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        const int f = INDIVIDUOFAMILIA(i);
        if (FAMILIAS::FAMILIAINDIVIDUOS(f) >= NPROGENIE106) continue;
        FAMILIAS::FAMILIAINDIVIDUOS(f) += 1;
        INDIVIDUOVALOR(i) = VALOR_A(i);
        admitidos.push_back(i);
    }
    RELATORIO::inserirOrdenados(admitidos);
    listar(unit, NTOTAL106);
}

void reset() {
    VALOR_F.release();
    VALOR_A.release();
    VALOR_UA.release();
    TIPOSELECAO106 = ' ';
    NPROGENIE106 = 0;
    NTOTAL106 = 0;
}

}  // namespace SOLUCAO106
