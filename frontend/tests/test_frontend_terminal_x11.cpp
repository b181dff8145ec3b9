// A run in a real terminal window on an X display with a window manager, as
// a user meets it: the engine's questions are answered in the terminal, which
// comes back to the front when the user turns to the front end; a run that
// stops keeps its terminal open on the message; a run ended early (Cancelar,
// a front end that dies, the terminal closed) leaves the earlier outputs as
// they were and nothing hidden or temporary behind. Run through
// com_gerenciador_janelas.sh (Xvfb and openbox); every case skips itself
// elsewhere.
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <vector>

#include "Auxiliares.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "TavoramFrm.h"

namespace {

xcb_connection_t* conexao() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t raiz() { return xcb_setup_roots_iterator(xcb_get_setup(conexao())).data->root; }

xcb_atom_t atomo(const char* nome) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(conexao(), xcb_intern_atom(conexao(), 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
}

// The value of a property of a window, as bytes.
QByteArray propriedade(xcb_window_t janela, xcb_atom_t nome, xcb_atom_t tipo) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(conexao(), xcb_get_property(conexao(), 0, janela, nome, tipo, 0, 4096), nullptr);
    if (!r) return {};
    const QByteArray valor(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return valor;
}

std::vector<xcb_window_t> janelas(xcb_window_t janela, const char* nome) {
    const QByteArray valor = propriedade(janela, atomo(nome), XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> lista(static_cast<size_t>(valor.size()) / sizeof(xcb_window_t));
    std::memcpy(lista.data(), valor.constData(), lista.size() * sizeof(xcb_window_t));
    return lista;
}

// The window that has the keyboard, as the window manager says.
xcb_window_t ativa() {
    const auto v = janelas(raiz(), "_NET_ACTIVE_WINDOW");
    return v.empty() ? 0 : v.front();
}

// The managed windows from the bottom of the stack to the top.
std::vector<xcb_window_t> pilha() { return janelas(raiz(), "_NET_CLIENT_LIST_STACKING"); }

// The terminal's window (class XTerm), 0 when there is none.
xcb_window_t terminal() {
    for (xcb_window_t j : pilha())
        if (propriedade(j, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).contains("XTerm")) return j;
    return 0;
}

// Where a window is on the screen, its frame taken in by a margin.
QRect lugar(xcb_window_t janela) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conexao(), xcb_get_geometry(conexao(), janela), nullptr);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        conexao(), xcb_translate_coordinates(conexao(), janela, raiz(), 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height).adjusted(-30, -30, 30, 30);
    free(g);
    free(t);
    return r;
}

bool acima(xcb_window_t a, xcb_window_t b) {
    const auto p = pilha();
    const auto ia = std::find(p.begin(), p.end(), a), ib = std::find(p.begin(), p.end(), b);
    return ia != p.end() && ib != p.end() && ia > ib;
}

// A user's mouse and keyboard.
void xdotool(const QStringList& argumentos) { QProcess::execute("xdotool", argumentos); }

// The user closes a window by its frame's close button: the window manager
// is asked to close it (_NET_CLOSE_WINDOW) and tells the program.
void fecharJanela(xcb_window_t janela) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = janela;
    m.type = atomo("_NET_CLOSE_WINDOW");
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = 2;  // from the user, as a pager or task bar asks
    xcb_send_event(conexao(), 0, raiz(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(conexao());
}

// The outputs an earlier run of <base>.txt left, trait 1.
QStringList saidasAnteriores(const QString& base) {
    QStringList nomes;
    for (const char* extensao : {".Res", ".Fam", ".Dev", ".Efe", ".Het"}) nomes << base + "_V01" + extensao;
    return nomes;
}
QString conteudoAnterior(const QString& nome) { return "relatório bom de " + nome + "\n"; }

void gravarSaidasAnteriores(const PastaTrabalho& pasta, const QString& base = "espera") {
    for (const QString& nome : saidasAnteriores(base)) Gravar(pasta.Arquivo(nome), conteudoAnterior(nome).toUtf8());
}

// The stand-in engine was ended by a signal it handles (the engine's too:
// it then removes its temporary files).
void conferirSinalTratado(const PastaTrabalho& pasta) {
    const int sinal = LerTexto(pasta.Arquivo("sinal-recebido.txt")).toInt();
    QVERIFY2(sinal == SIGTERM || sinal == SIGHUP, qPrintable(QString::number(sinal)));
}

// The folder as the earlier run left it, and no more: every output byte for
// byte, no hidden folder, no temporary file.
void conferirSaidasAnteriores(const PastaTrabalho& pasta, const QString& base = "espera") {
    for (const QString& nome : saidasAnteriores(base)) QCOMPARE(LerTexto(pasta.Arquivo(nome)), conteudoAnterior(nome));
    QCOMPARE(QDir(pasta.Caminho()).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// The stand-in engine waits in its terminal (its process number, from
// espera.pid or pergunta.pid), 0 until then.
qint64 motorEmEspera(const PastaTrabalho& pasta, const QString& arquivo = "espera.pid") {
    return terminal() ? LerTexto(pasta.Arquivo(arquivo)).trimmed().toLongLong() : 0;
}

// Presses Cancelar in the wait box once the stand-in engine waits in its
// terminal; `motor` receives its process number.
void cancelarQuandoMotorEspera(const PastaTrabalho& pasta, qint64& motor, const QString& arquivo = "espera.pid") {
    QuandoModal([&pasta, &motor, arquivo](QWidget* espera) {
        auto* cancelar = espera->findChild<QPushButton*>("bbCancelar");
        motor = motorEmEspera(pasta, arquivo);
        if (espera->objectName() != "pnlConsole" || !cancelar || motor <= 0) return false;
        cancelar->click();
        return true;
    }, 30000);
}

// A front end in a process of its own (the test program with --frente-filha
// <folder>): the main window and the flagship form in that folder, whose
// main window's X window goes into principal.janela; it runs espera.txt and
// waits for the engine until it is ended.
int frenteFilha(const QString& caminho) {
    QDir::setCurrent(caminho);
    ExecCmd::DiretorioTrabalho = caminho;
    ExecCmd::CriterioConvergencia = "L";
    TfrmTavoram principal;
    frmTavoram = &principal;
    TfrmModelosMistosDelineamentosExperimentais formulario;
    frmModelosMistosDelineamentosExperimentais = &formulario;
    principal.showMaximized();
    if (!QTest::qWaitForWindowExposed(&principal)) return 2;
    principal.MostrarFormulario(*std::find_if(FamiliasAnalise().begin(), FamiliasAnalise().end(), [&](const FamiliaAnalise& f) {
        return *f.formulario == &formulario;
    }));
    if (!QTest::qWaitForWindowExposed(&formulario)) return 2;
    Gravar(caminho + "/principal.janela", QByteArray::number(principal.winId()));
    formulario.edArquivo->SetText(caminho + "/espera.txt");
    formulario.bbExecutar->Click();
    return 0;
}

// Counts the activations of the windows it watches.
class Ativacoes : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ++n;
        return QObject::eventFilter(objeto, e);
    }
};

}  // namespace

class TesteTerminal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void terminalComesBackWhenTheUserTurnsToTheFrontEnd();
    void stoppedRunKeepsItsTerminalOpen();
    void cancelledRunLeavesTheEarlierOutputs();
    void cancelAtAConsoleQuestionLeavesTheEarlierOutputs();
    void cancelBeforeTheTerminalRunsIsAnInterruption();
    void frontEndThatDiesDuringARunLeavesNothingHidden_data();
    void frontEndThatDiesDuringARunLeavesNothingHidden();

private:
    TfrmTavoram* principal = nullptr;
    TfrmModelosMistosDelineamentosExperimentais* formulario = nullptr;
    PastaTrabalho* pasta = nullptr;
};

