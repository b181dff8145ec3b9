// Models 180 and 186 through the whole engine on a small two-generation
// trial: 4 families in S3 (n = 8, listed first in the file) and S1 (n = 12),
// 2 blocks per generation, 2 plants per plot, a cell per family and
// generation. With given proportions (h2 = 0.3, c2 = c21 = 0.1 of a
// phenotypic variance of 10) the components are known in advance, so the
// index weights are recomputed here from h2a alone (the 2 x 2 system solved
// by its explicit inverse) and every family's index value from the g + ge
// the per-generation table prints; the bad-data cases check what the report,
// the error file and the exit status say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::acharLinha;
using apoio::acharRotulo;
using apoio::campos;
using apoio::valorDoRotulo;

constexpr int FAMILIAS = 4;
const char* const TITULOFINAL = "Selecao Final de Famílias ( BDP-BLUP )";
const char* const CABECALHOFINAL = "  Ordem  Familia          g+ge            VG";

// One data line: generation, individual, family, block, plot, cell, tree, y.
struct Registro {
    std::string geracao, individuo, familia, bloco, parcela, celula;
    int arvore;
    double y;
};

// The trial: generations S3 (n = 8) then S1 (n = 12); for model 186 the
// plot column is the population (families 1 and 2 in POP1, 3 and 4 in POP2).
std::vector<Registro> ensaio(bool populacoes) {
    const double familia[FAMILIAS] = {2.0, -1.0, 0.5, -1.5};
    const double interacao[FAMILIAS][2] = {{0.6, -0.6}, {-0.3, 0.3}, {0.2, -0.2}, {-0.5, 0.5}};
    const struct {
        const char* codigo;
        int n;
        double efeito;
    } geracoes[] = {{"S3", 8, 3.0}, {"S1", 12, 0.0}};
    std::vector<Registro> r;
    int contador = 0, parcela = 0;
    for (int g = 0; g < 2; ++g)
        for (int b = 1; b <= 2; ++b)
            for (int f = 1; f <= FAMILIAS; ++f) {
                ++parcela;
                for (int k = 1; k <= 2; ++k) {
                    ++contador;
                    const std::string gen = geracoes[g].codigo;
                    const double y = 20.0 + familia[f - 1] + geracoes[g].efeito + (b == 1 ? 0.4 : -0.4) +
                                     interacao[f - 1][g] + 0.3 * std::sin(parcela * 2.3) +
                                     0.8 * std::sin(contador * 1.7) + 0.3 * std::cos(contador * 0.9);
                    const std::string plot = populacoes ? (f <= 2 ? "POP1" : "POP2")
                                                        : "P" + gen + std::to_string(b) + std::to_string(f);
                    r.push_back({gen, "I" + std::to_string(contador), "F" + std::to_string(f),
                                 gen + "B" + std::to_string(b), plot, "C" + std::to_string(f) + gen,
                                 geracoes[g].n, y});
                }
            }
    return r;
}

struct Execucao {
    int status;
    std::vector<std::string> relatorio, erro, het;
    std::string stderrTexto;
};

// Writes the trial and a parameter file and runs the engine.
Execucao executar(const apoio::PastaTemporaria& pasta, int modelo, const std::vector<Registro>& dados,
                  char metodo = 'B', const std::string& h2 = "0.3", bool het = false) {
    {
        std::FILE* f = std::fopen((pasta / "ensaio.txt").c_str(), "w");
        EXPECT_NE(f, nullptr);
        std::fprintf(f, "Geracao Individuo Familia Bloco %s Celula Arvore Y\n", modelo == 186 ? "Pop" : "Parcela");
        for (const Registro& r : dados)
            std::fprintf(f, "%s %s %s %s %s %s %d %.4f\n", r.geracao.c_str(), r.individuo.c_str(),
                         r.familia.c_str(), r.bloco.c_str(), r.parcela.c_str(), r.celula.c_str(), r.arvore, r.y);
        std::fclose(f);
    }
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = std::to_string(modelo);
    par[4] = std::string(1, metodo);
    par[5] = "  1";
    par[7] = h2;
    par[8] = "0.1";
    par[9] = "0.1";
    par[16] = "D  1.00E-0009";
    par[17] = "10";
    par[23] = het ? "S" : "N";
    par.gravar(pasta / "Tavoram.dad");
    const apoio::Execucao e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    return {e.status, apoio::linhasDoArquivo(pasta / "ensaio_V01.Res"),
            apoio::linhasDoArquivo(pasta / "ensaio.txt.Err"), apoio::linhasDoArquivo(pasta / "ensaio_V01.Het"),
            e.erro};
}

