#include "ExecCmd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ColunasModelo.h"
#include "Componentes.h"
#include "Verificacoes.h"

namespace ExecCmd {

namespace {
// What the completed runs of this program wrote, by data file: each output
// with the identity it had when its run ended. An output is removed as out
// of date only while it is still that very file.
std::map<QString, std::map<QString, SaidasExecucao::Identidade>> escritasPorDados;
}  // namespace

void reset() {
    DiretorioTrabalho.clear();
    ArquivoDados.clear();
    CriterioConvergencia.clear();
    FatorAceleracao = 0.0;
    UltimaExecucao = {};
    TerminalForcado.clear();
    escritasPorDados.clear();
}

// ---- number forms ---------------------------------------------------------------------
// std::to_chars is correctly rounded and ignores the regional settings.
static std::string fixo(double valor, int decimais) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, decimais);
    std::string s(buf, r.ptr);
    // Without decimals the point stays, or the engine would read the last
    // digits as decimals.
    if (decimais == 0 && std::isfinite(valor)) s += '.';
    // A value that rounds to zero carries no sign.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// Mantissa with `decimais` digits after the point and an upper-case E.
static std::string cientifico(double valor, int decimais) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, decimais);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

static QString aDireita(const std::string& s, int largura) {
    return QString::fromStdString(s).rightJustified(largura, ' ');
}

QString FormatoInteiro3(int valor) { return QString::number(valor).rightJustified(3, ' '); }

QString FormatoReal(double valor, int largura, int decimais) {
    std::string s = fixo(valor, decimais);
    for (int d = decimais - 1; static_cast<int>(s.size()) > largura && d >= 0; --d) s = fixo(valor, d);
    for (int d = largura; static_cast<int>(s.size()) > largura && d >= 0; --d) s = cientifico(valor, d);
    return aDireita(s, largura);
}

QString FormatoExpoente11(double valor) {
    if (!std::isfinite(valor)) return aDireita(cientifico(valor, 2), 11);
    const std::string s = cientifico(valor, 2);  // [-]d.ddE(+|-)dd[d]
    const bool negativo = s[0] == '-';
    const std::string corpo = negativo ? s.substr(1) : s;
    const auto e = corpo.find('E');
    const std::string mantissa = corpo.substr(0, e);
    const char sinal = corpo[e + 1];
    std::string expoente = corpo.substr(e + 2);
    expoente.insert(0, 4 - std::min<size_t>(4, expoente.size()), '0');
    return QString::fromStdString(std::string(1, negativo ? '-' : ' ') + mantissa + 'E' + sinal + expoente);
}

QString TextoAoMenosUm(const QString& texto) { return texto.isEmpty() ? QStringLiteral(" ") : texto; }

// ---- reading numbers ----------------------------------------------------------------------
static bool ehBranco(QChar c) { return c == ' ' || c == '\t'; }
static bool ehDigito(QChar c) { return c >= '0' && c <= '9'; }

double LerReal(const QString& texto, bool* completo) {
    const int n = static_cast<int>(texto.size());
    int i = 0;
    while (i < n && ehBranco(texto[i])) ++i;
    const int inicio = i;
    if (i < n && (texto[i] == '+' || texto[i] == '-')) ++i;
    int digitos = 0;
    while (i < n && ehDigito(texto[i])) ++i, ++digitos;
    int virgula = -1;  // where a decimal comma stands, read as the point
    if (i < n && (texto[i] == '.' || texto[i] == ',')) {
        if (texto[i] == ',') virgula = i - inicio;
        ++i;
        while (i < n && ehDigito(texto[i])) ++i, ++digitos;
    }
    if (digitos == 0) {
        if (completo) *completo = false;
        return 0.0;
    }
    int fim = i;
    long long expoente = 0;
    if (i < n && (texto[i] == 'E' || texto[i] == 'e')) {
        int j = i + 1;
        int sinal = 1;
        if (j < n && (texto[j] == '+' || texto[j] == '-')) sinal = texto[j++] == '-' ? -1 : 1;
        if (j < n && ehDigito(texto[j])) {
            while (j < n && ehDigito(texto[j])) {
                if (expoente < 100000) expoente = expoente * 10 + texto[j].digitValue();
                ++j;
            }
            expoente *= sinal;
            fim = j;
        }
    }
    int resto = fim;
    while (resto < n && ehBranco(texto[resto])) ++resto;
    if (completo) *completo = resto == n;

    std::string numero = texto.mid(inicio, fim - inicio).toStdString();
    if (virgula >= 0) numero[static_cast<size_t>(virgula)] = '.';
    const bool negativo = numero[0] == '-';
    if (numero[0] == '+' || numero[0] == '-') numero.erase(0, 1);
    double valor = 0.0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (r.ec == std::errc::result_out_of_range) valor = expoente > 0 ? HUGE_VAL : 0.0;
    return negativo ? -valor : valor;
}

