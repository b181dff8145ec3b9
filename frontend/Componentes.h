#pragma once
// The front end's widget layer: the few kinds of control the forms are written
// against, each a thin class over a Qt widget with the behaviour the forms rely
// on. Names follow the forms' habits (T plus the kind; events as OnClick,
// OnExit, OnActivate; properties read with Text(), ItemIndex(), Checked()).
//
// Behaviour the forms depend on, kept here on purpose:
// - every form is created once at start-up, hidden, and lives until the end;
//   Show() brings an open form to the front, Close() only hides it, and
//   closing the main form ends the program;
// - a labelled edit is one control: hiding it hides its label too;
// - in an editable combo box, text typed by the user that was not picked from
//   the list gives ItemIndex() -1 (setting ItemIndex in code fires nothing);
// - in a radio group, setting ItemIndex in code moves the selection and fires
//   OnClick exactly as a click does;
// - an event handler that throws does not end the program: the message is
//   shown in a message box and the program goes on (Application->Despachar);
// - the result pane shows a file whole, read-only, in a fixed-pitch font, and
//   throws EFOpenError when the file cannot be opened.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

using TNotifyEvent = std::function<void()>;

// ---- errors that handlers may raise ----------------------------------------
// Text of the error is what the message box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& mensagem);
    QString Message() const;
};
// A file could not be written or read whole.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
// A file could not be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// ---- message boxes -----------------------------------------------------------
// One modal message box centred on the screen, with the program's title and
// an OK button; returns when the user closes it. Its object name is
// "MensagemTavoram" so that a scripted session can find and answer it.
void ShowMessage(const QString& texto);
// A modal question with the buttons "Sim" and "Não" ("Não" the default);
// true when the user answered "Sim". Object name "PerguntaTavoram".
bool PerguntarSimNao(const QString& texto);

// ---- windows of other programs ------------------------------------------------
// Brings the top-level window `janela` of another program (the terminal the
// engine runs in) to the front and gives it the keyboard: on X11 through the
// window manager's _NET_ACTIVE_WINDOW request, sent on the toolkit's own
// connection when the program is built with xcb, otherwise by xdotool or
// wmctrl when one is installed. Returns false, doing nothing, for window 0,
// off X11 or when no way is at hand.
bool TrazerJanelaParaFrente(quint64 janela);

// ---- application --------------------------------------------------------------
class TForm;

class TApplication {
public:
    QString Title;             // title of message boxes
    TForm* MainForm = nullptr; // the first form created

    // Names the application after Title, sets the forms' font and Brazilian
    // Portuguese as the program's language,
    // with the toolkit's own texts (file dialog, message-box buttons) in
    // Portuguese when its translations are installed (CarregarTraducoes).
    void Initialize();
    // Creates a form hidden; the first form created becomes the main form.
    template <class T>
    void CreateForm(T*& referencia) {
        referencia = new T();
        Registrar(referencia);
    }
    // The same for a form made by `fabrica`, kept in a reference of the base
    // type (the analysis forms, made by their family's factory).
    void CreateForm(TForm*& referencia, TForm* (*fabrica)()) {
        referencia = fabrica();
        Registrar(referencia);
    }
    int Run();          // message loop until the main form closes
    void Terminate();   // ends the message loop
    // Runs one event handler as the message loop does: an exception that
    // escapes is shown in a message box instead of ending the program.
    void Despachar(const TNotifyEvent& manipulador);
    void ShowException(const std::exception& erro);
    // Forms created so far, in order of creation.
    const std::vector<TForm*>& Forms() const { return formularios; }

private:
    void Registrar(TForm* formulario);
    std::vector<TForm*> formularios;
};
inline TApplication* Application = nullptr;

// Installs the toolkit's Brazilian Portuguese translations (qtbase_pt_BR, from
// Debian's qt6-translations-l10n) when they are found; returns whether they
// were. Without them the toolkit's own texts stay in English.
bool CarregarTraducoes();

