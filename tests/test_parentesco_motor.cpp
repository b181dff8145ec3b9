// Pedigree models in whole engine runs: valid pedigrees reach the solution
// and its files (the relationship inverses never leave the factorisation a
// broken store), the models on the complete relationship matrix get past
// their pedigree step, and model 164's clone values are the dense BLUP of
// the relationships with its parent links.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_reml_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {
using apoio::Execucao;
using apoio::executarMotor;
using apoio::PastaTemporaria;
using runcontrol::ArquivoParametros;
namespace fs = std::filesystem;

struct Ensaio {
    const char* nome;
    const char* modelo;
    const char* metodo;  // "R" estimates, "B" given proportions
    std::string dados;   // after the header line
    std::string pedigree;
};

// One record per unit in each of three blocks; `colunas` are the level codes
// after the unit and block (plot, factors), each "#" standing for the block
// and the unit's place modulo 3, so a level holds a few units of one block
// ("%" for the place alone: a level holds the same units in every block);
// the tree number is 1. `zeroUm`: the values coded 0 and 1 (a 0/1 trait).
std::string registros(const std::vector<std::string>& unidades, const std::string& colunas = "",
                      bool zeroUm = false) {
    std::string d;
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        for (std::size_t u = 0; u < unidades.size(); ++u) {
            ++k;
            std::string c = colunas;
            for (std::size_t q; (q = c.find('#')) != std::string::npos;)
                c.replace(q, 1, std::to_string(b) + "_" + std::to_string(u % 3));
            for (std::size_t q; (q = c.find('%')) != std::string::npos;) c.replace(q, 1, std::to_string(u % 3));
            const std::string y = zeroUm ? std::to_string((k * 7) % 5 < 2 ? 1 : 0)
                                         : std::to_string(10 + (k * 7) % 5) + "." + std::to_string((k * 3) % 10);
            d += "I" + std::to_string(k) + " " + unidades[u] + " B" + std::to_string(b) + c + " 1 " + y + "\n";
        }
    return d;
}

// Twenty related clones whose parents come from six founders F0..F5 that are
// no units of the data (half and full sibs, reciprocal crosses, selfs, one
// known parent, and U09 unrelated).
std::string pedigreeClones() {
    std::string p = "F0 0 0\nF1 0 0\nF2 0 0\nF3 0 0\nF4 0 0\nF5 0 0\n";
    const char* pais[20][2] = {{"F2", "0"},  {"F0", "F3"}, {"F1", "F5"}, {"F2", "F1"}, {"F3", "F5"},
                               {"F3", "F4"}, {"F2", "F1"}, {"F0", "F0"}, {"F5", "F2"}, {"0", "0"},
                               {"0", "F4"},  {"F4", "F0"}, {"F0", "F2"}, {"F0", "F4"}, {"F4", "F1"},
                               {"F0", "F0"}, {"F3", "F3"}, {"F1", "F0"}, {"F0", "F4"}, {"F3", "F0"}};
    for (int u = 0; u < 20; ++u)
        p += std::string("U") + (u < 10 ? "0" : "") + std::to_string(u) + " " + pais[u][0] + " " + pais[u][1] + "\n";
    return p;
}

std::vector<std::string> clones() {
    std::vector<std::string> u;
    for (int k = 0; k < 20; ++k) u.push_back(std::string("U") + (k < 10 ? "0" : "") + std::to_string(k));
    return u;
}

// A small pedigree of three generations; S, D and F have no line of their own.
const std::string kPedigreeIndividual = "O1 S D\nO2 D S\nG O1 E\nH F 0\nE 0 0\n";
const std::vector<std::string> kIndividuos = {"O1", "O2", "G", "H", "E"};

