#pragma once
// Helpers of the front end's tests: answering the modal windows a scripted
// session meets, and a scratch working folder holding an engine.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// While alive, answers every message box of the program with OK and keeps
// its text.
class RespostaMensagens : public QObject {
public:
    RespostaMensagens();
    QStringList textos;

private:
    QTimer relogio;
};

// Calls `acao` with the active modal window until it returns true (polled on
// the event loop; gives up after `limiteMs`).
void QuandoModal(std::function<bool(QWidget*)> acao, int limiteMs = 20000);

// Answers the next open-file dialog with `caminho`, typed into the dialog's
// own name edit as a user would, and confirms it.
void EscolherNoDialogoDeArquivo(const QString& caminho);

// A scratch folder that acts as the working directory of a session.
class PastaTrabalho {
public:
    PastaTrabalho();
    QString Caminho() const { return pasta.path(); }
    QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }
    // A data file of that name in the folder, made when it is missing (a
    // header line only: the runs refuse a data file that does not exist).
    QString Dados(const QString& nome) const;
    // Copies an executable into the folder as Tavoram_W.
    void InstalarMotor(const QString& executavel) const;
    // Makes this folder the process's current directory and the front end's
    // working directory; restores both on destruction.
    void Entrar();
    ~PastaTrabalho();

private:
    QTemporaryDir pasta;  // named by a template of its own: the application name holds a "/"
    QString anterior;
};

// A process that still runs (a zombie has ended).
bool ProcessoVivo(qint64 pid);
// The engine's temporary files in a folder (.<name>.<the run's part>.tmp).
QStringList Provisorias(const QString& pasta);

// While alive, `pasta` is the process's temporary folder (TMPDIR), where
// the terminal runs keep their folders.
class PastaTemporaria {
public:
    explicit PastaTemporaria(const QString& pasta);
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

private:
    QByteArray anterior;
};

QString LerTexto(const QString& caminho);
// The lines of a text file (LF separated, the last line break not counted).
QStringList LerLinhas(const QString& caminho);
void Gravar(const QString& caminho, const QByteArray& bytes);

// main() of a test binary: serves the terminal-window mode like the program
// does, sets up the application object and runs the test object.
int ExecutarTestes(int argc, char** argv, const std::function<int(int, char**)>& rodar);
#define TAVORAM_TESTE_MAIN(Classe)                                                          \
    int main(int argc, char** argv) {                                                      \
        return ExecutarTestes(argc, argv, [](int n, char** a) { Classe t; return QTest::qExec(&t, n, a); }); \
    }
