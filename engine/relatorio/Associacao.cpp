/*
 * Turns a table of trait values into variances and covariances and prints the matrices derived
 * from them. The covariance step fills a caller-owned set of tables, and the six-matrix step reads
 * COVAR and DESVIO from that set. All the matrices go through one printing routine, which asks a
 * callback for each cell. Some callbacks also store the cell they return, so printing one matrix
 * prepares the input of a later one.
 */
#include "relatorio/Associacao.h"

#include <cmath>

#include "ferramentas/Ferramentas.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"

namespace associacao {

void Tabelas::alocar() {
    MEDIA.allocate(NTRACOS);
    VARIANCIA.allocate(NTRACOS);
    DESVIO.allocate(NTRACOS);
    COVAR.allocate(NTRACOS, NTRACOS);
    CORELACAO.allocate(NTRACOS, NTRACOS);
    VARINTER.allocate(NTRACOS, NTRACOS);
    VALOR_Q.allocate(NTRACOS, NTRACOS);
}

void Tabelas::liberar() {
    // Two loops are needed because a braced list holds a single pointer type, and vectors and
    // matrices differ.
    for (auto* v : {&MEDIA, &VARIANCIA, &DESVIO}) v->release();
    for (auto* m : {&COVAR, &CORELACAO, &VARINTER, &VALOR_Q}) m->release();
}

// A first pass completes every mean, because the covariance pass needs those of both traits.
// Values 1, 2, 3 give S = 6, SS = 14 and variance (14 - 36/3) / 2 = 1.
void covarianciaCompleta(const rt::Matriz<double>& VALOR, int n, const std::vector<Traco>& tracos, Tabelas& t) {
    const double N = static_cast<double>(n);
    for (const Traco& tr : tracos) {
        const int i = tr.indice;
        double S = 0.0, SS = 0.0;
        for (int a = 1; a <= n; ++a) {
            const double x = VALOR(i, a);
            S += x;
            SS += x * x;
        }
        t.VARIANCIA(i) = (SS - S * S / N) / (N - 1.0);
        t.MEDIA(i) = S / N;
        t.DESVIO(i) = std::sqrt(t.VARIANCIA(i));
    }
    t.COVAR.fill(0.0);
    for (const Traco& ti : tracos) {
        const int i = ti.indice;
        t.COVAR(i, i) = t.VARIANCIA(i);
        for (const Traco& tj : tracos) {
            const int j = tj.indice;
            // The diagonal already holds the variance from the first pass.
            if (j == i) continue;
            double soma = 0.0;
            for (int a = 1; a <= n; ++a) soma += VALOR(j, a) * VALOR(i, a);
            t.COVAR(i, j) = (soma - (t.MEDIA(j) * t.MEDIA(i)) * N) / (N - 1.0);
        }
    }
}

void imprimirMatriz(int unit, std::string_view titulo, Rotulo rotulo, const std::vector<Traco>& tracos,
                    const std::function<double(int i, int j)>& celula, bool linhaAposCabecalho,
                    const std::function<void()>& antesDasLinhas) {
    rt::write(unit, "(A)", {""});
    rt::write(unit, "(/,/,/,A)", {titulo});
    ferramentas::Linha cabecalho;
    cabecalho.iniciar("(A)", {" Variavel"});
    for (const Traco& t : tracos) {
        if (rotulo == Rotulo::Genetico)
            cabecalho.anexar("(A,I4)", {" Var. ", t.rotulo});
        else
            cabecalho.anexar("(A,I2.2)", {"     Var", t.rotulo});
    }
    rt::write(unit, "(/,/,A)", {cabecalho.texto()});
    if (linhaAposCabecalho) rt::write(unit, "(A)", {""});
    // Calling an empty std::function would throw, hence the test.
    if (antesDasLinhas) antesDasLinhas();
    bool naoFinito = false;
    for (const Traco& ti : tracos) {
        ferramentas::Linha linha;
        linha.iniciar("(I10)", {ti.rotulo});
        // Cells are looked up by slot, while the headings and row starts show the label.
        for (const Traco& tj : tracos) linha.anexar("(F10.4)", {celula(ti.indice, tj.indice)});
        rt::write(unit, "(A)", {linha.texto()});
        naoFinito = naoFinito || linha.naoFinito();
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}

// The order matters: specificity and communality read the VARINTER stored by the interaction
// matrix, and the last matrix reads VALOR_Q. With variances 4 and 9 and covariance 3, the cells
// are 3, 0.5, 3.5, 0.5833, 0.4615 and 1.1667.
void seisMatrizes(int unit, const Titulos& titulos, Rotulo rotulo, const std::vector<Traco>& tracos, Tabelas& t) {
    imprimirMatriz(unit, titulos.covariancia, rotulo, tracos, [&](int i, int j) { return t.COVAR(i, j); });
    imprimirMatriz(unit, titulos.correlacao, rotulo, tracos, [&](int i, int j) {
        return t.CORELACAO(i, j) = t.COVAR(i, j) / (t.DESVIO(j) * t.DESVIO(i));
    });
    imprimirMatriz(unit, titulos.interacao, rotulo, tracos, [&](int i, int j) {
        return t.VARINTER(i, j) = (0.5 * t.COVAR(j, j) + 0.5 * t.COVAR(i, i)) - t.COVAR(i, j);
    });
    imprimirMatriz(unit, titulos.especificidade, rotulo, tracos,
                   [&](int i, int j) { return t.VARINTER(i, j) / (t.DESVIO(j) * t.DESVIO(i)); });
    imprimirMatriz(unit, titulos.comunalidade, rotulo, tracos, [&](int i, int j) {
        return t.VALOR_Q(i, j) = t.COVAR(i, j) / (t.VARINTER(i, j) + t.COVAR(i, j));
    });
    imprimirMatriz(unit, titulos.razao, rotulo, tracos,
                   [&](int i, int j) { return (1.0 - t.VALOR_Q(i, j)) / t.VALOR_Q(i, j); });
}

}  // namespace associacao