bool temTexto(const std::vector<std::string>& linhas, const std::string& texto) {
    for (const std::string& l : linhas)
        if (l.find(texto) != std::string::npos) return true;
    return false;
}

// The rows right after a heading line, up to the next blank line.
std::vector<std::string> linhasAposCabecalho(const std::vector<std::string>& linhas, const std::string& cabecalho,
                                             int desde = 0) {
    std::vector<std::string> r;
    int k = acharLinha(linhas, cabecalho, desde);
    if (k < 0) return r;
    for (++k; k < static_cast<int>(linhas.size()) && !linhas[k].empty(); ++k) r.push_back(linhas[k]);
    return r;
}

// g + ge of each family in each generation, from the per-generation table:
// [generation code][family code].
std::map<std::string, std::map<std::string, double>> gMaisGe(const std::vector<std::string>& linhas) {
    std::map<std::string, std::map<std::string, double>> r;
    const int inicio = acharLinha(linhas, "Seleção de Famílias por Geração");
    const int fim = acharRotulo(linhas, "  k_1 : ");
    EXPECT_GT(inicio, 0);
    std::string geracao;
    for (int k = inicio + 1; k < fim; ++k) {
        const std::vector<std::string> c = campos(linhas[k]);
        if (c.size() == 1) geracao = c[0];
        if (c.size() == 6) r[geracao][c[1]] = std::stod(c[2]);
    }
    return r;
}

// The index weights of S1 (n1) and S3 (n3) from h2a: K = (1 + F h2a +
// (n - 1) c h2a) / n with F, c = 0.5, 1 (S1) and 0.875, 1.75 (S3); the
// system [K1/h2a 1; 1 K3/h2a] b = (1, 1.75) solved by its inverse.
std::pair<double, double> pesosS1S3(double h2a, double n1, double n3) {
    const double K1 = (1 + 0.5 * h2a + (n1 - 1) * 1.0 * h2a) / n1;
    const double K3 = (1 + 0.875 * h2a + (n3 - 1) * 1.75 * h2a) / n3;
    const double a = K1 / h2a, d = K3 / h2a, det = a * d - 1.0;
    return {(d - 1.75) / det, (1.75 * a - 1.0) / det};
}

std::string f14(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%14.4f", v);
    return b;
}

// Checks the final selection against the weights and the per-generation
// g + ge: value = b1 g+ge(S1) + b3 g+ge(S3) (a family absent from a
// generation adds 0 there), VG = value + the general mean, descending.
void conferirSelecao(const std::vector<std::string>& rel, const std::string& cabecalho, double b1, double b3,
                     double media, const std::map<std::string, double>& somar = {}) {
    const auto gge = gMaisGe(rel);
    const std::vector<std::string> linhas = linhasAposCabecalho(rel, cabecalho);
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(FAMILIAS));
    double anterior = INFINITY;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::vector<std::string> c = campos(linhas[i]);
        ASSERT_EQ(c.size(), 4u) << linhas[i];
        EXPECT_EQ(c[0], std::to_string(i + 1));
        const std::string fam = c[1];
        auto valor = [&](const char* g) {
            const auto& m = gge.at(g);
            return m.count(fam) ? m.at(fam) : 0.0;
        };
        const double esperado = b1 * valor("S1") + b3 * valor("S3") + (somar.count(fam) ? somar.at(fam) : 0.0);
        const double v = std::stod(c[2]);
        EXPECT_NEAR(v, esperado, 2e-4) << fam;
        EXPECT_NEAR(std::stod(c[3]) - v, media, 2e-4) << fam;
        EXPECT_LE(v, anterior);
        anterior = v;
    }
}

