// The single-location diallels through the whole engine: data file,
// REML/BLUP, report. A balanced half diallel (every pair of p parents crossed
// once, each cross in every block) has an orthogonal structure: the cross
// means split into general combining ability (p - 1 degrees of freedom) and
// specific combining ability (p(p - 3)/2), so REML equals the ANOVA
// estimates from the mean squares when they are positive, and the report's
// components can be checked against those closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

constexpr int P = 5;   // parents
constexpr int NB = 3;  // blocks

// A deterministic sequence in [-1, 1): the data need no randomness, only
// values without structure beyond the model's.
struct Sequencia {
    unsigned long long x = 12345;
    double proximo() {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }
};

// One record of the trial: parents i (father) and j (mother), block b, plant k.
struct Planta {
    int i, j, b, k;
    double y;
};

// y = 20 + block + g(i) + g(j) + s(ij) + plot + e.
std::vector<Planta> dialeloBalanceado(int plantas) {
    const double g[P] = {0.8, -0.55, 0.2, -0.75, 0.45};
    const double bloco[NB] = {-0.5, 0.2, 0.6};
    Sequencia s;
    std::vector<Planta> r;
    for (int i = 0; i < P; ++i)
        for (int j = i + 1; j < P; ++j) {
            const double sca = 0.9 * s.proximo();
            for (int b = 0; b < NB; ++b) {
                const double parcela = 0.6 * s.proximo();
                for (int k = 0; k < plantas; ++k)
                    r.push_back({i, j, b, k, 20.0 + bloco[b] + g[i] + g[j] + sca + parcela + 1.2 * s.proximo()});
            }
        }
    return r;
}

// The components from the mean squares, on the scale of single plants:
//   E[MSdentro] = se, E[MSparc] = se + n sp (crosses x blocks),
//   E[bn MSsca] = se + n sp + bn ss, E[bn MSgca] = E[bn MSsca] + bn (p - 2) sg,
// the GCA and SCA mean squares those of the cross means (p parents, every
// pair once). sg is the variance of q·A with q = 0.5, so Va = 4 sg.
struct Componentes {
    double va, vparc, vfam, vres, media;
};
Componentes anova(const std::vector<Planta>& dados, int plantas) {
    const int n = plantas, nc = P * (P - 1) / 2;
    double mediaCruz[P][P] = {}, mediaParc[P][P][NB] = {}, mediaBloco[NB] = {}, total = 0;
    for (const Planta& x : dados) {
        mediaCruz[x.i][x.j] += x.y / (NB * n);
        mediaParc[x.i][x.j][x.b] += x.y / n;
        mediaBloco[x.b] += x.y / (nc * n);
        total += x.y;
    }
    const double m = total / static_cast<double>(dados.size());
    double ssDentro = 0, ssParc = 0;
    for (const Planta& x : dados) ssDentro += std::pow(x.y - mediaParc[x.i][x.j][x.b], 2);
    double X[P] = {}, Xtot = 0, somaQuad = 0;
    for (int i = 0; i < P; ++i)
        for (int j = i + 1; j < P; ++j) {
            for (int b = 0; b < NB; ++b)
                ssParc += n * std::pow(mediaParc[i][j][b] - mediaCruz[i][j] - mediaBloco[b] + m, 2);
            X[i] += mediaCruz[i][j];
            X[j] += mediaCruz[i][j];
            Xtot += mediaCruz[i][j];
            somaQuad += mediaCruz[i][j] * mediaCruz[i][j];
        }
    double somaX2 = 0;
    for (double v : X) somaX2 += v * v;
    const double ssGca = somaX2 / (P - 2) - 4.0 * Xtot * Xtot / (P * (P - 2));
    const double ssSca = somaQuad - somaX2 / (P - 2) + 2.0 * Xtot * Xtot / ((P - 1) * (P - 2));
    const double msGca = ssGca / (P - 1), msSca = ssSca / (P * (P - 3) / 2.0);
    const double msParc = ssParc / ((nc - 1) * (NB - 1));
    const double msDentro = n > 1 ? ssDentro / (nc * NB * (n - 1)) : 0.0;
    Componentes c;
    // With one plant per plot the plot and the residual are one stratum.
    c.vres = n > 1 ? msDentro : msParc;
    c.vparc = n > 1 ? (msParc - msDentro) / n : 0.0;
    c.vfam = msSca - msParc / (NB * n);
    c.va = 4.0 * (msGca - msSca) / (P - 2);
    c.media = m;
    return c;
}

