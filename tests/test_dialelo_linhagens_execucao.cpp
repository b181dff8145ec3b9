// The line diallels at several locations through the whole engine: a
// diallel of 6 lines at three locations, unbalanced (2, 3 and 2 blocks, 1 to
// 3 records per plot, a few plots lost, the crosses of P6 not tested at L3;
// tests/data/dialelo/linhagens.R made the trial and fitted it with lme4,
// the parents and their cells at each location entering every record
// through both parents with 0.5). Model 190 against that fit, the report's
// identities, and model 199 at F = 0, 0.5 and 1 on the same solution.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::campos;
using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path DADOS = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "dialelo" / "linhagens.txt";

// lme4's REML fit (linhagens.R): the variances of the parents (VARA), their
// cells at each location (VART), the cross-by-location cells (Vint(d)), the
// crosses (Vfam), the plots and the residual; the mean of the seven blocks;
// the parents' effects, their cells and the crosses' CEC effects.
constexpr double VA = 2.29749566833, VT = 0.18016513682, VINTD = 0.07474262077, VFAM = 0.79861658660,
                 VPARC = 0.29394906019, VRES = 0.61890664467, MEDIA = 29.4090197474;
constexpr int REGISTROS = 174;
const std::map<std::string, double> GENITORES = {{"P1", -0.5378674519}, {"P2", 1.7734338465}, {"P3", -0.7534551579},
                                                 {"P4", -0.3116062925}, {"P5", 1.3026416379}, {"P6", -1.4731465821}};
const std::map<std::pair<std::string, std::string>, double> CELULAS = {
    {{"L1", "P1"}, -0.09785786568}, {{"L1", "P2"}, 0.02301228774},  {{"L1", "P3"}, -0.13547630253},
    {{"L1", "P4"}, 0.04520964799},  {{"L1", "P5"}, -0.08705282453}, {{"L1", "P6"}, 0.25216505701},
    {{"L2", "P1"}, 0.13665057359},  {{"L2", "P2"}, 0.33593966638},  {{"L2", "P3"}, 0.04044306784},
    {{"L2", "P4"}, -0.11282543520}, {{"L2", "P5"}, -0.03252152901}, {{"L2", "P6"}, -0.36768634359},
    {{"L3", "P1"}, -0.08097122620}, {{"L3", "P2"}, -0.21988272496}, {{"L3", "P3"}, 0.03594874827},
    {{"L3", "P4"}, 0.04318022849},  {{"L3", "P5"}, 0.22172497439}};
const double CEC[15] = {-0.35895927585, -0.98574742618, 0.75312669017,  0.40710290894,  -0.18945167038,
                        -0.51442370773, -0.13891606348, 1.42219039858,  0.82301080765,  0.59683933691,
                        0.31510833961,  0.06441677987,  -0.47218060193, -0.95549998002, -0.76661653613};

struct Execucao {
    int status;
    std::string erro, arquivoErro;
    std::vector<std::string> res;  // from section 1 on
};