// Skipped where the display, the terminal or the window manager is missing;
// under CI (CI=true), where the test command installs them, failed instead.
#define PULAR(motivo)                                        \
    do {                                                     \
        if (qgetenv("CI") == "true") QFAIL(motivo " (CI)");  \
        QSKIP(motivo);                                       \
    } while (false)

void TesteTerminal::init() {
    if (QGuiApplication::platformName() != "xcb") PULAR("sem servidor X (QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable("xterm").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        PULAR("sem xterm ou xdotool");
    if (janelas(raiz(), "_NET_SUPPORTING_WM_CHECK").empty()) PULAR("sem gerenciador de janelas");
    ExecCmd::reset();
    pasta = new PastaTrabalho;
    pasta->Entrar();
    pasta->InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    ExecCmd::CriterioConvergencia = "L";
    principal = new TfrmTavoram();
    frmTavoram = principal;
    formulario = new TfrmModelosMistosDelineamentosExperimentais();
    frmModelosMistosDelineamentosExperimentais = formulario;
    // The main window maximised, the form in front of it.
    principal->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    principal->MostrarFormulario(*std::find_if(FamiliasAnalise().begin(), FamiliasAnalise().end(),
                                               [this](const FamiliaAnalise& f) { return *f.formulario == formulario; }));
    QVERIFY(QTest::qWaitForWindowActive(formulario));
}

void TesteTerminal::cleanup() {
    delete formulario;
    delete principal;
    delete pasta;
    formulario = nullptr;
    principal = nullptr;
    pasta = nullptr;
    frmModelosMistosDelineamentosExperimentais = nullptr;
    frmTavoram = nullptr;
}

// The engine asks its question in the terminal; the user clicks the
// maximised main window, which the window manager raises over the terminal:
// the terminal comes back in front with the keyboard, and the answer typed
// reaches the engine.
void TesteTerminal::terminalComesBackWhenTheUserTurnsToTheFrontEnd() {
    formulario->edArquivo->SetText(pasta->Dados("pergunta.txt"));
    Ativacoes ativacoes;
    int etapa = 0, antes = 0;
    bool voltou = false;
    QString estado;  // what was seen last, for the message of a failure
    QuandoModal([&](QWidget* espera) {
        if (espera->objectName() != "pnlConsole") return false;
        const xcb_window_t xterm = terminal();
        if (etapa == 0) {
            // The terminal is up and has the keyboard, and the toolkit
            // knows the box is no longer active.
            if (!xterm || ativa() != xterm || espera->isActiveWindow()) return false;
            espera->installEventFilter(&ativacoes);
            antes = ativacoes.n;
            // A click on a corner of the main window that nothing covers.
            const QRect tela = principal->geometry().adjusted(8, 8, -8, -8);
            const QRect cobertos[] = {lugar(xterm), formulario->frameGeometry(), espera->frameGeometry()};
            for (const QPoint canto : {tela.bottomRight(), tela.bottomLeft(), tela.topRight(), tela.topLeft()}) {
                if (std::any_of(std::begin(cobertos), std::end(cobertos), [&](const QRect& r) { return r.contains(canto); }))
                    continue;
                xdotool({"mousemove", "--sync", QString::number(canto.x()), QString::number(canto.y()), "click", "1"});
                break;
            }
            etapa = 1;
            return false;
        }
        // The click reached the front end (the toolkit handed the main
        // window's activation to the wait box); then the terminal is in
        // front of the main window again, with the keyboard.
        const bool acimaDaPrincipal = acima(xterm, static_cast<xcb_window_t>(principal->winId()));
        estado = QString("ativações da caixa %1, janela ativa %2, terminal %3, acima da principal %4")
                     .arg(ativacoes.n - antes).arg(ativa()).arg(xterm).arg(acimaDaPrincipal);
        if (ativacoes.n == antes || ativa() != xterm || !acimaDaPrincipal) return false;
        voltou = true;
        xdotool({"type", "S"});
        xdotool({"key", "Return"});
        return true;
    }, 30000);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY2(voltou, qPrintable(estado));
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QCOMPARE(formulario->reResultados->Line(1), QString("Resposta: S"));
}

// The engine stops with an error: its terminal stays open on the message,
// in front, while the wait box says so; Enter in the terminal closes it and
// the run ends with the message.
void TesteTerminal::stoppedRunKeepsItsTerminalOpen() {
    formulario->edArquivo->SetText(pasta->Dados("falha.txt"));
    bool aberto = false;
    QuandoModal([&](QWidget* espera) {
        auto* aviso = espera->findChild<QLabel*>("lbEspera");
        if (!aviso || !aviso->text().contains("terminou com erro")) return false;
        const xcb_window_t xterm = terminal();
        if (!xterm || ativa() != xterm) return false;
        aberto = true;
        xdotool({"key", "Return"});
        return true;
    }, 30000);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(aberto);
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(mensagens.textos[0].contains("Erro simulado na linha 3 do arquivo de dados"));
    QTRY_COMPARE(terminal(), xcb_window_t(0));
}

// "Cancelar" while the engine waits in its terminal: the engine ends by a
// signal it handles, sent once, and removes its temporary files, the
// terminal goes, and the form shows the earlier report under the message.
void TesteTerminal::cancelledRunLeavesTheEarlierOutputs() {
    gravarSaidasAnteriores(*pasta);
    formulario->edArquivo->SetText(pasta->Dados("espera.txt"));
    qint64 motor = 0;
    cancelarQuandoMotorEspera(*pasta, motor);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(motor > 0);
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("O programa Tavoram_W foi interrompido.")}));
    QTRY_VERIFY(!ProcessoVivo(motor));
    conferirSinalTratado(*pasta);
    QCOMPARE(LerTexto(pasta->Arquivo("sinais-recebidos.txt")), QString::number(SIGTERM));
    conferirSaidasAnteriores(*pasta);
    QCOMPARE(formulario->reResultados->Text(), conteudoAnterior("espera_V01.Res"));
    QTRY_COMPARE(terminal(), xcb_window_t(0));
}

