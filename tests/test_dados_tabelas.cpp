// Entity tables (find, append, full-table stops) and the sizing of the
// run-wide tables.
#include <functional>
#include <iterator>
#include <random>
#include <set>

#include "test_dados_apoio.h"

namespace {
using namespace dadosteste;
using namespace CONSTANTES;

// These tests set the MAX capacities and the N counts directly, so each table is allocated only
// after its capacity is set, and its entries run from index 1 to the count.
class Tabelas : public DadosTeste {};

TEST_F(Tabelas, FindAnswersTheLowestEqualIndexByTheCodeRule) {
    // Leading blanks and letter case distinguish codes, trailing blanks do not. The fourth append
    // therefore repeats the first code, is stored all the same, and stays hidden behind index 1 in
    // every lookup.
    MAXBLOCOS = 10;
    BLOCOS::BLOCOALOCAR();
    EXPECT_EQ(BLOCOS::BLOCOID("B1"), -1);  // empty table
    for (const char* c : {"B1", " B1", "b1", "B1     "}) BLOCOS::BLOCOADICIONAR(c);
    ASSERT_EQ(NBLOCOS, 4);
    struct {
        const char* chave;
        int indice;
    } casos[] = {
        {"B1", 1}, {"B1           ", 1}, {" B1", 2}, {"b1", 3}, {"B2", -1}, {"", -1},
        // a longer text keeps its first 15 characters
        {"ABCDEFGHIJKLMNOPQ", -1},
    };
    for (const auto& c : casos) EXPECT_EQ(BLOCOS::BLOCOID(c.chave), c.indice) << c.chave;

    // The 17 characters are cut to 15 on storing and on lookup, so texts that differ only from the
    // 16th character on are one code: "...Oxx" is stored as entry 5 and "...Oyy" finds it.
    BLOCOS::BLOCOADICIONAR("ABCDEFGHIJKLMNOxx");
    EXPECT_EQ(BLOCOS::BLOCOID("ABCDEFGHIJKLMNOyy"), 5);
    EXPECT_EQ(BLOCOS::BLOCOCODIGO(5), "ABCDEFGHIJKLMNO");
}

TEST_F(Tabelas, AppendsStoreTheirLinksAndTouchNothingElse) {
    MAXFATOR4 = 3;
    FATORES4::FATOR4ALOCAR();
    // The counter of slot 1 gets a value before the slot is appended; finding 77 afterwards shows
    // that the append writes the links and leaves the counter alone.
    FATORES4::FATOR4INDIVIDUOS(1) = 77;
    FATORES4::FATOR4ADICIONAR("Q1", 0, 5, 3, 0);
    EXPECT_EQ(FATORES4::FATOR4PAI(1), 0);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(1), 5);
    EXPECT_EQ(FATORES4::FATOR4PARCELA(1), 3);
    EXPECT_EQ(FATORES4::FATOR4FATOR5(1), 0);
    EXPECT_EQ(FATORES4::FATOR4INDIVIDUOS(1), 77);

    MAXPARCELAS = 2;
    PARCELAS::PARCELAALOCAR();
    PARCELAS::PARCELAADICIONAR("P1", 4, 9);
    EXPECT_EQ(PARCELAS::PARCELAPAI(1), 4);
    EXPECT_EQ(PARCELAS::PARCELAFAMILIA(1), 9);

    MAXFATOR5 = 1;
    MAXFATOR6 = 1;
    FATORES5::FATOR5ALOCAR();
    FATORES6::FATOR6ALOCAR();
    // The same code goes into both tables with different family links, so a lookup or a link that
    // leaked from one table into the other would show.
    FATORES5::FATOR5ADICIONAR("X", 2);
    FATORES6::FATOR6ADICIONAR("X", 3);
    EXPECT_EQ(FATORES5::FATOR5FAMILIA(1), 2);
    EXPECT_EQ(FATORES6::FATOR6FAMILIA(1), 3);
    EXPECT_EQ(FATORES5::FATOR5ID("X"), 1);
    EXPECT_EQ(FATORES6::FATOR6ID("X"), 1);

