#include "BlupHet.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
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
std::string nomeDoArquivo(const std::string& base, const char* extensao) {
    return rt::format("(A,A,I2.2,A)", {base, "_Het_V", PARAMETROS::ORDEMVARIAVEL, extensao});
}

// The files a second run of those steps writes for the data file of that
// base: .Dev and .Efe with the second solution, .Fam with the genotypic
// values.
std::vector<std::string> nomesDaSegunda(const DESPACHO::Conjunto<DESPACHO::Segunda>& segunda, const std::string& base) {
    using DESPACHO::Segunda;
    std::vector<std::string> r;
    if (segunda.tem(Segunda::Solucao))
        for (const char* extensao : {".Dev", ".Efe"}) r.push_back(nomeDoArquivo(base, extensao));
    if (segunda.tem(Segunda::Fam)) r.push_back(nomeDoArquivo(base, ".Fam"));
    return r;
}

std::string nomeHet(const std::string& ARQNOME, const char* extensao) {
    const std::string nome = nomeDoArquivo(PARAMETROS::nomeBase(ARQNOME), extensao);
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
    return nomesDaSegunda(DESPACHO::modelo(MODELO).segunda, PARAMETROS::nomeBase(ARQNOME));
}

namespace {

constexpr std::string_view sufixoHet = "_Het";

// The data file beside ARQNOME, in its folder, whose base by the naming rule
// is `base` (a file name, without folder): a regular file with any one
// extension or none, the first by name when several stand there; "" when
// none does. A folder does not count, nor a name of another base
// (ensaio_Het.2025.txt's is ensaio_Het.2025).
std::string arquivoAoLado(const std::filesystem::path& dados, const std::string& base) {
    const std::filesystem::path pasta = dados.parent_path().empty() ? "." : dados.parent_path();
    std::vector<std::string> achados;
    std::error_code ec;
    for (std::filesystem::directory_iterator e(pasta, ec), fim; !ec && e != fim; e.increment(ec)) {
        const std::string nome = e->path().filename().string();
        if (PARAMETROS::nomeBase(nome) == base && e->is_regular_file(ec)) achados.push_back(nome);
    }
    if (achados.empty()) return "";
    return (dados.parent_path() / *std::min_element(achados.begin(), achados.end())).string();
}

// One data file's outputs (`nomes`, of `deQuem`) bear the names of
// another's (`doOutro`): the run stops before it writes anything.
[[noreturn]] void pararSobreOutro(const std::string& deQuem, const std::vector<std::string>& nomes,
                                  const std::string& doOutro) {
    std::string lista;
    for (const std::string& nome : nomes) lista += (lista.empty() ? "" : ", ") + nome;
    rt::stop("As saídas " + deQuem + " (" + lista + ") têm os nomes das saídas " + doOutro +
                 ", na mesma pasta, e seriam gravadas sobre elas; renomeie um dos dois arquivos",
             CONSTANTES::UNIDADEERRO);
}

}  // namespace

void conferirOutroArquivo(rt::Inteiro2 MODELO, const std::string& ARQNOME) {
    const std::vector<std::string> nomes = arquivos(MODELO, ARQNOME);
    if (nomes.empty()) return;
    // The other data file's base is <base>_Het: its own name, without the
    // extension the naming rule cuts off (whatever it is, or none).
    const std::filesystem::path dados(std::string(rt::semBrancosFinais(ARQNOME)));
    const std::string outraBase =
        std::filesystem::path(PARAMETROS::nomeBase(ARQNOME) + std::string(sufixoHet)).filename().string();
    const std::string outro = arquivoAoLado(dados, outraBase);
    if (outro.empty()) return;
    pararSobreOutro("da BLUP com variâncias heterogêneas de " + dados.string(), nomes, "do arquivo " + outro);
}

void conferirSegundaDeOutroArquivo(const std::vector<std::string>& saidas, const std::string& ARQNOME) {
    const std::string base = PARAMETROS::nomeBase(ARQNOME);
    const std::filesystem::path dados(std::string(rt::semBrancosFinais(ARQNOME)));
    const std::string nomeDaBase = std::filesystem::path(base).filename().string();
    if (!nomeDaBase.ends_with(sufixoHet)) return;
    // The other data file's base: this one's without _Het. Which model its
    // second run takes is its own run's choice, so the names are those of
    // every step a model's second run has.
    DESPACHO::Conjunto<DESPACHO::Segunda> qualquerSegunda;
    for (int m = 1; DESPACHO::modeloExiste(m); ++m) qualquerSegunda = qualquerSegunda | DESPACHO::modelo(m).segunda;
    std::vector<std::string> nomes;
    for (const std::string& nome : nomesDaSegunda(qualquerSegunda, base.substr(0, base.size() - sufixoHet.size())))
        if (std::find(saidas.begin(), saidas.end(), nome) != saidas.end()) nomes.push_back(nome);
    if (nomes.empty()) return;
    const std::string outro = arquivoAoLado(dados, nomeDaBase.substr(0, nomeDaBase.size() - sufixoHet.size()));
    if (outro.empty()) return;
    pararSobreOutro("de " + dados.string(), nomes, "da BLUP com variâncias heterogêneas do arquivo " + outro);
}

void reset() {
    ARQDEVHETNOME.clear();
    ARQEFEHETNOME.clear();
    ARQFAMHETNOME.clear();
}

}  // namespace BLUP_HET
