// Model 104 through the whole engine: genotypic-value files written by the
// engine's own runs of model 1 (a genotype absent from one of them), files
// written by hand whose statistics, distances and groups are worked by hand,
// the direct path on a distance matrix, and every stop.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_reml_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

std::string P(const std::string& s) { return s + std::string(2500 - s.size(), ' '); }

using apoio::acharLinha;

// Runs model `modelo` on the data file ensaio.txt of `pasta` for trait
// `traco` of `tracos` (REML).
apoio::Execucao rodar(const apoio::PastaTemporaria& pasta, int modelo, int traco = 1, int tracos = 3) {
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = std::to_string(modelo);
    par[5] = "  " + std::to_string(tracos);
    par[6] = "  " + std::to_string(traco);
    par[16] = "D  1.00E-0008";
    par.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

// A genotypic-value file: genotype lines, then the blank lines and a
// ranking table the read-back must not read.
void fam(const apoio::PastaTemporaria& pasta, int nn, const std::vector<std::pair<std::string, double>>& linhas) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "ensaio_V%02d.Fam", nn);
    std::FILE* f = std::fopen((pasta / nome).c_str(), "w");
    for (const auto& [codigo, valor] : linhas) std::fprintf(f, "%-15s %10.4f\n", codigo.c_str(), valor);
    std::fprintf(f, " \n \n  Ordem Genotipo         VG\n      1 ZZ           99.0000\n");
    std::fclose(f);
}

// ---- an independent computation of what the report shows ------------------------

struct Genotipo {
    std::string codigo;
    std::vector<double> x;  // one value per trait
};

// The genotype lines of a genotypic-value file, read by columns.
std::map<std::string, double> lerFam(const fs::path& p) {
    std::map<std::string, double> r;
    for (const std::string& l : apoio::linhasDoArquivo(p)) {
        std::string codigo = l.substr(0, 15);
        codigo.erase(codigo.find_last_not_of(' ') + 1);
        if (codigo.empty()) break;
        r[codigo] = std::stod(l.substr(16, 10));
    }
    return r;
}

using reml::Matriz;

// Tocher's method written from its description: threshold the largest
// nearest-neighbour distance; each group opens with the closest free pair
// and admits the free genotype of smallest mean distance to its members
// while that mean is within the threshold; the genotypes left over go by
// their summed distance to the last group.
struct Grupos {
    std::vector<std::vector<int>> regulares;
    std::vector<int> sobras;
};
Grupos tocherDireto(const Matriz& d) {
    const int n = static_cast<int>(d.size());
    double limiar = 0.0;
    for (int i = 0; i < n; ++i) {
        double m = 1e300;
        for (int j = 0; j < n; ++j)
            if (j != i) m = std::min(m, d[i][j]);
        limiar = std::max(limiar, m);
    }
    std::vector<bool> livre(n, true);
    Grupos g;
    for (;;) {
        int a = -1, b = -1;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && livre[i] && livre[j] && (a < 0 || d[i][j] < d[a][b])) a = i, b = j;
        if (a < 0 || d[a][b] > limiar) break;
        std::vector<int> membros = {a, b};
        livre[a] = livre[b] = false;
        for (;;) {
            int c = -1;
            double melhor = 0;
            for (int k = 0; k < n; ++k) {
                if (!livre[k]) continue;
                double s = 0;
                for (int m : membros) s += d[m][k];
                if (c < 0 || s < melhor) c = k, melhor = s;
            }
            if (c < 0 || melhor / static_cast<double>(membros.size()) > limiar) break;
            membros.push_back(c);
            livre[c] = false;
        }
        std::sort(membros.begin(), membros.end());
        g.regulares.push_back(membros);
    }
    std::vector<std::pair<double, int>> resto;
    for (int k = 0; k < n; ++k) {
        if (!livre[k]) continue;
        double s = 0;
        for (int m : g.regulares.back()) s += d[m][k];
        resto.push_back({s, k});
    }
    std::stable_sort(resto.begin(), resto.end(), [](auto x, auto y) { return x.first < y.first; });
    for (auto [s, k] : resto) g.sobras.push_back(k);
    return g;
}

