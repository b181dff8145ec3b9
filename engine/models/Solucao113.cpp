// Model 113: lag-1 spatial autocorrelation on a grid of R rows and C
// columns (the largest row and column numbers read), n = R C:
//   mean = S / n, variance = (SS - S^2 / n) / (n - 1);
//   between columns: COVCOL = (sum of the products of horizontal neighbours)
//     / ((C - 1) R), r = COVCOL / variance, error = sqrt(1 / ((C - 1) R))
//     in single precision, DW = (1 - r) 2;
//   between rows the same with the vertical neighbours and (R - 1) C.
// The products are of the values as read, not of their deviations from the
// mean, so the autocovariances are mean cross-products and r may pass 1.
// A cell without a record keeps, in the row buffer, the value of its column
// in the nearest earlier row (0 when none); the divisors always assume the
// full rectangle.
#include "models/Solucao113.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Constantes.h"
#include "ferramentas/Ferramentas.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
#include "relatorio/Relatorio.h"

namespace SOLUCAO113 {

namespace {
constexpr int ARQRES = 9901;       // unit of the grid file
constexpr int MAXCOLUNAS = 20000;  // columns the two row buffers hold
}  // namespace

void RESOLVER113(int unit, const std::string& ARQNOME) {
    // 1. Two row buffers: the row being read (COVAR2) and the one before
    // it (COVAR1), both cleared; the sums at 0.
    rt::Vetor<double> COVAR1, COVAR2;
    COVAR1.allocate(MAXCOLUNAS);
    COVAR2.allocate(MAXCOLUNAS);
    int LINHA = 0, LINHAANTERIOR = 0, NLINHAS = 0, NCOLUNAS = 0;
    double SOMATORIO = 0.0, VARIANCIA = 0.0, COVCOL = 0.0, COVLIN = 0.0;

    // 2. An empty line.
    rt::write(unit, "(A)", {""});

    // 3. The file and its header line.
    ferramentas::LeitorLivre leitor(ARQNOME, ARQRES);
    if (!leitor.pularLinha()) leitor.erro(1, "arquivo vazio, sem a linha de cabeçalho");

    // Products of neighbours within the row of buffer v, and across the two
    // rows in the buffers.
    auto horizontais = [&NCOLUNAS](const rt::Vetor<double>& v) {
        double s = 0.0;
        for (int k = 1; k <= NCOLUNAS - 1; ++k) s += v(k) * v(k + 1);
        return s;
    };
    auto verticais = [&]() {
        double s = 0.0;
        for (int k = 1; k <= NCOLUNAS; ++k) s += COVAR1(k) * COVAR2(k);
        return s;
    };

    // 4. The records in file order.
    std::vector<rt::ListValue> v;
    while (leitor.lerRegistro(3, v) == 3) {
        const long long linhaLida = leitor.inteiro(v, 0);
        const long long colunaLida = leitor.inteiro(v, 1);
        const double VALOR = leitor.real(v, 2);
        if (linhaLida < 1 || linhaLida > INT_MAX)
            leitor.erro(leitor.linhaDoValor(0), "linha " + std::to_string(linhaLida) + " do campo fora do intervalo (a partir de 1)");
        if (colunaLida < 1 || colunaLida > MAXCOLUNAS)
            leitor.erro(leitor.linhaDoValor(1), "coluna " + std::to_string(colunaLida) + " fora do intervalo de 1 a " +
                                                    std::to_string(MAXCOLUNAS));
        const int I = static_cast<int>(linhaLida);
        const int J = static_cast<int>(colunaLida);
        // 4.1. The rows must come in order.
        if (I < LINHA) rt::stop("Arquivo nao esta ordenado", CONSTANTES::UNIDADEERRO);
        // 4.2. The grid's extent so far.
        NCOLUNAS = std::max(NCOLUNAS, J);
        NLINHAS = std::max(NLINHAS, I);
        // 4.3. A new row: the older row's horizontal pairs and the vertical
        // pairs of the two rows in the buffers count when those two rows are
        // neighbours; then the row read so far moves to COVAR1.
        if (I != LINHA && LINHA != 0) {
            if (LINHAANTERIOR != 0 && LINHAANTERIOR == LINHA - 1) {
                COVCOL += horizontais(COVAR1);
                COVLIN += verticais();
            }
            COVAR1.raw() = COVAR2.raw();
            LINHAANTERIOR = LINHA;
        }
        // 4.4-4.5.
        LINHA = I;
        COVAR2(J) = VALOR;
        SOMATORIO = SOMATORIO + VALOR;
        VARIANCIA = VARIANCIA + VALOR * VALOR;
    }

    // 5. The two rows still in the buffers.
    if (LINHA != 0 && LINHAANTERIOR != 0 && LINHAANTERIOR == LINHA - 1) {
        for (int k = 1; k <= NCOLUNAS - 1; ++k) COVCOL += COVAR2(k) * COVAR2(k + 1) + COVAR1(k) * COVAR1(k + 1);
        COVLIN += verticais();
    }

    // 6. Means over the full rectangle.
    const long long n = static_cast<long long>(NCOLUNAS) * NLINHAS;
    const long long mColunas = static_cast<long long>(NCOLUNAS - 1) * NLINHAS;
    const long long mLinhas = static_cast<long long>(NLINHAS - 1) * NCOLUNAS;
    const double media = SOMATORIO / static_cast<double>(n);
    VARIANCIA = (VARIANCIA - SOMATORIO * SOMATORIO / static_cast<double>(n)) / static_cast<double>(n - 1);
    COVCOL = COVCOL / static_cast<double>(mColunas);
    COVLIN = COVLIN / static_cast<double>(mLinhas);

    // 7. Autocorrelation, its standard error (single precision) and the
    // Durbin-Watson statistic.
    auto erroPadrao = [](long long m) {
        const rt::RealSimples inverso = 1.0f / static_cast<rt::RealSimples>(m);
        return static_cast<double>(std::sqrt(inverso));
    };
    const double rColunas = COVCOL / VARIANCIA;
    const double rLinhas = COVLIN / VARIANCIA;

    // 8. The report.
    struct Linha {
        const char* formato;
        const char* rotulo;
        double valor;
        bool comErro;  // the line ends in " +- " and the standard error
        double erro;
    };
    const Linha linhas[] = {
        {"(A,F15.6)", "Media                         : ", media, false, 0.0},
        {"(A,F15.6)", "Variancia                     : ", VARIANCIA, false, 0.0},
        {"(/,A,F15.6)", "Autocovariancia entre Colunas : ", COVCOL, false, 0.0},
        {"(A,F15.6,A,F9.6)", "Autocorrelacao entre Colunas  : ", rColunas, true, erroPadrao(mColunas)},
        {"(A,F15.6)", "DWCol entre Colunas           : ", (1.0 - rColunas) * 2.0, false, 0.0},
        {"(/,A,F15.6)", "Autovariancia entre Linhas    : ", COVLIN, false, 0.0},
        {"(A,F15.6,A,F9.6)", "Autocorrelacao entre Linhas   : ", rLinhas, true, erroPadrao(mLinhas)},
        {"(A,F15.6)", "DWLin entre Linhas            : ", (1.0 - rLinhas) * 2.0, false, 0.0},
    };
    for (const Linha& l : linhas) {
        if (l.comErro)
            rt::write(unit, l.formato, {l.rotulo, l.valor, " +- ", l.erro});
        else
            rt::write(unit, l.formato, {l.rotulo, l.valor});
        if (!std::isfinite(l.valor) || !std::isfinite(l.erro)) RELATORIO::avisoNaoFinito(l.rotulo);
    }
    rt::closeUnit(unit);
}

}  // namespace SOLUCAO113
