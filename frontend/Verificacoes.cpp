#include "Verificacoes.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ColunasModelo.h"
#include "Despacho.h"
#include "Parametros.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"

namespace Verificacoes {

namespace {

// The fields of one line as the engine's reader separates them (blanks,
// tabs and commas; quoted text kept whole); -1 when the line cannot be split.
int camposDaLinha(const QByteArray& linha) {
    std::vector<rt::ListValue> valores;
    std::string erro;
    const std::string texto = linha.toStdString();
    if (!rt::splitList(texto, valores, erro, texto.size() + 1)) return -1;
    int n = 0;
    for (const rt::ListValue& v : valores)
        if (!v.slash) ++n;
    return n;
}

bool emBranco(const QByteArray& linha) { return linha.trimmed().isEmpty(); }

}  // namespace

VariaveisArquivo VariaveisDoArquivo(const QString& arquivo, int modelo) {
    VariaveisArquivo r;
    r.codigos = static_cast<int>(ColunasModelo::Colunas(modelo, 0).size());
    if (r.codigos == 0) return r;
    const QString caminho = ExecCmd::SemBrancosNoFim(arquivo);
    QFile f(caminho);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly)) return r;
    // The header line, then the first line that is not blank.
    const int cabecalho = camposDaLinha(f.readLine());
    int numero = 1, registro = -1;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        ++numero;
        if (emBranco(linha)) continue;
        registro = camposDaLinha(linha);
        break;
    }
    if (registro < 0 || cabecalho != registro) return r;
    r.campos = registro;
    r.linhaRegistro = numero;
    const int variaveis = registro - r.codigos;
    if (variaveis >= 1 && variaveis <= 20) r.variaveis = variaveis;
    return r;
}

QString VerificarNumVariaveis(const QString& arquivo, int modelo, int numVariaveis, const QString& campo) {
    const VariaveisArquivo a = VariaveisDoArquivo(arquivo, modelo);
    if (a.variaveis == 0 || a.variaveis == numVariaveis) return {};
    const QStringList colunas = ColunasModelo::Colunas(modelo, 0);
    auto variaveis = [](int n) {
        return n == 1 ? QString::fromUtf8("1 variável") : QString::fromUtf8("%1 variáveis").arg(n);
    };
    return QString::fromUtf8("O arquivo de dados tem %1: o cabeçalho e a primeira linha de dados (linha %2) têm %3 "
                             "colunas, das quais as %4 primeiras são as que o modelo %5 lê antes das variáveis (%6). "
                             "O campo \"%7\" contém %8; informe %9.")
        .arg(variaveis(a.variaveis))
        .arg(a.linhaRegistro)
        .arg(a.campos)
        .arg(a.codigos)
        .arg(modelo, 3, 10, QChar('0'))
        .arg(colunas.join(", "), campo)
        .arg(numVariaveis)
        .arg(a.variaveis);
}

QString VerificarPedigree(int modelo, const QString& arquivoPedigree, const QString& campo) {
    if (DESPACHO::modelo(modelo).pedigree == DESPACHO::Pedigree::SemPedigree) return {};
    const QString nome = ExecCmd::SemBrancosNoFim(arquivoPedigree);
    if (nome.trimmed().isEmpty())
        return QString::fromUtf8("O modelo %1 usa o parentesco do arquivo de pedigree: informe esse arquivo no campo "
                                 "\"%2\" antes de executar a análise.")
            .arg(modelo, 3, 10, QChar('0'))
            .arg(campo);
    const QFileInfo info(nome);
    if (info.isFile()) return {};
    return QString::fromUtf8("O arquivo de pedigree (campo \"%1\") não existe:\n%2").arg(campo, info.absoluteFilePath());
}

// Every match of `padrao` in `texto` replaced by what `troca` makes of it.
template <class Troca>
QString trocarTodos(const QString& texto, const QRegularExpression& padrao, Troca troca) {
    QString novo;
    qsizetype desde = 0;
    for (auto it = padrao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        novo += texto.mid(desde, m.capturedStart() - desde) + troca(m);
        desde = m.capturedEnd();
    }
    return novo + texto.mid(desde);
}