// The numbers of a table row after its label.
std::vector<double> numeros(const std::string& linha, std::size_t rotulo, int n) {
    std::vector<double> r;
    for (int j = 0; j < n; ++j) r.push_back(std::stod(linha.substr(rotulo + 10 * static_cast<std::size_t>(j), 10)));
    return r;
}

// ---- the engine's own files ----------------------------------------------------------

// Seven half-sib families in four blocks, two plants a plot, three traits;
// every record of family F4 has 0 for trait 3, so its run drops them and F4
// is absent from the third genotypic-value file. (Six genotypes in three
// traits: with only n + 1 genotypes every Mahalanobis distance would be the
// same.)
TEST(Modelo104Execucao, EnginesOwnFilesWithAMissingGenotype) {
    apoio::PastaTemporaria pasta;
    const int F = 7;
    {
        std::FILE* f = std::fopen((pasta / "ensaio.txt").c_str(), "w");
        std::fprintf(f, "Individuo Familia Bloco Parcela Arvore Altura DAP Volume\n");
        const double fam1[F] = {1.2, -0.8, 0.3, 2.0, -1.5, 0.6, -1.9}, fam2[F] = {-0.5, 0.9, 1.4, -1.1, 0.2, -1.6, 0.4},
                     fam3[F] = {0.7, 1.6, -1.2, 0.0, -0.4, 1.1, -2.2};
        int i = 0;
        for (int fa = 0; fa < F; ++fa)
            for (int b = 0; b < 4; ++b)
                for (int k = 0; k < 2; ++k) {
                    const double e = std::sin(++i * 12.9898) * 0.9, e2 = std::cos(i * 78.233) * 0.7;
                    // Trait 3 takes a noise of its own: with trait 2's the
                    // residual variance of its fit falls to zero, a fit that
                    // does not converge.
                    const double e3 = std::sin(i * 39.3468) * 0.8;
                    const double v3 = fa == 3 ? 0.0 : 20 + 2 * fam3[fa] + 0.5 * b + e3;
                    std::fprintf(f, "%d F%d B%d P%d%d %d %.2f %.2f %.2f\n", i, fa + 1, b + 1, fa + 1, b + 1, k + 1,
                                 10 + fam1[fa] + 0.3 * b + e, 5 + fam2[fa] - 0.2 * b + e2, v3);
                }
        std::fclose(f);
    }
    for (int traco = 1; traco <= 3; ++traco) {
        const auto r = rodar(pasta, 1, traco);
        ASSERT_EQ(r.status, 0) << r.erro;
    }
    const auto r = rodar(pasta, 104);
    ASSERT_EQ(r.status, 0) << r.erro;

    // F4 is listed with the file that lacks it and left out everywhere.
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.txt.Err"),
              std::vector<std::string>{"Genótipo F4 ausente do arquivo ensaio_V03.Fam: deixado fora da análise"});

    std::vector<Genotipo> gs;
    {
        const auto t1 = lerFam(pasta / "ensaio_V01.Fam"), t2 = lerFam(pasta / "ensaio_V02.Fam"),
                   t3 = lerFam(pasta / "ensaio_V03.Fam");
        ASSERT_EQ(t1.size(), 7u);
        ASSERT_EQ(t3.size(), 6u);
        for (const char* c : {"F1", "F2", "F3", "F5", "F6", "F7"}) gs.push_back({c, {t1.at(c), t2.at(c), t3.at(c)}});
    }
    const int N = 6, n = 3;
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio.Res");

    // Section 1: the values as the files hold them, then the statistics.
    int k = acharLinha(linhas, "1. Valores Geneticos ");
    ASSERT_GE(k, 0);
    EXPECT_EQ(linhas[k + 3], P("  Genotipo     Var01     Var02     Var03"));
    for (int g = 0; g < N; ++g) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%s%10.4f%10.4f%10.4f", gs[g].codigo.c_str(), gs[g].x[0], gs[g].x[1],
                      gs[g].x[2]);
        EXPECT_EQ(linhas[k + 5 + g], P(esperado));
    }
    std::vector<double> media(n), desvio(n);
    for (int t = 0; t < n; ++t) {
        for (const auto& g : gs) media[t] += g.x[t] / N;
        double q = 0;
        for (const auto& g : gs) q += (g.x[t] - media[t]) * (g.x[t] - media[t]);
        desvio[t] = std::sqrt(q / (N - 1));
    }
    const std::vector<double> m = numeros(apoio::linhaDoRotulo(linhas, "Media", k), 5, n),
                              dp = numeros(apoio::linhaDoRotulo(linhas, "Desvio", k), 6, n);
    for (int t = 0; t < n; ++t) {
        EXPECT_NEAR(m[t], media[t], 6e-5);
        EXPECT_NEAR(dp[t], desvio[t], 6e-5);
    }

    // Correlations and standardised values.
    Matriz R(n, std::vector<double>(n));
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            double s = 0;
            for (const auto& g : gs) s += (g.x[a] - media[a]) * (g.x[b] - media[b]);
            R[a][b] = s / (N - 1) / (desvio[a] * desvio[b]);
        }
    k = acharLinha(linhas, "3. Matriz de Correlacao ");
    for (int a = 0; a < n; ++a) {
        const auto c = numeros(linhas[k + 5 + a], 10, n);
        for (int b = 0; b < n; ++b) EXPECT_NEAR(c[b], R[a][b], 6e-5);
    }
    Matriz z(N, std::vector<double>(n));
    for (int g = 0; g < N; ++g)
        for (int t = 0; t < n; ++t) z[g][t] = (gs[g].x[t] - media[t]) / desvio[t];

    // Distances: squared and mean Euclidean, Mahalanobis D2 = d' R^-1 d.
    const Matriz Ri = reml::inversa(R);
    Matriz q(N, std::vector<double>(N)), me(N, std::vector<double>(N)), mh(N, std::vector<double>(N));
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            std::vector<double> d(n);
            for (int t = 0; t < n; ++t) d[t] = z[i][t] - z[j][t], q[i][j] += d[t] * d[t];
            me[i][j] = std::sqrt(q[i][j] / n);
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) mh[i][j] += d[a] * Ri[a][b] * d[b];
        }
    struct Tabela {
        const char* titulo;
        const Matriz& d;
    };
    const Tabela tabelas[] = {{"5. Matriz de Distancias Euclidianas Geneticas ( Quadrado )", q},
                   {"6. Matriz de Distancias Euclidianas Geneticas ( Media )", me},
                   {"7. Matriz de Distancias de Mahalanobis Geneticas", mh}};
    for (const auto& tb : tabelas) {
        SCOPED_TRACE(tb.titulo);
        k = acharLinha(linhas, tb.titulo);
        ASSERT_GE(k, 0);
        EXPECT_EQ(linhas[k + 3], P("  GenotipoF1        F2        F3        F5        F6        F7"));
        for (int i = 0; i < N; ++i) {
            const auto v = numeros(linhas[k + 5 + i], 2, N);
            for (int j = 0; j < N; ++j) EXPECT_NEAR(v[j], tb.d[i][j], 2e-4) << i << "," << j;
        }
    }

    // The groups of each matrix.
    const Tabela agrupamentos[] = {{"8. Agrupamento ( Tocher ) de Distancias Euclid. Quadradas Geneticas", q},
                        {"9. Agrupamento ( Tocher ) de Distancias Euclid. Medias Geneticas", me},
                        {"10. Agrupamento ( Tocher ) de Distancias de Mahalanobis Geneticas", mh}};
    for (const auto& ag : agrupamentos) {
        SCOPED_TRACE(ag.titulo);
        const Grupos grupos = tocherDireto(ag.d);
        std::vector<std::string> esperado = {"", "   Grupo  Genotipos", ""};
        int G = 0;
        for (const auto& membros : grupos.regulares) {
            char l[16];
            std::snprintf(l, sizeof l, "%8d", ++G);
            std::string s = l;
            for (int i : membros) s += " " + gs[i].codigo;
            esperado.push_back(P(s));
        }
        esperado.push_back("");
        for (int i : grupos.sobras) {
            char l[32];
            std::snprintf(l, sizeof l, "%8d   %s", ++G, gs[i].codigo.c_str());
            esperado.push_back(l);
        }
        k = acharLinha(linhas, ag.titulo);
        ASSERT_GE(k, 0);
        const std::vector<std::string> escrito(linhas.begin() + k + 1,
                                               linhas.begin() + std::min<std::size_t>(linhas.size(), k + 1 + esperado.size()));
        EXPECT_EQ(escrito, esperado);
    }
}

