#include "relatorio/MeiosIrmaos.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "relatorio/Relatorio.h"
#include "solucao/Solucao.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"

namespace MEIOSIRMAOS {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NINDIVIDUOS;
using PARAMETROS::H2DADO;
using RELATORIO::efeito;
using SOLUCAO::VARA;
using SOLUCAO::VARC;
using SOLUCAO::VARQ;
using SOLUCAO::VARRESIDUAL;

// ---- section 1 ---------------------------------------------------------------

void SECAO1(int unit, const std::function<void()>& estimativas, std::initializer_list<Proporcao> dadas) {
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::SECAO1RAMO()) {
    case RELATORIO::Secao1::Estimada:
        estimativas();
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    case RELATORIO::Secao1::Dada: {
        // The proportions print as they stand on entry; H2DADO changes after.
        const double h2 = H2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        for (const Proporcao& p : dadas) RELATORIO::VALORESCREVER(unit, p.rotulo, p.valor);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
        double denominador = 1.0 - 0.25 * h2;
        for (const Proporcao& p : dadas) denominador = denominador - p.valor;
        H2DADO = 0.75 * h2 / denominador;
        break;
    }
    case RELATORIO::Secao1::Omitida:
        // The re-run takes the weight from the components.
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
}

// ---- section 2 ---------------------------------------------------------------

ValorIndividual VALORCOMPARCELA(double q) {
    return [q](int i) {
        using namespace INDIVIDUOS;
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        return qA + H2DADO * (INDIVIDUODIAMETRO(i) -
                              (qA + efeito(DADOS::B, INDIVIDUOBLOCO(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i))));
    };
}

double DESVIOCOMPARCELA(int i, double a) {
    using namespace INDIVIDUOS;
    return H2DADO *
           (INDIVIDUODIAMETRO(i) - (efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a + efeito(DADOS::C, INDIVIDUOPARCELA(i))));
}

ValorIndividual VALORSEMPARCELA(double q) {
    return [q](int i) {
        using namespace INDIVIDUOS;
        const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
        return qA + H2DADO * (INDIVIDUODIAMETRO(i) - qA - efeito(DADOS::B, INDIVIDUOBLOCO(i)));
    };
}

void VALORESINDIVIDUAIS(const ValorIndividual& a) {
    RELATORIO::LISTALIMPAR(NINDIVIDUOS);
    std::vector<int> slots(static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        INDIVIDUOS::INDIVIDUOVALOR(i) = a(i);
        slots[static_cast<std::size_t>(i - 1)] = i;
    }
    RELATORIO::INSERIRORDENADOS(slots);
}

void SECAO2(int unit, const Colunas& colunas, const ValorIndividual& a, const Desvio& d) {
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
    VALORESINDIVIDUAIS(a);
    TABELAS(unit, colunas, d);
    RELATORIO::RELATORIOFECHAR(unit);
}

void TABELAS(int unit, const Colunas& colunas, const Desvio& desvio) {
    using namespace INDIVIDUOS;
    const double m = SOLUCAO::MEDIAGERAL;
    const bool comDG = colunas.dgNaReexecucao || CONSTANTES::MODOBLUPHET != 1;
    const std::string_view rotuloRegistro =
        colunas.arvore ? "  Ordem   Bloco Familia  Árvore" : "  Ordem   Bloco Familia";

    // Individuals, ranked by a.
    RELATORIO::SECAO2TITULO(unit);
    RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                            {rotuloRegistro, "          f          a", "        u+a      Ganho Nova Média",
                             comDG ? "         Ne          d          g" : "         Ne"});
    // Within-family coefficient of the deviation d: 0.5·Va/Ve.
    H2DADO = 0.5 * VARA / (VARRESIDUAL - 0.75 * VARA);
    for (RELATORIO::Caminhada w(true); w.proxima();) {
        const int i = w.I;
        const auto& bloco = BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i));
        const auto& familia = FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i));
        const double y = INDIVIDUODIAMETRO(i);
        const double a = INDIVIDUOVALOR(i);
        if (colunas.arvore) {
            if (comDG) {
                const double d = desvio(i, a);
                rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
                          {w.N, bloco, familia, INDIVIDUOARVORE(i), y, a, a + m, w.ganho(), w.novaMedia(),
                           w.TAMANHOEFETIVO, d, a + d});
            } else {
                rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,6(F10.4,TR1))",
                          {w.N, bloco, familia, INDIVIDUOARVORE(i), y, a, a + m, w.ganho(), w.novaMedia(),
                           w.TAMANHOEFETIVO});
            }
        } else {
            if (comDG) {
                const double d = desvio(i, a);
                rt::write(unit, "(I7,TR1,2(A7,TR1),8(F10.4,TR1))",
                          {w.N, bloco, familia, y, a, a + m, w.ganho(), w.novaMedia(), w.TAMANHOEFETIVO, d,
                           a + d});
            } else {
                rt::write(unit, "(I7,TR1,2(A7,TR1),6(F10.4,TR1))",
                          {w.N, bloco, familia, y, a, a + m, w.ganho(), w.novaMedia(), w.TAMANHOEFETIVO});
            }
        }
    }

    // Parents: each family's common parent, ranked by its own additive value
    // A (not q·A).
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> genitores;
    genitores.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    for (int j = 1; j <= NFAMILIAS; ++j) {
        const int s = NINDIVIDUOS + j;
        INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(j);
        INDIVIDUOFAMILIA(s) = j;
        INDIVIDUOVALOR(s) = DADOS::A(j);
        genitores.push_back(s);
    }
    RELATORIO::INSERIRORDENADOS(genitores);
    RELATORIO::TABELATITULO(unit, "Seleção de Genitores", 2, {"  Ordem Genitor", "          a      Ganho Nova Média"});
    for (RELATORIO::Caminhada w(false); w.proxima();)
        rt::write(unit, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                  {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(w.I)), w.valor(), w.ganho(), w.novaMedia()});

    // Overlapping generations: parents inserted first, so that a parent
    // precedes a record of equal value; nothing is recomputed.
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> todos = std::move(genitores);
    todos.reserve(todos.size() + static_cast<std::size_t>(std::max(NINDIVIDUOS, 0)));
    for (int i = 1; i <= NINDIVIDUOS; ++i) todos.push_back(i);
    RELATORIO::INSERIRORDENADOS(todos);
    RELATORIO::TABELATITULO(unit, "Seleção com Sobreposição de Gerações", 3,
                            {rotuloRegistro, "          a      Ganho Nova Média"});
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const int s = w.I;
        const auto& familia = FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(s));
        const bool genitor = s > NINDIVIDUOS;
        if (colunas.arvore) {
            if (genitor)
                rt::write(unit, "(2(I7,TR1),A7,TR1,I7,TR1,5(F10.4,TR1))",
                          {w.N, 0, familia, INDIVIDUOARVORE(s), w.valor(), w.ganho(), w.novaMedia()});
            else
                rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,5(F10.4,TR1))",
                          {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(s)), familia, INDIVIDUOARVORE(s), w.valor(),
                           w.ganho(), w.novaMedia()});
        } else {
            if (genitor)
                rt::write(unit, "(2(I7,TR1),A7,TR1,5(F10.4,TR1))", {w.N, 0, familia, w.valor(), w.ganho(), w.novaMedia()});
            else
                rt::write(unit, "(I7,TR1,2(A7,TR1),5(F10.4,TR1))",
                          {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(s)), familia, w.valor(), w.ganho(),
                           w.novaMedia()});
        }
    }
}