int LerInteiro(const QString& texto, bool* completo) {
    const int n = static_cast<int>(texto.size());
    int i = 0;
    while (i < n && ehBranco(texto[i])) ++i;
    bool negativo = false;
    if (i < n && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    long long valor = 0;
    int digitos = 0;
    while (i < n && ehDigito(texto[i])) {
        valor = std::min<long long>(valor * 10 + texto[i].digitValue(), INT_MAX);
        ++i, ++digitos;
    }
    int resto = i;
    while (resto < n && ehBranco(texto[resto])) ++resto;
    if (completo) *completo = digitos > 0 && resto == n;
    return static_cast<int>(negativo ? -valor : valor);
}

// ---- output names ----------------------------------------------------------------------------
QString SemBrancosNoFim(QString nome) {
    while (nome.endsWith(' ')) nome.chop(1);
    return nome;
}

QString NomeSemExtensao(const QString& nome) {
    const QString caminho = SemBrancosNoFim(nome);
    const auto ponto = caminho.lastIndexOf('.');
    return ponto <= caminho.lastIndexOf('/') ? caminho : caminho.left(ponto);
}

static QString sufixoVariavel(int variavel) { return "_V" + QString("%1").arg(variavel, 2, 10, QChar('0')); }

QString NomeResultado(const QString& arquivoDados, int variavel) {
    const QString base = NomeSemExtensao(arquivoDados);
    if (variavel == 0) return base + ".Res";
    return base + sufixoVariavel(variavel) + ".Res";
}

QString NomeRelatorioHet(const QString& arquivoDados, int variavel) {
    return NomeSemExtensao(arquivoDados) + sufixoVariavel(variavel) + ".Het";
}

QStringList SaidasDaExecucao(const QString& arquivoDados, int variavel) {
    if (variavel == 0) return {NomeResultado(arquivoDados, 0)};
    const QString base = NomeSemExtensao(arquivoDados);
    const QString nn = sufixoVariavel(variavel);
    QStringList saidas;
    for (const char* extensao : {".Res", ".Fam", ".Dev", ".Efe", ".Het"}) saidas << base + nn + extensao;
    for (const char* extensao : {".Dev", ".Efe", ".Fam"}) saidas << base + "_Het" + nn + extensao;
    return saidas;
}

// The run's inputs by their canonical paths: no output name that is one of
// them is ever deleted, removed or replaced.
static QStringList entradasCanonicas(const QString& arquivoDados, const QString& arquivoPedigree) {
    QStringList entradas;
    for (const QString& entrada : {arquivoDados, arquivoPedigree}) {
        const QString canonico = QFileInfo(entrada.trimmed()).canonicalFilePath();
        if (!canonico.isEmpty()) entradas << canonico;
    }
    return entradas;
}

// Something stands at the name: a file, a folder, or a link (a dangling one
// too).
static bool ocupado(const QString& caminho) { return QFileInfo(caminho).exists() || QFileInfo(caminho).isSymLink(); }

static bool ehEntrada(const QString& caminho, const QStringList& entradas) {
    const QString canonico = QFileInfo(caminho).canonicalFilePath();
    return !canonico.isEmpty() && entradas.contains(canonico);
}

void ApagarResultado(const QString& arquivoDados, int variavel, const QString& arquivoPedigree) {
    const QStringList entradas = entradasCanonicas(arquivoDados, arquivoPedigree);
    for (const QString& saida : SaidasDaExecucao(arquivoDados, variavel))
        if (QFileInfo::exists(saida) && !ehEntrada(saida, entradas)) QFile::remove(saida);
}

bool SaidasExecucao::identidade(const QString& caminho, Identidade& id) {
    struct stat info {};
    // A link is the user's own: never taken for an output to remove.
    if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    id = {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
          static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, static_cast<qint64>(info.st_size)};
    return true;
}

SaidasExecucao::SaidasExecucao(const QString& arquivoDados, int variavel, const QString& arquivoPedigree) {
    const QString dados = SemBrancosNoFim(arquivoDados);
    const QFileInfo info(dados);
    chave = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QStringList entradas = entradasCanonicas(arquivoDados, arquivoPedigree);
    for (const QString& saida : SaidasDaExecucao(arquivoDados, variavel)) {
        if (ehEntrada(saida, entradas)) continue;
        nomes << saida;
        Identidade id;
        if (identidade(saida, id)) antes[saida] = id;
    }
}

void SaidasExecucao::RemoverNaoEscritas() {
    escritas.clear();
    mantidas.clear();
    removidas.clear();
    std::map<QString, Identidade>& registro = escritasPorDados[chave];
    for (const QString& saida : nomes) {
        const QString absoluto = QFileInfo(saida).absoluteFilePath();
        Identidade agora;
        const bool existe = identidade(saida, agora);
        const auto anterior = antes.find(saida);
        const auto registrada = registro.find(absoluto);
        if (existe && (anterior == antes.end() || !(anterior->second == agora))) {
            escritas << absoluto;
            registro[absoluto] = agora;
            continue;
        }
        const bool nossa = existe && registrada != registro.end() && registrada->second == agora;
        if (registrada != registro.end()) registro.erase(registrada);
        if (nossa && QFile::remove(saida)) {
            removidas << absoluto;
            continue;
        }
        if (ocupado(saida)) mantidas << absoluto;
    }
}

QString RelatorioSegundaExecucao(const QString& arquivoDados, int variavel) {
    if (variavel == 0) return {};
    const QString base = NomeSemExtensao(arquivoDados);
    const QString het = base + "_Het" + sufixoVariavel(variavel);  // the second run's outputs, less the extension
    const QString desvios = het + ".Dev";
    if (!QFileInfo(desvios).isFile()) return {};
    // When a run of this program wrote the report at its name, that run
    // tells: another analysis's file at the second run's names (ensaio_Het.txt
    // beside ensaio.txt) does not make its report a second one.
    const QString dados = SemBrancosNoFim(arquivoDados);
    const QFileInfo info(dados);
    const auto registro = escritasPorDados.find(info.canonicalFilePath().isEmpty() ? info.absoluteFilePath()
                                                                                  : info.canonicalFilePath());
    auto nossa = [&](const QString& caminho) {
        if (registro == escritasPorDados.end()) return false;
        SaidasExecucao::Identidade id;
        const auto r = registro->second.find(QFileInfo(caminho).absoluteFilePath());
        return r != registro->second.end() && SaidasExecucao::identidade(caminho, id) && r->second == id;
    };
    if (nossa(desvios)) return NomeRelatorioHet(arquivoDados, variavel);
    if (nossa(NomeResultado(arquivoDados, variavel))) return {};
    // The heterogeneous-variance run writes no report at those names: one
    // there is the report of the data file whose base they carry, and so
    // are the files beside it.
    if (QFileInfo::exists(het + ".Res")) return {};
    return NomeRelatorioHet(arquivoDados, variavel);
}

bool RelatorioCompleto(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return false;
    bool resumo = false;
    QByteArray anterior, linha;
    while (!arquivo.atEnd()) {
        linha = arquivo.readLine();
        if (!resumo && anterior.startsWith("Data : ") && linha.startsWith("Hora : ")) resumo = true;
        anterior = linha;
    }
    return resumo && linha.endsWith('\n');
}

SaidasGuardadas RecolocarSaidasGuardadas(const QString& arquivoDados, const QString& arquivoPedigree) {
    const QStringList entradas = entradasCanonicas(arquivoDados, arquivoPedigree);
    // Every name an output of the data file has, with the report of its
    // trait: the report of each trait a form sends, with the trait's other
    // files, and the tools' report.
    std::map<QString, QString> relatorioDe;
    for (int variavel = 0; variavel <= MAXVARIAVEIS; ++variavel) {
        const QString relatorio = QFileInfo(NomeResultado(arquivoDados, variavel)).fileName();
        for (const QString& saida : SaidasDaExecucao(arquivoDados, variavel))
            relatorioDe.emplace(QFileInfo(saida).fileName(), relatorio);
    }
    const QDir pasta = QFileInfo(NomeResultado(arquivoDados, 0)).absoluteDir();
    SaidasGuardadas resultado;
    QStringList& mantidas = resultado.mantidas;
    const QFileInfoList guardadas = pasta.entryInfoList({QStringLiteral(".Tavoram-anteriores-*")},
                                                        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo& guardada : guardadas) {
        if (guardada.isSymLink()) continue;
        QDir origem(guardada.absoluteFilePath());
        const QStringList arquivos = origem.entryList(QDir::Files | QDir::Hidden);
        // Another data file's outputs: left for a run on it.
        if (!std::ranges::all_of(arquivos, [&](const QString& a) { return relatorioDe.contains(a); })) continue;
        // The visible reports as they stand before anything of this folder
        // moves: whether the run that wrote each one completed, and when.
        struct Visivel {
            bool completo = false;
            qint64 modificado = 0;
        };
        std::map<QString, Visivel> relatorios;
        for (const QString& arquivo : arquivos) {
            const QString relatorio = pasta.filePath(relatorioDe.at(arquivo));
            if (relatorios.contains(relatorio)) continue;
            SaidasExecucao::Identidade id;
            const bool completo = SaidasExecucao::identidade(relatorio, id) && RelatorioCompleto(relatorio);
            relatorios[relatorio] = {completo, id.modificado};
        }
        for (const QString& arquivo : arquivos) {
            const QString destino = pasta.filePath(arquivo);
            SaidasExecucao::Identidade antiga, visivel;
            SaidasExecucao::identidade(origem.filePath(arquivo), antiga);
            if (antiga.tamanho == 0) {  // an empty file holds nothing
                origem.remove(arquivo);
                continue;
            }
            const bool regular = SaidasExecucao::identidade(destino, visivel);
            const bool existe = regular || ocupado(destino);
            const bool vazio = regular && visivel.tamanho == 0;
            const Visivel relatorio = relatorios.at(pasta.filePath(relatorioDe.at(arquivo)));
            // A run completed after this file was held: the file is an
            // earlier run's, and goes where a newer file stands at its name.
            const bool superada = relatorio.completo && antiga.modificado < relatorio.modificado;
            if (ehEntrada(destino, entradas)) {
                mantidas << origem.filePath(arquivo);
            } else if (superada && regular && !vazio && antiga.modificado < visivel.modificado) {
                origem.remove(arquivo);
            } else if (superada) {
                // Nothing newer at its name beside a later run: the user may
                // have removed it, and this is the only copy.
                mantidas << origem.filePath(arquivo);
            } else if (!existe || vazio || (regular && !relatorio.completo && visivel.tamanho < antiga.tamanho)) {
                // Missing, or left short by a run that died: the held file
                // goes back.
                if (existe) QFile::remove(destino);
                if (QFile::rename(origem.filePath(arquivo), destino)) resultado.recolocadas << destino;
                else mantidas << origem.filePath(arquivo);
            } else {
                mantidas << origem.filePath(arquivo);
            }
        }
        // Only the outputs the front end put there go: a file that stays, or
        // anything else found in the folder (a sub-folder), keeps it.
        pasta.rmdir(guardada.fileName());
    }
    return resultado;
}

// ---- checks before a run ------------------------------------------------------------------------
QString VerificarArquivoDados(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return QString::fromUtf8("Informe o arquivo de dados (campo \"Arquivo\") antes de executar a análise.");
    return {};
}

QString VerificarArquivoExiste(const QString& nome) {
    const QString caminho = SemBrancosNoFim(nome);
    const QFileInfo info(caminho);
    if (info.isFile()) return {};
    if (info.exists())
        return QString::fromUtf8("O arquivo de dados indicado não é um arquivo:\n%1").arg(info.absoluteFilePath());
    return QString::fromUtf8("O arquivo de dados não existe:\n%1").arg(info.absoluteFilePath());
}

QString VerificarNomeArquivo(const QString& nome) {
    for (QChar c : nome)
        if (c == '\n' || c == '\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QString::fromUtf8("O nome do arquivo contém uma quebra de linha e não pode ser usado:\n%1")
                .arg(QString(nome).replace('\r', ' ').replace('\n', ' '));
    const auto caracteres = nome.toUcs4().size();
    if (caracteres > MAXNOMEARQUIVO)
        return QString::fromUtf8("O nome do arquivo tem %1 caracteres; o máximo é %2:\n%3")
            .arg(caracteres)
            .arg(MAXNOMEARQUIVO)
            .arg(nome);
    return {};
}

QString VerificarVariavel(int numVariaveis, int variavel) {
    if (numVariaveis < 1 || numVariaveis > MAXVARIAVEIS)
        return QString::fromUtf8("Número de Variáveis deve estar entre 1 e %1").arg(MAXVARIAVEIS);
    if (variavel < 1 || variavel > numVariaveis)
        return QString::fromUtf8("Ordem da Variável a ser Analisada deve estar entre 1 e %1").arg(numVariaveis);
    return {};
}

// ---- parameter file ------------------------------------------------------------------------------
QStringList RegistrosParametros(const ValoresParametros& v) {
    auto real = [](double x) { return FormatoReal(x, 11, 5); };
    return {
        v.arquivoDados,                                             // 1
        FormatoInteiro3(v.modelo),                                  // 2
        TextoAoMenosUm(v.zeros),                                    // 3
        TextoAoMenosUm(v.metodo),                                   // 4
        FormatoInteiro3(v.numVariaveis),                            // 5
        FormatoInteiro3(v.variavel),                                // 6
        real(v.h2),                                                 // 7
        real(v.c2),                                                 // 8
        real(v.c21),                                                // 9
        real(v.c22),                                                // 10
        real(v.c23),                                                // 11
        real(v.c24),                                                // 12
        real(v.taxaAutofecundacao),                                 // 13
        real(v.h2g),                                                // 14
        real(v.h2d),                                                // 15
        CriterioConvergencia + " " + FormatoExpoente11(v.taxaErro), // 16
        real(v.varFenotipica),                                      // 17
        real(v.b1),                                                 // 18
        real(v.b2),                                                 // 19
        real(v.b3),                                                 // 20
        real(v.b4),                                                 // 21
        v.arquivoPedigree,                                          // 22
        TextoAoMenosUm(v.blupHeterogeneo),                          // 23
        FormatoReal(FatorAceleracao, 7, 3),                         // 24
        real(v.fGenitores),                                         // 25
        real(v.fGenitoresMachos),                                   // 26
    };
}

QString CaminhoParametros() {
    const QString motor = DiretorioTrabalho + "/" + NOMEPARAMETROSMOTOR;
    return QFileInfo::exists(motor) ? motor : DiretorioTrabalho + "/" + NOMEPARAMETROS;
}

// Whole or not at all: the records go to a temporary file that replaces the
// old one only once every byte is on disk.
static void gravarArquivoParametros(const QString& caminho, const QStringList& registros) {
    QSaveFile arquivo(caminho);
    auto falha = [&] {
        return EInOutError(QString::fromUtf8("Erro de entrada/saída ao gravar %1: %2")
                               .arg(caminho, arquivo.errorString()));
    };
    if (!arquivo.open(QIODevice::WriteOnly)) throw falha();
    for (const QString& r : registros) {
        const QByteArray linha = r.toUtf8() + '\n';
        if (arquivo.write(linha) != linha.size()) throw falha();
    }
    if (!arquivo.commit()) throw falha();
}

QString LocalizarMotor() {
    const QStringList candidatos = {DiretorioTrabalho + "/" + NOMEMOTOR,
                                    QCoreApplication::applicationDirPath() + "/" + NOMEMOTOR};
    for (const QString& c : candidatos) {
        const QFileInfo info(c);
        if (info.isFile() && info.isExecutable()) return c;
    }
    return {};
}

// What the error file says, when this run wrote it.
struct MarcaArquivo {
    bool existe = false;
    QDateTime modificado;
    qint64 tamanho = -1;
};
static MarcaArquivo marca(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.exists()) return {};
    return {true, info.lastModified(), info.size()};
}

// The non-blank lines of a text, line ends and trailing blanks left out.
static QStringList linhasComTexto(const QString& texto) {
    QStringList linhas;
    for (const QString& l : texto.split('\n')) {
        QString t = l;
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        if (!t.isEmpty()) linhas << t;
    }
    return linhas;
}

// The lines of the error file when this run wrote it (an error file left by
// an earlier run says nothing about this one); empty otherwise.
static QStringList linhasDoArquivoDeErro(const QString& arquivoErro, const MarcaArquivo& antes) {
    const MarcaArquivo depois = marca(arquivoErro);
    if (!depois.existe ||
        (antes.existe && depois.modificado == antes.modificado && depois.tamanho == antes.tamanho))
        return {};
    QFile arquivo(arquivoErro);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    // Warnings are few; a file of millions of lines is shown by its start.
    constexpr qint64 MAXIMO = 1 << 20;
    return linhasComTexto(DecodificarTexto(arquivo.read(MAXIMO)));
}

// The last `maximo` lines, blanks around them left out.
static QStringList ultimas(QStringList linhas, int maximo) {
    if (linhas.size() > maximo) linhas = linhas.mid(linhas.size() - maximo);
    for (QString& l : linhas) l = l.trimmed();
    return linhas;
}

// The cause of a stop, as the engine told it: its error file, or what it
// wrote on standard error when the stop came before the error file was open.
// What it writes on standard output (its banner, the iterations) is never
// the cause.
static QString mensagemFalha(const ValoresParametros& valores, const MarcaArquivo& antes) {
    const ResultadoExecucao& r = UltimaExecucao;
    QString mensagem = r.terminouNormal
                           ? QString::fromUtf8("O programa %1 terminou com erro (código %2).").arg(NOMEMOTOR).arg(r.codigo)
                           : QString::fromUtf8("O programa %1 foi interrompido.").arg(NOMEMOTOR);
    QStringList causa = ultimas(linhasDoArquivoDeErro(r.arquivoErro, antes), 20);
    QString detalhe;
    if (!causa.isEmpty()) {
        detalhe = QString::fromUtf8("Mensagem em %1:\n%2").arg(r.arquivoErro, causa.join('\n'));
    } else {
        causa = ultimas(linhasComTexto(r.erros), 10);
        detalhe = causa.join('\n');
    }
    // A line of the data file the engine could not take (too few fields, an
    // empty one, a field of the wrong kind, a code tied to two owners): the
    // columns the model reads, so the user sees which one his line gets wrong.
    const QString dados = SemBrancosNoFim(valores.arquivoDados);
    if (causa.join('\n').contains(QString::fromUtf8("Erro no arquivo %1, linha ").arg(dados))) {
        const QString colunas = ColunasModelo::Descricao(valores.modelo, valores.numVariaveis);
        if (!colunas.isEmpty()) detalhe += "\n\n" + colunas;
    }
    if (!detalhe.isEmpty()) mensagem += "\n\n" + detalhe;
    return mensagem;
}

// An exit status of a run that completed its report.
static bool completa(int codigo) { return codigo == 0 || codigo == CODIGONAOCONVERGIU; }

// A signal that interrupts a run rather than crashing it: a hang-up (the
// engine raises it itself when its console's input ends, Ctrl-D at a
// question), Ctrl-C, a request to end. Such a run leaves no message.
static bool sinalDeInterrupcao(int sinal) { return sinal == SIGHUP || sinal == SIGINT || sinal == SIGTERM; }

bool GravarParametros(const ValoresParametros& valores, SaidasExecucao* saidas) {
    UltimaExecucao = {};
    auto falhar = [](const QString& mensagem) {
        UltimaExecucao.mensagem = mensagem;
        ShowMessage(mensagem);
        return false;
    };
    for (const QString& problema : {VerificarArquivoDados(valores.arquivoDados),
                                    VerificarNomeArquivo(valores.arquivoDados),
                                    VerificarNomeArquivo(valores.arquivoPedigree)}) {
        if (!problema.isEmpty()) return falhar(problema);
    }

    // 1-2. The parameter file, replaced whole.
    const QString parametros = CaminhoParametros();
    gravarArquivoParametros(parametros, RegistrosParametros(valores));

    // 3, 5. The engine must be there.
    const QString motor = LocalizarMotor();
    if (motor.isEmpty())
        return falhar(QString::fromUtf8("Não foi encontrado o programa ") + DiretorioTrabalho + "/" + NOMEMOTOR);

    // 4. One run, and how it ended.
    const QString arquivoErro = valores.arquivoDados + ".Err";
    const MarcaArquivo antes = marca(arquivoErro);
    if (!ExecutarPrograma(motor, 1, {parametros}, valores.titulo)) {
        const QString falha = UltimaExecucao.falhaInicio;
        return falhar(falha.isEmpty() ? QString::fromUtf8("Não foi possível iniciar o programa ") + motor : falha);
    }
    ResultadoExecucao& r = UltimaExecucao;
    r.arquivoErro = arquivoErro;
    const bool completou = r.terminouNormal && completa(r.codigo);
    if (!completou) return falhar(Verificacoes::NomearCampos(mensagemFalha(valores, antes), valores.campos));
    if (saidas) saidas->RemoverNaoEscritas();
    r.naoConvergiu = r.codigo == CODIGONAOCONVERGIU;
    // Every line: the pane folds and counts them (AvisosExecucao).
    r.avisos = Verificacoes::NomearCampos(linhasDoArquivoDeErro(arquivoErro, antes).join('\n'), valores.campos);
    return true;
}

// ---- launcher ----------------------------------------------------------------------------------------
namespace {

// What the waiter inside the terminal left in its status file: "I" once it
// runs, then "E <status>" when the program ended by itself, "S <n>" when a
// signal ended it, "F <errno>" when the program could not be started. No
// fields at all: the terminal never ran the waiter.
QList<QByteArray> camposEstado(const QString& estado) {
    QFile arquivo(estado);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> campos = arquivo.readAll().simplified().split(' ');
    if (campos.size() == 1 && campos[0].isEmpty()) campos.clear();
    return campos;
}

bool execucaoEmAndamento = false;  // an engine run is under way

// The window that stands for the engine's console while it runs: modal, so
// the forms repaint but take no input. In the console mode it shows what the
// engine writes and sends each line typed into its input line to the
// engine's standard input. In the terminal mode the engine's questions are
// answered in the terminal window, so the box never keeps the keyboard:
// whenever it becomes the active window (it appears, or the user clicks a
// form or the main window, whose activation the toolkit hands to the modal
// box) it hands the activation on to the terminal, which comes to the front;
// keys that still reach it are dropped. Its "Cancelar" button, like closing
// it, ends the engine.
class ConsoleMotor : public QDialog {
public:
    // The console mode.
    explicit ConsoleMotor(QProcess& processo) : processo(processo) {
        montar();
        saida = new QPlainTextEdit(this);
        saida->setObjectName("reConsole");
        saida->setReadOnly(true);
        saida->setFont(FonteFixa());
        saida->setLineWrapMode(QPlainTextEdit::NoWrap);
        coluna->insertWidget(0, saida, 1);
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QString::fromUtf8("Resposta:"), this));
        entrada = new QLineEdit(this);
        entrada->setObjectName("edEntrada");
        entrada->setFont(FonteFixa());
        linha->addWidget(entrada, 1);
        coluna->insertLayout(1, linha);
        resize(720, 420);
        // The answer line keeps the keyboard: the pane takes it only
        // when clicked, and every new output (a question, perhaps) hands
        // it back.
        saida->setFocusPolicy(Qt::ClickFocus);
        setFocusProxy(entrada);
        connect(&processo, &QProcess::readyReadStandardOutput, this, [this] { lerSaida(); });
        connect(&processo, &QProcess::readyReadStandardError, this, [this] { lerErros(); });
        connect(entrada, &QLineEdit::returnPressed, this, [this] { enviar(); });
    }

    // The terminal mode: `estado` is the status file the waiter inside the
    // terminal writes (ExecutarNoTerminal), with the terminal's window
    // beside it.
    ConsoleMotor(QProcess& processo, const QString& estado) : processo(processo), estado(estado) {
        montar();
        aviso = new QLabel(QString::fromUtf8("A análise está sendo executada na janela do terminal, onde o programa "
                                             "mostra o andamento e faz as suas perguntas: responda-as lá.\n\n"
                                             "O botão \"Mostrar o terminal\" traz essa janela para a frente."),
                           this);
        aviso->setObjectName("lbEspera");
        aviso->setWordWrap(true);
        coluna->insertWidget(0, aviso, 1);
        bbTerminal = new QPushButton(QString::fromUtf8("Mostrar o terminal"), this);
        bbTerminal->setObjectName("bbTerminal");
        bbTerminal->setFocusPolicy(Qt::NoFocus);
        bbTerminal->setAutoDefault(false);
        botoes->insertWidget(1, bbTerminal);
        connect(bbTerminal, &QPushButton::clicked, this, [this] { mostrarTerminal(); });
        setMinimumWidth(460);
        // The waiter writes the status file under another name and renames
        // it: the folder changes when the engine has ended.
        observador.addPath(QFileInfo(estado).absolutePath());
        connect(&observador, &QFileSystemWatcher::directoryChanged, this, [this] { lerEstado(); });
    }

    // Waits for the end of the process, painting meanwhile. One that was
    // told to end and does not is killed.
    void aguardar() {
        if (!terminou && processo.state() != QProcess::NotRunning) exec();
        // Left while the run goes (the program is closing): in the terminal
        // mode the run is ended first, and its terminal only after it.
        if (processo.state() != QProcess::NotRunning && !estado.isEmpty() && !fimComErro &&
            (interrompendo || interromperExecucao()))
            processo.waitForFinished(ESPERAINTERRUPCAO);
        if (processo.state() != QProcess::NotRunning) {
            // One ending: a run already told to end is given the time to end.
            terminar();
            if (!processo.waitForFinished(3000)) {
                processo.kill();
                processo.waitForFinished(-1);
            }
        }
        if (saida) {
            lerSaida();
            lerErros();
        }
    }

    QString texto;  // everything the engine wrote, both channels as they came
    QString erros;  // what it wrote on standard error
    // The user ended the run (Cancelar, or the box closed) while it went.
    bool Cancelada() const { return cancelada; }

    void reject() override {
        // The user closed the console or cancelled: the engine ends by
        // SIGTERM, which lets it remove the temporary files of its outputs.
        // In the terminal mode the run itself is told to end and the box
        // waits for it: ending the terminal first would hang up the
        // engine's console, and an engine whose question then fails could
        // take that for an answer and put its outputs in place before the
        // signal reaches it. The terminal closes once its waiter has ended.
        if (interrompendo) return;
        if (processo.state() != QProcess::NotRunning) cancelada = true;
        if (!estado.isEmpty() && !fimComErro && processo.state() != QProcess::NotRunning && interromperExecucao()) {
            interrompendo = true;
            bbCancelar->setEnabled(false);
            aviso->setText(QString::fromUtf8("Interrompendo a análise: aguardando o fim do programa %1...").arg(NOMEMOTOR));
            // A run that does not end goes with its terminal, as before.
            QTimer::singleShot(ESPERAINTERRUPCAO, this, [this] {
                terminar();
                QDialog::reject();
            });
            return;
        }
        terminar();
        QDialog::reject();
    }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (entrada) entrada->setFocus(Qt::OtherFocusReason);
    }
    bool event(QEvent* e) override {
        const bool tratado = QDialog::event(e);
        if (e->type() == QEvent::WindowActivate && !estado.isEmpty()) entregarAoTerminal(0);
        return tratado;
    }
    void keyPressEvent(QKeyEvent* e) override {
        // An answer typed here was meant for the terminal: nothing typed
        // here acts, Esc included.
        if (!estado.isEmpty()) {
            e->accept();
            mostrarTerminal();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    // What both modes share: the layout and the "Cancelar" button.
    void montar() {
        setObjectName("pnlConsole");
        setWindowTitle(NOMEMOTOR);
        setModal(true);
        coluna = new QVBoxLayout(this);
        botoes = new QHBoxLayout;
        botoes->addStretch(1);
        bbCancelar = new QPushButton(QString::fromUtf8("Cancelar"), this);
        bbCancelar->setObjectName("bbCancelar");
        bbCancelar->setToolTip(QString::fromUtf8("Interrompe a análise; os resultados anteriores são mantidos."));
        bbCancelar->setFocusPolicy(Qt::NoFocus);
        bbCancelar->setAutoDefault(false);
        botoes->addWidget(bbCancelar);
        coluna->addLayout(botoes);
        connect(bbCancelar, &QPushButton::clicked, this, [this] { reject(); });
        connect(&processo, &QProcess::finished, this, [this] {
            terminou = true;
            if (isVisible()) accept();
        });
    }
    // SIGTERM to the process (the engine in the console mode, the terminal
    // in the other), once.
    void terminar() {
        if (processo.state() == QProcess::NotRunning || encerramentoEnviado) return;
        processo.terminate();
        encerramentoEnviado = true;
    }
    // Hands the activation on to the terminal while the box keeps it. The
    // window manager undoes a request made while it still handles the click
    // that activated the box, so the request waits a little and is made
    // again, each time later, until the terminal has the activation.
    void entregarAoTerminal(int tentativa) {
        QTimer::singleShot(200 << tentativa, this, [this, tentativa] {
            if (!isActiveWindow()) return;
            mostrarTerminal();
            if (tentativa < 3) entregarAoTerminal(tentativa + 1);
        });
    }
    // The terminal's window, once the waiter inside it has named it.
    void mostrarTerminal() {
        if (janela == 0) {
            QFile arquivo(estado + ".janela");
            if (arquivo.open(QIODevice::ReadOnly)) janela = arquivo.readAll().trimmed().toULongLong();
        }
        TrazerJanelaParaFrente(janela);
    }
    // SIGTERM to the waiter that waits for the engine in the terminal, which
    // passes it on to the engine as its one ending and waits for it (so it
    // neither asks for Enter nor lets the terminal go before the engine has
    // ended). The engine itself is not signalled as well: a second signal
    // that came during its clean-up could cut it short and leave its
    // temporary files. False when the waiter has not named itself yet, or
    // the run has already ended.
    bool interromperExecucao() {
        const QList<QByteArray> campos = camposEstado(estado);
        if (campos.size() != 1 || campos[0] != "I") return false;
        QFile arquivo(estado + ".pid");
        if (!arquivo.open(QIODevice::ReadOnly)) return false;
        const pid_t espera = static_cast<pid_t>(arquivo.readAll().trimmed().toLongLong());
        if (espera <= 0) return false;
        return ::kill(espera, SIGTERM) == 0;
    }
    // The engine ended with an error, or crashed, and the terminal stays
    // open on its last lines until the user closes it. An interrupted one
    // left nothing to read: its terminal closes at once.
    void lerEstado() {
        if (fimComErro || interrompendo) return;
        const QList<QByteArray> campos = camposEstado(estado);
        if (campos.size() != 2 || (campos[0] == "E" && completa(campos[1].toInt()))) return;
        const bool sinal = campos[0] == "S";
        if (sinal && sinalDeInterrupcao(campos[1].toInt() - 128)) return;
        fimComErro = true;
        aviso->setText(sinal ? QString::fromUtf8("O programa terminou de forma anormal. A janela do terminal mostra "
                                                 "as suas últimas linhas: feche essa janela (ou pressione Enter "
                                                 "nela) para continuar.")
                             : QString::fromUtf8("O programa terminou com erro. A mensagem está na janela do "
                                                 "terminal: feche essa janela (ou pressione Enter nela) para "
                                                 "continuar."));
        bbCancelar->setText(QString::fromUtf8("Fechar o terminal"));
        mostrarTerminal();
    }
    void lerSaida() { mostrar(decodificadorSaida.decode(processo.readAllStandardOutput())); }
    void lerErros() {
        const QString pedaco = decodificadorErros.decode(processo.readAllStandardError());
        erros += pedaco;
        mostrar(pedaco);
    }
    void mostrar(const QString& pedaco) {
        if (pedaco.isEmpty()) return;
        texto += pedaco;
        saida->moveCursor(QTextCursor::End);
        saida->insertPlainText(pedaco);
        saida->ensureCursorVisible();
        // The engine wrote something: when it waits, it waits for an answer.
        entrada->setFocus(Qt::OtherFocusReason);
    }
    void enviar() {
        const QString linha = entrada->text();
        entrada->clear();
        processo.write(linha.toUtf8() + '\n');
        saida->moveCursor(QTextCursor::End);
        saida->insertPlainText(linha + '\n');
    }

    QProcess& processo;
    QVBoxLayout* coluna = nullptr;
    QHBoxLayout* botoes = nullptr;
    QPushButton* bbCancelar = nullptr;
    // Console mode.
    QPlainTextEdit* saida = nullptr;
    QLineEdit* entrada = nullptr;
    QStringDecoder decodificadorSaida{QStringDecoder::Utf8};
    QStringDecoder decodificadorErros{QStringDecoder::Utf8};
    // Terminal mode.
    QString estado;  // the waiter's status file; empty in the console mode
    QLabel* aviso = nullptr;
    QPushButton* bbTerminal = nullptr;
    QFileSystemWatcher observador;
    quint64 janela = 0;  // the terminal's window, 0 while unknown
    bool fimComErro = false;
    bool terminou = false;
    bool interrompendo = false;  // Cancelar told the run to end; the box waits for it
    bool cancelada = false;
    bool encerramentoEnviado = false;  // the process was sent its SIGTERM
    static constexpr int ESPERAINTERRUPCAO = 15000;  // ms
};

void registrarFim(const QProcess& processo) {
    UltimaExecucao.terminouNormal = processo.exitStatus() == QProcess::NormalExit;
    UltimaExecucao.codigo = UltimaExecucao.terminouNormal ? processo.exitCode() : -1;
}

bool executarEmConsole(const QString& programa, const QStringList& argumentos, const QString& titulo) {
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    processo.setWorkingDirectory(QDir::currentPath());
    // The engine's console is the front end's pane: a front end that dies
    // ends its engine, by a signal the engine handles (it removes the
    // temporary files of its outputs).
    processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    ConsoleMotor console(processo);
    if (!titulo.isEmpty()) console.setWindowTitle(titulo);
    processo.start();
    if (!processo.waitForStarted(-1)) {
        UltimaExecucao.falhaInicio =
            QString::fromUtf8("Não foi possível iniciar o programa %1 (%2).").arg(programa, processo.errorString());
        return false;
    }
    UltimaExecucao.iniciado = true;
    console.aguardar();
    UltimaExecucao.saida = console.texto;
    UltimaExecucao.erros = console.erros;
    registrarFim(processo);
    return true;
}

// The folder of one terminal run's exchange files. Its name is the
// program's own: a template built from the application name would hold the
// "/" of the product name and could not be created.
QString modeloPastaTerminal() { return QDir::tempPath() + "/" + PREFIXOPASTATERMINAL + "XXXXXX"; }
const QString NOMEESTADO = QStringLiteral("estado");  // the waiter's status file in that folder

// A shared lock on the folder's <status file>.trava, held while it lives.
// The file is made and locked under another name and then renamed, so that
// the lock file never stands in the folder unlocked while the run goes.
class TravaExecucao {
public:
    explicit TravaExecucao(const QString& estado) {
        const QByteArray nova = QFile::encodeName(estado + ".trava.nova");
        descritor = ::open(nova.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descritor < 0) return;
        while (::flock(descritor, LOCK_SH) < 0 && errno == EINTR) {
        }
        ::rename(nova.constData(), QFile::encodeName(estado + ".trava").constData());
    }
    ~TravaExecucao() {
        if (descritor >= 0) ::close(descritor);
    }
    TravaExecucao(const TravaExecucao&) = delete;
    TravaExecucao& operator=(const TravaExecucao&) = delete;

private:
    int descritor = -1;
};

bool executarEmTerminal(const QString& terminal, const QString& programa, const QStringList& argumentos,
                        const QString& titulo) {
    QTemporaryDir pasta(modeloPastaTerminal());
    if (!pasta.isValid()) {
        UltimaExecucao.falhaInicio =
            QString::fromUtf8("Não foi possível criar a pasta temporária da execução em %1 (%2).")
                .arg(QDir::tempPath(), pasta.errorString());
        return false;
    }
    const QString estado = pasta.filePath(NOMEESTADO);
    const TravaExecucao trava(estado);
    QProcess processo;
    processo.setProgram(terminal);
    // -T (the window's title: the analysis, not the program) and -e are
    // options every terminal registered as x-terminal-emulator takes.
    processo.setArguments((titulo.isEmpty() ? QStringList() : QStringList{"-T", titulo}) +
                          QStringList{"-e", QCoreApplication::applicationFilePath(),
                                      QString::fromLatin1(OPCAOTERMINAL), estado, programa} +
                          argumentos);
    processo.setWorkingDirectory(QDir::currentPath());
    // The terminal reads no input of ours; and the window it names in
    // WINDOWID must be its own, not the one the front end was started from.
    processo.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove("WINDOWID");
    processo.setProcessEnvironment(ambiente);
    ConsoleMotor espera(processo, estado);
    // The box names the analysis and its data file, as the terminal does.
    if (!titulo.isEmpty()) espera.setWindowTitle(titulo);
    processo.start();
    if (!processo.waitForStarted(-1)) {
        UltimaExecucao.falhaInicio =
            QString::fromUtf8("Não foi possível iniciar o terminal %1 (%2).").arg(terminal, processo.errorString());
        return false;
    }
    espera.aguardar();
    const QList<QByteArray> campos = camposEstado(estado);
    // Cancelled before the waiter had said it runs: the terminal was ended
    // before it started the program. An interruption, not a terminal that
    // cannot run programs.
    if (campos.isEmpty() && espera.Cancelada()) {
        UltimaExecucao.iniciado = true;
        return true;
    }
    if (campos.isEmpty()) {
        UltimaExecucao.falhaInicio =
            QString::fromUtf8("O terminal %1 terminou sem executar o programa %2 (o terminal aceita a opção -e?).")
                .arg(terminal, programa);
        return false;
    }
    if (campos.size() == 2 && campos[0] == "F") {
        UltimaExecucao.falhaInicio = QString::fromUtf8("Não foi possível iniciar o programa %1 no terminal %2 (%3).")
                                         .arg(programa, terminal, QString::fromLocal8Bit(std::strerror(campos[1].toInt())));
        return false;
    }
    UltimaExecucao.iniciado = true;
    if (campos.size() == 2 && campos[0] == "E") {
        UltimaExecucao.terminouNormal = true;
        UltimaExecucao.codigo = campos[1].toInt();
    }
    QFile erros(estado + ".err");
    if (erros.open(QIODevice::ReadOnly)) UltimaExecucao.erros = DecodificarTexto(erros.readAll());
    return true;
}

}  // namespace