class IndiceGeracoesExecucao : public apoio::TesteLimpo {};

TEST_F(IndiceGeracoesExecucao, Model180WithGivenProportions) {
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 180, ensaio(false));
    ASSERT_EQ(e.status, 0) << e.stderrTexto;
    const std::vector<std::string>& rel = e.relatorio;

    // Section 1: the given proportions and the mean.
    EXPECT_NEAR(valorDoRotulo(rel, "   h2          = "), 0.3, 1e-12);
    EXPECT_NEAR(valorDoRotulo(rel, "   c21         = "), 0.1, 1e-12);
    const double media = valorDoRotulo(rel, "   Média geral = ");

    // Over all generations: u+g+gem = mean + g (Va + Vint / 2) / Va with
    // Va = 3 and Vint = 1.
    const std::vector<std::string> todos = apoio::linhasDaTabela(rel, "Seleção de Familias - Todas Gerações");
    ASSERT_EQ(todos.size(), static_cast<std::size_t>(FAMILIAS));
    for (const std::string& l : todos) {
        const std::vector<std::string> c = campos(l);
        ASSERT_EQ(c.size(), 7u);
        EXPECT_NEAR(std::stod(c[6]), media + std::stod(c[2]) * 3.5 / 3.0, 2e-4) << l;
    }
    // Within each generation, in the order the file first names them.
    const int s3 = acharLinha(rel, "S3     "), s1 = acharLinha(rel, "S1     ");  // A7
    EXPECT_GT(s3, acharLinha(rel, "Seleção de Famílias por Geração"));
    EXPECT_GT(s1, s3);

    // The k lines of h2a = 0.3, S1 with n = 12 and S3 with n = 8.
    const int k1 = acharRotulo(rel, "  k_1 : ");
    ASSERT_GT(k1, s1);
    EXPECT_EQ(std::vector<std::string>(rel.begin() + k1, rel.begin() + k1 + 4),
              (std::vector<std::string>{"  k_1 :         0.3708", "  k_2 :         0.0000",
                                        "  k_3 :         0.6172", "  k_4 :         0.0000"}));

    // The weights, labelled by generation (no line for S2 and S4), then
    // the accuracy sqrt(0.5 (b1 + 1.75 b3)) after "Acuracia".
    const auto [b1, b3] = pesosS1S3(0.3, 12, 8);
    const int titulo = acharLinha(rel, TITULOFINAL);
    ASSERT_GT(titulo, k1);
    EXPECT_EQ(rel[titulo + 1], "   b1 : " + f14(b1));
    EXPECT_EQ(rel[titulo + 2], "   b3 : " + f14(b3));
    EXPECT_EQ(rel[titulo + 5], "Acuracia" + f14(std::sqrt(0.5 * (b1 + 1.75 * b3))));
    EXPECT_EQ(rel[titulo + 1], "   b1 :         0.1991");  // the worked example
    EXPECT_EQ(rel[titulo + 2], "   b3 :         0.7538");
    EXPECT_LT(acharRotulo(rel, "   b2 : "), 0);

    conferirSelecao(rel, CABECALHOFINAL, b1, b3, media);

    // The interaction effects of the 8 cells and the generation means, S3 first.
    EXPECT_EQ(apoio::linhasDaTabela(rel, " Interacao gger").size(), 8u);
    const std::vector<std::string> medias = apoio::linhasDaTabela(rel, " Média das Geracoes");
    ASSERT_EQ(medias.size(), 2u);
    EXPECT_EQ(campos(medias[0])[0], "S3");
    EXPECT_EQ(campos(medias[1])[0], "S1");
    EXPECT_TRUE(e.erro.empty());
    EXPECT_TRUE(std::filesystem::exists(pasta / "ensaio_V01.Fam"));
}

