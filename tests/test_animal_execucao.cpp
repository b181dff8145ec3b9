// Whole engine runs of the reduced animal models for males on the balanced
// 16-record trial (4 sires x 2 fixed-effect levels x 2 groups of 2 animals,
// apoio::Y), in the column order of each reader: model 86 with the group in
// the plot column, model 85 with the group as the animal measured twice,
// model 84 without groups. The components follow in closed form from the
// ANOVA mean squares (REML equals them when they are positive). Also the
// second report of the heterogeneous-variance run, and the input errors of
// model 85's reader (an animal under a second sire, a record that cannot be
// read) and its stop on c21 = 0.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "relatorio/Permanentes.h"

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

using apoio::PastaTemporaria;
using apoio::Y;

// The data lines: animal I<n>, sire M<f>, level B<b>, then the group G<f><b>
// where the reader has a column for it, the number k + 1 and y.
std::vector<std::string> linhas(bool grupo) {
    std::vector<std::string> r;
    for (int f = 0; f < apoio::FAM; ++f)
        for (int b = 0; b < apoio::NB; ++b)
            for (int k = 0; k < apoio::NPL; ++k) {
                std::string l = "I" + std::to_string(r.size() + 1) + " M" + std::to_string(f + 1) + " B" +
                                std::to_string(b + 1);
                if (grupo) l += " G" + std::to_string(f + 1) + std::to_string(b + 1);
                r.push_back(l + " " + std::to_string(k + 1) + " " + ensaios::texto(Y[f][b][k]));
            }
    return r;
}

// Sire-model ANOVA of the trial without its groups: sires, levels and a
// residual pooling groups and animals (11 degrees of freedom).
struct SemGrupo {
    double Va, Vres;
};
SemGrupo anovaSemGrupo() {
    const apoio::Anova a = apoio::anova();
    double ssf = 0, ssr = 0, mb[apoio::NB] = {};
    for (int f = 0; f < apoio::FAM; ++f)
        for (int b = 0; b < apoio::NB; ++b)
            for (int k = 0; k < apoio::NPL; ++k) mb[b] += Y[f][b][k] / (apoio::FAM * apoio::NPL);
    for (int f = 0; f < apoio::FAM; ++f) {
        ssf += apoio::NB * apoio::NPL * (a.mediaFamilia[f] - a.media) * (a.mediaFamilia[f] - a.media);
        for (int b = 0; b < apoio::NB; ++b)
            for (int k = 0; k < apoio::NPL; ++k) {
                const double e = Y[f][b][k] - a.mediaFamilia[f] - mb[b] + a.media;
                ssr += e * e;
            }
    }
    const double msf = ssf / 3, msr = ssr / 11;
    return {4 * (msf - msr) / (apoio::NB * apoio::NPL), msr};
}

const std::string CAB3 = "Animal Pai Efeito Grupo Numero Peso";
const std::string CAB2 = "Animal Pai Efeito Numero Peso";

