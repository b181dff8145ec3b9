#include "Parametros.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Constantes.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/Unidades.h"

namespace PARAMETROS {

namespace {

constexpr int unidadeParametros = 1;
constexpr int numeroRegistros = 26;

// The parameter file being read and the record in hand, for the messages.
struct LeitorParametros {
    std::string caminho;
    int registro = 0;
    std::string linha;

    [[noreturn]] void erro(const std::string& oQue) const { erroEm("registro " + std::to_string(registro), oQue); }
    [[noreturn]] void erroEm(const std::string& registros, const std::string& oQue) const {
        rt::closeUnit(unidadeParametros);
        rt::stop("Arquivo de parâmetros " + caminho + ", " + registros + ": " + oQue);
    }

    // Next record; a file that ends before record 26 stops the run.
    void proximo() {
        ++registro;
        if (!rt::readRecord(unidadeParametros, linha)) {
            erro("o arquivo termina antes deste registro (são necessários " + std::to_string(numeroRegistros) +
                 " registros)");
        }
    }

    // A: the whole record without trailing blanks; longer than the field
    // holds is refused rather than silently cut to another path.
    std::string caminhoArquivo() {
        proximo();
        std::string texto(rt::semBrancosFinais(linha));
        if (rt::nCaracteres(texto) > tamanhoMaximoNome) {
            erro("caminho com mais de " + std::to_string(tamanhoMaximoNome) + " caracteres");
        }
        return texto;
    }

    // A1: the first character (a blank on an empty line).
    char caractere() {
        proximo();
        std::string campo = rt::fieldAt(linha, 1, 1);
        return campo.empty() ? ' ' : campo[0];
    }

    // A number whose digits run on past its field would be read cut short
    // (a model 1000 in three columns reads 100): refused.
    void larguraConferir(int coluna, int largura) const {
        const std::string campo = rt::fieldAt(linha, coluna, largura);
        const std::string seguinte = rt::fieldAt(linha, coluna + largura, 1);
        if (campo.back() == ' ' || seguinte == " ") return;
        // The value as written: from the field's column to the next blank.
        std::string escrito = rt::fieldAt(linha, coluna, static_cast<int>(linha.size()));
        const std::size_t branco = escrito.find(' ', static_cast<std::size_t>(largura));
        if (branco != std::string::npos) escrito.resize(branco);
        erro("o valor \"" + escrito + "\" tem mais caracteres que o campo de " + std::to_string(largura) +
             " colunas");
    }

    // Iw from column 1.
    long long inteiro(int largura) {
        proximo();
        std::string campo = rt::fieldAt(linha, 1, largura);
        std::optional<long long> valor = rt::readI(campo);
        if (!valor) erro("número inteiro inválido \"" + campo + "\"");
        larguraConferir(1, largura);
        return *valor;
    }

    // Fw.d / Ew.d from column `coluna` of the record in hand.
    double realNoRegistro(int coluna, int largura, int decimais) const {
        std::string campo = rt::fieldAt(linha, coluna, largura);
        std::optional<double> valor = rt::readF(campo, decimais);
        if (!valor) erro("número real inválido \"" + campo + "\"");
        larguraConferir(coluna, largura);
        return *valor;
    }