// The data file of a diallel model: individual, father, mother, block, then
// the model's cross and plot columns, the tree and the trait.
void gravarDados(const fs::path& arquivo, const std::vector<Planta>& dados, int modelo) {
    std::FILE* f = std::fopen(arquivo.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "Ind Pai Mae Bloco ... Arvore Y\n");
    int id = 0;
    for (const Planta& x : dados) {
        const std::string cruz = "C" + std::to_string(x.i + 1) + std::to_string(x.j + 1);
        const std::string parcela = cruz + "B" + std::to_string(x.b + 1);
        if (modelo == 36)  // the plot column names the cross
            std::fprintf(f, "I%d P%d P%d B%d %s %d %.6f\n", ++id, x.i + 1, x.j + 1, x.b + 1, cruz.c_str(), x.k + 1, x.y);
        else
            std::fprintf(f, "I%d P%d P%d B%d %s %s %d %.6f\n", ++id, x.i + 1, x.j + 1, x.b + 1, parcela.c_str(),
                         cruz.c_str(), x.k + 1, x.y);
    }
    std::fclose(f);
}

runcontrol::ArquivoParametros parametros(int modelo) {
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = (modelo < 100 ? " " : "") + std::to_string(modelo);
    par[5] = "  1";
    // Starting proportions of Va, the plots (the crosses in model 36) and the
    // crosses: none may be 0, which would leave its effect out.
    par[7] = "0.2";
    par[8] = "0.1";
    par[9] = "0.1";
    par[16] = "D  1.00E-0012";
    return par;
}

TEST(DialeloExecucao, BalancedDiallelReproducesTheAnovaComponents) {
    struct {
        int modelo, plantas;
        const char* rotuloCruzamentos;  // where the SCA variance is printed
    } casos[] = {{33, 2, "   Vfam        = "}, {36, 1, "   Vfam        = "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::PastaTemporaria pasta;
        const std::vector<Planta> dados = dialeloBalanceado(c.plantas);
        gravarDados(pasta / "ensaio.txt", dados, c.modelo);
        parametros(c.modelo).gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");

        const Componentes an = anova(dados, c.plantas);
        // REML equals ANOVA only with every estimate positive.
        ASSERT_GT(an.va, 0.0);
        ASSERT_GT(an.vfam, 0.0);
        ASSERT_GT(an.vres, 0.0);
        if (c.plantas > 1) { ASSERT_GT(an.vparc, 0.0); }
        const double tol = 2e-4;
        EXPECT_NEAR(valorDoRotulo(linhas, "   Va          = "), an.va, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, c.rotuloCruzamentos), an.vfam, tol);
        if (c.plantas > 1) { EXPECT_NEAR(valorDoRotulo(linhas, "   Vparc       = "), an.vparc, tol); }
        const double ve = an.vres - 0.5 * an.va;
        const double vf = an.va + an.vparc + ve + an.vfam;
        EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), ve, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Vf          = "), vf, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   h2a         = "), an.va / vf, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   h2g         = "), (an.va + 4 * an.vfam) / vf, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Média geral = "), an.media, tol);

        // Every cross, parent and plant is ranked once.
        EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Cruzamentos").size(), 10u);
        EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Genitores").size(), 5u);
        EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Indivíduos").size(), dados.size());
        EXPECT_EQ(linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações").size(), dados.size() + 5);
        // (Model 36's plot column names the cross, in every block: the
        // reader's warning about plot codes shared by blocks is left aside.)
        if (c.modelo != 36) { EXPECT_EQ(apoio::textoDoArquivo(pasta / "ensaio.txt.Err"), ""); }
    }
}

