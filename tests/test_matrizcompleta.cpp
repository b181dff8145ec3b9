// Reports of the individual models on the complete relationship matrix
// (165 to 169) and the relationship-matrix files of model 184: section 1
// from given components (expected values worked by hand), the given-mode
// lines, the member table, the files written exactly, the failed inversion;
// and model 165 in given mode through the engine against the mixed-model
// equations solved densely here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "models/Solucao165.h"
#include "models/Solucao166.h"
#include "models/Solucao167.h"
#include "models/Solucao168.h"
#include "models/Solucao169.h"
#include "models/Solucao184.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::TITULO1;
using apoio::TITULO2;
using Rotina = void (*)(int);

class MatrizCompleta : public apoio::TesteLimpo {};

// Five members M1..M5 (M4 and M5 without records, as parents named only in
// the pedigree), 2 blocks, records of M1..M3 in both: N = 6. A = 1.0, 3.0,
// -2.0, 1.0, 0.5. Components Va 4, V1 2, V2 0.5, V3 1, Ve 8.5, mean 10.
void instalarMembros(int folga = 0) {
    apoio::Ensaio e;
    e.familias = {"M1", "M2", "M3", "MEMBRO_LONGO4", "M5"};
    e.blocos = {"B1", "B2"};
    e.parcelas = 3;
    for (int b = 1; b <= 2; ++b)
        for (int f = 1; f <= 3; ++f) e.registros.push_back({f, b, f, 1, 10.0});
    apoio::instalar(e, folga);
    const double a[5] = {1.0, 3.0, -2.0, 1.0, 0.5};
    for (int f = 1; f <= 5; ++f) DADOS::A(f) = a[f - 1];
    SOLUCAO::VARA = 4;
    SOLUCAO::VARC = 2;
    SOLUCAO::VARQ = 0.5;
    SOLUCAO::VARP = 1;
    SOLUCAO::VARDOM = 0;
    SOLUCAO::VARRESIDUAL = 8.5;
    SOLUCAO::MEDIAGERAL = 10;
    PARAMETROS::METODOANALISE = 'R';
    PARAMETROS::H2DADO = 0.3;
    PARAMETROS::C2DADO = 0.1;
    PARAMETROS::C21DADO = 0.05;
    PARAMETROS::C22DADO = 0.02;
    PARAMETROS::H2GDADO = 0.45;
}

