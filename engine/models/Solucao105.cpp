// Model 105: general statistics of the variables of a table. For each
// variable over the n values that count (zeros only when record 3 is "S"):
//   mean, variance (divisor n - 1), standard deviation, CV% = 100 s / mean,
//   maximum, minimum; moments M2, M3, M4 about the mean (divisor n);
//   skewness a3 = M3 / M2^1.5 and excess kurtosis a4 = M4 / M2^2 - 3, with
//   the large-sample standard errors sqrt(6/n) and sqrt(24/n) (single
//   precision) and t = a / error judged at 1.96 (single precision);
// between variables the covariance over the rows where both count, then the
// six association matrices; and the repeatability of the structural
// analysis, the mean of the off-diagonal correlations.
#include "models/Solucao105.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/EntradaDados.h"
#include "dados/Individuos.h"
#include "relatorio/Associacao.h"
#include "ferramentas/Ferramentas.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
#include "relatorio/Relatorio.h"

namespace SOLUCAO105 {

namespace {

constexpr int ARQRES = 9901;  // unit of the input table
// 10 + 24 x 10 = 250 characters: the widest table row that fits a line.
constexpr int MAXIMOVARIAVEIS = 24;

const associacao::Titulos titulosMatrizes{"3. Matriz de Covariancia ",         "4. Matriz de Correlacao ",
                                          "5. Matriz de Interacao",            "6. Matriz de Especificidade Média",
                                          "7. Matriz de Comunalidade",         "8. Matriz de Variancia Interacao/Covariancia"};
const char* const tituloValores = "1. Valores Observados ";
const char* const tituloEstatisticas = "2. Estatisticas Basicas ";
const char* const rotuloRepetibilidade = "Repetibilidade Analise Estrutural ";
const char* const citacaoRepetibilidade = "(Média das Correlações) : ";  // 26 characters

// ---- input --------------------------------------------------------------------

// Counting pass: the rows (non-blank lines after the header, whatever their
// first field holds) and the most fields that one of them holds.
struct Contagem {
    int linhas = 0;
    int maisCampos = 0;
};

Contagem contar(const std::string& ARQNOME) {
    ENTRADADADOS::arquivoAbrir(ARQNOME, ARQRES);
    std::string linha;
    if (!rt::readRecord(ARQRES, linha)) {
        rt::closeUnit(ARQRES);
        ENTRADADADOS::erroEntrada(ARQNOME, 1, "arquivo vazio, sem a linha de cabeçalho");
    }
    Contagem c;
    std::vector<rt::ListValue> campos;
    std::string problema;
    while (rt::readRecord(ARQRES, linha)) {
        if (linha.find_first_not_of(" \t") == std::string::npos) continue;
        c.linhas += 1;
        rt::splitList(linha, campos, problema, 100);  // more than 99 fields count as 99
        c.maisCampos = std::max(c.maisCampos, static_cast<int>(campos.size()));
    }
    rt::closeUnit(ARQRES);
    return c;
}

// An answer of the console: the integer in the first two characters of the
// line; asked again until it is one that `valida` accepts.
template <class Valida>
int perguntarInteiro(std::string_view pergunta, std::string_view aviso, Valida valida) {
    for (;;) {
        const std::string resposta = ferramentas::perguntar(pergunta);
        const std::optional<long long> v = rt::readI(rt::fieldAt(resposta, 1, 2));
        if (v && valida(static_cast<int>(*v))) return static_cast<int>(*v);
        rt::write(rt::CONSOLE_OUT, "(A)", {aviso});
    }
}

// ---- the report ---------------------------------------------------------------

// A variable's value counts unless zeros are not data and it is zero.
bool conta(double x) { return PARAMETROS::CONSIDERARZEROS == 'S' || x != 0.0; }

}  // namespace

void RESOLVER105(int unit, const std::string& ARQNOME) {
    using CONSTANTES::NINDIVIDUOS;
    using associacao::Traco;

    // 1-2. Counting pass and the tables of the run.
    const Contagem contagem = contar(ARQNOME);
    CONSTANTES::NINDIVIDUOS = contagem.linhas;
    rt::Matriz<double> VALOR;
    VALOR.allocate(associacao::NTRACOS, contagem.linhas);
    INDIVIDUOS::INDIVIDUOCODIGO.allocate(contagem.linhas, rt::codigoBranco());
    associacao::Tabelas t;
    t.alocar();

    // 3-5. The questions: how many variables, from which column. A row must
    // hold the columns asked for (rows of no file hold any), and no more than
    // 24 variables fit the report's lines.
    const int campos = contagem.linhas > 0 ? std::min(contagem.maisCampos, 99) : 99;
    const int limite = std::min(MAXIMOVARIAVEIS, campos);
    const int NVARIAVEIS = perguntarInteiro(
        "Numero de variaveis : ",
        rt::format("(A,I2)", {"Resposta inválida: o número de variáveis vai de 1 a ", limite}),
        [&](int n) { return n >= 1 && n <= limite; });
    const int primeira = perguntarInteiro(
        "Iniciar a partir de qual coluna ",
        rt::format("(A,I2)", {"Resposta inválida: a primeira coluna vai de 1 a ", campos - NVARIAVEIS + 1}),
        [&](int c) { return c >= 1 && c - 1 + NVARIAVEIS <= campos; });
    const int NCOLUNAS = primeira - 1;
    std::vector<Traco> tracos;
    for (int i = 1; i <= NVARIAVEIS; ++i) tracos.push_back({i, i});

    // 6. Data pass: the fields skipped, then the variables; a field that is
    // exactly "0" is zero, any other is read as a number (its first 15
    // characters).
    {
        ferramentas::LeitorLivre leitor(ARQNOME, ARQRES);
        leitor.pularLinha();
        std::vector<rt::ListValue> v;
        int k = 0;
        while (k < contagem.linhas && leitor.lerRegistro(NCOLUNAS + NVARIAVEIS, v) == NCOLUNAS + NVARIAVEIS) {
            k += 1;
            INDIVIDUOS::INDIVIDUOCODIGO(k) = rt::codigo(rt::format("(I4)", {k}));
            for (int j = 1; j <= NVARIAVEIS; ++j) {
                const int c = NCOLUNAS + j - 1;
                const std::string texto = rt::primeirosCaracteres(v[static_cast<std::size_t>(c)].text, 15);
                if (rt::semBrancosFinais(texto) == "0") {
                    VALOR(j, k) = 0.0;
                    continue;
                }
                const std::optional<double> x = rt::parseReal(texto);
                if (!x) leitor.erro(leitor.linhaDoValor(c), "valor inválido \"" + texto + "\" na variável " + std::to_string(j));
                VALOR(j, k) = *x;
            }
        }
        NINDIVIDUOS = k;
    }

    // 7-8. Heading and the start values of the sums.
    rt::write(unit, "(A)", {""});
    ferramentas::Linha cabecalho;
    cabecalho.iniciar("(A)", {"  Genotipo"});
    for (const Traco& tr : tracos) cabecalho.anexar("(A,I2.2)", {"     Var", tr.rotulo});
    rt::Vetor<int> NVALORES;
    rt::Vetor<double> MAXIMO, MINIMO;
    NVALORES.allocate(associacao::NTRACOS);
    MAXIMO.allocate(associacao::NTRACOS, static_cast<double>(-1.0E30f));
    MINIMO.allocate(associacao::NTRACOS, static_cast<double>(1.0E30f));
    // MEDIA and VARIANCIA hold the sums until the row "Media".
    t.MEDIA.fill(0.0);
    t.VARIANCIA.fill(0.0);

    // 9. Section 1: every value printed; the values that count summed.
    rt::write(unit, "(/,/,/,A)", {tituloValores});
    rt::write(unit, "(/,/,A)", {cabecalho.texto()});
    bool naoFinito = false;
    for (int k = 1; k <= NINDIVIDUOS; ++k) {
        ferramentas::Linha linha;
        linha.iniciar("(A10)", {INDIVIDUOS::INDIVIDUOCODIGO(k)});
        for (const Traco& tr : tracos) {
            const int j = tr.indice;
            const double x = VALOR(j, k);
            linha.anexar("(F10.4)", {x});
            if (!conta(x)) continue;
            NVALORES(j) += 1;
            t.MEDIA(j) += x;
            t.VARIANCIA(j) += x * x;
            if (x > MAXIMO(j)) MAXIMO(j) = x;
            if (x < MINIMO(j)) MINIMO(j) = x;
        }
        rt::write(unit, "(A)", {linha.texto()});
        naoFinito = naoFinito || linha.naoFinito();
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(tituloValores);

    // 10. Section 2: basic statistics, one row per statistic.
    rt::Vetor<double> COEF_VAR, M2, M3, M4, ASSIMETRIA, ASSIMETRIA_D, ASSIMETRIA_T, CURTOSE, CURTOSE_D, CURTOSE_T;
    for (auto* v : {&COEF_VAR, &M2, &M3, &M4, &ASSIMETRIA, &ASSIMETRIA_D, &ASSIMETRIA_T, &CURTOSE, &CURTOSE_D,
                    &CURTOSE_T})
        v->allocate(associacao::NTRACOS);
    naoFinito = false;
    auto linhaEstatistica = [&](std::string_view formato, std::string_view rotulo, auto campo) {
        ferramentas::Linha linha;
        linha.iniciar("(A10)", {rotulo});
        for (const Traco& tr : tracos) campo(linha, tr.indice);
        rt::write(unit, formato, {linha.texto()});
        naoFinito = naoFinito || linha.naoFinito();
    };
    auto valores = [&](const rt::Vetor<double>& v) {
        return [&v](ferramentas::Linha& linha, int j) { linha.anexar("(F10.4)", {v(j)}); };
    };
    rt::write(unit, "(/,/,A)", {tituloEstatisticas});
    for (const Traco& tr : tracos) {
        const int j = tr.indice;
        const double n = static_cast<double>(NVALORES(j));
        const double S = t.MEDIA(j);
        const double Q = t.VARIANCIA(j);
        t.VARIANCIA(j) = (Q - S * S / n) / (n - 1.0);  // from the sum, before it becomes the mean
        t.MEDIA(j) = S / n;
        t.DESVIO(j) = std::sqrt(t.VARIANCIA(j));
        COEF_VAR(j) = (t.DESVIO(j) * 100.0) / t.MEDIA(j);
    }
    linhaEstatistica("(/,A)", "Media", valores(t.MEDIA));
    linhaEstatistica("(A)", "Variancia", valores(t.VARIANCIA));
    linhaEstatistica("(A)", "Desvio", valores(t.DESVIO));
    linhaEstatistica("(A)", "      CV %", valores(COEF_VAR));
    linhaEstatistica("(A)", "    Maximo", valores(MAXIMO));
    linhaEstatistica("(A)", "    Minimo", valores(MINIMO));

    // Moments about the mean, over the values that count (integer powers).
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        for (const Traco& tr : tracos) {
            const int j = tr.indice;
            if (!conta(VALOR(j, i))) continue;
            const double DESV = VALOR(j, i) - t.MEDIA(j);
            const double d2 = DESV * DESV;
            M2(j) += d2;
            M3(j) += d2 * DESV;
            M4(j) += d2 * d2;
        }
    }
    for (const Traco& tr : tracos) {
        const int j = tr.indice;
        const double n = static_cast<double>(NVALORES(j));
        M2(j) /= n;
        M3(j) /= n;
        M4(j) /= n;
        const rt::RealSimples nSimples = static_cast<rt::RealSimples>(NVALORES(j));
        ASSIMETRIA(j) = M3(j) / std::pow(M2(j), 1.5);
        ASSIMETRIA_D(j) = static_cast<double>(std::sqrt(6.0f / nSimples));
        ASSIMETRIA_T(j) = ASSIMETRIA(j) / ASSIMETRIA_D(j);
        CURTOSE(j) = M4(j) / (M2(j) * M2(j)) - 3.0;
        CURTOSE_D(j) = static_cast<double>(std::sqrt(24.0f / nSimples));
        CURTOSE_T(j) = CURTOSE(j) / CURTOSE_D(j);
    }
    // The verdicts at the two-sided 5 % point, 1.96 in single precision.
    const double c = static_cast<double>(1.96f);
    auto veredito = [&](const rt::Vetor<double>& tv, const char* positivo, const char* negativo, const char* nulo) {
        return [&tv, c, positivo, negativo, nulo](ferramentas::Linha& linha, int j) {
            linha.anexar("(A10)", {tv(j) >= c ? positivo : tv(j) <= -c ? negativo : nulo});
        };
    };
    linhaEstatistica("(/,A)", " Assim(a3)", valores(ASSIMETRIA));
    linhaEstatistica("(A)", "Desvio(a3)", valores(ASSIMETRIA_D));
    linhaEstatistica("(A)", "    t (a3)", valores(ASSIMETRIA_T));
    linhaEstatistica("(A)", "Infer (a3)", veredito(ASSIMETRIA_T, " Assim.Pos", " Assim.Neg", " Simetrica"));
    linhaEstatistica("(/,A)", "Curtos(a4)", valores(CURTOSE));
    linhaEstatistica("(A)", "Desvio(a4)", valores(CURTOSE_D));
    linhaEstatistica("(A)", "    t (a4)", valores(CURTOSE_T));
    linhaEstatistica("(A)", "Infer (a4)", veredito(CURTOSE_T, " Leptocurt", " Platicurt", "  Mesocurt"));
    if (naoFinito) RELATORIO::avisoNaoFinito(tituloEstatisticas);

    // The covariance of each pair over the rows where both values count,
    // from the sums of those rows (divisor p - 1); the variances on the
    // diagonal.
    t.COVAR.fill(0.0);
    for (const Traco& tk : tracos) {
        const int k = tk.indice;
        t.COVAR(k, k) = t.VARIANCIA(k);
        for (const Traco& tm : tracos) {
            const int m = tm.indice;
            if (m == k) continue;
            long long p = 0;
            double produtos = 0.0, somaK = 0.0, somaM = 0.0;
            for (int i = 1; i <= NINDIVIDUOS; ++i) {
                if (!conta(VALOR(k, i)) || !conta(VALOR(m, i))) continue;
                p += 1;
                produtos += VALOR(k, i) * VALOR(m, i);
                somaM += VALOR(m, i);
                somaK += VALOR(k, i);
            }
            const double P = static_cast<double>(p);
            t.COVAR(k, m) = (produtos - somaK * somaM / P) / (P - 1.0);
        }
    }

    // 11. Sections 3 to 8.
    associacao::seisMatrizes(unit, titulosMatrizes, associacao::Rotulo::Variavel, tracos, t);

    // 12. The mean of the correlations of section 4 off the diagonal, summed
    // row by row as they were printed.
    double NCORRELACOES = 0.0, SOMACORRELACOES = 0.0;
    for (const Traco& ti : tracos)
        for (const Traco& tl : tracos)
            if (ti.indice != tl.indice) {
                NCORRELACOES += 1.0;
                SOMACORRELACOES += t.CORELACAO(ti.indice, tl.indice);
            }
    const double REPETIBILIDADE = SOMACORRELACOES / NCORRELACOES;
    rt::write(unit, "(/,/,2A,F15.6)", {rotuloRepetibilidade, citacaoRepetibilidade, REPETIBILIDADE});
    if (!std::isfinite(REPETIBILIDADE)) RELATORIO::avisoNaoFinito(rotuloRepetibilidade);

    // 13. Close and release.
    rt::closeUnit(unit);
    t.liberar();
    VALOR.release();
    INDIVIDUOS::INDIVIDUOCODIGO.release();
}

}  // namespace SOLUCAO105
