#pragma once
// The run-control tests' own helper: a parameter file that can be changed
// record by record (the folder, the line reader and the engine run are the
// shared ones of Apoio.h).
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Apoio.h"

namespace runcontrol {

namespace fs = std::filesystem;

// A valid 26-record parameter file for model 149 on "dados.txt"; tests
// change single records.
struct ArquivoParametros {
    std::array<std::string, 26> registros{
        "dados.txt",  // 1: data file
        "149",        // 2: model
        "N",          // 3: zeros are not data
        "R",          // 4: REML
        "  3",        // 5: trait columns
        "  1",        // 6: analysed trait
        "0.4",        // 7: h2
        "0.1",        // 8: c2
        "0",          // 9
        "0",          // 10
        "0",          // 11
        "0",          // 12
        "0",          // 13: selfing rate
        "0",          // 14
        "0",          // 15
        "D  1.00E-0005",  // 16: criterion and tolerance as the front end writes them
        "0",          // 17
        "0",          // 18
        "0",          // 19
        "0",          // 20
        "0",          // 21
        " ",          // 22: no pedigree
        "N",          // 23: no heterogeneous-variance run
        "0.5",        // 24: acceleration
        "0",          // 25
        "0",          // 26
    };
    int nRegistros = 26;
    std::string fimLinha = "\n";

    std::string& operator[](int registro) { return registros.at(static_cast<std::size_t>(registro - 1)); }

    void gravar(const fs::path& caminho) const {
        std::ofstream f(caminho, std::ios::binary);
        for (int i = 0; i < nRegistros; ++i) f << registros[static_cast<std::size_t>(i)] << fimLinha;
    }
};

// A model-1 trial in `arquivo`: 6 half-sib families in 4 blocks, one plot
// of each family per block, 3 plants per plot, after a heading line; every
// value times `escala` plus `deslocamento`; line `linhaTrocada` (1-based,
// counting the heading) gets `traco` as its trait.
inline void gravarEnsaio(const fs::path& arquivo, double deslocamento = 0.0, int linhaTrocada = 0,
                         const std::string& traco = "", double escala = 1.0) {
    std::ofstream f(arquivo, std::ios::binary);
    f << "ind fam bloco parcela arvore altura\n";
    int n = 0;
    for (int b = 1; b <= 4; ++b)
        for (int fam = 1; fam <= 6; ++fam)
            for (int a = 1; a <= 3; ++a) {
                ++n;
                const double y = escala * (10.0 + 0.3 * std::sin(fam * 1.7) + 0.2 * b +
                                           0.4 * std::sin((b * 131 + fam * 17) * 2.3) +
                                           std::sin((b * 131 + fam * 17 + a * 7) * 3.1)) +
                                 deslocamento;
                const std::string valor = n + 1 == linhaTrocada ? traco : std::to_string(y);
                f << "I" << n << " F" << fam << " B" << b << " P" << b << "_" << fam << " " << a << " " << valor
                  << "\n";
            }
}

}  // namespace runcontrol
