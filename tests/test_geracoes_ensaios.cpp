// Whole engine runs of the inbred-generation models on small balanced
// trials whose components follow in closed form from the ANOVA mean squares
// (REML equals them when they are positive): 170 to 175 with plants
// measured twice, 176 to 179 with one measure per plant; the generations of
// one group on the same data; the genotypic-value file of 170 to 175 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using ensaios::conferirSecao1;
using ensaios::rodar;

// F families, L fixed sites (or fixed blocks) with nb random blocks each,
// one plot per family and block, n units per plot (plants, or the factor-4
// levels of 176 to 179), m records per unit:
//   y = site + block + family + family-by-site + plot + unit + e.
// With nb = 1 there is no random block and no family-by-site cell apart
// from the plot: the design of 176 to 179, L the fixed blocks.
struct Ensaio {
    std::vector<std::string> linhas;  // data lines after the header
    double Va = 0, Vparc = 0, Vperm = 0, Vint = 0, Vbloc = 0, Ve = 0, media = 0;
    int F = 0, unidades = 0, registros = 0;
};

Ensaio gerar(unsigned semente, int F, int L, int nb, int n, int m) {
    ensaios::Gerador g(semente);
    const int B = L * nb;
    std::vector<double> efeitoBloco(B);
    for (int b = 0; b < B; ++b) efeitoBloco[b] = 3.0 * (b / nb) + (nb > 1 ? 0.8 * g.normal() : 0.0);
    std::vector<double> y(F * B * n * m);
    auto at = [&](int f, int b, int k, int r) -> double& { return y[((f * B + b) * n + k) * m + r]; };
    for (int f = 0; f < F; ++f) {
        const double fam = 0.7 * g.normal();
        for (int l = 0; l < L; ++l) {
            const double fl = nb > 1 ? 0.5 * g.normal() : 0.0;
            for (int b = l * nb; b < (l + 1) * nb; ++b) {
                const double parc = 0.5 * g.normal();
                for (int k = 0; k < n; ++k) {
                    const double unidade = 0.9 * g.normal();
                    for (int r = 0; r < m; ++r)
                        at(f, b, k, r) =
                            ensaios::arredondar(30 + efeitoBloco[b] + fam + fl + parc + unidade + 1.2 * g.normal());
                }
            }
        }
    }
    const ensaios::SomasDeQuadrados ss = ensaios::somasDeQuadrados(y, F, L, nb, n, m);
    // E(MSe) = se; E(MSunit) = se + m sq; E(MSplot) = se + m sq + n m sc;
    // E(MSfl) = E(MSplot) + nb n m sp; E(MSfam) = E(MSfl) + L nb n m sa;
    // E(MSblock) = E(MSplot) + F n m su. With nb = 1 the plot is the cell:
    // MSplot is MSfl and there is no sp nor su.
    const double mse = ss.residuo / (F * B * n * (m - 1)), msk = ss.unidades / (F * B * (n - 1)),
                 msf = ss.familias / (F - 1), msfl = ss.celulas / ((F - 1) * (L - 1));
    const double msp = nb > 1 ? ss.parcelas / (L * (F - 1) * (nb - 1)) : msfl;
    const double msb = nb > 1 ? ss.blocos / (L * (nb - 1)) : msp;
    Ensaio e;
    e.Ve = mse;
    e.Vperm = (msk - mse) / m;
    e.Vparc = (msp - msk) / (n * m);
    e.Vint = (msfl - msp) / (nb * n * m);
    e.Vbloc = (msb - msp) / (F * n * m);
    e.Va = (msf - msfl) / (L * nb * n * m);
    e.media = ss.media;
    e.F = F;
    e.unidades = F * B * n;
    e.registros = F * B * n * m;
    // Records in turn: every unit's first record, then every unit's second.
    for (int r = 0; r < m; ++r)
        for (int f = 0; f < F; ++f)
            for (int b = 0; b < B; ++b)
                for (int k = 0; k < n; ++k) {
                    const std::string fc = "F" + std::to_string(f + 1);
                    const std::string sc = "S" + std::to_string(b / nb + 1);
                    const std::string bc = sc + "B" + std::to_string(b % nb + 1);
                    const std::string parcela = fc + bc;
                    std::string l = "I" + std::to_string(e.linhas.size() + 1) + " " + fc + " " +
                                    (nb > 1 ? sc : bc) + " " + parcela + " " + parcela + "K" + std::to_string(k + 1);
                    if (nb > 1) l += " " + fc + sc + " " + bc;  // the family-by-site cell, the random block
                    e.linhas.push_back(l + " " + std::to_string(r * n + k + 1) + " " + ensaios::texto(at(f, b, k, r)));
                }
    return e;
}

