// The report frame: headings and value lines, the capacity check, the ranked
// list and the selection walk (Ordem, Ganho, Nova Média, Ne).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "relatorio/Relatorio.h"
#include "runtime/Parada.h"
#include "test_relatorio_apoio.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Record slots 1..n with the given values and families, nothing ranked yet.
void registros(const std::vector<double>& valores, const std::vector<int>& familias, int nFamilias) {
    apoio::Ensaio e;
    for (int f = 1; f <= nFamilias; ++f) e.familias.push_back("F" + std::to_string(f));
    e.blocos = {"B1"};
    e.parcelas = 1;
    for (size_t k = 0; k < valores.size(); ++k)
        e.registros.push_back({familias.empty() ? 1 : familias[k], 1, 1, 1, valores[k]});
    apoio::instalar(e);
    for (size_t k = 0; k < valores.size(); ++k) INDIVIDUOS::INDIVIDUOVALOR(static_cast<int>(k + 1)) = valores[k];
}

std::vector<int> ordemDaLista() {
    std::vector<int> ordem;
    for (int I = INDIVIDUOS::INDIVIDUOPRIMEIRO; I >= 1; I = INDIVIDUOS::INDIVIDUOPROXIMO(I)) ordem.push_back(I);
    return ordem;
}

class Relatorio : public apoio::TesteLimpo {};

// ---- the ranked list ---------------------------------------------------------

struct CasoLista {
    const char* nome;
    std::vector<double> valores;  // INDIVIDUOVALOR of slots 1.., inserted in slot order
    std::vector<int> esperada;    // slots from the head
};