// Estimated components: h2a = Va / Vf with the error sqrt(8 h2a / N) of h2a
// itself (32 records), and the weights follow that h2a.
TEST_F(IndiceGeracoesExecucao, Model180WithREML) {
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 180, ensaio(false), 'R');
    ASSERT_EQ(e.status, 0) << e.stderrTexto;
    const std::vector<std::string>& rel = e.relatorio;
    const double va = valorDoRotulo(rel, "   Va          = "), vf = valorDoRotulo(rel, "   Vf          = ");
    const double h2a = valorDoRotulo(rel, "   h2a         = ");
    ASSERT_GT(va, 0.0);
    EXPECT_NEAR(h2a, va / vf, 1e-6);
    const std::string linha = apoio::linhaDoRotulo(rel, "   h2a         = ");
    ASSERT_GE(linha.size(), 43u);
    EXPECT_NEAR(std::stod(linha.substr(36)), std::sqrt(8.0 * h2a / 32.0), 1e-4);
    EXPECT_GT(std::stod(linha.substr(36)), 0.0);

    const auto [b1, b3] = pesosS1S3(h2a, 12, 8);
    const int titulo = acharLinha(rel, TITULOFINAL);
    ASSERT_GT(titulo, 0);
    EXPECT_NEAR(std::stod(rel[titulo + 1].substr(8)), b1, 1e-4);
    EXPECT_NEAR(std::stod(rel[titulo + 2].substr(8)), b3, 1e-4);
    conferirSelecao(rel, CABECALHOFINAL, std::stod(rel[titulo + 1].substr(8)), std::stod(rel[titulo + 2].substr(8)),
                    valorDoRotulo(rel, "   Média geral = "));
}

// The heterogeneous-variance run reports model 180 again, with the given
// proportions' lines and the whole index.
TEST_F(IndiceGeracoesExecucao, Model180ReportedAgainInTheHeterogeneousVarianceRun) {
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 180, ensaio(false), 'R', "0.3", true);
    ASSERT_EQ(e.status, 0) << e.stderrTexto;
    const int secao = acharLinha(e.het, "1. Componentes de Variância ( REML Individual )");
    ASSERT_GE(secao, 0);
    EXPECT_GT(acharRotulo(e.het, "   h2          = ", secao), secao);
    EXPECT_LT(acharRotulo(e.het, "   Va          = ", secao), 0);
    EXPECT_GT(acharLinha(e.het, TITULOFINAL, secao), secao);
    EXPECT_GT(acharLinha(e.het, " Média das Geracoes", secao), secao);
    EXPECT_TRUE(std::filesystem::exists(pasta / "ensaio_Het_V01.Fam"));
}

// A family without records in a generation: its g + ge there is 0 in the
// index, and the error file names the family and the generation.
TEST_F(IndiceGeracoesExecucao, FamilyMissingFromAGeneration) {
    std::vector<Registro> dados;
    for (const Registro& r : ensaio(false))
        if (!(r.familia == "F4" && r.geracao == "S3")) dados.push_back(r);
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 180, dados);
    ASSERT_EQ(e.status, 0) << e.stderrTexto;
    EXPECT_TRUE(temTexto(e.erro, "a família F4 não tem registros na geração S3")) << e.erro.size();
    EXPECT_EQ(e.erro.size(), 1u);
    const auto [b1, b3] = pesosS1S3(0.3, 12, 8);
    conferirSelecao(e.relatorio, CABECALHOFINAL, b1, b3, valorDoRotulo(e.relatorio, "   Média geral = "));
}

