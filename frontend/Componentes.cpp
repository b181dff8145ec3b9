#include "Componentes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCompleter>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QFileInfo>
#include <QThread>
#include <QTranslator>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#ifdef TAVORAM_COM_XCB
#include <xcb/xcb.h>
#endif

// ---- errors ----------------------------------------------------------------------
Exception::Exception(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
QString Exception::Message() const { return QString::fromStdString(what()); }

// ---- message boxes ---------------------------------------------------------------
void ShowMessage(const QString& texto) {
    // No parent: Qt centres a parentless dialog on the screen.
    QMessageBox caixa(QMessageBox::NoIcon,
                      Application ? Application->Title : QApplication::applicationName(), texto,
                      QMessageBox::Ok);
    caixa.setObjectName("MensagemTavoram");
    caixa.exec();
}

bool PerguntarSimNao(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question,
                      Application ? Application->Title : QApplication::applicationName(), texto,
                      QMessageBox::Yes | QMessageBox::No);
    caixa.setObjectName("PerguntaTavoram");
    caixa.button(QMessageBox::Yes)->setText(QString::fromUtf8("&Sim"));
    caixa.button(QMessageBox::No)->setText(QString::fromUtf8("&Não"));
    caixa.setDefaultButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

// ---- windows of other programs --------------------------------------------------------
bool TrazerJanelaParaFrente(quint64 janela) {
    if (janela == 0 || QGuiApplication::platformName() != "xcb") return false;
#ifdef TAVORAM_COM_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* conexao = x11->connection();
        static constexpr char NOME[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atomo =
            xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 0, sizeof NOME - 1, NOME), nullptr);
        if (!atomo) return false;
        xcb_client_message_event_t pedido{};
        pedido.response_type = XCB_CLIENT_MESSAGE;
        pedido.format = 32;
        pedido.window = static_cast<xcb_window_t>(janela);
        pedido.type = atomo->atom;
        // Source 2: a request on the user's behalf, which the window manager
        // honours whatever window has the focus now.
        pedido.data.data32[0] = 2;
        pedido.data.data32[1] = XCB_CURRENT_TIME;
        free(atomo);
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data->root;
        xcb_send_event(conexao, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&pedido));
        xcb_flush(conexao);
        return true;
    }
#endif
    // The tools take the window as an argument of their own: no shell.
    const QString numero = QString::number(janela);
    const std::pair<const char*, QStringList> ferramentas[] = {
        {"xdotool", {"windowactivate", numero}},
        {"wmctrl", {"-i", "-a", "0x" + QString::number(janela, 16)}},
    };
    for (const auto& [programa, argumentos] : ferramentas) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
        if (!caminho.isEmpty()) return QProcess::startDetached(caminho, argumentos);
    }
    return false;
}

// ---- application -------------------------------------------------------------------
bool CarregarTraducoes() {
    static QTranslator traducao;
    if (!traducao.isEmpty()) return true;
    if (!traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&traducao);
}

void TApplication::Initialize() {
    // The program's name as the toolkit knows it: the product name, "/"
    // included (so no file name may be built from it).
    if (!Title.isEmpty()) QCoreApplication::setApplicationName(Title);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    CarregarTraducoes();
    QApplication::setFont(FonteFormulario());
    // The program ends when its main form closes, not when its last window does.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Registrar(TForm* formulario) {
    if (formularios.empty()) MainForm = formulario;
    formularios.push_back(formulario);
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::Terminate() {
    for (TForm* f : formularios) f->hide();
    QApplication::quit();
}

void TApplication::Despachar(const TNotifyEvent& manipulador) {
    if (!manipulador) return;
    try {
        manipulador();
    } catch (const std::exception& erro) {
        ShowException(erro);
    }
}

void TApplication::ShowException(const std::exception& erro) {
    ShowMessage(QString::fromStdString(erro.what()));
}

// Handlers run through the application's dispatcher when there is one.
static void despachar(const TNotifyEvent& manipulador) {
    if (Application) {
        Application->Despachar(manipulador);
    } else if (manipulador) {
        manipulador();
    }
}

// ---- forms ---------------------------------------------------------------------------
TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(FonteFormulario());
}