TEST(ModeloAnimalExecucao, AnovaComponentsOfTheBalancedTrial) {
    const apoio::Anova a = apoio::anova();
    const SemGrupo s = anovaSemGrupo();
    const double Va = 4 * a.sf, Vg = a.sp, R = a.se, Ve = R - 0.75 * Va;
    struct Caso {
        int modelo;
        std::vector<std::pair<std::string, double>> linhas;
    };
    const double Vf86 = Va + Vg + Ve, Vf84 = s.Va + s.Vres - 0.75 * s.Va;
    const std::vector<Caso> casos = {
        {86,
         {{"   Va          = ", Va},
          {"   Vfem/mac    = ", Vg},
          {"   Vd          = ", 4 * Vg - Va},
          {"   Ve          = ", Ve},
          {"   Vf          = ", Vf86},
          {"   h2a         = ", Va / Vf86},
          {"   h2g         = ", 4 * Vg / Vf86},
          {"   c2fem/mac   = ", Vg / Vf86},
          {"   Média geral = ", a.media}}},
        {85,
         {{"   Va          = ", Va},
          {"   Vperm       = ", Vg},
          {"   Ve          = ", Ve},
          {"   Vf          = ", Vf86},
          {"   h2a         = ", Va / Vf86},
          {"   r           = ", (Va + Vg) / Vf86},
          {"   c2perm      = ", Vg / Vf86},
          {"   Média geral = ", a.media}}},
        {84,
         {{"   Va          = ", s.Va},
          {"   Ve          = ", s.Vres - 0.75 * s.Va},
          {"   Vf          = ", Vf84},
          {"   h2a         = ", s.Va / Vf84},
          {"   Média geral = ", a.media}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const ensaios::Resultado r = ensaios::rodar(pasta, c.modelo, c.modelo == 84 ? CAB2 : CAB3, linhas(c.modelo != 84));
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        ASSERT_NO_FATAL_FAILURE(ensaios::conferirSecao1(r.relatorio, c.linhas));
        // The sires ranked as their means (balanced: the BLUPs keep the
        // order of the sire means 13, 12.75, 13.25, 9.75).
        const auto sires = apoio::linhasDaTabela(r.relatorio, "Seleção de Genitores");
        ASSERT_EQ(sires.size(), 4u);
        const char* ordem[] = {"M3", "M1", "M2", "M4"};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(apoio::campos(sires[k])[1], ordem[k]);
        // One row per animal (8 in model 85, where each is measured twice).
        EXPECT_EQ(apoio::linhasDaTabela(r.relatorio, "Seleção de Indivíduos").size(), c.modelo == 85 ? 8u : 16u);
    }
}

// The second report: section 1 in its given form with the proportions the
// solution left (h2 = Va/Vf, and c2 or c21 its share), the same tables.
TEST(ModeloAnimalExecucao, SecondReport) {
    const apoio::Anova a = apoio::anova();
    const double Va = 4 * a.sf, Vg = a.sp, Vf = Va + Vg + a.se - 0.75 * Va;
    struct Caso {
        int modelo;
        std::string rotulo;
    };
    for (const Caso& c : std::vector<Caso>{{86, "   c2          = "}, {85, "   c21         = "}}) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        std::map<int, std::string> registros = ensaios::PROPORCOES;
        registros[23] = "S";
        const ensaios::Resultado r = ensaios::rodar(pasta, c.modelo, CAB3, linhas(true), 'R', registros);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        const auto l = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
        EXPECT_GE(apoio::acharLinha(l, apoio::TITULO1), 0);
        EXPECT_NEAR(apoio::valorDoRotulo(l, "   h2          = "), Va / Vf, 2e-5);
        EXPECT_NEAR(apoio::valorDoRotulo(l, c.rotulo), Vg / Vf, 2e-5);
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção de Genitores").size(), 4u);
        EXPECT_EQ(apoio::linhasDaTabela(l, "Seleção com Sobreposição de Gerações").size(), c.modelo == 85 ? 12u : 20u);
    }
}

// Model 85's reader: an animal under a second sire, and a record it cannot
// read, are input errors naming the line (exit 1, no report kept); c21 = 0
// with given proportions stops with the grouping's message after section 1,
// which holds: the report keeps it and ends with the message, and the run
// puts its outputs in place and ends as incomplete (exit 2). Each message in
// the error file.
TEST(ModeloAnimalExecucao, Model85InputErrorsAndStops) {
    struct Caso {
        const char* caso;
        std::vector<std::string> linhas;
        char metodo;
        std::string erro;
        int status = 1;
    };
    std::vector<std::string> boas = linhas(true);
    std::vector<std::string> outroPai = boas;
    outroPai[5] = "I6 M2 B1 G12 2 12.0000";
    std::vector<std::string> ilegivel = boas;
    ilegivel[9] = "I10 M3 B1 G31 2 abc";
    const std::vector<Caso> casos = {
        {"second sire", outroPai, 'R',
         "Erro no arquivo ensaio.txt, linha 7: o indivíduo \"G12\" tem aqui família \"M2\", mas no seu primeiro "
         "registro família \"M1\"; dê a cada indivíduo um código próprio dentro da sua família, como F03I2"},
        {"unreadable", ilegivel, 'R', "Erro no arquivo ensaio.txt, linha 11: o campo 6 (\"abc\") não é um número"},
        {"c21 0", boas, 'B', permanentes::PESONAOFINITO, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        PastaTemporaria pasta;
        std::map<int, std::string> registros = ensaios::PROPORCOES;
        registros[9] = "0.0";
        const ensaios::Resultado r = ensaios::rodar(pasta, 85, CAB3, c.linhas, c.metodo, registros);
        EXPECT_EQ(r.execucao.status, c.status);
        ASSERT_FALSE(r.erro.empty());
        EXPECT_EQ(r.erro.back(), c.erro);
        if (c.status == 1) {
            EXPECT_TRUE(r.relatorio.empty());
            continue;
        }
        // Section 1 with the given proportions, then three empty lines and
        // the message; none of section 2.
        EXPECT_EQ(apoio::valorDoRotulo(r.relatorio, "   c21         = "), 0.0);
        ASSERT_GE(r.relatorio.size(), 4u);
        EXPECT_EQ(r.relatorio.back(), c.erro);
        for (std::size_t k = r.relatorio.size() - 4; k + 1 < r.relatorio.size(); ++k) EXPECT_EQ(r.relatorio[k], "");
        EXPECT_LT(apoio::acharLinha(r.relatorio, "2. Componentes de Média ( BLUP Individual ) "), 0);
        EXPECT_EQ(pasta.arquivos(),
                  (std::set<std::string>{"Tavoram.dad", "ensaio.txt", "ensaio.txt.Err", "ensaio_V01.Res",
                                         "ensaio_V01.Dev", "ensaio_V01.Efe", "ensaio_V01.Het"}));
    }
}

}  // namespace