// Data that cannot form the index: the report keeps the sections before
// the index (the components, the rankings over and within the generations)
// and says why where it stops, the error file says so in one line, and the
// run puts its outputs in place (no genotypic values: they follow the
// report) and ends as incomplete. The same for both models.
TEST_F(IndiceGeracoesExecucao, BadGenerationsKeepTheReportUpToTheIndex) {
    using Mudanca = std::function<void(std::vector<Registro>&)>;
    auto trocarGeracao = [](const std::string& de, const std::string& para) {
        return [de, para](std::vector<Registro>& d) {
            for (Registro& r : d)
                if (r.geracao == de) {
                    r.geracao = para;
                    r.bloco = para + r.bloco;
                    r.celula = r.celula + para;
                }
        };
    };
    const std::string codigoS1 = rt::codigo("S1"), individuo = rt::codigo("I18");
    struct Caso {
        const char* nome;
        Mudanca mudar;
        std::string h2;
        std::string noRelatorio;  // a whole line of the report ("" none)
        std::string noErro;       // a text of the error file
    } casos[] = {
        {"a generation code other than S1..S4", trocarGeracao("S3", "S5"), "0.3",
         "Código do Local ( " + rt::codigo("S5") + " ) diferente de S1, S2, S3 e S4 para o Individuo " +
             rt::codigo("I1"),
         "Códigos de geração ou números de plantas inválidos"},
        {"two plant counts in one generation",
         [](std::vector<Registro>& d) {
             for (Registro& r : d)
                 if (r.individuo == "I18") r.arvore = 13;
         },
         "0.3",
         "n_s1 (        13 ) diferente de        12 definido para outro Individuo  - Código do Local ( " + codigoS1 +
             " para o Individuo " + individuo,
         "Códigos de geração ou números de plantas inválidos"},
        {"a heritability of 0 leaves the index system without a solution", [](std::vector<Registro>&) {}, "0",
         "Índice das gerações não calculado: o determinante do sistema do índice não é um número positivo",
         "Índice das gerações não calculado"},
    };
    for (int modelo : {180, 186})
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << modelo << ": " << c.nome);
            std::vector<Registro> dados = ensaio(modelo == 186);
            c.mudar(dados);
            apoio::PastaTemporaria pasta;
            const Execucao e = executar(pasta, modelo, dados, 'B', c.h2);
            EXPECT_EQ(e.status, 2) << e.stderrTexto;
            EXPECT_TRUE(temTexto(e.erro, c.noErro));
            EXPECT_NE(e.stderrTexto.find(c.noErro), std::string::npos);
            // The sections before the index, then the reason; no index.
            EXPECT_EQ(valorDoRotulo(e.relatorio, "   h2          = "), std::stod(c.h2));
            const int secao2 = acharLinha(e.relatorio, "2. Componentes de Média ( BLUP Individual ) ");
            ASSERT_GE(secao2, 0);
            EXPECT_GT(acharLinha(e.relatorio, c.noRelatorio), secao2);
            EXPECT_LT(acharLinha(e.relatorio, TITULOFINAL), 0);
            EXPECT_EQ(pasta.arquivos(),
                      (std::set<std::string>{"Tavoram.dad", "ensaio.txt", "ensaio.txt.Err", "ensaio_V01.Res",
                                             "ensaio_V01.Dev", "ensaio_V01.Efe", "ensaio_V01.Het"}));
        }
}

TEST_F(IndiceGeracoesExecucao, FiveGenerationsEndTheReportAfterThePerGenerationTable) {
    std::vector<Registro> dados = ensaio(false);
    // S3 and S1 as before, then S2, S4 and S5: five location codes.
    for (const char* g : {"S2", "S4", "S5"})
        for (int f = 1; f <= FAMILIAS; ++f)
            dados.push_back({g, std::string("X") + g + std::to_string(f), "F" + std::to_string(f),
                             std::string(g) + "B", std::string("P") + g + std::to_string(f),
                             "C" + std::to_string(f) + g, 5, 20.0 + f});
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 180, dados);
    EXPECT_EQ(e.status, 2);
    EXPECT_TRUE(temTexto(e.erro, "Número de gerações ( 5 ) maior que 4"));
    // The report stops after its per-generation table with the message
    // between three empty lines before and after, and is kept.
    const int k = acharLinha(e.relatorio, "Numero de Locais maior que 4");
    ASSERT_GE(k, 3);
    ASSERT_EQ(e.relatorio.size(), static_cast<std::size_t>(k) + 4);
    for (int d : {-3, -2, -1, 1, 2, 3}) EXPECT_EQ(e.relatorio[static_cast<std::size_t>(k + d)], "") << d;
    EXPECT_GT(k, acharLinha(e.relatorio, "2. Componentes de Média ( BLUP Individual ) "));
    EXPECT_FALSE(std::filesystem::exists(pasta / "ensaio_V01.Fam"));
}

