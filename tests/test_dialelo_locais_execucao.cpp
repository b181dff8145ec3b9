// The several-location diallels through the whole engine: data file,
// REML/BLUP, report. A half diallel of 6 parents at two locations (three
// blocks each, 2 or 3 plants per plot; tests/data/dialelo-locais/locais.R
// made the trial and fitted it with lme4, the parents and their cells at
// each location entering every record through both parents with 0.5): the
// components and predictions against that fit, and the report's own
// identities: Vgc from the printed CEC effects and parents, VGAditivo minus
// Aditivo the parent's A, and the plants of one plot differing in a by H2A
// and in d by 3·Vfam/Vres times their difference in y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/StatusSaida.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::campos;
using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path DADOS = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "dialelo-locais" / "locais.txt";

// lme4's REML fit (locais.R): the variances of the parents (Va), their cells
// at each location (Vint(a)), the cross-by-location cells (Vint(d)), the
// crosses (Vfam), the plots and the residual; the mean of the six blocks.
constexpr double VA = 1.7991998407, VINTA = 0.9212057037, VINTD = 0.4810023762, VFAM = 0.1546942923,
                 VPARC = 0.2046062251, VRES = 0.9474144081, MEDIA = 22.1631340943;
const std::map<std::string, double> GENITORES = {{"P1", -0.4374945683}, {"P2", 0.8434666256},
                                                 {"P3", -1.6604938414}, {"P4", 0.5707315386},
                                                 {"P5", 1.2529470741},  {"P6", -0.5691568286}};
const std::map<std::pair<std::string, std::string>, double> CELULAS = {
    {{"L1", "P1"}, -0.38606652229}, {{"L1", "P2"}, 0.05891407308}, {{"L1", "P3"}, -0.43106000148},
    {{"L1", "P4"}, 0.19658979378},  {{"L1", "P5"}, 1.27254326837}, {{"L1", "P6"}, -0.71092061145},
    {{"L2", "P1"}, 0.16206556224},  {{"L2", "P2"}, 0.37294805185}, {{"L2", "P3"}, -0.41912704446},
    {{"L2", "P4"}, 0.09562963439},  {{"L2", "P5"}, -0.63102365226}, {{"L2", "P6"}, 0.41950744824}};
const double CEC[15] = {-0.11649710007, -0.03023296820, 0.20996594587,  -0.01462312902, -0.12384387198,
                        -0.07963331049, -0.01388487504, 0.03564427505,  0.31941267824,  0.17996769343,
                        0.03243976548,  -0.38807802143, -0.10527466451, -0.17263168172, 0.26726926440};

struct Execucao {
    int status;
    std::string erro;                    // standard error
    std::vector<std::string> res, het;   // the report and the .Het file
    std::string arquivoErro;             // the error file
    std::set<std::string> arquivos;
};