// Model 40 with a pedigree of founders only (the parents unrelated, their
// relationship inverse the identity) is model 33: the same report from
// section 1 on, and the same error file.
TEST(DialeloExecucao, FoundersOnlyPedigreeGivesModel33Report) {
    const std::vector<Planta> dados = dialeloBalanceado(2);
    auto rodar = [&](int modelo, const std::string& pedigree) {
        apoio::PastaTemporaria pasta;
        gravarDados(pasta / "ensaio.txt", dados, 33);
        runcontrol::ArquivoParametros par = parametros(modelo);
        if (!pedigree.empty()) {
            pasta.escrever("pedigree.txt", pedigree);
            par[22] = "pedigree.txt";
        }
        par.gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_EQ(execucao.status, 0) << execucao.erro;
        auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        const int k = apoio::acharLinha(linhas, apoio::TITULO1);
        EXPECT_GE(k, 0);
        linhas.erase(linhas.begin(), linhas.begin() + std::max(k, 0));
        return std::make_pair(linhas, apoio::textoDoArquivo(pasta / "ensaio.txt.Err"));
    };
    const auto m33 = rodar(33, "");
    const auto m40 = rodar(40, "Ind Pai Mae\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\n");
    EXPECT_GT(m33.first.size(), 100u);
    EXPECT_EQ(m40.first, m33.first);
    EXPECT_EQ(m40.second, m33.second);
}

// An unbalanced lattice diallel (6 parents, 15 crosses in 3 incomplete
// blocks of each of 2 replicates, 1 to 3 plants per plot) against lme4's
// REML fit of the same model, the parents entering every record through
// both parents with 0.5 (tests/data/dialelo/latice.R made the trial and
// these numbers). Model 45 with a pedigree of founders only gives the same.
TEST(DialeloExecucao, UnbalancedLatticeDiallelMatchesAnIndependentFit) {
    // lme4: the variances of the parents (Va), plots, crosses, incomplete
    // blocks and the residual; the two replicates' levels; the parents' BLUPs.
    const double va = 1.3091551156, vparc = 0.1752034714, vfam = 0.2827097850, vbloc = 0.4121018431,
                 vres = 1.0562178306;
    const double media = (22.0134878672 + (22.0134878672 + 0.5886042064)) / 2;
    const struct {
        const char* codigo;
        double a;
    } genitores[] = {{"P2", 1.67095702532},  {"P6", 0.05252361698}, {"P5", -0.11869978378},
                     {"P4", -0.12423921380}, {"P1", -0.34031477534}, {"P3", -1.14022686938}};
    const fs::path dados = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "dialelo" / "latice.txt";
    for (int modelo : {38, 45}) {
        SCOPED_TRACE(modelo);
        apoio::PastaTemporaria pasta;
        fs::copy_file(dados, pasta / "ensaio.txt");
        runcontrol::ArquivoParametros par = parametros(modelo);
        par[10] = "0.1";  // the incomplete blocks' starting proportion
        if (modelo == 45) {
            pasta.escrever("pedigree.txt", "Ind Pai Mae\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\nP6 0 0\n");
            par[22] = "pedigree.txt";
        }
        par.gravar(pasta / "Tavoram.dad");
        const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        ASSERT_EQ(execucao.status, 0) << execucao.erro;
        const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        const double tol = 1e-4;
        EXPECT_NEAR(valorDoRotulo(linhas, "   Va          = "), va, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Vparc       = "), vparc, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Vfam        = "), vfam, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Vbloc       = "), vbloc, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), vres - 0.5 * va, tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   c2bloc      = "),
                    vbloc / (va + vparc + (vres - 0.5 * va) + vfam + vbloc), tol);
        EXPECT_NEAR(valorDoRotulo(linhas, "   Média geral = "), media, tol);
        const auto tabela = linhasDaTabela(linhas, "Seleção de Genitores");
        ASSERT_EQ(tabela.size(), 6u);
        for (std::size_t r = 0; r < tabela.size(); ++r) {
            SCOPED_TRACE(tabela[r]);
            EXPECT_EQ(tabela[r].substr(8, 7), apoio::campoA7(genitores[r].codigo));
            EXPECT_NEAR(std::stod(tabela[r].substr(16, 10)), genitores[r].a, 2e-4);
        }
        EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Cruzamentos").size(), 15u);
    }
}