std::vector<std::string> rodar(Rotina r) {
    apoio::Canais canais;
    r(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

using Linha = apoio::LinhaDeValor;

const std::string VA = "   Va          = ", VE = "   Ve          = ", VF = "   Vf          = ",
                  H2A = "   h2a         = ", MEDIA = "   Média geral = ", H2 = "   h2          = ",
                  C2 = "   c2          = ", C21 = "   c21         = ", C22 = "   c22         = ",
                  V1 = "   V1          = ", V2 = "   V2          = ", V3 = "   V3          = ";

struct Exemplo {
    int modelo;
    Rotina rotina;
    std::vector<Linha> estimadas, dadas;
    std::optional<double> erroH2a;
};

std::vector<Exemplo> exemplos() {
    // 165: Vf = 4 + 8.5; 166: + 2; 167: + 0.5; 168 and 169: + 1 = 16.
    return {
        {165, SOLUCAO165::RESOLVER165,
         {{VA, 4}, {VE, 8.5}, {VF, 12.5}, {H2A, 0.32}, {MEDIA, 10}},
         {{H2, 0.3}, {MEDIA, 10}},
         std::nullopt},
        {166, SOLUCAO166::RESOLVER166,
         {{VA, 4}, {V1, 2}, {VE, 8.5}, {VF, 14.5}, {H2A, 4 / 14.5}, {C2, 2 / 14.5}, {MEDIA, 10}},
         {{H2, 0.3}, {C2, 0.1}, {MEDIA, 10}},
         std::nullopt},
        {167, SOLUCAO167::RESOLVER167,
         {{VA, 4}, {V1, 2}, {V2, 0.5}, {VE, 8.5}, {VF, 15}, {H2A, 4 / 15.0}, {C2, 2 / 15.0}, {C21, 0.5 / 15},
          {MEDIA, 10}},
         {{H2, 0.3}, {C2, 0.1}, {C21, 0.05}, {MEDIA, 10}},
         std::nullopt},
        {168, SOLUCAO168::RESOLVER168,
         {{VA, 4}, {V1, 2}, {V2, 0.5}, {V3, 1}, {VE, 8.5}, {VF, 16}, {H2A, 0.25}, {C2, 0.125}, {C21, 0.5 / 16},
          {C22, 1 / 16.0}, {MEDIA, 10}},
         {{H2, 0.3}, {C2, 0.1}, {C21, 0.05}, {C22, 0.02}, {MEDIA, 10}},
         std::nullopt},
        // 169: c2epist = (2 - 3·0.5)/16 = 1/32; h2g = (4 + 4·0.5)/16; the
        // error of h2a is sqrt(16·0.25/6) over the 6 records.
        {169, SOLUCAO169::RESOLVER169,
         {{VA, 4}, {"   Vclone/fam  = ", 2}, {"   Vfam        = ", 0.5}, {"   Vbloc       = ", 1}, {VE, 8.5},
          {VF, 16}, {H2A, 0.25}, {"   h2g         = ", 0.375}, {"   c2epist     = ", 1 / 32.0},
          {"   c2fam       = ", 0.5 / 16}, {"   c2bloc      = ", 1 / 16.0}, {"   h2epist     = ", 0.125},
          {MEDIA, 10}},
         {{H2, 0.3}, {C2, 0.1}, {C21, 0.05}, {C22, 0.02}, {MEDIA, 10}},
         std::sqrt(16 * 0.25 / 6)},
    };
}

void prepararFamilias169() {
    // Members 1..3 have a clone (plot) and a family (factor 4); 4 and 5 none.
    FAMILIAS::FAMILIAPARCELA.allocate(5, 0);
    FAMILIAS::FAMILIAFATOR4.allocate(5, 0);
    DADOS::Q.allocate(2, 0.0);
    for (int f = 1; f <= 3; ++f) FAMILIAS::FAMILIAPARCELA(f) = f;
    FAMILIAS::FAMILIAFATOR4(1) = 1;
    FAMILIAS::FAMILIAFATOR4(2) = 2;
    FAMILIAS::FAMILIAFATOR4(3) = 2;
    DADOS::C(1) = 0.5;
    DADOS::C(2) = -1.0;
    DADOS::C(3) = 0.25;
    DADOS::Q(1) = 1.0;
    DADOS::Q(2) = -0.5;
}

TEST_F(MatrizCompleta, SectionOneInBothModes) {
    for (const Exemplo& x : exemplos()) {
        for (char metodo : {'R', 'B'}) {
            SCOPED_TRACE("modelo " + std::to_string(x.modelo) + " " + metodo);
            apoio::reiniciarTudo();
            instalarMembros();
            prepararFamilias169();
            PARAMETROS::METODOANALISE = metodo;
            apoio::conferirSecao1(rodar(x.rotina), metodo == 'R' ? x.estimadas : x.dadas, x.erroH2a, H2A);
            // Only 165 keeps an h2g, from the components: Va / Vf without dominance.
            EXPECT_NEAR(PARAMETROS::H2GDADO, x.modelo == 165 && metodo == 'R' ? 0.32 : 0.45, 1e-15);
            EXPECT_EQ(PARAMETROS::H2DADO, 0.3);
        }
    }
}

std::string linhaMembro(int ordem, const std::string& codigo7, double v, double ganho) {
    using apoio::campoF;
    return apoio::campoI(ordem, 7) + " " + codigo7 + " " + campoF(v, 10, 4) + " " + campoF(10 + v, 10, 4) + " " +
           campoF(ganho, 10, 4) + " " + campoF(10 + ganho, 10, 4);
}

TEST_F(MatrizCompleta, EveryMemberRankedByItsAdditiveValue) {
    for (Rotina r : {SOLUCAO165::RESOLVER165, SOLUCAO166::RESOLVER166, SOLUCAO168::RESOLVER168}) {
        apoio::reiniciarTudo();
        instalarMembros();
        const auto linhas = rodar(r);
        const int t = apoio::acharLinha(linhas, "Seleção de Indivíduos");
        ASSERT_GT(t, 0);
        EXPECT_EQ(linhas[t + 3], "  Ordem  Individuo       a      u + a      Ganho Nova Média");
        // a: 3 (M2), then 1 (M1) and 1 (MEMBRO_LONGO4) in member order, 0.5, -2.
        const std::vector<std::string> esperadas = {
            linhaMembro(1, "M2     ", 3, 3), linhaMembro(2, "M1     ", 1, 2), linhaMembro(3, "MEMBRO_", 1, 5 / 3.0),
            linhaMembro(4, "M5     ", 0.5, 5.5 / 4), linhaMembro(5, "M3     ", -2, 3.5 / 5)};
        ASSERT_EQ(static_cast<int>(linhas.size()), t + 4 + 5);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(linhas[t + 4 + k], esperadas[k]);
        EXPECT_FALSE(rt::unitIsOpen(apoio::RELATORIO));
    }
    // 165 clears the members' record counts (the others leave them as the
    // readers set them).
    apoio::reiniciarTudo();
    instalarMembros();
    rodar(SOLUCAO165::RESOLVER165);
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(FAMILIAS::FAMILIAINDIVIDUOS(f), 0);
}

TEST_F(MatrizCompleta, CloneWithinFamilyRanksMembersWithRecordsByG) {
    instalarMembros();
    prepararFamilias169();
    const auto linhas = rodar(SOLUCAO169::RESOLVER169);
    const int t = apoio::acharLinha(linhas, "Seleção de Indivíduos");
    ASSERT_GT(t, 0);
    EXPECT_EQ(linhas[t + 3], "  Ordem  Individuo       g      u + g      Ganho Nova Média");
    // g = A + C(clone) + Q(family): M1 1 + 0.5 + 1 = 2.5, M2 3 - 1 - 0.5 = 1.5,
    // M3 -2 + 0.25 - 0.5 = -2.25; M4 and M5 have no records and no row.
    const std::vector<std::string> esperadas = {linhaMembro(1, "M1     ", 2.5, 2.5),
                                                linhaMembro(2, "M2     ", 1.5, 2.0),
                                                linhaMembro(3, "M3     ", -2.25, 1.75 / 3)};
    ASSERT_EQ(static_cast<int>(linhas.size()), t + 4 + 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(linhas[t + 4 + k], esperadas[k]);
}

TEST_F(MatrizCompleta, CapacityCountsEveryMember) {
    for (const Exemplo& x : exemplos()) {
        for (int folga : {0, -1}) {
            SCOPED_TRACE("modelo " + std::to_string(x.modelo) + " folga " + std::to_string(folga));
            apoio::reiniciarTudo();
            instalarMembros(folga);
            prepararFamilias169();
            std::ostringstream console;
            rt::setConsole(nullptr, &console);
            apoio::Canais canais;
            int status = 0;
            try {
                x.rotina(apoio::RELATORIO);
            } catch (const rt::RunStop& parada) {
                status = parada.status;
            }
            rt::setConsole(nullptr, nullptr);
            const auto linhas = canais.linhasRelatorio();
            if (folga == 0) {
                EXPECT_EQ(status, 0);
                EXPECT_GE(apoio::acharLinha(linhas, "Seleção de Indivíduos"), 0);
            } else {
                EXPECT_NE(status, 0);
                EXPECT_EQ(console.str(),
                          "\n\n\nNúmero de Indivíduos (    6 ) + Número de Famílias (    5 ) maior que   10\n");
                EXPECT_EQ(apoio::acharLinha(linhas, TITULO2), -1);
            }
        }
    }
}

// ---- model 184 ---------------------------------------------------------------------

// The lines of a matrix file: two empty lines, the title, then row i.
std::vector<std::string> arquivoMatriz(const std::string& titulo, const std::vector<std::vector<std::string>>& m) {
    std::vector<std::string> l = {"", "", titulo};
    for (std::size_t i = 0; i < m.size(); ++i) {
        std::string s = apoio::campoI(static_cast<long long>(i + 1), 8);
        for (const std::string& v : m[i]) s += " " + v;
        l.push_back(s);
    }
    return l;
}

void instalarA1(const std::vector<std::vector<double>>& m) {
    CONSTANTES::NFAMILIAS = static_cast<int>(m.size());
    SOLUCAO::A1.identidade(static_cast<int>(m.size()));
    for (std::size_t i = 0; i < m.size(); ++i)
        for (std::size_t j = 0; j < m.size(); ++j)
            SOLUCAO::A1.definir(static_cast<int>(i + 1), static_cast<int>(j + 1), m[i][j]);
}

TEST_F(MatrizCompleta, MatrixFilesExactly) {
    struct Caso {
        const char* nome;
        std::vector<std::vector<double>> a1;
        std::vector<std::vector<std::string>> textoA1, textoA;
        std::vector<std::vector<double>> a;  // A1 afterwards
    };
    const std::string Z = "0.000000000E+00", UM = "0.100000000E+01", MEIO = "0.500000000E+00";
    const std::vector<Caso> casos = {
        // An offspring, its sire and its dam, in that order: A1 by
        // Henderson's rules, A by the tabular method (in this order the
        // sweep meets no rounding, so the zeros stay exact).
        {"filho e pais",
         {{2, -1, -1}, {-1, 1.5, 0.5}, {-1, 0.5, 1.5}},
         {{"0.200000000E+01", "-.100000000E+01", "-.100000000E+01"},
          {"-.100000000E+01", "0.150000000E+01", MEIO},
          {"-.100000000E+01", MEIO, "0.150000000E+01"}},
         {{UM, MEIO, MEIO}, {MEIO, UM, Z}, {MEIO, Z, UM}},
         {{1, 0.5, 0.5}, {0.5, 1, 0}, {0.5, 0, 1}}},
        // Values whose exponent takes three digits (the E gives way), a
        // negative value and zeros.
        {"expoentes",
         {{1e101, 0, 0}, {0, 2, -1}, {0, -1, 1}},
         {{"0.100000000+102", Z, Z}, {Z, "0.200000000E+01", "-.100000000E+01"}, {Z, "-.100000000E+01", UM}},
         {{"0.100000000-100", Z, Z}, {Z, UM, UM}, {Z, UM, "0.200000000E+01"}},
         {{1e-101, 0, 0}, {0, 1, 1}, {0, 1, 2}}},
        {"vazia", {}, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        apoio::PastaTemporaria pasta;
        instalarA1(c.a1);
        const std::string base = (pasta / "dados.txt").string();
        SOLUCAO184::RESOLVER184(base + "   ");
        EXPECT_EQ(apoio::linhasDoArquivo(base + "_Matriz_A1.Txt"), arquivoMatriz("Matriz A1", c.textoA1));
        EXPECT_EQ(apoio::linhasDoArquivo(base + "_Matriz_A.Txt"), arquivoMatriz("Matriz A", c.textoA));
        for (std::size_t i = 0; i < c.a.size(); ++i)
            for (std::size_t j = 0; j < c.a.size(); ++j)
                EXPECT_NEAR(SOLUCAO::A1(static_cast<int>(i + 1), static_cast<int>(j + 1)), c.a[i][j], 1e-15 + 1e-12 * std::fabs(c.a[i][j]));
    }
}

// A1 that cannot be inverted: its file is written whole and is a result the
// run keeps (a stop with results: the run control puts it in place and ends
// as incomplete); the file of A is not written, and the report and the error
// file say why.
TEST_F(MatrizCompleta, FailedInversionKeepsTheFileOfA1WithoutTheSecond) {
    apoio::PastaTemporaria pasta;
    instalarA1({{1, 1}, {1, 1}});  // singular: the second pivot is 0
    const std::string base = (pasta / "dados.txt").string();
    apoio::Canais canais;
    rt::RunStop parada{0, ""};
    try {
        SOLUCAO184::RESOLVER184(base);
        ADD_FAILURE() << "the run did not stop";
    } catch (const rt::RunStop& p) {
        parada = p;
    }
    EXPECT_EQ(parada.status, rt::EXIT_INCOMPLETE);
    EXPECT_TRUE(parada.comResultados);
    const auto erros = canais.linhasErro();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("Matriz A1"), std::string::npos);
    EXPECT_EQ(erros[0], parada.message);
    // The report, open on its unit, ends with the same line.
    EXPECT_EQ(canais.linhasRelatorio(), (std::vector<std::string>{"", "", "", parada.message}));
    const std::string UM = "0.100000000E+01";
    EXPECT_EQ(apoio::linhasDoArquivo(base + "_Matriz_A1.Txt"), arquivoMatriz("Matriz A1", {{UM, UM}, {UM, UM}}));
    EXPECT_FALSE(std::filesystem::exists(base + "_Matriz_A.Txt"));
}

// ---- whole runs --------------------------------------------------------------------

apoio::Execucao executar(const apoio::PastaTemporaria& pasta, const char* modelo, const std::string& dados,
                         const std::string& pedigree) {
    runcontrol::ArquivoParametros p;
    p[2] = modelo;
    p[4] = "B";
    p[5] = "  1";
    p[7] = "0.4";
    p[8] = "0";
    p[22] = "ped.txt";
    p.gravar(pasta / "Tavoram.dad");
    std::ofstream(pasta / "dados.txt") << "Ind Unid Bloco Arvore Y\n" << dados;
    std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\n" << pedigree;
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

TEST(MatrizCompletaNoMotor, Model184WritesBothFilesOfThePedigree) {
    apoio::PastaTemporaria pasta;
    const apoio::Execucao r =
        executar(pasta, "184", "I1 O B1 1 10.5\nI2 S B1 1 11.0\nI3 D B1 1 12.5\nI4 O B2 1 9.5\n", "O S D\n");
    EXPECT_EQ(r.status, 0) << r.erro;
    const std::string Z = "0.000000000E+00", UM = "0.100000000E+01", MEIO = "0.500000000E+00";
    // Members O, S, D in the order the records name them.
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "dados.txt_Matriz_A1.Txt"),
              arquivoMatriz("Matriz A1", {{"0.200000000E+01", "-.100000000E+01", "-.100000000E+01"},
                                          {"-.100000000E+01", "0.150000000E+01", MEIO},
                                          {"-.100000000E+01", MEIO, "0.150000000E+01"}}));
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "dados.txt_Matriz_A.Txt"),
              arquivoMatriz("Matriz A", {{UM, MEIO, MEIO}, {MEIO, UM, Z}, {MEIO, Z, UM}}));
    // The report holds the run summary only.
    EXPECT_EQ(apoio::acharLinha(apoio::linhasDoArquivo(pasta / "dados_V01.Res"), TITULO1), -1);
}