// One run of the trial; `pedigree`: a pedigree file of the parents.
Execucao rodar(int modelo, char metodo = 'R', bool segunda = false, bool pedigree = false) {
    apoio::PastaTemporaria pasta;
    fs::copy_file(DADOS, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = (modelo < 100 ? " " : "") + std::to_string(modelo);
    par[4] = std::string(1, metodo);
    par[5] = "  1";
    // The proportions of Va, Vint(d), Vfam, Vparc and Vint(a): the starting
    // values of REML, the values of a given-proportion run.
    par[7] = "0.3";
    par[8] = "0.1";
    par[9] = "0.05";
    par[10] = "0.05";
    par[11] = "0.2";
    par[16] = "D  1.00E-0012";
    par[17] = "3.0";  // the phenotypic variance of a given-proportion run
    par[23] = segunda ? "S" : "N";
    if (pedigree) {
        pasta.escrever("pedigree.txt", "Ind Pai Mae\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\nP6 0 0\n");
        par[22] = "pedigree.txt";
    }
    par.gravar(pasta / "Tavoram.dad");
    const auto e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    return {e.status,
            e.erro,
            apoio::linhasDoArquivo(pasta / "ensaio_V01.Res"),
            apoio::linhasDoArquivo(pasta / "ensaio_V01.Het"),
            apoio::textoDoArquivo(pasta / "ensaio.txt.Err"),
            pasta.arquivos()};
}

// The report from section 1 on (the run control's header names the model).
std::vector<std::string> desdeSecao1(const std::vector<std::string>& linhas, int desde = 0) {
    const int k = apoio::acharLinha(linhas, apoio::TITULO1, desde);
    EXPECT_GE(k, 0);
    return std::vector<std::string>(linhas.begin() + std::max(k, 0), linhas.end());
}

// The parents of each cross, from the data file (father, mother).
std::map<std::string, std::pair<std::string, std::string>> paisDosCruzamentos() {
    std::map<std::string, std::pair<std::string, std::string>> r;
    const auto linhas = apoio::linhasDoArquivo(DADOS);
    for (std::size_t k = 1; k < linhas.size(); ++k) {
        const auto c = campos(linhas[k]);
        r[c[6]] = {c[2], c[3]};
    }
    return r;
}

// The report's identities, on the tables of one report from `desde` on:
//   Vgc(cross) = mean + CEC(cross) + 0.5·(A(father) + A(mother)), from the
//   printed mean, CEC effects and parents;
//   every row of "Valor Genetico Aditivo por Local" less the same row of
//   "Interacao Genitor com Local ( Aditivo )" is the parent's printed A;
//   two plants of one plot (block and cross) differ in a by H2A and in d by
//   k times their difference in y.
void conferirIdentidades(const std::vector<std::string>& linhas, double H2A, double k, int desde = 0) {
    const double media = valorDoRotulo(linhas, "   Média geral = ", desde);
    std::map<std::string, double> A, cec;
    for (const std::string& l : linhasDaTabela(linhas, "Seleção de Genitores", desde))
        A[campos(l)[1]] = std::stod(campos(l)[2]);
    ASSERT_EQ(A.size(), 6u);
    const int titulo = apoio::acharLinha(linhas, "Efeitos CEC", desde);
    ASSERT_GE(titulo, 0);
    for (int r = titulo + 3; r < titulo + 3 + 15; ++r) cec[campos(linhas[r])[0]] = std::stod(campos(linhas[r])[1]);
    const auto pais = paisDosCruzamentos();
    const auto cruzamentos = linhasDaTabela(linhas, "Seleção de Cruzamentos", desde);
    ASSERT_EQ(cruzamentos.size(), 15u);
    for (const std::string& l : cruzamentos) {
        const auto c = campos(l);
        const auto& [pai, mae] = pais.at(c[1]);
        EXPECT_NEAR(std::stod(c[2]), media + cec.at(c[1]) + 0.5 * (A.at(pai) + A.at(mae)), 2.5e-4) << l;
    }

    const auto aditivo = linhasDaTabela(linhas, "Interacao Genitor com Local ( Aditivo )", desde);
    const auto valor = linhasDaTabela(linhas, "Valor Genetico Aditivo por Local", desde);
    ASSERT_EQ(aditivo.size(), 12u);
    ASSERT_EQ(valor.size(), 12u);
    for (std::size_t r = 0; r < aditivo.size(); ++r) {
        EXPECT_EQ(aditivo[r].substr(0, 32), valor[r].substr(0, 32));
        const std::string genitor = campos(aditivo[r])[1];
        EXPECT_NEAR(std::stod(valor[r].substr(32)) - std::stod(aditivo[r].substr(32)), A.at(genitor), 2e-4)
            << valor[r];
    }

    // Plants by plot: their y, a and d.
    struct Planta {
        double y, a, d;
    };
    std::map<std::string, std::vector<Planta>> parcelas;
    const auto plantas = linhasDaTabela(linhas, "Seleção de Indivíduos", desde);
    ASSERT_EQ(plantas.size(), 228u);
    for (const std::string& l : plantas) {
        const auto c = campos(l);
        ASSERT_EQ(c.size(), 11u) << l;
        parcelas[c[1] + " " + c[2]].push_back({std::stod(c[4]), std::stod(c[5]), std::stod(c[9])});
    }
    EXPECT_EQ(parcelas.size(), 90u);
    int pares = 0;
    for (const auto& [parcela, p] : parcelas)
        for (std::size_t u = 1; u < p.size(); ++u) {
            const double dy = p[u].y - p[0].y;
            EXPECT_NEAR(p[u].a - p[0].a, H2A * dy, 2e-4) << parcela;
            EXPECT_NEAR(p[u].d - p[0].d, k * dy, 2e-4) << parcela;
            ++pares;
        }
    EXPECT_GT(pares, 90);
}

// Model 37 by REML: the components, the parents, their cells at each
// location and the CEC effects against lme4, and the report's identities
// with H2A = 0.5·Va/Vres and k = 3·Vfam/Vres. The plot column names the
// cross-by-location cell, met in the three blocks of its location: no
// warning about plots in several blocks, and no line in the error file.
TEST(DialeloLocaisExecucao, HalfDiallelAtTwoLocationsMatchesAnIndependentFit) {
    const Execucao e = rodar(37);
    ASSERT_EQ(e.status, 0) << e.erro;
    const auto& l = e.res;
    const double tol = 1e-4;
    const double ve = VRES - 0.5 * (VA + VINTA);
    const double vf = VA + VINTD + ve + VFAM + VPARC + VINTA;
    EXPECT_LT(ve, 0.0);  // a negative Ve is printed as it is
    EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), VA, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(d)     = "), VINTD, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vfam        = "), VFAM, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vparc       = "), VPARC, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(a)     = "), VINTA, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), ve, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), VA / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (4 * VFAM + VA) / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2int(a)    = "), VINTA / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   rgloc       = "), (0.5 * VA + VFAM) / (0.5 * (VA + VINTA) + VFAM + VINTD), tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), MEDIA, tol);

    const auto genitores = linhasDaTabela(l, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), 6u);
    double anterior = 1e9;
    for (const std::string& g : genitores) {
        const double a = std::stod(campos(g)[2]);
        EXPECT_NEAR(a, GENITORES.at(campos(g)[1]), 2e-4) << g;
        EXPECT_LE(a, anterior);
        anterior = a;
    }
    const auto celulas = linhasDaTabela(l, "Interacao Genitor com Local ( Aditivo )");
    ASSERT_EQ(celulas.size(), 12u);
    for (const std::string& c : celulas)
        EXPECT_NEAR(std::stod(campos(c)[2]), CELULAS.at({campos(c)[0], campos(c)[1]}), 2e-4) << c;
    const int cec = apoio::acharLinha(l, "Efeitos CEC");
    ASSERT_GE(cec, 0);
    for (int j = 1; j <= 15; ++j) {  // the crosses in the order the data file first names them
        const auto c = campos(l[static_cast<std::size_t>(cec + 2 + j)]);
        EXPECT_NEAR(std::stod(c[1]), CEC[std::stoi(c[0].substr(1)) - 1], 2e-4) << c[0];
    }
    EXPECT_EQ(linhasDaTabela(l, "Interacao CEC com Local ( Dominancia )").size(), 30u);
    EXPECT_EQ(linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(), 228u + 6u);

    conferirIdentidades(l, 0.5 * VA / VRES, 3 * VFAM / VRES);
    EXPECT_EQ(e.arquivoErro, "");
}