// ---- forms ---------------------------------------------------------------------
// A top-level window of the program. Closing a form hides it (it keeps its
// controls' contents); closing the main form ends the program.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    QString Caption() const { return windowTitle(); }
    // A form may add to the caption what it works on (its data file).
    virtual void SetCaption(const QString& texto) { setWindowTitle(texto); }
    void Show();   // shows it modeless, or brings it to the front when shown
    // Shows it as Show() does, kept in front of `dono` (the window that opened
    // it) by the window system: the form becomes a dialog-type window whose
    // native window is transient for the owner's (on X11 its WM_TRANSIENT_FOR
    // names the owner's window, which the window manager keeps below it). It
    // keeps its minimise and maximise buttons.
    // With `posicao`, the form opens there (the top left corner of the form
    // inside its frame: a frame not yet drawn has no size to count).
    void ShowOver(QWidget* dono, const QPoint* posicao = nullptr);
    void Close();  // hides it (the main form: ends the program)
    bool Visible() const { return isVisible(); }
    // The form holds choices the user has not yet run (asked before the
    // program closes); none by default.
    virtual bool EscolhasNaoExecutadas() const { return false; }

    TNotifyEvent OnActivate;  // the form became the program's active window

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// ---- controls -------------------------------------------------------------------
// A button with a caption ("&" marks the accelerator) and an optional glyph.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetGlyph(const QIcon& glyph) { setIcon(glyph); }
    void Click() { click(); }
    TNotifyEvent OnClick;
};

// A one-line edit. OnExit fires when the focus moves to another control of
// the program (not when another application or a message box takes it).
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    void SetFocus();
    TNotifyEvent OnExit;

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// An edit with its label on the left; label and edit show and hide together.
class TLabeledEdit : public QWidget {
    Q_OBJECT
public:
    TLabeledEdit(const QString& rotulo, const QString& texto, QWidget* parent = nullptr);
    QLabel* EditLabel() const { return rotulo; }
    TEdit* Edit() const { return edicao; }
    QString Text() const { return edicao->text(); }
    void SetText(const QString& t) { edicao->setText(t); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool v) { setVisible(v); }

private:
    QLabel* rotulo;
    TEdit* edicao;
};

// An editable combo box. ItemIndex() is the picked item, or -1 once the user
// has typed a text of his own (even one equal to an item) or after Clear().
// OnClick fires when the user picks an item from the list, never when code
// sets ItemIndex.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    void Add(const QString& item) { addItem(item); }
    void Clear();  // removes every item and the text
    int Count() const { return count(); }
    QString Item(int i) const { return itemText(i); }
    int ItemIndex() const;
    void SetItemIndex(int i);
    QString Text() const { return currentText(); }
    // When set, the list drops down (without taking the keyboard) as soon as
    // the user types into the box; picking a line of it is picking the item.
    void SetAutoDropDown(bool ligado);
    bool AutoDropDown() const { return autoDropDown; }
    TNotifyEvent OnClick;

private:
    bool digitado = false;  // the edit holds text the user typed
    bool autoDropDown = false;
};

// A framed group of radio buttons laid out in Columns columns. Setting
// ItemIndex in code fires OnClick when the selection moves, as a click does.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& itens, int colunas = 1,
                QWidget* parent = nullptr);
    int ItemIndex() const { return indice; }
    void SetItemIndex(int i);
    int Count() const { return static_cast<int>(botoes.size()); }
    QString Item(int i) const;
    QRadioButton* Botao(int i) const { return botoes.at(static_cast<size_t>(i)); }
    TNotifyEvent OnClick;

private:
    void selecionar(int i);
    QButtonGroup* grupo;
    std::vector<QRadioButton*> botoes;
    int indice = -1;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TCheckBox(const QString& caption, QWidget* parent = nullptr);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool v) { setChecked(v); }
    TNotifyEvent OnClick;
};

