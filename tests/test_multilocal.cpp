// Readers of several-location data files: grouping of the records by
// location, location-by-family cells, binding of blocks and factor-4 levels,
// the zero filter and bad input. Every expected value below was worked out by
// hand from the small files written in each test.
#include <algorithm>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "Tavoram_W.h"
#include "dados/EntradaDados.h"
#include "dados/EntradaDadosLocal.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Genitores.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "runtime/Runtime.h"
#include "test_dados_apoio.h"

namespace {

using namespace CONSTANTES;

// The columns of each reader, in file order: location, individual, [father],
// family, block, [plot], factor 4, [factor 5], [factor 6], tree, traits.
struct Leitor {
    const char* nome;
    void (*ler)(const std::string&);
    bool pai, parcela, fator5, fator6;
};
const Leitor L2{"DADOS2LOCAL", ENTRADADADOS::DADOS2LOCAL, false, false, false, false};
const Leitor L3{"DADOS3LOCAL", ENTRADADADOS::DADOS3LOCAL, false, true, false, false};
const Leitor L4{"DADOS4LOCAL", ENTRADADADOS::DADOS4LOCAL, true, true, false, false};
const Leitor L5{"DADOS5LOCAL", ENTRADADADOS::DADOS5LOCAL, true, true, true, false};
const Leitor L5L1{"DADOS5LOCAL1", ENTRADADADOS::DADOS5LOCAL1, false, true, true, false};
const Leitor L6L1{"DADOS6LOCAL1", ENTRADADADOS::DADOS6LOCAL1, false, true, true, true};
const Leitor TODOS[] = {L2, L3, L4, L5, L5L1, L6L1};

// One record by meaning; `linha` writes the columns that a reader has.
struct R {
    std::string loc, ind, pai = "P1", fam = "F1", bloco = "B1", parc = "X1", f4 = "Q1", f5 = "V1", f6 = "W1",
                          arv = "1", y = "5";
};

std::string linha(const Leitor& k, const R& r) {
    std::string s = r.loc + " " + r.ind;
    if (k.pai) s += " " + r.pai;
    s += " " + r.fam + " " + r.bloco;
    if (k.parcela) s += " " + r.parc;
    s += " " + r.f4;
    if (k.fator5) s += " " + r.f5;
    if (k.fator6) s += " " + r.f6;
    return s + " " + r.arv + " " + r.y;
}

std::string pad15(const std::string& s) { return s + std::string(15 - s.size(), ' '); }

// The scratch folder, the error file and the plain parameters of the data
// tests; `limpar` brings them back in the middle of a test.
class Multilocal : public dadosteste::DadosTeste {
protected:
    void limpar() { DadosTeste::SetUp(); }

