// Whole engine runs of the analysis-of-variance models on small balanced
// trials, whose mean squares the test computes itself from the data: REML
// equals the ANOVA estimates when they are positive, so the components, the
// rebuilt table (each row's mean square is a mean square of the data on the
// table's scale), the means and the ranking all follow in closed form.
// Models 121 and 122 run on unbalanced trials against an independent
// mixed-model package (tests/data/anova/lme4_modelo121_122.R made the trials
// and the numbers kept here). Also: the given-proportion report, the
// repetitions that models 156 and 157 read from the family column (one
// integer in every record, else an input error naming the line), and the
// second report of the heterogeneous-variance run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::acharRotulo;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using ensaios::texto;

const std::string CABECALHO = "       FV         GL         SQ         QM          F";

double quadrado(double x) { return x * x; }

// ---- a balanced two-way trial and its mean squares ---------------------------------

// a levels of the first factor (written in the family column) crossed with
// b levels of the second (the block column), n records per cell. With
// `parcelas` the cell is a plot of its own (a plot column after the block).
struct Cruzado {
    int a = 0, b = 0, n = 0;
    std::vector<double> y;  // y[(i*b + j)*n + k], as written to the data file
    double media = 0;
    std::vector<double> mediaA, mediaB, mediaCelula;
    double QMa = 0, QMb = 0, QMab = 0, QMdentro = 0;  // QMab is the residual when n = 1
    double SQb = 0;

    double valor(int i, int j, int k) const { return y[static_cast<std::size_t>((i * b + j) * n + k)]; }
};

// y = 20 + f(i) + g(j) + c(ij) + e, each effect with the spread given.
Cruzado gerar(unsigned semente, int a, int b, int n, double dpA, double dpB, double dpCelula, double dpE = 1.0) {
    ensaios::Gerador g(semente);
    Cruzado t;
    t.a = a, t.b = b, t.n = n;
    std::vector<double> fa(a), fb(b);
    for (double& v : fa) v = dpA * g.normal();
    for (double& v : fb) v = dpB * g.normal();
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < b; ++j) {
            const double c = dpCelula * g.normal();
            for (int k = 0; k < n; ++k) t.y.push_back(ensaios::arredondar(20 + fa[i] + fb[j] + c + dpE * g.normal()));
        }
    t.mediaA.assign(a, 0);
    t.mediaB.assign(b, 0);
    t.mediaCelula.assign(a * b, 0);
    const double N = a * b * n;
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < b; ++j)
            for (int k = 0; k < n; ++k) {
                const double v = t.valor(i, j, k);
                t.media += v / N;
                t.mediaA[i] += v / (b * n);
                t.mediaB[j] += v / (a * n);
                t.mediaCelula[i * b + j] += v / n;
            }
    double SQa = 0, SQab = 0, SQd = 0;
    for (int i = 0; i < a; ++i) SQa += b * n * quadrado(t.mediaA[i] - t.media);
    for (int j = 0; j < b; ++j) t.SQb += a * n * quadrado(t.mediaB[j] - t.media);
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < b; ++j) {
            SQab += n * quadrado(t.mediaCelula[i * b + j] - t.mediaA[i] - t.mediaB[j] + t.media);
            for (int k = 0; k < n; ++k) SQd += quadrado(t.valor(i, j, k) - t.mediaCelula[i * b + j]);
        }
    t.QMa = SQa / (a - 1);
    t.QMb = t.SQb / (b - 1);
    t.QMab = SQab / ((a - 1) * (b - 1));
    t.QMdentro = n > 1 ? SQd / (a * b * (n - 1)) : 0.0;
    return t;
}

