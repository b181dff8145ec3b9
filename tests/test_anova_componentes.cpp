// Whole engine runs of the reports that rebuild the analysis of variance
// from the REML components (93, 95, 96, 97) and of the generic models with
// three to five random effects (123, 124, 125), on small balanced trials.
// On such a trial every component follows in closed form from the mean
// squares of a nested classification (REML equals them when they are
// positive), the fixed-level solutions are the level means and each
// random effect's BLUP is its mean deviation shrunk by 1 - MS(level
// below)/MS(level). The rebuilt table must therefore give back the classical
// mean squares (on plot means where plots hold several plants), and the
// rankings the shrunken deviations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"

namespace {

using apoio::acharLinha;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using apoio::TITULO2;
using ensaios::texto;

double quadrado(double x) { return x * x; }

// ---- the trial ------------------------------------------------------------------

// F levels of the top random effect (families, clones, replicates) crossed
// with B fixed levels (blocks, treatments); each of the F x B cells is one
// plot, which holds `sub[0]` levels of the next random effect, each of
// which holds `sub[1]` levels of the next, and so on; every innermost level
// holds R records. Without a plot column (`semParcela`) a cell is one
// record.
struct Forma {
    int F, B;
    std::vector<int> sub;  // sublevels under each level, from the plot down
    int R;
    bool semParcela = false;
};

// The classification in closed form.
struct Anova {
    double MSF = 0, MSP = 0, MSW = 0;  // top effect, cell (top x fixed), innermost level
    std::vector<double> MSsub;         // each nested level, from the plot down
    double VF = 0, VC = 0, Ve = 0;     // components of the top effect, the cell and the residual
    std::vector<double> Vsub;          // components of the nested levels
    int K = 1;                         // records per cell
    double media = 0;
    std::vector<double> mediaF, mediaB;      // means of the top and fixed levels
    std::vector<std::vector<double>> celula;  // mean of cell (f, b)
};

struct Ensaio {
    Forma forma;
    std::vector<std::string> linhas;
    std::vector<double> y;      // in record order
    std::vector<int> fam, blo;  // top and fixed level of each record, from 0
    Anova anova;
    int N = 0;
};

Ensaio gerar(unsigned semente, const Forma& f) {
    ensaios::Gerador g(semente);
    Ensaio e;
    e.forma = f;
    const int d = static_cast<int>(f.sub.size());
    int K = f.R;
    for (int s : f.sub) K *= s;
    Anova& an = e.anova;
    an.K = K;
    std::vector<double> efF(static_cast<size_t>(f.F)), efB(static_cast<size_t>(f.B));
    for (auto& v : efF) v = 1.5 * g.normal();
    for (auto& v : efB) v = 2 * g.normal();
    // Records in file order: top level, fixed level, then the nested units.
    // The unit of record r at nested level j is r / (K / prod(sub[0..j])).
    for (int k = 0; k < f.F; ++k)
        for (int b = 0; b < f.B; ++b) {
            const double cel = f.semParcela ? 0.0 : 0.8 * g.normal();
            std::vector<double> efSub(static_cast<size_t>(d), 0.0);
            for (int r = 0; r < K; ++r) {
                // A record that starts a new unit of nested level j draws its effect.
                int div = K;
                for (int j = 0; j < d; ++j) {
                    div /= f.sub[static_cast<size_t>(j)];
                    if (r % div == 0) efSub[static_cast<size_t>(j)] = (0.9 - 0.15 * j) * g.normal();
                }
                double v = 20 + efF[static_cast<size_t>(k)] + efB[static_cast<size_t>(b)] + cel;
                for (double x : efSub) v += x;
                e.y.push_back(ensaios::arredondar(v + g.normal()));
                e.fam.push_back(k);
                e.blo.push_back(b);
            }
        }
    e.N = static_cast<int>(e.y.size());

    // Means of the levels and the cells.
    const double N = e.N;
    an.mediaF.assign(static_cast<size_t>(f.F), 0.0);
    an.mediaB.assign(static_cast<size_t>(f.B), 0.0);
    an.celula.assign(static_cast<size_t>(f.F), std::vector<double>(static_cast<size_t>(f.B), 0.0));
    for (int i = 0; i < e.N; ++i) {
        const size_t k = static_cast<size_t>(e.fam[static_cast<size_t>(i)]), b = static_cast<size_t>(e.blo[static_cast<size_t>(i)]);
        const double v = e.y[static_cast<size_t>(i)];
        an.media += v / N;
        an.mediaF[k] += v / (f.B * K);
        an.mediaB[b] += v / (f.F * K);
        an.celula[k][b] += v / K;
    }
    double ssF = 0, ssP = 0;
    for (int k = 0; k < f.F; ++k) {
        ssF += f.B * K * quadrado(an.mediaF[static_cast<size_t>(k)] - an.media);
        for (int b = 0; b < f.B; ++b)
            ssP += K * quadrado(an.celula[static_cast<size_t>(k)][static_cast<size_t>(b)] - an.mediaF[static_cast<size_t>(k)] -
                                an.mediaB[static_cast<size_t>(b)] + an.media);
    }
    an.MSF = ssF / (f.F - 1);
    an.MSP = ssP / ((f.F - 1) * (f.B - 1));
    // Nested levels: the mean of each unit against the mean of its parent
    // unit (the cell at the top), and the records against their innermost unit.
    std::vector<double> pai(static_cast<size_t>(e.N));  // mean of the parent unit of each record's unit
    for (int i = 0; i < e.N; ++i)
        pai[static_cast<size_t>(i)] = an.celula[static_cast<size_t>(e.fam[static_cast<size_t>(i)])][static_cast<size_t>(e.blo[static_cast<size_t>(i)])];
    int tamanho = K;  // records per unit of the level above
    int unidadesPai = f.F * f.B;
    for (int j = 0; j < d; ++j) {
        const int sj = f.sub[static_cast<size_t>(j)];
        const int t = tamanho / sj;  // records per unit of this level
        std::vector<double> media(static_cast<size_t>(e.N));
        double ss = 0;
        for (int u0 = 0; u0 < e.N; u0 += t) {
            double m = 0;
            for (int i = u0; i < u0 + t; ++i) m += e.y[static_cast<size_t>(i)] / t;
            for (int i = u0; i < u0 + t; ++i) media[static_cast<size_t>(i)] = m;
            ss += t * quadrado(m - pai[static_cast<size_t>(u0)]);
        }
        an.MSsub.push_back(ss / (unidadesPai * (sj - 1)));
        unidadesPai *= sj;
        tamanho = t;
        pai = media;
    }
    // The records within their innermost unit (none when it holds one record).
    double sw = 0;
    for (int i = 0; i < e.N; ++i) sw += quadrado(e.y[static_cast<size_t>(i)] - pai[static_cast<size_t>(i)]);
    an.MSW = tamanho > 1 ? sw / (unidadesPai * (tamanho - 1)) : 0.0;
    // Components bottom up: E(MS) of a level = E(MS) of the level below +
    // (records per unit)·component.
    if (f.semParcela) {
        an.Ve = an.MSP;
        an.VF = (an.MSF - an.MSP) / (f.B * K);
    } else {
        an.Ve = an.MSW;
        double abaixo = an.MSW;
        int registros = f.R;
        an.Vsub.assign(static_cast<size_t>(d), 0.0);
        for (int j = d - 1; j >= 0; --j) {
            an.Vsub[static_cast<size_t>(j)] = (an.MSsub[static_cast<size_t>(j)] - abaixo) / registros;
            abaixo = an.MSsub[static_cast<size_t>(j)];
            registros *= f.sub[static_cast<size_t>(j)];
        }
        an.VC = (an.MSP - abaixo) / K;
        an.VF = (an.MSF - an.MSP) / (f.B * K);
    }

    // The data lines: record, top level, fixed level, plot, the nested
    // levels, tree (the record's number in its plot), trait.
    for (int i = 0; i < e.N; ++i) {
        const int k = e.fam[static_cast<size_t>(i)], b = e.blo[static_cast<size_t>(i)];
        const std::string cel = "F" + std::to_string(k + 1) + "B" + std::to_string(b + 1);
        std::string linha = "R" + std::to_string(i + 1) + " F" + std::to_string(k + 1) + " B" + std::to_string(b + 1);
        if (!f.semParcela) {
            linha += " P" + cel;
            int div = K;
            std::string codigo = cel;
            for (int s : f.sub) {
                div /= s;
                codigo += "_" + std::to_string((i % K) / div % s + 1);
                linha += " " + codigo;
            }
        }
        linha += " " + std::to_string(i % K + 1) + " " + texto(e.y[static_cast<size_t>(i)]);
        e.linhas.push_back(linha);
    }
    return e;
}

// The first seed from `semente` on whose trial every component is clearly positive.
Ensaio positivo(const Forma& f, unsigned semente = 1) {
    for (unsigned s = semente;; ++s) {
        Ensaio e = gerar(s, f);
        const Anova& a = e.anova;
        bool ok = a.VF > 0.2 && a.Ve > 0;
        if (!f.semParcela) ok = ok && a.VC > 0.05;
        for (double v : a.Vsub) ok = ok && v > 0.05;
        if (ok) return e;
    }
}

// ---- the expected report ------------------------------------------------------------

struct Esperada {
    std::string rotulo;
    double valor;
    double erro = -1;  // the standard error after " +- " (none when negative)
};

// A row of the analysis of variance: GL, SQ, QM and F (NaN where the row
// has a dash).
struct LinhaAnova {
    std::string fonte;
    int GL;
    double SQ, QM, F;
};

struct Caso {
    int modelo;
    Forma forma;
};

// Sum over the fixed levels of the squared deviations of their means.
double desviosFixos(const Anova& a) {
    double s = 0;
    for (double m : a.mediaB) s += quadrado(m - a.media);
    return s;
}

// Section 1 by each model's formulas, from the closed-form components.
std::vector<Esperada> secao1(int modelo, const Ensaio& e) {
    const Anova& a = e.anova;
    const double m = a.media, N = e.N, n = a.K;
    switch (modelo) {
    case 93: {
        const double Va = 4 * a.VF, Vp = a.VC, Ve = a.Ve - 0.75 * Va, Vf = Va + Vp + Ve;
        const double h2mp = 1 - a.MSP / a.MSF;  // family-mean heritability on balanced data
        const double cvgp = 100 * std::sqrt(a.VF) / m, cve = 100 * std::sqrt(a.MSP / n) / m;
        return {{"   Va          = ", Va},
                {"   Vparc       = ", Vp},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},
                {"   h2a         = ", Va / Vf, std::sqrt(32 * Va / Vf / N)},
                {"   h2aj        = ", Va / (Va + Ve)},
                {"   c2parc      = ", Vp / Vf},
                {"   h2mp        = ", h2mp},
                {"   Acprog      = ", std::sqrt(h2mp)},
                {"   h2ad        = ", 0.75 * Va / a.Ve},
                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                {"   CVgp%       = ", cvgp},
                {"   CVe%        = ", cve},
                {"   CVr         = ", cvgp / cve},
                {"   Média geral = ", m}};
    }
    case 95: {
        const double Va = 4 * a.VF, Ve = a.Ve - 0.75 * Va, Vf = Va + Ve, h2mp = 1 - a.MSP / a.MSF;
        const double cvgp = 100 * std::sqrt(a.VF) / m, cve = 100 * std::sqrt(a.Ve) / m;
        return {{"   Va          = ", Va},
                {"   Ve          = ", Ve},
                {"   Vf          = ", Vf},
                {"   h2a         = ", Va / Vf, std::sqrt(32 * Va / Vf / N)},
                {"   h2mp        = ", h2mp},
                {"   Acprog      = ", std::sqrt(h2mp)},
                {"   h2ad        = ", 0.75 * Va / a.Ve},
                {"   CVgi%       = ", 100 * std::sqrt(Va) / m},
                {"   CVgp%       = ", cvgp},
                {"   CVe%        = ", cve},
                {"   CVr         = ", cvgp / cve},
                {"   Média geral = ", m}};
    }
    case 96: {
        const double Vg = a.VF, Vf = Vg + a.Ve, h2mc = 1 - a.MSP / a.MSF;
        const double cvgi = 100 * std::sqrt(Vg) / m, cve = 100 * std::sqrt(a.Ve) / m;
        return {{"   Vg          = ", Vg},
                {"   Ve          = ", a.Ve},
                {"   Vf          = ", Vf},
                {"   h2g         = ", Vg / Vf, std::sqrt(8 * Vg / Vf / N)},
                {"   h2mc        = ", h2mc},
                {"   Acclon      = ", std::sqrt(h2mc)},
                {"   CVgi%       = ", cvgi},
                {"   CVe%        = ", cve},
                {"   CVr         = ", cvgi / cve},
                {"   Média geral = ", m}};
    }
    case 97: {
        const double Vb = a.VF, Vf = Vb + a.VC + a.Ve;
        return {{"   Vb          = ", Vb},
                {"   Vparc       = ", a.VC},
                {"   Ve          = ", a.Ve},
                {"   Vf          = ", Vf},
                {"   b2          = ", Vb / Vf},
                {"   c2parc      = ", a.VC / Vf},
                {"   CVe%        = ", 100 * std::sqrt(a.MSP / n) / m},
                {"   Média geral = ", m}};
    }
    default: {  // 123 to 125: random effect 1, the plot, then the nested levels
        std::vector<double> V = {a.VF, a.VC};
        V.insert(V.end(), a.Vsub.begin(), a.Vsub.end());
        double Vf = 0;
        for (double v : V) Vf += v;
        Vf += a.Ve;
        std::vector<Esperada> r;
        for (size_t k = 0; k < V.size(); ++k) r.push_back({"   V" + std::to_string(k + 1) + "          = ", V[k]});
        r.push_back({"   Ve          = ", a.Ve});
        r.push_back({"   Vf          = ", Vf});
        for (size_t k = 0; k < V.size(); ++k)
            r.push_back({"   c2e" + std::to_string(k + 1) + "        = ", V[k] / Vf,
                         k == 0 ? std::sqrt(8 * V[0] / Vf / N) : -1.0});
        const double vard = 2 * a.Ve / e.forma.F;
        r.push_back({"   Vard        = ", vard});
        r.push_back({"   Sed         = ", std::sqrt(vard)});
        r.push_back({"   Média geral = ", m});
        return r;
    }
    }
}