// ---- files written by hand -------------------------------------------------------------

// Traits 2 and 5 of three genotypes: trait 2 is 1, 2, 3 (mean 2, variance
// 1), trait 5 is 2, 2, 5 (mean 3, variance 3); their covariance is
// (21 - 18) / 2 = 1.5 and their correlation 1.5 / sqrt3 = 0.8660. The
// standardised values are (-1, 0, 1) and (-1, -1, 2) / sqrt3, so the squared
// distances are 1, 7 and 4. Codes shorter than ten characters pull their
// row's values left; a longer one shows its first ten.
TEST(Modelo104Execucao, SectionsOfFilesWrittenByHand) {
    apoio::PastaTemporaria pasta;
    fam(pasta, 2, {{"G1", 1}, {"ABCDEFGHIJKL", 2}, {"X", 3}});
    fam(pasta, 5, {{"G1", 2}, {"ABCDEFGHIJKL", 2}, {"X", 5}});
    const auto r = rodar(pasta, 104);
    ASSERT_EQ(r.status, 0) << r.erro;
    // Traits 1, 3 and 4 have no file: named, and the analysis takes 2 and 5.
    const auto erros = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    ASSERT_EQ(erros.size(), 3u);
    for (const std::string& e : erros) EXPECT_NE(e.find("a análise usa as variáveis 2, 5"), std::string::npos) << e;
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio.Res");
    const std::string cabecalho = P("  GenotipoG1        ABCDEFGHIJX");
    const std::vector<std::string> esperado = {
        "1. Valores Geneticos ", "", "", P("  Genotipo     Var02     Var05"), "",
        P("G1    1.0000    2.0000"), P("ABCDEFGHIJ    2.0000    2.0000"), P("X    3.0000    5.0000"), "",
        P("Media    2.0000    3.0000"), P("Variancia    1.0000    3.0000"), P("Desvio    1.0000    1.7321"),
        "", "", "", "",
        "2. Matriz de Covariancia ", "", "", "", P(" Variavel     Var02     Var05"),
        P("         2    1.0000    1.5000"), P("         5    1.5000    3.0000"),
        "", "", "", "",
        "3. Matriz de Correlacao ", "", "", P(" Variavel     Var02     Var05"), "",
        P("         2    1.0000    0.8660"), P("         5    0.8660    1.0000"),
        "", "", "",
        "4. Valores Geneticos Padronizados", "", "", P(" Genotipo     Var02     Var05"), "",
        P("G1   -1.0000   -0.5774"), P("ABCDEFGHIJ    0.0000   -0.5774"), P("X    1.0000    1.1547"),
        "", "", "", "",
        "5. Matriz de Distancias Euclidianas Geneticas ( Quadrado )", "", "", cabecalho, "",
        P("G1    0.0000    1.0000    7.0000"), P("ABCDEFGHIJ    1.0000    0.0000    4.0000"),
        P("X    7.0000    4.0000    0.0000"),
        "", "", "", "",
        "6. Matriz de Distancias Euclidianas Geneticas ( Media )", "", "", cabecalho, "",
        P("G1    0.0000    0.7071    1.8708"), P("ABCDEFGHIJ    0.7071    0.0000    1.4142"),
        P("X    1.8708    1.4142    0.0000"),
        "", "", "", "",
        "7. Matriz de Distancias de Mahalanobis Geneticas", "", "", cabecalho, "",
    };
    const int k = acharLinha(linhas, esperado[0]);
    ASSERT_GE(k, 4);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(linhas[k - j], "");
    ASSERT_GE(linhas.size(), k + esperado.size());
    for (std::size_t j = 0; j < esperado.size(); ++j) EXPECT_EQ(linhas[k + j], esperado[j]) << "line " << k + j;

    // Three points in two traits are all at the same Mahalanobis D2 from
    // each other: 4, from R^-1 = 4 [[1, -r], [-r, 1]], r = sqrt3 / 2.
    for (int i = 0; i < 3; ++i) {
        const std::string& l = linhas[k + esperado.size() + i];
        const std::size_t rotulo = i == 0 ? 2 : i == 1 ? 10 : 1;
        const auto v = numeros(l, rotulo, 3);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(v[j], i == j ? 0.0 : 4.0, 1e-4);
    }

    // Squared (and mean) Euclidean groups: the threshold is X's nearest
    // distance (4, resp. sqrt2); G1 and ABCDEFGHIJKL group, X's mean distance
    // to them ((7 + 4) / 2 = 5.5) exceeds it.
    for (const char* titulo : {"8. Agrupamento ( Tocher ) de Distancias Euclid. Quadradas Geneticas",
                               "9. Agrupamento ( Tocher ) de Distancias Euclid. Medias Geneticas"}) {
        SCOPED_TRACE(titulo);
        const int t = acharLinha(linhas, titulo);
        ASSERT_GE(t, 0);
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + t - 4, linhas.begin() + t + 7),
                  (std::vector<std::string>{"", "", "", "", titulo, "", "   Grupo  Genotipos", "",
                                            P("       1 G1 ABCDEFGHIJKL"), "", "       2   X"}));
    }
    EXPECT_GE(acharLinha(linhas, "10. Agrupamento ( Tocher ) de Distancias de Mahalanobis Geneticas"), 0);
}