    // Runs `ler` on a data file holding `conteudo`; the stop message, if the
    // run stopped.
    std::optional<std::string> rodarTexto(void (*ler)(const std::string&), const std::string& conteudo) {
        const std::string arq = dados = arquivo("dados.txt", conteudo);
        try {
            ler(arq);
        } catch (const rt::RunStop& s) {
            EXPECT_NE(s.status, 0);
            return s.message;
        }
        return std::nullopt;
    }
    std::optional<std::string> rodar(const Leitor& k, const std::vector<R>& regs) {
        std::string s = "cabecalho da planilha\n";
        for (const R& r : regs) s += linha(k, r) + "\n";
        return rodarTexto(k.ler, s);
    }
    std::string dados;  // the path of the data file the last run read
};

// ---- grouping by location and the cells -------------------------------------

TEST_F(Multilocal, RecordsGroupedByLocationAndCellsNumbered) {
    // A first run on another file: nothing of it may survive into the second.
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                            "h\nC c1 G1 B9 Z1 Q9 9 1\nD d1 G2 B8 Z2 Q8 9 1\nE e1 G3 B7 Z3 Q7 9 1\n"));
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                            "Local Ind Fam Bloco Parcela F4 Arv Y\n"
                            "A i1 F1 B1 P1 Q1 1 10\n"
                            "B i2 F2 B2 P2 Q2 1 20\n"
                            "A i3 F2 B1 P3 Q1 2 30\n"
                            "B i4 F1 B2 P4 Q2 2 40\n"
                            "A i5 F1 B1 P1 Q1 3 50\n"));
    EXPECT_EQ(NINDIVIDUOS, 5);
    EXPECT_EQ(NLOCAIS, 2);
    EXPECT_EQ(NFAMILIAS, 2);
    EXPECT_EQ(NBLOCOS, 2);
    EXPECT_EQ(NPARCELAS, 4);
    EXPECT_EQ(NFATOR4, 2);
    EXPECT_EQ(NFATOR5, 0);
    EXPECT_EQ(NFATOR6, 0);
    EXPECT_EQ(MAXINDIVIDUOS, 2 + 5 + 2 + 4 + 2);  // families, records, blocks, plots, factor-4 levels
    EXPECT_EQ(MAXLOCAIS, 2);
    EXPECT_EQ(LOCAIS::LOCALCODIGO(1), pad15("A"));
    EXPECT_EQ(LOCAIS::LOCALCODIGO(2), pad15("B"));
    EXPECT_EQ(LOCAIS::LOCALINDIVIDUOS(1), 3);
    EXPECT_EQ(LOCAIS::LOCALINDIVIDUOS(2), 2);
    EXPECT_EQ(LOCAIS::LOCALFAMILIAS(1), 2);
    EXPECT_EQ(LOCAIS::LOCALFAMILIAS(2), 2);
    EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(1), 0);
    EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(2), 2);
    EXPECT_EQ(NCELULASLOCALFAMILIA, 4);
    EXPECT_EQ(MAXCELULASLOCALFAMILIA, 4);
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(1, 1), 1);  // F1 at A
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(2, 1), 2);  // F2 at A
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(2, 2), 1);  // F2 at B
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(1, 2), 2);  // F1 at B

    // Slots: the three records of A in file order, then the two of B.
    struct {
        const char* ind;
        double y;
        int local, familia, celula, bloco, parcela, fator4, arvore;
    } slots[] = {
        {"i1", 10, 1, 1, 1, 1, 1, 1, 1}, {"i3", 30, 1, 2, 2, 1, 3, 1, 2}, {"i5", 50, 1, 1, 1, 1, 1, 1, 3},
        {"i2", 20, 2, 2, 3, 2, 2, 2, 1}, {"i4", 40, 2, 1, 4, 2, 4, 2, 2},
    };
    for (int i = 1; i <= 5; ++i) {
        const auto& e = slots[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(i), pad15(e.ind));
        EXPECT_EQ(INDIVIDUOS::INDIVIDUODIAMETRO(i), e.y);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), e.local);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(i), e.familia);
        const int l = INDIVIDUOS::INDIVIDUOLOCALFAM(i), f = INDIVIDUOS::INDIVIDUOFAMILIA(i);
        EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(f, l), e.celula);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOBLOCO(i), e.bloco);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOPARCELA(i), e.parcela);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR4(i), e.fator4);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOARVORE(i), e.arvore);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOPAI(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR5(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR6(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCAL(i), 0);  // this layout keeps the location in INDIVIDUOLOCALFAM only
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOVALOR(i), 0.0);
    }
    for (int i = 6; i <= MAXINDIVIDUOS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(i), pad15(""));
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOBLOCO(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOPAI(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR6(i), 0);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUODIAMETRO(i), 0.0);
    }

    // Blocks and factor-4 levels belong to the location of their records;
    // plots keep the family of their first record, families the plot of
    // their last one.
    EXPECT_EQ(BLOCOS::BLOCOLOCAL(1), 1);
    EXPECT_EQ(BLOCOS::BLOCOLOCAL(2), 2);
    EXPECT_EQ(FATORES4::FATOR4LOCAL(1), 1);
    EXPECT_EQ(FATORES4::FATOR4LOCAL(2), 2);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(1), 1);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(2), 2);
    EXPECT_EQ(FATORES4::FATOR4PARCELA(1), 1);
    EXPECT_EQ(FATORES4::FATOR4PARCELA(2), 2);
    EXPECT_EQ(FATORES4::FATOR4PAI(1), 0);
    EXPECT_EQ(FATORES4::FATOR4FATOR5(1), 0);
    const int parcelaFamilia[] = {1, 2, 2, 1};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(PARCELAS::PARCELAFAMILIA(p), parcelaFamilia[p - 1]) << p;
        EXPECT_EQ(PARCELAS::PARCELAPAI(p), 0) << p;
    }
    EXPECT_EQ(FAMILIAS::FAMILIAPARCELA(1), 1);  // F1's last record is i5, plot P1
    EXPECT_EQ(FAMILIAS::FAMILIAPARCELA(2), 3);  // F2's last record is i3, plot P3
    EXPECT_EQ(ARVORES::ARVOREMAXIMA, 3.0);
    EXPECT_EQ(NARVORES, 3);

    // The working lists live only while the reader runs.
    EXPECT_EQ(ENTRADADADOS::LOCALINICIO.size(), 0);
    EXPECT_EQ(ENTRADADADOS::LOCALNINDIV.size(), 0);
}

TEST_F(Multilocal, LocationsWithoutFamiliesHaveNoCells) {
    // Locations B and D only have records of family "0".
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                            "h\n"
                            "A a1 F1 B1 X1 Q1 1 5\n"
                            "B b1 0 B2 X2 Q2 1 5\n"
                            "C c1 F2 B3 X3 Q3 1 5\n"
                            "D d1 0 B4 X4 Q4 1 5\n"
                            "C c2 F1 B3 X1 Q3 1 5\n"));
    EXPECT_EQ(NFAMILIAS, 2);
    const int familias[] = {1, 0, 2, 0}, inicio[] = {0, 1, 1, 3};
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(LOCAIS::LOCALFAMILIAS(l), familias[l - 1]) << l;
        EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(l), inicio[l - 1]) << l;
    }
    EXPECT_EQ(NCELULASLOCALFAMILIA, 3);
    EXPECT_EQ(MAXCELULASLOCALFAMILIA, 3);
    const int celula[2][4] = {{1, 0, 2, 0}, {0, 0, 1, 0}};  // FAMILIALOCAL(F1, .), (F2, .)
    for (int f = 1; f <= 2; ++f)
        for (int l = 1; l <= 4; ++l) EXPECT_EQ(FAMILIAS::FAMILIALOCAL(f, l), celula[f - 1][l - 1]) << f << "," << l;
    // Slots: A a1 | B b1 | C c1 c2 | D d1. The records of family "0" keep
    // their location; the plot and factor-4 level they bring have family 0.
    const int local[] = {1, 2, 3, 3, 4}, familia[] = {1, 0, 2, 1, 0};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), local[i - 1]) << i;
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(i), familia[i - 1]) << i;
    }
    EXPECT_EQ(PARCELAS::PARCELAFAMILIA(2), 0);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(2), 0);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(4), 0);
}