QString NomearCampos(const QString& texto, const CamposRegistros& campos) {
    if (campos.empty()) return texto;
    auto rotulo = [&campos](int registro) -> QString {
        const auto c = campos.find(registro);
        return c == campos.end() ? QString() : c->second;
    };
    // What the engine asks of a record holding "S" (a yes), each rule with
    // the record number in its first group; a record the form has no field
    // for keeps the engine's words.
    struct Regra {
        const char* padrao;
        const char* troca;  // %1: the field's label
    };
    static const Regra regras[] = {
        {"informe \"S\" no registro (\\d+)", "marque \"Sim\" em \"%1\""},
        {"o registro (\\d+) do arquivo de parâmetros não é \"S\"", "\"%1\" não está em \"Sim\""},
        {"registro (\\d+) do arquivo de parâmetros diferente de \"S\"", "\"%1\" diferente de \"Sim\""},
        {"registro (\\d+) = S ignorado", "\"%1\" ignorado"},
    };
    QString saida = texto;
    for (const Regra& regra : regras) {
        saida = trocarTodos(saida, QRegularExpression(QString::fromUtf8(regra.padrao)),
                            [&](const QRegularExpressionMatch& m) {
                                const QString r = rotulo(m.captured(1).toInt());
                                return r.isEmpty() ? m.captured(0) : QString::fromUtf8(regra.troca).arg(r);
                            });
    }
    // Records named as such: "registro(s) N (a M | e M) do arquivo de
    // parâmetros", and the parameter file's own messages, which begin with
    // its name and the records ("Arquivo de parâmetros <path>, registros 7 a
    // 12: ..."); from a form, the fields are what the user knows. A bare
    // "registro N" may be a record of the data file and is left alone.
    auto nomesDosCampos = [&](const QRegularExpressionMatch& m, bool inicio) {
        const int primeiro = m.captured(1).toInt();
        const int ultimo = m.captured(3).isEmpty() ? primeiro : m.captured(3).toInt();
        std::vector<int> numeros;
        if (m.captured(2) == "e") {
            numeros = {primeiro, ultimo};
        } else {
            for (int r = primeiro; r <= ultimo; ++r) numeros.push_back(r);
        }
        QStringList nomes;
        for (int r : numeros)
            if (!rotulo(r).isEmpty()) nomes << "\"" + rotulo(r) + "\"";
        if (nomes.isEmpty()) return m.captured(0);
        const QString lista =
            nomes.size() == 1 ? nomes.front() : nomes.mid(0, nomes.size() - 1).join(", ") + " e " + nomes.back();
        return QString(inicio ? "C" : "c") + (nomes.size() == 1 ? "ampo " : "ampos ") + lista + (inicio ? ":" : "");
    };
    static const QRegularExpression cabecalho(
        QString::fromUtf8("Arquivo de parâmetros .*?, registros? (\\d+)(?: (a|e) (\\d+))?:"));
    static const QRegularExpression registros(
        QString::fromUtf8("registros? (\\d+)(?: (a|e) (\\d+))? do arquivo de parâmetros"));
    saida = trocarTodos(saida, cabecalho, [&](const QRegularExpressionMatch& m) { return nomesDosCampos(m, true); });
    return trocarTodos(saida, registros, [&](const QRegularExpressionMatch& m) { return nomesDosCampos(m, false); });
}