TEST(ParentescoNoMotor, ValidPedigreesReachTheSolution) {
    const std::vector<Ensaio> ensaios = {
        // Two half sibs and their common parent, with parent links, and an
        // unrelated unit: the inverse has an exact zero between the half sibs.
        {"164", "164", "R", registros({"P4", "C5", "C8", "C6"}), "P4 0 0\nC5 0 P4\nC8 P4 0\nC6 0 0\n"},
        {"30 dado", " 30", "B", registros(clones()), pedigreeClones()},
        {"30 REML", " 30", "R", registros(clones()), pedigreeClones()},
        {"165", "165", "R", registros(kIndividuos), kPedigreeIndividual},
        {"165 dado", "165", "B", registros(kIndividuos), kPedigreeIndividual},
        {"166", "166", "R", registros(kIndividuos, " P#"), kPedigreeIndividual},
        {"167", "167", "R", registros(kIndividuos, " P# Q#"), kPedigreeIndividual},
        {"168", "168", "R", registros(kIndividuos, " P# Q# R#"), kPedigreeIndividual},
        // 169: each member in one clone, each clone in one family.
        {"169", "169", "R", registros(kIndividuos, " P% Q% R#"), kPedigreeIndividual},
        {"183", "183", "R", registros(kIndividuos, " P#", true), kPedigreeIndividual},
        {"184", "184", "B", registros(kIndividuos), kPedigreeIndividual},
    };
    for (const auto& e : ensaios) {
        SCOPED_TRACE(e.nome);
        PastaTemporaria pasta;
        ArquivoParametros p;
        p[2] = e.modelo;
        p[4] = e.metodo;
        p[5] = "  1";
        p[14] = "0.6";  // h2g above h2: a positive dominance ratio
        if (std::string(e.modelo) == "183") p[3] = "S";  // the 0/1 trait keeps its zeros
        p[22] = "ped.txt";
        p.gravar(pasta / "Tavoram.dad");
        std::ofstream(pasta / "dados.txt") << "Ind Unid Bloco Arvore Y\n" << e.dados;
        std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\n" << e.pedigree;
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        // The solution ran and wrote its effect file; whatever stops the run
        // afterwards is not the factorisation nor the pedigree step.
        EXPECT_TRUE(fs::exists(pasta / "dados_V01.Efe")) << r.erro;
        const std::string erros = apoio::textoDoArquivo(pasta / "dados.txt.Err");
        // The latent-scale passes of 183 on fifteen 0/1 records weigh some
        // records near zero: their pivot warnings are the data's, not the
        // pedigree's.
        if (std::string(e.modelo) != "183") { EXPECT_EQ(erros.find("FATORA"), std::string::npos) << erros; }
        EXPECT_EQ(erros.find("parentesco"), std::string::npos) << erros;
        EXPECT_EQ(r.erro.find("FATORA"), std::string::npos) << r.erro;
    }
}

