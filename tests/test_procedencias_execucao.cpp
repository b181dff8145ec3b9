// Whole engine runs of the half-sib progenies of several populations,
// models 5 and 14, on the trials of tests/data/procedencias (5 populations
// of 2 families each), against the REML components and solutions of an
// independent mixed-model package (the script lme4_procedencias.R made the
// data files and the numbers kept here): section 1 by the model's formulas on
// those components, the populations ranked by Q, the parents by Q + A, every
// plant's a with its population; with given proportions every plant's a
// recomputed from the solution of the mixed-model equations with the weights
// 0.375 (5) and 3/7 (14); the second report of the heterogeneous-variance
// run; a family met in a second population.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::campos;
using apoio::PastaTemporaria;

// ---- the trials and the package's numbers ----------------------------------------

struct Registro {
    std::string familia, bloco, parcela, populacao, celula;
    int arvore;
    double y;
};

// The records of procedencias05.txt or (with the cell column)
// procedencias14.txt.
std::vector<Registro> registros(const std::string& arquivo, bool celula) {
    std::vector<Registro> r;
    std::ifstream f(fs::path(TAVORAM_SOURCE_DIR) / "tests/data/procedencias" / arquivo);
    std::string cabecalho;
    std::getline(f, cabecalho);
    std::string planta;
    Registro x;
    while (f >> planta >> x.familia >> x.bloco >> x.parcela >> x.populacao) {
        if (celula) f >> x.celula;
        f >> x.arvore >> x.y;
        r.push_back(x);
    }
    return r;
}

// A solution: the parents' additive values A (twice the package's family
// effect in the REML fit, where a record loads the family once), the blocks
// B, the plots C, the populations Q and the family-by-location cells P.
struct Solucao {
    std::map<std::string, double> A, B, C, Q, P;
};

