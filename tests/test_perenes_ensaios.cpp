// Whole engine runs of the repeated-measures progeny models on small
// balanced trials: every plant measured twice, its components following in
// closed form from the ANOVA mean squares (REML equals them when they are
// positive); models 67 and 154 on the same data; a plant code in two
// families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using ensaios::conferirSecao1;
using ensaios::Gerador;
using ensaios::rodar;

// F families at L sites of nb blocks each, one plot per family and block, n
// plants per plot, every plant measured m times:
//   y = site-block + family + family-by-site + plot + plant + e.
// The code columns: individual, family, block, plot, plant, then the
// family-by-site cell (`celula`, the factor-5 level of the several-site
// models), the population (`populacao`: two groups of families within each
// block, grouped anew in every block, so the column is also the incomplete
// block of a lattice),
// or the incomplete block (`blocoIncompleto`, here the block itself: a
// column the given-proportion run reads), as asked.
struct Colunas {
    bool celula = false, populacao = false, blocoIncompleto = false;
};
struct Perene {
    std::vector<std::string> linhas;  // data lines after the header
    double Va = 0, Vparc = 0, Vperm = 0, Vint = 0, Vres = 0, media = 0;
    int F = 0, plantas = 0, registros = 0;
};

Perene ensaio(unsigned semente, int F, int L, int nb, int n, int m, Colunas colunas) {
    Gerador g(semente);
    const int B = L * nb;  // site-blocks
    std::vector<double> bloco(B);
    for (auto& v : bloco) v = 2 * g.normal();
    std::vector<double> y(F * B * n * m);
    auto at = [&](int f, int b, int k, int r) -> double& { return y[((f * B + b) * n + k) * m + r]; };
    for (int f = 0; f < F; ++f) {
        const double fam = 0.6 * g.normal();
        for (int l = 0; l < L; ++l) {
            const double fl = L > 1 ? 0.4 * g.normal() : 0.0;
            for (int b = l * nb; b < (l + 1) * nb; ++b) {
                const double parc = 0.5 * g.normal();
                for (int k = 0; k < n; ++k) {
                    const double planta = 0.9 * g.normal();
                    for (int r = 0; r < m; ++r)
                        at(f, b, k, r) = ensaios::arredondar(30 + bloco[b] + fam + fl + parc + planta + 1.5 * g.normal());
                }
            }
        }
    }
    const ensaios::SomasDeQuadrados ss = ensaios::somasDeQuadrados(y, F, L, nb, n, m);
    // E(MSe) = se; E(MSplanta) = se + m sq; E(MSparc) = se + m sq + n m sc;
    // E(MSfl) = E(MSparc) + nb n m sfl; E(MSfam) = E(MSfl) + L nb n m sf
    // (one site: no cell term); Va = 4 sf (half-sibs).
    const double mse = ss.residuo / (F * B * n * (m - 1)), msk = ss.unidades / (F * B * (n - 1)),
                 msp = ss.parcelas / (L * (F - 1) * (nb - 1)), msf = ss.familias / (F - 1);
    const double msfl = L > 1 ? ss.celulas / ((F - 1) * (L - 1)) : msp;
    Perene e;
    e.Vres = mse;
    e.Vperm = (msk - mse) / m;
    e.Vparc = (msp - msk) / (n * m);
    e.Vint = (msfl - msp) / (nb * n * m);
    e.Va = 4 * (msf - msfl) / (L * nb * n * m);
    e.media = ss.media;
    e.F = F;
    e.plantas = F * B * n;
    e.registros = F * B * n * m;
    // Measures in turn: all plants once, then all plants again.
    for (int r = 0; r < m; ++r)
        for (int f = 0; f < F; ++f)
            for (int b = 0; b < B; ++b)
                for (int k = 0; k < n; ++k) {
                    const std::string fc = "F" + std::to_string(f + 1);
                    const std::string bc = "B" + std::to_string(b + 1);
                    const std::string parcela = fc + bc;
                    std::string l = "I" + std::to_string(e.linhas.size() + 1) + " " + fc + " " + bc + " " + parcela +
                                    " " + parcela + "K" + std::to_string(k + 1);
                    if (colunas.celula) l += " " + fc + "L" + std::to_string(b / nb + 1);
                    if (colunas.populacao) l += " " + bc + ((f >> (b % 3)) % 2 == 0 ? "POP1" : "POP2");
                    if (colunas.blocoIncompleto) l += " " + bc;
                    e.linhas.push_back(l + " " + std::to_string(k + 1) + " " + ensaios::texto(at(f, b, k, r)));
                }
    return e;
}

Perene positivo(int F, int L, int nb, int n, int m, Colunas colunas) {
    for (unsigned s = 1;; ++s) {
        Perene e = ensaio(s, F, L, nb, n, m, colunas);
        if (e.Va > 0.1 && e.Vparc > 0.05 && e.Vperm > 0.1 && (L == 1 || e.Vint > 0.05) && e.Vres > 0.75 * e.Va)
            return e;
    }
}