// The rebuilt table: on balanced data it gives back the classical mean
// squares, on plot means (divided by the plants per plot n) where the
// records are plants within plots.
std::vector<LinhaAnova> tabelaAnova(int modelo, const Ensaio& e) {
    const Anova& a = e.anova;
    const int F = e.forma.F, B = e.forma.B;
    const double nan = std::nan(""), n = a.K;
    const double sqFixo = F * desviosFixos(a);
    switch (modelo) {
    case 93:
        return {{"Ef. Fixo ", B - 1, sqFixo, sqFixo / (B - 1), sqFixo / (B - 1) / (a.MSP / n)},
                {" Progenie", F - 1, (F - 1) * a.MSF / n, a.MSF / n, a.MSF / a.MSP},
                {"  Residuo", (F - 1) * (B - 1), (F - 1) * (B - 1) * a.MSP / n, a.MSP / n, nan},
                {"   Dentro", -1, nan, a.MSW, nan}};
    case 95:
    case 96:
        return {{"Ef. Fixo ", B - 1, sqFixo, sqFixo / (B - 1), sqFixo / (B - 1) / a.MSP},
                {" Progenie", F - 1, (F - 1) * a.MSF, a.MSF, a.MSF / a.MSP},
                {"  Residuo", (F - 1) * (B - 1), (F - 1) * (B - 1) * a.MSP, a.MSP, nan}};
    default:  // 97: the replicates are the random top level, the treatments the fixed one
        return {{"Bloco    ", F - 1, (F - 1) * a.MSF / n, a.MSF / n, a.MSF / a.MSP},
                {" Tratam. ", B - 1, sqFixo, sqFixo / (B - 1), sqFixo / (B - 1) / (a.MSP / n)},
                {"  Residuo", (F - 1) * (B - 1), (F - 1) * (B - 1) * a.MSP / n, a.MSP / n, nan},
                {"   Dentro", -1, nan, a.MSW, nan}};
    }
}

