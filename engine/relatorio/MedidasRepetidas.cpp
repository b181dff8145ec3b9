#include "relatorio/MedidasRepetidas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Individuos.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "relatorio/Relatorio.h"

namespace medidasRepetidas {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NFATOR4;
using CONSTANTES::NFATOR5;
using CONSTANTES::NINDIVIDUOS;
using SOLUCAO::VARA;
using SOLUCAO::VARQ;

// A value line that printed a value that is not a finite number adds one
// warning line, naming its label, to the error file.
namespace {
bool finito(double v) { return std::isfinite(v); }
void avisarLinhas(std::initializer_list<RELATORIO::Linha> linhas) {
    for (const RELATORIO::Linha& l : linhas)
        if (!finito(l.valor) || (l.erro && !finito(*l.erro))) RELATORIO::avisoNaoFinito(l.rotulo);
}
}  // namespace

// ---- section 1 ---------------------------------------------------------------

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    if (CONSTANTES::MODOBLUPHET != 0) {
        // The re-run takes λ from its own components.
        PARAMETROS::H2DADO = 0.75 * VARA / VARQ;
        return;
    }
    RELATORIO::SECAO1TITULO(unit);
    if (PARAMETROS::METODOANALISE == 'R') {
        RELATORIO::linhasEscrever(unit, estimativas);
        avisarLinhas(estimativas);
        PARAMETROS::H2DADO = 0.75 * VARA / VARQ;
    } else {
        // The proportions print as they stand on entry; H2DADO changes after.
        const double h2 = PARAMETROS::H2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        RELATORIO::linhasEscrever(unit, dadas);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", SOLUCAO::MEDIAGERAL);
        avisarLinhas({{"   h2          = ", h2}});
        avisarLinhas(dadas);
        avisarLinhas({{"   Média geral = ", SOLUCAO::MEDIAGERAL}});
        PARAMETROS::H2DADO = 0.75 * h2 / PARAMETROS::C21DADO;
    }
}

Parametros parametros(double outras) {
    using SOLUCAO::VARC;
    Parametros p;
    const double permanentes = VARA + VARC + VARQ + outras;  // what stays the same over a plant's measures
    p.VE = SOLUCAO::VARRESIDUAL - 0.75 * VARA;
    p.VF = permanentes + p.VE;
    p.H2A = VARA / p.VF;
    p.H2A_DP = RELATORIO::erroPadrao(32.0, p.H2A);
    p.R = permanentes / p.VF;
    p.R_DP = RELATORIO::erroPadrao(8.0, p.R);
    return p;
}

void eficiencia(int unit, double H2A, double R) {
    // The title alone: its F15.6 receives no value.
    rt::write(unit, "(/,/,A,F15.6)", {"Eficiencia do uso de m medidas"});
    rt::write(unit, "(/,/,4A)", {"      m Herdab_i_Media   Determinacao       ", "Acuracia     Eficiencia"});
    bool naoFinito = false;
    for (int m = 1; m <= 10; ++m) {
        const double mm = static_cast<double>(m);
        const double d = 1.0 + (mm - 1.0) * R;
        const double HERDABMEDIA = mm * H2A / d;
        const double DETERMINACAO = mm * R / d;
        const double ACURACE = std::sqrt(HERDABMEDIA);
        const double EFICIENCIA = std::sqrt(mm / d);
        rt::write(unit, "(TR1,I6,4F15.6)", {m, HERDABMEDIA, DETERMINACAO, ACURACE, EFICIENCIA});
        naoFinito = naoFinito || !finito(HERDABMEDIA + DETERMINACAO + ACURACE + EFICIENCIA);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito("Eficiencia do uso de m medidas");
}

// ---- section 2 ---------------------------------------------------------------

namespace {

// Populations (factor-5 levels) ranked by their effect P in the slots after
// the parents, under the section heading: g, the population's mean u + g,
// Ganho and Nova Média.
void tabelaProcedencias(int unit) {
    const int inicio = NFAMILIAS + NINDIVIDUOS;
    RELATORIO::listaLimpar(inicio + NFATOR5);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(std::max(NFATOR5, 0)));
    for (int k = 1; k <= NFATOR5; ++k) {
        const int s = inicio + k;
        INDIVIDUOS::INDIVIDUOFATOR5(s) = k;
        INDIVIDUOS::INDIVIDUOVALOR(s) = DADOS::P(k);
        slots.push_back(s);
    }
    RELATORIO::inserirOrdenados(slots);

    RELATORIO::SECAO2TITULO(unit);
    RELATORIO::TABELATITULO(unit, "Seleção de Procedencias", 2,
                            {"  Ordem    Proc", "          g      u + g      Ganho Nova Média"});
    const double m = SOLUCAO::MEDIAGERAL;
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        rt::write(unit, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                  {w.N, FATORES5::FATOR5CODIGO(INDIVIDUOS::INDIVIDUOFATOR5(w.I)), w.valor(), w.valor() + m,
                   w.ganho(), w.novaMedia()});
        naoFinito = naoFinito || !finito(w.valor() + m + w.ganho());
    }
    if (naoFinito) RELATORIO::avisoNaoFinito("Seleção de Procedencias");
}

}  // namespace

void secao2(int unit, double FATOREFEITO, permanentes::Grupo& g, bool procedencias) {
    // Capacity: the tables rank the parents after the records, then the
    // permanent individuals (or the populations) after the parents.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, procedencias ? std::max(NFATOR4, NFATOR5) : NFATOR4);

    // The populations come first and carry the section heading.
    if (procedencias) tabelaProcedencias(unit);

    permanentes::agrupar(g, FATOREFEITO, unit);
    if (!procedencias) RELATORIO::SECAO2TITULO(unit);
    permanentes::tabelaIndividuos(unit, g);
    // The parents' table names itself once when it printed a number that is not finite.
    std::vector<int> genitores = RELATORIO::tabelaGenitores(unit);
    permanentes::tabelaGeracoes(unit, g, std::move(genitores));

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace medidasRepetidas