// Model 162: an unbalanced cloned diallel in a lattice (5 parents, 10
// crosses of 3 clones each, every clone in both replicates with 1 or 2
// plants, 2 incomplete blocks per replicate) against lme4's REML fit of the
// same model (tests/data/dialelo/clonado.R made the trial and these
// numbers). With those components r = 0.5·Va/Vclone, so a plant's a =
// r·C(clone) + 0.5·(A(father) + A(mother)) and its clone's g = C(clone) +
// CEC(cross) + 0.5·(A(father) + A(mother)); the rows of crosses C01 (P1 x P2)
// and C02 (P1 x P3) are checked against their six clones' predictions.
TEST(DialeloExecucao, ClonedDiallelMatchesAnIndependentFit) {
    const double va = 0.2220322165, vclone = 0.6510727479, vfam = 0.8445993349, vbloc = 0.5603823111,
                 vres = 0.9111273745;
    const double media = (21.70896582281 + (21.70896582281 - 0.06842086353)) / 2;
    const double genitor[6] = {0, -0.25572196460, -0.07737285977, 0.13812466861, 0.11365697384, 0.08131318192};
    const double cec[10] = {-1.5212023468, 0.4728401363, -0.9981932422, 0.1010485835, 0.1241286680,
                            0.4271977783,  0.3812310010, 0.8766065341,  -0.4227368152, 0.5590797033};
    struct Clone {
        const char* codigo;
        int cruzamento, pai, mae;
        double efeito;
    };
    const Clone clones[6] = {{"C01K1", 1, 1, 2, 0.4032147057},  {"C01K2", 1, 1, 2, -0.1815679095},
                             {"C01K3", 1, 1, 2, -1.3942896710}, {"C02K1", 2, 1, 3, 0.5700067793},
                             {"C02K2", 2, 1, 3, -0.3832532625}, {"C02K3", 2, 1, 3, 0.1777427764}};
    const fs::path dados = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "dialelo" / "clonado.txt";
    apoio::PastaTemporaria pasta;
    fs::copy_file(dados, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros par = parametros(162);
    par[10] = "0.1";  // the incomplete blocks' starting proportion
    par.gravar(pasta / "Tavoram.dad");
    const auto execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    ASSERT_EQ(execucao.status, 0) << execucao.erro;
    const auto linhas = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");

    const double tol = 1e-4;
    const double ve = vres - 0.5 * va, vf = 0.5 * va + vclone + ve + vfam + vbloc;
    EXPECT_NEAR(valorDoRotulo(linhas, "   Va          = "), va, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vclone/fam  = "), vclone, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vfam        = "), vfam, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vbloc       = "), vbloc, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Ve          = "), ve, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Vf          = "), vf, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   c2epist     = "), ((vclone - 0.5 * va) - 3 * vfam) / vf, tol);
    EXPECT_NEAR(valorDoRotulo(linhas, "   Média geral = "), media, tol);

    const auto genitores = linhasDaTabela(linhas, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 5u);
    for (const std::string& l : genitores) {
        const int f = std::stoi(l.substr(9, 6));
        EXPECT_NEAR(std::stod(l.substr(16, 10)), genitor[f], 2e-4) << l;
    }
    const int k = apoio::acharLinha(linhas, "Efeitos CEC");
    ASSERT_GE(k, 0);
    for (int j = 0; j < 10; ++j) {
        const std::string& l = linhas[static_cast<std::size_t>(k + 3 + j)];
        EXPECT_NEAR(std::stod(l.substr(8)), cec[std::stoi(l.substr(1, 2)) - 1], 2e-4) << l;
    }
    EXPECT_EQ(linhasDaTabela(linhas, "Seleção de Cruzamentos").size(), 10u);

    // The plants of crosses C01 and C02: each row's (a, g) is its clone's;
    // the rows of each clone are its records in the data file.
    const double r = 0.5 * va / vclone;
    int registros[6] = {}, linhasDoClone[6] = {};
    for (const std::string& l : apoio::linhasDoArquivo(dados))
        for (int c = 0; c < 6; ++c)
            if (l.find(std::string(" ") + clones[c].codigo + " ") != std::string::npos) ++registros[c];
    for (const std::string& l : linhasDaTabela(linhas, "Seleção de Indivíduos")) {
        const std::vector<std::string> campo = apoio::campos(l);
        ASSERT_EQ(campo.size(), 10u) << l;
        if (campo[2] != "C01" && campo[2] != "C02") continue;
        const double a = std::stod(campo[5]), g = std::stod(campo[9]);
        int achado = -1;
        for (int c = 0; c < 6; ++c) {
            const Clone& x = clones[c];
            const double s = 0.5 * (genitor[x.pai] + genitor[x.mae]);
            const double esperadoA = r * x.efeito + s, esperadoG = x.efeito + cec[x.cruzamento - 1] + s;
            if (std::fabs(a - esperadoA) < 3e-4 && std::fabs(g - esperadoG) < 3e-4) achado = c;
        }
        ASSERT_GE(achado, 0) << l;
        ++linhasDoClone[achado];
    }
    for (int c = 0; c < 6; ++c) {
        EXPECT_GT(registros[c], 0) << clones[c].codigo;
        EXPECT_EQ(linhasDoClone[c], registros[c]) << clones[c].codigo;
    }
}