// ---- reading the report --------------------------------------------------------------

std::vector<std::string> rodar(const PastaTemporaria& pasta, int modelo, const Ensaio& e, char metodo = 'R',
                               const std::string& segunda = "N") {
    const apoio::Execucao x =
        ensaios::rodarEnsaio(pasta, modelo, "Registro Nivel1 Fixo Parcela N4 N5 N6 Arvore Altura", e.linhas, metodo,
                             {{7, "0.30"}, {8, "0.10"}, {9, "0.10"}, {10, "0.10"}, {12, "0.10"}, {17, "5.0"},
                              {23, segunda}});
    EXPECT_EQ(x.status, 0) << x.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

double tolerancia(double v) { return 2e-5 * std::max(1.0, std::fabs(v)); }

// Section 1 by label, each line right after the one before.
void conferirSecao1(const std::vector<std::string>& r, const std::vector<Esperada>& esperadas, int desde = 0) {
    const int t = acharLinha(r, TITULO1, desde);
    ASSERT_GE(t, 0);
    int anterior = t + 1;
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.rotulo);
        const int k = apoio::acharRotulo(r, e.rotulo, t);
        ASSERT_EQ(k, anterior + 1);
        anterior = k;
        EXPECT_NEAR(apoio::valorDoRotulo(r, e.rotulo, t), e.valor, tolerancia(e.valor));
        if (e.erro >= 0) {
            ASSERT_EQ(r[k].substr(32, 4), " +- ");
            EXPECT_NEAR(std::stod(r[k].substr(36)), e.erro, 1e-4);
        } else {
            EXPECT_EQ(rt::nCaracteres(r[k]), 32);
        }
    }
}