// The data lines: record, first factor ("F<i>" or `codigoA`), second factor
// ("B<j>"), the plot of the cell when asked, the tree, the trait.
std::vector<std::string> linhasDados(const Cruzado& t, bool parcelas, const std::string& codigoA = "") {
    std::vector<std::string> linhas;
    int r = 0;
    for (int i = 0; i < t.a; ++i)
        for (int j = 0; j < t.b; ++j)
            for (int k = 0; k < t.n; ++k) {
                std::string l = "R" + std::to_string(++r) + " " +
                                (codigoA.empty() ? "F" + std::to_string(i + 1) : codigoA) + " B" + std::to_string(j + 1);
                if (parcelas) l += " P" + std::to_string(i + 1) + "_" + std::to_string(j + 1);
                l += " " + std::to_string(k + 1) + " " + texto(t.valor(i, j, k));
                linhas.push_back(l);
            }
    return linhas;
}

// One row of the analysis-of-variance table, read by its columns: the
// 9-character source, then GL, SQ, QM and F in 11-character columns.
struct LinhaAnova {
    int GL = -1;
    double SQ = NAN, QM = NAN, F = NAN;
    std::string textoF;
};
LinhaAnova linhaAnova(const std::vector<std::string>& linhas, const std::string& fonte) {
    LinhaAnova r;
    const int c = acharLinha(linhas, CABECALHO);
    const int k = acharRotulo(linhas, fonte, c);
    if (c < 0 || k < 0) {
        ADD_FAILURE() << "no row \"" << fonte << "\"";
        return r;
    }
    const std::string& l = linhas[static_cast<std::size_t>(k)];
    EXPECT_EQ(l.size(), CABECALHO.size()) << l;
    auto campo = [&](std::size_t de) { return l.size() >= de + 11 ? l.substr(de, 11) : std::string(); };
    if (campo(9).find('-') == std::string::npos) r.GL = std::stoi(campo(9));
    if (campo(20).find('-') == std::string::npos) r.SQ = std::stod(campo(20));
    r.QM = std::stod(campo(31));
    r.textoF = campo(42);
    if (r.textoF != "          -") r.F = std::stod(r.textoF);
    return r;
}

// The rows of the table that follows the heading, up to the first blank line.
std::vector<std::string> fontesDaTabela(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (int k = acharLinha(linhas, CABECALHO) + 1; k > 0 && k < static_cast<int>(linhas.size()) && !linhas[k].empty(); ++k)
        r.push_back(linhas[k].substr(0, 9));
    return r;
}

// The rows of a means table: code and value.
std::vector<std::pair<std::string, double>> medias(const std::vector<std::string>& linhas, const std::string& titulo) {
    std::vector<std::pair<std::string, double>> r;
    for (const std::string& l : apoio::linhasDaTabela(linhas, titulo)) {
        const auto c = apoio::campos(l);
        r.emplace_back(c.at(0), std::stod(c.at(1)));
    }
    return r;
}

// Section 1 alone: from the two empty lines before its heading to its last
// value line (the table's empty line and heading follow it).
std::vector<std::string> secao1(const std::vector<std::string>& linhas) {
    const int t = acharLinha(linhas, TITULO1), c = acharLinha(linhas, CABECALHO);
    if (t < 2 || c < t) {
        ADD_FAILURE() << "no section 1 before the table";
        return {};
    }
    return std::vector<std::string>(linhas.begin() + t - 2, linhas.begin() + c - 1);
}

double valor(const std::vector<std::string>& linhas, const std::string& rotulo) {
    return apoio::valorDoRotulo(linhas, rotulo, acharLinha(linhas, TITULO1));
}

void conferirPerto(double obtido, double esperado, double tolRelativa = 1e-6) {
    EXPECT_NEAR(obtido, esperado, tolRelativa * std::max(1.0, std::fabs(esperado)));
}

bool comeca(const std::string& linha, const std::string& inicio) { return linha.rfind(inicio, 0) == 0; }