// ---- the diallels with one plant per plot and the line diallels ----------------

// The plot means of a trial: one record per cross and block, its plot's mean.
std::vector<Planta> mediasDasParcelas(const std::vector<Planta>& dados) {
    std::vector<Planta> medias;
    for (const Planta& x : dados) {
        if (x.k == 0) medias.push_back({x.i, x.j, x.b, 0, 0.0});
        medias.back().y += x.y;
    }
    const double n = static_cast<double>(dados.size()) / static_cast<double>(medias.size());
    for (Planta& m : medias) m.y /= n;
    return medias;
}

// One run of a diallel trial: the report from section 1 on, the error file
// and the heterogeneous-variance file. `F`: record 25; `pedigree`: the
// parents as founders (models with a pedigree step); `segunda`: record 23.
struct Rodada {
    int status = 0;
    std::string erroPadrao, arquivoErro;
    std::vector<std::string> res, het;
};
Rodada rodar(int modelo, const std::vector<Planta>& dados, int layout, const char* F = "0", bool pedigree = false,
             bool segunda = false) {
    apoio::PastaTemporaria pasta;
    gravarDados(pasta / "ensaio.txt", dados, layout);
    runcontrol::ArquivoParametros par = parametros(modelo);
    par[25] = F;
    par[23] = segunda ? "S" : "N";
    if (pedigree) {
        pasta.escrever("pedigree.txt", "Ind Pai Mae\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\n");
        par[22] = "pedigree.txt";
    }
    par.gravar(pasta / "Tavoram.dad");
    const auto e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    Rodada r;
    r.status = e.status;
    r.erroPadrao = e.erro;
    r.arquivoErro = apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
    r.res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const int k = apoio::acharLinha(r.res, apoio::TITULO1);
    EXPECT_GE(k, 0);
    r.res.erase(r.res.begin(), r.res.begin() + std::max(k, 0));
    r.het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    return r;
}