    double real(int largura, int decimais) {
        proximo();
        return realNoRegistro(1, largura, decimais);
    }
};

std::string valorTexto(double x) { return rt::format("(F0.5)", {x}); }

Falha falha(std::vector<int> registros, std::string mensagem) { return {std::move(registros), std::move(mensagem)}; }

bool mesmoArquivo(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string Falha::registrosTexto() const {
    if (registros.empty()) return {};
    if (registros.size() == 1) return "registro " + std::to_string(registros.front());
    // A run of three or more records reads "a", anything else "e".
    bool seguidos = registros.size() > 2;
    for (std::size_t k = 1; k < registros.size(); ++k) seguidos = seguidos && registros[k] == registros[k - 1] + 1;
    std::string texto = "registros " + std::to_string(registros.front());
    if (seguidos) return texto + " a " + std::to_string(registros.back());
    for (std::size_t k = 1; k + 1 < registros.size(); ++k) texto += ", " + std::to_string(registros[k]);
    return texto + " e " + std::to_string(registros.back());
}

// Values outside their meaning are refused before the run, naming the
// record: a run on them would end in numbers that look like results. The
// proportions and the tolerance mean something only to a model that solves
// its mixed-model equations (the tools' forms write zeros there), the
// tolerance only when the components are estimated.
std::optional<Falha> valoresConferir(const Valores& v, const RegrasModelo& regras) {
    // The trait columns of a data line and the analysed one: outside their
    // range the reader has no value to analyse, and the outputs, named by
    // the analysed trait's two digits, would replace another run's or carry
    // asterisks in their names. Whether the data file's lines hold that many
    // columns only its reader can tell.
    if (regras.leDados) {
        if (v.numVariaveis < 1 || v.numVariaveis > maximoVariaveis)
            return falha({5}, "o número de variáveis (" + std::to_string(v.numVariaveis) + ") deve estar entre 1 e " +
                                  std::to_string(maximoVariaveis));
        if (v.ordemVariavel < 1 || v.ordemVariavel > v.numVariaveis)
            return falha({6}, "a variável analisada (" + std::to_string(v.ordemVariavel) +
                                  ") deve estar entre 1 e o número de variáveis (" + std::to_string(v.numVariaveis) +
                                  ")");
    }
    // The acceleration factor the front end accepts: 0 to 1.
    if (!(v.fatorAceleracao >= 0.0 && v.fatorAceleracao <= 1.0))
        return falha({24}, "o fator de aceleração (" + valorTexto(v.fatorAceleracao) + ") deve estar entre 0 e 1");
    // The selfing rate of the mixed-mating models is a proportion: outside 0
    // to 1 their factors divide by zero (s = -1) or turn the individual
    // values round.
    if (regras.taxaAutofecundacao && !(v.taxaAutofecundacao >= 0.0 && v.taxaAutofecundacao <= 1.0))
        return falha({13}, "a taxa de autofecundação (" + valorTexto(v.taxaAutofecundacao) + ") deve estar entre 0 e 1");
    // Inbreeding coefficients of the parents (records 25 and 26) are
    // proportions: outside 0 to 1 the models that read them divide by zero
    // (F = -1) or print variances of no meaning.
    if (regras.proporcaoRegistro25 && !(v.fGenitores >= 0.0 && v.fGenitores <= 1.0))
        return falha({25}, "o coeficiente de endogamia (" + valorTexto(v.fGenitores) + ") deve estar entre 0 e 1");
    if (regras.proporcaoRegistro26 && !(v.fGenitoresMachos >= 0.0 && v.fGenitoresMachos <= 1.0))
        return falha({26}, "o coeficiente de endogamia (" + valorTexto(v.fGenitoresMachos) + ") deve estar entre 0 e 1");
    if (!regras.caminhoREML) return std::nullopt;

    // With dominance, record 14 is h2g = (Va + Vd)/Vf: the dominance share
    // is h2g - h2, and below 0 its ratio turns negative, the equations are
    // no longer positive definite and the iteration ends on a negative Vd.
    if (regras.dominancia && !(v.h2g >= v.h2))
        return falha({7, 14}, "h2g (" + valorTexto(v.h2g) + ") menor que h2 (" + valorTexto(v.h2) +
                                  "); com dominância, h2g é h2 mais a proporção da dominância");

    // The variance proportions are shares of the phenotypic variance: none
    // below 0, and together below 1, which leaves the residual its share.
    const double proporcoes[] = {v.h2, v.c2, v.c21, v.c22, v.c23, v.c24};
    double soma = 0.0;
    for (int k = 0; k < 6; ++k) {
        const double p = proporcoes[k];
        if (!(p >= 0.0)) return falha({7 + k}, "proporção de variância negativa ou inválida (" + valorTexto(p) + ")");
        soma += p;
    }
    if (!(soma < 1.0))
        return falha({7, 8, 9, 10, 11, 12}, "as proporções de variância somam " + valorTexto(soma) + "; a soma deve ser menor que 1");
    // With dominance the solution gives the residual what h2g and the other
    // blocks leave of the divisor D, E = D - S with S = D c2 + h2g + D c21 +
    // D c22 + c23 + D c24 (the share E/D = 1 - c2 - c21 - c22 - c24 -
    // (h2g + c23)/D). At 0 or below every variance ratio is 0 or negative:
    // given proportions solve with negative ratios, and the estimation
    // starts from a system that is not positive definite.
    if (regras.dominancia) {
        const double D = regras.divisorVariancia;
        const double S = D * v.c2 + v.h2g + D * v.c21 + D * v.c22 + v.c23 + D * v.c24;
        const double residuo = (D - S) / D;
        if (!(residuo > 0.0)) {
            const std::string divisor = D == 1.0 ? std::string() : "/" + std::to_string(static_cast<int>(D));
            return falha({14}, "com dominância, h2g (" + valorTexto(v.h2g) +
                                   ") com c2, c21, c22, c23 e c24 deixa ao resíduo a proporção " +
                                   valorTexto(residuo) + "; 1 - c2 - c21 - c22 - c24 - (h2g + c23)" + divisor +
                                   " deve ser maior que 0");
        }
    }
    // The tolerance must be met by a change that is not zero.
    if (v.metodoAnalise == 'R' && (!(v.taxaErro > 0.0) || !std::isfinite(v.taxaErro)))
        return falha({16}, "a tolerância de convergência (" + valorTexto(v.taxaErro) +
                               ") deve ser um número maior que zero");
    return std::nullopt;
}

void lerArquivo(const std::string& caminho, Regras regras) {
    reset();
    arquivoParametros = caminho;
    LeitorParametros leitor;
    leitor.caminho = caminho;
    if (!rt::openUnit(unidadeParametros, caminho, rt::Abertura::Old)) {
        rt::stop("Arquivo de parâmetros " + caminho + ": não encontrado ou sem permissão de leitura");
    }

    ARQNOME = leitor.caminhoArquivo();                                   // 1
    if (ARQNOME.empty()) leitor.erro("caminho do arquivo de dados em branco");
    MODELO = static_cast<rt::Inteiro2>(leitor.inteiro(3));               // 2
    CONSIDERARZEROS = leitor.caractere();                                // 3
    const char registro3 = CONSIDERARZEROS;
    METODOANALISE = leitor.caractere();                                  // 4
    NUMVARIAVEIS = static_cast<int>(leitor.inteiro(3));                  // 5
    ORDEMVARIAVEL = static_cast<int>(leitor.inteiro(3));                 // 6
    H2DADO = leitor.real(11, 5);                                         // 7
    C2DADO = leitor.real(11, 5);                                         // 8
    C21DADO = leitor.real(11, 5);                                        // 9
    C22DADO = leitor.real(11, 5);                                        // 10
    C23DADO = leitor.real(11, 5);                                        // 11
    C24DADO = leitor.real(11, 5);                                        // 12
    TAXAAUTOFECUNDACAO = leitor.real(11, 5);                             // 13
    H2GDADO = leitor.real(11, 5);                                        // 14
    H2DDADO = leitor.real(11, 5);                                        // 15
    leitor.proximo();                                                    // 16: letter, tolerance
    {
        std::string letra = rt::fieldAt(leitor.linha, 1, 1);
        CRITERIOCONVERGENCIA = letra.empty() ? ' ' : letra[0];
        TAXAERRO = leitor.realNoRegistro(2, 13, 5);
    }
    VARFENOTIPICA = leitor.real(11, 5);                                  // 17
    B1DADO = leitor.real(11, 5);                                         // 18
    B2DADO = leitor.real(11, 5);                                         // 19
    B3DADO = leitor.real(11, 5);                                         // 20
    B4DADO = leitor.real(11, 5);                                         // 21
    ARQPEDIGREE = leitor.caminhoArquivo();                               // 22
    BLUPHETEROGENEO = leitor.caractere();                                // 23
    FATORACELERACAO = leitor.real(7, 3);                                 // 24
    FGENITORES = leitor.real(11, 5);                                     // 25
    FGENITORESMACHOS = leitor.real(11, 5);                               // 26

    // The letters that choose something are read in either case: a
    // lower-case "r" in record 4 must not run the given-proportion pass, nor
    // an "s" in record 3 drop the zeros, without a word. Each letter that
    // means something is folded; any other stays as read.
    if (CONSIDERARZEROS == 's') CONSIDERARZEROS = 'S';
    if (METODOANALISE == 'r') METODOANALISE = 'R';
    if (CRITERIOCONVERGENCIA == 'd') CRITERIOCONVERGENCIA = 'D';
    if (BLUPHETEROGENEO == 's') BLUPHETEROGENEO = 'S';

    const RegrasModelo regrasModelo = regras(MODELO);
    const Valores valores{.numVariaveis = NUMVARIAVEIS,
                          .ordemVariavel = ORDEMVARIAVEL,
                          .h2 = H2DADO,
                          .c2 = C2DADO,
                          .c21 = C21DADO,
                          .c22 = C22DADO,
                          .c23 = C23DADO,
                          .c24 = C24DADO,
                          .taxaAutofecundacao = TAXAAUTOFECUNDACAO,
                          .h2g = H2GDADO,
                          .metodoAnalise = METODOANALISE,
                          .taxaErro = TAXAERRO,
                          .fatorAceleracao = FATORACELERACAO,
                          .fGenitores = FGENITORES,
                          .fGenitoresMachos = FGENITORESMACHOS};
    if (const std::optional<Falha> f = valoresConferir(valores, regrasModelo))
        leitor.erroEm(f->registrosTexto(), f->mensagem);
    rt::closeUnit(unidadeParametros);

    // The fix-ups that the model's rules ask for.
    // The selection index reads its type from record 3 (the letter as read).
    if (regrasModelo.tipoIndice) {
        TIPOINDICE = registro3;
        if (TIPOINDICE == 'a') TIPOINDICE = 'A';
        if (TIPOINDICE == 'm') TIPOINDICE = 'M';
        if (TIPOINDICE == 'r') TIPOINDICE = 'R';
    }
    // Mixed mating: the given genetic proportion is rescaled by the selfing
    // rate s, h2 / ((3 - s)/2).
    if (regrasModelo.h2Autofecundacao) {
        H2DADO = H2DADO / ((3.0 - TAXAAUTOFECUNDACAO) * 0.5);
    }
}

std::string nomeBase() { return nomeBase(ARQNOME); }

std::string nomeBase(std::string_view arquivo) {
    std::string_view nome = rt::semBrancosFinais(arquivo);
    std::size_t barra = nome.rfind('/');
    std::size_t inicioArquivo = barra == std::string_view::npos ? 0 : barra + 1;
    // The extension is what follows the last "." of the file name, so
    // ensaio.2025.txt and ensaio.2026.txt keep their outputs apart.
    std::size_t ponto = nome.rfind('.');
    if (ponto != std::string_view::npos && ponto < inicioArquivo) ponto = std::string_view::npos;
    return std::string(ponto == std::string_view::npos ? nome : nome.substr(0, ponto));
}

std::string nomeComVariavel(std::string_view extensao) {
    return rt::format("(A,A,I2.2,A)", {nomeBase(), "_V", ORDEMVARIAVEL, extensao});
}

std::string nomeSemVariavel(std::string_view extensao) { return rt::format("(A,A)", {nomeBase(), extensao}); }

void conferirSaida(const std::string& nome) {
    if (rt::nCaracteres(nome) > tamanhoMaximoNome) {
        rt::stop("Nome de arquivo de saída com mais de " + std::to_string(tamanhoMaximoNome) + " caracteres: " + nome,
                 CONSTANTES::UNIDADEERRO);
    }
    // The folder's own limit on one file name, in bytes: an output whose
    // file name passes it could never be created, and is refused before
    // the run spends its work on it.
    const std::filesystem::path caminho(nome);
    const std::filesystem::path pasta = caminho.parent_path().empty() ? "." : caminho.parent_path();
    const long limite = ::pathconf(pasta.c_str(), _PC_NAME_MAX);
    const std::size_t bytes = caminho.filename().string().size();
    if (limite > 0 && bytes > static_cast<std::size_t>(limite)) {
        rt::stop("O nome do arquivo de saída " + nome + " tem " + std::to_string(bytes) + " bytes, mais que os " +
                     std::to_string(limite) + " que a pasta aceita num nome de arquivo; encurte o nome do arquivo de dados",
                 CONSTANTES::UNIDADEERRO);
    }
    for (const std::string* entrada : {&arquivoParametros, &ARQNOME, &ARQPEDIGREE}) {
        if (mesmoArquivo(nome, *entrada)) rt::stop(rt::mensagemSaidaSobreEntrada(nome, *entrada), CONSTANTES::UNIDADEERRO);
    }
    // Any other file the run has read (a tool's trait files, a family
    // value file), by its name or through a link.
    if (const std::string entrada = rt::entradaSobrescrita(nome); !entrada.empty())
        rt::stop(rt::mensagemSaidaSobreEntrada(nome, entrada), CONSTANTES::UNIDADEERRO);
}

void reset() {
    ARQNOME.clear();
    MODELO = 0;
    CONSIDERARZEROS = ' ';
    TIPOINDICE = ' ';
    METODOANALISE = ' ';
    NUMVARIAVEIS = 0;
    ORDEMVARIAVEL = 0;
    H2DADO = C2DADO = C21DADO = C22DADO = C23DADO = C24DADO = 0.0;
    TAXAAUTOFECUNDACAO = H2GDADO = H2DDADO = 0.0;
    CRITERIOCONVERGENCIA = ' ';
    TAXAERRO = 0.0;
    VARFENOTIPICA = 0.0;
    B1DADO = B2DADO = B3DADO = B4DADO = 0.0;
    ARQPEDIGREE.clear();
    BLUPHETEROGENEO = ' ';
    FATORACELERACAO = 0.0;
    FGENITORES = FGENITORESMACHOS = 0.0;
    ARQERRNOME.clear();
    ARQRELNOME.clear();
    ARQDEVNOME.clear();
    ARQEFENOME.clear();
    ARQHETNOME.clear();
    arquivoParametros.clear();
}

}  // namespace PARAMETROS