// Section 1 of a report: its heading, then exactly the labelled lines in
// their order, each value within `tol` (relative) of its closed form; a
// line with an error after " +- " when `erro` is given for it.
struct Esperada {
    std::string rotulo;
    double valor;
    std::optional<double> erro = std::nullopt;
};
void conferirSecao1(const std::vector<std::string>& relatorio, const std::vector<Esperada>& esperadas,
                    double tol = 1e-5) {
    const std::vector<std::string> s = secao1(relatorio);
    ASSERT_EQ(s.size(), esperadas.size() + 4);
    EXPECT_EQ(s[2], TITULO1);
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        const Esperada& e = esperadas[k];
        SCOPED_TRACE(e.rotulo);
        const std::string& l = s[k + 4];
        ASSERT_TRUE(comeca(l, e.rotulo)) << l;
        conferirPerto(apoio::valorDoRotulo(s, e.rotulo), e.valor, tol);
        const std::size_t mais = l.find(" +- ");
        EXPECT_EQ(mais != std::string::npos, e.erro.has_value()) << l;
        if (e.erro && mais != std::string::npos) { EXPECT_NEAR(std::stod(l.substr(mais + 4)), *e.erro, 1e-4); }
    }
}

// Runs `modelo` on the lines and returns the report's lines (the run must complete).
std::vector<std::string> rodar(const PastaTemporaria& pasta, int modelo, const std::string& cabecalho,
                               const std::vector<std::string>& linhas, char metodo,
                               const std::map<int, std::string>& registros = {}) {
    const apoio::Execucao x = ensaios::rodarEnsaio(pasta, modelo, cabecalho, linhas, metodo, registros);
    EXPECT_EQ(x.status, 0) << x.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

const std::string CAB_DADOS2 = "Reg Fam Bloco Arvore Y";
const std::string CAB_DADOS3 = "Reg Fam Bloco Parcela Arvore Y";

// ---- model 94: clones x blocks, several plants per plot ------------------------------

TEST(AnovaEnsaios, Model94ClonesInBlocksFollowTheirMeanSquares) {
    const Cruzado t = gerar(94, 5, 3, 3, 1.5, 2.0, 0.8);
    const int f = t.a, b = t.b, n = t.n;
    ASSERT_GT(t.QMa, t.QMab);
    ASSERT_GT(t.QMab, t.QMdentro);
    const double Ve = t.QMdentro, Vparc = (t.QMab - t.QMdentro) / n, Vg = (t.QMa - t.QMab) / (b * n);
    const double Vf = Vg + Vparc + Ve, m = t.media, e = t.QMab / n;

    PastaTemporaria pasta;
    const auto r = rodar(pasta, 94, CAB_DADOS3, linhasDados(t, true), 'R');
    // Section 1 from the closed-form components.
    const double h2mc = Vg / (Vg + Vparc / b + Ve / (n * b)), rg = Vg / (Vparc + Vg);
    const double cvgi = 100 * std::sqrt(Vg) / m, cve = 100 * std::sqrt(e) / m;
    conferirSecao1(r, {{"   Vg          = ", Vg},
                              {"   Vparc       = ", Vparc},
                              {"   Ve          = ", Ve},
                              {"   Vf          = ", Vf},
                              {"   h2g         = ", Vg / Vf, std::sqrt(8 * (Vg / Vf) / (f * b * n))},
                              {"   h2aj        = ", Vg / (Ve + Vg)},
                              {"   c2parc      = ", Vparc / Vf},
                              {"   h2mc        = ", h2mc},
                              {"   Acclon      = ", std::sqrt(h2mc)},
                              {"   CVgi%       = ", cvgi},
                              {"   CVe%        = ", cve},
                              {"   CVr         = ", cvgi / cve},
                              {"   rgbloc      = ", rg},
                              {"   rggd        = ", b * rg / ((b - 1) * rg + 1)},
                              {"   Média geral = ", m}});

    // The table on the scale of plot means: clones MSc/n, residual MSp/n.
    EXPECT_EQ(fontesDaTabela(r), (std::vector<std::string>{"Ef. Fixo ", " Progenie", "  Residuo", "   Dentro"}));
    const LinhaAnova fixo = linhaAnova(r, "Ef. Fixo "), prog = linhaAnova(r, " Progenie"),
                     res = linhaAnova(r, "  Residuo"), dentro = linhaAnova(r, "   Dentro");
    EXPECT_EQ(fixo.GL, b - 1);
    conferirPerto(fixo.SQ, t.SQb / n, 1e-4);
    conferirPerto(fixo.F, t.QMb / t.QMab, 1e-4);
    EXPECT_EQ(prog.GL, f - 1);
    conferirPerto(prog.QM, t.QMa / n, 1e-4);
    conferirPerto(prog.SQ, (f - 1) * t.QMa / n, 1e-4);
    conferirPerto(prog.F, t.QMa / t.QMab, 1e-4);
    EXPECT_EQ(res.GL, (b - 1) * (f - 1));
    conferirPerto(res.QM, e, 1e-4);
    EXPECT_EQ(res.textoF, "          -");
    EXPECT_EQ(dentro.GL, -1);
    conferirPerto(dentro.QM, Ve, 1e-4);

    // Block means (balanced: each block's mean), then the clones ranked by
    // their BLUPs, the clone means' deviations shrunk by 1 - MSp/MSc.
    const auto mb = medias(r, "Medias dos Efeitos Fixos");
    ASSERT_EQ(mb.size(), static_cast<std::size_t>(b));
    for (int j = 0; j < b; ++j) {
        EXPECT_EQ(mb[j].first, "B" + std::to_string(j + 1));
        conferirPerto(mb[j].second, t.mediaB[j], 1e-4);
    }
    std::vector<int> ordem(f);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) { return t.mediaA[x] > t.mediaA[y]; });
    const auto tabela = apoio::linhasDaTabela(r, "Seleção de Genotipos");
    ASSERT_EQ(tabela.size(), static_cast<std::size_t>(f));
    EXPECT_EQ(acharLinha(r, "  Ordem  Genot.          g       u + g     Ganho Nova Média"), acharLinha(r, "Seleção de Genotipos") + 3);
    double soma = 0;
    for (int k = 0; k < f; ++k) {
        SCOPED_TRACE(k);
        const double g = (1 - t.QMab / t.QMa) * (t.mediaA[ordem[k]] - m);
        soma += g;
        const auto c = apoio::campos(tabela[k]);
        ASSERT_EQ(c.size(), 6u);
        EXPECT_EQ(c[1], "F" + std::to_string(ordem[k] + 1));
        conferirPerto(std::stod(c[2]), g, 1e-4);
        conferirPerto(std::stod(c[3]), g + m, 1e-4);
        conferirPerto(std::stod(c[4]), soma / (k + 1), 1e-4);
        conferirPerto(std::stod(c[5]), soma / (k + 1) + m, 1e-4);
    }
}

