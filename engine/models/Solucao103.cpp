// Model 103: principal components of n variables over the genotypes. With
// R the correlation matrix of the variables (computed from the table, or
// read from <base>_Cor.Txt when the table comes from the data file) and
// R = sum of lambda(k) e(k) e(k)' its eigen-decomposition, lambda(1) the
// largest:
//   standardised value  z(p, g) = (x(p, g) - mean(p)) / s(p), kept in single
//                       precision;
//   share               lambda(k) / n (the trace of R is n);
//   score               y(k, g) = sum over p of z(p, g) e(k, p);
//   loading             sqrt(lambda(k)) e(k, p), the correlation of variable
//                       p with component k;
//   repeatability       (lambda(1) - 1) / (n - 1).
// The sign of each eigenvector is the eigen front's rule; the scores and
// loadings of a component follow it.
#include "models/Solucao103.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Associacao.h"
#include "ferramentas/AutoValoresVetores.h"
#include "ferramentas/Ferramentas.h"
#include "ferramentas/ValoresGenotipicos.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
#include "relatorio/Relatorio.h"

namespace SOLUCAO103 {

namespace {

constexpr int ARQRES = 9901;  // unit of the data, correlation and dispersion files
constexpr int NMAX = associacao::NTRACOS;  // variable slots (two-digit trait numbers)

const char* const tituloValores = "1. Valores Geneticos ";
const char* const tituloCovariancia = "2. Matriz de Covariancia ";
const char* const tituloCorrelacao = "3. Matriz de Correlacao ";
const char* const tituloPadronizados = "4. Valores Geneticos Padronizados";
const char* const tituloAutovalores = "5. Autovalores e Autovetores";
const char* const tituloProporcao = "6. Proporcao explicada pelos Autovalores";
const char* const tituloEscores = "7. Escores dos Componentes Principais ";
const char* const tituloCargas = "8. Correlacao entre Variaveis e Componentes Principais ";
const char* const rotuloRepetibilidade = "Repetibilidade Analise de Componentes Principais ";
const char* const citacaoRepetibilidade = "(Autovalor Máx.) : ";  // 19 characters

// One genotype line of the data file: its code and its values.
struct Genotipo {
    rt::Codigo codigo;
    std::vector<double> valores;
};

// The data file read as a table: the number of variables (1 to 99), then
// for each genotype its code and its values; the table ends at the end of
// the file (a genotype it cuts short is not counted) or at a blank code.
// Every line is a genotype of its own: codes are not compared.
std::vector<Genotipo> dadosLer(const std::string& ARQNOME, int& NVARIAVEIS) {
    ferramentas::LeitorLivre leitor(ARQNOME, ARQRES);
    std::vector<rt::ListValue> v;
    if (leitor.lerRegistro(1, v) < 1) leitor.erro(leitor.linha(), "o arquivo termina antes do número de variáveis");
    const long long n = leitor.inteiro(v, 0);
    if (n < 1 || n > NMAX)
        leitor.erro(leitor.linhaDoValor(0), "número de variáveis " + std::to_string(n) + " fora de 1 a 99");
    NVARIAVEIS = static_cast<int>(n);
    std::vector<Genotipo> genotipos;
    while (leitor.lerRegistro(NVARIAVEIS + 1, v) == NVARIAVEIS + 1) {
        if (rt::semBrancosFinais(v[0].text).empty()) break;
        Genotipo g{rt::codigo(v[0].text), {}};
        for (int p = 1; p <= NVARIAVEIS; ++p) g.valores.push_back(leitor.real(v, p));
        genotipos.push_back(std::move(g));
    }
    return genotipos;
}

// The correlation input file: line p holds the correlations of variable p
// with the variables after it (the diagonal is 1); a line with too few
// values goes on in the next one.
void correlacoesLer(const std::string& nome, int n, rt::Matriz<double>& CORELACAO) {
    ferramentas::LeitorLivre leitor(nome, ARQRES);
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q) CORELACAO(p, q) = 1.0;
    std::vector<rt::ListValue> v;
    for (int p = 1; p <= n - 1; ++p) {
        if (leitor.lerRegistro(n - p, v) < n - p)
            leitor.erro(leitor.linha(), "o arquivo termina antes das correlações da variável " + std::to_string(p));
        for (int q = p + 1; q <= n; ++q) {
            CORELACAO(p, q) = leitor.real(v, q - p - 1);
            CORELACAO(q, p) = CORELACAO(p, q);
        }
    }
}

}  // namespace

