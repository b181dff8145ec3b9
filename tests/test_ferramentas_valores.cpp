// The genotype-by-trait table read back from the genotypic-value files:
// which names are tried, where the genotype lines end, the order of the
// genotypes, genotypes missing from a file, and unreadable values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Familias.h"
#include "ferramentas/ValoresGenotipicos.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "Tavoram_W.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace vg = valoresGenotipicos;

class ValoresGenotipicos : public apoio::TesteLimpo {
protected:
    void SetUp() override {
        apoio::TesteLimpo::SetUp();
        rt::openUnit(CONSTANTES::UNIDADEERRO, (pasta / "ensaio.txt.Err").string(), rt::Abertura::Replace);
    }

    std::string dados() const { return (pasta / "ensaio.txt").string(); }
    // A genotypic-value file as the run control writes it: code (15), one
    // blank, value (F10.4); then two lines of one blank and a ranking table.
    void fam(int nn, const std::vector<std::pair<std::string, std::string>>& linhas, bool ranking = true) {
        std::string texto;
        for (const auto& [codigo, valor] : linhas) {
            std::string c = codigo;
            c.resize(15, ' ');
            texto += c + " " + valor + "\n";
        }
        if (ranking) texto += " \n \n  Ordem Genotipo         VG\n      1 XX                 1.0000\n";
        char nome[32];
        std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", nn);
        std::ofstream(pasta / nome, std::ios::binary) << texto;
    }
    std::vector<std::string> erros() {
        rt::closeUnit(CONSTANTES::UNIDADEERRO);
        return apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    }
    std::string paradaDe(const std::string& arquivo) {
        try {
            vg::ler(arquivo, 0);
        } catch (const rt::RunStop& p) {
            return p.message;
        }
        return "";
    }

    apoio::PastaTemporaria pasta;
};

TEST_F(ValoresGenotipicos, FileNames) {
    EXPECT_EQ(vg::nomeArquivo("ensaio.txt", 1), "ensaio_V01.Fam");
    EXPECT_EQ(vg::nomeArquivo("ensaio", 7), "ensaio_V07.Fam");
    EXPECT_EQ(vg::nomeArquivo("dados.2025/ensaio.txt", 99), "dados.2025/ensaio_V99.Fam");
    EXPECT_EQ(vg::nomeArquivo("ensaio.txt   ", 12), "ensaio_V12.Fam");
}

// Traits 2 and 5 only; the ranking table after the blank line is not read;
// genotypes in order of first appearance; 125 without a point reads 0.0125.
TEST_F(ValoresGenotipicos, TraitsWithGapsAndTheOrderOfTheGenotypes) {
    fam(2, {{"G2", "    1.5000"}, {"G1", "       125"}, {"G3", "  12.5    "}});
    fam(5, {{"G1", "   -2.0000"}, {"G3", "    3.2500"}, {"G2", "    4.0000"}});
    const vg::Tabela t = vg::ler(dados(), 0);
    EXPECT_EQ(t.VARIAVEL, (std::vector<int>{2, 5}));
    EXPECT_EQ(t.arquivos, (std::vector<std::string>{(pasta / "ensaio_V02.Fam").string(), (pasta / "ensaio_V05.Fam").string()}));
    ASSERT_EQ(t.nGenotipos(), 3);
    EXPECT_EQ(t.distintos, 3);
    EXPECT_EQ(t.codigos[0], rt::codigo("G2"));
    EXPECT_EQ(t.codigos[1], rt::codigo("G1"));
    EXPECT_EQ(t.codigos[2], rt::codigo("G3"));
    EXPECT_EQ(t.valor(1, 1), 1.5);
    EXPECT_EQ(t.valor(1, 2), 0.0125);
    EXPECT_EQ(t.valor(1, 3), 12.5);
    EXPECT_EQ(t.valor(2, 1), 4.0);
    EXPECT_EQ(t.valor(2, 2), -2.0);
    EXPECT_EQ(t.valor(2, 3), 3.25);
    // The traits below 5 without a file are named.
    const std::string v = (pasta / "ensaio_V0").string();
    EXPECT_EQ(erros(), (std::vector<std::string>{
                           "Aviso: variável 1 sem arquivo de valores genotípicos (" + v +
                               "1.Fam não encontrado); a análise usa as variáveis 2, 5",
                           "Aviso: variável 3 sem arquivo de valores genotípicos (" + v +
                               "3.Fam não encontrado); a análise usa as variáveis 2, 5",
                           "Aviso: variável 4 sem arquivo de valores genotípicos (" + v +
                               "4.Fam não encontrado); a análise usa as variáveis 2, 5",
                       }));

    // Registered in the genotype table in the same order.
    CONSTANTES::MAXFAMILIAS = 6;
    FAMILIAS::FAMILIAALOCAR();
    vg::registrar(t);
    EXPECT_EQ(CONSTANTES::NFAMILIAS, 3);
    EXPECT_EQ(FAMILIAS::FAMILIAID("G1"), 2);
}