Ensaio positivo(int F, int L, int nb, int n, int m) {
    for (unsigned s = 1;; ++s) {
        Ensaio e = gerar(s, F, L, nb, n, m);
        if (e.Va > 0.1 && e.Vparc > 0.05 && e.Vperm > 0.1 && e.Ve > 0.1 &&
            (nb == 1 || (e.Vint > 0.05 && e.Vbloc > 0.05)))
            return e;
    }
}

// 170 to 175: 6 families at 2 sites of 3 random blocks, 2 plants per plot,
// each measured twice (144 records).
const Ensaio& repetidas() {
    static const Ensaio e = positivo(6, 2, 3, 2, 2);
    return e;
}
// 176 to 179: 6 families in 3 blocks, 2 factor-4 levels per plot, 2 plants
// in each (72 records).
const Ensaio& umaMedida() {
    static const Ensaio e = positivo(6, 3, 1, 2, 2);
    return e;
}
const std::string CABECALHO6 = "Individuo Familia Local Parcela Planta Celula Bloco Arvore Altura";
const std::string CABECALHO4 = "Individuo Familia Bloco Parcela Fator4 Arvore Altura";
// The starting proportions, factor 6's (record 12) too: a factor whose
// proportion is 0 is left out of the equations.
const std::map<int, std::string> PROPORCOES = {{7, "0.30"}, {8, "0.05"}, {9, "0.20"},
                                              {10, "0.05"}, {11, "0.05"}, {12, "0.05"}};

// The lines of section 1 and the tables, from the section-1 heading on.
std::vector<std::string> desde(const std::vector<std::string>& l, const std::string& titulo) {
    const int i = acharLinha(l, titulo);
    return i >= 0 ? std::vector<std::string>(l.begin() + i, l.end()) : std::vector<std::string>{};
}

// Model 172 (S2, coefficient 0.167): every component at its ANOVA value,
// the parameters formed from them, one row per plant and per family, and
// the genotypic-value file.
TEST(GeracoesEnsaios, AnovaComponentsOfModel172) {
    const Ensaio& e = repetidas();
    PastaTemporaria pasta;
    const ensaios::Resultado r = rodar(pasta, 172, CABECALHO6, e.linhas, 'R', PROPORCOES);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro << apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
    const double c = 0.16699999570846558;
    const double Vf = e.Va + e.Vparc + e.Vperm + e.Vint + e.Ve + e.Vbloc, Vat = (1 + c) * e.Va;
    conferirSecao1(r.relatorio, {{"   Vat         = ", Vat},
                                 {"   Vparc       = ", e.Vparc},
                                 {"   Vperm       = ", e.Vperm},
                                 {"   Vint        = ", e.Vint},
                                 {"   Vbloc       = ", e.Vbloc},
                                 {"   Ve          = ", e.Ve},
                                 {"   Vf          = ", Vf},
                                 {"   h2a         = ", e.Va / Vf},
                                 {"   h2ad        = ", c * e.Va / (e.Ve + e.Vperm)},
                                 {"   h2atc       = ", Vat / (e.Ve + Vat)},
                                 {"   c2parc      = ", e.Vparc / Vf},
                                 {"   c2perm      = ", e.Vperm / Vf},
                                 {"   c2int       = ", e.Vint / Vf},
                                 {"   c2bloc      = ", e.Vbloc / Vf},
                                 // What a plant keeps over its measures: not the interaction.
                                 {"   r           = ", (e.Va + e.Vparc + e.Vperm + e.Vbloc) / Vf},
                                 {"   rgmed       = ", e.Va / (e.Va + e.Vint)},
                                 {"   Média geral = ", e.media}});
    // The standard error of h2a counts the 144 records.
    EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(r.relatorio, "   h2a         = ").substr(36)),
                std::sqrt(8 * (e.Va / Vf) / e.registros), 1e-4);
    EXPECT_GE(acharLinha(r.relatorio, TITULO2), 0);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), static_cast<size_t>(e.unidades));
    const auto genitores = apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores");
    EXPECT_EQ(genitores.size(), static_cast<size_t>(e.F));
    EXPECT_EQ(r.relatorio.back(), genitores.back());
    // The families' effects sum to 0 in a balanced trial: the last Ganho is 0.
    EXPECT_NEAR(std::stod(apoio::campos(genitores.back())[3]), 0.0, 1e-4);
    EXPECT_TRUE(fs::exists(pasta / "ensaio_V01.Fam"));
}

