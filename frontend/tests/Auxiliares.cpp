/*
 * Lets tests of a windowed program run unattended. Timers polling every 20 ms answer modal
 * windows, whose own event loops hold up the calling test, so the helper must be armed before the
 * call that opens the window. A scratch folder holds data files and a copied engine; entering it
 * redirects the current directory until destruction. Other helpers inspect processes and files,
 * swap TMPDIR, and build the application objects before the tests run.
 */
#include "Auxiliares.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "Componentes.h"
#include "ExecCmd.h"

RespostaMensagens::RespostaMensagens() {
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, this, [this] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || caixa->objectName() != "MensagemTavoram") return;
        textos << caixa->text();
        caixa->button(QMessageBox::Ok)->click();
    });
    relogio.start();
}

void QuandoModal(std::function<bool(QWidget*)> acao, int limiteMs) {
    auto* relogio = new QTimer;
    auto* decorrido = new QElapsedTimer;
    decorrido->start();
    relogio->setInterval(20);
    QObject::connect(relogio, &QTimer::timeout, [relogio, decorrido, acao, limiteMs] {
        QWidget* janela = QApplication::activeModalWidget();
        const bool esgotado = decorrido->elapsed() > limiteMs;
        // Out of time: the window is closed so the test fails instead of hanging.
        if (esgotado && janela) janela->close();
        // While acao returns false the timer keeps running and calls it again on the next tick;
        // after the limit it is no longer called.
        if ((janela && !esgotado && acao(janela)) || esgotado) {
            relogio->stop();
            relogio->deleteLater();
            delete decorrido;
        }
    });
    relogio->start();
}

void EscolherNoDialogoDeArquivo(const QString& caminho) {
    QuandoModal([caminho](QWidget* janela) {
        auto* d = qobject_cast<QFileDialog*>(janela);
        if (!d) return false;
        auto* nome = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nome) return false;
        nome->setText(caminho);
        static_cast<QDialog*>(d)->accept();
        // accept() can leave the dialog open, so a still visible one counts as unanswered and the
        // name is entered again on the next tick.
        return !d->isVisible();
    });
}

PastaTrabalho::PastaTrabalho() : pasta(QDir::tempPath() + "/tavoram-teste-XXXXXX") {
    QVERIFY2(pasta.isValid(), "pasta temporária");
}

QString PastaTrabalho::Dados(const QString& nome) const {
    const QString caminho = Arquivo(nome);
    if (!QFile::exists(caminho)) Gravar(caminho, "Individuo Familia Bloco Parcela Arvore Y1\n");
    return caminho;
}

void PastaTrabalho::InstalarMotor(const QString& executavel) const {
    const QString destino = Arquivo(ExecCmd::NOMEMOTOR);
    // QFile::copy does not overwrite, so an engine installed earlier has to go first.
    QFile::remove(destino);
    QVERIFY(QFile::copy(executavel, destino));
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void PastaTrabalho::Entrar() {
    anterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    ExecCmd::DiretorioTrabalho = QDir::currentPath();
}

PastaTrabalho::~PastaTrabalho() {
    if (!anterior.isEmpty()) QDir::setCurrent(anterior);
}

bool ProcessoVivo(qint64 pid) {
    QFile estado(QString("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly)) return false;
    const QByteArray linha = estado.readAll();
    // The process name sits in parentheses and may itself contain ")", so the last one is sought:
    // in "12 (a) b) Z 1" the state is the Z two places after it.
    const qsizetype fim = linha.lastIndexOf(')');
    return fim >= 0 && linha.size() > fim + 2 && linha[fim + 2] != 'Z';
}

QStringList Provisorias(const QString& pasta) { return QDir(pasta).entryList({".*.tmp"}, QDir::Files | QDir::Hidden); }

PastaTemporaria::PastaTemporaria(const QString& pasta) : anterior(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(pasta));
}

PastaTemporaria::~PastaTemporaria() {
    // A null value means TMPDIR was unset before, which differs from set but empty.
    if (anterior.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", anterior);
}

QString LerTexto(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(arquivo.readAll());
}

QStringList LerLinhas(const QString& caminho) {
    QString texto = LerTexto(caminho);
    // Without this, "a\nb\n" would give three lines instead of two. An empty or unreadable file
    // still gives one empty line.
    if (texto.endsWith('\n')) texto.chop(1);
    return texto.split('\n');
}

void Gravar(const QString& caminho, const QByteArray& bytes) {
    QFile arquivo(caminho);
    // On failure QVERIFY records it and leaves only this function; the caller continues.
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
}

int ExecutarTestes(int argc, char** argv, const std::function<int(int, char**)>& rodar) {
    const int estado = ExecCmd::ExecutarNoTerminal(argc, argv);
    // A negative state means the terminal mode was not requested, so the tests go ahead.
    if (estado >= 0) return estado;
    QApplication aplicacao(argc, argv);
    TApplication programa;
    Application = &programa;
    programa.Title = "TAVORAM-REML/BLUP";
    programa.Initialize();
    const int resultado = rodar(argc, argv);
    Application = nullptr;
    return resultado;
}