void TForm::Show() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TForm::ShowOver(QWidget* dono, const QPoint* posicao) {
    if (dono && dono != this) {
        // The window system keeps a transient window above its owner only
        // for dialog-type windows (the toolkit writes WM_TRANSIENT_FOR for
        // them alone): the form becomes one, with the buttons of a window.
        constexpr Qt::WindowFlags SUBORDINADA = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        if (windowFlags() != SUBORDINADA) setWindowFlags(SUBORDINADA);
        // Both need their native windows for the tie between them, made
        // before the form is shown, when the toolkit writes it.
        dono->winId();
        winId();
        if (windowHandle() && dono->windowHandle()) windowHandle()->setTransientParent(dono->windowHandle());
    }
    // Placed before it is shown, so the window system opens it there.
    if (posicao) setGeometry(QRect(*posicao, size()));
    Show();
}

void TForm::Close() { close(); }

bool TForm::event(QEvent* e) {
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) despachar(OnActivate);
    return tratado;
}

void TForm::closeEvent(QCloseEvent* e) {
    e->accept();  // a closed form is hidden, not destroyed
    if (Application && Application->MainForm == this) Application->Terminate();
}

// ---- controls ------------------------------------------------------------------------
TBitBtn::TBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { despachar(OnClick); });
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Leaving for a message box, a menu or another application is no exit.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (!window()->isVisible()) return;  // the window is closing
    despachar(OnExit);
}

TLabeledEdit::TLabeledEdit(const QString& texto, const QString& valor, QWidget* parent)
    : QWidget(parent), rotulo(new QLabel(texto, this)), edicao(new TEdit(this)) {
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(rotulo);
    linha->addWidget(edicao, 1);
    rotulo->setBuddy(edicao);
    edicao->setText(valor);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A text typed by the user is no item, even when it reads like one.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        digitado = true;
        if (autoDropDown && completer() && count() > 0) completer()->complete();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        digitado = false;
        despachar(OnClick);
    });
}

void TComboBox::SetAutoDropDown(bool ligado) {
    if (ligado == autoDropDown) return;
    autoDropDown = ligado;
    if (!ligado) {
        setCompleter(new QCompleter(model(), this));  // back to completion in place
        return;
    }
    // A completer over the items that lists all of them in its popup: the
    // popup leaves the keys to the edit, and a line picked from it makes the
    // combo box choose that item (and fire activated).
    auto* lista = new QCompleter(model(), this);
    lista->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    lista->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(lista);
}

void TComboBox::Clear() {
    clear();
    clearEditText();
    digitado = false;
}

int TComboBox::ItemIndex() const { return digitado ? -1 : currentIndex(); }

void TComboBox::SetItemIndex(int i) {
    digitado = false;
    setCurrentIndex(i);
    if (i < 0) clearEditText();
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& itens, int colunas,
                         QWidget* parent)
    : QGroupBox(caption, parent), grupo(new QButtonGroup(this)) {
    auto* grade = new QGridLayout(this);
    const int n = static_cast<int>(itens.size());
    const int linhas = colunas > 0 ? (n + colunas - 1) / colunas : n;
    for (int i = 0; i < n; ++i) {
        auto* botao = new QRadioButton(itens[i], this);
        grupo->addButton(botao, i);
        // Items run down the first column, then down the next.
        grade->addWidget(botao, linhas > 0 ? i % linhas : i, linhas > 0 ? i / linhas : 0);
        botoes.push_back(botao);
    }
    connect(grupo, &QButtonGroup::idClicked, this, [this](int i) { selecionar(i); });
}

QString TRadioGroup::Item(int i) const { return botoes.at(static_cast<size_t>(i))->text(); }

void TRadioGroup::SetItemIndex(int i) {
    if (i < 0 || i >= Count()) {
        // No item: clears the selection and fires nothing.
        grupo->setExclusive(false);
        for (auto* b : botoes) b->setChecked(false);
        grupo->setExclusive(true);
        indice = -1;
        return;
    }
    botoes[static_cast<size_t>(i)]->setChecked(true);
    selecionar(i);
}

void TRadioGroup::selecionar(int i) {
    if (i == indice) return;
    indice = i;
    despachar(OnClick);
}

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::clicked, this, [this] { despachar(OnClick); });
}