// Fathers and families are units of one table; each gets a cell at the
// record's location, the father first.
TEST_F(Multilocal, FatherAndFamilyCellsAtTwoLocations) {
    for (const Leitor& k : {L4, L5}) {
        SCOPED_TRACE(k.nome);
        limpar();
        ASSERT_FALSE(rodar(k, {
                                  {.loc = "L1", .ind = "i1", .pai = "P1", .fam = "M1", .bloco = "B1", .parc = "X1", .f4 = "C11"},
                                  {.loc = "L2", .ind = "i2", .pai = "P2", .fam = "M2", .bloco = "B2", .parc = "X2", .f4 = "C22"},
                                  {.loc = "L1", .ind = "i3", .pai = "P2", .fam = "M1", .bloco = "B1", .parc = "X3", .f4 = "C21"},
                                  {.loc = "L2", .ind = "i4", .pai = "P1", .fam = "M1", .bloco = "B2", .parc = "X4", .f4 = "C11"},
                                  {.loc = "L1", .ind = "i5", .pai = "P1", .fam = "M2", .bloco = "B1", .parc = "X5", .f4 = "C12"},
                              }));
        // Units in order of first appearance, the father first: P1 M1 P2 M2.
        EXPECT_EQ(NFAMILIAS, 4);
        const char* codigos[] = {"P1", "M1", "P2", "M2"};
        for (int f = 1; f <= 4; ++f) EXPECT_EQ(FAMILIAS::FAMILIACODIGO(f), pad15(codigos[f - 1]));
        // L1 meets P1 M1 (i1), P2 (i3), M2 (i5); L2 meets P2 M2 (i2), P1 M1 (i4).
        const int celula[4][2] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}};
        for (int f = 1; f <= 4; ++f)
            for (int l = 1; l <= 2; ++l)
                EXPECT_EQ(FAMILIAS::FAMILIALOCAL(f, l), celula[f - 1][l - 1]) << f << "," << l;
        EXPECT_EQ(LOCAIS::LOCALFAMILIAS(1), 4);
        EXPECT_EQ(LOCAIS::LOCALFAMILIAS(2), 4);
        EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(2), 4);
        EXPECT_EQ(NCELULASLOCALFAMILIA, 8);
        EXPECT_EQ(MAXCELULASLOCALFAMILIA, 8);
        // Slots i1 i3 i5 | i2 i4, with the cells of father and family.
        struct {
            const char* ind;
            int pai, familia, celulaPai, celulaFamilia;
        } slots[] = {{"i1", 1, 2, 1, 2}, {"i3", 3, 2, 3, 2}, {"i5", 1, 4, 1, 4}, {"i2", 3, 4, 5, 6}, {"i4", 1, 2, 7, 8}};
        for (int i = 1; i <= 5; ++i) {
            const auto& e = slots[i - 1];
            SCOPED_TRACE(i);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(i), pad15(e.ind));
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOPAI(i), e.pai);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(i), e.familia);
            const int l = INDIVIDUOS::INDIVIDUOLOCALFAM(i);
            EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(e.pai, l), e.celulaPai);
            EXPECT_EQ(LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(e.familia, l), e.celulaFamilia);
        }
    }
}

TEST_F(Multilocal, MissingFatherOrFamilyAndSharedCodes) {
    for (const Leitor& k : {L4, L5}) {
        SCOPED_TRACE(k.nome);
        limpar();
        ASSERT_FALSE(rodar(k, {
                                  {.loc = "L1", .ind = "i1", .pai = "P1", .fam = "M1", .parc = "X1", .f4 = "C1"},
                                  {.loc = "L1", .ind = "i2", .pai = "M1", .fam = "P2", .parc = "X2", .f4 = "C2"},
                                  {.loc = "L1", .ind = "i3", .pai = "0", .fam = "M3", .parc = "X3", .f4 = "C3"},
                                  {.loc = "L1", .ind = "i4", .pai = "P4", .fam = "0", .parc = "X4", .f4 = "C4"},
                                  {.loc = "L1", .ind = "i5", .pai = "0", .fam = "0", .parc = "X5", .f4 = "C5", .f5 = "V5"},
                                  {.loc = "L1", .ind = "i6", .pai = "S", .fam = "S", .parc = "X6", .f4 = "C6"},
                                  {.loc = "L1", .ind = "i7", .pai = "P1", .fam = "M3", .parc = "X7", .f4 = "C7"},
                              }));
        // Units P1 M1 P2 M3 P4 S; at the one location the cells are the units.
        EXPECT_EQ(NFAMILIAS, 6);
        const char* codigos[] = {"P1", "M1", "P2", "M3", "P4", "S"};
        for (int f = 1; f <= 6; ++f) {
            EXPECT_EQ(FAMILIAS::FAMILIACODIGO(f), pad15(codigos[f - 1]));
            EXPECT_EQ(FAMILIAS::FAMILIALOCAL(f, 1), f);
        }
        EXPECT_EQ(NCELULASLOCALFAMILIA, 6);
        const int pai[] = {1, 2, 0, 5, 0, 6, 1}, familia[] = {2, 3, 4, 0, 0, 6, 4};
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOPAI(i), pai[i - 1]) << i;
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(i), familia[i - 1]) << i;
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), 1) << i;
        }
        // Plots carry the family only; a cross takes the units of its first
        // record, none where that record has none.
        EXPECT_EQ(PARCELAS::PARCELAFAMILIA(2), 3);
        EXPECT_EQ(PARCELAS::PARCELAFAMILIA(4), 0);
        EXPECT_EQ(PARCELAS::PARCELAPAI(4), 0);
        EXPECT_EQ(PARCELAS::PARCELAPAI(1), 0);
        EXPECT_EQ(FATORES4::FATOR4PAI(1), 1);
        EXPECT_EQ(FATORES4::FATOR4FAMILIA(1), 2);
        EXPECT_EQ(FATORES4::FATOR4PARCELA(1), 1);
        EXPECT_EQ(FATORES4::FATOR4PAI(3), 0);
        EXPECT_EQ(FATORES4::FATOR4FAMILIA(3), 4);
        EXPECT_EQ(FATORES4::FATOR4PAI(5), 0);
        EXPECT_EQ(FATORES4::FATOR4FAMILIA(5), 0);
        EXPECT_EQ(NFATOR4, 7);
        for (int q = 1; q <= NFATOR4; ++q) EXPECT_EQ(FATORES4::FATOR4LOCAL(q), 0) << q;
        if (k.fator5) {
            EXPECT_EQ(NFATOR5, 2);  // V1 and V5
            EXPECT_EQ(FATORES5::FATOR5FAMILIA(1), 2);
            EXPECT_EQ(FATORES5::FATOR5FAMILIA(2), 0);
            EXPECT_EQ(FATORES4::FATOR4FATOR5(5), 2);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR5(5), 2);
        } else {
            EXPECT_EQ(NFATOR5, 0);
            EXPECT_EQ(FATORES4::FATOR4FATOR5(5), 0);
        }
    }
}