// The other four models on the same trial. Model 39 prints model 37's
// report but for the labels of the incomplete blocks and its narrower CEC
// and plant headings; model 200 the correlation across occasions as rgmed
// and the repeatability (4·Vfam + Va + Vparc)/Vf. Model 44 with a pedigree
// of founders only (unrelated parents) prints model 37's report; model 46
// likewise, with the labels of the incomplete blocks but model 37's
// headings.
TEST(DialeloLocaisExecucao, OtherModelsAgainstModel37) {
    const Execucao m37 = rodar(37);
    ASSERT_EQ(m37.status, 0) << m37.erro;
    const std::vector<std::string> r37 = desdeSecao1(m37.res);
    ASSERT_GT(r37.size(), 300u);
    auto trocar = [](std::vector<std::string> v, const std::string& de, const std::string& para) {
        int trocadas = 0;
        for (std::string& l : v)
            if (l.compare(0, de.size(), de) == 0) {
                l = para + l.substr(de.size());
                ++trocadas;
            }
        EXPECT_EQ(trocadas, 1) << de;
        return v;
    };
    const std::vector<std::string> r46 =
        trocar(trocar(r37, "   Vparc       = ", "   Vbloc       = "), "   c2parc      = ", "   c2bloc      = ");
    std::vector<std::string> r39 = trocar(r46, "Codigo              Efeito", "Codigo             Efeito");
    r39 = trocar(r39, "  Ordem  Bloco           Familia          Árvore          f",
                 "  Ordem  Bloco           Familia         Árvore          f");

    const Execucao m39 = rodar(39);
    ASSERT_EQ(m39.status, 0) << m39.erro;
    EXPECT_EQ(desdeSecao1(m39.res), r39);
    EXPECT_EQ(m39.arquivoErro, "");

    const Execucao m200 = rodar(200);
    ASSERT_EQ(m200.status, 0) << m200.erro;
    std::vector<std::string> r200 = desdeSecao1(m200.res);
    const int k = apoio::acharRotulo(r200, "   repetib.       = ");
    ASSERT_GT(k, 0);
    EXPECT_EQ(r200[static_cast<std::size_t>(k - 1)].substr(0, 17), "   rgmed       = ");
    EXPECT_NEAR(std::stod(r200[static_cast<std::size_t>(k)].substr(20)),
                (4 * VFAM + VA + VPARC) / (VA + VINTD + VRES - 0.5 * VA + VFAM + VPARC + 0.5 * VINTA), 1e-4);
    EXPECT_EQ(r200[static_cast<std::size_t>(k)].size(), 35u);
    r200.erase(r200.begin() + k);
    EXPECT_EQ(r200, trocar(r37, "   rgloc       = ", "   rgmed       = "));

    const Execucao m44 = rodar(44, 'R', false, true);
    ASSERT_EQ(m44.status, 0) << m44.erro;
    EXPECT_EQ(desdeSecao1(m44.res), r37);
    const Execucao m46 = rodar(46, 'R', false, true);
    ASSERT_EQ(m46.status, 0) << m46.erro;
    EXPECT_EQ(desdeSecao1(m46.res), r46);
}

