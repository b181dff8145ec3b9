// Model 102: the genetic covariance matrix of the traits over the n
// genotypes present in every trait's file (divisor n - 1), and the five
// matrices of the association frame (relatorio/Associacao) in their
// genetic form: rows and columns labelled with the trait numbers, the
// column labels " Var. " and the number in four columns. The report carries
// no table of the values themselves.
#include "models/Solucao102.h"

#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "relatorio/Associacao.h"
#include "ferramentas/Ferramentas.h"
#include "ferramentas/ValoresGenotipicos.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"

namespace SOLUCAO102 {

namespace {
const associacao::Titulos titulos{"Matriz de Covariancia Genetica ",   "Matriz de Correlacao Genetica ",
                                  "Matriz de Variância da Interação ", "Matriz de Especificidade Média ",
                                  "Matriz de Comunalidade ",           "Matriz de Variancia Interacao/Covariancia"};
}  // namespace

void RESOLVER102(int unit, const std::string& ARQNOME) {
    // 1. The table of the genotypes present in every trait's file; the
    // run-wide tables sized for the distinct codes read (as many record
    // slots as genotypes), the genotypes registered. The values are held by
    // trait number.
    const valoresGenotipicos::Tabela tabela = valoresGenotipicos::ler(ARQNOME, PARAMETROS::NUMVARIAVEIS);
    ferramentas::genotiposVerificar(tabela.nVariaveis(), tabela.nGenotipos(), true, PARAMETROS::nomeBase(ARQNOME));
    ferramentas::tabelasDimensionar(tabela.distintos, tabela.distintos);
    valoresGenotipicos::registrar(tabela);
    const int n = CONSTANTES::NFAMILIAS;
    rt::Matriz<double> VALOR;
    VALOR.allocate(associacao::NTRACOS, n);
    std::vector<associacao::Traco> tracos;
    for (int k = 1; k <= tabela.nVariaveis(); ++k) {
        const int nn = tabela.VARIAVEL[static_cast<std::size_t>(k - 1)];
        tracos.push_back({nn, nn});
        for (int g = 1; g <= n; ++g) VALOR(nn, g) = tabela.valor(k, g);
    }

    // 2. One empty line.
    rt::write(unit, "(A)", {""});

    // 3-4. The covariance matrix and the six matrices.
    associacao::Tabelas t;
    t.alocar();
    associacao::covarianciaCompleta(VALOR, n, tracos, t);
    associacao::seisMatrizes(unit, titulos, associacao::Rotulo::Genetico, tracos, t);

    // 5. Close and release.
    rt::closeUnit(unit);
    t.liberar();
}

}  // namespace SOLUCAO102