// "Cancelar" while the engine waits on its console's read, from an engine
// that puts its outputs in place at once when that read ends, answered or
// failed (a terminal that went away): the run itself is ended, and only
// then its terminal, so the read never fails first and the earlier outputs
// stay byte for byte. A race, so tried a few times.
void TesteTerminal::cancelAtAConsoleQuestionLeavesTheEarlierOutputs() {
    for (int tentativa = 1; tentativa <= 5; ++tentativa) {
        gravarSaidasAnteriores(*pasta, "pergunta");
        QFile::remove(pasta->Arquivo("pergunta.pid"));
        QFile::remove(pasta->Arquivo("sinal-recebido.txt"));
        QFile::remove(pasta->Arquivo("sinais-recebidos.txt"));
        formulario->edArquivo->SetText(pasta->Dados("pergunta.txt"));
        qint64 motor = 0;
        cancelarQuandoMotorEspera(*pasta, motor, "pergunta.pid");
        RespostaMensagens mensagens;
        formulario->bbExecutar->Click();
        const QString rodada = QString("tentativa %1").arg(tentativa);
        QVERIFY2(motor > 0, qPrintable(rodada));
        QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("O programa Tavoram_W foi interrompido.")}));
        QVERIFY2(!ProcessoVivo(motor), qPrintable(rodada));
        // The front end's own signal ended it, once, not the terminal's hang-up.
        QCOMPARE(LerTexto(pasta->Arquivo("sinal-recebido.txt")).toInt(), int(SIGTERM));
        QCOMPARE(LerTexto(pasta->Arquivo("sinais-recebidos.txt")), QString::number(SIGTERM));
        conferirSaidasAnteriores(*pasta, "pergunta");
        QCOMPARE(formulario->reResultados->Text(), conteudoAnterior("pergunta_V01.Res"));
        QTRY_COMPARE(terminal(), xcb_window_t(0));
    }
}

