// The pedigree file: counted and its parents registered before the sizing,
// read into the pedigree table afterwards.
#include "test_dados_apoio.h"

namespace {
using namespace dadosteste;
using namespace CONSTANTES;

class Pedigree : public DadosTeste {
protected:
    // Two families of the data, F1 and F2.
    void dadosLer() { ENTRADADADOS::DADOS3(arquivo("dados.txt", "h\nI1 F1 B1 P1 1 5\nI2 F2 B1 P2 1 6\n")); }
};

TEST_F(Pedigree, CountedBeforeTheSizingAndReadAfterIt) {
    PARAMETROS::ARQPEDIGREE = arquivo("ped.txt",
                                      "individuo pai mae\n"
                                      "F1 0 M1\n"
                                      "F2 F1 M1\n"
                                      "\n"
                                      "M1 0 0 campo a mais\n"
                                      "F2 F1 M1\n");
    dadosLer();
    // four entries; the mother M1 joins the two families in the provisional count
    EXPECT_EQ(MAXGENITORES, 4);
    EXPECT_EQ(MAXFAMILIAS, 4);  // the larger of 3 units and 4 entries
    EXPECT_EQ(MAXINDIVIDUOS, 3 + 2 + 1 + 2);
    EXPECT_EQ(codigos(FAMILIAS::FAMILIACODIGO, NFAMILIAS), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(NGENITORES, 0);

    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE);
    // the second entry of F2 is skipped; M1 becomes a unit after the data's
    EXPECT_EQ(codigos(GENITORES::GENITORCODIGO, NGENITORES), (std::vector<std::string>{"F1", "F2", "M1"}));
    EXPECT_EQ(primeiros(GENITORES::GENITORPAI, 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(primeiros(GENITORES::GENITORFAMILIA, 3), (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(codigos(FAMILIAS::FAMILIACODIGO, NFAMILIAS), (std::vector<std::string>{"F1", "F2", "M1"}));
    EXPECT_EQ(GENITORES::GENITORID("M1"), 3);
    EXPECT_EQ(GENITORES::GENITORID("F3"), -1);
    EXPECT_EQ(erros(), "");
}

TEST_F(Pedigree, CodesZeroAndDoubleZero) {
    // "00" is a code, not an unknown parent; an individual "0" is a member,
    // and so a genetic unit; F2 of the data has no line: a base member.
    PARAMETROS::ARQPEDIGREE = arquivo("ped.txt", "h\n00 0 0\nF1 00 0\n0 F1 F2\n");
    dadosLer();
    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE);
    EXPECT_EQ(codigos(GENITORES::GENITORCODIGO, NGENITORES), (std::vector<std::string>{"00", "F1", "0", "F2"}));
    EXPECT_EQ(primeiros(GENITORES::GENITORPAI, 4), (std::vector<int>{0, 3, 1, 0}));
    EXPECT_EQ(primeiros(GENITORES::GENITORFAMILIA, 4), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(codigos(FAMILIAS::FAMILIACODIGO, NFAMILIAS), (std::vector<std::string>{"F1", "F2", "00", "0"}));
}

TEST_F(Pedigree, HeaderOnlyMakesEveryUnitABaseMember) {
    PARAMETROS::ARQPEDIGREE = arquivo("ped.txt", "individuo pai mae\n");
    dadosLer();
    EXPECT_EQ(MAXGENITORES, 2);  // no entry; the two units of the data without a line
    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE);
    EXPECT_EQ(codigos(GENITORES::GENITORCODIGO, NGENITORES), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(primeiros(GENITORES::GENITORPAI, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(primeiros(GENITORES::GENITORFAMILIA, 2), (std::vector<int>{0, 0}));
}

TEST_F(Pedigree, FoundersWithoutLinesAndMembersWithoutDataCorrespondToUnits) {
    // G1 and G2 are named only as parents, F1 of the data has no line, X is
    // an individual that is neither a unit of the data nor a parent.
    PARAMETROS::ARQPEDIGREE = arquivo("ped.txt", "h\nF2 G1 G2\nX G1 0\n");
    dadosLer();
    // Room for two entries and the units without a line: F1, G1, G2.
    EXPECT_EQ(MAXGENITORES, 2 + 3);
    EXPECT_EQ(MAXFAMILIAS, 5);  // F1, F2, G1, G2, X
    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE);
    // The units: the data's, the parents in file order, then X.
    EXPECT_EQ(codigos(FAMILIAS::FAMILIACODIGO, NFAMILIAS), (std::vector<std::string>{"F1", "F2", "G1", "G2", "X"}));
    // The members: the file's individuals, then the base members in unit order.
    EXPECT_EQ(codigos(GENITORES::GENITORCODIGO, NGENITORES), (std::vector<std::string>{"F2", "X", "F1", "G1", "G2"}));
    EXPECT_EQ(primeiros(GENITORES::GENITORPAI, 5), (std::vector<int>{3, 3, 0, 0, 0}));
    EXPECT_EQ(primeiros(GENITORES::GENITORFAMILIA, 5), (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_EQ(erros(), "");
}

TEST_F(Pedigree, AnIndividualThatIsItsOwnAncestorStops) {
    struct {
        const char* linhas;  // after the header
        const char* texto;   // line 0: no stop
        int linha;
    } casos[] = {
        // Its own parent, as father or as mother.
        {"F1 F1 0\n", "o indivíduo \"F1\" é genitor de si mesmo", 2},
        {"F1 0 M1\nM1 0 0\nF2 G1 F2\n", "o indivíduo \"F2\" é genitor de si mesmo", 4},
        // A parent of B and B parent of A, and the same at depth 3: every member named.
        {"A B 0\nB 0 A\n", "o indivíduo \"A\" é seu próprio ancestral: \"A\", que descende de \"B\", que descende de \"A\"", 2},
        {"A B 0\nB C 0\nC 0 A\n",
         "o indivíduo \"A\" é seu próprio ancestral: \"A\", que descende de \"B\", que descende de \"C\", que descende de "
         "\"A\"",
         2},
        // A loop above an individual that is not in it: only its members are named.
        {"X A 0\nA B 0\nB A 0\n",
         "o indivíduo \"A\" é seu próprio ancestral: \"A\", que descende de \"B\", que descende de \"A\"", 3},
        // An ancestor reached twice, through both parents, is no cycle.
        {"A B C\nB D 0\nC D 0\nD 0 0\n", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        recomecar();
        const std::string p = arquivo("ped.txt", std::string("h\n") + c.linhas);
        PARAMETROS::ARQPEDIGREE = p;
        if (c.linha == 0) {
            dadosLer();
            ENTRADADADOS::PEDIGREE(p);
            EXPECT_EQ(erros(), "");
            continue;
        }
        const std::string esperado = "Erro no arquivo " + p + ", linha " + std::to_string(c.linha) + ": " + c.texto;
        EXPECT_EQ(parada([&] { dadosLer(); }), esperado);
        EXPECT_EQ(erros(), esperado + "\n");
    }
}

// An individual on two lines: with the same parents the second line is the
// first again; with other parents one of them is wrong, and the run stops
// naming both lines instead of taking the first, and says how to mend it.
TEST_F(Pedigree, AnIndividualOnTwoLinesWithOtherParentsStops) {
    struct {
        const char* linhas;  // after the header
        const char* texto;   // "": read
        int linha;
    } casos[] = {
        {"A B 0\nB 0 0\nA B 0\n", "", 0},
        {"A B 0\nB 0 0\nB A 0\n", "o indivíduo \"B\" tem aqui pai \"A\" e mãe \"0\", mas na linha 3 pai \"0\" e mãe \"0\"", 4},
        {"F2 F1 M1\nF1 0 0\nF2 M1 F1\n",
         "o indivíduo \"F2\" tem aqui pai \"M1\" e mãe \"F1\", mas na linha 2 pai \"F1\" e mãe \"M1\"", 4},
        {"F2 F1 M1\nF2 F1 0\n", "o indivíduo \"F2\" tem aqui pai \"F1\" e mãe \"0\", mas na linha 2 pai \"F1\" e mãe \"M1\"", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        recomecar();
        const std::string p = arquivo("ped.txt", std::string("h\n") + c.linhas);
        PARAMETROS::ARQPEDIGREE = p;
        if (c.linha == 0) {
            dadosLer();
            ENTRADADADOS::PEDIGREE(p);
            EXPECT_EQ(erros(), "");
            continue;
        }
        const std::string esperado = "Erro no arquivo " + p + ", linha " + std::to_string(c.linha) + ": " + c.texto +
                                     "; deixe uma só linha para cada indivíduo, ou dê a indivíduos distintos códigos "
                                     "distintos";
        EXPECT_EQ(parada([&] { dadosLer(); }), esperado);
        EXPECT_EQ(erros(), esperado + "\n");
    }
}

// A pedigree larger than the data never fills the provisional list of units.
TEST_F(Pedigree, ALargePedigreeFitsWhateverTheData) {
    std::string linhas = "h\n";
    for (int i = 1; i <= 300; ++i)
        linhas += "A" + std::to_string(i) + " " + (i > 2 ? "A" + std::to_string(i - 1) + " A" + std::to_string(i - 2) : "0 0") + "\n";
    PARAMETROS::ARQPEDIGREE = arquivo("ped.txt", linhas);
    ENTRADADADOS::DADOS3(arquivo("dados.txt", "h\n"));  // header only: provisional capacity 0
    EXPECT_EQ(MAXGENITORES, 300);
    EXPECT_EQ(MAXFAMILIAS, 300);  // 299 parents (A1..A299) as units; 300 entries
    EXPECT_EQ(erros(), "");
}

TEST_F(Pedigree, MissingFileIsLeftToThePedigreeStep) {
    const std::string ausente = (pasta_ / "ausente.ped").string();
    PARAMETROS::ARQPEDIGREE = ausente;
    dadosLer();  // the sizing step passes over a missing file
    EXPECT_EQ(MAXGENITORES, 0);
    EXPECT_EQ(parada([&] { ENTRADADADOS::PEDIGREE(ausente); }), "Arquivo não encontrado: " + ausente);
    const std::string semNome = "Arquivo de pedigree não informado no arquivo de parâmetros";
    EXPECT_EQ(parada([&] { ENTRADADADOS::PEDIGREE("   "); }), semNome);
    EXPECT_EQ(erros(), "Arquivo não encontrado: " + ausente + "\n" + semNome + "\n");
}

TEST_F(Pedigree, BadLinesStopWithTheLine) {
    struct {
        const char* linha3;
        const char* texto;
    } casos[] = {
        {"F2 F1", "a linha tem 2 campos e o registro precisa de 3"},
        {"F2,,M1", "o campo 2 está vazio"},
        {"F2 / M1", "barra (/) no lugar do campo 2"},
        {"F2 F1 MAE_DE_NOME_LONGO", "o código do campo 3 (\"MAE_DE_NOME_LONGO\") tem mais de 15 caracteres"},
    };
    for (const auto& c : casos) {
        recomecar();
        const std::string p = arquivo("ped.txt", std::string("h\nF1 0 M1\n") + c.linha3 + "\nM1 0 0\n");
        PARAMETROS::ARQPEDIGREE = p;
        const std::string esperado = "Erro no arquivo " + p + ", linha 3: " + c.texto;
        EXPECT_EQ(parada([&] { dadosLer(); }), esperado);
        EXPECT_EQ(erros(), esperado + "\n");
    }
}

TEST_F(Pedigree, EmptyFileStops) {
    const std::string p = arquivo("ped.txt", "");
    PARAMETROS::ARQPEDIGREE = p;
    EXPECT_EQ(parada([&] { dadosLer(); }), "Arquivo vazio (falta a linha de cabeçalho): " + p);
}

}  // namespace