// The two matrix files are outputs: a pedigree (or data) file that bears
// one of their names is refused before the fit, and stays as it was.
TEST(MatrizCompletaNoMotor, Model184RefusesToWriteAMatrixOverAnInput) {
    for (const char* sufixo : {"_Matriz_A1.Txt", "_Matriz_A.Txt"}) {
        SCOPED_TRACE(sufixo);
        apoio::PastaTemporaria pasta;
        runcontrol::ArquivoParametros p;
        p[2] = "184";
        p[4] = "B";
        p[5] = "  1";
        p[7] = "0.4";
        p[8] = "0";
        const std::string pedigree = std::string("dados.txt") + sufixo;
        p[22] = pedigree;
        p.gravar(pasta / "Tavoram.dad");
        std::ofstream(pasta / "dados.txt") << "Ind Unid Bloco Arvore Y\nI1 O B1 1 10.5\nI2 S B1 1 11.0\n";
        const std::string linhas = "Ind Pai Mae\nO S D\n";
        std::ofstream(pasta / pedigree) << linhas;
        const apoio::Execucao r = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(r.status, 1);
        const std::string msg = "O arquivo de saída dados.txt" + std::string(sufixo) +
                                " seria gravado sobre o arquivo de entrada " + pedigree + "; renomeie o arquivo de entrada";
        EXPECT_NE(r.erro.find(msg), std::string::npos) << r.erro;
        EXPECT_EQ(apoio::textoDoArquivo(pasta / pedigree), linhas);
        EXPECT_FALSE(std::filesystem::exists(pasta / "dados_V01.Dev"));
    }
}

