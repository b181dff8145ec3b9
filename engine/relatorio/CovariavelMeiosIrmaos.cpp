#include "relatorio/CovariavelMeiosIrmaos.h"

#include <cmath>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Individuos.h"
#include "runtime/Parada.h"
#include "solucao/Solucao.h"

namespace covariavelMeiosIrmaos {

using RELATORIO::efeito;

namespace {

// The plants per plot of a model whose section 1 divides by them: with no
// positive tree number read they are 0, h2mp falls to 0 and the
// coefficient of variation over them is infinite; the data, not the
// analysis, are at fault, and the warning says so.
void arvoresVerificar(const Modelo& modelo) {
    if (!modelo.plantasPorParcela || ARVORES::ARVOREMAXIMA > 0.0) return;
    rt::warn("Aviso: nenhum número de árvore positivo foi lido; o número de plantas por parcela (a maior árvore "
             "lida) é 0, e os valores da seção 1 que dividem por ele não têm sentido. Numere as plantas de cada "
             "parcela a partir de 1.",
             CONSTANTES::UNIDADEERRO);
}

}  // namespace

void secao1(int unit, const Modelo& modelo, const covariavel::Ajuste& ajuste,
            std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<meiosIrmaos::Proporcao> dadas) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const bool principal = CONSTANTES::MODOBLUPHET == 0;
    const bool nosRamos = modelo.linhasCovariavel == LinhasCovariavel::NosRamos;
    if (principal) RELATORIO::SECAO1TITULO(unit);
    const RELATORIO::Secao1 ramo = RELATORIO::secao1Ramo();
    if (principal) {
        if (ramo == RELATORIO::Secao1::Estimada) arvoresVerificar(modelo);
    }
    switch (ramo) {
    case RELATORIO::Secao1::Estimada:
        RELATORIO::linhasConferidas(unit, estimativas);
        if (nosRamos) covariavel::linhasEscrever(unit, ajuste);
        PARAMETROS::H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    case RELATORIO::Secao1::Dada: {
        // The proportions print as they stand on entry; H2DADO changes after.
        const double h2 = PARAMETROS::H2DADO;
        RELATORIO::linhasConferidas(unit, {{"   h2          = ", h2}});
        for (const meiosIrmaos::Proporcao& p : dadas) RELATORIO::linhasConferidas(unit, {{p.rotulo, p.valor}});
        if (nosRamos) covariavel::linhasEscrever(unit, ajuste);
        // 1 - 0.25·h2 - the further proportions, 0 when they sum to 1 up to
        // rounding (the weight is then not finite).
        std::vector<double> subtraendos{0.25 * h2};
        for (const meiosIrmaos::Proporcao& p : dadas) subtraendos.push_back(p.valor);
        PARAMETROS::H2DADO = 0.75 * h2 / RELATORIO::diferenca(1.0, subtraendos);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        // The re-run takes the weight from the components.
        PARAMETROS::H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
    if (!nosRamos) covariavel::linhasEscrever(unit, ajuste);
}

double valorIndividual(const Modelo& modelo, double q, int i) {
    using namespace INDIVIDUOS;
    const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
    double ajustado = (covariavel::termo(i) + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + qA;
    if (modelo.parcela) ajustado = ajustado + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    if (modelo.fator4) ajustado = ajustado + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    if (modelo.fator5) ajustado = ajustado + efeito(DADOS::P, INDIVIDUOFATOR5(i));
    return qA + PARAMETROS::H2DADO * (INDIVIDUODIAMETRO(i) - ajustado);
}

double desvio(const Modelo& modelo, int i, double a) {
    using namespace INDIVIDUOS;
    const double bx = covariavel::termo(i);
    const double B = efeito(DADOS::B, INDIVIDUOBLOCO(i));
    double ajustado = modelo.ordemDesvio == OrdemDesvio::CovariavelPrimeiro ? (bx + B) + a : (B + a) + bx;
    if (modelo.parcela) ajustado = ajustado + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    if (modelo.fator4) ajustado = ajustado + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    if (modelo.fator5) ajustado = ajustado + efeito(DADOS::P, INDIVIDUOFATOR5(i));
    return PARAMETROS::H2DADO * (INDIVIDUODIAMETRO(i) - ajustado);
}

void secao2(int unit, const Modelo& modelo, const covariavel::Ajuste& ajuste, double q) {
    // Capacity check: the parents' slots follow the records.
    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Every record ranked by a(i); the tables around the mean at the mean
    // covariate, d and g on the main run only.
    meiosIrmaos::valoresIndividuais([&modelo, q](int i) { return valorIndividual(modelo, q, i); });
    // The frame names once each table that printed a number that is not finite.
    meiosIrmaos::tabelas(
        unit, {.arvore = modelo.arvore, .dgNaReexecucao = false},
        [&modelo](int i, double a) { return desvio(modelo, i, a); }, ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace covariavelMeiosIrmaos