void RESOLVER103(int unit, const std::string& ARQNOME) {
    using associacao::Traco;

    // 2. The table from the genotypic-value files (the genotypes present in
    // every trait's file), variables by position in increasing trait number.
    const valoresGenotipicos::Tabela tabela = valoresGenotipicos::ler(ARQNOME, PARAMETROS::NUMVARIAVEIS);
    int NVARIAVEIS = tabela.nVariaveis();
    const bool OPCAO_ARQ = NVARIAVEIS < 1;
    // 3. ... or, with no such file, from the data file, read before the
    // tables are sized so that they are sized once, for its genotypes.
    std::vector<Genotipo> dados;
    if (OPCAO_ARQ) dados = dadosLer(ARQNOME, NVARIAVEIS);
    const int n = NVARIAVEIS;

    // Sizing: the genotypes, and at least 99 record slots for the list of
    // the components.
    ferramentas::genotiposVerificar(n, OPCAO_ARQ ? static_cast<int>(dados.size()) : tabela.nGenotipos(), false,
                                    PARAMETROS::nomeBase(ARQNOME));
    const int genotipos = OPCAO_ARQ ? static_cast<int>(dados.size()) : tabela.distintos;
    ferramentas::tabelasDimensionar(genotipos, std::max(genotipos, NMAX));
    rt::Matriz<double> VALOR;  // (p, g): variable at position p, genotype g
    if (OPCAO_ARQ) {
        for (const Genotipo& g : dados) FAMILIAS::FAMILIAADICIONAR(g.codigo);
        VALOR.allocate(NMAX, CONSTANTES::NFAMILIAS);
        for (int g = 1; g <= CONSTANTES::NFAMILIAS; ++g)
            for (int p = 1; p <= n; ++p) VALOR(p, g) = dados[static_cast<std::size_t>(g - 1)].valores[static_cast<std::size_t>(p - 1)];
    } else {
        valoresGenotipicos::registrar(tabela);
        VALOR.allocate(NMAX, CONSTANTES::NFAMILIAS);
        for (int g = 1; g <= CONSTANTES::NFAMILIAS; ++g)
            for (int p = 1; p <= n; ++p) VALOR(p, g) = tabela.valor(p, g);
    }
    const int G = CONSTANTES::NFAMILIAS;
    std::vector<Traco> variaveis;  // position p, labelled with its trait number
    for (int p = 1; p <= n; ++p) variaveis.push_back({p, OPCAO_ARQ ? p : tabela.VARIAVEL[static_cast<std::size_t>(p - 1)]});
    associacao::Tabelas t;
    t.alocar();
    rt::Vetor<double> AUTOVALOR;
    rt::Matriz<double> AUTOVETOR;
    rt::Matriz<rt::RealSimples> VALORPADRON;
    AUTOVALOR.allocate(NMAX);
    AUTOVETOR.allocate(NMAX, NMAX);
    VALORPADRON.allocate(NMAX, G);
    ferramentas::Linha linha, csv;
    bool naoFinito = false;
    auto escrever = [&](const char* formato, const ferramentas::Linha& l) {
        rt::write(unit, formato, {l.texto()});
        naoFinito = naoFinito || l.naoFinito();
    };
    auto avisar = [&](const char* titulo) {
        if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
        naoFinito = false;
    };

    // 4. Section 1: the values, then the mean, variance and standard
    // deviation of each variable.
    rt::write(unit, "(A)", {""});
    linha.iniciar("(A)", {"  Genotipo"});
    for (const Traco& v : variaveis) linha.anexar("(A,I2.2)", {"     Var", v.rotulo});
    rt::write(unit, "(/,/,/,A)", {tituloValores});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    rt::write(unit, "(A)", {""});
    for (int g = 1; g <= G; ++g) {
        linha.iniciar("(A10)", {FAMILIAS::FAMILIACODIGO(g)});
        for (int p = 1; p <= n; ++p) linha.anexar("(F10.4)", {VALOR(p, g)});
        escrever("(A)", linha);
    }
    // 5. The statistics and the covariance matrix of the complete table.
    associacao::covarianciaCompleta(VALOR, G, variaveis, t);
    const struct {
        const char* formato;
        const char* rotulo;
        const rt::Vetor<double>& v;
    } estatisticas[] = {{"(/,A)", "Media", t.MEDIA}, {"(A)", "Variancia", t.VARIANCIA}, {"(A)", "Desvio", t.DESVIO}};
    for (const auto& e : estatisticas) {
        linha.iniciar("(A10)", {e.rotulo});
        for (int p = 1; p <= n; ++p) linha.anexar("(F10.4)", {e.v(p)});
        escrever(e.formato, linha);
    }
    avisar(tituloValores);

    // 6. Sections 2 and 3 in the association frame's layout, one more empty
    // line after each heading. The data-file case prints the correlations
    // read from <base>_Cor.Txt, read after section 3's heading.
    associacao::imprimirMatriz(unit, tituloCovariancia, associacao::Rotulo::Variavel, variaveis,
                               [&](int p, int q) { return t.COVAR(p, q); }, true);
    if (OPCAO_ARQ) {
        associacao::imprimirMatriz(
            unit, tituloCorrelacao, associacao::Rotulo::Variavel, variaveis,
            [&](int p, int q) { return t.CORELACAO(p, q); }, true,
            [&] { correlacoesLer(PARAMETROS::nomeBase(ARQNOME) + "_Cor.Txt", n, t.CORELACAO); });
    } else {
        associacao::imprimirMatriz(unit, tituloCorrelacao, associacao::Rotulo::Variavel, variaveis,
                                   [&](int p, int q) { return t.CORELACAO(p, q) = t.COVAR(p, q) / (t.DESVIO(p) * t.DESVIO(q)); },
                                   true);
    }

    // Section 4: the standardised values, stored in single precision.
    rt::write(unit, "(/,/,/,A)", {tituloPadronizados});
    linha.iniciar("(A)", {" Genotipo"});
    for (const Traco& v : variaveis) linha.anexar("(A,I2.2)", {"     Var", v.rotulo});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    rt::write(unit, "(A)", {""});
    for (int g = 1; g <= G; ++g) {
        linha.iniciar("(A10)", {FAMILIAS::FAMILIACODIGO(g)});
        for (int p = 1; p <= n; ++p) {
            VALORPADRON(p, g) = static_cast<rt::RealSimples>((VALOR(p, g) - t.MEDIA(p)) / t.DESVIO(p));
            linha.anexar("(F10.4)", {VALORPADRON(p, g)});
        }
        escrever("(A)", linha);
    }
    avisar(tituloPadronizados);

    // Section 5: the eigenvalues, largest first, and the eigenvectors as
    // columns (one row per variable, no label).
    rt::write(unit, "(/,/,/,A)", {tituloAutovalores});
    AUTOVALORESVETORES(NMAX, n, &t.CORELACAO(1, 1), &AUTOVALOR(1), &AUTOVETOR(1, 1), ARQNOME);
    linha.iniciar("(A)", {" Autovalores"});
    for (int k = 1; k <= n; ++k) linha.anexar("(F10.4)", {AUTOVALOR(k)});
    escrever("(/,A)", linha);
    linha.iniciar("(A)", {" "});
    for (int k = 1; k <= n; ++k) linha.anexar("(A,I2.2)", {"     Avet", k});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    rt::write(unit, "(A)", {""});
    for (int p = 1; p <= n; ++p) {
        linha.iniciar("(A)", {" "});
        for (int k = 1; k <= n; ++k) linha.anexar("(F10.4)", {AUTOVETOR(k, p)});
        escrever("(A)", linha);
    }
    avisar(tituloAutovalores);

    // The components listed in descending order of share (slots 1..99 of
    // the record arrays).
    for (int i = 1; i <= NMAX; ++i) INDIVIDUOS::INDIVIDUOPROXIMO(i) = 0;
    std::vector<int> componentes;
    for (int k = 1; k <= n; ++k) {
        INDIVIDUOS::INDIVIDUOVALOR(k) = AUTOVALOR(k) / static_cast<double>(n);
        componentes.push_back(k);
    }
    std::vector<int> ordem;
    for (int k = ferramentas::ordenar(componentes, ferramentas::Ordem::Decrescente); k != 0;
         k = INDIVIDUOS::INDIVIDUOPROXIMO(k))
        ordem.push_back(k);

    // Section 6: the share of each component and the running total.
    rt::write(unit, "(/,/,/,A)", {tituloProporcao});
    rt::write(unit, "(/,/,A,/)", {"Componente     Prop. Expl.         Acumul"});
    double ASOMA = 0.0;
    for (int k : ordem) {
        const double parte = AUTOVALOR(k) / static_cast<double>(n);
        ASOMA = ASOMA + parte;
        rt::write(unit, "(TR11,I2,2(TR1,F14.4))", {k, parte, ASOMA});
        naoFinito = naoFinito || !std::isfinite(ASOMA);
    }
    avisar(tituloProporcao);

    // Section 7: the scores, the first three also to the dispersion file.
    const std::string ARQDISP = PARAMETROS::nomeBase(ARQNOME) + "_Disp.CSV";
    PARAMETROS::conferirSaida(ARQDISP);
    rt::openUnitOrStop(ARQRES, ARQDISP, rt::Abertura::Replace);
    rt::write(unit, "(/,/,/,A)", {tituloEscores});
    linha.iniciar("(A)", {" Genotipo"});
    for (int k : ordem) linha.anexar("(A,I2.2)", {"     Esc", k});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    rt::write(unit, "(A)", {""});
    for (int g = 1; g <= G; ++g) {
        linha.iniciar("(A10)", {FAMILIAS::FAMILIACODIGO(g)});
        csv.iniciar("(A10,A)", {FAMILIAS::FAMILIACODIGO(g), ";"});
        int escritos = 0;
        for (int k : ordem) {
            ASOMA = 0.0;
            for (int p = 1; p <= n; ++p) ASOMA = ASOMA + static_cast<double>(VALORPADRON(p, g)) * AUTOVETOR(k, p);
            linha.anexar("(F10.4)", {ASOMA});
            if (++escritos <= 3) csv.anexar("(F10.4,A)", {ASOMA, ";"});
        }
        escrever("(A)", linha);
        rt::write(ARQRES, "(A)", {csv.texto()});
    }
    rt::closeUnit(ARQRES);
    avisar(tituloEscores);

    // Section 8: the loadings, one row per component, and the largest
    // eigenvalue (a value that is not a number never replaces it).
    rt::write(unit, "(/,/,/,A)", {tituloCargas});
    linha.iniciar("(A)", {"Componente "});
    for (const Traco& v : variaveis) linha.anexar("(A,I2.2)", {"     Var", v.rotulo});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    rt::write(unit, "(A)", {""});
    double MAIOR_AUTOVALOR = static_cast<double>(-1.0E38f);
    for (int k = 1; k <= n; ++k) {
        linha.iniciar("(I10)", {k});
        for (int p = 1; p <= n; ++p) linha.anexar("(F10.4)", {std::sqrt(AUTOVALOR(k)) * AUTOVETOR(k, p)});
        escrever("(A)", linha);
        if (AUTOVALOR(k) > MAIOR_AUTOVALOR) MAIOR_AUTOVALOR = AUTOVALOR(k);
    }
    avisar(tituloCargas);

    // The repeatability of the analysis.
    const double REPETIBILIDADE = (MAIOR_AUTOVALOR - 1.0) / static_cast<double>(n - 1);
    rt::write(unit, "(/,/,2A,F15.6)", {rotuloRepetibilidade, citacaoRepetibilidade, REPETIBILIDADE});
    if (!std::isfinite(REPETIBILIDADE)) RELATORIO::avisoNaoFinito(rotuloRepetibilidade);

    rt::closeUnit(unit);
    t.liberar();
}

}  // namespace SOLUCAO103
