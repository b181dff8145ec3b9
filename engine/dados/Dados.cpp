#include "dados/Dados.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Genitores.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Codigo.h"

namespace DADOS {
using namespace CONSTANTES;

void ALOCAR() {
    // 1. Capacities from the counts (the record slots hold every level a
    // table ranks after the records: more than 32-bit counts name is a full
    // table, never a wrapped count).
    const long long slots = static_cast<long long>(NFAMILIAS) + NINDIVIDUOS + NBLOCOS + NPARCELAS + NFATOR4 +
                            NFATOR5 + NFATOR6;
    if (slots > std::numeric_limits<int>::max())
        rt::stop(rt::format("(A,I0,A,I0)", {"Número de Indivíduos maior que ", std::numeric_limits<int>::max(),
                                            ": os registros e os níveis somam ", slots}),
                 UNIDADEERRO);
    MAXINDIVIDUOS = static_cast<int>(slots);
    MAXFAMILIAS = std::max(NFAMILIAS, NGENITORES);
    MAXBLOCOS = NBLOCOS;
    MAXPARCELAS = NPARCELAS;
    MAXFATOR4 = NFATOR4;
    MAXFATOR5 = NFATOR5;
    MAXFATOR6 = NFATOR6;
    MAXLOCAIS = NLOCAIS;
    MAXGENITORES = NGENITORES;

    // 2. The entity tables.
    INDIVIDUOS::INDIVIDUOALOCAR();
    BLOCOS::BLOCOALOCAR();
    FAMILIAS::FAMILIAALOCAR();
    GENITORES::GENITORALOCAR();
    PARCELAS::PARCELAALOCAR();
    LOCAIS::LOCALALOCAR();
    FATORES4::FATOR4ALOCAR();
    FATORES5::FATOR5ALOCAR();
    FATORES6::FATOR6ALOCAR();
    ARVORES::ARVOREALOCAR();

    // 3. The tables of the equations indexed by level (the count tables of
    // the assembly and the relationship inverses are sized by their modules).
    XX.allocate(MAXBLOCOS);
    WW.allocate(MAXPARCELAS);
    QQ.allocate(MAXFATOR4);
    PP.allocate(MAXFATOR5);
    UU.allocate(MAXFATOR6);
    XV.allocate(MAXBLOCOS);
    WV.allocate(MAXPARCELAS);
    ZV.allocate(MAXFAMILIAS);
    QV.allocate(MAXFATOR4);
    PV.allocate(MAXFATOR5);
    UV.allocate(MAXFATOR6);
    Y.allocate(MAXINDIVIDUOS);
    XY.allocate(MAXBLOCOS);
    WY.allocate(MAXPARCELAS);
    ZY.allocate(MAXFAMILIAS);
    ZYPAI.allocate(MAXFAMILIAS);
    QY.allocate(MAXFATOR4);
    PY.allocate(MAXFATOR5);
    UY.allocate(MAXFATOR6);
    A.allocate(MAXFAMILIAS);
    B.allocate(MAXBLOCOS);
    C.allocate(MAXPARCELAS);
    D.allocate(MAXFAMILIAS);
    Q.allocate(MAXFATOR4);
    P.allocate(MAXFATOR5);
    U.allocate(MAXFATOR6);
    AAUX.allocate(MAXFAMILIAS);

    // 4. The filling pass registers every level again into the final tables.
    zerarContagens(contagem::registros | contagem::locais | contagem::genitores);
}

void ALOCARLOCAISFAMILIAS() {
    // The equation blocks: blocks, genetic units (twice: additive and
    // dominance), plots, factors 4 to 6, the covariate and the cells.
    MAXEQUACOES = MAXPARCELAS + MAXBLOCOS + 2 * MAXFAMILIAS + MAXFATOR4 + MAXFATOR5 + MAXFATOR6 + 1 +
                  MAXCELULASLOCALFAMILIA;
    MAXNAOZEROS = 100 * MAXEQUACOES;

    const long nc = MAXCELULASLOCALFAMILIA;
    TV.allocate(nc);
    TY.allocate(nc);
    TYPAI.allocate(nc);
    T.allocate(nc);
}

void PEDIGREEPREALOCAR() {
    zerarContagens(contagem::genitores);  // no pedigree file: no members
    const std::string& nome = PARAMETROS::ARQPEDIGREE;
    if (std::string_view(rt::semBrancosFinais(nome)).empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::string(rt::semBrancosFinais(nome)), ec)) return;

    const std::vector<ENTRADADADOS::EntradaPedigree> entradas =
        ENTRADADADOS::pedigreeLer(std::string(rt::semBrancosFinais(nome)));
    const long nEntradas = static_cast<long>(entradas.size());

    // The provisional list of genetic units gets room for two new parents and
    // the individual per entry, so a pedigree never overflows the room that
    // the data left.
    const long precisa = static_cast<long>(NFAMILIAS) + 3L * nEntradas;
    if (precisa > MAXFAMILIAS) {
        rt::Vetor<rt::Codigo> maior;
        maior.allocate(precisa, rt::codigoBranco());
        for (long f = 1; f <= FAMILIAS::FAMILIACODIGO.hi(); ++f) maior(f) = FAMILIAS::FAMILIACODIGO(f);
        FAMILIAS::FAMILIACODIGO = std::move(maior);
        MAXFAMILIAS = static_cast<int>(precisa);
    }

    // The units the pedigree step registers (ENTRADADADOS::PEDIGREE): the
    // parents, then the individuals that are neither units nor parents.
    for (const auto& e : entradas) {
        if (!rt::codigoZero(e.pai) && FAMILIAS::FAMILIAID(e.pai) < 1) FAMILIAS::FAMILIAADICIONAR(e.pai);
        if (!rt::codigoZero(e.mae) && FAMILIAS::FAMILIAID(e.mae) < 1) FAMILIAS::FAMILIAADICIONAR(e.mae);
    }
    for (const auto& e : entradas)
        if (FAMILIAS::FAMILIAID(e.individuo) < 1) FAMILIAS::FAMILIAADICIONAR(e.individuo);

    // Room in the member table for every entry and for every unit without a
    // line of its own, which the pedigree step adds as a base member.
    std::unordered_set<rt::Codigo> individuos;
    for (const auto& e : entradas) individuos.insert(e.individuo);
    long semLinha = 0;
    for (int f = 1; f <= NFAMILIAS; ++f)
        if (individuos.count(FAMILIAS::FAMILIACODIGO(f)) == 0) ++semLinha;
    NGENITORES = static_cast<int>(nEntradas + semLinha);
}

void reset() {
    for (auto* v : {&XX, &WW, &QQ, &PP, &UU, &XV, &WV, &ZV, &QV, &PV, &UV, &TV, &Y}) v->release();
    for (auto* v : {&XY, &WY, &ZY, &ZYPAI, &QY, &PY, &UY, &TY, &TYPAI, &B, &C, &A, &D, &Q, &P, &U, &T, &AAUX})
        v->release();
    MAXCELULASLOCALFAMILIA = 0;
    MAXEQUACOES = 0;
    MAXNAOZEROS = 0;
}

void resetTodos() {
    reset();
    ENTRADADADOS::reset();
    INDIVIDUOS::reset();
    FAMILIAS::reset();
    GENITORES::reset();
    BLOCOS::reset();
    PARCELAS::reset();
    LOCAIS::reset();
    FATORES4::reset();
    FATORES5::reset();
    FATORES6::reset();
    ARVORES::reset();
}

}  // namespace DADOS