TEST_F(Relatorio, InsertionKeepsADescendingStableOrder) {
    const std::vector<CasoLista> casos = {
        {"vazia", {}, {}},
        {"uma entrada", {7.0}, {1}},
        {"distintos", {1.0, 3.0, 2.0}, {2, 3, 1}},
        {"empates mantem a ordem de insercao", {5.0, 7.0, 5.0, 7.0}, {2, 4, 1, 3}},
        {"negativos e zero", {-1.0, 0.0, -3.0, 2.0}, {4, 2, 1, 3}},
        // A value that is not a finite number ends the list, whenever it came.
        {"NaN inserido primeiro", {NaN, 1.0, 2.0}, {3, 2, 1}},
        {"NaN inserido no meio", {1.0, NaN, 2.0}, {3, 1, 2}},
        {"NaN inserido por ultimo", {1.0, 2.0, NaN}, {2, 1, 3}},
        {"dois NaN na ordem de insercao", {NaN, 4.0, NaN, 5.0}, {4, 2, 1, 3}},
        {"infinitos ao fim", {Inf, 1.0, -Inf, 2.0}, {4, 2, 1, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        registros(c.valores, {}, 1);
        RELATORIO::listaLimpar(static_cast<int>(c.valores.size()));
        for (size_t k = 1; k <= c.valores.size(); ++k) RELATORIO::INSERIRORDENADO(static_cast<int>(k));
        EXPECT_EQ(ordemDaLista(), c.esperada);
    }
}

TEST_F(Relatorio, ClearingEmptiesThePreviousList) {
    registros({3.0, 2.0, 1.0}, {}, 1);
    RELATORIO::listaLimpar(3);
    for (int k = 1; k <= 3; ++k) RELATORIO::INSERIRORDENADO(k);
    RELATORIO::listaLimpar(3);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOPRIMEIRO, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(INDIVIDUOS::INDIVIDUOPROXIMO(k), 0);
    RELATORIO::INSERIRORDENADO(2);  // a second table holds only what it inserts
    EXPECT_EQ(ordemDaLista(), std::vector<int>{2});
}

// A long list with many equal values and non-finite values among them: the
// order from the head is that of a stable sort by descending value of the
// finite entries, then the non-finite ones in their order of insertion.
TEST_F(Relatorio, LongListEqualsAStableSort) {
    std::vector<double> valores;
    for (int k = 0; k < 3000; ++k) {
        const int r = (k * 7919) % 101;
        valores.push_back(r == 0 ? NaN : r == 1 ? Inf : r == 2 ? -Inf : static_cast<double>(r % 37) - 18.0);
    }
    std::vector<int> esperada(valores.size());
    for (size_t k = 0; k < valores.size(); ++k) esperada[k] = static_cast<int>(k + 1);
    std::stable_sort(esperada.begin(), esperada.end(), [&valores](int a, int b) {
        const double va = valores[static_cast<size_t>(a - 1)], vb = valores[static_cast<size_t>(b - 1)];
        if (std::isfinite(va) != std::isfinite(vb)) return std::isfinite(va);
        return std::isfinite(va) && va > vb;
    });
    registros(valores, {}, 1);
    RELATORIO::listaLimpar(static_cast<int>(valores.size()));
    for (size_t k = 1; k <= valores.size(); ++k) RELATORIO::INSERIRORDENADO(static_cast<int>(k));
    EXPECT_EQ(ordemDaLista(), esperada);
}

// The list emptied or shortened by other code than the clear: insertions
// still follow the list as it stands.
TEST_F(Relatorio, ListChangedByAnotherRoutine) {
    registros({1.0, 2.0, 3.0, 2.5}, {}, 1);
    RELATORIO::listaLimpar(4);
    for (int k = 1; k <= 3; ++k) RELATORIO::INSERIRORDENADO(k);
    ASSERT_EQ(ordemDaLista(), (std::vector<int>{3, 2, 1}));
    // The head taken off the list: 2.5 now goes first.
    INDIVIDUOS::INDIVIDUOPRIMEIRO = INDIVIDUOS::INDIVIDUOPROXIMO(3);
    RELATORIO::INSERIRORDENADO(4);
    EXPECT_EQ(ordemDaLista(), (std::vector<int>{4, 2, 1}));
    // Emptied by setting the head alone, links left as they were.
    INDIVIDUOS::INDIVIDUOPRIMEIRO = 0;
    RELATORIO::INSERIRORDENADO(1);
    RELATORIO::INSERIRORDENADO(3);
    EXPECT_EQ(ordemDaLista(), (std::vector<int>{3, 1}));
}

// The insertion of many slots at once leaves the list that inserting them
// one by one in the same order leaves, from an empty list or onto entries
// already listed.
TEST_F(Relatorio, InsertingSeveralEqualsInsertingOneByOne) {
    // Values over many binary exponents, both signs, with repeats: every
    // digit of the order of a double takes part.
    std::vector<double> espalhadas;
    for (int k = 0; k < 3000; ++k) {
        const long r = (static_cast<long>(k) * 7919) % 2003;
        espalhadas.push_back(static_cast<double>(r - 1001) * std::ldexp(1.0, static_cast<int>(r % 97) - 48));
    }
    std::vector<double> longa;
    for (int k = 0; k < 500; ++k) {
        const int r = (k * 7919) % 61;
        longa.push_back(r == 0 ? NaN : r == 1 ? Inf : r == 2 ? -Inf : static_cast<double>(r % 13) - 6.0);
    }
    struct Caso {
        const char* nome;
        std::vector<double> valores;
        int jaListados;  // slots 1..jaListados inserted one by one first
    };
    const std::vector<Caso> casos = {
        {"um so", {4.0}, 0},
        {"empates e negativos", {2.0, -1.0, 2.0, 0.0, -1.0, 5.0}, 0},
        {"nao finitos entre finitos", {NaN, 3.0, -Inf, 3.0, Inf, NaN, 1.0}, 0},
        {"lista longa", longa, 0},
        {"sobre entradas ja listadas", {1.0, 4.0, 4.0, NaN, 2.0, 5.0}, 2},
        // 0 and -0 are one value (their order of insertion stands); the
        // extremes of the doubles, subnormals and signs side by side.
        {"zeros com sinal e magnitudes extremas",
         {0.0, -0.0, 1e300, -1e-300, 5e-324, -0.0, -1e300, 0.0, 1.5, -1.5, 1e-300, -5e-324, 1.5, 0.0}, 0},
        {"magnitudes espalhadas", espalhadas, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = static_cast<int>(c.valores.size());
        registros(c.valores, {}, 1);
        RELATORIO::listaLimpar(n);
        for (int k = 1; k <= n; ++k) RELATORIO::INSERIRORDENADO(k);
        const std::vector<int> umAUm = ordemDaLista();

        RELATORIO::listaLimpar(n);
        for (int k = 1; k <= c.jaListados; ++k) RELATORIO::INSERIRORDENADO(k);
        std::vector<int> resto;
        for (int k = c.jaListados + 1; k <= n; ++k) resto.push_back(k);
        RELATORIO::inserirOrdenados(resto);
        EXPECT_EQ(ordemDaLista(), umAUm);
        // A single insertion after the batch still finds its place.
        INDIVIDUOS::INDIVIDUOVALOR(n + 1) = 2.5;
        RELATORIO::INSERIRORDENADO(n + 1);
        std::vector<int> esperada = umAUm;
        const auto depois = std::find_if(esperada.begin(), esperada.end(), [](int I) {
            const double v = INDIVIDUOS::INDIVIDUOVALOR(I);
            return !std::isfinite(v) || v < 2.5;
        });
        esperada.insert(depois, n + 1);
        EXPECT_EQ(ordemDaLista(), esperada);
    }
}

// ---- the walk ----------------------------------------------------------------

struct LinhaCaminhada {
    int slot, ordem;
    double ganho, novaMedia, ne;
};
struct CasoCaminhada {
    const char* nome;
    std::vector<double> valores;
    std::vector<int> familias;
    int nFamilias;
    double media;
    std::vector<LinhaCaminhada> esperadas;
};

TEST_F(Relatorio, WalkGivesGainNewMeanAndNe) {
    // Ne = 4N / (k + 3 + s2/k), k = N / families represented, s2 the variance
    // of the rows per family; worked by hand row by row.
    const std::vector<CasoCaminhada> casos = {
        {"uma familia", {5.0}, {1}, 1, 10.0, {{1, 1, 5.0, 15.0, 1.0}}},
        {"segunda linha de outra familia", {5.0, 3.0}, {1, 2}, 2, 10.0,
         {{1, 1, 5.0, 15.0, 1.0}, {2, 2, 4.0, 14.0, 2.0}}},
        {"segunda linha da mesma familia", {5.0, 3.0}, {1, 1}, 2, 10.0,
         {{1, 1, 5.0, 15.0, 1.0}, {2, 2, 4.0, 14.0, 1.6}}},
        // Families 1,1,2,3: k = 4/3, counts 2,1,1: s2 = (6 - 16/3)/2 = 1/3,
        // Ne = 16 / (4/3 + 3 + (1/3)/(4/3)) = 16 / 4.583333...
        {"tres familias desiguais", {8.0, 6.0, 4.0, 2.0}, {1, 1, 2, 3}, 3, 0.0,
         {{1, 1, 8.0, 8.0, 1.0}, {2, 2, 7.0, 7.0, 1.6}, {3, 3, 6.0, 6.0, 3.0 * 4.0 / (1.5 + 3.0 + 0.5 / 1.5)},
          {4, 4, 5.0, 5.0, 16.0 / (4.0 / 3.0 + 3.0 + 0.25)}}},
        // Inserted out of order: the walk follows the ranking, not the slots.
        {"ordem da lista", {4.0, 2.0, 6.0}, {1, 1, 1}, 1, 10.0,
         {{3, 1, 6.0, 16.0, 1.0}, {1, 2, 5.0, 15.0, 1.6}, {2, 3, 4.0, 14.0, 2.0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        registros(c.valores, c.familias, c.nFamilias);
        SOLUCAO::MEDIAGERAL = c.media;
        RELATORIO::listaLimpar(static_cast<int>(c.valores.size()));
        for (size_t k = 1; k <= c.valores.size(); ++k) RELATORIO::INSERIRORDENADO(static_cast<int>(k));
        // Counters left over from an earlier table must not leak into Ne.
        for (int f = 1; f <= c.nFamilias; ++f) FAMILIAS::FAMILIAINDIVIDUOS(f) = 9;
        size_t linha = 0;
        for (RELATORIO::Caminhada w(true); w.proxima(); ++linha) {
            ASSERT_LT(linha, c.esperadas.size());
            const auto& e = c.esperadas[linha];
            EXPECT_EQ(w.I, e.slot);
            EXPECT_EQ(w.N, e.ordem);
            EXPECT_DOUBLE_EQ(w.ganho(), e.ganho);
            EXPECT_DOUBLE_EQ(w.novaMedia(), e.novaMedia);
            EXPECT_NEAR(w.TAMANHOEFETIVO, e.ne, 1e-12);
        }
        EXPECT_EQ(linha, c.esperadas.size());
    }
}

// A walk follows the links as they stand, also when a list built whole is
// changed afterwards by other code: an entry unlinked, two swapped, or the
// list cut short.
TEST_F(Relatorio, WalkFollowsTheLinksOfAListChangedAfterItWasBuilt) {
    const std::vector<double> valores = {3.0, 9.0, 1.0, 7.0, 5.0};  // ranked: 2, 4, 5, 1, 3
    const std::vector<int> todos = {1, 2, 3, 4, 5};
    auto caminho = [] {
        std::vector<int> slots;
        for (RELATORIO::Caminhada w(false); w.proxima();) slots.push_back(w.I);
        return slots;
    };
    auto montar = [&] {
        registros(valores, {}, 1);
        RELATORIO::listaLimpar(5);
        RELATORIO::inserirOrdenados(todos);
    };
    montar();
    EXPECT_EQ(caminho(), (std::vector<int>{2, 4, 5, 1, 3}));
    montar();
    INDIVIDUOS::INDIVIDUOPROXIMO(4) = 1;  // 5 taken out
    EXPECT_EQ(caminho(), (std::vector<int>{2, 4, 1, 3}));
    montar();
    INDIVIDUOS::INDIVIDUOPRIMEIRO = 4;  // 2 and 4 swapped
    INDIVIDUOS::INDIVIDUOPROXIMO(4) = 2;
    INDIVIDUOS::INDIVIDUOPROXIMO(2) = 5;
    EXPECT_EQ(caminho(), (std::vector<int>{4, 2, 5, 1, 3}));
    montar();
    INDIVIDUOS::INDIVIDUOPROXIMO(5) = 0;  // cut after the third
    EXPECT_EQ(caminho(), (std::vector<int>{2, 4, 5}));
    montar();
    INDIVIDUOS::INDIVIDUOPROXIMO(3) = 6;  // one more after the last
    INDIVIDUOS::INDIVIDUOPROXIMO(6) = 0;
    EXPECT_EQ(caminho(), (std::vector<int>{2, 4, 5, 1, 3, 6}));
}

TEST_F(Relatorio, WalkOfAnEmptyListHasNoRows) {
    registros({}, {}, 1);
    RELATORIO::listaLimpar(0);
    int linhas = 0;
    for (RELATORIO::Caminhada w(false); w.proxima();) ++linhas;
    EXPECT_EQ(linhas, 0);
}

TEST_F(Relatorio, NonFiniteValueDoesNotSpoilTheGainsAbove) {
    // Without the mend an undefined value inserted first stays at the head
    // and every Ganho of the table becomes undefined.
    registros({NaN, 4.0, 2.0}, {1, 1, 1}, 1);
    RELATORIO::listaLimpar(3);
    for (int k = 1; k <= 3; ++k) RELATORIO::INSERIRORDENADO(k);
    std::vector<double> ganhos;
    for (RELATORIO::Caminhada w(true); w.proxima();) ganhos.push_back(w.ganho());
    ASSERT_EQ(ganhos.size(), 3u);
    EXPECT_DOUBLE_EQ(ganhos[0], 4.0);
    EXPECT_DOUBLE_EQ(ganhos[1], 3.0);
    EXPECT_TRUE(std::isnan(ganhos[2]));
}

TEST_F(Relatorio, NeOfALargeTableIsExact) {
    // 50000 rows over 100 families of 500: at the last row the counts are
    // equal, s2 = 0 and Ne = 4N / (k + 3) = 200000 / 503; N^2 = 2.5e9 must
    // enter exactly. Values rise with the slot, so each insertion stops at
    // the head.
    const int N = 50000, F = 100;
    std::vector<double> v(N);
    std::vector<int> f(N);
    for (int i = 0; i < N; ++i) {
        v[i] = i + 1;
        f[i] = i % F + 1;
    }
    registros(v, f, F);
    RELATORIO::listaLimpar(N);
    for (int k = 1; k <= N; ++k) RELATORIO::INSERIRORDENADO(k);
    double ne = 0.0, ganho = 0.0;
    for (RELATORIO::Caminhada w(true); w.proxima();) {
        ne = w.TAMANHOEFETIVO;
        ganho = w.ganho();
    }
    EXPECT_DOUBLE_EQ(ne, 200000.0 / 503.0);
    EXPECT_DOUBLE_EQ(ganho, (N + 1) / 2.0);  // the mean of all values
}

// ---- headings, value lines, close --------------------------------------------

TEST_F(Relatorio, HeadingsAndValueLines) {
    apoio::Canais canais;
    CONSTANTES::NINDIVIDUOS = 400;
    RELATORIO::SECAO1TITULO(apoio::RELATORIO);
    RELATORIO::VALORESCREVER(apoio::RELATORIO, "   Va          = ", 2.0);
    RELATORIO::VALORESCREVER(apoio::RELATORIO, "   Média geral = ", -12.3456784);
    // h2a = 0.5 over N = 400 records: sqrt(32 * 0.5 / 400) = 0.2.
    RELATORIO::RAZAOESCREVER(apoio::RELATORIO, "   h2a         = ", 0.5, RELATORIO::erroPadrao(32.0, 0.5));
    RELATORIO::VALORESCREVER(apoio::RELATORIO, "   CVgi%       = ", NaN);
    RELATORIO::SECAO2TITULO(apoio::RELATORIO);
    RELATORIO::TABELATITULO(apoio::RELATORIO, "Seleção de Genitores", 2,
                            {"  Ordem Genitor", "          a      Ganho Nova Média"});
    RELATORIO::TABELATITULO(apoio::RELATORIO, "Outra", 3, {"  Ordem", "          a"});
    RELATORIO::RELATORIOFECHAR(apoio::RELATORIO);
    EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));

    const std::vector<std::string> esperadas = {
        "",
        "",
        "1. Componentes de Variância ( REML Individual )",
        "",
        "   Va          =        2.000000",
        "   Média geral =      -12.345678",
        "   h2a         =        0.500000 +-  0.2000",
        "   CVgi%       =             NaN",
        "",
        "",
        "",
        "2. Componentes de Média ( BLUP Individual ) ",
        "",
        "",
        "",
        "Seleção de Genitores",
        "",
        "",
        "  Ordem Genitor          a      Ganho Nova Média",
        "",
        "",
        "",
        "Outra",
        "",
        "",
        "",
        "  Ordem          a",
    };
    EXPECT_EQ(canais.linhasRelatorio(), esperadas);
}

// ---- capacity check ----------------------------------------------------------

TEST_F(Relatorio, CapacityAtTheLimitDoesNotStop) {
    apoio::Canais canais;
    registros({1.0, 2.0}, {1, 1}, 1);  // N + F = 3 = MAXINDIVIDUOS
    EXPECT_NO_THROW(RELATORIO::CAPACIDADEVERIFICAR(apoio::ERRO, apoio::RELATORIO));
    EXPECT_TRUE(canais.linhasErro().empty());
    EXPECT_TRUE(canais.linhasRelatorio().empty());
}

TEST_F(Relatorio, CapacityExceededStopsWithItsMessageInTheErrorFileAndTheReport) {
    struct Caso {
        int N, F, MAX;
        std::string linha;
    };
    const std::vector<Caso> casos = {
        {2, 1, 2, "Número de Indivíduos (    2 ) + Número de Famílias (    1 ) maior que    2"},
        // A count that does not fit its 4 columns prints as asterisks.
        {12000, 30, 12029, "Número de Indivíduos ( **** ) + Número de Famílias (   30 ) maior que ****"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        apoio::Canais canais;
        CONSTANTES::NINDIVIDUOS = c.N;
        CONSTANTES::NFAMILIAS = c.F;
        CONSTANTES::MAXINDIVIDUOS = c.MAX;
        try {
            RELATORIO::CAPACIDADEVERIFICAR(apoio::ERRO, apoio::RELATORIO);
            ADD_FAILURE() << "the run did not stop";
        } catch (const rt::RunStop& parada) {
            // Section 1 before it holds: the run keeps its outputs.
            EXPECT_EQ(parada.status, rt::EXIT_INCOMPLETE);
            EXPECT_TRUE(parada.comResultados);
        }
        const std::vector<std::string> mensagem = {"", "", "", c.linha};
        EXPECT_EQ(canais.linhasErro(), mensagem);
        EXPECT_EQ(canais.linhasRelatorio(), mensagem);
    }
}

TEST_F(Relatorio, BranchOfSection1) {
    struct Caso {
        char metodo;
        int reexecucao;
        RELATORIO::Secao1 ramo;
    };
    const std::vector<Caso> casos = {
        {'R', 0, RELATORIO::Secao1::Estimada},
        {'R', 1, RELATORIO::Secao1::Estimada},
        {'B', 0, RELATORIO::Secao1::Dada},
        {'B', 1, RELATORIO::Secao1::Omitida},
        {' ', 0, RELATORIO::Secao1::Dada},
    };
    for (const auto& c : casos) {
        PARAMETROS::METODOANALISE = c.metodo;
        CONSTANTES::MODOBLUPHET = c.reexecucao;
        EXPECT_EQ(RELATORIO::secao1Ramo(), c.ramo) << c.metodo << c.reexecucao;
    }
}

}  // namespace