// ---- binding of blocks and factor-4 levels to one location ----------------

// A block belongs to the location of its first record: met at another one
// it stops the run naming both locations and how to code the blocks.
TEST_F(Multilocal, BlockAtTwoLocationsStops) {
    const std::string texto = "o bloco \"B1\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; dê a "
                              "cada bloco um código próprio dentro do seu local, como L1B1";
    struct {
        Leitor k;
        bool antesDoDimensionamento;  // found while the codes are counted
    } casos[] = {{L2, false}, {L3, false}, {L4, false}, {L5, true}, {L5L1, false}, {L6L1, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.k.nome);
        limpar();
        const auto parada = rodar(c.k, {{.loc = "L1", .ind = "i1", .bloco = "B1", .f4 = "Q1"},
                                        {.loc = "L2", .ind = "i2", .bloco = "B1", .f4 = "Q2"}});
        ASSERT_TRUE(parada);
        // Named by its file and line, as every other input error.
        const std::string mensagem = "Erro no arquivo " + dados + ", linha 3: " + texto;
        EXPECT_EQ(*parada, mensagem);
        EXPECT_EQ(erros(), mensagem + "\n");
        // Two records: before the sizing the record capacity is still 2.
        EXPECT_EQ(MAXINDIVIDUOS == 2, c.antesDoDimensionamento);
    }
}

TEST_F(Multilocal, FactorFourAtTwoLocations) {
    // The genotype-by-location cell of the layouts without a father: one
    // genotype at one location.
    const std::string texto =
        "a célula \"Q1\" tem aqui genótipo \"F1\" e local \"L2\", mas no seu primeiro registro genótipo \"F1\" e local "
        "\"L1\"; dê a cada par de genótipo e local um código de célula próprio, como L1G03";
    struct {
        Leitor k;
        bool vincula;
    } casos[] = {{L2, true}, {L3, true}, {L4, false}, {L5, false}, {L5L1, true}, {L6L1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.k.nome);
        limpar();
        const auto parada = rodar(c.k, {{.loc = "L1", .ind = "i1", .bloco = "B1", .parc = "X1", .f4 = "Q1"},
                                        {.loc = "L2", .ind = "i2", .bloco = "B2", .parc = "X2", .f4 = "Q1"}});
        if (c.vincula) {
            ASSERT_TRUE(parada);
            const std::string mensagem = "Erro no arquivo " + dados + ", linha 3: " + texto;
            EXPECT_EQ(*parada, mensagem);
            EXPECT_EQ(erros(), mensagem + "\n");
        } else {
            // In the crosses' layouts a factor-4 level is a cross: one level
            // at every location, bound to none.
            ASSERT_FALSE(parada) << *parada;
            EXPECT_EQ(NFATOR4, 1);
            EXPECT_EQ(FATORES4::FATOR4LOCAL(1), 0);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR4(1), 1);
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR4(2), 1);
            EXPECT_EQ(erros(), "");
        }
    }
}

