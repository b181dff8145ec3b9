// The harvest-stability models through the whole engine: model 79 on an
// unbalanced three-harvest trial fitted by REML with an independent
// mixed-model package (lme4; tests/data/estabilidade/lme4_modelo79.R made
// the trial and the numbers kept here), its harvest means and stability
// measures recomputed from the printed rows; the second
// (heterogeneous-variance) report of 62 and 55; the input errors of the
// harvest readers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::campos;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using Valores = std::map<std::string, double>;

// ---- what lme4 gave (y ~ 0 + bloco + (1|gen) + (1|parc) + (1|celula) + (1|planta)) ----

constexpr double VG = 2.3801300537, VPARC = 2.2729311508, VGM = 0.9499261236, VPERM = 0.8174155131,
                 VE = 0.3418559132;
constexpr int REGISTROS = 173, SAFRAS = 3;
const Valores BLOCOS = {{"S1B1", 41.1918698014}, {"S1B2", 40.7552867723}, {"S1B3", 42.5465620796},
                        {"S2B1", 45.7795550000}, {"S2B2", 45.5982000000}, {"S2B3", 46.3297062476},
                        {"S3B1", 41.0199050000}, {"S3B2", 43.1161720134}, {"S3B3", 42.5155874246}};
const Valores GENOTIPOS = {{"G07", 2.1825401354},  {"G03", 1.7352820850},  {"G01", 0.6057745426},
                           {"G05", 0.5102088348},  {"G08", 0.0924895728},  {"G02", -0.5624296414},
                           {"G09", -0.8414236004}, {"G04", -1.0680390908}, {"G10", -1.2259351688},
                           {"G06", -1.4284676691}};
const Valores CELULAS = {
    {"S1G02", 1.4798385557},  {"S1G03", 1.0975628108},  {"S2G05", 1.0871662521},  {"S3G08", 0.9402890175},
    {"S3G10", 0.8496311780},  {"S2G06", 0.7586512629},  {"S1G07", 0.6682495185},  {"S2G04", 0.4515784693},
    {"S2G09", 0.3244788155},  {"S2G01", 0.3100736627},  {"S3G09", 0.2768744481},  {"S3G02", 0.1668747206},
    {"S1G01", 0.1358030152},  {"S3G07", 0.1015731571},  {"S2G07", 0.1012439652},  {"S3G05", 0.0620730285},
    {"S2G03", 0.0169623639},  {"S1G08", -0.0949525665}, {"S1G06", -0.1706930385}, {"S3G01", -0.2041079300},
    {"S1G04", -0.2646642036}, {"S2G10", -0.3705487806}, {"S3G03", -0.4219622696}, {"S3G04", -0.6131759449},
    {"S2G08", -0.8084232322}, {"S1G09", -0.9371711563}, {"S1G05", -0.9456114578}, {"S1G10", -0.9683614774},
    {"S3G06", -1.1580694053}, {"S2G02", -1.8711827787}};

fs::path fixture() { return fs::path(TAVORAM_SOURCE_DIR) / "tests/data/estabilidade/modelo79.txt"; }

// ---- runs ----------------------------------------------------------------------

struct Execucao {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio, erro, het;
};

// The engine on the data text for trait 1 of `modelo`, by REML at a
// tolerance of 1.0E-12 on the proportions without acceleration, starting
// from positive proportions of every component; the heterogeneous-variance
// run asked for when `het`.
Execucao rodar(const PastaTemporaria& pasta, int modelo, const std::string& dados, bool het = false) {
    pasta.escrever("ensaio.txt", dados);
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = "R";
    p[5] = "  1";
    p[6] = "  1";
    p[7] = "0.30";
    p[8] = "0.20";
    p[9] = "0.20";
    p[10] = "0.10";
    p[16] = "   1.00E-0012";
    p[23] = het ? "S" : "N";
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    Execucao r;
    r.execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    r.erro = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    r.het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    return r;
}

// The trial of model 79 in model 55's layout: the plant in the plot column
// (its permanent effect), no factor-5 column.
std::string dados55() {
    std::istringstream in(apoio::textoDoArquivo(fixture()));
    std::string texto;
    for (std::string l; std::getline(in, l);) {
        const std::vector<std::string> c = campos(l);  // harvest record genotype block plot cell plant tree y
        texto += c[0] + " " + c[1] + " " + c[2] + " " + c[3] + " " + c[6] + " " + c[5] + " " + c[7] + " " + c[8] +
                 "\n";
    }
    return texto;
}