// The relationship matrix by the tabular method over members listed
// parents first (parent index -1 when unknown).
std::vector<std::vector<double>> tabular(const std::vector<std::pair<int, int>>& pais) {
    const std::size_t n = pais.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    auto rel = [&](int i, int j) { return i < 0 || j < 0 ? 0.0 : a[i][j]; };
    for (std::size_t i = 0; i < n; ++i) {
        const auto [s, d] = pais[i];
        for (std::size_t j = 0; j < i; ++j) a[i][j] = a[j][i] = 0.5 * (rel(s, j) + rel(d, j));
        a[i][i] = 1.0 + 0.5 * rel(s, d);
    }
    return a;
}

// Solves m x = v by Gauss-Jordan with partial pivoting.
std::vector<double> resolver(std::vector<std::vector<double>> m, std::vector<double> v) {
    const std::size_t n = v.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        std::swap(m[k], m[p]);
        std::swap(v[k], v[p]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            const double f = m[i][k] / m[k][k];
            for (std::size_t j = k; j < n; ++j) m[i][j] -= f * m[k][j];
            v[i] -= f * v[k];
        }
    }
    for (std::size_t k = 0; k < n; ++k) v[k] /= m[k][k];
    return v;
}

TEST(MatrizCompletaNoMotor, Model165GivenModeSolvesTheMixedModelEquations) {
    // Members S, D, E (base), O1 and O2 full sibs of S x D, G of O1 x E; S
    // and D have no records. Blocks fixed; h2 = 0.4 gives Ve/Va = 1.5.
    const std::vector<std::string> codigos = {"S", "D", "E", "O1", "O2", "G"};
    const std::vector<std::pair<int, int>> pais = {{-1, -1}, {-1, -1}, {-1, -1}, {0, 1}, {0, 1}, {3, 2}};
    struct R {
        int membro, bloco;
        double y;
    };
    const std::vector<R> registros = {{3, 0, 12.0}, {4, 0, 14.5}, {5, 0, 11.0}, {2, 0, 9.5},
                                      {3, 1, 13.5}, {4, 1, 12.0}, {5, 1, 10.0}, {2, 1, 10.5}, {3, 1, 15.0}};
    std::string dados;
    for (std::size_t k = 0; k < registros.size(); ++k) {
        char y[32];
        std::snprintf(y, sizeof y, "%.1f", registros[k].y);
        dados += "I" + std::to_string(k + 1) + " " + codigos[static_cast<std::size_t>(registros[k].membro)] + " B" +
                 std::to_string(registros[k].bloco + 1) + " 1 " + y + "\n";
    }

    // [X'X X'Z; Z'X Z'Z + 1.5 A^-1] [b; a] = [X'y; Z'y], A^-1 column by column.
    const std::size_t nm = codigos.size(), nb = 2, n = nb + nm;
    const auto A = tabular(pais);
    std::vector<std::vector<double>> ainv(nm, std::vector<double>(nm));
    for (std::size_t j = 0; j < nm; ++j) {
        std::vector<double> e(nm, 0.0);
        e[j] = 1.0;
        const auto c = resolver(A, e);
        for (std::size_t i = 0; i < nm; ++i) ainv[i][j] = c[i];
    }
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    std::vector<double> v(n, 0.0);
    for (const R& r : registros) {
        const std::size_t b = static_cast<std::size_t>(r.bloco), a = nb + static_cast<std::size_t>(r.membro);
        m[b][b] += 1;
        m[b][a] += 1;
        m[a][b] += 1;
        m[a][a] += 1;
        v[b] += r.y;
        v[a] += r.y;
    }
    for (std::size_t i = 0; i < nm; ++i)
        for (std::size_t j = 0; j < nm; ++j) m[nb + i][nb + j] += 1.5 * ainv[i][j];
    const auto x = resolver(m, v);

    apoio::PastaTemporaria pasta;
    const apoio::Execucao r = executar(pasta, "165", dados, "O1 S D\nO2 S D\nG O1 E\nE 0 0\n");
    ASSERT_EQ(r.status, 0) << r.erro;
    const auto linhas = apoio::linhasDoArquivo(pasta / "dados_V01.Res");
    EXPECT_NEAR(apoio::valorDoRotulo(linhas, MEDIA), (x[0] + x[1]) / 2, 5e-6);
    const auto tabela = apoio::linhasDaTabela(linhas, "Seleção de Indivíduos");
    ASSERT_EQ(tabela.size(), nm);  // every member, with or without records
    std::map<std::string, double> a;
    for (const std::string& l : tabela) {
        std::string codigo = l.substr(8, 7);
        codigo.erase(codigo.find_last_not_of(' ') + 1);
        a[codigo] = std::stod(l.substr(16, 10));
    }
    for (std::size_t i = 0; i < nm; ++i) {
        SCOPED_TRACE(codigos[i]);
        ASSERT_EQ(a.count(codigos[i]), 1u);
        EXPECT_NEAR(a[codigos[i]], x[nb + i], 6e-5);
    }
}

}  // namespace