// A genotype missing from one file is listed with that file and left out
// of the whole table, whichever file lacks it; it still counts among the
// distinct codes.
TEST_F(ValoresGenotipicos, GenotypeMissingFromAFileIsLeftOut) {
    fam(1, {{"G1", "1.0"}, {"G2", "2.0"}, {"G3", "3.0"}});
    fam(2, {{"G1", "4.0"}, {"G3", "6.0"}, {"G4", "8.0"}});
    fam(3, {{"G3", "9.0"}, {"G1", "7.0"}, {"G4", "1.0"}});
    const vg::Tabela t = vg::ler(dados(), 0);
    ASSERT_EQ(t.nGenotipos(), 2);
    EXPECT_EQ(t.distintos, 4);
    EXPECT_EQ(t.codigos[0], rt::codigo("G1"));
    EXPECT_EQ(t.codigos[1], rt::codigo("G3"));
    EXPECT_EQ(t.valor(3, 1), 7.0);
    EXPECT_EQ(t.valor(3, 2), 9.0);
    const std::string v = (pasta / "ensaio_V0").string();
    EXPECT_EQ(erros(), (std::vector<std::string>{
                           "Genótipo G2 ausente do arquivo " + v + "2.Fam: deixado fora da análise",
                           "Genótipo G2 ausente do arquivo " + v + "3.Fam: deixado fora da análise",
                           "Genótipo G4 ausente do arquivo " + v + "1.Fam: deixado fora da análise",
                       }));
}

// Codes compare with trailing blanks ignored, leading blanks and case
// counting; a code listed twice keeps its later value.
TEST_F(ValoresGenotipicos, RepeatedCodesBlanksAndCase) {
    fam(1, {{"A1", "1.0"}, {"A1", "2.0"}, {" A1", "3.0"}, {"a1", "4.0"}});
    fam(2, {{"A1   ", "5.0"}, {" A1", "6.0"}, {"a1", "7.0"}});
    const vg::Tabela t = vg::ler(dados(), 0);
    ASSERT_EQ(t.nGenotipos(), 3);
    EXPECT_EQ(t.valor(1, 1), 2.0);
    EXPECT_EQ(t.codigos[1], rt::codigo(" A1"));
    EXPECT_EQ(t.valor(2, 2), 6.0);
}

// A file whose first line is blank is a trait without genotypes: every
// genotype is missing from it.
TEST_F(ValoresGenotipicos, FileWithoutGenotypeLinesIsStillATrait) {
    fam(1, {{"G1", "1.0"}, {"G2", "2.0"}});
    std::ofstream(pasta / "ensaio_V04.Fam") << " \n \nG1              9.0000\n";
    const vg::Tabela t = vg::ler(dados(), 0);
    EXPECT_EQ(t.VARIAVEL, (std::vector<int>{1, 4}));
    EXPECT_EQ(t.nGenotipos(), 0);
    EXPECT_EQ(erros().size(), 4u);  // traits 2 and 3 have no file; G1 and G2 miss trait 4
}