// Model 5, REML (lme4_procedencias.R, "modelo 5"): var(fam) = Va/4.
const double VFAM5 = 1.0417495416, VPARC5 = 0.8531729847, VPROC5 = 3.7076521790, VRES5 = 6.7528668312;
Solucao solucao5() {
    return {{{"F11", 2 * 0.7619117319}, {"F12", 2 * -0.1204861472}, {"F21", 2 * 0.5507277327}, {"F22", 2 * -1.0154024917}, {"F31", 2 * 0.2746698004}, {"F32", 2 * -0.2505464729}, {"F41", 2 * 0.1240737156}, {"F42", 2 * -0.5556423448}, {"F51", 2 * -0.1163355048}, {"F52", 2 * 0.3470299806}},
            {{"B1", 18.5678866667}, {"B2", 20.9886200000}},
            {{"F11B1", 0.5419588683}, {"F11B2", 0.0820322932}, {"F12B1", -0.5101806723}, {"F12B2", 0.4115048182}, {"F21B1", 0.7877118168}, {"F21B2", -0.3366763186}, {"F22B1", -0.2397921801}, {"F22B2", -0.5918030737}, {"F31B1", -0.3611394960}, {"F31B2", 0.5860888182}, {"F32B1", -0.1645798801}, {"F32B2", -0.0406128976}, {"F41B1", 0.3219383952}, {"F41B2", -0.2203243910}, {"F42B1", -0.0609796649}, {"F42B2", -0.3940808067}, {"F51B1", -0.1304371556}, {"F51B2", 0.0351605983}, {"F52B1", -0.1845000312}, {"F52B2", 0.4687109596}},
            {{"P1", 2.2828740230}, {"P2", -1.6538067106}, {"P3", 0.0858564407}, {"P4", -1.5359799110}, {"P5", 0.8210561579}},
            {}};
}
// Model 5 with the given proportions ("modelo 5, proporcoes dadas"): Va 4,
// Vparc 0.5, Vproc 0.5, residual 8; one solution of the mixed-model equations.
Solucao solucao5Dada() {
    return {{{"F11", 2.5703249212}, {"F12", 0.8693829857}, {"F21", 0.2635324231}, {"F22", -2.7553966092}, {"F31", 0.5708947637}, {"F32", -0.4415310428}, {"F41", -0.5020420705}, {"F42", -1.8122872318}, {"F51", 0.1719609302}, {"F52", 1.0651609302}},
            {{"B1", 18.5678866667}, {"B2", 20.9886200000}},
            {{"F11B1", 0.4533985099}, {"F11B2", 0.1891827204}, {"F12B1", -0.1560692320}, {"F12B2", 0.3734149785}, {"F21B1", 0.3559073424}, {"F21B2", -0.2900242366}, {"F22B1", -0.2433140498}, {"F22B2", -0.4455351025}, {"F31B1", -0.2007171019}, {"F31B2", 0.3434407928}, {"F32B1", -0.0907992751}, {"F32B2", -0.0195834856}, {"F41B1", 0.0930026359}, {"F41B2", -0.2185131536}, {"F42B1", -0.1308569566}, {"F42B2", -0.3222148513}, {"F51B1", -0.0260706732}, {"F51B2", 0.0690609058}, {"F52B1", -0.0544811995}, {"F52B2", 0.3207714321}},
            {{"P1", 0.8599269767}, {"P2", -0.6229660465}, {"P3", 0.0323409302}, {"P4", -0.5785823256}, {"P5", 0.3092804651}},
            {}};
}
// Model 14 likewise ("modelo 14, proporcoes dadas"): Vint 1 besides, residual 7.
Solucao solucao14Dada() {
    return {{{"F11", 1.4943835714}, {"F12", 2.0232835714}, {"F21", -1.2116221429}, {"F22", -2.4360321429}, {"F31", -0.0520292857}, {"F32", 1.0072607143}, {"F41", -0.9346392857}, {"F42", -0.8511792857}, {"F51", -0.2837678571}, {"F52", 1.2443421429}},
            {{"L1B1", 19.2258850000}, {"L1B2", 20.8854400000}, {"L2B1", 21.1184650000}, {"L2B2", 21.2463750000}},
            {{"F11L1B1", 0.2789110565}, {"F11L1B2", 0.1833479315}, {"F11L2B1", -0.1380184226}, {"F11L2B2", 0.0493553274}, {"F12L1B1", 0.4158745982}, {"F12L1B2", 0.0420302232}, {"F12L2B1", 0.1287242857}, {"F12L2B2", -0.0808082143}, {"F21L1B1", 0.0270856994}, {"F21L1B2", -0.1523836756}, {"F21L2B1", -0.0734031548}, {"F21L2B2", -0.1042044048}, {"F22L1B1", -0.0826701339}, {"F22L1B2", -0.1850770089}, {"F22L2B1", -0.3422079464}, {"F22L2B2", 0.0009470536}, {"F31L1B1", -0.2878834970}, {"F31L1B2", -0.1132216220}, {"F31L2B1", 0.1228120238}, {"F31L2B2", 0.2652857738}, {"F32L1B1", -0.0384737054}, {"F32L1B2", 0.2429569196}, {"F32L2B1", 0.1919103571}, {"F32L2B2", -0.1445783929}, {"F41L1B1", -0.0809987054}, {"F41L1B2", -0.1513368304}, {"F41L2B1", 0.2418384821}, {"F41L2B2", -0.2431627679}, {"F42L1B1", -0.0783157887}, {"F42L1B2", 0.0231085863}, {"F42L2B1", 0.0155193155}, {"F42L2B2", -0.1731069345}, {"F51L1B1", 0.0798276339}, {"F51L1B2", -0.0409604911}, {"F51L2B1", -0.2383195536}, {"F51L2B2", 0.1285104464}, {"F52L1B1", -0.2333571577}, {"F52L1B2", 0.1515359673}, {"F52L2B1", 0.0911446131}, {"F52L2B2", 0.3017621131}},
            {{"P1", 0.8794167857}, {"P2", -0.9119135714}, {"P3", 0.2388078571}, {"P4", -0.4464546429}, {"P5", 0.2401435714}},
            {{"F11L1", 0.9245179762}, {"F11L2", -0.1773261905}, {"F12L1", 0.9158096429}, {"F12L2", 0.0958321429}, {"F21L1", -0.2505959524}, {"F21L2", -0.3552151190}, {"F22L1", -0.5354942857}, {"F22L2", -0.6825217857}, {"F31L1", -0.8022102381}, {"F31L2", 0.7761955952}, {"F32L1", 0.4089664286}, {"F32L2", 0.0946639286}, {"F41L1", -0.4646710714}, {"F41L2", -0.0026485714}, {"F42L1", -0.1104144048}, {"F42L2", -0.3151752381}, {"F51L1", 0.0777342857}, {"F51L2", -0.2196182143}, {"F52L1", -0.1636423810}, {"F52L2", 0.7858134524}}};
}