TEST_F(Multilocal, UnboundLevelsAcrossLocations) {
    // The same family, father, plot, factor-5 and factor-6 codes at two
    // locations (different blocks and factor-4 levels) are one level each.
    for (const Leitor& k : TODOS) {
        SCOPED_TRACE(k.nome);
        limpar();
        ASSERT_FALSE(rodar(k, {{.loc = "L1", .ind = "i1", .bloco = "B1", .f4 = "Q1"},
                               {.loc = "L2", .ind = "i2", .bloco = "B2", .f4 = "Q2"}}));
        EXPECT_EQ(NLOCAIS, 2);
        EXPECT_EQ(NFAMILIAS, k.pai ? 2 : 1);
        EXPECT_EQ(NPARCELAS, k.parcela ? 1 : 0);
        EXPECT_EQ(NFATOR5, k.fator5 ? 1 : 0);
        EXPECT_EQ(NFATOR6, k.fator6 ? 1 : 0);
        EXPECT_EQ(NCELULASLOCALFAMILIA, k.pai ? 4 : 2);
        // One plot code in two blocks: merged, and said so once.
        const std::string aviso = k.parcela ? "Aviso: a parcela \"X1\" aparece nos blocos \"B1\" e \"B2\"" : "";
        const std::string e = erros();
        EXPECT_EQ(e.rfind(aviso, 0), 0u) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), k.parcela ? 1 : 0) << e;
    }
}

TEST_F(Multilocal, AccentedCodesAreQuotedAsWritten) {
    // Codes with accents are quoted whole, as written.
    const auto parada = rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                                   "h\n"
                                   "L1 i1 F1 Açude X1 Q1 1 5\n"
                                   "L2 Açaí F1 Açude X1 Q2 1 5\n");
    ASSERT_TRUE(parada);
    const std::string m = "Erro no arquivo " + dados +
                          ", linha 3: o bloco \"Açude\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; "
                          "dê a cada bloco um código próprio dentro do seu local, como L1B1";
    EXPECT_EQ(*parada, m);
    EXPECT_EQ(erros(), m + "\n");
}

TEST_F(Multilocal, CrossWithOtherParentsStops) {
    // A cross (factor-4 level of the crosses' layouts) seen again at line 3:
    // with the parents of its first record, or a parent "0" (none) beside
    // them, it is accepted, at any location and with any factor-5 level, and
    // its parents are the real ones whichever record named them first; with
    // another father or family the run stops naming the line, both parents
    // and how to code the crosses.
    struct {
        const char *pai1, *fam1, *pai2, *fam2;
        std::string texto;  // empty: accepted
    } casos[] = {
        {"P1", "M1", "P1", "M1", ""},
        {"P1", "M1", "P2", "M1",
         "o cruzamento \"C1\" tem aqui pai \"P2\" e mãe \"M1\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"P1", "M1", "P1", "M2",
         "o cruzamento \"C1\" tem aqui pai \"P1\" e mãe \"M2\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"P1", "M1", "M1", "P1",
         "o cruzamento \"C1\" tem aqui pai \"M1\" e mãe \"P1\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\""},
        {"P1", "M1", "0", "M1", ""},
        {"0", "M1", "P1", "M1", ""},
    };
    for (const Leitor& k : {L4, L5}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(k.nome) + " " + c.pai2 + " " + c.fam2);
            limpar();
            const auto parada = rodar(k, {{.loc = "L1", .ind = "i1", .pai = c.pai1, .fam = c.fam1, .bloco = "B1",
                                           .f4 = "C1", .f5 = "V1"},
                                          {.loc = "L2", .ind = "i2", .pai = c.pai2, .fam = c.fam2, .bloco = "B2",
                                           .f4 = "C1", .f5 = "V2"}});
            if (c.texto.empty()) {
                ASSERT_FALSE(parada) << *parada;
                EXPECT_EQ(NFATOR4, 1);
                EXPECT_EQ(FATORES4::FATOR4FATOR5(1), k.fator5 ? 1 : 0);
                ASSERT_GE(FATORES4::FATOR4PAI(1), 1);  // the cross's father is its real one
                EXPECT_EQ(FAMILIAS::FAMILIACODIGO(FATORES4::FATOR4PAI(1)).substr(0, 3), "P1 ");
            } else {
                const std::string m = "Erro no arquivo " + (pasta_ / "dados.txt").string() + ", linha 3: " + c.texto +
                                      "; dê a cada par de pai e mãe um código de cruzamento próprio, como P03M07";
                ASSERT_TRUE(parada);
                EXPECT_EQ(*parada, m);
                EXPECT_EQ(erros(), m + "\n");
            }
        }
    }
}

// ---- the zero filter ----------------------------------------------------------

TEST_F(Multilocal, ZeroFilter) {
    // 1.0E-6 in single precision is 9.999999974752427E-7: below it a record
    // is dropped unless zeros are data ("S", capital only).
    struct {
        char considerar;
        const char* valor;
        bool aceito;
    } casos[] = {
        {'N', "0", false},           {'N', "-5", false},        {'N', "9.9E-7", false},
        {'N', "9.99999997E-7", false}, {'N', "9.99999998E-7", true}, {'N', "1.0E-6", true},
        {'N', "0.000001", true},     {'N', "2.5", true},        {'s', "0", false},
        {'S', "0", true},            {'S', "-5", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.considerar) + " " + c.valor);
        limpar();
        PARAMETROS::CONSIDERARZEROS = c.considerar;
        ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL, std::string("h\nZ z1 FZ BZ XZ QZ 7 ") + c.valor +
                                                                "\nA a1 F1 B1 X1 Q1 1 5\n"));
        const int n = c.aceito ? 2 : 1;
        EXPECT_EQ(NINDIVIDUOS, n);
        EXPECT_EQ(NLOCAIS, n);
        EXPECT_EQ(NFAMILIAS, n);
        EXPECT_EQ(NBLOCOS, n);
        EXPECT_EQ(NPARCELAS, n);
        EXPECT_EQ(NFATOR4, n);
        EXPECT_EQ(NARVORES, n);
        EXPECT_EQ(MAXINDIVIDUOS, 5 * n);
        EXPECT_EQ(ARVORES::ARVOREMAXIMA, c.aceito ? 7.0 : 1.0);
        EXPECT_EQ(LOCAIS::LOCALID(rt::codigo("A")), n);
        EXPECT_EQ(LOCAIS::LOCALID(rt::codigo("Z")), c.aceito ? 1 : -1);
    }
}

