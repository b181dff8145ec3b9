/*
 * Builds the analysis-of-variance table, the table of fixed-level means and a ranking without gain
 * columns, and writes them to a report channel. Callers make rows with fixo, aleatorio, residuo
 * and dentro, then hand them to tabela, which prints the heading and the rows in the order given.
 * Effects and codes come from the global solution and data arrays, so the model must be solved
 * first. Non-finite numbers are still printed, and a warning naming the row or table follows.
 */
#include "relatorio/Anova.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Genotipos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace anova {

namespace {
// The row layouts. The label is 9 characters; each column after it is one
// blank and a 10-character field, so the heading's titles end over the last
// column of their fields.
constexpr std::string_view CABECALHO = "       FV         GL         SQ         QM          F";
// With a 9-character label, GL, SQ, QM and F end at columns 20, 31, 42 and 53, under their titles;
// a label of another length shifts its whole row.
constexpr std::string_view LINHA_FONTE = "(A,TR1,I10,3(TR1,F10.4))";
constexpr std::string_view LINHA_RESIDUO = "(A,TR1,I10,2(TR1,F10.4),A)";
constexpr std::string_view LINHA_DENTRO = "(A,A,F10.4,A)";
// The dash of an empty column: the blank before the field and the field.
constexpr std::string_view TRACO = "          -";
// After the within-plot label: the dashes of its GL and SQ columns and the
// blank before its QM field (32 characters with the label).
constexpr std::string_view TRACOS_GL_SQ = "          -          - ";

constexpr std::string_view LINHA_MEDIA = "(TR1,A7,TR1,F10.4)";
// A ranking row: Ordem, the code's first 9 characters, then the values (the
// layout has room for more; a row ends after its last one).
constexpr std::string_view LINHA_RANKING = "(I7,TR1,A9,TR1,5(F10.4,TR1))";
}  // namespace

// ---- the analysis-of-variance table ------------------------------------------

double somaQuadradosFixos(int repeticoes) {
    const int b = CONSTANTES::NBLOCOS;
    const double m = SOLUCAO::MEDIAGERAL;
    double soma = 0.0;
    // Uses the shortcut sum(B²) - b·m², which equals the squared deviations only when MEDIAGERAL
    // is the mean of the B values. For B = 10, 12, 14, m = 12 and 4 repetitions: 4·(440 - 432) =
    // 32.
    for (int j = 1; j <= b; ++j) soma = soma + DADOS::B(j) * DADOS::B(j);
    return static_cast<double>(repeticoes) * (soma - static_cast<double>(b) * (m * m));
}

Linha fixo(std::string_view fonte, int repeticoes, double e) {
    Linha l{fonte, Tipo::Fonte, CONSTANTES::NBLOCOS - 1};
    l.SQ = somaQuadradosFixos(repeticoes);
    // A single fixed level gives GL = 0, so this division yields a non-finite QM, which linhas
    // reports after printing the row.
    l.QM = l.SQ / static_cast<double>(l.GL);
    l.F = l.QM / e;
    return l;
}

// Works the opposite way to fixo: the mean square is given and SQ follows from it. GL = 4, QM = 15
// and e = 5 give SQ = 60 and F = 3.
Linha aleatorio(std::string_view fonte, int GL, double QM, double e) {
    Linha l{fonte, Tipo::Fonte, GL};
    l.QM = QM;
    l.SQ = static_cast<double>(GL) * QM;
    l.F = QM / e;
    return l;
}

Linha residuo(std::string_view fonte, int GL, double e) {
    Linha l{fonte, Tipo::Residuo, GL};
    l.QM = e;
    l.SQ = static_cast<double>(GL) * e;
    return l;
}

Linha dentro(std::string_view fonte, double QM) {
    Linha l{fonte, Tipo::Dentro};
    l.QM = QM;
    return l;
}

void cabecalho(int unit) {
    rt::write(unit, "(TR1)", {});  // one empty line
    rt::write(unit, "(A)", {CABECALHO});
}

void linhas(int unit, std::initializer_list<Linha> linhas) {
    for (const Linha& l : linhas) {
        // Only the columns a row type prints are tested, so the F of a residual row or the SQ of a
        // within-plot row cannot raise a warning.
        bool finito = std::isfinite(l.QM);
        switch (l.tipo) {
            case Tipo::Fonte:
                rt::write(unit, LINHA_FONTE, {l.fonte, l.GL, l.SQ, l.QM, l.F});
                finito = finito && std::isfinite(l.SQ) && std::isfinite(l.F);
                break;
            case Tipo::Residuo:
                rt::write(unit, LINHA_RESIDUO, {l.fonte, l.GL, l.SQ, l.QM, TRACO});
                finito = finito && std::isfinite(l.SQ);
                break;
            case Tipo::Dentro:
                rt::write(unit, LINHA_DENTRO, {l.fonte, TRACOS_GL_SQ, l.QM, TRACO});
                break;
        }
        if (!finito) RELATORIO::avisoNaoFinito(l.fonte);
    }
}