// ---- running the engine ---------------------------------------------------------

// Runs `modelo` on a copy of the data file, REML ('R') or with the given
// proportions h2 0.4, c2 0.05, c21 0.05, c22 0.1 (model 14; 0 for 5) and
// phenotypic variance 10, until the deviance changes by less than 1.0E-12,
// with acceleration; with the heterogeneous-variance run when `segunda`.
apoio::Execucao rodar(const PastaTemporaria& pasta, int modelo, const std::string& dados, char metodo,
                      bool segunda = false) {
    fs::copy_file(fs::path(TAVORAM_SOURCE_DIR) / "tests/data/procedencias" / dados, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = std::string(1, metodo);
    p[5] = "  1";
    p[6] = "  1";
    p[7] = "0.4";
    p[8] = "0.05";
    p[9] = "0.05";
    p[10] = modelo == 14 ? "0.1" : "0.0";  // the residual leaves out c22 where the model has it
    p[16] = "D  1.00E-0012";
    p[17] = "10";
    p[23] = segunda ? "S" : "N";
    p[24] = "1.000";
    p.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

double efeito(const std::map<std::string, double>& m, const std::string& k) {
    const auto i = m.find(k);
    return i == m.end() ? 0.0 : i->second;
}

double media(const Solucao& s) {
    double soma = 0;
    for (const auto& [b, v] : s.B) soma += v;
    return soma / static_cast<double>(s.B.size());
}

// A plant's a = 0.5·A + h·(y - ((((0.5·A + B) + C) + Q) + P)) + Q, and
// d = hd·(y - (B + C + P + a)).
struct Valores {
    double a, d;
};
Valores valores(const Registro& r, const Solucao& s, double h, double hd) {
    const double qA = 0.5 * efeito(s.A, r.familia), Q = efeito(s.Q, r.populacao), P = efeito(s.P, r.celula);
    const double B = efeito(s.B, r.bloco), C = efeito(s.C, r.parcela);
    const double a = qA + h * (r.y - (qA + B + C + Q + P)) + Q;
    return {a, hd * (r.y - (B + C + P + a))};
}

// The individuals' table against the plants ranked by a (stable in record
// order): block, family, population, tree, f, a, u+a, Ganho, Nova Média, Ne,
// and d and g when `comDG`.
void conferirIndividuos(const std::vector<std::string>& tabela, const std::vector<Registro>& rs, const Solucao& s,
                        double h, double hd, bool comDG) {
    const double m = media(s);
    std::vector<size_t> ordem(rs.size());
    std::vector<Valores> v;
    for (size_t k = 0; k < rs.size(); ++k) {
        ordem[k] = k;
        v.push_back(valores(rs[k], s, h, hd));
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) { return v[x].a > v[y].a; });
    ASSERT_EQ(tabela.size(), rs.size());
    std::map<std::string, int> porFamilia;
    double soma = 0;
    for (size_t n = 0; n < ordem.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(n + 1));
        const Registro& r = rs[ordem[n]];
        const Valores& x = v[ordem[n]];
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), comDG ? 13u : 11u);
        EXPECT_EQ(c[0], std::to_string(n + 1));
        EXPECT_EQ(c[1], r.bloco);
        EXPECT_EQ(c[2], r.familia);
        EXPECT_EQ(c[3], r.populacao);
        EXPECT_EQ(c[4], std::to_string(r.arvore));
        soma += x.a;
        porFamilia[r.familia] += 1;
        const double N = static_cast<double>(n + 1);
        const double ne = apoio::tamanhoEfetivo(porFamilia);
        const double esperados[] = {r.y, x.a, x.a + m, soma / N, soma / N + m, ne, x.d, x.a + x.d};
        for (size_t j = 0; j < (comDG ? 8u : 6u); ++j) EXPECT_NEAR(std::stod(c[5 + j]), esperados[j], 1e-4) << j;
    }
}