namespace {

// The engine's rule, 1 - c2 - c21 - c22 - c24 - (h2g + c23)/D, said with the
// proportions the form shows: a hidden one is sent as 0 and is nothing the
// user can change.
std::string residuoDominancia(const PARAMETROS::Valores& v, double divisor, const CamposRegistros& campos) {
    auto rotulo = [&campos](int registro) -> std::string {
        const auto c = campos.find(registro);
        return c == campos.end() ? std::string() : c->second.toStdString();
    };
    const double residuo = (divisor - (divisor * (v.c2 + v.c21 + v.c22 + v.c24) + v.h2g + v.c23)) / divisor;
    auto texto = [](double x) { return rt::format("(F0.5)", {x}); };
    std::vector<std::string> mostradas;
    for (int registro = 8; registro <= 12; ++registro)
        if (!rotulo(registro).empty()) mostradas.push_back(rotulo(registro));
    std::string lista;
    for (std::size_t k = 0; k < mostradas.size(); ++k)
        lista += (k == 0 ? "" : k + 1 == mostradas.size() ? " e " : ", ") + mostradas[k];
    std::string formula = "1";
    for (int registro : {8, 9, 10, 12})
        if (!rotulo(registro).empty()) formula += " - " + rotulo(registro);
    const std::string h2g = rotulo(14).empty() ? std::string("h2g") : rotulo(14);
    const std::string d = divisor == 1.0 ? std::string() : "/" + std::to_string(static_cast<int>(divisor));
    if (!rotulo(11).empty()) formula += " - (" + h2g + " + " + rotulo(11) + ")" + d;
    else formula += " - " + (d.empty() ? h2g : h2g + d);
    return "com dominância, " + h2g + " (" + texto(v.h2g) + ")" + (lista.empty() ? "" : " com " + lista) +
           " deixa ao resíduo a proporção " + texto(residuo) + "; " + formula + " deve ser maior que 0";
}

}  // namespace

QString VerificarValores(const ExecCmd::ValoresParametros& v, const CamposRegistros& campos) {
    // The values as the engine will read them: the records the parameter
    // file gets, through the engine's field reader, so that a value the
    // file rounds (a tolerance or a proportion of more than five decimals)
    // is judged as the engine judges it.
    const QStringList registros = ExecCmd::RegistrosParametros(v);
    auto campo = [&registros](int registro, int coluna, int largura) {
        return rt::fieldAt(registros.at(registro - 1).toStdString(), coluna, largura);
    };
    auto real = [&](int registro, int coluna, int largura, int decimais) {
        return rt::readF(campo(registro, coluna, largura), decimais).value_or(std::nan(""));
    };
    auto inteiro = [&](int registro) { return static_cast<int>(rt::readI(campo(registro, 1, 3)).value_or(0)); };
    PARAMETROS::Valores valores;
    valores.numVariaveis = inteiro(5);
    valores.ordemVariavel = inteiro(6);
    valores.h2 = real(7, 1, 11, 5);
    valores.c2 = real(8, 1, 11, 5);
    valores.c21 = real(9, 1, 11, 5);
    valores.c22 = real(10, 1, 11, 5);
    valores.c23 = real(11, 1, 11, 5);
    valores.c24 = real(12, 1, 11, 5);
    valores.taxaAutofecundacao = real(13, 1, 11, 5);
    valores.h2g = real(14, 1, 11, 5);
    const std::string metodo = campo(4, 1, 1);
    valores.metodoAnalise = metodo == "r" ? 'R' : metodo.empty() ? ' ' : metodo[0];
    valores.taxaErro = real(16, 2, 13, 5);
    valores.fatorAceleracao = real(24, 1, 7, 3);
    valores.fGenitores = real(25, 1, 11, 5);
    valores.fGenitoresMachos = real(26, 1, 11, 5);
    const PARAMETROS::RegrasModelo regras = DESPACHO::regrasParametros(v.modelo);
    std::optional<PARAMETROS::Falha> falha = PARAMETROS::valoresConferir(valores, regras);
    if (!falha) return {};
    if (regras.dominancia && falha->registros == std::vector<int>{14} && !campos.empty())
        falha->mensagem = residuoDominancia(valores, regras.divisorVariancia, campos);
    // The engine's own words, whose records the form's fields then name.
    return NomearCampos(QString::fromUtf8("Arquivo de parâmetros %1, %2: %3")
                            .arg(ExecCmd::CaminhoParametros(), QString::fromStdString(falha->registrosTexto()),
                                 QString::fromStdString(falha->mensagem)),
                        campos);
}

}  // namespace Verificacoes