// Given proportions: section 1 holds h2, c2 and the mean alone; the table
// follows from the components the proportions give.
TEST(AnovaEnsaios, Model94GivenProportions) {
    const Cruzado t = gerar(941, 4, 3, 2, 1.0, 1.0, 0.5);
    PastaTemporaria pasta;
    const auto r = rodar(pasta, 94, CAB_DADOS3, linhasDados(t, true), 'B',
                         {{7, "0.40"}, {8, "0.10"}, {17, "10.00"}});
    const double Vg = 4.0, Vparc = 1.0, Ve = 5.0, n = 2, b = 3;
    const int t1 = acharLinha(r, TITULO1);
    ASSERT_GE(t1, 0);
    EXPECT_EQ(r[t1 + 2], "   h2          = " + apoio::campoF(0.4, 15, 6));
    EXPECT_EQ(r[t1 + 3], "   c2          = " + apoio::campoF(0.1, 15, 6));
    EXPECT_TRUE(comeca(r[t1 + 4], "   Média geral = "));
    EXPECT_EQ(r[t1 + 5], "");
    EXPECT_EQ(r[t1 + 6], CABECALHO);
    conferirPerto(linhaAnova(r, " Progenie").QM, b * Vg + Vparc + Ve / n, 1e-6);
    conferirPerto(linhaAnova(r, "  Residuo").QM, Vparc + Ve / n, 1e-6);
    conferirPerto(linhaAnova(r, "   Dentro").QM, Ve, 1e-6);
    EXPECT_EQ(apoio::linhasDaTabela(r, "Seleção de Genotipos").size(), 4u);
}

// ---- model 99: treatments fixed, replicate blocks random --------------------------------