Execucao rodar(int modelo, const char* F = "0.0") {
    apoio::PastaTemporaria pasta;
    fs::copy_file(DADOS, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = std::to_string(modelo);
    par[5] = "  1";
    // The starting proportions of Va, Vint(d), Vfam, Vparc and Vint(a).
    par[7] = "0.3";
    par[8] = "0.05";
    par[9] = "0.2";
    par[10] = "0.1";
    par[11] = "0.05";
    par[16] = "D  1.00E-0012";
    par[25] = F;
    par.gravar(pasta / "Tavoram.dad");
    const auto e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    std::vector<std::string> res = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const int k = apoio::acharLinha(res, apoio::TITULO1);
    EXPECT_GE(k, 0);
    res.erase(res.begin(), res.begin() + std::max(k, 0));
    return {e.status, e.erro, apoio::textoDoArquivo(pasta / "ensaio.txt.Err"), res};
}

// The parents of each cross and the cross-by-location cells, from the data file.
struct Trial {
    std::map<std::string, std::pair<std::string, std::string>> pais;
    std::set<std::string> celulas;
};
Trial lerEnsaio() {
    Trial t;
    const auto linhas = apoio::linhasDoArquivo(DADOS);
    for (std::size_t k = 1; k < linhas.size(); ++k) {
        const auto c = campos(linhas[k]);
        t.pais[c[6]] = {c[2], c[3]};
        t.celulas.insert(c[5]);
    }
    return t;
}

// Model 190 by REML: section 1 from lme4's components with F = 1 (Va and
// Vint(a) half their components, Ve the residual, Vf summed 0.5·Va first),
// the parents, their cells and the CEC effects against lme4; the report's
// identities Vgc = mean + CEC + 0.5·(a(father) + a(mother)) and VGAditivo -
// Aditivo = a, from its printed tables; P6 has no row at L3. The plot column
// names the cross-by-location cell: no warning, no line in the error file.
TEST(DialeloLinhagensExecucao, LineDiallelAtThreeLocationsMatchesAnIndependentFit) {
    const Execucao e = rodar(190);
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_EQ(e.arquivoErro, "");
    const auto& l = e.res;
    const double tol = 1e-4;
    const double vf = 0.5 * VA + VINTD + VRES + VFAM + VPARC + 0.5 * VT;
    const double h2a = 0.5 * VA / vf;
    EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), 0.5 * VA, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(d)     = "), VINTD, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vfam        = "), VFAM, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vparc       = "), VPARC, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(a)     = "), 0.5 * VT, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), VRES, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), h2a, tol);
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), std::sqrt(h2a / REGISTROS), 1e-4);
    EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (0.5 * VA + VFAM) / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2int(d)    = "), VINTD / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2fam       = "), VFAM / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2parc      = "), VPARC / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2int(a)    = "), VT / (2 * vf), tol);
    EXPECT_NEAR(valorDoRotulo(l, "   rgloc       = "), (0.5 * VA + VFAM) / (0.5 * VA + 0.5 * VT + VFAM + VINTD), tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), MEDIA, tol);

    std::map<std::string, double> A;
    for (const std::string& g : linhasDaTabela(l, "Seleção de Genitores")) {
        A[campos(g)[1]] = std::stod(campos(g)[2]);
        EXPECT_NEAR(A[campos(g)[1]], GENITORES.at(campos(g)[1]), 2e-4) << g;
    }
    ASSERT_EQ(A.size(), 6u);
    const int titulo = apoio::acharLinha(l, "Efeitos CEC");
    ASSERT_GE(titulo, 0);
    std::map<std::string, double> cec;
    for (int j = 0; j < 15; ++j) {
        const auto c = campos(l[static_cast<std::size_t>(titulo + 3 + j)]);
        cec[c[0]] = std::stod(c[1]);
        EXPECT_NEAR(cec[c[0]], CEC[std::stoi(c[0].substr(1)) - 1], 2e-4) << c[0];
    }
    const Trial t = lerEnsaio();
    const double media = valorDoRotulo(l, "   Média geral = ");
    const auto cruzamentos = linhasDaTabela(l, "Seleção de Cruzamentos");
    ASSERT_EQ(cruzamentos.size(), 15u);
    for (const std::string& c : cruzamentos) {
        const auto x = campos(c);
        const auto& [pai, mae] = t.pais.at(x[1]);
        EXPECT_NEAR(std::stod(x[2]), media + cec.at(x[1]) + 0.5 * (A.at(pai) + A.at(mae)), 2.5e-4) << c;
    }

    const auto aditivo = linhasDaTabela(l, "Interacao Genitor com Local ( Aditivo )");
    const auto valor = linhasDaTabela(l, "Valor Genetico Aditivo por Local");
    ASSERT_EQ(aditivo.size(), CELULAS.size());
    ASSERT_EQ(valor.size(), CELULAS.size());
    for (std::size_t r = 0; r < aditivo.size(); ++r) {
        const auto c = campos(aditivo[r]);
        EXPECT_NEAR(std::stod(c[2]), CELULAS.at({c[0], c[1]}), 2e-4) << aditivo[r];
        EXPECT_EQ(valor[r].substr(0, 32), aditivo[r].substr(0, 32));
        EXPECT_NEAR(std::stod(valor[r].substr(32)) - std::stod(aditivo[r].substr(32)), A.at(c[1]), 2e-4) << valor[r];
    }
    EXPECT_EQ(linhasDaTabela(l, "Interacao CEC com Local ( Dominancia )").size(), t.celulas.size());
    EXPECT_EQ(l.back(), valor.back());
}

// Model 199 on the same trial: the same solution, F only in section 1. At
// F = 1 its report is model 190's but for the last digits of section 1 (Vf
// summed in its own order); at F = 0 and 0.5 section 1 follows the
// components: Va/(1 + F), Vint(a)/(1 + F), Ve = Vres - 0.5·(1 - F)·(Va +
// Vint(a)), h2g with 4·Vfam/(1 + F)^2, rgloc unchanged.
TEST(DialeloLinhagensExecucao, InbredParentsAtThreeLocations) {
    const Execucao m190 = rodar(190);
    ASSERT_EQ(m190.status, 0) << m190.erro;
    const int secao2 = apoio::acharLinha(m190.res, apoio::TITULO2);
    ASSERT_GT(secao2, 0);

    const Execucao um = rodar(199, "1.0");
    ASSERT_EQ(um.status, 0) << um.erro;
    ASSERT_EQ(um.res.size(), m190.res.size());
    for (int k = 0; k < secao2; ++k) {
        const std::string& a = m190.res[static_cast<std::size_t>(k)];
        const std::string& b = um.res[static_cast<std::size_t>(k)];
        EXPECT_EQ(a.substr(0, 17), b.substr(0, 17));
        if (a.compare(0, 3, "   ") == 0) { EXPECT_NEAR(std::stod(a.substr(17)), std::stod(b.substr(17)), 1.5e-6) << a; }
    }
    EXPECT_EQ(std::vector<std::string>(um.res.begin() + secao2, um.res.end()),
              std::vector<std::string>(m190.res.begin() + secao2, m190.res.end()));
    EXPECT_EQ(um.arquivoErro, m190.arquivoErro);

    for (double F : {0.0, 0.5}) {
        SCOPED_TRACE(F);
        const Execucao e = rodar(199, F == 0.0 ? "0.0" : "0.5");
        ASSERT_EQ(e.status, 0) << e.erro;
        const auto& l = e.res;
        const double va = VA / (1 + F), vt = VT / (1 + F), ve = VRES - 0.5 * (1 - F) * (VA + VT);
        const double vf = va + vt + VINTD + ve + VFAM + VPARC;
        const double tol = 1e-4;
        EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), va, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vint(a)     = "), vt, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), ve, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), va / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (va + 4 * VFAM / ((1 + F) * (1 + F))) / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   c2int(a)    = "), vt / vf, tol);
        EXPECT_NEAR(valorDoRotulo(l, "   rgloc       = "), (0.5 * VA + VFAM) / (0.5 * VA + 0.5 * VT + VFAM + VINTD),
                    tol);
        EXPECT_EQ(std::vector<std::string>(l.begin() + secao2, l.end()),
                  std::vector<std::string>(m190.res.begin() + secao2, m190.res.end()));
    }
}

}  // namespace