// The numbers of a row of the table after its 9-character source.
void conferirAnova(const std::vector<std::string>& r, const std::vector<LinhaAnova>& esperadas, int desde = 0) {
    const int h = acharLinha(r, "       FV         GL         SQ         QM          F", desde);
    ASSERT_GE(h, 1);
    EXPECT_EQ(r[h - 1], "");
    for (size_t k = 0; k < esperadas.size(); ++k) {
        const LinhaAnova& e = esperadas[k];
        SCOPED_TRACE(e.fonte);
        const std::string& l = r[static_cast<size_t>(h) + 1 + k];
        ASSERT_EQ(l.substr(0, 9), e.fonte);
        ASSERT_EQ(l.size(), 53u);
        auto campo = [&](int c) { return l.substr(static_cast<size_t>(9 + 11 * c), 11); };
        if (e.GL >= 0) {
            EXPECT_EQ(std::stoi(campo(0)), e.GL);
            EXPECT_NEAR(std::stod(campo(1)), e.SQ, 2e-4 * std::max(1.0, std::fabs(e.SQ)));
        } else {
            EXPECT_EQ(campo(0), "          -");
            EXPECT_EQ(campo(1), "          -");
        }
        EXPECT_NEAR(std::stod(campo(2)), e.QM, 2e-4 * std::max(1.0, std::fabs(e.QM)));
        if (std::isnan(e.F)) {
            EXPECT_EQ(campo(3), "          -");
        } else {
            EXPECT_NEAR(std::stod(campo(3)), e.F, 2e-4 * std::max(1.0, std::fabs(e.F)));
        }
    }
    EXPECT_EQ(r[static_cast<size_t>(h) + 1 + esperadas.size()], "");
}

