/*
 * Prints the closing lines of a population-genetics report: rates and effective sizes worked out
 * from two coefficients, then the frequency table. The table goes through the report frame's
 * shared ranking list: family entries are loaded into the individual slots above NINDIVIDUOS,
 * inserted in order and walked to print. The table routine also closes the channel, so it must be
 * the last to write to the unit.
 */
#include "relatorio/GeneticaPopulacoes.h"

#include <cmath>
#include <vector>

#include "Constantes.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace geneticaPopulacoes {

// With FIS = 0.25, S = 0.5 / 1.25 = 0.4 and t = 0.6. With TETA = 0.5 the first term vanishes and
// Nef is 1 whatever the progeny size.
void reproducao(int unit, double FIS, double TETA, int progenies) {
    const double S = (FIS + FIS) / (1.0 + FIS);
    const double NEF = 1.0 / (2.0 * ((0.5 - TETA) / ARVORES::ARVOREMAXIMA + TETA));
    RELATORIO::VALORESCREVER(unit, "   S    = ", S);
    RELATORIO::VALORESCREVER(unit, "   t    = ", 1.0 - S);
    RELATORIO::VALORESCREVER(unit, "   Nef  = ", NEF);
    RELATORIO::VALORESCREVER(unit, "   Net  = ", NEF * static_cast<double>(progenies));
}

void frequencias(int unit, std::string_view titulo, std::string_view cabecalho) {
    using namespace INDIVIDUOS;
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Family entry f in slot NINDIVIDUOS + f, keyed by its effect alone.
    RELATORIO::listaLimpar(NFAMILIAS + NINDIVIDUOS);
    std::vector<int> slots;
    for (int f = 1; f <= NFAMILIAS; ++f) {
        const int i = NINDIVIDUOS + f;
        INDIVIDUOCODIGO(i) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOFAMILIA(i) = f;
        INDIVIDUOVALOR(i) = DADOS::A(f);
        slots.push_back(i);
    }
    RELATORIO::inserirOrdenados(slots);

    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho, "          p"});
    // The walk yields slots in ranked order, so the stored family index leads back to the entry's
    // code.
    for (RELATORIO::Caminhada w(false); w.proxima();)
        rt::write(unit, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                  {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(w.I)), SOLUCAO::MEDIAGERAL + w.valor()});
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace geneticaPopulacoes