// ---- the direct path -------------------------------------------------------------------

TEST(Modelo104Execucao, DirectPathGroupsTheFilesMatrix) {
    // d(1,2) = 1, d(1,3) = 2, d(2,3) = 1.5: threshold 1.5; 1 and 2 group,
    // genotype 3's mean distance to them (1.75) exceeds it. A row may span
    // lines, and values after the last one a row needs are ignored.
    for (const char* dados : {"3\n1.0 2.0\n1.5\n", "  3 \n1.0\n2.0 9 9\n1.5, 7\n", "3,\n1.0,2.0\r\n1.5\r\n"}) {
        SCOPED_TRACE(dados);
        apoio::PastaTemporaria pasta;
        std::ofstream(pasta / "ensaio.txt", std::ios::binary) << dados;
        const auto r = rodar(pasta, 104);
        ASSERT_EQ(r.status, 0) << r.erro;
        const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio.Res");
        const int k = acharLinha(linhas, "8. Agrupamento ( Tocher ) de Distancias");
        ASSERT_GE(k, 4);
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + k - 4, linhas.end()),
                  (std::vector<std::string>{"", "", "", "", "8. Agrupamento ( Tocher ) de Distancias", "",
                                            "   Grupo  Genotipos", "", P("       1    1    2"), "",
                                            "       2      3"}));
        EXPECT_EQ(acharLinha(linhas, "1. Valores Geneticos "), -1);
    }
}