// "Cancelar" at once, before the terminal has started the waiter (a
// terminal that takes a second to start): the run is interrupted, as any
// other Cancelar, never taken for a terminal that cannot run programs; the
// engine never starts, and the earlier outputs and report stay.
void TesteTerminal::cancelBeforeTheTerminalRunsIsAnInterruption() {
    gravarSaidasAnteriores(*pasta);
    formulario->edArquivo->SetText(pasta->Dados("espera.txt"));
    ExecCmd::TerminalForcado = pasta->Arquivo("terminal-lento");
    Gravar(ExecCmd::TerminalForcado,
           ("#!/bin/sh\nsleep 1\nexec '" + QStandardPaths::findExecutable("xterm") + "' \"$@\"\n").toUtf8());
    QFile(ExecCmd::TerminalForcado).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool cancelada = false;
    QuandoModal([&cancelada](QWidget* espera) {
        auto* cancelar = espera->findChild<QPushButton*>("bbCancelar");
        if (espera->objectName() != "pnlConsole" || !cancelar) return false;
        cancelar->click();
        cancelada = true;
        return true;
    }, 30000);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(cancelada);
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("O programa Tavoram_W foi interrompido.")}));
    QVERIFY2(formulario->lbFalha->text().contains(QString::fromUtf8("foi interrompido")),
             qPrintable(formulario->lbFalha->text()));
    QCOMPARE(formulario->reResultados->Text(), conteudoAnterior("espera_V01.Res"));
    // Past the terminal's delay: no terminal came up, no engine ran.
    QTest::qWait(1500);
    QCOMPARE(terminal(), xcb_window_t(0));
    QVERIFY(!QFile::exists(pasta->Arquivo("espera.pid")));
    conferirSaidasAnteriores(*pasta);
}