void tabela(int unit, std::initializer_list<Linha> linhas) {
    cabecalho(unit);
    // The parameter hides the function of the same name, hence the qualified call.
    anova::linhas(unit, linhas);
}

int repeticoesLer(int unit) {
    // The repetition count is taken from the code of the first family.
    const std::string_view codigo = CONSTANTES::NFAMILIAS >= 1 ? std::string_view(FAMILIAS::FAMILIACODIGO(1)) : "";
    const std::optional<int> r = ENTRADADADOS::repeticoesDoCodigo(codigo);
    if (!r) {
        const std::string mensagem = "Erro de conversão: o código \"" + std::string(rt::semBrancosFinais(codigo)) +
                                     "\" da coluna de famílias não é o número inteiro de repetições dos tratamentos";
        rt::write(unit, "(/,/,/,A)", {mensagem});
        // The dereference below relies on this call not returning.
        rt::stopWithResults(mensagem, CONSTANTES::UNIDADEERRO);
    }
    return *r;
}

// ---- the means of the fixed levels ----------------------------------------------

void medias(int unit, std::string_view titulo, std::string_view cabecalho) {
    if (!titulo.empty()) rt::write(unit, "(/,/,/,A)", {titulo});
    rt::write(unit, "(/,/,A)", {cabecalho});
    bool finito = true;
    for (int j = 1; j <= CONSTANTES::NBLOCOS; ++j) {
        rt::write(unit, LINHA_MEDIA, {BLOCOS::BLOCOCODIGO(j), DADOS::B(j)});
        finito = finito && std::isfinite(DADOS::B(j));
    }
    // An untitled table is named by its column heading in the warning.
    if (!finito) RELATORIO::avisoNaoFinito(titulo.empty() ? cabecalho : titulo);
}

// ---- the ranking without gain ---------------------------------------------------

void ranqueamento(int unit, const Ranking& tabela, int n, const std::function<double(int k, int s)>& preencher,
                  const std::function<Nivel(int s)>& linha) {
    // The levels take the slots after the records: with 100 records and 5 levels, 101 to 105.
    const int primeiro = CONSTANTES::NINDIVIDUOS + 1;
    RELATORIO::slotsRanquear(CONSTANTES::NINDIVIDUOS + n, primeiro, n,
                             [&](int k, int s) { return preencher(k, s); });
    RELATORIO::TABELATITULO(unit, tabela.titulo, 2, {tabela.cabecalhoCodigo, tabela.cabecalhoValores});
    bool finito = true;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        // Rows come in ranked order, so linha must recover the level from the slot, using what
        // preencher stored there.
        const Nivel nivel = linha(w.I);
        const double efeito = w.valor();
        rt::write(unit, LINHA_RANKING, {w.N, nivel.codigo, efeito, nivel.segundo});
        finito = finito && std::isfinite(efeito) && std::isfinite(nivel.segundo);
    }
    if (!finito) RELATORIO::avisoNaoFinito(tabela.titulo);
}

void efeitoAleatorio1(int unit, const Ranking& tabela) {
    const int n = CONSTANTES::NFAMILIAS;
    // Overwrites the counts of every family, so later code cannot read their earlier values.
    for (int k = 1; k <= n; ++k) FAMILIAS::FAMILIAINDIVIDUOS(k) = 0;
    ranqueamento(
        unit, tabela, n,
        [](int k, int s) {
            INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(k);
            // This link lets the row callback below find the family again after ranking.
            INDIVIDUOS::INDIVIDUOFAMILIA(s) = k;
            return DADOS::A(k);
        },
        [](int s) {
            const int k = INDIVIDUOS::INDIVIDUOFAMILIA(s);
            return Nivel{FAMILIAS::FAMILIACODIGO(k), SOLUCAO::MEDIAGERAL + DADOS::A(k)};
        });
}

void secao2Generica(int unit, const Ranking& tabela) {
    medias(unit, "", "Ef. Fixo     Media");
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
    RELATORIO::SECAO2TITULO(unit);
    efeitoAleatorio1(unit, tabela);
    // The channel is closed here, so this must be the last section written.
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace anova