// ---- stops -------------------------------------------------------------------------------

struct Parada {
    const char* nome;
    std::string dados;                                          // the data file (direct path)
    std::vector<std::vector<std::pair<std::string, double>>> fams;  // traits 1, 2, ...
    std::string fam2;                                           // trait 2's file as bytes, when given
    std::string mensagem;                                       // the error file's last line
};

TEST(Modelo104Execucao, StopsWithTheirMessages) {
    const std::vector<Parada> casos = {
        {"valor ilegivel no arquivo de valores",
         "",
         {{{"G1", 1}, {"G2", 2}, {"G3", 4}}},
         "G1                 1.0000\nG2              **********\n",
         "Erro no arquivo ensaio_V02.Fam, linha 2: valor genotípico ilegível (colunas 17 a 26: \"**********\")"},
        {"menos de dois genotipos em todos os arquivos",
         "",
         {{{"G1", 1}, {"G2", 2}}, {{"G2", 3}, {"G3", 1}}},
         "",
         "Agrupamento impossível: 1 genótipo(s) na análise; são necessários ao menos dois"},
        {"variavel sem variancia",
         "",
         {{{"G1", 1}, {"G2", 2}, {"G3", 4}}, {{"G1", 7.5}, {"G2", 7.5}, {"G3", 7.5}}},
         "",
         "Variável 02 (ensaio_V02.Fam): variância nula entre os genótipos; a variável não pode ser padronizada"},
        {"caminho direto: distancia ilegivel", "3\n1.0 abc\n1.5\n", {}, "",
         "Erro no arquivo ensaio.txt, linha 2: valor ilegível (\"abc\") onde se espera a distância entre os genótipos 1 e 3"},
        {"caminho direto: arquivo curto", "3\n1.0 2.0\n", {}, "",
         "Erro no arquivo ensaio.txt, linha 2: o arquivo termina antes de a distância entre os genótipos 2 e 3"},
        {"caminho direto: numero de genotipos", "Individuo Familia Bloco\n", {}, "",
         "Erro no arquivo ensaio.txt, linha 1: número de genótipos ilegível ou fora do alcance: \"Individuo\""},
        {"caminho direto: numero de genotipos alem das tabelas", "1000000000\n", {}, "",
         "Erro no arquivo ensaio.txt, linha 1: número de genótipos ilegível ou fora do alcance: \"1000000000\""},
        {"caminho direto: um genotipo", "1\n", {}, "",
         "Agrupamento impossível: 1 genótipo(s) na análise; são necessários ao menos dois"},
        {"caminho direto: valor vazio", "3\n1.0,,2.0\n1.5\n", {}, "",
         "Erro no arquivo ensaio.txt, linha 2: valor vazio onde se espera a distância entre os genótipos 1 e 3"},
    };
    for (const Parada& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::PastaTemporaria pasta;
        std::ofstream(pasta / "ensaio.txt") << c.dados;
        for (std::size_t t = 0; t < c.fams.size(); ++t) fam(pasta, static_cast<int>(t) + 1, c.fams[t]);
        if (!c.fam2.empty()) std::ofstream(pasta / "ensaio_V02.Fam") << c.fam2;
        const auto r = rodar(pasta, 104);
        EXPECT_NE(r.status, 0);
        const auto erros = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
        ASSERT_FALSE(erros.empty());
        EXPECT_EQ(erros.back(), c.mensagem);
        EXPECT_NE(r.erro.find(c.mensagem), std::string::npos) << r.erro;
    }
}

