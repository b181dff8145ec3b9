#include "BlupHet.h"

#include "Constantes.h"
#include "Despacho.h"
#include "Parametros.h"
#include "relatorio/ArquivoFamilias.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoHet.h"

namespace BLUP_HET {

namespace {

// <base>_Het_Vnn<extensao>: the output naming rule with "_Het_V" for "_V".
std::string nomeHet(const std::string& ARQNOME, const char* extensao) {
    const std::string nome =
        rt::format("(A,A,I2.2,A)", {PARAMETROS::nomeBase(ARQNOME), "_Het_V", PARAMETROS::ORDEMVARIAVEL, extensao});
    PARAMETROS::conferirSaida(nome);
    return nome;
}

// The estimation took more than 5000 iterations: a line at the end of the
// .Het file, after the second report (which has closed the unit).
void avisarIteracoes(int ARQHET) {
    if (CONSTANTES::NITERACOESTOTAL <= 5000) return;
    const bool aberta = rt::unitIsOpen(ARQHET);
    if (!aberta) rt::openUnitOrStop(ARQHET, PARAMETROS::ARQHETNOME, rt::Abertura::Append);
    rt::write(ARQHET, "(/,/,A,/,/)", {"***** Número de Iterações maior que 5000"});
    if (!aberta) rt::closeUnit(ARQHET);
}

}  // namespace

void BLUPHET(rt::Inteiro2 MODELO, int ARQHET, double FATOREFEITO, double DIVISORVARIANCIA,
             const std::string& ARQNOME, const std::string& ARQRELNOME) {
    using DESPACHO::Segunda;
    const DESPACHO::Conjunto<Segunda>& segunda = DESPACHO::modelo(MODELO).segunda;
    if (segunda.vazio()) {
        rt::write(CONSTANTES::UNIDADEERRO, "(A,I3,A)",
                  {"Modelo ", MODELO, ": este modelo não tem BLUP com variâncias heterogêneas (registro 23 = S ignorado)"});
        return;
    }

    // 1. Given mode from here to the end of the run.
    PARAMETROS::METODOANALISE = 'B';

    // 2. Names of the likelihood and effect files.
    ARQDEVHETNOME = nomeHet(ARQNOME, ".Dev");
    ARQEFEHETNOME = nomeHet(ARQNOME, ".Efe");

    // 3. The second solution.
    if (segunda.tem(Segunda::Solucao)) {
        using namespace SOLUCAO;
        PARAMETROS::VARFENOTIPICA = VARA + VARC + VARQ + VARP + VART + VARU;
        PROBLEMASOLUCAOHET(FATOREFEITO, ARQDEVHETNOME, ARQEFEHETNOME);
    }

    // 4-5. The second report.
    CONSTANTES::MODOBLUPHET = 1;
    if (segunda.tem(Segunda::Relatorio)) DESPACHO::SEGUNDORELATORIO(MODELO, ARQHET, FATOREFEITO, ARQNOME, ARQRELNOME);

    // 6. Iteration warning and the genotypic-value file.
    if (segunda.tem(Segunda::Fam)) {
        avisarIteracoes(ARQHET);
        ARQFAMHETNOME = nomeHet(ARQNOME, ".Fam");
        ARQUIVOFAMILIAS::GRAVARHET(ARQFAMHETNOME, FATOREFEITO, DIVISORVARIANCIA);
    }
}

void reset() {
    ARQDEVHETNOME.clear();
    ARQEFEHETNOME.clear();
    ARQFAMHETNOME.clear();
}

}  // namespace BLUP_HET
