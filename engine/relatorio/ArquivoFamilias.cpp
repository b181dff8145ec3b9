#include "relatorio/ArquivoFamilias.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "Constantes.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace ARQUIVOFAMILIAS {

namespace {

// The mean the last report added to its genotypic values, until a file takes it.
std::optional<double> mediaRelatorio;

// The general mean of the file, adjusted to the mean covariate in a
// covariate model, or the mean the report added.
double mediaDoArquivo() {
    using CONSTANTES::NINDIVIDUOS;
    if (mediaRelatorio) {
        const double m = *mediaRelatorio;
        mediaRelatorio.reset();
        return m;
    }
    if (CONSTANTES::NFATOR7 <= 0 || NINDIVIDUOS <= 0) return SOLUCAO::MEDIAGERAL;
    double soma = 0.0;
    for (int i = 1; i <= NINDIVIDUOS; ++i) soma += INDIVIDUOS::INDIVIDUOFATOR7(i);
    const double COVMEDIO = soma / NINDIVIDUOS;
    return SOLUCAO::MEDIAGERAL + SOLUCAO::BETACOVARIAVEL * COVMEDIO;
}

// The single-precision 1.96 of the limits, widened.
const double z196 = static_cast<double>(1.96f);

}  // namespace

void mediaDoRelatorio(double media) { mediaRelatorio = media; }
void reset() { mediaRelatorio.reset(); }

void ordenarFamilias() {
    using CONSTANTES::NFAMILIAS;
    using FAMILIAS::FAMILIAPROXIMO;
    struct Chave {
        double valor;
        int familia;
    };
    std::vector<Chave> chaves;
    chaves.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    double menor = std::numeric_limits<double>::infinity();
    bool algum = false;  // a number listed so far
    for (int i = 1; i <= NFAMILIAS; ++i) {
        const double a = DADOS::A(i);
        if (std::isnan(a)) {
            chaves.push_back({algum ? menor : std::numeric_limits<double>::infinity(), i});
        } else {
            if (!algum || a < menor) menor = a;
            algum = true;
            chaves.push_back({a, i});
        }
    }
    std::stable_sort(chaves.begin(), chaves.end(), [](const Chave& x, const Chave& y) { return x.valor > y.valor; });
    INDIVIDUOS::INDIVIDUOPRIMEIRO = chaves.empty() ? 0 : chaves.front().familia;
    for (std::size_t k = 0; k < chaves.size(); ++k)
        FAMILIAPROXIMO(chaves[k].familia) = k + 1 < chaves.size() ? chaves[k + 1].familia : 0;
}

namespace {

// The frame both files share: the unit opened anew on `nome`; one value line
// per unit in table order, its code in `formatoValor` and A(i) + m; the
// ranking list in descending order of A; two lines of one blank, the
// heading, and one row per unit in ranking order, which `linha(N, j, m)`
// writes; the unit closed.
template <class Linha>
void gravarArquivo(const std::string& nome, const char* formatoValor, const char* cabecalho, Linha linha) {
    using CONSTANTES::NFAMILIAS;
    using FAMILIAS::FAMILIACODIGO;

    rt::openUnitOrStop(ARQCOV, nome, rt::Abertura::Replace);

    // The general mean, adjusted to the mean covariate in a covariate model.
    const double m = mediaDoArquivo();

    // Value lines in table order; the effect enters without the coefficient.
    for (int i = 1; i <= NFAMILIAS; ++i) rt::write(ARQCOV, formatoValor, {FAMILIACODIGO(i), DADOS::A(i) + m});

    // Ranking list in descending order of A: a unit goes after every listed
    // unit of equal or greater value, so ties keep table order; the
    // comparison is an ordered one, so a value that is not a number never
    // stops the walk of an insertion. Built with one stable sort, not one
    // walk per unit: a unit without a number ranks as the smallest number
    // listed before it (above everything when none was), since a later unit
    // goes before it exactly when that unit is greater than all of those.
    ordenarFamilias();

    rt::write(ARQCOV, "(A)", {" "});
    rt::write(ARQCOV, "(A)", {" "});
    rt::write(ARQCOV, "(A)", {cabecalho});

    int N = 0;
    for (int j = INDIVIDUOS::INDIVIDUOPRIMEIRO; j != 0; j = FAMILIAS::FAMILIAPROXIMO(j)) linha(++N, j, m);
    rt::closeUnit(ARQCOV);
}

}  // namespace

void GRAVAR(const std::string& nome, double FATOREFEITO, double DIVISORVARIANCIA) {
    using FAMILIAS::FAMILIACODIGO;
    const double q = FATOREFEITO;
    const double d = DIVISORVARIANCIA;
    gravarArquivo(nome, "(A,TR1,F10.4)", "  Ordem Genotipo         VG  Acuracia    LIIC      LSIC Med Fenot ",
                  [q, d](int N, int j, double m) {
                      const double ACURACIA = 1.0 - SOLUCAO::FAMDIAGC22(j) * SOLUCAO::VARRESIDUAL / SOLUCAO::VARA;  // r2
                      const double VG = q * DADOS::A(j) + m;
                      const double s = std::sqrt((1.0 - ACURACIA) * SOLUCAO::VARA / d);
                      const double LIIC = VG - z196 * s;
                      const double LSIC = VG + z196 * s;
                      // The mean of the observations that load the unit: q ZY / ZZ. A unit
                      // without records (a parent known only from the pedigree) has none.
                      const double zz = static_cast<double>(SOLUCAO::ZZ(j, j));
                      if (zz != 0.0) {
                          rt::write(ARQCOV, "(I7,TR1,A,TR1,5F10.4)",
                                    {N, FAMILIACODIGO(j), VG, std::sqrt(ACURACIA), LIIC, LSIC, q * DADOS::ZY(j) / zz});
                      } else {
                          rt::write(ARQCOV, "(I7,TR1,A,TR1,4F10.4,A)",
                                    {N, FAMILIACODIGO(j), VG, std::sqrt(ACURACIA), LIIC, LSIC, "          "});
                      }
                  });
}

void GRAVARHET(const std::string& nome, double FATOREFEITO, double DIVISORVARIANCIA) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    const double q = FATOREFEITO;
    const double d = DIVISORVARIANCIA;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    gravarArquivo(nome, "(A7,TR1,F10.4)", "  Ordem Genotipo         VG      LIIC      LSIC h2FamMed",
                  [q, d, b, n](int N, int j, double m) {
                      const double H2MP = (VARA / d) / (VARA / d + VARC / b + SOLUCAO::VARFAM(j) / (n * b));
                      const double s = std::sqrt((1.0 - H2MP) * VARA / d);
                      const double VG = DADOS::A(j) * q + m;
                      const double LIIC = VG - z196 * s;
                      const double LSIC = VG + z196 * s;
                      rt::write(ARQCOV, "(I7,TR1,A8,TR1,4F10.4)", {N, FAMILIAS::FAMILIACODIGO(j), VG, LIIC, LSIC, H2MP});
                  });
}

}  // namespace ARQUIVOFAMILIAS