// A ranking of (code, value) pairs, stable, against a table's rows: code,
// the value, [u + value,] Ganho and Nova Média.
void conferirRanking(const std::vector<std::string>& tabela, std::vector<std::pair<std::string, double>> v, double m,
                     bool comMedia) {
    std::stable_sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    ASSERT_EQ(tabela.size(), v.size());
    double soma = 0;
    for (size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(v[n].first);
        const auto c = campos(tabela[n]);
        ASSERT_EQ(c.size(), comMedia ? 6u : 5u);
        soma += v[n].second;
        EXPECT_EQ(c[1], v[n].first);
        std::vector<double> esperados = {v[n].second};
        if (comMedia) esperados.push_back(v[n].second + m);
        esperados.push_back(soma / (n + 1));
        esperados.push_back(soma / (n + 1) + m);
        for (size_t j = 0; j < esperados.size(); ++j) EXPECT_NEAR(std::stod(c[2 + j]), esperados[j], 1e-4) << j;
    }
}

// The populations by Q; the parents by Q of their population + A.
void conferirPopulacoesEGenitores(const std::vector<std::string>& l, const std::vector<Registro>& rs,
                                  const Solucao& s) {
    conferirRanking(apoio::linhasDaTabela(l, "Seleção de Procedencias"), {s.Q.begin(), s.Q.end()}, media(s), true);
    std::vector<std::pair<std::string, double>> genitores;
    for (const auto& [f, A] : s.A) {
        const auto r = std::find_if(rs.begin(), rs.end(), [&](const Registro& x) { return x.familia == f; });
        genitores.push_back({f, efeito(s.Q, r->populacao) + A});
    }
    conferirRanking(apoio::linhasDaTabela(l, "Seleção de Genitores"), genitores, media(s), false);
}

// ---- the runs ---------------------------------------------------------------------

TEST(ProcedenciasExecucao, Model5AgainstTheMixedModelPackage) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 5, "procedencias05.txt", 'R');
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    const Solucao s = solucao5();
    const double Va = 4 * VFAM5, Vparc = VPARC5, Vproc = VPROC5, R = VRES5, m = media(s), n = 3;
    const double Ve = R - 0.75 * Va, Vf = Va + Vparc + Ve + Vproc;
    ensaios::conferirSecao1(l, {{"   Va          = ", Va},
                                {"   Vparc       = ", Vparc},
                                {"   Vproc       = ", Vproc},
                                {"   Ve          = ", Ve},
                                {"   Vf          = ", Vf},
                                {"   h2a         = ", Va / Vf},
                                {"   c2parc      = ", Vparc / Vf},
                                {"   c2proc      = ", Vproc / Vf},
                                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                                {"   CVgp%       = ", 100 * std::sqrt(0.25 * Va) / m},
                                {"   CVe%        = ", 100 * std::sqrt(Vparc + R / n) / m},
                                {"   Média geral = ", m}});
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(l, "   h2a         = ").substr(36)), std::sqrt(32 * Va / Vf / 60), 1e-4);
    const std::vector<Registro> rs = registros("procedencias05.txt", false);
    conferirPopulacoesEGenitores(l, rs, s);
    conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), rs, s, 0.75 * Va / R, 0.5 * Va / Ve, true);
}