TEST(AnovaEnsaios, Model99TreatmentsInRandomBlocks) {
    // Replicates (family column) x treatments (block column), one plant each.
    const Cruzado t = gerar(99, 4, 5, 1, 1.5, 2.0, 0.0);
    const int r = t.a, tr = t.b;
    const double QMrep = t.QMa, QMres = t.QMab;
    ASSERT_GT(QMrep, QMres);
    const double Ve = QMres, Vb = (QMrep - QMres) / tr, m = t.media;

    PastaTemporaria pasta;
    const auto rel = rodar(pasta, 99, CAB_DADOS2, linhasDados(t, false), 'R');
    conferirSecao1(rel,
                          {{"   Vb          = ", Vb},
                           {"   Ve          = ", Ve},
                           {"   Vf          = ", Vb + Ve},
                           {"   b2          = ", Vb / (Vb + Ve)},
                           {"   CVe%        = ", 100 * std::sqrt(Ve) / m},
                           {"   Média geral = ", m}});
    EXPECT_EQ(fontesDaTabela(rel), (std::vector<std::string>{"Bloco    ", " Tratam. ", "  Residuo"}));
    const LinhaAnova bloco = linhaAnova(rel, "Bloco    "), trat = linhaAnova(rel, " Tratam. "),
                     res = linhaAnova(rel, "  Residuo");
    EXPECT_EQ(bloco.GL, r - 1);
    conferirPerto(bloco.QM, QMrep, 1e-4);
    conferirPerto(bloco.F, QMrep / QMres, 1e-4);
    EXPECT_EQ(trat.GL, tr - 1);
    conferirPerto(trat.SQ, t.SQb, 1e-4);
    conferirPerto(trat.F, t.QMb / QMres, 1e-4);
    EXPECT_EQ(res.GL, (tr - 1) * (r - 1));
    conferirPerto(res.QM, QMres, 1e-4);
    const auto mt = medias(rel, "Medias de Tratamentos");
    ASSERT_EQ(mt.size(), static_cast<std::size_t>(tr));
    for (int j = 0; j < tr; ++j) conferirPerto(mt[j].second, t.mediaB[j], 1e-4);
    EXPECT_EQ(acharLinha(rel, " Tratam.     Valor"), acharLinha(rel, "Medias de Tratamentos") + 3);
    // No ranking: the report ends with the means.
    EXPECT_LT(acharLinha(rel, TITULO2), 0);
}

// ---- models 156 and 157: completely randomised, r read from the family column --------

// Treatments (block column) with r plots each and n plants per plot; the
// family column holds r in every record. The family component is given as
// 0 (the column is no factor of the design), so it is held at zero.
TEST(AnovaEnsaios, Model156PlotsWithinTreatments) {
    // Plots within treatments: the cells of the two-way layout, read as
    // nested (plots of treatment j: its r cells), so MS(plots) pools the
    // first factor and the interaction.
    const Cruzado c = gerar(156, 2, 4, 3, 0.0, 2.0, 0.9);
    const int r = c.a, tr = c.b, n = c.n;
    std::vector<std::string> linhas;
    double SQp = 0;
    for (int j = 0; j < tr; ++j)
        for (int i = 0; i < r; ++i) {
            SQp += n * quadrado(c.mediaCelula[i * tr + j] - c.mediaB[j]);
            for (int k = 0; k < n; ++k)
                linhas.push_back("R" + std::to_string(linhas.size() + 1) + " 2 T" + std::to_string(j + 1) + " T" +
                                 std::to_string(j + 1) + "P" + std::to_string(i + 1) + " " + std::to_string(k + 1) +
                                 " " + texto(c.valor(i, j, k)));
        }
    const double QMp = SQp / (tr * (r - 1)), QMw = c.QMdentro;
    ASSERT_GT(QMp, QMw);
    const double Ve = QMw, Vparc = (QMp - QMw) / n, m = c.media;

    PastaTemporaria pasta;
    const auto rel = rodar(pasta, 156, CAB_DADOS3, linhas, 'R', {{7, "0.00"}, {8, "0.20"}});
    conferirSecao1(rel,
                          {{"   Vparc       = ", Vparc},
                           {"   Ve          = ", Ve},
                           {"   Vf          = ", Ve + Vparc},
                           {"   c2parc      = ", Vparc / (Ve + Vparc)},
                           {"   CVe%        = ", 100 * std::sqrt(QMp / n) / m},
                           {"   Média geral = ", m}});
    EXPECT_EQ(fontesDaTabela(rel), (std::vector<std::string>{" Tratam. ", "  Residuo", "   Dentro"}));
    const LinhaAnova trat = linhaAnova(rel, " Tratam. "), res = linhaAnova(rel, "  Residuo");
    EXPECT_EQ(trat.GL, tr - 1);
    conferirPerto(trat.SQ, c.SQb / n, 1e-4);
    conferirPerto(trat.F, c.QMb / QMp, 1e-4);
    EXPECT_EQ(res.GL, tr * (r - 1));
    conferirPerto(res.QM, QMp / n, 1e-4);
    conferirPerto(linhaAnova(rel, "   Dentro").QM, QMw, 1e-4);
    const auto mt = medias(rel, "Medias de Tratamentos");
    ASSERT_EQ(mt.size(), static_cast<std::size_t>(tr));
    for (int j = 0; j < tr; ++j) conferirPerto(mt[j].second, c.mediaB[j], 1e-4);
}