// Model 164 links a unit to each of its parents that is itself a unit. Units
// P (= R x Q), C (= P x Q), S (P selfed) and U (no pedigree line); R and Q
// are named only as parents. By hand, in the order P, C, S, U:
//   P-C: both have the mother Q (0.25) and P is C's father (0.5): 0.75, the
//        backcross relationship;
//   P-S: S's father and mother are both P: one link, 0.5 (the sum, 1, would
//        make the matrix singular with its diagonal held at 1);
//   C-S: P is a parent of both, not the same two parents: 0.25;
//   U:   related to nobody.
// The dominance relationship is the identity (no full sibs). In given mode,
// h2 = 0.3 and h2g = 0.5, the additive and dominance values are the BLUPs of
// G = (A·0.3 + D·0.2)/0.5 with a unit residual: a = va·A Z' V^-1 (y - X b),
// d = vd·D Z' V^-1 (y - X b), V = Z (va A + vd D) Z' + I, b the GLS block
// means. The report's clone table prints them with 4 decimals.
TEST(ParentescoNoMotor, Model164ParentLinksGiveTheDenseBlup) {
    const char* unidades[4] = {"P", "C", "S", "U"};
    // Records: unit, block, y (P twice in block 1).
    struct Registro {
        int unidade, bloco;
        double y;
    };
    const std::vector<Registro> regs = {{0, 0, 14.2}, {1, 0, 12.1}, {2, 0, 9.3},  {3, 0, 10.4}, {0, 0, 13.1},
                                        {0, 1, 15.0}, {1, 1, 13.6}, {2, 1, 11.0}, {3, 1, 9.1},  {0, 2, 13.9},
                                        {1, 2, 12.8}, {2, 2, 10.2}, {3, 2, 11.7}};
    PastaTemporaria pasta;
    ArquivoParametros p;
    p[2] = "164";
    p[4] = "B";
    p[5] = "  1";
    p[7] = "0.3";
    p[8] = "0";
    p[14] = "0.5";
    p[17] = "10";
    p[22] = "ped.txt";
    p.gravar(pasta / "Tavoram.dad");
    std::string dados = "Ind Unid Bloco Arvore Y\n";
    for (std::size_t k = 0; k < regs.size(); ++k)
        dados += "I" + std::to_string(k + 1) + " " + unidades[regs[k].unidade] + " B" +
                 std::to_string(regs[k].bloco + 1) + " 1 " + std::to_string(regs[k].y) + "\n";
    std::ofstream(pasta / "dados.txt") << dados;
    std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\nP R Q\nC P Q\nS P P\n";
    const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(r.status, 0) << r.erro;

    using reml::Matriz;
    const double kA[4][4] = {{1, .75, .5, 0}, {.75, 1, .25, 0}, {.5, .25, 1, 0}, {0, 0, 0, 1}};
    const double va = 0.3 / 0.5, vd = 0.2 / 0.5;
    const std::size_t n = regs.size();
    Matriz X = reml::zeros(n, 3), Z = reml::zeros(n, 4), Y = reml::zeros(n, 1), G = reml::zeros(4, 4);
    for (std::size_t k = 0; k < n; ++k) {
        X[k][static_cast<std::size_t>(regs[k].bloco)] = 1.0;
        Z[k][static_cast<std::size_t>(regs[k].unidade)] = 1.0;
        Y[k][0] = regs[k].y;
    }
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) G[i][j] = va * kA[i][j] + (i == j ? vd : 0.0);
    Matriz V = reml::mult(reml::mult(Z, G), reml::transposta(Z));
    for (std::size_t i = 0; i < n; ++i) V[i][i] += 1.0;
    const Matriz Vi = reml::inversa(V);
    const Matriz XtVi = reml::mult(reml::transposta(X), Vi);
    const Matriz b = reml::mult(reml::inversa(reml::mult(XtVi, X)), reml::mult(XtVi, Y));
    Matriz res = Y;
    const Matriz Xb = reml::mult(X, b);
    for (std::size_t i = 0; i < n; ++i) res[i][0] -= Xb[i][0];
    const Matriz ZtViR = reml::mult(reml::transposta(Z), reml::mult(Vi, res));

    const auto tabela = apoio::linhasDaTabela(apoio::linhasDoArquivo(pasta / "dados_V01.Res"), "Seleção de Clones");
    ASSERT_EQ(tabela.size(), 4u);
    for (const std::string& linha : tabela) {
        const std::vector<std::string> c = apoio::campos(linha);
        ASSERT_GE(c.size(), 4u) << linha;
        const auto u = static_cast<std::size_t>(std::find(unidades, unidades + 4, c[1]) - unidades);
        ASSERT_LT(u, 4u) << linha;
        double a = 0.0;
        for (std::size_t k = 0; k < 4; ++k) a += va * kA[u][k] * ZtViR[k][0];
        const double d = vd * ZtViR[u][0];
        EXPECT_NEAR(std::stod(c[2]), a, 6e-5) << c[1];
        EXPECT_NEAR(std::stod(c[3]), d, 6e-5) << c[1];
    }
}

}  // namespace