void perto(double obtido, double esperado, double tolerancia = 1e-4) {
    EXPECT_NEAR(obtido, esperado, tolerancia * std::max(1.0, std::fabs(esperado)));
}

// A table's rows by the code in field `codigo`, with the numbers after it.
std::map<std::string, std::vector<double>> porCodigo(const std::vector<std::string>& tabela, int codigo) {
    std::map<std::string, std::vector<double>> r;
    for (const std::string& l : tabela) {
        const std::vector<std::string> c = campos(l);
        std::vector<double> v;
        for (std::size_t k = static_cast<std::size_t>(codigo) + 1; k < c.size(); ++k) v.push_back(std::stod(c[k]));
        r[c[static_cast<std::size_t>(codigo)]] = v;
    }
    return r;
}

// ---- model 79 against lme4 ---------------------------------------------------------

TEST(SafrasLme4, Model79ThreeHarvests) {
    PastaTemporaria pasta;
    const Execucao r = rodar(pasta, 79, apoio::textoDoArquivo(fixture()));
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    // Plots and plants keep their codes over the harvests' blocks by design: no warning.
    EXPECT_EQ(r.erro, std::vector<std::string>{});

    // Section 1, each line at the package's optimum.
    double m = 0;
    for (const auto& [b, x] : BLOCOS) m += x / static_cast<double>(BLOCOS.size());
    const double vf = VG + VPARC + VGM + VPERM + VE, h2g = VG / vf;
    const std::vector<std::pair<std::string, double>> secao1 = {
        {"   Vg          = ", VG},         {"   Vparc       = ", VPARC},     {"   Vgm         = ", VGM},
        {"   Vperm       = ", VPERM},      {"   Ve          = ", VE},        {"   Vf          = ", vf},
        {"   h2g         = ", h2g},        {"   r           = ", (VG + VPARC + VPERM) / vf},
        {"   c2parc      = ", VPARC / vf}, {"   c2gm        = ", VGM / vf},  {"   c2perm      = ", VPERM / vf},
        {"   rgmed       = ", VG / (VG + VGM)}, {"   Media geral = ", m}};
    const int t = acharLinha(r.relatorio, TITULO1);
    ASSERT_GE(t, 0);
    int anterior = t + 1;
    for (const auto& [rotulo, valor] : secao1) {
        SCOPED_TRACE(rotulo);
        const int k = apoio::acharRotulo(r.relatorio, rotulo, t);
        ASSERT_EQ(k, anterior + 1);
        anterior = k;
        perto(apoio::valorDoRotulo(r.relatorio, rotulo), valor);
    }
    perto(std::stod(apoio::linhaDoRotulo(r.relatorio, "   h2g         = ").substr(36)),
          std::sqrt(8 * h2g / REGISTROS));

    // The genotypes over all harvests: g and u+g+gem = m + g (Vg + Vgm/3) / Vg.
    const auto todas = apoio::linhasDaTabela(r.relatorio, "Seleção de Genotipos - Todas Safras");
    ASSERT_EQ(todas.size(), GENOTIPOS.size());
    for (const auto& [g, v] : porCodigo(todas, 1)) {
        SCOPED_TRACE(g);
        perto(v.at(0), GENOTIPOS.at(g), 2e-4);
        perto(v.at(4), m + GENOTIPOS.at(g) * (VG + VGM / SAFRAS) / VG, 2e-4);
    }
    // The cells' effects and the harvest means, each the plain mean of its
    // three blocks' solutions.
    const auto ge = porCodigo(apoio::linhasDaTabela(r.relatorio, " Interacao ge"), 0);
    ASSERT_EQ(ge.size(), CELULAS.size());
    for (const auto& [c, q] : CELULAS) perto(ge.at(c).at(0), q, 2e-4);
    const auto medias = porCodigo(apoio::linhasDaTabela(r.relatorio, " Média das Safras"), 0);
    ASSERT_EQ(medias.size(), 3u);
    for (const std::string s : {"S1", "S2", "S3"}) {
        double M = 0;
        for (const auto& [b, x] : BLOCOS)
            if (b.substr(0, 2) == s) M += x / 3;
        perto(medias.at(s).at(0), M);
    }

    // The per-harvest rows: u+g+ge = g+ge + M; from those printed values and
    // the printed harvest means, each genotype's MHVG, PRVG and MHPRVG.
    const int porSafra = acharLinha(r.relatorio, "Seleção de Genotipos por Safra");
    const int fim = acharLinha(r.relatorio, "Estabilidade de Valores Geneticos ( MHVG )");
    ASSERT_GE(porSafra, 0);
    ASSERT_GT(fim, porSafra);
    std::map<std::string, std::vector<std::pair<double, double>>> vg;  // genotype: (u+g+ge, M) per harvest
    std::string safra;
    for (int k = porSafra + 4; k < fim; ++k) {
        const std::vector<std::string> c = campos(r.relatorio[k]);
        if (c.size() == 1) {  // the harvest's code line
            safra = c[0];
        } else if (c.size() == 6) {  // Ordem, genotype, g+ge, u+g+ge, Ganho, Nova Media
            const double M = medias.at(safra).at(0);
            perto(std::stod(c[3]), std::stod(c[2]) + M, 2e-4);
            perto(std::stod(c[2]), GENOTIPOS.at(c[1]) + CELULAS.at(safra + c[1]), 2e-4);
            vg[c[1]].push_back({std::stod(c[3]), M});
        }
    }
    ASSERT_EQ(vg.size(), GENOTIPOS.size());
    const auto mhvg = porCodigo(apoio::linhasDaTabela(r.relatorio, "Estabilidade de Valores Geneticos ( MHVG )"), 1);
    const auto prvg = porCodigo(apoio::linhasDaTabela(r.relatorio, "Adaptabilidade de Valores Geneticos ( PRVG )"), 1);
    const auto mhprvg = porCodigo(
        apoio::linhasDaTabela(r.relatorio, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"), 1);
    for (const auto& [g, v] : vg) {
        SCOPED_TRACE(g);
        ASSERT_EQ(v.size(), 3u);
        double s1 = 0, s2 = 0, s3 = 0;
        for (const auto& [x, M] : v) {
            s1 += 1 / x;
            s2 += x / M;
            s3 += M / x;
        }
        perto(mhvg.at(g).at(0), 3 / s1, 2e-4);
        perto(prvg.at(g).at(0), s2 / 3, 2e-4);
        perto(prvg.at(g).at(1), s2 / 3 * m, 2e-4);
        perto(mhprvg.at(g).at(0), 3 / s3, 2e-4);
        perto(mhprvg.at(g).at(1), 3 / s3 * m, 2e-4);
    }
}

// ---- the second report ------------------------------------------------------------------

// The heterogeneous-variance run writes the whole report again: the given
// lines with the proportions the main solution left (62 gives H2DADO back,
// so its h2 is the run's), no h2mg nor efficiency table in 55, the harvest
// means of the main run (it keeps B), and 62's individual table with d and g.
TEST(SafrasLme4, SecondReportOf62And55) {
    struct Caso {
        int modelo;
        std::string dados;
        std::vector<std::pair<std::string, std::string>> dadas;  // given label, main report's label
        std::string medias;
    };
    const std::vector<Caso> casos = {
        {62,
         apoio::textoDoArquivo(fixture()),
         {{"   h2          = ", "   h2g         = "},
          {"   c2          = ", "   c2parc      = "},
          {"   c21         = ", "   c2gm        = "},
          {"   c22         = ", "   c2perm      = "}},
         " Média das Safras"},
        {55,
         dados55(),
         {{"   h2          = ", "   h2g         = "},
          {"   c2          = ", "   c2perm      = "},
          {"   c21         = ", "   c2gm        = "}},
         " Média das Colheitas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, c.dados, true);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        EXPECT_EQ(r.erro, std::vector<std::string>{});
        const int t = acharLinha(r.het, TITULO1);
        ASSERT_GE(t, 0);
        for (std::size_t k = 0; k < c.dadas.size(); ++k) {
            SCOPED_TRACE(c.dadas[k].first);
            EXPECT_EQ(r.het[t + 2 + k].rfind(c.dadas[k].first, 0), 0u);
            EXPECT_NEAR(apoio::valorDoRotulo(r.het, c.dadas[k].first, t),
                        apoio::valorDoRotulo(r.relatorio, c.dadas[k].second), 2e-6);
        }
        const std::string media = apoio::linhaDoRotulo(r.relatorio, c.modelo == 55 ? "   Média geral = " : "   Media geral = ");
        EXPECT_EQ(r.het[t + 2 + c.dadas.size()], "   Média geral = " + media.substr(media.size() - 15));
        EXPECT_EQ(r.het[t + 6 + c.dadas.size()], apoio::TITULO2);
        EXPECT_EQ(acharLinha(r.het, "Eficiencia do uso de m medidas"), -1);
        if (c.modelo == 55) { EXPECT_GE(acharLinha(r.relatorio, "Eficiencia do uso de m medidas"), 0); }
        const auto medias = apoio::linhasDaTabela(r.relatorio, c.medias);
        EXPECT_EQ(medias.size(), 3u);
        EXPECT_EQ(apoio::linhasDaTabela(r.het, c.medias, t), medias);
        if (c.modelo == 62) {
            const auto individuos = apoio::linhasDaTabela(r.het, "Seleção de Indivíduos", t);
            ASSERT_EQ(individuos.size(), static_cast<std::size_t>(REGISTROS));
            for (const std::string& l : individuos) EXPECT_EQ(campos(l).size(), 11u) << l;
        }
    }
}

// ---- input errors of the harvest readers --------------------------------------------------

// A record whose genotype is "0" (it would have no effect and no sums) and a
// cell code met with a second genotype (the second genotype merged into the
// first one's cell) stop both harvest readers, naming the line.
TEST(SafrasEntrada, GenotypeZeroAndACellOfTwoGenotypesStopTheRun) {
    struct Caso {
        int modelo;
        std::string cabecalho, linha2, linha3;  // records of lines 2 and 3
        std::string mensagem;
    };
    const std::string zero = "Erro no arquivo ensaio.txt, linha 3: o genótipo é \"0\" (nenhum), mas neste modelo todo "
                             "registro tem um genótipo";
    const std::string celula = "Erro no arquivo ensaio.txt, linha 3: a célula \"S1G1\" tem aqui genótipo \"G2\" e safra "
                               "\"S1\", mas no seu primeiro registro genótipo \"G1\" e safra \"S1\"; dê a cada par de "
                               "genótipo e safra um código de célula próprio, como S1G03";
    const std::string h55 = "Safra Registro Genotipo Bloco Planta Celula Arvore Y\n";
    const std::string h79 = "Safra Registro Genotipo Bloco Parcela Celula Planta Arvore Y\n";
    const std::vector<Caso> casos = {
        {55, h55, "S1 R1 G1 S1B1 K1 S1G1 1 10\n", "S1 R2 0 S1B1 K2 S1G0 1 11\n", zero},
        {55, h55, "S1 R1 G1 S1B1 K1 S1G1 1 10\n", "S1 R2 G2 S1B1 K2 S1G1 1 11\n", celula},
        {62, h79, "S1 R1 G1 S1B1 P1 S1G1 K1 1 10\n", "S1 R2 0 S1B1 P2 S1G0 K2 1 11\n", zero},
        {78, h79, "S1 R1 G1 S1B1 P1 S1G1 K1 1 10\n", "S1 R2 G2 S1B1 P2 S1G1 K2 1 11\n", celula},
        {79, h79, "S1 R1 G1 S1B1 P1 S1G1 K1 1 10\n", "S1 R2 G2 S1B1 P2 S1G1 K2 1 11\n", celula},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + ": " + c.linha3);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, c.cabecalho + c.linha2 + c.linha3);
        EXPECT_EQ(r.execucao.status, 1);
        ASSERT_FALSE(r.erro.empty());
        EXPECT_EQ(r.erro.back(), c.mensagem);
        EXPECT_NE(r.execucao.erro.find(c.mensagem), std::string::npos);
        EXPECT_EQ(acharLinha(r.relatorio, TITULO1), -1);
    }
}

}  // namespace
