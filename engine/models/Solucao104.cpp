// Model 104: genetic divergence. From the genotype-by-trait table of the
// genotypic values: the statistics of each trait, the covariances and
// correlations between traits and the standardised values (sections 1 to
// 4); the squared and mean Euclidean distances and the Mahalanobis D2
// between genotypes (5 to 7); and Tocher's clustering on each (8 to 10).
// Without a genotypic-value file, the clustering of a distance matrix read
// from the data file.
#include "models/Solucao104.h"

#include <string_view>

#include "Constantes.h"
#include "dados/Familias.h"
#include "ferramentas/Divergencia.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "relatorio/Relatorio.h"

namespace SOLUCAO104 {

namespace {

namespace d = divergencia;
using CONSTANTES::NFAMILIAS;

void linhaVazia(int unit) { rt::write(unit, "(TR1)", {}); }

// A trait table line: the label, then one value per trait.
template <class Valor>
void linhaTracos(int unit, std::string_view rotulo, const d::Tabelas& t, Valor valor, bool& naoFinito) {
    rt::write(unit, "(A)", {d::linhaLonga(d::linhaValores(rotulo, t.NVARIAVEIS, valor, naoFinito))});
}

// Sections 5 to 7: a distance matrix as a square table, one row per
// genotype (the matrix is symmetric: row i is read along column i).
void matrizEscrever(int unit, std::string_view titulo, const rt::Matriz<double>& D) {
    linhaVazia(unit);
    rt::write(unit, "(/,/,/,A)", {titulo});
    rt::write(unit, "(/,/,A)", {d::linhaLonga(d::cabecalhoGenotipos("  Genotipo"))});
    linhaVazia(unit);
    bool naoFinito = false;
    for (int i = 1; i <= NFAMILIAS; ++i) {
        const double* coluna = &D(1, i);
        rt::write(unit, "(A)",
                  {d::linhaLonga(d::linhaValores(d::rotuloGenotipo(i), NFAMILIAS,
                                                 [&](int j) { return coluna[j - 1]; }, naoFinito))});
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}

}  // namespace

void RESOLVER104(int ARQREL, const std::string& ARQNOME) {
    d::Tabelas t;

    // Direct path: no genotypic-value file; the clustering of the distances
    // in the data file alone.
    if (!d::valoresLer(ARQNOME, t)) {
        d::distanciasLer(ARQNOME, t);
        linhaVazia(ARQREL);
        rt::write(ARQREL, "(/,/,/,A)", {"8. Agrupamento ( Tocher ) de Distancias"});
        ANALISEAGRUPAMENTO(ARQREL, t.DISTANCIAQUADR);
        rt::closeUnit(ARQREL);
        return;
    }
    const int N = NFAMILIAS;
    d::estatisticasCalcular(t);
    d::variancasVerificar(t);
    bool naoFinito = false;

    // Section 1: the genotypic values, their means, variances and standard
    // deviations.
    linhaVazia(ARQREL);
    rt::write(ARQREL, "(/,/,/,A)", {"1. Valores Geneticos "});
    rt::write(ARQREL, "(/,/,A)", {d::linhaLonga(d::cabecalhoVariaveis("  Genotipo", t))});
    linhaVazia(ARQREL);
    for (int g = 1; g <= N; ++g)
        linhaTracos(ARQREL, d::rotuloGenotipo(g), t, [&](int k) { return t.VALOR(k, g); }, naoFinito);
    linhaVazia(ARQREL);
    linhaTracos(ARQREL, "Media", t, [&](int k) { return t.MEDIA(k); }, naoFinito);
    linhaTracos(ARQREL, "Variancia", t, [&](int k) { return t.VARIANCIA(k); }, naoFinito);
    linhaTracos(ARQREL, "Desvio", t, [&](int k) { return t.DESVIO(k); }, naoFinito);
    if (naoFinito) RELATORIO::avisoNaoFinito("1. Valores Geneticos ");
    linhaVazia(ARQREL);

    // Section 2: covariances.
    d::covarianciasCalcular(t);
    naoFinito = false;
    rt::write(ARQREL, "(/,/,/,A)", {"2. Matriz de Covariancia "});
    linhaVazia(ARQREL);
    rt::write(ARQREL, "(/,/,A)", {d::linhaLonga(d::cabecalhoVariaveis(" Variavel", t))});
    for (int k = 1; k <= t.NVARIAVEIS; ++k)
        linhaTracos(ARQREL, rt::edI(t.VARIAVEL(k), 10), t, [&](int l) { return t.COVAR(k, l); }, naoFinito);
    if (naoFinito) RELATORIO::avisoNaoFinito("2. Matriz de Covariancia ");
    linhaVazia(ARQREL);

    // Section 3: correlations.
    naoFinito = false;
    rt::write(ARQREL, "(/,/,/,A)", {"3. Matriz de Correlacao "});
    rt::write(ARQREL, "(/,/,A)", {d::linhaLonga(d::cabecalhoVariaveis(" Variavel", t))});
    linhaVazia(ARQREL);
    for (int k = 1; k <= t.NVARIAVEIS; ++k)
        linhaTracos(ARQREL, rt::edI(t.VARIAVEL(k), 10), t, [&](int l) { return t.CORRELACAO(k, l); }, naoFinito);
    if (naoFinito) RELATORIO::avisoNaoFinito("3. Matriz de Correlacao ");

    // Section 4: standardised values, printed as stored (single precision).
    d::padronizar(t);
    naoFinito = false;
    rt::write(ARQREL, "(/,/,/,A)", {"4. Valores Geneticos Padronizados"});
    rt::write(ARQREL, "(/,/,A)", {d::linhaLonga(d::cabecalhoVariaveis(" Genotipo", t))});
    linhaVazia(ARQREL);
    for (int g = 1; g <= N; ++g)
        linhaTracos(ARQREL, d::rotuloGenotipo(g), t,
                    [&](int k) { return static_cast<double>(t.VALORPADRON(k, g)); }, naoFinito);
    if (naoFinito) RELATORIO::avisoNaoFinito("4. Valores Geneticos Padronizados");

    // Sections 5 and 6: Euclidean distances.
    d::euclidianasCalcular(t);
    matrizEscrever(ARQREL, "5. Matriz de Distancias Euclidianas Geneticas ( Quadrado )", t.DISTANCIAQUADR);
    matrizEscrever(ARQREL, "6. Matriz de Distancias Euclidianas Geneticas ( Media )", t.DISTANCIAMEDIA);

    // The Mahalanobis distances need the inverse of the correlations: a
    // singular matrix ends the report and the run here. Sections 1 to 6 hold
    // without it, so the report is kept with the message after them.
    if (!d::correlacaoInverter(t)) {
        const char* const singular = " **** Matriz de Correlação singular";
        rt::write(ARQREL, "(/,/,/,A)", {singular});
        rt::stopWithResults(singular, CONSTANTES::UNIDADEERRO);
    }

    // Section 7: Mahalanobis distances.
    d::mahalanobisCalcular(t);
    matrizEscrever(ARQREL, "7. Matriz de Distancias de Mahalanobis Geneticas", t.DISTANCIAMAHAL);

    // Sections 8 to 10: the clustering of each matrix.
    linhaVazia(ARQREL);
    rt::write(ARQREL, "(/,/,/,2A)", {"8. Agrupamento ( Tocher ) de Distancias Euclid. ", "Quadradas Geneticas"});
    ANALISEAGRUPAMENTO(ARQREL, t.DISTANCIAQUADR);
    linhaVazia(ARQREL);
    rt::write(ARQREL, "(/,/,/,2A)", {"9. Agrupamento ( Tocher ) de Distancias Euclid. ", "Medias Geneticas"});
    ANALISEAGRUPAMENTO(ARQREL, t.DISTANCIAMEDIA);
    linhaVazia(ARQREL);
    rt::write(ARQREL, "(/,/,/,2A)", {"10. Agrupamento ( Tocher ) de Distancias de ", "Mahalanobis Geneticas"});
    ANALISEAGRUPAMENTO(ARQREL, t.DISTANCIAMAHAL);

    rt::closeUnit(ARQREL);
}

void ANALISEAGRUPAMENTO(int ARQREL, rt::Matriz<double>& DISTANCIA) {
    const d::Agrupamento a = d::tocher(DISTANCIA);
    using FAMILIAS::FAMILIACODIGO;

    rt::write(ARQREL, "(/,A)", {"   Grupo  Genotipos"});
    linhaVazia(ARQREL);
    // A regular group: its number in eight columns, then each member's code
    // after one blank (the code whole, its trailing blanks dropped by the
    // next member).
    int G = 0;
    for (const std::vector<int>& membros : a.grupos) {
        std::string linha = rt::format("(I8,TR4,A)", {++G});
        for (int k : membros) {
            linha.erase(linha.find_last_not_of(' ') + 1);
            linha += ' ';
            linha += FAMILIACODIGO(k);
        }
        rt::write(ARQREL, "(A)", {d::linhaLonga(std::move(linha))});
    }
    linhaVazia(ARQREL);
    // The genotypes left over, one group each.
    for (int k : a.sobras) rt::write(ARQREL, "(I8,TR3,A)", {++G, rt::semBrancosFinais(FAMILIACODIGO(k))});
}

}  // namespace SOLUCAO104