// ---- the result pane ----------------------------------------------------------------------
QString DecodificarTexto(const QByteArray& bytes) {
    return QByteArrayView(bytes).isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

namespace {
constexpr int MARGEMTEXTO = 4;  // pixels left of the first column
}

TRichEdit::TRichEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(FonteFixa());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

namespace {

// While alive, drops every click, key and wheel turn the user makes in any
// window of the program; everything else (painting, moving, resizing,
// timers) goes on.
class SemEntradaDoUsuario : public QObject {
public:
    SemEntradaDoUsuario() { qApp->installEventFilter(this); }
    ~SemEntradaDoUsuario() override { qApp->removeEventFilter(this); }
    SemEntradaDoUsuario(const SemEntradaDoUsuario&) = delete;
    SemEntradaDoUsuario& operator=(const SemEntradaDoUsuario&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void TRichEdit::LoadFromFile(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QString::fromUtf8("Não foi possível abrir o arquivo %1 (%2)")
                              .arg(caminho, arquivo.errorString()));
    Conteudo conteudo;
    auto ler = [&arquivo, &conteudo] {
        QByteArray bytes = arquivo.readAll();
        const bool valido = QByteArrayView(bytes).isValidUtf8();
        conteudo = indexar(std::move(bytes), !valido);
    };
    if (arquivo.size() < CARGAEMSEGUNDOPLANO || !qApp) {
        ler();
    } else {
        // A report of a hundred megabytes takes seconds to read and index on
        // a loaded machine: the windows must not freeze for that long, and a
        // click of that time must not wait in the queue for what the report
        // puts under the pointer.
        const SemEntradaDoUsuario semEntrada;
        carregando = QString::fromUtf8("Lendo o relatório %1 (%2 MB)…")
                         .arg(QFileInfo(caminho).fileName())
                         .arg(arquivo.size() / (1 << 20));
        viewport()->update();
        std::unique_ptr<QThread> leitura(QThread::create(ler));
        QEventLoop laco;
        connect(leitura.get(), &QThread::finished, &laco, &QEventLoop::quit);
        leitura->start();
        laco.exec();
        leitura->wait();
        carregando.clear();
        // A click the window system had queued when the reading ended, not
        // yet served, goes too: the report is painted before the program
        // takes input again.
        aplicar(std::move(conteudo));
        QCoreApplication::processEvents();
        return;
    }
    aplicar(std::move(conteudo));
}

void TRichEdit::Clear() { definir({}, false); }

void TRichEdit::setPlainText(const QString& texto) { definir(texto.toUtf8(), false); }

void TRichEdit::definir(QByteArray conteudo, bool comoLatin1) { aplicar(indexar(std::move(conteudo), comoLatin1)); }

TRichEdit::Conteudo TRichEdit::indexar(QByteArray bytes, bool latin1) {
    Conteudo c;
    c.latin1 = latin1;
    int largura = 0;
    const char* const base = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    auto fecharLinha = [&](qsizetype fim) {  // fim: the line end's position
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && base[fim - 1] == '\r') --tamanho;
        // A line has at most as many characters as bytes: only a line longer
        // in bytes than the longest so far needs counting.
        if (tamanho > largura) {
            int caracteres = static_cast<int>(tamanho);
            if (!latin1)
                for (qsizetype k = inicio; k < inicio + tamanho; ++k)
                    if ((static_cast<unsigned char>(base[k]) & 0xC0) == 0x80) --caracteres;
            largura = std::max(largura, caracteres);
        }
    };
    while (inicio < n) {
        const void* quebra = std::memchr(base + inicio, '\n', static_cast<size_t>(n - inicio));
        const qsizetype fim = quebra ? static_cast<const char*>(quebra) - base : n;
        fecharLinha(fim);
        inicio = quebra ? fim + 1 : n;
        c.inicios.push_back(inicio);
    }
    c.largura = largura;
    c.bytes = std::move(bytes);
    return c;
}

void TRichEdit::aplicar(Conteudo conteudo) {
    bytes = std::move(conteudo.bytes);
    latin1 = conteudo.latin1;
    inicios = std::move(conteudo.inicios);
    largura = conteudo.largura;
    ancora = cursor = {};
    arrastando = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    ajustarBarras();
    viewport()->update();
}

QString TRichEdit::decodificar(qsizetype inicio, qsizetype tamanho) const {
    return latin1 ? QString::fromLatin1(bytes.constData() + inicio, tamanho)
                  : QString::fromUtf8(bytes.constData() + inicio, tamanho);
}

QString TRichEdit::Text() const { return decodificar(0, bytes.size()).remove(QChar('\r')); }

QString TRichEdit::Line(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const qsizetype inicio = inicios[static_cast<size_t>(i)];
    qsizetype fim = inicios[static_cast<size_t>(i) + 1];
    if (fim > inicio && bytes[fim - 1] == '\n') --fim;
    if (fim > inicio && bytes[fim - 1] == '\r') --fim;
    return decodificar(inicio, fim - inicio);
}

int TRichEdit::alturaLinha() const { return QFontMetrics(font()).lineSpacing(); }
int TRichEdit::larguraCaractere() const { return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'))); }
int TRichEdit::linhasVisiveis() const { return std::max(1, viewport()->height() / alturaLinha()); }

void TRichEdit::ajustarBarras() {
    const int colunas = std::max(1, (viewport()->width() - MARGEMTEXTO) / larguraCaractere());
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - linhasVisiveis()));
    verticalScrollBar()->setPageStep(linhasVisiveis());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, largura + 1 - colunas));
    horizontalScrollBar()->setPageStep(colunas);
    horizontalScrollBar()->setSingleStep(1);
}

