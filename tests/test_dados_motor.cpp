// The readers inside a whole engine run: the count line of the report, and
// bad input ending the run with its message, a non-zero exit and the files
// keeping what was written before.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_runcontrol_apoio.h"

namespace {
using apoio::Execucao;
using apoio::executarMotor;
using apoio::linhasDoArquivo;
using apoio::PastaTemporaria;
using runcontrol::ArquivoParametros;

struct CasoContagem {
    const char* modelo;
    const char* colunas;  // trait columns of the parameter file
    const char* dados;    // data file after the header line
    const char* linha;    // the expected count line
};

// Counts worked out by hand: a record is kept when its analysed value (the
// first trait) is not below 1.0E-6.
const CasoContagem casosContagem[] = {
    {"  2", "  1", "I1 F1 B1 P1 1 5\nI2 F1 B2 P2 1 0\nI3 F2 B1 P3 1 7\n", "N. Dados Lidos       :      2"},
    {" 20", "  2", "I1 F1 B1 1 5 0\nI2 F2 B1 1 6 1\nI3 F2 B2 1 0.000001 2\nI4 F2 B2 1 -3 2\n",
     "N. Dados Lidos       :      3"},
    {"  3", "  1", "I1 F1 B1 P1 Q1 1 4\n\nI2 F1 B1 P1 Q1 2 4\n", "N. Dados Lidos       :      2"},
    // Two kept records whose covariates differ: a covariate without variation stops the run.
    {"127", "  1", "I1 F1 B1 P1 1 3.5 9\nI2 F2 B1 P2 1 2 0\nI3 F2 B1 P2 1 2.5 4\n", "N. Dados Lidos       :      2"},
};

TEST(LeitoresNoMotor, CountLineOfSeveralReaders) {
    for (const auto& c : casosContagem) {
        PastaTemporaria pasta;
        ArquivoParametros p;
        p[2] = c.modelo;
        p[5] = c.colunas;
        // Given proportions: trials this small run to their report (a run
        // that stops keeps none).
        p[4] = "B";
        p.gravar(pasta / "Tavoram.dad");
        std::ofstream(pasta / "dados.txt") << "cabecalho\n" << c.dados;
        executarMotor(pasta.caminho(), "Tavoram.dad");
        const auto linhas = linhasDoArquivo(pasta / "dados_V01.Res");
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), c.linha), linhas.end()) << "model " << c.modelo;
    }
}

TEST(LeitoresNoMotor, BadInputEndsTheRunKeepingNoReport) {
    struct {
        const char* modelo;
        const char* dados;
        const char* pedigree;  // nullptr: no pedigree file named
        std::string mensagem;  // expected last line of the error file, {pasta} for the folder
    } casos[] = {
        {"  2", "I1 F1 B1 P1 1 5\nI2 F1 B1 P1 1 x\n", nullptr,
         "Erro no arquivo dados.txt, linha 3: o campo 6 (\"x\") não é um número"},
        {"  2", "I1 F1 B1 P1 1 NaN\n", nullptr,
         "Erro no arquivo dados.txt, linha 2: o valor analisado no campo 6 (\"NaN\") não é um número finito"},
        {"  2", "", nullptr, "Nenhum registro para analisar no arquivo de dados dados.txt"},
        {" 30", "I1 F1 B1 1 5\n", "ausente.ped", "Arquivo não encontrado: ausente.ped"},
        {" 30", "I1 F1 B1 1 5\n", "h\nF1 0 0\nF2 F2 F1\n",
         "Erro no arquivo ped.txt, linha 3: o indivíduo \"F2\" é genitor de si mesmo"},
        {" 30", "I1 F1 B1 1 5\n", "h\nF1 X 0\nX F1 0\n",
         "Erro no arquivo ped.txt, linha 2: o indivíduo \"F1\" é seu próprio ancestral: \"F1\", que descende de "
         "\"X\", que descende de \"F1\""},
    };
    for (const auto& c : casos) {
        PastaTemporaria pasta;
        ArquivoParametros p;
        p[2] = c.modelo;
        p[5] = "  1";
        p[14] = "0.5";  // h2g at least h2 for model 30's dominance
        if (c.pedigree != nullptr) {
            const bool ausente = std::string(c.pedigree) == "ausente.ped";
            p[22] = ausente ? "ausente.ped" : "ped.txt";
            if (!ausente) std::ofstream(pasta / "ped.txt") << c.pedigree;
        }
        p.gravar(pasta / "Tavoram.dad");
        std::ofstream(pasta / "dados.txt") << "cabecalho\n" << c.dados;
        const Execucao r = executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(r.status, 0) << c.mensagem;
        const auto erros = linhasDoArquivo(pasta / "dados.txt.Err");
        ASSERT_FALSE(erros.empty()) << c.mensagem;
        EXPECT_EQ(erros.back(), c.mensagem);
        EXPECT_NE(r.erro.find(c.mensagem), std::string::npos);
        // The header was written before the reader; a stopped run keeps no
        // report.
        EXPECT_FALSE(apoio::fs::exists(pasta / "dados_V01.Res"));
    }
}

}  // namespace