// Two identical traits correlate exactly 1 (values 0, 1, 2: variance 1,
// covariance 1): the second pivot of the inverse is 0. Sections 1 to 6 hold
// without the inverse: the report keeps them and ends with the message, and
// the run puts its outputs in place (an earlier report is replaced) and ends
// as incomplete. The standardised values are -1, 0, 1 on both traits, so
// the squared distances are 2 between neighbours and 8 between G1 and G3,
// and the mean distances sqrt(d / 2) are 1 and 2.
TEST(Modelo104Execucao, SingularCorrelationKeepsSections1To6) {
    apoio::PastaTemporaria pasta;
    fam(pasta, 1, {{"G1", 0}, {"G2", 1}, {"G3", 2}});
    fam(pasta, 2, {{"G1", 0}, {"G2", 1}, {"G3", 2}});
    apoio::escreverArquivo(pasta / "ensaio.Res", "relatorio de outra execucao\n");
    const auto r = rodar(pasta, 104, 1, 2);
    EXPECT_EQ(r.status, 2) << r.erro;
    const char* const singular = " **** Matriz de Correlação singular";
    EXPECT_EQ(apoio::linhasDoArquivo(pasta / "ensaio.txt.Err"), std::vector<std::string>{singular});
    EXPECT_NE(r.erro.find(singular), std::string::npos);

    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio.Res");
    ASSERT_GE(linhas.size(), 4u);
    EXPECT_EQ(linhas.back(), singular);
    for (std::size_t k = linhas.size() - 4; k + 1 < linhas.size(); ++k) EXPECT_EQ(linhas[k], "");
    using Linhas = std::vector<std::vector<std::string>>;
    auto tabela = [&](const std::string& titulo) {
        Linhas t;
        for (const std::string& l : apoio::linhasDaTabela(linhas, titulo)) t.push_back(apoio::campos(l));
        return t;
    };
    EXPECT_EQ(tabela("5. Matriz de Distancias Euclidianas Geneticas ( Quadrado )"),
              (Linhas{{"G1", "0.0000", "2.0000", "8.0000"},
                      {"G2", "2.0000", "0.0000", "2.0000"},
                      {"G3", "8.0000", "2.0000", "0.0000"}}));
    EXPECT_EQ(tabela("6. Matriz de Distancias Euclidianas Geneticas ( Media )"),
              (Linhas{{"G1", "0.0000", "1.0000", "2.0000"},
                      {"G2", "1.0000", "0.0000", "1.0000"},
                      {"G3", "2.0000", "1.0000", "0.0000"}}));
    for (const char* titulo : {"1. Valores Geneticos ", "2. Matriz de Covariancia ", "3. Matriz de Correlacao ",
                               "4. Valores Geneticos Padronizados"})
        EXPECT_GE(acharLinha(linhas, titulo), 0) << titulo;
    EXPECT_LT(acharLinha(linhas, "7. Matriz de Distancias de Mahalanobis Geneticas"), 0);
    // The outputs in place, no temporary file beside them.
    EXPECT_EQ(pasta.arquivos(),
              (std::set<std::string>{"Tavoram.dad", "ensaio_V01.Fam", "ensaio_V02.Fam", "ensaio.Res", "ensaio.txt.Err"}));
}

