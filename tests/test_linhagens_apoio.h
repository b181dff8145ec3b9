#pragma once
// Fixtures of the lines' reports: the population tables beside a trial set
// directly, and for the engine runs the balanced trial of apoio (4 families
// x 2 blocks x 2 plants) as a data file with its ANOVA without the plot
// column.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dados/Fatores4.h"
#include "test_relatorio_apoio.h"

namespace linhagensApoio {

// The population tables beside the report tables of apoio::instalar (which
// must leave room for the population slots above the families): each
// record's population, each family's, the populations' codes.
inline void instalarPopulacoes(const std::vector<std::string>& codigos, const std::vector<int>& registro,
                               const std::vector<int>& familia) {
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(INDIVIDUOS::INDIVIDUOVALOR.size(), 0);
    const int R = static_cast<int>(codigos.size());
    CONSTANTES::NFATOR4 = R;
    FATORES4::FATOR4CODIGO.allocate(R, rt::codigoBranco());
    DADOS::Q.allocate(R, 0.0);
    for (int r = 1; r <= R; ++r) FATORES4::FATOR4CODIGO(r) = rt::codigo(codigos[r - 1]);
    for (size_t i = 0; i < registro.size(); ++i) INDIVIDUOS::INDIVIDUOFATOR4(static_cast<int>(i) + 1) = registro[i];
    FAMILIAS::FAMILIAFATOR4.allocate(static_cast<int>(familia.size()), 0);
    for (size_t f = 0; f < familia.size(); ++f) FAMILIAS::FAMILIAFATOR4(static_cast<int>(f) + 1) = familia[f];
}

// The balanced trial of apoio (4 families x 2 blocks x 2 plants) as a data
// file, with or without its plot column.
inline void escreverEnsaio(const apoio::PastaTemporaria& pasta, bool comParcela) {
    std::FILE* f = std::fopen((pasta / "ensaio.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(
        f, comParcela ? "Individuo Familia Bloco Parcela Arvore Altura\n" : "Individuo Familia Bloco Arvore Altura\n");
    int i = 0;
    for (int fam = 0; fam < apoio::FAM; ++fam)
        for (int b = 0; b < apoio::NB; ++b)
            for (int k = 0; k < apoio::NPL; ++k) {
                if (comParcela)
                    std::fprintf(f, "%d M%d B%d P%d%d %d %.1f\n", ++i, fam + 1, b + 1, fam + 1, b + 1, k + 1,
                                 apoio::Y[fam][b][k]);
                else
                    std::fprintf(f, "%d M%d B%d %d %.1f\n", ++i, fam + 1, b + 1, k + 1, apoio::Y[fam][b][k]);
            }
    std::fclose(f);
}

// The ANOVA of the trial without plots (blocks fixed, families random, no
// interaction): MSfam = Ve + nb n Vg, MSres = Ve.
struct AnovaSemParcela {
    double sf, se;
};
inline AnovaSemParcela anovaSemParcela() {
    const int F = apoio::FAM, nb = apoio::NB, n = apoio::NPL, N = F * nb * n;
    double total = 0, mf[apoio::FAM] = {}, mb[apoio::NB] = {};
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b)
            for (int k = 0; k < n; ++k) {
                total += apoio::Y[f][b][k];
                mf[f] += apoio::Y[f][b][k] / (nb * n);
                mb[b] += apoio::Y[f][b][k] / (F * n);
            }
    const double m = total / N;
    double sst = 0, ssf = 0, ssb = 0;
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b)
            for (int k = 0; k < n; ++k) sst += (apoio::Y[f][b][k] - m) * (apoio::Y[f][b][k] - m);
    for (int f = 0; f < F; ++f) ssf += nb * n * (mf[f] - m) * (mf[f] - m);
    for (int b = 0; b < nb; ++b) ssb += F * n * (mb[b] - m) * (mb[b] - m);
    const double msf = ssf / (F - 1), msr = (sst - ssf - ssb) / (N - F - nb + 1);
    return {(msf - msr) / (nb * n), msr};
}

}  // namespace linhagensApoio