// The result pane: a read-only view of a plain-text report in a fixed-pitch
// font, no word wrap, both scroll bars as needed. It keeps the file's bytes
// and the start of each line and draws only the lines in view, so a report of
// tens of megabytes appears at once (a text document of its hundreds of
// thousands of lines takes seconds to build, with the window frozen). The
// user selects with the mouse or Ctrl+A and copies with Ctrl+C or the
// context menu; nothing can be typed into it.
class TRichEdit : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);
    // Replaces the content by the file's text (UTF-8; Latin-1 when the file is
    // not valid UTF-8; CR LF line ends read as LF). Throws EFOpenError when
    // the file cannot be opened, leaving the content as it was. A file of
    // CARGAEMSEGUNDOPLANO bytes or more is read and indexed on a thread of
    // its own: the windows keep painting and moving meanwhile, and the
    // user's clicks and keys of that time are dropped, not queued, so none
    // lands afterwards on a control the loaded report has moved there.
    void LoadFromFile(const QString& caminho);
    static constexpr qint64 CARGAEMSEGUNDOPLANO = 4 << 20;
    // While such a file is read: what the pane shows in its place ("Lendo o
    // relatório ..."); empty otherwise.
    QString MensagemCarga() const { return carregando; }
    void Clear();
    void setPlainText(const QString& texto);
    // The whole content, LF line ends.
    QString Text() const;
    int LineCount() const { return static_cast<int>(inicios.size()) - 1; }
    QString Line(int i) const;  // without its line end
    int LongestLine() const { return largura; }  // in characters
    bool isReadOnly() const { return true; }
    void SelectAll();
    QString SelectedText() const;
    void Copy() const;  // the selection to the clipboard

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Posicao {
        int linha = 0;
        int coluna = 0;
        auto operator<=>(const Posicao&) const = default;
    };
    // The bytes and where each line starts, made off the window's thread
    // when the file is large.
    struct Conteudo {
        QByteArray bytes;
        bool latin1 = false;
        std::vector<qsizetype> inicios{0};
        int largura = 0;
    };
    static Conteudo indexar(QByteArray conteudo, bool comoLatin1);
    void definir(QByteArray conteudo, bool comoLatin1);
    void aplicar(Conteudo conteudo);
    void ajustarBarras();
    int alturaLinha() const;
    int larguraCaractere() const;
    int linhasVisiveis() const;
    Posicao posicaoEm(const QPoint& ponto) const;
    QString decodificar(qsizetype inicio, qsizetype tamanho) const;

    QByteArray bytes;
    // Byte offset where each line starts, and one more entry past the last
    // line (where a next line would start).
    std::vector<qsizetype> inicios{0};
    bool latin1 = false;
    int largura = 0;
    Posicao ancora, cursor;  // the selection runs between them
    QString carregando;      // MensagemCarga
    bool arrastando = false;
};

// The open-file dialog: Execute() shows it modal and returns true when the
// user confirmed a file, whose full name is then in FileName.
class TOpenDialog {
public:
    QString FileName;    // chosen in the dialog when it opens (its folder shown), if set
    QString Title;       // empty: the dialog's own title
    QString InitialDir;  // the folder shown when FileName names none; empty: the dialog's own
    QString Filter;      // name filters separated by ";;", the first in force; empty: every file
    bool Execute(QWidget* parent);
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(const QString& caption, QWidget* parent = nullptr) : QLabel(caption, parent) {}
};

// A picture drawn by the program itself.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(const QPixmap& figura, QWidget* parent = nullptr);
};

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TGroupBox(const QString& caption, QWidget* parent = nullptr) : QGroupBox(caption, parent) {}
};

class TToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent = nullptr);
    void AddButton(TBitBtn* botao) { addWidget(botao); }
};

// A row of tabs above the panes it switches between (the report and the
// second report of the heterogeneous-variance run). OnChange fires when the
// chosen tab changes, by the user or in code.
class TTabControl : public QTabBar {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent = nullptr);
    int TabIndex() const { return currentIndex(); }
    void SetTabIndex(int i) { setCurrentIndex(i); }
    TNotifyEvent OnChange;
};

// A status bar holding one text that stays until it is changed (a passing
// message of a menu or tool tip does not wipe it).
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    QString Text() const { return texto->text(); }
    void SetText(const QString& t) { texto->setText(t); }

private:
    QLabel* texto;
};

// A text file's bytes as text: UTF-8, or Latin-1 when they are not valid
// UTF-8 (files written on older systems).
QString DecodificarTexto(const QByteArray& bytes);

// The fonts of the forms: the dialog face at 8 points and the fixed-pitch face
// of the result pane at 9 points (with fallbacks where those faces are missing).
QFont FonteFormulario();
QFont FonteFixa();
