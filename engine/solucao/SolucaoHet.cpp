#include "solucao/SolucaoHet.h"

#include <string>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Parcelas.h"
#include "Parametros.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Fatoracao.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoMontagem.h"

namespace SOLUCAO {

namespace {

using CONSTANTES::NCELULASLOCALFAMILIA;
using CONSTANTES::NFAMILIAS;
using CONSTANTES::NFATOR4;
using CONSTANTES::NFATOR5;
using CONSTANTES::NFATOR6;
using CONSTANTES::NFATOR7;
using CONSTANTES::NPARCELAS;

constexpr int CANALARQUIVO = 9901;

// A residual variance over a component; a component exactly 0 gives 0 (no
// shrinkage), any other value divides.
double razao(double varianciaResidual, double componente) {
    return componente == 0.0 ? 0.0 : varianciaResidual / componente;
}

// Without a dominance component the dominance equations are held at zero.
bool dominanciaNula() { return DOMINANCIA && VARDOM == 0.0; }

// The ratio of a level linked to genetic unit f, from that unit's array; a
// link outside 1..NFAMILIAS takes the overall residual variance.
double razaoDoNivel(const rt::Vetor<double>& porUnidade, int f, double componente) {
    if (f >= 1 && f <= NFAMILIAS) return porUnidade(f);
    return razao(VARRESIDUAL, componente);
}

// The likelihood and residual file of the second solution: the summary
// lines, then one residual line per record (INDIVIDUOVALOR keeps each).
void escreverDesviosHet(double FATOREFEITO, const std::string& ARQDEV) {
    rt::openUnitOrStop(CANALARQUIVO, ARQDEV, rt::Abertura::Replace);
    // y'e with the residuals of this solution (no covariate or dominance term).
    const double SOMA_DESVIOS1 = somaValoresPorResiduos(FATOREFEITO, Passagem::Ordinaria);
    double DET = 0.0, LOGDET = 0.0;
    FATORACAO::DETERM(DET, LOGDET);
    const double LOGL = -0.5 * menosDoisLogL(SOMA_DESVIOS1, LOGDET);
    const double DEVIANCE = -2.0 * LOGL;
    rt::write(CANALARQUIVO, "(A,E15.6)", {"Determinante;", DET});
    rt::write(CANALARQUIVO, "(A,F15.6)", {"Log Determinante;", LOGDET});
    rt::write(CANALARQUIVO, "(A,F10.4)", {"Log L;", LOGL});
    rt::write(CANALARQUIVO, "(A,F10.4)", {"Desvios;", SOMA_DESVIOS1});
    rt::write(CANALARQUIVO, "(A,F10.4)", {"Deviance;", DEVIANCE});
    rt::write(CANALARQUIVO, "(A)", {"Residuos "});
    escreverResiduos(FATOREFEITO, false);
    rt::closeUnit(CANALARQUIVO);
}

}  // namespace

void MATRIZREMONTARBLUPHET(double FATOREFEITO) {
    // 1-2. The equations as counted, copied to the working side.
    MATRIZMONTARHET(FATOREFEITO);
    MATRIZCOPIAR();

    // 3. Each level's ratio on its diagonal, group after group in the layout.
    const Leiaute l = LEIAUTE(false);
    auto diagonal = [](int base, int n, auto ratio) {
        for (int k = 1; k <= n; ++k) FATORACAO::YDIAGONAL(base + k) += ratio(k);
    };
    diagonal(l.Z, NFAMILIAS, [](int f) { return L1FAM(f); });
    // Under fixed plots the plot equations keep their diagonals.
    if (!PARCELAFIXA)
        diagonal(l.W, NPARCELAS, [](int j) { return razaoDoNivel(L2FAM, PARCELAS::PARCELAFAMILIA(j), VARC); });
    diagonal(l.Q, NFATOR4, [](int j) { return razaoDoNivel(L3FAM, FATORES4::FATOR4FAMILIA(j), VARQ); });
    diagonal(l.P, NFATOR5, [](int j) { return razaoDoNivel(L4FAM, FATORES5::FATOR5FAMILIA(j), VARP); });
    if (INTERACAOLOCAL) diagonal(l.T, NCELULASLOCALFAMILIA, [](int) { return LAMBDAT; });
    diagonal(l.U, NFATOR6, [](int j) { return razaoDoNivel(L7FAM, FATORES6::FATOR6FAMILIA(j), VARU); });
    if (DOMINANCIA) {
        if (dominanciaNula()) {
            anularEquacoes(l.D, NFAMILIAS);
        } else {
            diagonal(l.D, NFAMILIAS, [](int f) { return L5FAM(f); });
        }
    }
}

void SISTEMASOLUCAOHET() {
    const Leiaute l = LEIAUTE(false);

    // 1. Factorisation.
    FATORACAO::FATORA();

    // 2. Right-hand sides, every equation of the system.
    auto carregar = [](int base, int n, auto rhs) {
        for (int k = 1; k <= n; ++k) FATORACAO::YSOLUCAO(base + k) = rhs(k);
    };
    carregar(l.Z, NFAMILIAS, [](int k) { return DADOS::ZY(k) + DADOS::ZYPAI(k); });
    carregar(l.W, NPARCELAS, [](int k) { return DADOS::WY(k); });
    carregar(l.Q, NFATOR4, [](int k) { return DADOS::QY(k); });
    carregar(l.P, NFATOR5, [](int k) { return DADOS::PY(k); });
    if (INTERACAOLOCAL) carregar(l.T, NCELULASLOCALFAMILIA, [](int k) { return DADOS::TY(k) + DADOS::TYPAI(k); });
    carregar(l.U, NFATOR6, [](int k) { return DADOS::UY(k); });
    if (NFATOR7 == 1) FATORACAO::YSOLUCAO(l.V) = DADOS::VY;
    if (DOMINANCIA) {
        const bool nula = dominanciaNula();
        carregar(l.D, NFAMILIAS, [nula](int k) { return nula ? 0.0 : DADOS::ZY(k) + DADOS::ZYPAI(k); });
    }

    // 3. Solution.
    FATORACAO::RESOLV();

    // 4. Scatter into the solution vectors.
    auto espalhar = [](int base, int n, rt::Vetor<double>& destino) {
        for (int k = 1; k <= n; ++k) destino(k) = FATORACAO::YSOLUCAO(base + k);
    };
    espalhar(l.Z, NFAMILIAS, DADOS::A);
    espalhar(l.W, NPARCELAS, DADOS::C);
    espalhar(l.Q, NFATOR4, DADOS::Q);
    espalhar(l.P, NFATOR5, DADOS::P);
    if (INTERACAOLOCAL) espalhar(l.T, NCELULASLOCALFAMILIA, DADOS::T);
    espalhar(l.U, NFATOR6, DADOS::U);
    if (NFATOR7 == 1) BETACOVARIAVEL = FATORACAO::YSOLUCAO(l.V);
    if (DOMINANCIA) espalhar(l.D, NFAMILIAS, DADOS::D);
}

void PROBLEMASOLUCAOHET(double FATOREFEITO, const std::string& ARQDEV, const std::string& ARQEFE) {
    // 1. The model's flags, by the main run's rule.
    INTERACAOLOCAL = fatosModelo.interacaoLocal;
    PARCELAFIXA = fatosModelo.parcelaFixa;

    // 2. Per-unit ratios from each unit's residual variance.
    for (int f = 1; f <= NFAMILIAS; ++f) {
        const double v = VARFAM(f);
        L1FAM(f) = razao(v, VARA);
        L2FAM(f) = razao(v, VARC);
        L3FAM(f) = razao(v, VARQ);
        L4FAM(f) = razao(v, VARP);
        L5FAM(f) = razao(v, VARDOM);
        L7FAM(f) = razao(v, VARU);
    }
    if (VART == 0.0) LAMBDAT = 0.0;

    // 3. No dominance proportion in the reports that run again.
    PARAMETROS::H2GDADO = 0.0;

    // 4-5. Equations with the ratios, and their solution.
    MATRIZREMONTARBLUPHET(FATOREFEITO);
    SISTEMASOLUCAOHET();

    // 6-7. Effect file, then likelihood and residual file.
    escreverArquivoEfeitos(ARQEFE, true);
    escreverDesviosHet(FATOREFEITO, ARQDEV);
}

}  // namespace SOLUCAO