// The same stop with a report that cannot be written (a device where every
// write fails for want of space): a stop with results whose report failed
// keeps nothing, the run is a failure and its message names the file.
TEST(Modelo104Execucao, SingularCorrelationWithAReportThatCannotBeWrittenFails) {
    const fs::path cheio = "/dev/full";
    if (!fs::exists(cheio)) GTEST_SKIP() << "this system has no /dev/full";
    apoio::PastaTemporaria pasta;
    fam(pasta, 1, {{"G1", 0}, {"G2", 1}, {"G3", 2}});
    fam(pasta, 2, {{"G1", 0}, {"G2", 1}, {"G3", 2}});
    fs::create_symlink(cheio, pasta / "ensaio.Res");
    const auto r = rodar(pasta, 104, 1, 2);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.erro.find("Erro ao gravar o arquivo ensaio.Res: não há espaço no dispositivo"), std::string::npos)
        << r.erro;
    EXPECT_EQ(pasta.arquivos(), (std::set<std::string>{"Tavoram.dad", "ensaio_V01.Fam", "ensaio_V02.Fam", "ensaio.txt.Err"}));
}

// More than 249 genotypes: a distance table's heading and rows pass 2500
// characters and are written whole.
TEST(Modelo104Execucao, LongTableLinesAreNotCut) {
    apoio::PastaTemporaria pasta;
    std::vector<std::pair<std::string, double>> t1, t2;
    for (int g = 1; g <= 300; ++g) {
        char c[16];
        std::snprintf(c, sizeof c, "GEN%07d", g);
        t1.push_back({c, std::fmod(g * 7.3, 11.0)});
        t2.push_back({c, std::fmod(g * 3.1, 5.0)});
    }
    fam(pasta, 1, t1);
    fam(pasta, 2, t2);
    const auto r = rodar(pasta, 104);
    ASSERT_EQ(r.status, 0) << r.erro;
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio.Res");
    const int k = acharLinha(linhas, "5. Matriz de Distancias Euclidianas Geneticas ( Quadrado )");
    ASSERT_GE(k, 0);
    EXPECT_EQ(linhas[k + 3].size(), 10u + 300u * 10u);
    EXPECT_EQ(linhas[k + 3].substr(linhas[k + 3].size() - 10), "GEN0000300");
    EXPECT_EQ(linhas[k + 5].size(), 10u + 300u * 10u);
    EXPECT_EQ(linhas[k + 5].substr(0, 20), "GEN0000001    0.0000");
}

}  // namespace
