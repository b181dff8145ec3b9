#pragma once
// Generated trials for whole engine runs: deterministic normal deviates and
// values written to the data file with 4 decimals (and used as read).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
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