// The six generations on one trial: the same lines but for Vat, h2ad and
// h2atc, and the same family table; model 170's Vat is twice Va.
TEST(GeracoesEnsaios, RepeatedMeasuresGenerationsShareTheirLines) {
    const Ensaio& e = repetidas();
    std::vector<std::string> primeiro;
    const std::vector<std::string> proprias = {"   Vat         = ", "   h2ad        = ", "   h2atc       = "};
    auto semProprias = [&](std::vector<std::string> l) {
        l.erase(std::remove_if(l.begin(), l.end(),
                               [&](const std::string& x) {
                                   for (const auto& p : proprias)
                                       if (x.compare(0, p.size(), p) == 0) return true;
                                   return false;
                               }),
                l.end());
        const int t = acharLinha(l, "Seleção de Indivíduos");
        const int g = acharLinha(l, "Seleção de Genitores");
        if (t >= 0 && g > t) l.erase(l.begin() + t, l.begin() + g);  // the plants' values follow the coefficient
        return l;
    };
    for (int modelo = 170; modelo <= 175; ++modelo) {
        SCOPED_TRACE(modelo);
        PastaTemporaria pasta;
        const ensaios::Resultado r = rodar(pasta, modelo, CABECALHO6, e.linhas, 'R', PROPORCOES);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro << apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
        if (modelo == 170) {
            EXPECT_NEAR(apoio::valorDoRotulo(r.relatorio, "   Vat         = "), 2 * e.Va, 2e-5);
        }
        const std::vector<std::string> l = semProprias(desde(r.relatorio, TITULO1));
        ASSERT_FALSE(l.empty());
        if (primeiro.empty())
            primeiro = l;
        else
            EXPECT_EQ(l, primeiro);
    }
}

// Models 176 to 179: Vg, V2, V21 and Ve at their ANOVA values, the report
// ending with the progeny table, no genotypic-value file; the four
// generations the same but for h2ad and the individuals' values.
TEST(GeracoesEnsaios, AnovaComponentsOfTheOneMeasureGenerations) {
    const Ensaio& e = umaMedida();
    const double coef[] = {0.16699999570846558, 0.07100000232458115, 0.032999999821186066, 0.01600000075995922};
    std::vector<std::string> primeiro;
    for (int modelo = 176; modelo <= 179; ++modelo) {
        SCOPED_TRACE(modelo);
        PastaTemporaria pasta;
        const ensaios::Resultado r = rodar(pasta, modelo, CABECALHO4, e.linhas, 'R', PROPORCOES);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro << apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
        const double Vf = e.Va + e.Vparc + e.Ve + e.Vperm;
        conferirSecao1(r.relatorio, {{"   Vg          = ", e.Va},
                                     {"   V2          = ", e.Vparc},
                                     {"   V21         = ", e.Vperm},
                                     {"   Ve          = ", e.Ve},
                                     {"   Vf          = ", Vf},
                                     {"   h2a         = ", e.Va / Vf},
                                     {"   c2          = ", e.Vparc / Vf},
                                     {"   c21         = ", e.Vperm / Vf},
                                     {"   h2ad        = ", coef[modelo - 176] * e.Va / e.Ve},
                                     {"   Media geral = ", e.media}});
        EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Selecao de Individuos ( Valor Aditivo )").size(),
                  static_cast<size_t>(e.registros));
        const auto progenies = apoio::linhasDaTabela(r.relatorio, "Selecao de Progenies");
        ASSERT_EQ(progenies.size(), static_cast<size_t>(e.F));
        EXPECT_EQ(r.relatorio.back(), progenies.back());
        EXPECT_NEAR(std::stod(apoio::campos(progenies.back())[3]), 0.0, 1e-4);
        EXPECT_FALSE(fs::exists(pasta / "ensaio_V01.Fam"));
        std::vector<std::string> l = desde(r.relatorio, TITULO1);
        l.erase(std::remove_if(l.begin(), l.end(),
                               [](const std::string& x) { return x.rfind("   h2ad        = ", 0) == 0; }),
                l.end());
        const int t = acharLinha(l, "Selecao de Individuos ( Valor Aditivo )");
        const int p = acharLinha(l, "Selecao de Progenies");
        ASSERT_TRUE(t >= 0 && p > t);
        l.erase(l.begin() + t, l.begin() + p);
        if (primeiro.empty())
            primeiro = l;
        else
            EXPECT_EQ(l, primeiro);
    }
}

// Given proportions through the engine (one pass): model 177's three
// proportions and the mean, and every plant and progeny ranked.
TEST(GeracoesEnsaios, GivenProportionsOfModel177) {
    const Ensaio& e = umaMedida();
    PastaTemporaria pasta;
    const ensaios::Resultado r = rodar(pasta, 177, CABECALHO4, e.linhas, 'B', PROPORCOES);
    ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro << apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
    const int t = acharLinha(r.relatorio, TITULO1);
    ASSERT_GE(t, 0);
    EXPECT_EQ(r.relatorio[t + 2], "   h2          =        0.300000");
    EXPECT_EQ(r.relatorio[t + 3], "   c2          =        0.050000");
    EXPECT_EQ(r.relatorio[t + 4], "   c21         =        0.200000");
    EXPECT_EQ(apoio::acharRotulo(r.relatorio, "   Media geral = ", t), t + 5);
    EXPECT_EQ(acharLinha(r.relatorio, TITULO2), t + 9);
    EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Selecao de Progenies").size(), static_cast<size_t>(e.F));
}

}  // namespace