// A record whose family is "0" is an input error naming its line.
TEST_F(IndiceGeracoesExecucao, RecordWithoutFamilyIsAnInputError) {
    std::vector<Registro> dados = ensaio(false);
    dados[4].familia = "0";  // line 6 of the file
    for (int modelo : {180, 186}) {
        apoio::PastaTemporaria pasta;
        const Execucao e = executar(pasta, modelo, dados);
        EXPECT_EQ(e.status, 1) << modelo;
        EXPECT_TRUE(temTexto(e.erro, "linha 6")) << modelo;
        EXPECT_TRUE(temTexto(e.erro, "\"0\"")) << modelo;
        EXPECT_LT(acharLinha(e.relatorio, TITULOFINAL), 0) << modelo;
    }
}

// Model 186: the accuracy with the population effect, h2pop from the given
// components (Va 3, Vpop 1, Vint 1, Ve 5; 4 families in 2 populations,
// 32 records, 8 cells), the interaction table without a title, and the
// SIPPPG ranking whose values exceed the index values by the family's
// population effect, the same for every family of a population.
TEST_F(IndiceGeracoesExecucao, Model186AddsThePopulation) {
    apoio::PastaTemporaria pasta;
    const Execucao e = executar(pasta, 186, ensaio(true));
    ASSERT_EQ(e.status, 0) << e.stderrTexto;
    const std::vector<std::string>& rel = e.relatorio;
    const double media = valorDoRotulo(rel, "   Média geral = ");
    const auto [b1, b3] = pesosS1S3(0.3, 12, 8);
    const double acuracia = std::sqrt(0.5 * (b1 + 1.75 * b3));
    const double h2pop = 1.0 / (3.0 / 2.0 + 1.0 + 2.0 * 5.0 / 32.0 + 1.0 / (8.0 / 4.0));
    const double fst = 1.0 / (2.0 * 3.0 + 1.0);
    EXPECT_GE(acharLinha(rel, "Acuracia        : " + f14(acuracia)), 0);
    EXPECT_GE(acharLinha(rel, "Acuracia SIPPPG : " + f14(std::sqrt(acuracia * acuracia + h2pop * fst))), 0);
    EXPECT_GE(acharLinha(rel, "h2pop           : " + f14(h2pop)), 0);
    conferirSelecao(rel, CABECALHOFINAL, b1, b3, media);

    // No interaction title: the heading follows the last selection row
    // after two empty lines.
    const int cab = acharLinha(rel, " Codigo         gger");
    ASSERT_GT(cab, 3);
    EXPECT_EQ(rel[cab - 1], "");
    EXPECT_EQ(rel[cab - 2], "");
    EXPECT_EQ(campos(rel[cab - 3]).size(), 4u);
    EXPECT_LT(acharLinha(rel, " Interacao gger"), 0);

    // SIPPPG after the generation means.
    ASSERT_GT(acharLinha(rel, " Selecao SIPPPG"), acharLinha(rel, " Média das Geracoes"));
    std::map<std::string, double> indice, sipppg;
    for (const std::string& l : linhasAposCabecalho(rel, CABECALHOFINAL)) indice[campos(l)[1]] = std::stod(campos(l)[2]);
    const std::vector<std::string> linhas =
        linhasAposCabecalho(rel, "  Ordem  Familia      g+ge+pop            VG");
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(FAMILIAS));
    double anterior = INFINITY;
    for (const std::string& l : linhas) {
        const std::vector<std::string> c = campos(l);
        sipppg[c[1]] = std::stod(c[2]);
        EXPECT_NEAR(std::stod(c[3]) - std::stod(c[2]), media, 2e-4);
        EXPECT_LE(std::stod(c[2]), anterior);
        anterior = std::stod(c[2]);
    }
    EXPECT_NEAR(sipppg["F1"] - indice["F1"], sipppg["F2"] - indice["F2"], 2e-4);
    EXPECT_NEAR(sipppg["F3"] - indice["F3"], sipppg["F4"] - indice["F4"], 2e-4);
    // The two populations' effects are BLUPs of a random effect: they sum to 0.
    EXPECT_NEAR(sipppg["F1"] - indice["F1"] + sipppg["F3"] - indice["F3"], 0.0, 4e-4);
}

}  // namespace
