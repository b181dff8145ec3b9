// Model 183: y = 0 or 1 observed through a latent logit scale,
// eta = B(b) + A(f) + C(p): blocks fixed (the fixed factor), the additive
// value A of every pedigree member (variance Va, covariances by the complete
// relationship matrix), a second random factor in the plot column (V1), and
// the logistic residual, whose variance on the latent scale is taken as 3.29
// per unit of the weighted residual variance (Ve).
//
// The fit is a sequence of weighted REML passes on a working variable
// (TAVORAM::lacoExterno drives it); this step turns each solution into the
// next pass's working values and weights, and its last call writes the
// report: the components on the latent scale, the members ranked by A, and
// one row per record with the step's quantities.
#include "models/Solucao183.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "relatorio/ClonesAparentados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"

namespace SOLUCAO183 {

double probabilidade(double eta) {
    const double AUX = std::exp(eta);
    // exp(eta) beyond the largest double: inf / inf would be no number.
    double u = std::isinf(AUX) ? 1.0 : AUX / (AUX + 1.0);
    if (u < LIMITEPROBABILIDADE) u = LIMITEPROBABILIDADE;
    if (u > 1.0 - LIMITEPROBABILIDADE) u = 1.0 - LIMITEPROBABILIDADE;
    return u;  // NaN passes both tests unchanged
}

namespace {
constexpr const char* TITULOCONVERGENCIA =
    "Convergência: Variável de Trabalho (y) e Variância Residual na Escala Latente (s)";
}  // namespace

void RESOLVER183(int unit, bool final) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using namespace INDIVIDUOS;

    // 1. The ratios as they stand when the step begins: the loop compares
    //    them with those it forms after the step.
    H2ANTERIOR183 = H2RAZAO183;
    C2ANTERIOR183 = PARAMETROS::C2DADO;

    // 2. Ve on the latent scale (3.29 in single precision) and the total.
    const double VE = static_cast<double>(3.29f) * SOLUCAO::VARRESIDUAL;
    VARTOTAL183 = VARA + VARC + VE;

    // 3. Section 1: the last pass always estimates, so only the REML lines.
    if (final)
        RELATORIO::secao1Escrever(unit,
                                  {{"   Va          = ", VARA},
                                   {"   V1          = ", VARC},
                                   {"   Ve          = ", VE},
                                   {"   Vf          = ", VARTOTAL183},
                                   {"   h2a         = ", VARA / VARTOTAL183},
                                   {"   c2          = ", VARC / VARTOTAL183},
                                   {"   Média geral = ", SOLUCAO::MEDIAGERAL}},
                                  {});

    // 4. The ratio of the individual values, from REML passes only.
    if (PARAMETROS::METODOANALISE == 'R') RAZAOVAVE183 = VARA / VE;

    // 5. Capacity check, on the console (only the first call can fail).
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // 6. Section 2: every member ranked by a, shared with the individual
    //    models on the complete relationship matrix; then the heading of the
    //    convergence table.
    if (final) {
        clonesAparentados::selecaoIndividuos(unit, "       a      u + a      Ganho Nova Média",
                                             [](int f) { return std::optional<double>(DADOS::A(f)); });
        RELATORIO::TABELATITULO(unit, TITULOCONVERGENCIA, 2,
                                {"  Ordem  Individuo                   ", "y               u               y*              s",
                                 "               a-indIG         a-indMI"});
    }

    // 7. Every record: its linear predictor eta (the working value of the
    //    last assembly less the observation's residual, times the record's
    //    weight before this update), probability u, new working value and
    //    weight, and its individual values; a native index, so a trial of
    //    any size is walked whole.
    bool naoFinito = false;
    const long n = CONSTANTES::NINDIVIDUOS;
    for (long i = 1; i <= n; ++i) {
        const double y = static_cast<double>(DADOS::Y(i));
        const double dev = INDIVIDUODEV(i);
        const double obs = INDIVIDUODIAMETRO(i);
        const double eta = (y - dev) * S1(i);
        const double u = probabilidade(eta);
        Y1(i) = eta + (obs - u) / (u * (1.0 - u));
        S1(i) = u * (1.0 - u);
        const double d = dev - obs + Y1(i);
        const double a = RELATORIO::efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        const double A_INDIG = RAZAOVAVE183 * d + a;
        const double A_INDMI = 3.0 * RAZAOVAVE183 * d + a;
        if (final) {
            const rt::Item itens[] = {i, INDIVIDUOCODIGO(i), y, u, Y1(i), S1(i), A_INDIG, A_INDMI};
            naoFinito = naoFinito || RELATORIO::temNaoFinito(itens);
            rt::write(unit, "(I10,TR1,A,9(TR1,F15.6))", itens);
        }
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(TITULOCONVERGENCIA);
}

void reset() {
    VARTOTAL183 = H2RAZAO183 = H2ANTERIOR183 = C2ANTERIOR183 = RAZAOVAVE183 = 0.0;
}

}  // namespace SOLUCAO183