    MAXLOCAIS = 3;
    LOCAIS::LOCALALOCAR();
    for (const char* c : {"L1", "L2", "L3"}) LOCAIS::LOCALADICIONAR(c);
    // The argument is the index of the site, not an amount: three calls with 2 add three to the
    // second counter and leave its neighbours at 0.
    for (int k = 0; k < 3; ++k) LOCAIS::LOCALADICIONARINDIVIDUO(2);
    EXPECT_EQ(primeiros(LOCAIS::LOCALINDIVIDUOS, 3), (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(LOCAIS::LOCALID("L3"), 3);
}

TEST_F(Tabelas, TreeNumbersCompareAsIntegers) {
    // The tree table has no capacity of its own; it is sized by MAXINDIVIDUOS. Repeated numbers
    // are appended again, and the lookup answers the first of them.
    MAXINDIVIDUOS = 4;
    ARVORES::ARVOREALOCAR();
    ARVORES::ARVOREADICIONAR(7);
    ARVORES::ARVOREADICIONAR(-2);
    ARVORES::ARVOREADICIONAR(7);
    EXPECT_EQ(ARVORES::ARVOREID(7), 1);
    EXPECT_EQ(ARVORES::ARVOREID(-2), 2);
    EXPECT_EQ(ARVORES::ARVOREID(70), -1);
}

// A full table: three empty lines and the text with the capacity in 4
// columns on the error file, then the stop; the count was already raised.
TEST_F(Tabelas, FullTableStopsWithItsMessage) {
    // `preparar` brings a table exactly to its capacity and `adicionar` goes one past it.
    // `contagem` is a function because the count has to be read both before and after the stop.
    struct Caso {
        std::function<void()> preparar, adicionar;
        std::function<int()> contagem;
        const char* linha;
    };
    // The capacity is printed right-aligned in 4 columns: 3 gives three blanks and a 3, 9999 just
    // fits, and 12345 turns into four asterisks. Large tables are made full by setting the count,
    // without storing thousands of entries.
    const Caso casos[] = {
        {[] { MAXBLOCOS = 3; BLOCOS::BLOCOALOCAR(); for (auto c : {"1", "2", "3"}) BLOCOS::BLOCOADICIONAR(c); },
         [] { BLOCOS::BLOCOADICIONAR("4"); }, [] { return NBLOCOS; }, "Número de Blocos maior que    3"},
        {[] { MAXPARCELAS = 0; PARCELAS::PARCELAALOCAR(); }, [] { PARCELAS::PARCELAADICIONAR("P", 0, 1); },
         [] { return NPARCELAS; }, "Número de Parcelas maior que    0"},
        {[] { MAXFAMILIAS = 12345; NFAMILIAS = 12345; FAMILIAS::FAMILIAALOCAR(); },
         [] { FAMILIAS::FAMILIAADICIONAR("F"); }, [] { return NFAMILIAS; }, "Número de Famílias maior que ****"},
        {[] { MAXLOCAIS = 0; LOCAIS::LOCALALOCAR(); }, [] { LOCAIS::LOCALADICIONAR("L"); }, [] { return NLOCAIS; },
         "Número de Locais maior que    0"},
        {[] { MAXFATOR4 = 9999; NFATOR4 = 9999; FATORES4::FATOR4ALOCAR(); },
         [] { FATORES4::FATOR4ADICIONAR("Q", 0, 0, 0, 0); }, [] { return NFATOR4; }, "Número de Fator4 maior que 9999"},
        {[] { MAXFATOR5 = 0; FATORES5::FATOR5ALOCAR(); }, [] { FATORES5::FATOR5ADICIONAR("X", 1); },
         [] { return NFATOR5; }, "Número de Fator5 maior que    0"},
        {[] { MAXFATOR6 = 10; NFATOR6 = 10; FATORES6::FATOR6ALOCAR(); }, [] { FATORES6::FATOR6ADICIONAR("U", 1); },
         [] { return NFATOR6; }, "Número de Fator6 maior que   10"},
        {[] { MAXINDIVIDUOS = 1; ARVORES::ARVOREALOCAR(); ARVORES::ARVOREADICIONAR(1); },
         [] { ARVORES::ARVOREADICIONAR(2); }, [] { return NARVORES; }, "Número de Arvores maior que    1"},
    };
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        // Replacing the error file for each case lets the exact comparison below see only the text
        // of that case.
        ASSERT_TRUE(rt::openUnit(UNIDADEERRO, erro_, rt::Abertura::Replace));
        c.preparar();
        const int antes = c.contagem();
        EXPECT_EQ(parada(c.adicionar), c.linha);
        EXPECT_EQ(c.contagem(), antes + 1) << c.linha;
        EXPECT_EQ(erros(), std::string("\n\n\n") + c.linha + "\n");
    }
}

// The lookup answers what a scan from index 1 over the counted entries
// answers, whatever mix of appends, direct stores at the end of the counted
// range, lowered counts and clearings the table goes through.
TEST_F(Tabelas, LookupAgreesWithALinearScan) {
    // The fixed seed gives the same sequence of steps in every run, so a failure at a given
    // `passo` can be repeated.
    std::mt19937 gerador(12345);
    auto sorteio = [&](int n) { return static_cast<int>(gerador() % static_cast<unsigned>(n)); };
    MAXFAMILIAS = 400;
    FAMILIAS::FAMILIAALOCAR();
    // The reference answer: the first match within the counted range, so duplicates give the
    // lowest index and codes left beyond NFAMILIAS do not count.
    auto varredura = [](const rt::Codigo& c) {
        for (int i = 1; i <= NFAMILIAS; ++i)
            if (FAMILIAS::FAMILIACODIGO(i) == c) return i;
        return -1;
    };
    for (int passo = 0; passo < 5000; ++passo) {
        // Only 60 different codes for 400 slots make duplicates frequent, and with them the
        // lowest-index rule matters.
        const rt::Codigo c = rt::codigo("F" + std::to_string(sorteio(60)));
        const int acao = sorteio(100);
        // About half the steps compare the lookup with the scan; the others change the table. When
        // the table is full, the draws meant for appends and direct stores (50 to 91) fall through
        // to the branch that lowers the count, so the full-table stop is never reached.
        if (acao < 50) {
            ASSERT_EQ(FAMILIAS::FAMILIAID(c), varredura(c)) << "passo " << passo;
        } else if (acao < 80 && NFAMILIAS < MAXFAMILIAS) {
            FAMILIAS::FAMILIAADICIONAR(c);
        } else if (acao < 92 && NFAMILIAS < MAXFAMILIAS) {
            // This store bypasses FAMILIAADICIONAR right after the lookup has answered "absent",
            // so a later lookup must notice the new entry from the count and the array alone.
            if (FAMILIAS::FAMILIAID(c) < 1) {  // found absent, then stored directly as a registration pass may do
                NFAMILIAS += 1;
                FAMILIAS::FAMILIACODIGO(NFAMILIAS) = c;
            }
        } else if (acao < 98) {
            // The new count lies between 0 and the present one. The codes above it stay in the
            // array but must no longer be found, and later appends overwrite them.
            NFAMILIAS = NFAMILIAS > 0 ? sorteio(NFAMILIAS + 1) : 0;  // a count put back
        } else {
            NFAMILIAS = 0;  // cleared for a new filling
            FAMILIAS::FAMILIACODIGO.fill(rt::codigoBranco());
        }
    }
}

TEST_F(Tabelas, SizingFollowsTheCounts) {
    // The counts are the input of the sizing: records and levels share the record slots, 100 + 10
    // + 4 + 40 = 154. ALOCAR turns them into capacities and then sets them to 0 for the filling
    // pass.
    NINDIVIDUOS = 100;
    NFAMILIAS = 10;
    NBLOCOS = 4;
    NPARCELAS = 40;
    DADOS::ALOCAR();
    EXPECT_EQ(MAXINDIVIDUOS, 154);
    EXPECT_EQ(MAXFAMILIAS, 10);
    EXPECT_EQ(MAXBLOCOS, 4);
    EXPECT_EQ(MAXPARCELAS, 40);
    EXPECT_EQ(MAXFATOR4 + MAXFATOR5 + MAXFATOR6 + MAXLOCAIS + MAXGENITORES, 0);
    for (int n : {NINDIVIDUOS, NFAMILIAS, NBLOCOS, NPARCELAS, NFATOR4, NFATOR5, NFATOR6, NLOCAIS, NGENITORES})
        EXPECT_EQ(n, 0);
    // With the counts at 0, a blank key must not match an allocated but unfilled slot.
    EXPECT_EQ(BLOCOS::BLOCOID(rt::codigoBranco()), -1);
    EXPECT_EQ(FAMILIAS::FAMILIAID(rt::codigoBranco()), -1);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA.size(), 154);
    EXPECT_EQ(DADOS::A.size(), 10);
    EXPECT_EQ(DADOS::C.size(), 40);
    EXPECT_EQ(DADOS::Q.size(), 0);
    EXPECT_EQ(DADOS::Y.size(), 154);
    DADOS::ALOCARLOCAISFAMILIAS();
    // Plots, blocks, twice the family capacity (2 x 10) and one more equation make 65; the
    // nonzeros are 100 per equation, hence 6500.
    EXPECT_EQ(MAXEQUACOES, 40 + 4 + 20 + 1);
    EXPECT_EQ(MAXNAOZEROS, 6500);
    EXPECT_EQ(DADOS::T.size(), 0);
}