TEST_F(Multilocal, DroppedRecordLeavesNoTraceInAnyLayout) {
    for (const Leitor& k : TODOS) {
        SCOPED_TRACE(k.nome);
        limpar();
        ASSERT_FALSE(rodar(k, {{.loc = "LZ", .ind = "z", .pai = "PZ", .fam = "FZ", .bloco = "BZ", .parc = "XZ",
                                .f4 = "QZ", .f5 = "VZ", .f6 = "WZ", .arv = "9", .y = "0"},
                               {.loc = "L1", .ind = "i1"}}));
        EXPECT_EQ(NINDIVIDUOS, 1);
        EXPECT_EQ(NLOCAIS, 1);
        EXPECT_EQ(NFAMILIAS, k.pai ? 2 : 1);
        EXPECT_EQ(NBLOCOS, 1);
        EXPECT_EQ(NPARCELAS, k.parcela ? 1 : 0);
        EXPECT_EQ(NFATOR4, 1);
        EXPECT_EQ(NFATOR5, k.fator5 ? 1 : 0);
        EXPECT_EQ(NFATOR6, k.fator6 ? 1 : 0);
        EXPECT_EQ(ARVORES::ARVOREMAXIMA, 1.0);
        EXPECT_EQ(MAXINDIVIDUOS, NFAMILIAS + 1 + 1 + NPARCELAS + 1 + NFATOR5 + NFATOR6);
    }
}

TEST_F(Multilocal, AnalysedColumnDecides) {
    PARAMETROS::NUMVARIAVEIS = 3;
    PARAMETROS::ORDEMVARIAVEL = 2;
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                            "h\n"
                            "A a1 F1 B1 X1 Q1 1 0 7.5 0\n"
                            "A a2 F1 B1 X1 Q1 1 9 0 9\n"));
    EXPECT_EQ(NINDIVIDUOS, 1);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(1), pad15("a1"));
    EXPECT_EQ(INDIVIDUOS::INDIVIDUODIAMETRO(1), 7.5);
}

// ---- what each layout leaves -------------------------------------------------

TEST_F(Multilocal, LayoutWithoutPlots) {
    // Two genotypes share the factor-4 code GL1 at L1.
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS2LOCAL,
                            "h\n"
                            "L1 i1 G1 B1 GL1 1 5\n"
                            "L2 i3 G1 B2 GL2 1 7\n"
                            "L1 i2 G2 B1 GL1 1 6\n"));
    EXPECT_EQ(NPARCELAS, 0);
    EXPECT_EQ(MAXPARCELAS, 0);
    EXPECT_EQ(NFATOR4, 2);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(1), 1);
    EXPECT_EQ(FATORES4::FATOR4FAMILIA(2), 1);
    EXPECT_EQ(FATORES4::FATOR4LOCAL(1), 1);
    EXPECT_EQ(FATORES4::FATOR4LOCAL(2), 2);
    EXPECT_EQ(FATORES4::FATOR4PARCELA(1), 0);
    EXPECT_EQ(FATORES4::FATOR4PARCELA(2), 0);
    EXPECT_EQ(MAXINDIVIDUOS, 2 + 3 + 2 + 0 + 2);
    const int local[] = {1, 1, 2};
    const char* ind[] = {"i1", "i2", "i3"};
    for (int i = 1; i <= MAXINDIVIDUOS; ++i) {
        SCOPED_TRACE(i);
        const int l = i <= 3 ? local[i - 1] : 0;
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCAL(i), l);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), l);
        EXPECT_EQ(INDIVIDUOS::INDIVIDUOPARCELA(i), 0);
        if (i <= 3) {
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOCODIGO(i), pad15(ind[i - 1]));
        }
    }
}

