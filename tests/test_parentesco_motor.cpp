// Pedigree models in whole engine runs: valid pedigrees reach the solution
// and its files (the relationship inverses never leave the factorisation a
// broken store), and the models on the complete relationship matrix get
// past their pedigree step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
// and the unit's place modulo 3, so a level holds a few units of one block;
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
        {"169", "169", "R", registros(kIndividuos, " P# Q# R#"), kPedigreeIndividual},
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
        p[22] = "ped.txt";
        p.gravar(pasta / "Tavoram.dad");
        std::ofstream(pasta / "dados.txt") << "Ind Unid Bloco Arvore Y\n" << e.dados;
        std::ofstream(pasta / "ped.txt") << "Ind Pai Mae\n" << e.pedigree;
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        // The solution ran and wrote its effect file; whatever stops the run
        // afterwards is not the factorisation nor the pedigree step.
        EXPECT_TRUE(fs::exists(pasta / "dados_V01.Efe")) << r.erro;
        const std::string erros = apoio::textoDoArquivo(pasta / "dados.txt.Err");
        EXPECT_EQ(erros.find("FATORA"), std::string::npos) << erros;
        EXPECT_EQ(erros.find("parentesco"), std::string::npos) << erros;
        EXPECT_EQ(r.erro.find("FATORA"), std::string::npos) << r.erro;
    }
}

}  // namespace