void TRichEdit::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ajustarBarras();
}

void TRichEdit::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        ajustarBarras();
        viewport()->update();
    }
}

void TRichEdit::paintEvent(QPaintEvent*) {
    QPainter pintor(viewport());
    pintor.setFont(font());
    if (!carregando.isEmpty()) {
        // A large report on its way: the pane says so instead of standing empty.
        pintor.setPen(palette().color(QPalette::Text));
        pintor.drawText(viewport()->rect().adjusted(MARGEMTEXTO, MARGEMTEXTO, -MARGEMTEXTO, -MARGEMTEXTO),
                        Qt::AlignCenter | Qt::TextWordWrap, carregando);
        return;
    }
    const int base = QFontMetrics(font()).ascent();
    const int h = alturaLinha();
    const int w = larguraCaractere();
    // Only the columns in view are drawn: a line may hold tens of thousands
    // of characters (the distance tables of the divergence analysis).
    const int primeiraColuna = horizontalScrollBar()->value();
    const int colunas = viewport()->width() / w + 2;
    auto x = [&](int coluna) { return MARGEMTEXTO + (coluna - primeiraColuna) * w; };
    const Posicao de = std::min(ancora, cursor), ate = std::max(ancora, cursor);
    const QPalette& p = palette();
    for (int i = verticalScrollBar()->value(), y = 0; i < LineCount() && y < viewport()->height(); ++i, y += h) {
        const QString linha = Line(i);
        const int tamanho = static_cast<int>(linha.size());
        pintor.setPen(p.color(QPalette::Text));
        pintor.drawText(x(primeiraColuna), y + base, linha.mid(primeiraColuna, colunas));
        if (de == ate || i < de.linha || i > ate.linha) continue;
        // The selected part of the line in view, drawn over in the highlight
        // colours; the line end of a line selected past it counts as a column.
        const int c0 = std::max(i == de.linha ? std::min(de.coluna, tamanho) : 0, primeiraColuna);
        const int c1 = std::min(i == ate.linha ? std::min(ate.coluna, tamanho) : tamanho, primeiraColuna + colunas);
        const int fimMarca = i == ate.linha ? c1 : std::min(tamanho + 1, primeiraColuna + colunas);
        if (fimMarca <= c0) continue;
        pintor.fillRect(QRect(x(c0), y, (fimMarca - c0) * w, h), p.color(QPalette::Highlight));
        pintor.setPen(p.color(QPalette::HighlightedText));
        if (c1 > c0) pintor.drawText(x(c0), y + base, linha.mid(c0, c1 - c0));
    }
}

TRichEdit::Posicao TRichEdit::posicaoEm(const QPoint& ponto) const {
    Posicao pos;
    const int linha = verticalScrollBar()->value() + std::max(0, ponto.y()) / alturaLinha();
    pos.linha = std::clamp(linha, 0, std::max(0, LineCount() - 1));
    const int w = larguraCaractere();
    const int coluna = (ponto.x() - MARGEMTEXTO + w / 2) / w + horizontalScrollBar()->value();
    pos.coluna = std::clamp(coluna, 0, static_cast<int>(Line(pos.linha).size()));
    return pos;
}

void TRichEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    cursor = posicaoEm(e->position().toPoint());
    if (!(e->modifiers() & Qt::ShiftModifier)) ancora = cursor;
    arrastando = true;
    viewport()->update();
}

