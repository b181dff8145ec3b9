// Model 101: selection index over the traits found, x(k, g) the genotypic
// value of trait k for genotype g (genotypes present in every trait's file):
//   'A' additive:       I(g) = sum over k of (PESO(k) x(k, g)) / s(k), s the
//                       standard deviation over the genotypes (divisor n - 1):
//                       the values are scaled, not centred; PESO is the weight
//                       typed, negative for "menor", 0 for "nula";
//   'M' multiplicative: I(g) = product over k of x(k, g);
//   'R' rank mean:      I(g) = (sum over k of the rank of g in trait k) / the
//                       traits not answered "nula" (rank 1 the largest value
//                       for "maior", the smallest for "menor").
// The genotypes are ranked by I, descending ('A', 'M') or ascending ('R'),
// equal indices in table order; the N-th row's Ganho is AMEDIO, the mean
// index of the N first, and its Ganho % is (AMEDIO / mean index - 1) x 100,
// or (1 / (AMEDIO / mean index) - 1) x 100 for the rank mean (a lower mean
// rank is better).
#include "models/Solucao101.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "ferramentas/Ferramentas.h"
#include "ferramentas/ValoresGenotipicos.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
#include "relatorio/Relatorio.h"

namespace SOLUCAO101 {

namespace {

const char* const tituloValores = "Valores Geneticos ";
const char* const tituloSelecao = "Selecao de Genotipos ";

// ---- the console ----------------------------------------------------------------

enum class Direcao { Maior, Menor, Nula };

// The direction word of an answer: its columns 1 to 5, exactly as written.
std::optional<Direcao> direcao(std::string_view resposta) {
    const std::string palavra = rt::fieldAt(resposta, 1, 5);
    if (palavra == "maior") return Direcao::Maior;
    if (palavra == "menor") return Direcao::Menor;
    if (palavra == "nula ") return Direcao::Nula;
    return std::nullopt;
}

std::string_view semBrancos(std::string_view s) {
    const std::size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view() : rt::semBrancosFinais(s.substr(i));
}

// A weight typed with a decimal comma, as the forms take their numbers
// ("0,5" is 0.5): a text with one comma and no point has its comma read as
// the point.
std::string pontoDecimal(std::string_view texto) {
    std::string t(texto);
    const std::size_t virgula = t.find(',');
    if (virgula != std::string::npos && t.find(',', virgula + 1) == std::string::npos &&
        t.find('.') == std::string::npos)
        t[virgula] = '.';
    return t;
}

// Additive index: the direction and the weight of trait nn. The weight
// follows the word and is read as typed (2 is 2; 0,5 is 0.5). "menor" makes
// it negative and "nula" 0, with or without a weight. An unknown word, a
// weight that is not a number, or "maior"/"menor" without a weight (which
// would leave the trait out of the index as if "nula" had been typed) is
// asked again.
double pesoPerguntar(int nn) {
    const std::string pergunta =
        rt::format("(A,I2,A)", {"Direcao ( maior, menor, nula ) e Peso da Variavel ", nn, " : "});
    for (;;) {
        const std::string resposta = ferramentas::perguntar(pergunta);
        const std::optional<Direcao> d = direcao(resposta);
        const std::string campo = rt::fieldAt(resposta, 6, std::max(rt::nCaracteres(resposta) - 5, 0));
        const std::string_view texto = semBrancos(campo);
        const std::optional<double> peso = texto.empty() ? std::nullopt : rt::parseReal(pontoDecimal(texto));
        if (d == Direcao::Nula && texto.empty()) return 0.0;
        if (d && peso && std::isfinite(*peso)) {
            if (*d == Direcao::Menor) return -*peso;
            if (*d == Direcao::Nula) return 0.0;
            return *peso;
        }
        rt::write(rt::CONSOLE_OUT, "(A)", {"Resposta inválida: escreva maior, menor ou nula e o peso (por exemplo: maior 1)"});
    }
}

// Rank-mean index: the direction of trait nn, asked again until it is a
// known word.
Direcao direcaoPerguntar(int nn) {
    const std::string pergunta = rt::format("(A,I2,A)", {"Direcao ( maior, menor, nula ) ", nn, " : "});
    for (;;) {
        if (const std::optional<Direcao> d = direcao(ferramentas::perguntar(pergunta))) return *d;
        rt::write(rt::CONSOLE_OUT, "(A)", {"Resposta inválida: escreva maior, menor ou nula"});
    }
}

// Links genotypes 1..G, keyed by `chave`, into a ranked list in the record
// slots 1..G (the code of genotype g in slot g); returns its head.
template <class Chave>
int ordenarGenotipos(int G, Chave chave, ferramentas::Ordem ordem) {
    std::vector<int> slots;
    for (int g = 1; g <= G; ++g) {
        INDIVIDUOS::INDIVIDUOCODIGO(g) = FAMILIAS::FAMILIACODIGO(g);
        INDIVIDUOS::INDIVIDUOVALOR(g) = chave(g);
        slots.push_back(g);
    }
    return ferramentas::ordenar(slots, ordem);
}

}  // namespace

void RESOLVER101(int unit, const std::string& ARQNOME) {
    const char TIPOINDICE = PARAMETROS::TIPOINDICE;
    const bool aditivo = TIPOINDICE == 'A', multiplicativo = TIPOINDICE == 'M', postos = TIPOINDICE == 'R';
    if (!aditivo && !multiplicativo && !postos)
        rt::stop(std::string("Modelo 101: tipo de índice \"") + TIPOINDICE +
                     "\" desconhecido no registro 3 do arquivo de parâmetros (A aditivo, M multiplicativo, "
                     "R média dos postos)",
                 CONSTANTES::UNIDADEERRO);

    // 1. The table of the genotypes present in every trait's file, the
    // run-wide tables sized for the distinct codes read, the genotypes
    // registered; the traits found become NUMVARIAVEIS.
    const valoresGenotipicos::Tabela tabela = valoresGenotipicos::ler(ARQNOME, PARAMETROS::NUMVARIAVEIS);
    const int n = tabela.nVariaveis();
    ferramentas::genotiposVerificar(n, tabela.nGenotipos(), true, PARAMETROS::nomeBase(ARQNOME));
    PARAMETROS::NUMVARIAVEIS = n;
    ferramentas::tabelasDimensionar(tabela.distintos, tabela.distintos);
    valoresGenotipicos::registrar(tabela);
    const int G = CONSTANTES::NFAMILIAS;
    rt::Matriz<double> VALOR;  // (k, g): trait k = 1..n of the table, genotype g
    VALOR.allocate(n, G);
    for (int k = 1; k <= n; ++k)
        for (int g = 1; g <= G; ++g) VALOR(k, g) = tabela.valor(k, g);
    auto numero = [&tabela](int k) { return tabela.VARIAVEL[static_cast<std::size_t>(k - 1)]; };

    // The questions, in increasing trait number: the additive index's
    // direction and weight, the rank mean's direction. Every other trait
    // weighs 1.
    rt::Vetor<double> PESO;
    PESO.allocate(n, 1.0);
    std::vector<Direcao> direcoes(static_cast<std::size_t>(n), Direcao::Maior);
    for (int k = 1; k <= n; ++k) {
        if (aditivo) PESO(k) = pesoPerguntar(numero(k));
        if (postos) {
            direcoes[static_cast<std::size_t>(k - 1)] = direcaoPerguntar(numero(k));
            if (direcoes[static_cast<std::size_t>(k - 1)] == Direcao::Nula) PARAMETROS::NUMVARIAVEIS -= 1;
        }
    }

    // 2. Rank mean: each trait's values become the genotypes' ranks (all 0
    // for a trait answered "nula").
    if (postos) {
        for (int k = 1; k <= n; ++k) {
            const Direcao d = direcoes[static_cast<std::size_t>(k - 1)];
            if (d == Direcao::Nula) {
                for (int g = 1; g <= G; ++g) VALOR(k, g) = 0.0;
                continue;
            }
            const int primeiro =
                ordenarGenotipos(G, [&](int g) { return VALOR(k, g); },
                                 d == Direcao::Maior ? ferramentas::Ordem::Decrescente : ferramentas::Ordem::Crescente);
            int p = 0;
            for (int g = primeiro; g != 0; g = INDIVIDUOS::INDIVIDUOPROXIMO(g)) VALOR(k, g) = ++p;
        }
    }

    // 3. The table of values; the additive and multiplicative indices sum
    // each trait's values and squares.
    rt::Vetor<double> MEDIA, VARIANCIA, DESVIO;
    MEDIA.allocate(n);
    VARIANCIA.allocate(n);
    DESVIO.allocate(n);
    rt::write(unit, "(A)", {""});
    rt::write(unit, "(/,/,/,A)", {tituloValores});
    ferramentas::Linha linha;
    linha.iniciar("(A)", {" Genotipo"});
    for (int k = 1; k <= n; ++k) linha.anexar("(A,I4)", {" Var. ", numero(k)});
    rt::write(unit, "(/,/,A)", {linha.texto()});
    bool naoFinito = false;
    for (int g = 1; g <= G; ++g) {
        linha.iniciar("(A10)", {FAMILIAS::FAMILIACODIGO(g)});
        for (int k = 1; k <= n; ++k) {
            linha.anexar("(F10.4)", {VALOR(k, g)});
            MEDIA(k) += VALOR(k, g);
            VARIANCIA(k) += VALOR(k, g) * VALOR(k, g);
        }
        rt::write(unit, "(A)", {linha.texto()});
        naoFinito = naoFinito || linha.naoFinito();
    }

    // 4. Mean, variance (divisor n - 1, from the sums) and standard
    // deviation of each trait.
    if (aditivo || multiplicativo) {
        const double N = static_cast<double>(G);
        for (int k = 1; k <= n; ++k) {
            VARIANCIA(k) = (VARIANCIA(k) - MEDIA(k) * MEDIA(k) / N) / (N - 1.0);
            MEDIA(k) = MEDIA(k) / N;
            DESVIO(k) = std::sqrt(VARIANCIA(k));
        }
        const struct {
            const char* formato;
            const char* rotulo;
            const rt::Vetor<double>& v;
        } linhas[] = {{"(/,A)", "Media", MEDIA}, {"(A)", "Variancia", VARIANCIA}, {"(A)", "Desvio", DESVIO}};
        for (const auto& l : linhas) {
            linha.iniciar("(A10)", {l.rotulo});
            for (int k = 1; k <= n; ++k) linha.anexar("(F10.4)", {l.v(k)});
            rt::write(unit, l.formato, {linha.texto()});
            naoFinito = naoFinito || linha.naoFinito();
        }
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(tituloValores);

    // 5. The index of every genotype and their mean.
    rt::Vetor<double> INDICE;
    INDICE.allocate(G);
    double soma = 0.0;
    for (int g = 1; g <= G; ++g) {
        double x = multiplicativo ? 1.0 : 0.0;
        for (int k = 1; k <= n; ++k) {
            if (aditivo) x = x + (PESO(k) * VALOR(k, g)) / DESVIO(k);
            if (multiplicativo) x = x * VALOR(k, g);
            if (postos) x = x + VALOR(k, g);
        }
        INDICE(g) = postos ? x / static_cast<double>(PARAMETROS::NUMVARIAVEIS) : x;
        soma += INDICE(g);
    }
    const double MEDIA_INDICES = soma / static_cast<double>(G);

    // 6-7. The genotypes ranked by their index, every one printed with the
    // mean index of the rows so far and its gain over the mean index.
    const int PRIMEIRO = ordenarGenotipos(G, [&](int g) { return INDICE(g); },
                                          postos ? ferramentas::Ordem::Crescente : ferramentas::Ordem::Decrescente);
    rt::write(unit, "(/,/,/,A)", {tituloSelecao});
    if (postos)
        rt::write(unit, "(/,/,4A)", {"  Ordem Genitor         Rank-Medio", "       Ganho    Ganho %"});
    else
        rt::write(unit, "(/,/,4A)", {"  Ordem Genitor             Indice   Ganho   Ganho %"});
    int N = 0;
    double ASOMA = 0.0;
    naoFinito = false;
    for (int g = PRIMEIRO; g != 0; g = INDIVIDUOS::INDIVIDUOPROXIMO(g)) {
        N += 1;
        ASOMA = ASOMA + INDICE(g);
        const double AMEDIO = ASOMA / static_cast<double>(N);
        const double GANHOPERC =
            postos ? (1.0 / (AMEDIO / MEDIA_INDICES) - 1.0) * 100.0 : (AMEDIO / MEDIA_INDICES - 1.0) * 100.0;
        rt::write(unit, "(I7,TR1,A,TR1,5(F10.4,TR1))", {N, FAMILIAS::FAMILIACODIGO(g), INDICE(g), AMEDIO, GANHOPERC});
        naoFinito = naoFinito || !std::isfinite(INDICE(g)) || !std::isfinite(GANHOPERC);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(tituloSelecao);
    rt::closeUnit(unit);
}

}  // namespace SOLUCAO101