QString ProgramaTerminal() {
    if (TerminalForcado == "-") return {};
    if (!TerminalForcado.isEmpty()) return TerminalForcado;
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == "offscreen" || plataforma == "minimal") return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    for (const char* nome : {"xterm", "x-terminal-emulator"}) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!caminho.isEmpty()) return caminho;
    }
    return {};
}

bool ExecutarPrograma(const QString& programa, int modoExibicao, const QStringList& argumentos,
                      const QString& titulo) {
    (void)modoExibicao;  // every run is shown normally
    UltimaExecucao = {};
    struct EmAndamento {
        EmAndamento() { execucaoEmAndamento = true; }
        ~EmAndamento() { execucaoEmAndamento = false; }
    } emAndamento;
    const QString terminal = ProgramaTerminal();
    if (!terminal.isEmpty()) return executarEmTerminal(terminal, programa, argumentos, titulo);
    return executarEmConsole(programa, argumentos, titulo);
}

bool ExecucaoEmAndamento() { return execucaoEmAndamento; }

void RemoverPastasAbandonadas() {
    const QDir temporaria(QDir::tempPath());
    const QFileInfoList pastas =
        temporaria.entryInfoList({QString::fromLatin1(PREFIXOPASTATERMINAL) + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& pasta : pastas) {
        if (pasta.isSymLink() || pasta.ownerId() != ::getuid()) continue;
        const QString caminho = pasta.absoluteFilePath();
        const QByteArray trava = QFile::encodeName(caminho + "/" + NOMEESTADO + ".trava");
        const int descritor = ::open(trava.constData(), O_RDWR | O_CLOEXEC);
        if (descritor < 0) {
            // No lock file: an earlier version's folder, or one a front end
            // is making this moment.
            if (errno == ENOENT && pasta.lastModified().secsTo(QDateTime::currentDateTime()) > 60)
                QDir(caminho).removeRecursively();
            continue;
        }
        // Nobody holds it: neither the front end nor the waiter of that run lives.
        if (::flock(descritor, LOCK_EX | LOCK_NB) == 0) QDir(caminho).removeRecursively();
        ::close(descritor);
    }
}

namespace {
// Writes one line into the status file under another name and renames it,
// so the front end never reads half a line.
void gravarEstado(const std::string& estado, const std::string& linha) {
    const std::string provisorio = estado + ".tmp";
    if (FILE* f = std::fopen(provisorio.c_str(), "w")) {
        std::fputs(linha.c_str(), f);
        std::fclose(f);
        std::rename(provisorio.c_str(), estado.c_str());
    }
}

// The program while the waiter waits for it, and the signal that told the
// waiter to end (its terminal closed or killed, the session ended, Ctrl-C).
volatile sig_atomic_t programaEsperado = 0;
volatile sig_atomic_t sinalRecebido = 0;

// Ends the program with a signal it handles (the engine then removes the
// temporary files of its outputs); the waiter goes on to wait for it.
extern "C" void encerrarPrograma(int sinal) {
    sinalRecebido = sinal;
    if (programaEsperado > 0) ::kill(programaEsperado, SIGTERM);
}
}  // namespace

int ExecutarNoTerminal(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != OPCAOTERMINAL) return -1;
    const std::string estado = argv[2];
    // The waiter names itself before it says it runs: the front end's
    // Cancelar signals it, and it passes the signal on to the program.
    const std::string processos = estado + ".pid";
    gravarEstado(processos, std::to_string(getpid()) + "\n");
    // The waiter runs: from here on, a missing end line means the program
    // was interrupted, not that the terminal failed.
    gravarEstado(estado, "I\n");
    // The waiter's share of the folder's lock, while it lives: the folder is
    // in use even when the front end that made it is gone.
    const int trava = ::open((estado + ".trava").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (trava >= 0)
        while (::flock(trava, LOCK_SH) < 0 && errno == EINTR) {
        }
    // The terminal names its own window: the front end brings it to the
    // front whenever the user turns to the front end during the run.
    if (const char* janela = std::getenv("WINDOWID")) gravarEstado(estado + ".janela", std::string(janela) + "\n");
    // The program's standard error goes through a pipe: shown in the
    // terminal as it comes and kept in <status file>.err for the front end,
    // which shows it when the program stops before its error file is open.
    // A second pipe, closed by a successful exec, brings back the errno of a
    // program that could not be started.
    int canal[2] = {-1, -1};
    int partida[2] = {-1, -1};
    if (pipe(canal) < 0 || pipe2(partida, O_CLOEXEC) < 0) {
        std::perror("pipe");
        return 127;
    }
    // The signals that end the run are held from before the fork until the
    // handler knows the program: one that came in between would otherwise
    // end the waiter at once, and the terminal could go while the program
    // still ran.
    const int sinaisFim[] = {SIGHUP, SIGTERM, SIGINT};
    sigset_t bloqueados, anteriores;
    sigemptyset(&bloqueados);
    for (int sinal : sinaisFim) sigaddset(&bloqueados, sinal);
    sigprocmask(SIG_BLOCK, &bloqueados, &anteriores);
    const pid_t pai = getpid();
    const pid_t filho = fork();
    if (filho < 0) {
        std::perror("fork");
        return 127;
    }
    if (filho == 0) {
        sigprocmask(SIG_SETMASK, &anteriores, nullptr);
        // The program never outlives the waiter, and ends by a signal it
        // handles: the engine removes the temporary files of its outputs
        // (SIGKILL would leave them behind).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != pai) _exit(128 + SIGTERM);  // the waiter died before that
        close(canal[0]);
        close(partida[0]);
        dup2(canal[1], STDERR_FILENO);
        close(canal[1]);
        execv(argv[3], argv + 3);
        const int erro = errno;
        std::perror(argv[3]);
        (void)!write(partida[1], &erro, sizeof erro);
        _exit(127);
    }
    close(canal[1]);
    close(partida[1]);
    // A terminal that goes (closed, killed: the waiter, its session's
    // leader, gets SIGHUP), the front end's or the session's SIGTERM, and
    // Ctrl-C end the program as a handled signal, and the waiter waits for
    // it to end. Without SA_RESTART: every wait below takes EINTR.
    programaEsperado = filho;
    struct sigaction acao {};
    acao.sa_handler = encerrarPrograma;
    sigemptyset(&acao.sa_mask);
    for (int sinal : sinaisFim) sigaction(sinal, &acao, nullptr);
    sigprocmask(SIG_SETMASK, &anteriores, nullptr);
    int erroPartida = 0;
    ssize_t lidos;
    while ((lidos = read(partida[0], &erroPartida, sizeof erroPartida)) < 0 && errno == EINTR) {
    }
    close(partida[0]);
    const bool naoIniciou = lidos == static_cast<ssize_t>(sizeof erroPartida);
    {
        FILE* erros = std::fopen((estado + ".err").c_str(), "w");
        char bloco[4096];
        for (;;) {
            const ssize_t n = read(canal[0], bloco, sizeof bloco);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t feito = 0; feito < n;) {
                const ssize_t k = write(STDERR_FILENO, bloco + feito, static_cast<size_t>(n - feito));
                if (k < 0 && errno == EINTR) continue;
                if (k <= 0) break;
                feito += k;
            }
            if (erros) std::fwrite(bloco, 1, static_cast<size_t>(n), erros);
        }
        if (erros) std::fclose(erros);
        close(canal[0]);
    }
    int status = 0;
    while (waitpid(filho, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    // Reaped: its number may now be another process's.
    programaEsperado = 0;
    int codigo = 127;
    if (naoIniciou) {
        gravarEstado(estado, "F " + std::to_string(erroPartida) + "\n");
    } else if (WIFEXITED(status)) {
        codigo = WEXITSTATUS(status);
        gravarEstado(estado, "E " + std::to_string(codigo) + "\n");
    } else {
        codigo = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        gravarEstado(estado, "S " + std::to_string(codigo) + "\n");
    }
    // A run that stopped with an error or crashed: the terminal stays open
    // on the program's last lines until the user has read them (a terminal
    // closes with its program). Only a real terminal is waited on, and not
    // when the waiter was told to end or the program was interrupted (it
    // then left no message).
    const bool interrompido = !naoIniciou && WIFSIGNALED(status) && sinalDeInterrupcao(WTERMSIG(status));
    if (!completa(codigo) && sinalRecebido == 0 && !interrompido && isatty(STDIN_FILENO)) {
        if (!naoIniciou && WIFSIGNALED(status))
            std::printf("\nA análise terminou de forma anormal (sinal %d).\n", WTERMSIG(status));
        else
            std::fputs("\nA análise terminou com erro; a mensagem está acima.\n", stdout);
        std::fputs("Pressione Enter (ou feche esta janela) para voltar ao programa.\n", stdout);
        std::fflush(stdout);
        for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
        }
    }
    return codigo;
}

}  // namespace ExecCmd