void TRichEdit::mouseMoveEvent(QMouseEvent* e) {
    if (!arrastando) return;
    const QPoint ponto = e->position().toPoint();
    // Dragging past the top or bottom edge scrolls on.
    if (ponto.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (ponto.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    cursor = posicaoEm(ponto);
    viewport()->update();
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    arrastando = false;
}

void TRichEdit::SelectAll() {
    ancora = {};
    cursor.linha = std::max(0, LineCount() - 1);
    cursor.coluna = static_cast<int>(Line(cursor.linha).size());
    viewport()->update();
}

QString TRichEdit::SelectedText() const {
    const Posicao de = std::min(ancora, cursor), ate = std::max(ancora, cursor);
    if (de == ate) return {};
    QStringList partes;
    for (int i = de.linha; i <= ate.linha; ++i) {
        const QString linha = Line(i);
        const int c0 = i == de.linha ? de.coluna : 0;
        const int c1 = i == ate.linha ? ate.coluna : static_cast<int>(linha.size());
        partes << linha.mid(c0, c1 - c0);
    }
    return partes.join('\n');
}

void TRichEdit::Copy() const {
    const QString texto = SelectedText();
    if (!texto.isEmpty()) QGuiApplication::clipboard()->setText(texto);
}

void TRichEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) return Copy();
    if (e->matches(QKeySequence::SelectAll)) return SelectAll();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* hz = horizontalScrollBar();
    switch (e->key()) {
        case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case Qt::Key_Left: hz->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Right: hz->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Home:
            if (e->modifiers() & Qt::ControlModifier) v->setValue(0);
            hz->setValue(0);
            break;
        case Qt::Key_End:
            if (e->modifiers() & Qt::ControlModifier) v->setValue(v->maximum());
            break;
        default: e->ignore(); return;  // nothing is typed into a report
    }
}

void TRichEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* copiar = menu.addAction(QString::fromUtf8("Copiar"), this, [this] { Copy(); });
    copiar->setShortcut(QKeySequence::Copy);
    copiar->setEnabled(ancora != cursor);
    QAction* tudo = menu.addAction(QString::fromUtf8("Selecionar tudo"), this, [this] { SelectAll(); });
    tudo->setShortcut(QKeySequence::SelectAll);
    menu.exec(e->globalPos());
}

bool TOpenDialog::Execute(QWidget* parent) {
    QFileDialog dialogo(parent, Title);
    dialogo.setObjectName("odArquivo");
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!Filter.isEmpty()) dialogo.setNameFilters(Filter.split(";;"));
    if (!InitialDir.isEmpty()) dialogo.setDirectory(InitialDir);
    if (!FileName.isEmpty()) dialogo.selectFile(FileName);
    // Its own size cuts the columns off (name, size, type, date): the name
    // takes what the others leave, and those show whole.
    dialogo.setViewMode(QFileDialog::Detail);
    if (auto* detalhes = dialogo.findChild<QTreeView*>("treeView")) {
        QHeaderView* cabecalho = detalhes->header();
        cabecalho->setStretchLastSection(false);
        cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < cabecalho->count(); ++c) cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    const QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 700);
    const int largura = std::min(860, livre.width() - 40);
    dialogo.resize(largura, std::min(540, livre.height() - 60));
    // The places on the left ("Computador", the home folder) whole too.
    if (auto* divisor = dialogo.findChild<QSplitter*>("splitter")) divisor->setSizes({170, largura - 170});
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
    FileName = dialogo.selectedFiles().constFirst();
    return true;
}

TImage::TImage(const QPixmap& figura, QWidget* parent) : QLabel(parent) {
    setPixmap(figura);
    setAlignment(Qt::AlignCenter);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::StyledPanel); }

TToolBar::TToolBar(QWidget* parent) : QToolBar(parent) { setMovable(false); }

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this](int) { despachar(OnChange); });
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), texto(new QLabel(this)) {
    setSizeGripEnabled(false);
    texto->setObjectName("lbStatus");
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addWidget(texto, 1);
}

// ---- fonts -----------------------------------------------------------------------------
QFont FonteFormulario() {
    QFont fonte;
    fonte.setFamilies({"MS Sans Serif", "DejaVu Sans", "Sans Serif"});
    fonte.setPointSize(8);
    return fonte;
}

QFont FonteFixa() {
    QFont fonte;
    fonte.setFamilies({"Courier New", "DejaVu Sans Mono", "Monospace"});
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPointSize(9);
    return fonte;
}