TEST(AnovaEnsaios, Model157OneWayOfTreatments) {
    // r = 3 records of each of 4 treatments (block column), "3" in the family column.
    const Cruzado c = gerar(157, 3, 4, 1, 0.0, 2.0, 1.0);
    const int r = c.a, tr = c.b;
    double SQw = 0;
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < tr; ++j) SQw += quadrado(c.valor(i, j, 0) - c.mediaB[j]);
    const double QMw = SQw / (tr * (r - 1)), m = c.media;

    for (char metodo : {'R', 'B'}) {
        SCOPED_TRACE(metodo);
        PastaTemporaria pasta;
        const auto rel = rodar(pasta, 157, CAB_DADOS2, linhasDados(c, false, "3"), metodo,
                               {{7, "0.00"}, {8, "0.00"}, {17, "2.00"}});
        // Given mode: Ve is the given phenotypic variance.
        const double Ve = metodo == 'R' ? QMw : 2.0;
        if (metodo == 'R')
            conferirSecao1(rel,
                                  {{"   Ve          = ", Ve},
                                   {"   Vf          = ", Ve},
                                   {"   CVe%        = ", 100 * std::sqrt(Ve) / m},
                                   {"   Média geral = ", m}});
        else {
            const int t1 = acharLinha(rel, TITULO1);
            ASSERT_GE(t1, 0);
            EXPECT_TRUE(comeca(rel[t1 + 2], "   Média geral = "));
            EXPECT_EQ(rel[t1 + 3], "");
            EXPECT_EQ(rel[t1 + 4], CABECALHO);
        }
        EXPECT_EQ(fontesDaTabela(rel), (std::vector<std::string>{" Tratam. ", "  Residuo"}));
        const LinhaAnova trat = linhaAnova(rel, " Tratam. "), res = linhaAnova(rel, "  Residuo");
        EXPECT_EQ(trat.GL, tr - 1);
        conferirPerto(trat.SQ, c.SQb, 1e-4);
        conferirPerto(trat.F, c.QMb / Ve, 1e-4);
        EXPECT_EQ(res.GL, tr * (r - 1));
        conferirPerto(res.QM, Ve, 1e-4);
        conferirPerto(res.SQ, tr * (r - 1) * Ve, 1e-4);
    }
}