// Given proportions: the plants' weights 0.75·0.4 / (1 - 0.1 - 0.05 - 0.05)
// = 0.375 (model 5) and 0.3 / (0.8 - 0.1) = 3/7 (model 14, the cells' c22
// too); d takes 0.5·Va/Ve from the components the proportions give (Va 4,
// residual 8 or 7).
TEST(ProcedenciasExecucao, GivenProportionsWeights) {
    struct Caso {
        int modelo;
        const char* dados;
        bool celula;
        Solucao s;
        double peso, Vres;
    };
    const std::vector<Caso> casos = {{5, "procedencias05.txt", false, solucao5Dada(), 0.375, 8},
                                     {14, "procedencias14.txt", true, solucao14Dada(), 3.0 / 7, 7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const apoio::Execucao x = rodar(pasta, c.modelo, c.dados, 'B');
        ASSERT_EQ(x.status, 0) << x.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
        EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2          = "), 0.4, 5e-7);
        EXPECT_EQ(apoio::acharRotulo(l, "   c22         = ") >= 0, c.modelo == 14);
        const std::vector<Registro> rs = registros(c.dados, c.celula);
        conferirPopulacoesEGenitores(l, rs, c.s);
        conferirIndividuos(apoio::linhasDaTabela(l, "Seleção de Indivíduos"), rs, c.s, c.peso,
                           0.5 * 4 / (c.Vres - 3), true);
    }
}

// The second report: no section 1, the populations under the section
// heading, the plants' rows without d and g; the heterogeneous-variance
// run's weight comes from the components (0.75·Va/residual), whatever the
// first call left in H2DADO.
TEST(ProcedenciasExecucao, SecondReportOfModel5) {
    PastaTemporaria pasta;
    const apoio::Execucao x = rodar(pasta, 5, "procedencias05.txt", 'B', true);
    ASSERT_EQ(x.status, 0) << x.erro;
    const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    EXPECT_EQ(apoio::acharLinha(l, apoio::TITULO1), -1);
    const int t2 = apoio::acharLinha(l, apoio::TITULO2);
    ASSERT_GE(t2, 0);
    EXPECT_EQ(apoio::acharLinha(l, "Seleção de Procedencias"), t2 + 4);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Procedencias").size(), 5u);
    const auto individuos = apoio::linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_EQ(individuos.size(), 60u);
    for (const std::string& linha : individuos) EXPECT_EQ(campos(linha).size(), 11u);
    EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(), 70u);
}

// A family whose records name two populations would be ranked with one and
// its plants with the other: an input error naming the line, in both
// models' readers.
TEST(ProcedenciasExecucao, FamilyInASecondPopulation) {
    struct Caso {
        int modelo;
        std::string linhas;
    };
    const std::vector<Caso> casos = {
        {5, "P A B\nR1 F1 B1 F1B1 P1 1 10\nR2 F2 B1 F2B1 P2 1 12\nR3 F1 B2 F1B2 P2 1 11\n"},
        {14, "P A B\nR1 F1 B1 F1B1 P1 F1L1 1 10\nR2 F2 B1 F2B1 P2 F2L1 1 12\nR3 F1 B2 F1B2 P2 F1L1 1 11\n"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        pasta.escrever("dados.txt", c.linhas);
        runcontrol::ArquivoParametros p;
        p[1] = "dados.txt";
        p[2] = std::to_string(c.modelo);
        p[4] = "R";
        p[5] = "  1";
        p[6] = "  1";
        p.gravar(pasta / "Tavoram.dad");
        const apoio::Execucao x = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
        EXPECT_NE(x.status, 0);
        const auto erro = apoio::linhasDoArquivo(pasta / "dados.txt.Err");
        ASSERT_FALSE(erro.empty());
        EXPECT_EQ(erro[0], "Erro no arquivo dados.txt, linha 4: a família \"F1\" tem aqui população \"P2\", mas no seu "
                           "primeiro registro população \"P1\"; dê a cada família um código próprio dentro da sua "
                           "população, como P1F03");
    }
}

}  // namespace
