// Model 62: y = B(b) + A(j) + C(p) + Q(js) + P(k) + e, blocks fixed (each
// belongs to one harvest), half-sib progenies A (variance Vg), plots C
// (variance Vparc), progeny-by-harvest cells Q, the factor-4 levels
// (variance Vgm), the plant measured at every harvest P, the factor-5 levels
// (variance Vperm), and the residual (Ve).
// Section 1 and the individual selection (section 3) are the model's own;
// section 2 is the stability frame's with the harvests' texts. The two
// coefficients of the individual values, ka and kd, stay local: the
// parameter values leave the routine as they came in.
#include "models/Solucao62.h"

#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO62 {

namespace {

// Section 3: every record (one plant at one harvest) ranked by its
// individual value a, with its d and g = a + d. The record's own
// progeny-by-harvest effect enters a twice, as part of it and inside the
// residual.
void individuos(int unit, double KA) {
    using CONSTANTES::NINDIVIDUOS;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    // The record's fitted value without the residual, and its residual.
    auto ajustado = [](int i, double a) {
        return efeito(DADOS::B, INDIVIDUOS::INDIVIDUOBLOCO(i)) + a + efeito(DADOS::C, INDIVIDUOS::INDIVIDUOPARCELA(i)) +
               efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i)) + efeito(DADOS::P, INDIVIDUOS::INDIVIDUOFATOR5(i));
    };
    RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS, [&](int, int i) {
        const double A = efeito(DADOS::A, INDIVIDUOS::INDIVIDUOFAMILIA(i));
        const double Q = efeito(DADOS::Q, INDIVIDUOS::INDIVIDUOFATOR4(i));
        const double P = efeito(DADOS::P, INDIVIDUOS::INDIVIDUOFATOR5(i));
        const double y = INDIVIDUOS::INDIVIDUODIAMETRO(i);
        return A + Q + (3.0 * VARA / VARP) * P + KA * (y - ajustado(i, A));
    });

    rt::write(unit, "(/,/,/,A)", {"3. Componentes de Média ( BLUP Individual ) "});
    RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                            {"  Ordem   Bloco Familia  Árvore", "          f          a",
                             "        u+a      Ganho Nova Média", "          d          g"});
    // kd, the coefficient of the residual in d: a residual that equals
    // 0.75 Va up to rounding leaves it not finite.
    const double KD = 2.0 * VARQ / RELATORIO::diferenca(VARRESIDUAL, {0.75 * VARA});
    RELATORIO::linhasTabela(
        unit, "Seleção de Indivíduos", "(I7,TR1,2(A7,TR1),I7,TR1,9(F10.4,TR1))",
        [&](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
            const int i = w.I;
            const double a = w.valor();
            const double y = INDIVIDUOS::INDIVIDUODIAMETRO(i);
            const double P = efeito(DADOS::P, INDIVIDUOS::INDIVIDUOFATOR5(i));
            const double d = (2.0 * VARA / VARP) * P + KD * (y - ajustado(i, a));
            itens = {w.N,
                     BLOCOS::BLOCOCODIGO(INDIVIDUOS::INDIVIDUOBLOCO(i)),
                     FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(i)),
                     INDIVIDUOS::INDIVIDUOARVORE(i),
                     y,
                     a,
                     a + m,
                     w.AMEDIO,
                     w.AMEDIO + m,
                     d,
                     a + d};
        });
}

}  // namespace

void RESOLVER62(int unit) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C22DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = VARA + VARC + VARQ + VARP + VARRESIDUAL;
    const estabilidade::Parametros p = estabilidade::parametros(VF, VARC);
    const double R = (VARA + VARC + VARP) / VF;  // repeatability: what a plant's measures share
    const double R_DP = RELATORIO::erroPadrao(8.0, R);

    // Section 1: variance components and genetic parameters, or the given
    // proportions.
    estabilidade::secao1(unit,
                         {{"   Vg          = ", VARA},
                          {"   Vparc       = ", VARC},
                          {"   Vgm         = ", VARQ},
                          {"   Vperm       = ", VARP},
                          {"   Ve          = ", VARRESIDUAL},
                          {"   Vf          = ", VF},
                          {"   h2g         = ", p.H2G, p.H2G_DP},
                          {"   c2parc      = ", VARC / VF},
                          {"   c2gm        = ", VARQ / VF},
                          {"   c2perm      = ", VARP / VF},
                          {"   r           = ", R, R_DP},
                          {"   rgmed       = ", p.RGLOC},
                          {"   Media geral = ", m}},
                         {{"   h2          = ", H2DADO},
                          {"   c2          = ", C2DADO},
                          {"   c21         = ", C21DADO},
                          {"   c22         = ", C22DADO},
                          {"   Média geral = ", m}});
    // ka, the coefficient of the residual in an individual value: three
    // times the progeny-by-harvest component over the residual, from the
    // estimates or from the given proportions (subtracted left to right).
    const double KA = PARAMETROS::METODOANALISE == 'R'
                          ? 3.0 * VARQ / VARRESIDUAL
                          : 3.0 * C21DADO / RELATORIO::diferenca(1.0, {H2DADO, C2DADO, C21DADO, C22DADO});

    // Capacity check (on the console).
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the stability frame over the harvests.
    RELATORIO::SECAO2TITULO(unit);
    estabilidade::selecao(unit, estabilidade::ensaioFator4(),
                          estabilidade::textosSafras(" Média das Safras", "  Local      Media"));

    // Section 3: the individual plants.
    individuos(unit, KA);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO62
