#include "Componentes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringDecoder>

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

// ---- application -------------------------------------------------------------------
void TApplication::Initialize() {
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

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(FonteFixa());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TRichEdit::LoadFromFile(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QString::fromUtf8("Não foi possível abrir o arquivo %1 (%2)")
                              .arg(caminho, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);
    texto.remove(QChar('\r'));
    setPlainText(texto);
}

bool TOpenDialog::Execute(QWidget* parent) {
    QFileDialog dialogo(parent, Title);
    dialogo.setObjectName("odArquivo");
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!FileName.isEmpty()) dialogo.selectFile(FileName);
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