const std::string CABECALHO4 = "Individuo Familia Bloco Parcela Planta Arvore Altura";
const std::string CABECALHO5 = "Individuo Familia Bloco Parcela Planta Populacao Arvore Altura";
const std::string CABECALHO6 = "Individuo Familia Bloco Parcela Planta Celula BlocoInc Arvore Altura";

// Model 8 on 8 families in 3 blocks, 2 plants per plot, each measured twice.
TEST(MedidasRepetidasEnsaios, AnovaComponentsOfModel8) {
    const Perene e = positivo(8, 1, 3, 2, 2, {});
    PastaTemporaria pasta;
    const ensaios::Resultado r = rodar(pasta, 8, CABECALHO4, e.linhas);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const double Ve = e.Vres - 0.75 * e.Va;
    const double Vf = e.Va + e.Vparc + Ve + e.Vperm;
    conferirSecao1(r.relatorio, {{"   Va          = ", e.Va},
                                 {"   Vparc       = ", e.Vparc},
                                 {"   Vperm       = ", e.Vperm},
                                 {"   Ve          = ", Ve},
                                 {"   Vf          = ", Vf},
                                 {"   h2a         = ", e.Va / Vf},
                                 {"   r           = ", 1 - Ve / Vf},
                                 {"   c2parc      = ", e.Vparc / Vf},
                                 {"   c2perm      = ", e.Vperm / Vf},
                                 {"   Média geral = ", e.media}});
    // The standard error of r counts the 96 records.
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(r.relatorio, "   r           = ").substr(36)),
                std::sqrt(8 * (1 - Ve / Vf) / e.registros), 1e-4);
    // The efficiency table: row 2 from h2a and r.
    const double h2a = e.Va / Vf, rr = 1 - Ve / Vf;
    const int ef = acharLinha(r.relatorio, "Eficiencia do uso de m medidas");
    ASSERT_GT(ef, apoio::acharRotulo(r.relatorio, "   Média geral = "));
    const std::string linha2 = r.relatorio[ef + 5];
    EXPECT_NEAR(std::stod(linha2.substr(7, 15)), 2 * h2a / (1 + rr), 2e-6);
    EXPECT_NEAR(std::stod(linha2.substr(52, 15)), std::sqrt(2 / (1 + rr)), 2e-6);
    // One row per plant, per family, and both together; the last table ends the report.
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.plantas));
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores").size(), static_cast<size_t>(e.F));
    const auto ambas = apoio::linhasDaTabela(r.relatorio, "Seleção com Sobreposição de Gerações");
    EXPECT_EQ(ambas.size(), static_cast<size_t>(e.F + e.plantas));
    EXPECT_EQ(r.relatorio.back(), ambas.back());
    // The last Ganho of the parents is the mean of A, which sums to 0 over
    // the families of a balanced trial.
    EXPECT_NEAR(std::stod(apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores").back().substr(27, 10)), 0.0,
                1e-4);
    EXPECT_TRUE(fs::exists(pasta / "ensaio_V01.Fam"));
}

// Model 65 on 6 families at 2 sites of 2 blocks, 2 plants per plot, each
// measured twice: the family-by-site component joins the closed form.
TEST(MedidasRepetidasEnsaios, AnovaComponentsOfModel65) {
    const Perene e = positivo(6, 2, 2, 2, 2, {.celula = true});
    PastaTemporaria pasta;
    const ensaios::Resultado r = rodar(pasta, 65, CABECALHO5, e.linhas);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const double Ve = e.Vres - 0.75 * e.Va;
    const double Vf = e.Va + e.Vparc + e.Vperm + e.Vint + Ve;
    conferirSecao1(r.relatorio, {{"   Va          = ", e.Va},
                                 {"   Vparc       = ", e.Vparc},
                                 {"   Vperm       = ", e.Vperm},
                                 {"   Vint        = ", e.Vint},
                                 {"   Ve          = ", Ve},
                                 {"   Vf          = ", Vf},
                                 {"   h2a         = ", e.Va / Vf},
                                 {"   c2parc      = ", e.Vparc / Vf},
                                 {"   c2perm      = ", e.Vperm / Vf},
                                 {"   c2int       = ", e.Vint / Vf},
                                 {"   rgloc       = ", e.Va / (e.Va + 4 * e.Vint)},
                                 {"   r           = ", 1 - Ve / Vf},
                                 {"   Média geral = ", e.media}});
    EXPECT_EQ(acharLinha(r.relatorio, "Eficiencia do uso de m medidas"), -1);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.plantas));
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção com Sobreposição de Gerações").size(),
              static_cast<size_t>(e.F + e.plantas));
}

