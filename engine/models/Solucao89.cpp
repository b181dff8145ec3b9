// Model 89: y = B(b) + A(g) + C(w) + Q(h) + P(l) + U(p) + e over several
// locations, blocks fixed, the genetic units' additive values A (Va), and
// the random groups of the plot column (Val), factor 4 (Vfm), factor 5 (Vfml)
// and factor 6 (Vparc), several plants per plot. One ranking: the genetic
// units by A.
#include "models/Solucao89.h"

#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO89 {

void RESOLVER89(int unit) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C22DADO;
    using PARAMETROS::C24DADO;
    using PARAMETROS::C2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    using SOLUCAO::VARU;
    using CONSTANTES::NINDIVIDUOS;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARU + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::ERROPADRAO(8.0, H2G);

    // Section 1: variance components and ratios, or the given proportions
    // (on both runs); then H2DADO holds the within-plot weight 0.75 Va/Ve.
    RELATORIO::SECAO1TITULO(unit);
    if (PARAMETROS::METODOANALISE == 'R') {
        RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
        RELATORIO::VALORESCREVER(unit, "   Val         = ", VARC);
        RELATORIO::VALORESCREVER(unit, "   Vfm         = ", VARQ);
        RELATORIO::VALORESCREVER(unit, "   Vfml        = ", VARP);
        RELATORIO::VALORESCREVER(unit, "   Vparc       = ", VARU);
        RELATORIO::VALORESCREVER(unit, "   Ve          = ", VARRESIDUAL);
        RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
        RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2G, H2G_DP);
        RELATORIO::VALORESCREVER(unit, "   c2al        = ", VARC / VF);
        RELATORIO::VALORESCREVER(unit, "   c2fm        = ", VARQ / VF);
        RELATORIO::VALORESCREVER(unit, "   c2fml       = ", VARP / VF);
        RELATORIO::VALORESCREVER(unit, "   c2parc      = ", VARU / VF);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        PARAMETROS::H2DADO = 0.75 * VARA / VARRESIDUAL;
    } else {
        const double h = PARAMETROS::H2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h);
        RELATORIO::VALORESCREVER(unit, "   c2          = ", C2DADO);
        RELATORIO::VALORESCREVER(unit, "   c21         = ", C21DADO);
        RELATORIO::VALORESCREVER(unit, "   c22         = ", C22DADO);
        RELATORIO::VALORESCREVER(unit, "   c24         = ", C24DADO);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        PARAMETROS::H2DADO = 0.75 * h / (1.0 - 0.25 * h - C2DADO - C21DADO - C22DADO - C24DADO);
    }

    // Capacity check: this model writes its message on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the genetic units ranked by A itself.
    RELATORIO::SECAO2TITULO(unit);
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + CONSTANTES::NFAMILIAS);
    std::vector<int> unidades;
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) {
        const int s = NINDIVIDUOS + f;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        INDIVIDUOS::INDIVIDUOVALOR(s) = DADOS::A(f);
        unidades.push_back(s);
    }
    RELATORIO::INSERIRORDENADOS(unidades);
    RELATORIO::TABELATITULO(unit, "Selecao de Genotipos ( Aditivo )", 2,
                            {"  Ordem Genotipo", "         g      u + g      Ganho Nova Média"});
    for (RELATORIO::Caminhada w(false); w.proxima();)
        rt::write(unit, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                  {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), w.novaMedia()});

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO89