// The fixed levels' means under `cabecalho`, in table order: the level means.
void conferirMedias(const std::vector<std::string>& r, const std::string& cabecalho, const Anova& a, int desde = 0) {
    const int h = acharLinha(r, cabecalho, desde);
    ASSERT_GE(h, 2);
    EXPECT_EQ(r[h - 1], "");
    EXPECT_EQ(r[h - 2], "");
    for (size_t b = 0; b < a.mediaB.size(); ++b) {
        const std::string& l = r[static_cast<size_t>(h) + 1 + b];
        std::string codigo = "B" + std::to_string(b + 1);
        codigo.resize(7, ' ');
        EXPECT_EQ(l.substr(0, 9), " " + codigo + " ");
        EXPECT_NEAR(std::stod(l.substr(9)), a.mediaB[b], 2e-4);
        EXPECT_EQ(l.size(), 19u);
    }
}

// The top level's BLUPs: its mean deviations shrunk by 1 - MSP/MSF.
std::vector<double> efeitosDoTopo(const Anova& a) {
    std::vector<double> r;
    for (double m : a.mediaF) r.push_back((1 - a.MSP / a.MSF) * (m - a.media));
    return r;
}

// The order of a ranking: descending, equal values in level order.
std::vector<size_t> ordem(const std::vector<double>& v) {
    std::vector<size_t> o(v.size());
    std::iota(o.begin(), o.end(), size_t{0});
    std::stable_sort(o.begin(), o.end(), [&](size_t x, size_t y) { return v[x] > v[y]; });
    return o;
}

