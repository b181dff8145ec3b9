#pragma once
// Generated trials for whole engine runs: deterministic normal deviates and
// values written to the data file with 4 decimals (and used as read).
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Apoio.h"
#include "test_runcontrol_apoio.h"

namespace ensaios {

// Deterministic pseudo-random normal deviates (the trials are fixtures).
class Gerador {
public:
    explicit Gerador(unsigned semente) : x_(semente * 2654435761u + 12345u) {}
    double uniforme() {
        x_ = x_ * 6364136223846793005ull + 1442695040888963407ull;
        return ((x_ >> 11) + 0.5) / 9007199254740992.0;
    }
    double normal() { return std::sqrt(-2 * std::log(uniforme())) * std::cos(6.283185307179586 * uniforme()); }

private:
    unsigned long long x_;
};

// A value as written to the data file (4 decimals), used as read.
inline double arredondar(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return std::stod(b);
}
inline std::string texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// Sums of squares of a balanced trial: F families, L sites of nb blocks
// each (B = L·nb site-blocks), one plot per family and block, n units
// (plants) per plot, m records per unit, the record r of unit k of family f
// in block b at y[((f·B + b)·n + k)·m + r]. The sources: families,
// family-by-site cells, blocks within sites, plots (family by block within
// a site), units within plots and records within units.
struct SomasDeQuadrados {
    double media = 0, familias = 0, celulas = 0, blocos = 0, parcelas = 0, unidades = 0, residuo = 0;
};
inline SomasDeQuadrados somasDeQuadrados(const std::vector<double>& y, int F, int L, int nb, int n, int m) {
    const int B = L * nb;
    auto at = [&](int f, int b, int k, int r) { return y[((f * B + b) * n + k) * m + r]; };
    auto quadrado = [](double x) { return x * x; };
    double media = 0;
    std::vector<double> mf(F, 0), ml(L, 0), mfl(F * L, 0), mb(B, 0), mp(F * B, 0), mk(F * B * n, 0);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < B; ++b)
            for (int k = 0; k < n; ++k)
                for (int r = 0; r < m; ++r) {
                    const double v = at(f, b, k, r);
                    const int l = b / nb;
                    media += v / (F * B * n * m);
                    mf[f] += v / (B * n * m);
                    ml[l] += v / (F * nb * n * m);
                    mfl[f * L + l] += v / (nb * n * m);
                    mb[b] += v / (F * n * m);
                    mp[f * B + b] += v / (n * m);
                    mk[(f * B + b) * n + k] += v / m;
                }
    SomasDeQuadrados s;
    s.media = media;
    for (int b = 0; b < B; ++b) s.blocos += F * n * m * quadrado(mb[b] - ml[b / nb]);
    for (int f = 0; f < F; ++f) {
        s.familias += B * n * m * quadrado(mf[f] - media);
        for (int l = 0; l < L; ++l) s.celulas += nb * n * m * quadrado(mfl[f * L + l] - mf[f] - ml[l] + media);
        for (int b = 0; b < B; ++b) {
            const int l = b / nb;
            const double p = mp[f * B + b];
            s.parcelas += n * m * quadrado(p - mfl[f * L + l] - mb[b] + ml[l]);
            for (int k = 0; k < n; ++k) {
                const double q = mk[(f * B + b) * n + k];
                s.unidades += m * quadrado(q - p);
                for (int r = 0; r < m; ++r) s.residuo += quadrado(at(f, b, k, r) - q);
            }
        }
    }
    return s;
}

// Runs the engine in `pasta` on the data file ensaio.txt (`cabecalho`, then
// `linhas`) for trait 1 of `modelo`, by REML ('R') or with the given
// proportions, at a tolerance of 1.0E-11 on the proportions and without
// acceleration; `registros` sets further records of the parameter file
// (the proportions 7 to 12, ...).
inline apoio::Execucao rodarEnsaio(const apoio::PastaTemporaria& pasta, int modelo, const std::string& cabecalho,
                                   const std::vector<std::string>& linhas, char metodo,
                                   const std::map<int, std::string>& registros) {
    {
        std::ofstream f(pasta / "ensaio.txt", std::ios::binary);
        f << cabecalho << "\n";
        for (const auto& l : linhas) f << l << "\n";
    }
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = std::string(1, metodo);
    p[5] = "  1";
    p[6] = "  1";
    p[16] = "   1.00E-0011";  // largest change of a proportion
    p[24] = "0.000";
    for (const auto& [registro, valor] : registros) p[registro] = valor;
    p.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

// A run of a generated trial: the engine's exit and console, the report's
// and the error file's lines.
struct Resultado {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio, erro;
};

// The proportions the generated trials start from (records 7 to 11).
inline const std::map<int, std::string> PROPORCOES = {
    {7, "0.30"}, {8, "0.05"}, {9, "0.20"}, {10, "0.05"}, {11, "0.05"}};

// rodarEnsaio with the given `proporcoes`, and the files read back.
inline Resultado rodar(const apoio::PastaTemporaria& pasta, int modelo, const std::string& cabecalho,
                       const std::vector<std::string>& linhas, char metodo = 'R',
                       const std::map<int, std::string>& proporcoes = PROPORCOES) {
    Resultado r;
    r.execucao = rodarEnsaio(pasta, modelo, cabecalho, linhas, metodo, proporcoes);
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    r.erro = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    return r;
}

// Section 1 of a run's report: each value line (label, value) by its label,
// in the order listed, at the closed-form value (REML converged to it,
// printed with 6 decimals: within 2e-5, relative above 1).
inline void conferirSecao1(const std::vector<std::string>& relatorio,
                           const std::vector<std::pair<std::string, double>>& esperadas) {
    const int t = apoio::acharLinha(relatorio, "1. Componentes de Variância ( REML Individual )");
    ASSERT_GE(t, 0);
    int anterior = t;
    for (const auto& [rotulo, valor] : esperadas) {
        SCOPED_TRACE(rotulo);
        const int k = apoio::acharRotulo(relatorio, rotulo, t);
        ASSERT_GT(k, anterior);
        anterior = k;
        EXPECT_NEAR(apoio::valorDoRotulo(relatorio, rotulo, t), valor, 2e-5 * std::max(1.0, std::fabs(valor)));
    }
}

// Runs the engine in `pasta` on a copy of the data file `dados` (a fixture
// kept under tests/data/<area>/) for trait 1 of `modelo`, by REML at a
// tolerance of 1.0E-12 on the proportions and without acceleration, as the
// runs compared with an independent package do; the run must complete. The
// report's lines.
inline std::vector<std::string> rodarArquivo(const apoio::PastaTemporaria& pasta, int modelo,
                                             const std::filesystem::path& dados) {
    std::filesystem::copy_file(dados, pasta / "ensaio.txt");
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = "R";
    p[5] = "  1";
    p[6] = "  1";
    p[16] = "   1.00E-0012";
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    const apoio::Execucao x = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    EXPECT_EQ(x.status, 0) << x.erro;
    return apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
}

}  // namespace ensaios