// The front end ends without its own close while the engine waits in its
// terminal (a SIGTERM, as a logout sends; its main window killed by the
// window manager): the run goes on in the terminal, and its folder stays
// while it does; when the user closes the terminal, or it is killed, the
// engine ends by a signal it handles, and the earlier outputs are there as
// they were, with nothing hidden; the next start-up removes the run's folder.
void TesteTerminal::frontEndThatDiesDuringARunLeavesNothingHidden_data() {
    QTest::addColumn<QString>("fim");       // how the front end ends
    QTest::addColumn<bool>("terminalMorto"); // the terminal is killed, not closed
    QTest::newRow("SIGTERM, terminal fechado") << "SIGTERM" << false;
    QTest::newRow("janela fechada a forca, terminal morto") << "windowkill" << true;
}

void TesteTerminal::frontEndThatDiesDuringARunLeavesNothingHidden() {
    QFETCH(QString, fim);
    QFETCH(bool, terminalMorto);
    gravarSaidasAnteriores(*pasta);
    pasta->Dados("espera.txt");
    const QString temporaria = pasta->Arquivo("tmp");
    QVERIFY(QDir().mkdir(temporaria));
    QProcess frente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("TMPDIR", temporaria);
    frente.setProcessEnvironment(ambiente);
    frente.setProcessChannelMode(QProcess::ForwardedChannels);
    frente.start(QCoreApplication::applicationFilePath(), {"--frente-filha", pasta->Caminho()});
    QVERIFY(frente.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(motorEmEspera(*pasta) > 0, 30000);
    const qint64 motor = motorEmEspera(*pasta);
    const QStringList execucoes = QDir(temporaria).entryList({"tavoram-execucao-*"}, QDir::Dirs);
    QCOMPARE(execucoes.size(), 1);
    const QString execucao = temporaria + "/" + execucoes.front();

    if (fim == "SIGTERM") ::kill(static_cast<pid_t>(frente.processId()), SIGTERM);
    else xdotool({"windowkill", LerTexto(pasta->Arquivo("principal.janela"))});
    QVERIFY(frente.waitForFinished(20000));

    // The run goes on in its terminal; a front end started now keeps its folder.
    const PastaTemporaria temporariaDoTeste(temporaria);
    QVERIFY(ProcessoVivo(motor));
    ExecCmd::RemoverPastasAbandonadas();
    QVERIFY(QFileInfo::exists(execucao));

    // The user closes the terminal, or it is killed (the session ends).
    const xcb_window_t xterm = terminal();
    QVERIFY(xterm != 0);
    if (terminalMorto) {
        const QByteArray processo = propriedade(xterm, atomo("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        QCOMPARE(processo.size(), qsizetype(sizeof(quint32)));
        quint32 pid = 0;
        std::memcpy(&pid, processo.constData(), sizeof pid);
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    } else {
        fecharJanela(xterm);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessoVivo(motor), 20000);
    conferirSinalTratado(*pasta);
    conferirSaidasAnteriores(*pasta);
    QTRY_COMPARE(terminal(), xcb_window_t(0));

    // The front end starts again: the run's folder goes, once its waiter has ended.
    QTRY_VERIFY((ExecCmd::RemoverPastasAbandonadas(), !QFileInfo::exists(execucao)));
}

int main(int argc, char** argv) {
    return ExecutarTestes(argc, argv, [](int n, char** a) {
        if (n == 3 && std::strcmp(a[1], "--frente-filha") == 0) return frenteFilha(QString::fromLocal8Bit(a[2]));
        TesteTerminal t;
        return QTest::qExec(&t, n, a);
    });
}
#include "test_frontend_terminal_x11.moc"