std::vector<double> numeros(const std::string& l, size_t desde) {
    std::istringstream in(l.substr(desde));
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// The half-sib tables of 93 and 95: every plant ranked by its additive value
// a = q·A + w·(y - q·A - B - C), with A = 2·(1 - MSP/MSF)·(family mean -
// mean), C = (1 - MSW/MSP)·(plot mean - block mean - q·A) (the plot mean's
// deviation from its block and family predictions, shrunk), w =
// 0.75·Va/VARRESIDUAL, and d = v·(y - B - a - C), v = 0.5·Va/(VARRESIDUAL -
// 0.75·Va); then the mothers by A; then both together.
void conferirMeiosIrmaos(const std::vector<std::string>& r, const Ensaio& e, bool arvore, int desde = 0) {
    const Anova& a = e.anova;
    const bool parcela = !e.forma.semParcela;
    const double Va = 4 * a.VF, Vres = a.Ve, w = 0.75 * Va / Vres, v = 0.5 * Va / (Vres - 0.75 * Va);
    std::vector<double> A;
    for (double g : efeitosDoTopo(a)) A.push_back(2 * g);
    std::vector<double> val(static_cast<size_t>(e.N)), d(static_cast<size_t>(e.N));
    for (size_t i = 0; i < val.size(); ++i) {
        const size_t k = static_cast<size_t>(e.fam[i]), b = static_cast<size_t>(e.blo[i]);
        const double C = parcela ? (1 - a.MSW / a.MSP) * (a.celula[k][b] - a.mediaB[b] - 0.5 * A[k]) : 0.0;
        val[i] = 0.5 * A[k] + w * (e.y[i] - 0.5 * A[k] - a.mediaB[b] - C);
        d[i] = v * (e.y[i] - a.mediaB[b] - val[i] - C);
    }
    const int t = acharLinha(r, "Seleção de Indivíduos", desde);
    ASSERT_GE(t, 0);
    EXPECT_EQ(r[static_cast<size_t>(t) + 3],
              std::string(arvore ? "  Ordem   Bloco Familia  Árvore" : "  Ordem   Bloco Familia") +
                  "          f          a        u+a      Ganho Nova Média         Ne          d          g");
    const auto linhas = apoio::linhasDaTabela(r, "Seleção de Indivíduos", desde);
    ASSERT_EQ(linhas.size(), val.size());
    const auto o = ordem(val);
    double soma = 0;
    for (size_t j = 0; j < o.size(); ++j) {
        SCOPED_TRACE(j);
        const size_t i = o[j];
        soma += val[i];
        std::string bloco = "B" + std::to_string(e.blo[i] + 1), familia = "F" + std::to_string(e.fam[i] + 1);
        bloco.resize(7, ' ');
        familia.resize(7, ' ');
        EXPECT_EQ(linhas[j].substr(0, 24), apoio::campoI(static_cast<long long>(j + 1), 7) + " " + bloco + " " + familia + " ");
        const std::vector<double> x = numeros(linhas[j], arvore ? 32 : 24);
        ASSERT_EQ(x.size(), 8u);
        EXPECT_NEAR(x[0], e.y[i], 1e-9);
        EXPECT_NEAR(x[1], val[i], 2e-4);
        EXPECT_NEAR(x[2], val[i] + a.media, 2e-4);
        EXPECT_NEAR(x[3], soma / static_cast<double>(j + 1), 2e-4);
        EXPECT_NEAR(x[4], soma / static_cast<double>(j + 1) + a.media, 2e-4);
        EXPECT_NEAR(x[6], d[i], 2e-4);
        EXPECT_NEAR(x[7], val[i] + d[i], 2e-4);
    }
    // The mothers (parents) by A itself, with Ganho and Nova Média.
    const auto genitores = apoio::linhasDaTabela(r, "Seleção de Genitores", desde);
    ASSERT_EQ(genitores.size(), A.size());
    const auto og = ordem(A);
    soma = 0;
    for (size_t j = 0; j < og.size(); ++j) {
        soma += A[og[j]];
        std::string familia = "F" + std::to_string(og[j] + 1);
        familia.resize(7, ' ');
        EXPECT_EQ(genitores[j].substr(0, 16), apoio::campoI(static_cast<long long>(j + 1), 7) + " " + familia + " ");
        const std::vector<double> x = numeros(genitores[j], 16);
        ASSERT_EQ(x.size(), 3u);
        EXPECT_NEAR(x[0], A[og[j]], 2e-4);
        EXPECT_NEAR(x[1], soma / static_cast<double>(j + 1), 2e-4);
    }
    // Both generations: every mother and every plant once, the best first.
    const auto ambos = apoio::linhasDaTabela(r, "Seleção com Sobreposição de Gerações", desde);
    ASSERT_EQ(ambos.size(), val.size() + A.size());
    const double melhor = std::max(*std::max_element(A.begin(), A.end()), *std::max_element(val.begin(), val.end()));
    EXPECT_NEAR(numeros(ambos[0], arvore ? 32 : 24)[0], melhor, 2e-4);
}

// ---- the runs ------------------------------------------------------------------------

class AnovaComponentes : public ::testing::TestWithParam<Caso> {};

TEST_P(AnovaComponentes, BalancedTrialGivesTheClassicalAnovaAndBlups) {
    const Caso& c = GetParam();
    const Ensaio e = positivo(c.forma);
    PastaTemporaria pasta;
    const auto r = rodar(pasta, c.modelo, e);
    conferirSecao1(r, secao1(c.modelo, e));
    conferirAnova(r, tabelaAnova(c.modelo, e));
    if (c.modelo == 97) {
        conferirMedias(r, " Tratam.     Valor", e.anova);
        EXPECT_EQ(acharLinha(r, "Medias de Tratamentos") + 3, acharLinha(r, " Tratam.     Valor"));
        EXPECT_EQ(acharLinha(r, TITULO2), -1);  // fixed treatments: nothing to rank
        return;
    }
    conferirMedias(r, "Ef. Fixo     Valor", e.anova);
    EXPECT_EQ(acharLinha(r, "Medias dos Efeitos Fixos") + 3, acharLinha(r, "Ef. Fixo     Valor"));
    ASSERT_GE(acharLinha(r, TITULO2), 0);
    if (c.modelo == 96) {
        const std::vector<double> g = efeitosDoTopo(e.anova);
        const auto linhas = apoio::linhasDaTabela(r, "Seleção de Genotipos");
        EXPECT_EQ(r[static_cast<size_t>(acharLinha(r, "Seleção de Genotipos")) + 3],
                  "  Ordem  Genot.          g      u + g      Ganho Nova Média");
        ASSERT_EQ(linhas.size(), g.size());
        const auto o = ordem(g);
        double soma = 0;
        for (size_t j = 0; j < o.size(); ++j) {
            soma += g[o[j]];
            EXPECT_EQ(linhas[j].substr(0, 10), apoio::campoI(static_cast<long long>(j + 1), 7) + " F" + std::to_string(o[j] + 1));
            const std::vector<double> x = numeros(linhas[j], 16);
            ASSERT_EQ(x.size(), 4u);
            EXPECT_NEAR(x[0], g[o[j]], 2e-4);
            EXPECT_NEAR(x[1], g[o[j]] + e.anova.media, 2e-4);
            EXPECT_NEAR(x[2], soma / static_cast<double>(j + 1), 2e-4);
        }
        return;
    }
    conferirMeiosIrmaos(r, e, c.modelo == 93);
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, AnovaComponentes,
    ::testing::Values(
        // 93: 6 half-sib families in 3 blocks, 4 plants per plot
        Caso{93, {6, 3, {}, 4}},
        // 95 and 96: 8 families (clones) in 4 blocks, one plant per plot
        Caso{95, {8, 4, {}, 1, true}}, Caso{96, {8, 4, {}, 1, true}},
        // 97: 4 replicate blocks of 5 treatments, 3 plants per plot
        Caso{97, {4, 5, {}, 3}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "Modelo" + std::to_string(i.param.modelo); });

// Generic models: random effect 1 crossed with the fixed effect, random
// effect 2 its cells, the further random effects nested within them.
class ModeloGenerico : public ::testing::TestWithParam<Caso> {};

TEST_P(ModeloGenerico, BalancedNestedTrialGivesTheClassicalComponents) {
    const Caso& c = GetParam();
    const Ensaio e = positivo(c.forma);
    PastaTemporaria pasta;
    const auto r = rodar(pasta, c.modelo, e);
    conferirSecao1(r, secao1(c.modelo, e));
    // The fixed levels' means, without a title, two empty lines after section 1.
    const int h = acharLinha(r, "Ef. Fixo     Media");
    ASSERT_GE(h, 0);
    EXPECT_EQ(apoio::acharRotulo(r, "   Média geral = ") + 3, h);
    conferirMedias(r, "Ef. Fixo     Media", e.anova);
    EXPECT_EQ(acharLinha(r, "       FV         GL         SQ         QM          F"), -1);
    // Random effect 1 ranked by its BLUP, without Ganho.
    const std::string titulo = c.modelo == 123 ? "Efeito Aleatorio 1 " : "Efeito Aleatorio 1";
    const int t = acharLinha(r, titulo);
    ASSERT_GE(t, 0);
    EXPECT_EQ(acharLinha(r, TITULO2) + 4, t);
    EXPECT_EQ(r[static_cast<size_t>(t) + 3],
              c.modelo == 125 ? "  Ordem Ef.Aleat.        e1     u + e1" : "  Ordem Ef.Aleat.         e1     u + e1");
    const std::vector<double> g = efeitosDoTopo(e.anova);
    const auto linhas = apoio::linhasDaTabela(r, titulo);
    ASSERT_EQ(linhas.size(), g.size());
    const auto o = ordem(g);
    for (size_t j = 0; j < o.size(); ++j) {
        std::string codigo = "F" + std::to_string(o[j] + 1);
        codigo.resize(9, ' ');
        EXPECT_EQ(linhas[j].substr(0, 18), apoio::campoI(static_cast<long long>(j + 1), 7) + " " + codigo + " ");
        const std::vector<double> x = numeros(linhas[j], 18);
        ASSERT_EQ(x.size(), 2u);
        EXPECT_NEAR(x[0], g[o[j]], 2e-4);
        EXPECT_NEAR(x[1], g[o[j]] + e.anova.media, 2e-4);
        EXPECT_EQ(linhas[j].size(), 39u);  // the row ends after its second value
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, ModeloGenerico,
    ::testing::Values(
        // 5 levels of effect 1 in 3 fixed levels, 2 factor-4 levels per plot, 2 records each
        Caso{123, {5, 3, {2}, 2}},
        // ... and 2 factor-5 levels within each factor-4 level
        Caso{124, {5, 3, {2, 2}, 2}},
        // ... and 2 factor-6 levels within each factor-5 level
        Caso{125, {5, 3, {2, 2, 2}, 2}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "Modelo" + std::to_string(i.param.modelo); });

// With given proportions both reports show them as given: the first
// report leaves every parameter as it found it, so the heterogeneous-
// variance report (record 23 "S") prints the same proportions, and writes
// the whole section again (the table of variance, d and g included).
struct CasoDado {
    int modelo;
    Forma forma;
    std::vector<Esperada> linhas;  // section 1 before the mean line
};

class AnovaProporcoesDadas : public ::testing::TestWithParam<CasoDado> {};

TEST_P(AnovaProporcoesDadas, BothReportsShowTheGivenProportions) {
    const CasoDado& c = GetParam();
    const Ensaio e = positivo(c.forma);
    PastaTemporaria pasta;
    const auto r = rodar(pasta, c.modelo, e, 'B', "S");
    const auto het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    for (const auto* relatorio : {&r, &het}) {
        const int t = acharLinha(*relatorio, TITULO1);
        ASSERT_GE(t, 0);
        for (size_t k = 0; k < c.linhas.size(); ++k) {
            SCOPED_TRACE(c.linhas[k].rotulo);
            const std::string& l = (*relatorio)[static_cast<size_t>(t) + 2 + k];
            ASSERT_EQ(l.substr(0, 17), c.linhas[k].rotulo);
            EXPECT_NEAR(std::stod(l.substr(17)), c.linhas[k].valor, 1e-6);
        }
        EXPECT_EQ((*relatorio)[static_cast<size_t>(t) + 2 + c.linhas.size()].rfind("   Média geral = ", 0), 0u);
        EXPECT_GE(acharLinha(*relatorio, c.modelo < 100 ? "       FV         GL         SQ         QM          F"
                                                        : "Ef. Fixo     Media",
                             t),
                  0);
        if (c.modelo == 93) {
            EXPECT_GE(apoio::acharRotulo(*relatorio, "  Ordem   Bloco Familia  Árvore          f          a        u+a"
                                                     "      Ganho Nova Média         Ne          d          g", t),
                      0);
        }
    }
}

// GCC 12 at -O3 takes the vectors of these braced cases, destroyed after
// the generator has copied them, for uninitialised (-Wmaybe-uninitialized
// inside libstdc++'s vector): a false positive of that compiler.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
INSTANTIATE_TEST_SUITE_P(
    Modelos, AnovaProporcoesDadas,
    ::testing::Values(CasoDado{93, {6, 3, {}, 4}, {{"   h2          = ", 0.30}, {"   c2          = ", 0.10}}},
                      CasoDado{95, {8, 4, {}, 1, true}, {{"   h2          = ", 0.30}}},
                      CasoDado{96, {8, 4, {}, 1, true}, {{"   h2          = ", 0.30}}},
                      CasoDado{97, {4, 5, {}, 3}, {{"   b2          = ", 0.30}, {"   c2          = ", 0.10}}},
                      CasoDado{125,
                               {5, 3, {2, 2, 2}, 2},
                               {{"   h2          = ", 0.30},
                                {"   c2          = ", 0.10},
                                {"   c21         = ", 0.10},
                                {"   c22         = ", 0.10},
                                {"   c24         = ", 0.10}}}),
    [](const ::testing::TestParamInfo<CasoDado>& i) { return "Modelo" + std::to_string(i.param.modelo); });
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

}  // namespace
