#pragma once
// What the whole-run tests on generated trials share: deterministic normal
// deviates (a trial is a fixture, the same on every run) and trait values
// written with 4 decimals and used as read.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "test_runcontrol_apoio.h"

namespace apoio {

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

// A value as written to the data file (4 decimals), and as read back.
inline std::string texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}
inline double arredondar(double v) { return std::stod(texto(v)); }

inline double quadrado(double x) { return x * x; }

// A generated trial's run: the data file ensaio.txt (the header, then the
// lines) and the parameter file of `modelo` in `pasta`: one trait, the mode
// `metodo`, starting proportions 0.30, 0.05 and 0.05, convergence on the
// largest change of a proportion at 1.0E-11, no acceleration; then the
// engine run there.
inline Execucao rodarEnsaio(const PastaTemporaria& pasta, int modelo, const std::string& cabecalho,
                            const std::vector<std::string>& linhas, char metodo = 'R') {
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
    p[7] = "0.30";
    p[8] = "0.05";
    p[9] = "0.05";
    p[16] = "   1.00E-0011";  // largest change of a proportion
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    return executarMotor(pasta.caminho(), "Tavoram.dad");
}

}  // namespace apoio