// Given proportions: the six lines of the parameter file, and the plants'
// values from the within ratio H2A = 0.5·h2/(1 - 0.5·h2 - c2 - c21 - c22 -
// 0.5·c23) and k = 3·c21 over the same denominator.
TEST(DialeloLocaisExecucao, GivenProportionsRun) {
    const Execucao e = rodar(37, 'B');
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_NEAR(valorDoRotulo(e.res, "   h2          = "), 0.3, 5e-7);
    EXPECT_NEAR(valorDoRotulo(e.res, "   c23         = "), 0.2, 5e-7);
    const double residuo = 1.0 - 0.15 - 0.1 - 0.05 - 0.05 - 0.1;
    conferirIdentidades(e.res, 0.15 / residuo, 0.15 / residuo);
}

// Record 23 "S": model 37's second report follows the per-genotype table in
// the .Het file, with the given-proportion lines holding the main run's
// final proportions (h2 = h2a, c2 = c2int(d), ...), the main run's mean and
// the same H2A and k; its tables carry the second solution, consistently
// (the identities hold on them), and it ends with the location sections.
// Model 200 has no second run: one line in the error file, and the run
// completes.
TEST(DialeloLocaisExecucao, SecondReportOfModel37AndNoneForModel200) {
    const Execucao e = rodar(37, 'R', true);
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_EQ(e.arquivoErro, "");
    const int secao1 = apoio::acharLinha(e.het, apoio::TITULO1);
    ASSERT_GT(secao1, 0);
    const struct {
        const char* dada;
        const char* principal;
    } pares[] = {{"   h2          = ", "   h2a         = "}, {"   c2          = ", "   c2int(d)    = "},
                 {"   c21         = ", "   c2fam       = "}, {"   c22         = ", "   c2parc      = "},
                 {"   c23         = ", "   c2int(a)    = "}, {"   Média geral = ", "   Média geral = "}};
    for (const auto& p : pares)
        EXPECT_NEAR(valorDoRotulo(e.het, p.dada, secao1), valorDoRotulo(e.res, p.principal), 1e-6) << p.dada;
    EXPECT_EQ(apoio::acharRotulo(e.het, "   Va          = "), -1);
    conferirIdentidades(e.het, 0.5 * VA / VRES, 3 * VFAM / VRES, secao1);
    // The second solution differs from the first.
    EXPECT_NE(linhasDaTabela(e.het, "Seleção de Genitores", secao1), linhasDaTabela(e.res, "Seleção de Genitores"));
    EXPECT_EQ(e.het.back().substr(0, 3), "L2 ");
    for (const char* nome : {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"})
        EXPECT_EQ(e.arquivos.count(nome), 1u) << nome;

    const Execucao m200 = rodar(200, 'R', true);
    ASSERT_EQ(m200.status, 0) << m200.erro;
    EXPECT_EQ(m200.arquivoErro,
              "Modelo 200: este modelo não tem BLUP com variâncias heterogêneas (registro 23 = S ignorado)\n");
    EXPECT_EQ(apoio::acharLinha(m200.het, apoio::TITULO1), -1);
    for (const auto& a : m200.arquivos) EXPECT_EQ(a.find("_Het_"), std::string::npos) << a;
    EXPECT_EQ(linhasDaTabela(m200.res, "Valor Genetico Aditivo por Local").size(), 12u);
}

// A trial of one cross (P1 x P2) at two locations: estimated, the parents'
// and the cross's variances have nothing to vary over, and the run stops
// before its fit as a trial of one genotype does; at given proportions
// nothing is estimated and the check stays out.
TEST(DialeloLocaisExecucao, OneCrossStopsAnEstimation) {
    const std::string mensagem = "Um só cruzamento nos dados: as variâncias dos genitores e dos cruzamentos não "
                                 "podem ser estimadas com menos de dois cruzamentos.";
    std::string dados = "Local Ind Pai Mae Bloco Celula Cruz Parcela Arvore Y\n";
    int n = 0;
    for (const char* local : {"L1", "L2"})
        for (int bloco = 1; bloco <= 2; ++bloco)
            for (int arvore = 1; arvore <= 2; ++arvore) {
                const std::string b = std::string(local) + "B" + std::to_string(bloco);
                ++n;
                dados += std::string(local) + " I" + std::to_string(n) + " P1 P2 " + b + " X01" + local + " X01 " + b +
                         "X01 " + std::to_string(arvore) + " " + std::to_string(20 + n % 3) + "\n";
            }
    const struct {
        int modelo;
        char metodo;
    } casos[] = {{37, 'R'}, {160, 'R'}, {199, 'R'}, {37, 'B'}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + c.metodo);
        apoio::PastaTemporaria pasta;
        pasta.escrever("ensaio.txt", dados);
        runcontrol::ArquivoParametros par;
        par[1] = "ensaio.txt";
        par[2] = std::to_string(c.modelo);
        par[4] = std::string(1, c.metodo);
        par[5] = "  1";
        par[17] = "3.0";
        par.gravar(pasta / "Tavoram.dad");
        const auto e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        const std::string erro = apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
        if (c.metodo != 'R') {
            EXPECT_EQ(erro.find(mensagem), std::string::npos) << erro;
            continue;
        }
        EXPECT_EQ(e.status, rt::EXIT_ERROR);
        EXPECT_EQ(e.erro, mensagem + "\n");
        EXPECT_EQ(erro, mensagem + "\n");
        EXPECT_FALSE(fs::exists(pasta / "ensaio_V01.Fam"));
    }
}

}  // namespace