// Model 73 with given proportions (one pass): the given lines, and every
// plant and family ranked.
TEST(MedidasRepetidasEnsaios, GivenProportionsOfModel73) {
    const Perene e = positivo(6, 2, 2, 2, 2, {.celula = true, .blocoIncompleto = true});
    PastaTemporaria pasta;
    const ensaios::Resultado r = rodar(pasta, 73, CABECALHO6, e.linhas, 'B');
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
    const int t = acharLinha(r.relatorio, TITULO1);
    ASSERT_GE(t, 0);
    EXPECT_EQ(r.relatorio[t + 2], "   h2          =        0.300000");
    EXPECT_EQ(r.relatorio[t + 3], "   c2          =        0.050000");
    EXPECT_EQ(r.relatorio[t + 4], "   c21         =        0.200000");
    EXPECT_EQ(r.relatorio[t + 5], "   c22         =        0.050000");
    EXPECT_EQ(apoio::acharRotulo(r.relatorio, "   Média geral = ", t), t + 6);
    EXPECT_EQ(acharLinha(r.relatorio, TITULO2), t + 10);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.plantas));
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores").size(), static_cast<size_t>(e.F));
}

// Models 67 and 154 on one trial whose factor-5 levels are two groups in
// each replicate (67's incomplete blocks): 67 reads it; in 154 factor 5 is
// the population a family comes from, so family F1, in population B1POP1 on
// lines 2 and 3, stops the run on line 4, where it comes in population
// B2POP1. With each family's population written once for all its records
// (two populations), 154 reads the same records and ranks the two.
TEST(MedidasRepetidasEnsaios, Models67And154ShareTheirLines) {
    const Perene e = positivo(8, 1, 3, 2, 2, {.populacao = true});
    PastaTemporaria a, b, c;
    const ensaios::Resultado r67 = rodar(a, 67, CABECALHO5, e.linhas);
    ASSERT_EQ(r67.execucao.status, 0) << r67.execucao.erro;
    EXPECT_GE(acharLinha(r67.relatorio, "Seleção de Indivíduos"), 0);
    EXPECT_EQ(acharLinha(r67.relatorio, "Seleção de Procedencias"), -1);
    const ensaios::Resultado quebra = rodar(b, 154, CABECALHO5, e.linhas);
    EXPECT_EQ(quebra.execucao.status, 1);
    const std::string mensagem =
        "Erro no arquivo ensaio.txt, linha 4: a família \"F1\" tem aqui população \"B2POP1\", mas no seu primeiro "
        "registro população \"B1POP1\"; dê a cada família um código próprio dentro da sua população, como P1F03";
    EXPECT_NE(std::find(quebra.erro.begin(), quebra.erro.end(), mensagem), quebra.erro.end());
    std::vector<std::string> porFamilia;  // factor 5: POP1 for the odd families, POP2 for the even
    for (const std::string& l : e.linhas) {
        std::vector<std::string> campos = apoio::campos(l);
        campos[5] = std::stoi(campos[1].substr(1)) % 2 == 1 ? "POP1" : "POP2";
        porFamilia.push_back(apoio::juntar(campos));
    }
    const ensaios::Resultado r154 = rodar(c, 154, CABECALHO5, porFamilia);
    ASSERT_EQ(r154.execucao.status, 0) << r154.execucao.erro;
    EXPECT_EQ(apoio::linhasDaTabela(r154.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.plantas));
    EXPECT_EQ(apoio::linhasDaTabela(r154.relatorio, "Seleção de Procedencias").size(), 2u);
}

// A plant code is one plant of one family: in a repeated-measures model a
// code that comes back with another family stops the run naming the line;
// a model whose factor 4 is a family-by-location cell reads the same file.
TEST(MedidasRepetidasEnsaios, PlantCodeInTwoFamilies) {
    const std::vector<std::string> linhas = {
        "I1 F1 B1 P1 K1 1 10.5", "I2 F2 B1 P2 K2 1 11.0", "I3 F2 B1 P2 K1 1 12.0", "I4 F1 B1 P1 K1 1 10.0",
        "I5 F2 B1 P2 K2 1 11.5"};
    struct Caso {
        int modelo;
        bool para;
    };
    for (const Caso& c : {Caso{8, true}, Caso{4, false}}) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const ensaios::Resultado r = rodar(pasta, c.modelo, CABECALHO4, linhas);
        const std::string mensagem =
            "Erro no arquivo ensaio.txt, linha 4: o indivíduo \"K1\" tem aqui família \"F2\" e parcela \"P2\", mas no "
            "seu primeiro registro família \"F1\" e parcela \"P1\"; dê a cada indivíduo um código próprio dentro da "
            "sua família e da sua parcela, como F03P1I2";
        const bool achou = std::find(r.erro.begin(), r.erro.end(), mensagem) != r.erro.end();
        EXPECT_EQ(achou, c.para);
        if (c.para) {
            EXPECT_NE(r.execucao.status, 0);
            EXPECT_NE(r.execucao.erro.find(mensagem), std::string::npos);
        }
    }
}

}  // namespace