// A trait of the trial without a file (its run failed or never ran),
// before, between or after the traits found: the error file and the report
// name it, and the analysis goes on with the others. The trial's traits run
// to its number of traits or to the highest found, whichever is higher.
TEST_F(ValoresGenotipicos, MissingTraitFileIsNamedInTheReportAndTheErrorFile) {
    struct Caso {
        std::vector<int> existentes;
        int variaveis;  // the trial's number of traits (parameter file)
        std::vector<int> faltantes;
    };
    const std::vector<Caso> casos = {
        {{1, 3}, 3, {2}},       {{1, 2, 3}, 3, {}},  {{2, 4}, 4, {1, 3}}, {{1}, 1, {}},
        {{1}, 2, {2}},          {{2}, 2, {1}},       {{1, 3}, 5, {2, 4, 5}},
        {{2, 4}, 3, {1, 3}},    {{1, 2}, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.existentes.size() << " files, " << c.variaveis << " traits");
        for (int nn = 1; nn <= 5; ++nn) std::filesystem::remove(pasta / ("ensaio_V0" + std::to_string(nn) + ".Fam"));
        for (int nn : c.existentes) fam(nn, {{"G1", "1.0"}, {"G2", "2.0"}});
        rt::openUnit(CONSTANTES::UNIDADEERRO, (pasta / "ensaio.txt.Err").string(), rt::Abertura::Replace);
        rt::openUnit(TAVORAM::ARQREL, (pasta / "ensaio.Res").string(), rt::Abertura::Replace);
        const vg::Tabela t = vg::ler(dados(), c.variaveis);
        rt::closeUnit(TAVORAM::ARQREL);
        EXPECT_EQ(t.VARIAVEL, c.existentes);
        EXPECT_EQ(t.nGenotipos(), 2);
        std::string lista;
        for (int nn : c.existentes) lista += (lista.empty() ? "" : ", ") + std::to_string(nn);
        std::vector<std::string> esperado;
        for (int nn : c.faltantes)
            esperado.push_back("Aviso: variável " + std::to_string(nn) + " sem arquivo de valores genotípicos (" +
                               (pasta / ("ensaio_V0" + std::to_string(nn) + ".Fam")).string() +
                               " não encontrado); a análise usa as variáveis " + lista);
        EXPECT_EQ(erros(), esperado);
        // The report: one empty line before the notices.
        if (!esperado.empty()) esperado.insert(esperado.begin(), "");
        EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.Res"), esperado);
    }
}

TEST_F(ValoresGenotipicos, WithoutFilesTheTableStaysEmpty) {
    const vg::Tabela t = vg::ler(dados(), 0);
    EXPECT_EQ(t.nVariaveis(), 0);
    EXPECT_EQ(t.nGenotipos(), 0);
    EXPECT_EQ(t.distintos, 0);
}

// A value that cannot be read stops the run naming the file and the line.
TEST_F(ValoresGenotipicos, UnreadableValueStopsNamingTheFilesLine) {
    const std::string nome = (pasta / "ensaio_V03.Fam").string();
    for (const char* valor : {"**********", "   abc    ", "       NaN", "  Infinity"}) {
        SCOPED_TRACE(valor);
        fam(3, {{"G1", "1.0"}, {"G2", valor}});
        EXPECT_EQ(paradaDe(dados()), "Erro no arquivo " + nome + ", linha 2: valor genotípico ilegível (colunas 17 a 26: \"" +
                                         std::string(valor) + "\")");
    }
}

// CR LF line ends and Latin-1 codes are read as UTF-8 text.
TEST_F(ValoresGenotipicos, CrLfLineEndsAndLatin1Codes) {
    std::ofstream(pasta / "ensaio_V01.Fam", std::ios::binary)
        << "S\xe3o Jos\xe9        2.5000\r\nG2              3.0000\r\n \r\n";
    const vg::Tabela t = vg::ler(dados(), 0);
    ASSERT_EQ(t.nGenotipos(), 2);
    EXPECT_EQ(t.codigos[0], rt::codigo("São José"));
    EXPECT_EQ(t.valor(1, 1), 2.5);
}

}  // namespace