// The balanced diallel above (2 plants per plot) by models 35 (its plot
// column read as the incomplete blocks: the same mixed model as model 33's),
// 189 and 198 at F = 0, 0.5 and 1, and its plot means by model 43 (one
// record per cross and block, the cross in the plot column): REML equals
// the ANOVA estimates. The means' ANOVA has the plants' Va and Vfam and the
// residual Vparc + Vres/2. Each model's lines follow from the components:
//   35: Ve = Vres - 0.5·Va, h2fam = (0.5·Va + Vfam)/(0.5·Va + Vfam + Vres/3);
//   189, 198: Va/(1 + F), Ve = Vres - (1 - F)·0.5·Va, h2g with 4·Vfam/(1 + F)^2.
TEST(DialeloExecucao, OnePlantAndLineDiallelsReproduceTheAnovaComponents) {
    const std::vector<Planta> dados = dialeloBalanceado(2);
    const std::vector<Planta> medias = mediasDasParcelas(dados);
    const Componentes an = anova(dados, 2), an43 = anova(medias, 1);
    ASSERT_GT(an.va, 0.0);
    ASSERT_GT(an.vparc, 0.0);
    ASSERT_GT(an.vfam, 0.0);
    EXPECT_NEAR(an43.va, an.va, 1e-9);
    EXPECT_NEAR(an43.vfam, an.vfam, 1e-9);
    EXPECT_NEAR(an43.vres, an.vparc + an.vres / 2, 1e-9);
    const double tol = 2e-4;
    struct {
        int modelo;
        const char* F;
        double f;
    } linhagens[] = {{189, "0.3", 1.0}, {198, "0.0", 0.0}, {198, "0.5", 0.5}, {198, "1.0", 1.0}};
    for (const auto& c : linhagens) {
        SCOPED_TRACE(std::to_string(c.modelo) + " F " + c.F);
        const Rodada r = rodar(c.modelo, dados, 33, c.F);
        ASSERT_EQ(r.status, 0) << r.erroPadrao;
        const auto& l = r.res;
        const double va = an.va / (1 + c.f), ve = an.vres - (1 - c.f) * 0.5 * an.va;
        const double vf = va + an.vparc + ve + an.vfam;
        EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), va, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vparc       = "), an.vparc, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vfam        = "), an.vfam, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), ve, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), va / vf, tol);
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)),
                    std::sqrt(va / vf / static_cast<double>(dados.size())), 1e-4);
        EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (va + 4 * an.vfam / ((1 + c.f) * (1 + c.f))) / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   c2parc      = "), an.vparc / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), an.media, tol);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Cruzamentos").size(), 10u);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Genitores").size(), 5u);
        EXPECT_EQ(apoio::acharLinha(l, "Seleção de Indivíduos"), -1);
        EXPECT_EQ(r.arquivoErro, "");
    }

    struct {
        int modelo;
        const std::vector<Planta>& dados;
        const Componentes& an;
        const char* rotuloBloco;  // the incomplete blocks' line (35), none (43)
    } umaPlanta[] = {{35, dados, an, "   Vbloc       = "}, {43, medias, an43, ""}};
    for (const auto& c : umaPlanta) {
        SCOPED_TRACE(c.modelo);
        const Rodada r = rodar(c.modelo, c.dados, c.modelo == 43 ? 36 : 33, "0", c.modelo == 43);
        ASSERT_EQ(r.status, 0) << r.erroPadrao;
        const auto& l = r.res;
        const Componentes& a = c.an;
        const double ve = a.vres - 0.5 * a.va, vf = a.va + a.vparc + ve + a.vfam;
        EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), a.va, tol);
        if (c.rotuloBloco[0] != '\0') { EXPECT_NEAR(valorDoRotulo(l, c.rotuloBloco), a.vparc, tol); }
        EXPECT_NEAR(valorDoRotulo(l, "   Vfam        = "), a.vfam, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), ve, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), a.va / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (a.va + 4 * a.vfam) / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2fam       = "),
                    (0.5 * a.va + a.vfam) / (0.5 * a.va + a.vfam + a.vres / NB), tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), a.media, tol);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Cruzamentos").size(), 10u);
        EXPECT_EQ(linhasDaTabela(l, "BLUPIS de Família").size(), 10u);
        EXPECT_EQ(linhasDaTabela(l, "Seleção de Indivíduos").size(), c.dados.size());
        EXPECT_EQ(linhasDaTabela(l, "Valores Genotipicos de Parcela").size(), c.dados.size());
        EXPECT_EQ(r.arquivoErro, "");
    }
}

// Twins: model 42 with a pedigree of founders only (its parents unrelated)
// writes model 35's report byte for byte, and model 198 at F = 1 model
// 189's, which reads no record 25; each with the same error file.
TEST(DialeloExecucao, TwinModelsWriteTheSameReport) {
    const std::vector<Planta> dados = dialeloBalanceado(2);
    const Rodada m35 = rodar(35, dados, 33), m42 = rodar(42, dados, 33, "0", true);
    ASSERT_EQ(m35.status, 0) << m35.erroPadrao;
    EXPECT_GT(m35.res.size(), 200u);
    EXPECT_EQ(m42.res, m35.res);
    EXPECT_EQ(m42.arquivoErro, m35.arquivoErro);
    const Rodada m189 = rodar(189, dados, 33, "0.3"), m198 = rodar(198, dados, 33, "1.0");
    ASSERT_EQ(m189.status, 0) << m189.erroPadrao;
    EXPECT_GT(m189.res.size(), 40u);
    EXPECT_EQ(m198.res, m189.res);
    EXPECT_EQ(m198.arquivoErro, m189.arquivoErro);
}