// Record slots beyond what a 32-bit count names are a full table, stopped
// before anything is allocated, never a wrapped negative capacity.
TEST_F(Tabelas, SizingBeyondThirtyTwoBitCountsIsAFullTable) {
    // Each count fits in 32 bits, but their sum, 4000000000, would wrap to -294967296 there.
    NINDIVIDUOS = 2000000000;
    NFAMILIAS = 2000000000;
    EXPECT_EQ(parada([] { DADOS::ALOCAR(); }),
              "Número de Indivíduos maior que 2147483647: os registros e os níveis somam 4000000000");
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA.size(), 0);
}

// Each step that starts counts again sets exactly its own back to 0: the
// sizing the nine that the filling pass registers anew (not the trees, the
// covariate flag or the cells), a reader's pass the records and the six level
// tables, a fresh process every count.
TEST_F(Tabelas, EachStepZeroesItsOwnCounts) {
    int* const todas[] = {&NINDIVIDUOS, &NFAMILIAS, &NGENITORES, &NBLOCOS, &NPARCELAS, &NARVORES,
                          &NLOCAIS,     &NFATOR4,   &NFATOR5,    &NFATOR6, &NFATOR7,   &NCELULASLOCALFAMILIA};
    // The trees, NFATOR7 and the cells are in neither this set nor the larger one below, so the
    // test also fails if a step clears one of them.
    const std::set<int*> registros = {&NINDIVIDUOS, &NFAMILIAS, &NBLOCOS, &NPARCELAS, &NFATOR4, &NFATOR5, &NFATOR6};
    std::set<int*> dimensionamento = registros;
    dimensionamento.insert({&NLOCAIS, &NGENITORES});
    struct Caso {
        const char* nome;
        std::function<void()> passo;
        std::set<int*> zeradas;
    } casos[] = {
        {"DADOS::ALOCAR", [] { DADOS::ALOCAR(); }, dimensionamento},
        {"a reader's pass", [] { zerarContagens(contagem::registros); }, registros},
        {"CONSTANTES::reset", [] { CONSTANTES::reset(); }, std::set<int*>(std::begin(todas), std::end(todas))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A value other than 0 tells a count that was reset from one that was left untouched.
        for (int* n : todas) *n = 3;
        c.passo();
        for (std::size_t k = 0; k < std::size(todas); ++k)
            EXPECT_EQ(*todas[k], c.zeradas.count(todas[k]) ? 0 : 3) << "count " << k;
    }
}

TEST_F(Tabelas, SizingCoversThePedigreeAndTheCells) {
    // The pedigree has more entries than the data has families, so the family capacity becomes 30.
    // The record slots still use the counted 10: 10 + 2 + 3 + 4 = 19.
    NFAMILIAS = 10;
    NGENITORES = 30;
    NFATOR4 = 2;
    NFATOR5 = 3;
    NFATOR6 = 4;
    DADOS::ALOCAR();
    EXPECT_EQ(MAXFAMILIAS, 30);
    EXPECT_EQ(MAXGENITORES, 30);
    EXPECT_EQ(MAXINDIVIDUOS, 10 + 2 + 3 + 4);
    EXPECT_EQ(GENITORES::GENITORCODIGO.size(), 30);
    // The cell capacity is set between the two calls because the second sizing reads it: the 7
    // cells add 7 equations and size TY.
    MAXCELULASLOCALFAMILIA = 7;
    DADOS::ALOCARLOCAISFAMILIAS();
    // The 60 is twice the enlarged family capacity of 30, not twice the 10 counted; the total is
    // 77 equations.
    EXPECT_EQ(MAXEQUACOES, 0 + 0 + 60 + 2 + 3 + 4 + 1 + 7);
    EXPECT_EQ(MAXNAOZEROS, 100 * MAXEQUACOES);
    EXPECT_EQ(DADOS::TY.size(), 7);
}

TEST_F(Tabelas, AToolRunSizesTheStoreFromZeroCapacities) {
    // No count or capacity is set beforehand; the one constant equation remains, so the store
    // still gets room for 100 nonzeros.
    DADOS::ALOCARLOCAISFAMILIAS();
    EXPECT_EQ(MAXEQUACOES, 1);
    EXPECT_EQ(MAXNAOZEROS, 100);
}

}  // namespace
