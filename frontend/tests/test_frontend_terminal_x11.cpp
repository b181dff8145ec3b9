// A run in a real terminal window on an X display with a window manager, as
// a user meets it: the engine's questions are answered in the terminal, which
// comes back to the front when the user turns to the front end, and a run
// that stops keeps its terminal open on the message. Run through
// com_gerenciador_janelas.sh (Xvfb and openbox); every case skips itself
// elsewhere.
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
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

private:
    TfrmTavoram* principal = nullptr;
    TfrmModelosMistosDelineamentosExperimentais* formulario = nullptr;
    PastaTrabalho* pasta = nullptr;
};

void TesteTerminal::init() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("sem servidor X (QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable("xterm").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("sem xterm ou xdotool");
    if (janelas(raiz(), "_NET_SUPPORTING_WM_CHECK").empty()) QSKIP("sem gerenciador de janelas");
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
    QuandoModal([&](QWidget* espera) {
        if (espera->objectName() != "pnlConsole") return false;
        const xcb_window_t xterm = terminal();
        if (etapa == 0) {
            // The terminal is up and has the keyboard.
            if (!xterm || ativa() != xterm) return false;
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
        if (ativacoes.n == antes || ativa() != xterm || !acima(xterm, static_cast<xcb_window_t>(principal->winId())))
            return false;
        voltou = true;
        xdotool({"type", "S"});
        xdotool({"key", "Return"});
        return true;
    }, 30000);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(voltou);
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

TAVORAM_TESTE_MAIN(TesteTerminal)
#include "test_frontend_terminal_x11.moc"