// The repetitions are read from the first family code: every record must
// carry the same integer there, or the reader stops naming the line.
TEST(AnovaEnsaios, RepetitionsInTheFamilyColumnMustBeOneInteger) {
    struct Caso {
        int modelo;
        std::vector<std::string> linhas;
        std::string linha;  // the line named
    };
    const Caso casos[] = {
        {157, {"R1 3 T1 1 10.5", "R2 3 T2 1 11.5", "R3 4 T1 1 12.5", "R4 3 T2 1 9.5"}, "linha 4"},
        {157, {"R1 F1 T1 1 10.5", "R2 F1 T2 1 11.5"}, "linha 2"},
        {156, {"R1 2 T1 P1 1 10.5", "R2 2 T1 P1 2 11.5", "R3 2x T2 P2 1 12.5"}, "linha 4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas.back());
        PastaTemporaria pasta;
        const apoio::Execucao x = ensaios::rodarEnsaio(pasta, c.modelo, c.modelo == 156 ? CAB_DADOS3 : CAB_DADOS2,
                                                       c.linhas, 'R', {{7, "0.00"}});
        EXPECT_EQ(x.status, 1);
        const std::string erro = apoio::textoDoArquivo(pasta / "ensaio.txt.Err");
        EXPECT_NE(erro.find(c.linha), std::string::npos) << erro;
        EXPECT_NE(erro.find("repetições"), std::string::npos) << erro;
    }
}

// ---- models 121 and 122 against an independent fit --------------------------------

// tests/data/anova/modelo121.txt and modelo122.txt, fitted by REML with
// lme4 (y ~ fixo + (1|e1), y ~ fixo + (1|e1) + (1|e2));
// lme4_modelo121_122.R beside them made the trials and these numbers.
struct Lme4 {
    int modelo, N;
    double V1, V2, Ve;
    std::vector<double> B;  // fixed levels FA, FB, FC
    double media;
    std::vector<std::pair<std::string, double>> blups;  // random effect 1, ranked
};
const Lme4 LME4[] = {
    {121, 61, 2.9289425941, 0.0, 1.6885304423, {29.8779060294, 31.5993368192, 29.1150926701}, 30.1974451729,
     {{"E03", 3.5274066997}, {"E09", 0.9406667403}, {"E08", 0.8171071674}, {"E05", 0.4908647892},
      {"E02", 0.1531625289}, {"E10", -0.2477823565}, {"E06", -0.5559174815}, {"E04", -1.2834055069},
      {"E01", -1.5577596973}, {"E07", -2.2843428833}}},
    {122, 65, 2.3675544075, 0.1331568927, 1.0437875100, {49.9306720324, 51.4267249210, 47.6281230916},
     49.6618400150,
     {{"E04", 1.8101505304}, {"E03", 1.6829480324}, {"E01", 0.7812606044}, {"E07", 0.6997673534},
      {"E06", -0.3657316325}, {"E08", -0.7061084282}, {"E02", -1.6425488701}, {"E05", -2.2597375898}}},
};

TEST(AnovaEnsaios, GenericModelsMatchTheIndependentFit) {
    for (const Lme4& e : LME4) {
        SCOPED_TRACE(e.modelo);
        PastaTemporaria pasta;
        const fs::path dados =
            fs::path(TAVORAM_SOURCE_DIR) / ("tests/data/anova/modelo" + std::to_string(e.modelo) + ".txt");
        const auto r = ensaios::rodarArquivo(pasta, e.modelo, dados);

        const double Vf = e.V1 + e.V2 + e.Ve, c2e1 = e.V1 / Vf, vard = 2 * e.Ve / static_cast<double>(e.blups.size());
        std::vector<apoio::LinhaDeValor> linhas = {{"   V1          = ", e.V1}};
        if (e.modelo == 122) linhas.push_back({"   V2          = ", e.V2});
        linhas.push_back({"   Ve          = ", e.Ve});
        linhas.push_back({"   Vf          = ", Vf});
        linhas.push_back({"   c2e1        = ", c2e1});
        if (e.modelo == 122) linhas.push_back({"   c2e2        = ", e.V2 / Vf});
        linhas.push_back({"   CV1%        = ", 100 * std::sqrt(e.V1) / e.media});
        if (e.modelo == 121) linhas.push_back({"   CVe%        = ", 100 * std::sqrt(e.Ve) / e.media});
        linhas.push_back({"   Vard        = ", vard});
        linhas.push_back({"   Sed         = ", std::sqrt(vard)});
        linhas.push_back({"   Média geral = ", e.media});
        // The package's optimum is matched to its own convergence (1e-4 relative).
        const int t = acharLinha(r, TITULO1);
        ASSERT_GE(t, 0);
        int anterior = t + 1;
        for (const auto& l : linhas) {
            SCOPED_TRACE(l.rotulo);
            const int k = acharRotulo(r, l.rotulo, t);
            ASSERT_EQ(k, anterior + 1);
            anterior = k;
            EXPECT_NEAR(valor(r, l.rotulo), l.valor, 1e-4 * std::max(1.0, std::fabs(l.valor)));
        }
        EXPECT_NEAR(std::stod(apoio::linhaDoRotulo(r, "   c2e1        = ").substr(36)), std::sqrt(8 * c2e1 / e.N),
                    1e-4);

        // The fixed levels' means, under the heading alone (no title).
        EXPECT_EQ(r[anterior + 1], "");
        EXPECT_EQ(r[anterior + 2], "");
        EXPECT_EQ(r[anterior + 3], "Ef. Fixo     Media");
        for (int j = 0; j < 3; ++j) {
            const auto c = apoio::campos(r[anterior + 4 + j]);
            EXPECT_EQ(c.at(0), std::string("F") + static_cast<char>('A' + j));
            EXPECT_NEAR(std::stod(c.at(1)), e.B[j], 2e-4);
        }

        // Random effect 1 ranked, without gain: two values a row.
        const auto tabela = apoio::linhasDaTabela(r, "Efeito Aleatorio 1");
        ASSERT_EQ(tabela.size(), e.blups.size());
        for (std::size_t k = 0; k < tabela.size(); ++k) {
            SCOPED_TRACE(k);
            const auto c = apoio::campos(tabela[k]);
            ASSERT_EQ(c.size(), 4u);
            EXPECT_EQ(c[0], std::to_string(k + 1));
            EXPECT_EQ(c[1], e.blups[k].first);
            EXPECT_NEAR(std::stod(c[2]), e.blups[k].second, 2e-4);
            EXPECT_NEAR(std::stod(c[3]), e.blups[k].second + e.media, 2e-4);
        }
    }
}

// ---- the heterogeneous-variance run ------------------------------------------------

// Models 94, 99, 121 and 122 report again into the .Het file in the given
// mode, with the proportions the REML run left; 156 and 157 have no such run.
TEST(AnovaEnsaios, SecondReportOfTheHeterogeneousVarianceRun) {
    const Cruzado t = gerar(9494, 4, 3, 2, 1.5, 1.0, 0.6);
    struct Caso {
        int modelo;
        bool parcelas;
        std::vector<std::string> dadas;  // the given-mode labels, in order
        std::string tabela;
    };
    const Caso casos[] = {
        {94, true, {"   h2          = ", "   c2          = ", "   Média geral = "}, "Seleção de Genotipos"},
        {99, false, {"   b2          = ", "   Média geral = "}, "Medias de Tratamentos"},
        {121, false, {"   h2          = ", "   Média geral = "}, "Efeito Aleatorio 1"},
        {122, true, {"   h2          = ", "   c2          = ", "   Média geral = "}, "Efeito Aleatorio 1 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const auto rel = rodar(pasta, c.modelo, c.parcelas ? CAB_DADOS3 : CAB_DADOS2, linhasDados(t, c.parcelas), 'R',
                               {{23, "S"}});
        const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
        const int t1 = acharLinha(het, TITULO1);
        ASSERT_GE(t1, 0);
        for (std::size_t k = 0; k < c.dadas.size(); ++k)
            EXPECT_TRUE(comeca(het[t1 + 2 + k], c.dadas[k])) << het[t1 + 2 + k];
        // The mean line repeats the first report's.
        EXPECT_EQ(het[t1 + 2 + c.dadas.size() - 1], apoio::linhaDoRotulo(rel, "   Média geral = "));
        EXPECT_FALSE(apoio::linhasDaTabela(het, c.tabela).empty());
    }
}

}  // namespace