// ---- two models per report -------------------------------------------------

void RESOLVERFATOR4(int unit, double FATOREFEITO, const RotulosFator4& rotulos) {
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot (or per pair)
    SECAO1(
        unit,
        [&] {
            const double VE = VARRESIDUAL - 0.75 * VARA;
            const double VF = ((VARA + VARC) + VE) + VARQ;
            const double H2A = VARA / VF;
            // Interaction cells per family (locations, or blocks, per family):
            // a real quotient, fractional when the families are unevenly spread.
            const double L = static_cast<double>(CONSTANTES::NFATOR4) / static_cast<double>(NFAMILIAS);
            // The pair term of the pairs-within-block trial divides by 3.0
            // whatever the number of blocks.
            const double divisorW = rotulos.paresEmTres ? 3.0 : nb;
            const double H2MP = 0.25 * VARA / (0.25 * VARA + VARC / divisorW + VARQ / L + VARRESIDUAL / (n * nb));
            const double PEV = (1.0 - H2MP) * VARA * 0.25;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, rotulos.vw, VARC);
            RELATORIO::VALORESCREVER(unit, rotulos.vq, VARQ);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
            RELATORIO::VALORESCREVER(unit, rotulos.c2w, VARC / VF);
            RELATORIO::VALORESCREVER(unit, rotulos.c2q, VARQ / VF);
            RELATORIO::VALORESCREVER(unit, "   h2mp        = ", H2MP);
            RELATORIO::VALORESCREVER(unit, "   Acprog      = ", std::sqrt(H2MP));
            RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
            RELATORIO::VALORESCREVER(unit, "   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARQ));
            RELATORIO::VALORESCREVER(unit, "   PEV         = ", PEV);
            RELATORIO::VALORESCREVER(unit, "   SEP         = ", std::sqrt(PEV));
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
        },
        {{"   c2          = ", PARAMETROS::C2DADO}, {"   c21         = ", PARAMETROS::C21DADO}});

    // The W and factor-4 effects are taken out of the within-family
    // deviation and are no part of a.
    const double q = FATOREFEITO;
    SECAO2(
        unit, {.arvore = true, .dgNaReexecucao = false},
        [q](int i) {
            using namespace INDIVIDUOS;
            const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
            return qA + H2DADO * (INDIVIDUODIAMETRO(i) - (((qA + efeito(DADOS::B, INDIVIDUOBLOCO(i))) +
                                                           efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                                                          efeito(DADOS::Q, INDIVIDUOFATOR4(i))));
        },
        [](int i, double a) {
            using namespace INDIVIDUOS;
            return H2DADO * (INDIVIDUODIAMETRO(i) - (((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + a) +
                                                      efeito(DADOS::C, INDIVIDUOPARCELA(i))) +
                                                     efeito(DADOS::Q, INDIVIDUOFATOR4(i))));
        });
}

void RESOLVERINTERACAO(int unit, double FATOREFEITO, const RotulosInteracao& rotulos) {
    SECAO1(
        unit,
        [&] {
            const double VE = VARRESIDUAL - 0.75 * VARA;
            const double VF = VARA + VARC + VE;
            const double H2A = VARA / VF;
            RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
            RELATORIO::VALORESCREVER(unit, rotulos.vw, VARC);
            RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
            RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
            RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, RELATORIO::ERROPADRAO(32.0, H2A));
            RELATORIO::VALORESCREVER(unit, rotulos.c2w, VARC / VF);
            // Genetic correlation of the families across the interaction's levels.
            RELATORIO::VALORESCREVER(unit, "   rgloc       = ", 0.25 * VARA / (0.25 * VARA + VARC));
            RELATORIO::VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
        },
        {{"   c2          = ", PARAMETROS::C2DADO}});
    // The block and the interaction cell are taken out of the deviation.
    SECAO2(unit, {.arvore = true, .dgNaReexecucao = false}, VALORCOMPARCELA(FATOREFEITO), DESVIOCOMPARCELA);
}

}  // namespace MEIOSIRMAOS