// The cross values of a report from its own printed tables: Vgc = mean + CEC
// + 0.5·(A(father) + A(mother)), and the BLUPIS g/g(first) with g = Vgc -
// mean (the parents of cross "Cij" are Pi and Pj).
void conferirCruzamentos(const std::vector<std::string>& l, int desde = 0) {
    const double media = valorDoRotulo(l, "   Média geral = ", desde);
    std::map<std::string, double> A, cec, vgc;
    for (const std::string& g : linhasDaTabela(l, "Seleção de Genitores", desde))
        A[apoio::campos(g)[1]] = std::stod(apoio::campos(g)[2]);
    ASSERT_EQ(A.size(), 5u);
    const int titulo = apoio::acharLinha(l, "Efeitos CEC", desde);
    ASSERT_GE(titulo, 0);
    for (int r = titulo + 3; r < titulo + 3 + 10; ++r) {
        const auto campo = apoio::campos(l[static_cast<std::size_t>(r)]);
        cec[campo[0]] = std::stod(campo[1]);
    }
    for (const std::string& c : linhasDaTabela(l, "Seleção de Cruzamentos", desde)) {
        const std::string x = apoio::campos(c)[1];
        vgc[x] = std::stod(apoio::campos(c)[2]);
        const double esperado = media + cec.at(x) + 0.5 * (A.at("P" + x.substr(1, 1)) + A.at("P" + x.substr(2, 1)));
        EXPECT_NEAR(vgc[x], esperado, 2.5e-4) << c;
    }
    ASSERT_EQ(vgc.size(), 10u);
    const auto blupis = linhasDaTabela(l, "BLUPIS de Família", desde);
    ASSERT_EQ(blupis.size(), 10u);
    const double primeiro = vgc.at(apoio::campos(blupis[0])[1]) - media;
    for (const std::string& b : blupis)
        EXPECT_NEAR(std::stod(apoio::campos(b)[2]), (vgc.at(apoio::campos(b)[1]) - media) / primeiro,
                    5e-4 / std::fabs(primeiro))
            << b;
}

// Record 23 "S": model 35's second report in the .Het file holds the
// given-proportion lines with the proportions the main run left (h2 = h2a,
// c2 = c2bloc, c21 = c2fam) and the main run's mean, its tables carry the
// second solution consistently, and its plot genotypic values, from the
// main run's residuals and components, repeat the main report's.
TEST(DialeloExecucao, SecondReportOfModel35) {
    const std::vector<Planta> dados = dialeloBalanceado(2);
    const Rodada r = rodar(35, dados, 33, "0", false, true);
    ASSERT_EQ(r.status, 0) << r.erroPadrao;
    EXPECT_EQ(r.arquivoErro, "");
    conferirCruzamentos(r.res);
    const int secao1 = apoio::acharLinha(r.het, apoio::TITULO1);
    ASSERT_GT(secao1, 0);
    const struct {
        const char* dada;
        const char* principal;
    } pares[] = {{"   h2          = ", "   h2a         = "},
                 {"   c2          = ", "   c2bloc      = "},
                 {"   c21         = ", "   c2fam       = "},
                 {"   Média geral = ", "   Média geral = "}};
    for (const auto& p : pares)
        EXPECT_NEAR(valorDoRotulo(r.het, p.dada, secao1), valorDoRotulo(r.res, p.principal), 1e-6) << p.dada;
    EXPECT_EQ(apoio::acharRotulo(r.het, "   Va          = ", secao1), -1);
    conferirCruzamentos(r.het, secao1);
    EXPECT_NE(linhasDaTabela(r.het, "Seleção de Genitores", secao1), linhasDaTabela(r.res, "Seleção de Genitores"));
    const auto vg = linhasDaTabela(r.res, "Valores Genotipicos de Parcela");
    EXPECT_EQ(vg.size(), dados.size());
    EXPECT_EQ(linhasDaTabela(r.het, "Valores Genotipicos de Parcela", secao1), vg);
    EXPECT_EQ(r.het.back(), vg.back());
}

}  // namespace
