// The multi-trait tools need genotypes to compare: without any
// genotypic-value file, or with fewer than two genotypes common to every
// trait's file, their variances would be 0/0 and their matrices NaN, so the
// run stops with its reason instead of a report that looks complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_ferramentas_apoio.h"

namespace {

namespace ft = ferramentasTeste;

TEST(FerramentasGenotipos, TooFewGenotypesOrNoFileStopTheRun) {
    const std::string semArquivo =
        "Nenhum arquivo de valores genotípicos ensaio_Vnn.Fam encontrado ao lado do arquivo de dados: analise antes "
        "cada variável com o seu modelo";
    const std::string umGenotipo =
        "Análise impossível: 1 genótipo(s) comuns a todos os arquivos lidos; são necessários ao menos dois";
    struct Caso {
        int modelo;
        const char* registro3;
        bool comArquivos;
        std::string mensagem;
    } casos[] = {
        {101, "M", false, semArquivo}, {102, "N", false, semArquivo},
        {101, "M", true, umGenotipo},  {102, "N", true, umGenotipo}, {103, "N", true, umGenotipo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + (c.comArquivos ? " files" : " no file"));
        apoio::PastaTemporaria pasta;
        pasta.escrever("ensaio.txt", "Ind Fam Bloco Arv Y\n");
        if (c.comArquivos) {
            // G2 is the only genotype in both traits' files.
            pasta.escrever("ensaio_V01.Fam", ft::arquivoFam({{"G1", 1.0}, {"G2", 2.0}}));
            pasta.escrever("ensaio_V02.Fam", ft::arquivoFam({{"G2", 3.0}, {"G3", 1.0}}));
        }
        ft::parametros(pasta.caminho(), c.modelo, "ensaio.txt", c.registro3);
        const apoio::Execucao r = ft::executar(pasta.caminho());
        EXPECT_EQ(r.status, 1);
        const auto erros = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
        ASSERT_FALSE(erros.empty());
        EXPECT_EQ(erros.back(), c.mensagem);
        EXPECT_NE(r.erro.find(c.mensagem), std::string::npos) << r.erro;
    }
}

}  // namespace