TEST_F(Multilocal, LayoutsWithFactorsFiveAndSix) {
    for (const Leitor& k : {L5L1, L6L1}) {
        SCOPED_TRACE(k.nome);
        limpar();
        NFATOR6 = 3;  // left over from elsewhere: the reader sets its own count
        ASSERT_FALSE(rodar(k, {
                                  {.loc = "L1", .ind = "i1", .fam = "0", .bloco = "B1", .parc = "X1", .f4 = "Q1", .f5 = "V1", .f6 = "W1"},
                                  {.loc = "L1", .ind = "i2", .fam = "F1", .bloco = "B1", .parc = "X2", .f4 = "Q1", .f5 = "V2", .f6 = "W2"},
                                  {.loc = "L2", .ind = "i3", .fam = "F2", .bloco = "B2", .parc = "X3", .f4 = "Q2", .f5 = "V1", .f6 = "W1"},
                              }));
        // A factor-5 (and factor-6) level is one level at every location and
        // keeps the family of its first record; a factor-4 level keeps the
        // family, plot and factor-5 level of its first record.
        EXPECT_EQ(NFATOR5, 2);
        EXPECT_EQ(FATORES5::FATOR5FAMILIA(1), 0);
        EXPECT_EQ(FATORES5::FATOR5FAMILIA(2), 1);
        EXPECT_EQ(FATORES4::FATOR4FAMILIA(1), 0);
        EXPECT_EQ(FATORES4::FATOR4PARCELA(1), 1);
        EXPECT_EQ(FATORES4::FATOR4FATOR5(1), 1);
        EXPECT_EQ(FATORES4::FATOR4FATOR5(2), 1);
        EXPECT_EQ(FATORES4::FATOR4LOCAL(1), 1);
        EXPECT_EQ(FATORES4::FATOR4LOCAL(2), 2);
        const int fator5[] = {1, 2, 1}, local[] = {1, 1, 2};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR5(i), fator5[i - 1]) << i;
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCAL(i), local[i - 1]) << i;
            EXPECT_EQ(INDIVIDUOS::INDIVIDUOLOCALFAM(i), local[i - 1]) << i;
        }
        if (k.fator6) {
            EXPECT_EQ(NFATOR6, 2);
            EXPECT_EQ(MAXFATOR6, 2);
            EXPECT_EQ(FATORES6::FATOR6FAMILIA(1), 0);
            EXPECT_EQ(FATORES6::FATOR6FAMILIA(2), 1);
            EXPECT_EQ(MAXINDIVIDUOS, 2 + 3 + 2 + 3 + 2 + 2 + 2);
            for (int i = 1; i <= MAXINDIVIDUOS; ++i)
                EXPECT_EQ(INDIVIDUOS::INDIVIDUOFATOR6(i), i <= 3 ? fator5[i - 1] : 0) << i;
        } else {
            EXPECT_EQ(NFATOR6, 0);
            EXPECT_EQ(MAXFATOR6, 0);
            EXPECT_EQ(MAXINDIVIDUOS, 2 + 3 + 2 + 3 + 2 + 2);
        }
    }
}

TEST_F(Multilocal, TreeNumbers) {
    struct {
        const char* arvores[3];
        double maxima;
        int distintas;
    } casos[] = {{{"3", "1", "2"}, 3.0, 3}, {{"0", "-2", "0"}, 0.0, 2}, {{"7", "7", "7"}, 7.0, 1}};
    for (const auto& c : casos) {
        limpar();
        std::string s = "h\n";
        for (const char* a : c.arvores) s += std::string("A a F1 B1 X1 Q1 ") + a + " 5\n";
        ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL, s));
        EXPECT_EQ(ARVORES::ARVOREMAXIMA, c.maxima);
        EXPECT_EQ(NARVORES, c.distintas);
        EXPECT_EQ(ARVORES::ARVORECODIGO(1), std::stoi(c.arvores[0]));
    }
    EXPECT_EQ(ARVORES::ARVORECODIGO(1), 7);
}

TEST_F(Multilocal, TreeOrderOfFirstAppearance) {
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL, "h\nB b F1 B2 X1 Q2 3 5\nA a F1 B1 X1 Q1 1 5\nB c F1 B2 X1 Q2 2 5\n"));
    const int arvores[] = {3, 1, 2};  // file order, not slot order
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(ARVORES::ARVORECODIGO(t), arvores[t - 1]);
}

TEST_F(Multilocal, PedigreeParentsOnlyWidenTheSizing) {
    // The pedigree names Z9, a parent the data do not have, and K1, an
    // individual neither of the data nor a parent: they count when the
    // tables are sized but get no entry, and no cell.
    PARAMETROS::ARQPEDIGREE = arquivo("pedigree.txt", "ind pai mae\nK1 Z9 0\nZ9 0 0\n");
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS4LOCAL,
                            "h\n"
                            "L1 i1 P1 M1 B1 X1 C1 1 5\n"
                            "L2 i2 P1 M1 B2 X2 C1 1 5\n"));
    EXPECT_EQ(MAXGENITORES, 2 + 2);                // two entries; P1 and M1 become base members
    EXPECT_EQ(MAXFAMILIAS, 4);                     // P1, M1, Z9 and K1
    EXPECT_EQ(MAXINDIVIDUOS, 4 + 2 + 2 + 2 + 1);  // units, records, blocks, plots, crosses
    EXPECT_EQ(NFAMILIAS, 2);
    EXPECT_EQ(FAMILIAS::FAMILIACODIGO(3), pad15(""));
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(3, 1), 0);
    EXPECT_EQ(FAMILIAS::FAMILIALOCAL(3, 2), 0);
    EXPECT_EQ(NCELULASLOCALFAMILIA, 4);
}

// ---- files that hold no record, and bad input ---------------------------------

TEST_F(Multilocal, HeaderOnlyOrHeaderLikeARecord) {
    for (const Leitor& k : TODOS) {
        SCOPED_TRACE(k.nome);
        limpar();
        // The first line is a header even when it reads as a record, which
        // the reader then says (a file without a header loses a record).
        ASSERT_FALSE(rodar(k, {}));
        EXPECT_EQ(erros(), "");
        limpar();
        ASSERT_FALSE(rodarTexto(k.ler, linha(k, {.loc = "L1", .ind = "i1"}) + "\n"));
        EXPECT_EQ(NINDIVIDUOS, 0);
        EXPECT_EQ(NLOCAIS, 0);
        EXPECT_EQ(NFAMILIAS, 0);
        EXPECT_EQ(NBLOCOS, 0);
        EXPECT_EQ(NFATOR4, 0);
        EXPECT_EQ(NCELULASLOCALFAMILIA, 0);
        EXPECT_EQ(MAXCELULASLOCALFAMILIA, 0);
        EXPECT_EQ(MAXINDIVIDUOS, 0);
        EXPECT_EQ(ARVORES::ARVOREMAXIMA, 0.0);
        const std::string e = erros();
        EXPECT_EQ(e.rfind("Aviso: a primeira linha do arquivo ", 0), 0u) << e;
        EXPECT_NE(e.find(" tem a forma de um registro completo"), std::string::npos) << e;
    }
}

