#include "BlupHet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Constantes.h"
#include "Despacho.h"
#include "Parametros.h"
#include "relatorio/ArquivoFamilias.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"
#include "solucao/SolucaoHet.h"

namespace BLUP_HET {

namespace {

// <base>_Het_Vnn<extensao>: the output naming rule with "_Het_V" for "_V".
std::string nomeDoArquivo(const std::string& ARQNOME, const char* extensao) {
    return rt::format("(A,A,I2.2,A)", {PARAMETROS::nomeBase(ARQNOME), "_Het_V", PARAMETROS::ORDEMVARIAVEL, extensao});
}

std::string nomeHet(const std::string& ARQNOME, const char* extensao) {
    const std::string nome = nomeDoArquivo(ARQNOME, extensao);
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

std::vector<std::string> arquivos(rt::Inteiro2 MODELO, const std::string& ARQNOME) {
    using DESPACHO::Segunda;
    const DESPACHO::Conjunto<Segunda>& segunda = DESPACHO::modelo(MODELO).segunda;
    std::vector<std::string> r;
    if (segunda.tem(Segunda::Solucao))
        for (const char* extensao : {".Dev", ".Efe"}) r.push_back(nomeDoArquivo(ARQNOME, extensao));
    if (segunda.tem(Segunda::Fam)) r.push_back(nomeDoArquivo(ARQNOME, ".Fam"));
    return r;
}

void conferirOutroArquivo(rt::Inteiro2 MODELO, const std::string& ARQNOME) {
    const std::vector<std::string> nomes = arquivos(MODELO, ARQNOME);
    if (nomes.empty()) return;
    // The other data file's base is <base>_Het: its own name, without the
    // extension the naming rule cuts off (whatever it is, or none).
    const std::filesystem::path dados(std::string(rt::semBrancosFinais(ARQNOME)));
    const std::string outraBase = std::filesystem::path(PARAMETROS::nomeBase(ARQNOME) + "_Het").filename().string();
    const std::filesystem::path pasta = dados.parent_path().empty() ? "." : dados.parent_path();
    std::vector<std::string> outros;
    std::error_code ec;
    for (std::filesystem::directory_iterator e(pasta, ec), fim; !ec && e != fim; e.increment(ec)) {
        const std::string nome = e->path().filename().string();
        if (PARAMETROS::nomeBase(nome) == outraBase && e->is_regular_file(ec)) outros.push_back(nome);
    }
    if (outros.empty()) return;
    std::sort(outros.begin(), outros.end());
    std::string lista;
    for (const std::string& nome : nomes) lista += (lista.empty() ? "" : ", ") + nome;
    const std::string outro = (dados.parent_path() / outros.front()).string();
    rt::stop("As saídas da BLUP com variâncias heterogêneas de " + dados.string() + " (" + lista +
                 ") têm os nomes das saídas do arquivo " + outro + ", na mesma pasta, e seriam gravadas sobre elas; "
                 "renomeie um dos dois arquivos",
             CONSTANTES::UNIDADEERRO);
}

void reset() {
    ARQDEVHETNOME.clear();
    ARQEFEHETNOME.clear();
    ARQFAMHETNOME.clear();
}

}  // namespace BLUP_HET
