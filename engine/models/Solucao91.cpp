// Model 91: y = B(b) + A(m) + C(f) + Q(k) + P(l) + U(s) + e, one plant per
// plot, lattices at several locations: blocks fixed, the males' effects A
// (variance Vgm), the females' C (Vgf), the female x male crosses Q (Vfm),
// the crosses at each location P (Vfml), the incomplete blocks U (Vbloc)
// and the plant's residual Ve. The locations enter only through the codes
// of the blocks and of the crosses at each location.
#include "models/Solucao91.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO91 {

void RESOLVER91(int unit) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARU;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = ((((VARA + VARC) + VARQ) + VARP) + VARU) + SOLUCAO::VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);

    // Section 1: the five components with their shares of Vf, or the given
    // proportions (no line for c23).
    RELATORIO::secao1Escrever(unit,
                              {{"   Vgm         = ", VARA},
                               {"   Vgf         = ", VARC},
                               {"   Vfm         = ", VARQ},
                               {"   Vfml        = ", VARP},
                               {"   Vbloc       = ", VARU},
                               {"   Ve          = ", SOLUCAO::VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   c2gm        = ", H2G, H2G_DP},
                               {"   c2gf        = ", VARC / VF},
                               {"   c2fm        = ", VARQ / VF},
                               {"   c2fml       = ", VARP / VF},
                               {"   c2bloc      = ", VARU / VF},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   c24         = ", PARAMETROS::C24DADO},
                               {"   Média geral = ", m}});

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the males alone, ranked by their effect A as solved (the
    // one table of this model; "Selecao" is written without the cedilla).
    RELATORIO::SECAO2TITULO(unit);
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFAMILIAS, NINDIVIDUOS + 1, NFAMILIAS, [](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        return DADOS::A(f);
    });
    const char* const titulo = "Selecao de Genotipos ( Aditivo )";
    RELATORIO::TABELATITULO(unit, titulo, 2, {"  Ordem Genotipo", "         g      u + g      Ganho Nova Média"});
    RELATORIO::linhasTabela(
        unit, titulo, "(I7,TR1,A7,TR1,5(F10.4,TR1))", [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
            itens.insert(itens.end(),
                         {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), w.novaMedia()});
        });

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO91