TEST_F(Multilocal, BlankLinesCrLfAndExtraFields) {
    ASSERT_FALSE(rodarTexto(ENTRADADADOS::DADOS3LOCAL,
                            "h\r\n\r\nA a1 F1 B1 X1 Q1 1 5 extra 99\r\n\r\n   \r\nB b1,F2,B2,X2,Q2,2,6\r\n\r\n"));
    EXPECT_EQ(NINDIVIDUOS, 2);
    EXPECT_EQ(NLOCAIS, 2);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUODIAMETRO(1), 5.0);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUODIAMETRO(2), 6.0);
    EXPECT_EQ(FAMILIAS::FAMILIACODIGO(2), pad15("F2"));
}

TEST_F(Multilocal, MalformedLinesStopNamingTheLine) {
    // Layout with a father and factor 5: ten fields (eight codes, the tree,
    // one trait). A bad line stops the run whichever pass meets it first, and
    // also when the zero filter would drop the record.
    const std::string bom = "L1 i1 P1 M1 B1 X1 C1 V1 1 5\n";
    struct {
        std::string depois;  // what follows the header and one good line
        int linha;
        std::string texto;
    } casos[] = {
        {"L1 i2 P1 M1 B1 X1 C1 V1 1\n", 3, "a linha tem 9 campos e o registro precisa de 10"},
        {"L1,i2,,M1,B1,X1,C1,V1,1,5\n", 3, "o campo 3 está vazio"},
        {"L1 i2 P1 M1 / X1 C1 V1 1 5\n", 3, "barra (/) no lugar do campo 5"},
        {"L1 i2 P1 M1 B1 X1 C1 V1 x 5\n", 3, "o número da árvore no campo 9 (\"x\") não é um número inteiro"},
        {"\n  \nL1 i2 P1 M1 B1 X1 C1 V1 1.5 0\n", 5,
         "o número da árvore no campo 9 (\"1.5\") não é um número inteiro"},
        {"L1 i2 P1 M1 B1 X1 C1 V1 1 abc\n", 3, "o campo 10 (\"abc\") não é um número"},
        {"L1 i2 P1 M1 B1 X1 C1 V1 1 NaN\n", 3, "o valor analisado no campo 10 (\"NaN\") não é um número finito"},
        {"L1 i2 P1 M1 B1 X1 C1 V1 1 -Inf\n", 3, "o valor analisado no campo 10 (\"-Inf\") não é um número finito"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        limpar();
        const auto parada = rodarTexto(ENTRADADADOS::DADOS5LOCAL, "h\n" + bom + c.depois);
        const std::string m = "Erro no arquivo " + (pasta_ / "dados.txt").string() + ", linha " + std::to_string(c.linha) +
                              ": " + c.texto;
        ASSERT_TRUE(parada);
        EXPECT_EQ(*parada, m);
        EXPECT_EQ(erros(), m + "\n");
        EXPECT_EQ(NLOCAIS, 0);  // stopped in the first pass, before anything was registered
    }
}

TEST_F(Multilocal, LineOfAnotherLayoutIsReadByPosition) {
    // A line with a plot column read by the layout without plots: the plot
    // code stands where the layout wants factor 4, and factor 4 where it
    // wants the tree number.
    const auto parada = rodarTexto(ENTRADADADOS::DADOS2LOCAL, "h\nL1 i1 F1 B1 X1 Q1 1 5\n");
    const std::string m = "Erro no arquivo " + (pasta_ / "dados.txt").string() +
                          ", linha 2: o número da árvore no campo 6 (\"Q1\") não é um número inteiro";
    ASSERT_TRUE(parada);
    EXPECT_EQ(*parada, m);
}

TEST_F(Multilocal, MissingOrEmptyFileAndBadTraitSettings) {
    const std::string arq = (pasta_ / "dados.txt").string();
    struct {
        int numVariaveis, ordem;
        bool criar;
        std::string mensagem;
    } casos[] = {
        {1, 1, false, "Arquivo não encontrado: " + arq},
        {1, 1, true, "Arquivo vazio (falta a linha de cabeçalho): " + arq},
        {21, 1, true, "Número de variáveis (21) fora de 1 a 20"},
        {1, 2, true, "Variável analisada (2) fora de 1 a 1"},
        {3, 0, true, "Variável analisada (0) fora de 1 a 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        limpar();
        PARAMETROS::NUMVARIAVEIS = c.numVariaveis;
        PARAMETROS::ORDEMVARIAVEL = c.ordem;
        if (c.criar) arquivo("dados.txt", "");
        try {
            ENTRADADADOS::DADOS3LOCAL(arq);
            ADD_FAILURE() << "the run did not stop";
        } catch (const rt::RunStop& s) {
            EXPECT_EQ(s.message, c.mensagem);
            EXPECT_NE(s.status, 0);
        }
        EXPECT_EQ(erros(), c.mensagem + "\n");
        std::filesystem::remove(arq);
    }
}

}  // namespace
