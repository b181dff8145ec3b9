#include "FormularioAnalise.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ColunasModelo.h"
#include "Constantes.h"
#include "Despacho.h"
#include "dados/EntradaDados.h"
#include "TavoramFrm.h"
#include "Verificacoes.h"

namespace {

// The emphasis of the notices beside a report: bold, dark red; the lines
// that warn are in the same red.
constexpr const char* COR_AVISO = "#b00000";
QString destaque(const QString& html) { return QString("<b><font color=\"%1\">").arg(COR_AVISO) + html + "</font></b>"; }

// The model has a heterogeneous-variance run (record 23 "S"): a column of
// its row in the engine's catalogue, which the front end reads as the engine
// does.
bool temSegundaExecucao(int modelo) { return !DESPACHO::modelo(modelo).segunda.vazio(); }

}  // namespace

int LinhaModelo::Modelo() const { return QString::fromUtf8(linha, 3).toInt(); }

bool LinhaModelo::Mostra(int k) const {
    for (int i = 0; i <= k; ++i)
        if (edicoes[i] == '\0') return false;
    return edicoes[k] == 'x';
}

TfrmAnalise::TfrmAnalise(const QString& nomeFormulario, const CatalogoModelos& catalogo)
    : Catalogo(catalogo) {
    setObjectName(nomeFormulario);
    legenda = QString::fromUtf8(NOMEPRODUTO);
    setWindowTitle(legenda);

    // Tool bar.
    tbFerramentas = new TToolBar(this);
    bbExecutar = new TBitBtn("Executar", this);
    bbExecutar->setObjectName("bbExecutar");
    bbExecutar->SetGlyph(style()->standardIcon(QStyle::SP_MediaPlay));
    // One button closes the form: it hides it and the main window is there
    // (the main window's "Sair" is the one that ends the program).
    bbVoltar = new TBitBtn("&Voltar", this);
    bbVoltar->setObjectName("bbVoltar");
    bbVoltar->SetGlyph(style()->standardIcon(QStyle::SP_ArrowBack));
    tbFerramentas->AddButton(bbExecutar);
    tbFerramentas->AddButton(bbVoltar);
    // The main window's convergence criterion, which an open form covers
    // (the window manager keeps the form in front of it): chosen here too.
    tbFerramentas->addSeparator();
    auto* convergencia = new QLabel(QString::fromUtf8("  Convergência:"), this);
    tbFerramentas->addWidget(convergencia);
    rgConvergencia = new TRadioGroup(QString(), {"Deviance", "Herdabilidades"}, 2, this);
    rgConvergencia->setObjectName("rgConvergencia");
    // No box around it: the tool bar keeps the height of its buttons, so
    // the tallest form still fits a 768-pixel screen.
    rgConvergencia->setFlat(true);
    rgConvergencia->setStyleSheet("QGroupBox { border: 0; margin: 0; padding: 0; }");
    if (rgConvergencia->layout()) rgConvergencia->layout()->setContentsMargins(0, 0, 0, 0);
    rgConvergencia->SetItemIndex(1);
    rgConvergencia->setToolTip(QString::fromUtf8(
        "O critério de parada das iterações do REML, o mesmo da janela principal (\"Convergência\"), para todas "
        "as análises: Deviance, a mudança da deviance de uma iteração para a seguinte; Herdabilidades, a maior "
        "mudança de uma proporção de variância. A iteração para quando essa mudança fica abaixo da \"Taxa de "
        "Erro\"."));
    convergencia->setToolTip(rgConvergencia->toolTip());
    tbFerramentas->addWidget(rgConvergencia);

    // Top panel: data file, design and model.
    pnlSuperior = new TPanel(this);
    edArquivo = new TLabeledEdit("Arquivo", "", pnlSuperior);
    edArquivo->setObjectName("edArquivo");
    bbArquivo = new TBitBtn("...", pnlSuperior);
    bbArquivo->setObjectName("bbArquivo");
    QStringList itens;
    for (const Delineamento& d : Catalogo) itens << QString::fromUtf8(d.item);
    rgDelineamentoExperimental =
        new TRadioGroup(QString::fromUtf8("Delineamento Experimental"), itens, 2, pnlSuperior);
    rgDelineamentoExperimental->setObjectName("rgDelineamentoExperimental");
    rgDelineamentoExperimental->SetItemIndex(0);
    lbModelo = new QLabel("Modelo", pnlSuperior);
    cbModelo = new TComboBox(pnlSuperior);
    cbModelo->setObjectName("cbModelo");
    cbModelo->setMinimumContentsLength(60);
    lbModelo->setBuddy(cbModelo);
    // Under the file name, the columns the chosen model reads from it.
    lbColunas = new QLabel(pnlSuperior);
    lbColunas->setObjectName("lbColunas");
    lbColunas->setWordWrap(true);
    lbColunas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* topo = new QGridLayout(pnlSuperior);
    topo->addWidget(edArquivo, 0, 0, 1, 2);
    topo->addWidget(bbArquivo, 0, 2);
    topo->addWidget(lbColunas, 1, 0, 1, 3);
    topo->addWidget(rgDelineamentoExperimental, 2, 0, 1, 3);
    topo->addWidget(lbModelo, 3, 0);
    topo->addWidget(cbModelo, 3, 1, 1, 2);
    topo->setColumnStretch(1, 1);

    // Parameter panel.
    pnlParametros = new TPanel(this);
    edNumVariaveis = new TLabeledEdit(QString::fromUtf8("Número de Variáveis"), "1", pnlParametros);
    edNumVariaveis->setObjectName("edNumVariaveis");
    edVariavel = new TLabeledEdit(QString::fromUtf8("Ordem da Variável a ser Analisada"), "1", pnlParametros);
    edVariavel->setObjectName("edVariavel");
    lbValoresIniciais = new QLabel(QString::fromUtf8("Valores Iniciais dos Parâmetros"), pnlParametros);
    QFont negrito = lbValoresIniciais->font();
    negrito.setBold(true);
    lbValoresIniciais->setFont(negrito);
    ed_h2 = new TLabeledEdit("h2", "0.1", pnlParametros);
    ed_h2->setObjectName("ed_h2");
    ed_c2 = new TLabeledEdit("c2", "0.1", pnlParametros);
    ed_c2->setObjectName("ed_c2");
    ed_c21 = new TLabeledEdit("c21", "0.1", pnlParametros);
    ed_c21->setObjectName("ed_c21");
    ed_c22 = new TLabeledEdit("c22", "0.1", pnlParametros);
    ed_c22->setObjectName("ed_c22");
    ed_c23 = new TLabeledEdit("c23", "0.1", pnlParametros);
    ed_c23->setObjectName("ed_c23");
    ed_c24 = new TLabeledEdit("c24", "0.1", pnlParametros);
    ed_c24->setObjectName("ed_c24");
    rgREML_BLUP = new TRadioGroup("", {"REML/BLUP", "BLUP"}, 2, pnlParametros);
    rgREML_BLUP->setObjectName("rgREML_BLUP");
    rgREML_BLUP->SetItemIndex(0);
    rgConsiderarZeros = new TRadioGroup("Considerar Zeros", {"Sim", QString::fromUtf8("Não")}, 2, pnlParametros);
    rgConsiderarZeros->setObjectName("rgConsiderarZeros");
    rgConsiderarZeros->SetItemIndex(1);
    edTaxaErro = new TLabeledEdit("Taxa de Erro", "0.00001", pnlParametros);
    edTaxaErro->setObjectName("edTaxaErro");
    edVf = new TLabeledEdit(QString::fromUtf8("Var. Fenotípica"), "", pnlParametros);
    edVf->setObjectName("edVf");
    chbBLUP_Heterogeneo = new TCheckBox("BLUP-HET", pnlParametros);
    chbBLUP_Heterogeneo->setObjectName("chbBLUP_Heterogeneo");
    lbBLUPHet = new QLabel(pnlParametros);
    lbBLUPHet->setObjectName("lbBLUPHet");
    lbBLUPHet->setWordWrap(true);
    lbBLUPHet->setVisible(false);

    auto* parametros = layoutParametros = new QVBoxLayout(pnlParametros);
    // Compact, so the tallest panel fits a 768-pixel screen.
    parametros->setSpacing(3);
    const std::vector<TLabeledEdit*> edicoes = {edNumVariaveis, edVariavel, ed_h2, ed_c2, ed_c21,
                                                ed_c22, ed_c23, ed_c24, edTaxaErro, edVf};
    int larguraRotulo = 0;
    for (auto* e : edicoes) larguraRotulo = std::max(larguraRotulo, e->EditLabel()->sizeHint().width());
    for (auto* e : edicoes) {
        e->EditLabel()->setFixedWidth(larguraRotulo);
        e->Edit()->setFixedWidth(90);
    }
    parametros->addWidget(edNumVariaveis);
    parametros->addWidget(edVariavel);
    parametros->addSpacing(8);
    parametros->addWidget(lbValoresIniciais);
    for (auto* e : {ed_h2, ed_c2, ed_c21, ed_c22, ed_c23, ed_c24}) {
        parametros->addWidget(e);
        // The heading stands only over a starting value shown (eventFilter).
        e->installEventFilter(this);
    }
    parametros->addWidget(rgREML_BLUP);
    parametros->addWidget(rgConsiderarZeros);
    parametros->addWidget(edTaxaErro);
    parametros->addWidget(edVf);
    parametros->addWidget(chbBLUP_Heterogeneo);
    parametros->addWidget(lbBLUPHet);
    parametros->addStretch(1);

    reResultados = new TRichEdit(this);
    reResultados->setObjectName("reResultados");
    reResultadosHet = new TRichEdit(this);
    reResultadosHet->setObjectName("reResultadosHet");
    reResultadosHet->setVisible(false);
    tcRelatorios = new TTabControl(this);
    tcRelatorios->setObjectName("tcRelatorios");
    tcRelatorios->addTab(QString::fromUtf8("Relatório"));
    tcRelatorios->addTab(QString::fromUtf8("BLUP-HET (variâncias heterogêneas)"));
    tcRelatorios->setVisible(false);
    // Boxed notices above the report, hidden until there is one to give.
    auto quadro = [this](const char* nome) {
        auto* rotulo = new QLabel(this);
        rotulo->setObjectName(nome);
        rotulo->setWordWrap(true);
        rotulo->setTextFormat(Qt::RichText);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rotulo->setFrameShape(QFrame::Box);
        rotulo->setStyleSheet("QLabel { border: 2px solid #b00000; padding: 4px; }");
        rotulo->setVisible(false);
        return rotulo;
    };
    // A run that did not complete: its message over the last good report.
    lbFalha = quadro("lbFalha");
    // The result shown is not the current choice's.
    lbUltimaExecucao = quadro("lbUltimaExecucao");
    lbUltimaExecucao->setTextFormat(Qt::PlainText);
    // A warning whose cause makes every value of the report wrong (the
    // fields the model does not read: a decimal comma).
    lbAvisoGrave = quadro("lbAvisoGrave");
    pnlAvisos = new QWidget(this);
    pnlAvisos->setObjectName("pnlAvisos");
    lbAvisos = new QLabel(pnlAvisos);
    lbAvisos->setObjectName("lbAvisos");
    lbAvisos->setWordWrap(true);
    lbAvisos->setTextFormat(Qt::RichText);
    reAvisos = new QPlainTextEdit(pnlAvisos);
    reAvisos->setObjectName("reAvisos");
    reAvisos->setReadOnly(true);
    reAvisos->setFont(FonteFixa());
    // A warning is read whole: its lines wrap at the pane's width.
    reAvisos->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    reAvisos->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    reAvisos->viewport()->installEventFilter(this);
    // The folded pivot lines, one click away.
    bbLinhasFatoracao = new QPushButton(pnlAvisos);
    bbLinhasFatoracao->setObjectName("bbLinhasFatoracao");
    bbLinhasFatoracao->setCheckable(true);
    bbLinhasFatoracao->setVisible(false);
    connect(bbLinhasFatoracao, &QPushButton::toggled, this, [this] { PreencherAvisos(); });
    auto* avisos = new QVBoxLayout(pnlAvisos);
    avisos->setContentsMargins(0, 0, 0, 0);
    avisos->addWidget(lbAvisos);
    avisos->addWidget(reAvisos);
    avisos->addWidget(bbLinhasFatoracao, 0, Qt::AlignLeft);
    pnlAvisos->setVisible(false);
    lbSaidas = new QLabel(this);
    lbSaidas->setObjectName("lbSaidas");
    lbSaidas->setWordWrap(true);
    lbSaidas->setTextFormat(Qt::RichText);
    lbSaidas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSaidas->setVisible(false);
    sbStatus = new TStatusBar(this);
    sbStatus->setObjectName("sbStatus");

    auto* resultado = new QVBoxLayout;
    resultado->addWidget(lbUltimaExecucao);
    resultado->addWidget(lbFalha);
    resultado->addWidget(lbAvisoGrave);
    resultado->addWidget(tcRelatorios);
    resultado->addWidget(reResultados, 1);
    resultado->addWidget(reResultadosHet, 1);
    resultado->addWidget(pnlAvisos);
    resultado->addWidget(lbSaidas);
    auto* meio = new QHBoxLayout;
    meio->addWidget(pnlParametros);
    meio->addLayout(resultado, 1);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->addWidget(tbFerramentas);
    coluna->addWidget(pnlSuperior);
    coluna->addLayout(meio, 1);
    coluna->addWidget(sbStatus);

    // Handlers, wired once the start values are set.
    OnActivate = [this] { FormActivate(); };
    bbExecutar->OnClick = [this] { bbExecutarClick(); };
    bbVoltar->OnClick = [this] { bbVoltarClick(); };
    // The column line follows the number of traits as it is typed.
    connect(edNumVariaveis->Edit(), &QLineEdit::textChanged, this, [this] { MostrarColunas(); });
    connect(cbModelo, &QComboBox::currentTextChanged, this, [this] { MostrarColunas(); });
    // The number of traits follows the data file and the model chosen (the
    // file's columns less the model's); the user may still type another.
    connect(edArquivo->Edit(), &QLineEdit::textChanged, this, [this] {
        NumVariaveisDoArquivo();
        AtualizarTitulo();
    });
    connect(cbModelo, &QComboBox::currentTextChanged, this, [this] { NumVariaveisDoArquivo(); });
    // Whose result the pane shows, as the model and the data file change.
    connect(cbModelo, &QComboBox::currentTextChanged, this, [this] { MarcarUltimaExecucao(); });
    connect(edArquivo->Edit(), &QLineEdit::textChanged, this, [this] { MarcarUltimaExecucao(); });
    bbArquivo->OnClick = [this] { bbArquivoClick(); };
    rgDelineamentoExperimental->OnClick = [this] { rgDelineamentoExperimentalClick(); };
    cbModelo->OnClick = [this] { cbModeloClick(); };
    rgREML_BLUP->OnClick = [this] { rgREML_BLUPClick(); };
    // One criterion: a choice here is the main window's choice.
    rgConvergencia->OnClick = [this] {
        if (frmTavoram)
            frmTavoram->rgErro->SetItemIndex(rgConvergencia->ItemIndex());
        else
            ExecCmd::CriterioConvergencia = rgConvergencia->ItemIndex() == 0 ? "D" : "L";
    };
    tcRelatorios->OnChange = [this] {
        reResultados->setVisible(tcRelatorios->TabIndex() != 1);
        reResultadosHet->setVisible(tcRelatorios->TabIndex() == 1);
    };

    FormCreate();
    const QScreen* tela = QGuiApplication::primaryScreen();
    resize(TamanhoInicial(tela ? tela->availableGeometry() : QRect(0, 0, 1366, 768)));
}

QSize TfrmAnalise::TamanhoInicial(const QRect& areaLivre) const {
    // What the window's frame takes beside and above the client area.
    constexpr int MOLDURALADOS = 16, MOLDURATITULO = 40;
    constexpr int COLUNASRELATORIO = 120, ALTURA = 700;
    const int caractere = QFontMetrics(reResultados->font()).horizontalAdvance(QLatin1Char('0'));
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize minimo = minimumSizeHint();
    const int largura = pnlParametros->sizeHint().width() + COLUNASRELATORIO * caractere + barra + 40;
    return {std::max(minimo.width(), std::min(largura, areaLivre.width() - MOLDURALADOS)),
            std::max(minimo.height(), std::min(ALTURA, areaLivre.height() - MOLDURATITULO))};
}

TLabeledEdit* TfrmAnalise::AdicionarEdicao(const char* nome, const char* rotulo) {
    auto* edicao = new TLabeledEdit(QString::fromUtf8(rotulo), "", pnlParametros);
    edicao->setObjectName(nome);
    edicao->EditLabel()->setFixedWidth(edVf->EditLabel()->minimumWidth());
    edicao->Edit()->setFixedWidth(90);
    const int depois = EdicoesExtras.empty() ? layoutParametros->indexOf(edVf)
                                             : layoutParametros->indexOf(EdicoesExtras.back());
    layoutParametros->insertWidget(depois + 1, edicao);
    edicao->SetVisible(false);  // until a model shows it
    EdicoesExtras.push_back(edicao);
    return edicao;
}

std::vector<int> TfrmAnalise::Modelos() const {
    std::vector<int> modelos;
    for (const Delineamento& d : Catalogo)
        for (const LinhaModelo& l : d.modelos)
            if (std::find(modelos.begin(), modelos.end(), l.Modelo()) == modelos.end()) modelos.push_back(l.Modelo());
    return modelos;
}

void TfrmAnalise::SetCaption(const QString& texto) {
    legenda = texto;
    AtualizarTitulo();
}

void TfrmAnalise::AtualizarTitulo() {
    // The caption names the data file, so each window on screen says which
    // trial it is about.
    const QString nome = QFileInfo(ExecCmd::SemBrancosNoFim(edArquivo->Text()).trimmed()).fileName();
    setWindowTitle(nome.isEmpty() ? legenda : legenda + " - " + nome);
}

void TfrmAnalise::FormCreate() {
    edVf->SetVisible(false);
    cbModelo->Clear();
}

void TfrmAnalise::FormActivate() {
    // The criterion as it stands now, chosen in the main window or another form.
    rgConvergencia->SetItemIndex(ExecCmd::CriterioConvergencia.startsWith('D', Qt::CaseInsensitive) ? 0 : 1);
    if (edArquivo->Text().trimmed().isEmpty() && !ExecCmd::ArquivoDados.isEmpty()) {
        // A file chosen in another form is no choice left unrun in this one.
        const bool guardadas = ativado && EstadoEscolhas() == escolhasGuardadas;
        edArquivo->SetText(ExecCmd::ArquivoDados);
        if (guardadas) escolhasGuardadas = EstadoEscolhas();
    }
    if (ativado) return;
    ativado = true;
    PrimeiraAtivacao();
    MostrarColunas();
    escolhasGuardadas = EstadoEscolhas();
}

QString TfrmAnalise::EstadoEscolhas() const {
    QStringList estado;
    for (const TLabeledEdit* e : findChildren<TLabeledEdit*>()) estado << e->objectName() + "=" + e->Text();
    // The convergence criterion is the main window's, not a choice of the form.
    for (const TRadioGroup* g : findChildren<TRadioGroup*>())
        if (g != rgConvergencia) estado << g->objectName() + "=" + QString::number(g->ItemIndex());
    for (const TCheckBox* c : findChildren<TCheckBox*>()) estado << c->objectName() + "=" + (c->Checked() ? "1" : "0");
    estado << "cbModelo=" + cbModelo->Text();
    return estado.join('\n');
}

bool TfrmAnalise::EscolhasNaoExecutadas() const { return ativado && EstadoEscolhas() != escolhasGuardadas; }

void TfrmAnalise::PrimeiraAtivacao() { rgDelineamentoExperimentalClick(); }

namespace {
// The widgets of a layout that Tab may reach, in the order it draws them: a
// box's items in turn, a grid's row by row and left to right, each widget
// with a layout of its own (a labelled edit, a radio group, a panel) by its
// parts.
void emOrdemDesenhada(QLayout* layout, std::vector<QWidget*>& campos) {
    struct Item {
        int linha, coluna;
        QLayoutItem* item;
    };
    std::vector<Item> itens;
    auto* grade = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int linha = i, coluna = 0, linhas, colunas;
        if (grade) grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        itens.push_back({linha, coluna, layout->itemAt(i)});
    }
    std::ranges::stable_sort(itens, {}, [](const Item& i) { return std::pair(i.linha, i.coluna); });
    for (const Item& i : itens) {
        if (QWidget* w = i.item->widget()) {
            if (w->layout()) emOrdemDesenhada(w->layout(), campos);
            else if (w->focusPolicy() & Qt::TabFocus) campos.push_back(w);
        } else if (QLayout* sub = i.item->layout()) {
            emOrdemDesenhada(sub, campos);
        }
    }
}
}  // namespace

void TfrmAnalise::OrdenarTabulacao() {
    std::vector<QWidget*> campos;
    emOrdemDesenhada(layout(), campos);
    for (size_t i = 1; i < campos.size(); ++i) QWidget::setTabOrder(campos[i - 1], campos[i]);
}

void TfrmAnalise::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    if (e->spontaneous()) return;
    OrdenarTabulacao();
    FormActivate();
    // The form opens on its data file: what the user types first goes there,
    // in place of the name offered (selected whole), and Tab goes on from it.
    edArquivo->Edit()->setFocus(Qt::OtherFocusReason);
    edArquivo->Edit()->selectAll();
}

void TfrmAnalise::bbArquivoClick() {
    // In the folder of the data file named, that file chosen.
    odArquivo.InitialDir = PastaDosDados();
    const QFileInfo atual(edArquivo->Text().trimmed());
    odArquivo.FileName = atual.isFile() ? atual.absoluteFilePath() : QString();
    odArquivo.Filter = FILTRODADOS;
    if (!odArquivo.Execute(this)) return;
    edArquivo->SetText(odArquivo.FileName);
    ExecCmd::ArquivoDados = edArquivo->Text();
}

void TfrmAnalise::rgDelineamentoExperimentalClick() {
    chbBLUP_Heterogeneo->setVisible(false);
    lbBLUPHet->setVisible(false);
    cbModelo->Clear();
    const int d = rgDelineamentoExperimental->ItemIndex();
    if (d >= 0 && d < static_cast<int>(Catalogo.size())) {
        const Delineamento& delineamento = Catalogo[static_cast<size_t>(d)];
        for (const LinhaModelo& l : delineamento.modelos) cbModelo->Add(QString::fromUtf8(l.linha));
        if (delineamento.blupHeterogeneo) chbBLUP_Heterogeneo->setVisible(true);
    }
    if (cbModelo->Count() == 0) {
        cbModelo->SetItemIndex(-1);
        return;
    }
    cbModelo->SetItemIndex(0);
    cbModeloClick();
}

const LinhaModelo* TfrmAnalise::LinhaDe(int delineamento, int indice) const {
    if (Catalogo.empty()) return nullptr;
    if (delineamento < 0 || delineamento >= static_cast<int>(Catalogo.size()))
        return Catalogo.front().modelos.empty() ? nullptr : &Catalogo.front().modelos.front();
    const auto& modelos = Catalogo[static_cast<size_t>(delineamento)].modelos;
    if (modelos.empty()) return nullptr;
    if (indice < 0 || indice >= static_cast<int>(modelos.size())) {
        const int reserva = Catalogo[static_cast<size_t>(delineamento)].reserva;
        return reserva >= 0 && reserva < static_cast<int>(modelos.size()) ? &modelos[static_cast<size_t>(reserva)]
                                                                            : &modelos.front();
    }
    return &modelos[static_cast<size_t>(indice)];
}

int TfrmAnalise::ModeloDe(int delineamento, int indice) const {
    const LinhaModelo* linha = LinhaDe(delineamento, indice);
    return linha ? linha->Modelo() : 0;
}

void TfrmAnalise::cbModeloClick() {
    const int d = rgDelineamentoExperimental->ItemIndex();
    const int i = cbModelo->ItemIndex();
    Modelo = ModeloDe(d, i);
    const LinhaModelo* linha = LinhaDe(d, i);
    if (!linha) return;
    TLabeledEdit* const edicoes[] = {ed_h2, ed_c2, ed_c21, ed_c22, ed_c23, ed_c24};
    for (int k = 0; k < 6; ++k) edicoes[k]->SetVisible(linha->Mostra(k));
    for (size_t k = 0; k < EdicoesExtras.size(); ++k)
        EdicoesExtras[k]->SetVisible(linha->Mostra(6 + static_cast<int>(k)));
    if (linha->Mostra(0)) ed_h2->EditLabel()->setText("h2");
    // Where the design offers the heterogeneous-variance run, a model that
    // has none greys the box, unticked, and says so.
    const bool segunda = temSegundaExecucao(Modelo);
    chbBLUP_Heterogeneo->setEnabled(segunda);
    if (!segunda) chbBLUP_Heterogeneo->SetChecked(false);
    lbBLUPHet->setText(segunda ? QString()
                               : QString::fromUtf8("O modelo %1 não tem a execução BLUP-HET.").arg(Modelo, 3, 10, QChar('0')));
    lbBLUPHet->setVisible(!segunda && !chbBLUP_Heterogeneo->isHidden());
    AtualizarDicas();
    MostrarColunas();
}

int TfrmAnalise::NumVariaveisColunas() const {
    bool completo = false;
    const int n = ExecCmd::LerInteiro(edNumVariaveis->Text(), &completo);
    return completo && n >= 1 && n <= 20 ? n : 1;
}

void TfrmAnalise::MostrarColunas() {
    // The model the list's line runs, also before its handler ran.
    const int modelo = ModeloDe(rgDelineamentoExperimental->ItemIndex(), cbModelo->ItemIndex());
    const QStringList colunas = ColunasModelo::Colunas(modelo, NumVariaveisColunas());
    lbColunas->setVisible(!colunas.isEmpty());
    lbColunas->setText(colunas.isEmpty() ? QString()
                                         : QString::fromUtf8("Colunas do arquivo (modelo %1): %2")
                                               .arg(modelo, 3, 10, QChar('0'))
                                               .arg(colunas.join(", ")));
}

void TfrmAnalise::rgREML_BLUPClick() { edVf->SetVisible(rgREML_BLUP->ItemIndex() == 1); }

void TfrmAnalise::Recusar(const TLabeledEdit* edicao, const QString& motivo) {
    const QString campo = RotuloDe(edicao);
    recusas.push_back({edicao, QString::fromUtf8("O campo \"%1\" %2; ele contém \"%3\".").arg(campo, motivo, edicao->Text())});
}

double TfrmAnalise::ValorEdicao(const TLabeledEdit* edicao) {
    if (!edicao->Visible()) return 0.0;
    if (edicao->Text().trimmed().isEmpty()) return 0.0;
    return ValorObrigatorio(edicao);
}

double TfrmAnalise::ValorObrigatorio(const TLabeledEdit* edicao) {
    bool completo = false;
    const double valor = ExecCmd::LerReal(edicao->Text(), &completo);
    if (completo && std::isfinite(valor)) return valor;
    Recusar(edicao, QString::fromUtf8("deve conter um número, como 0,3 ou 0.3"));
    return 0.0;
}

int TfrmAnalise::InteiroEdicao(const TLabeledEdit* edicao) {
    bool completo = false;
    const int valor = ExecCmd::LerInteiro(edicao->Text(), &completo);
    if (completo) return valor;
    Recusar(edicao, QString::fromUtf8("deve conter um número inteiro"));
    return 0;
}

void TfrmAnalise::LimparResultado() {
    reResultados->Clear();
    reResultadosHet->Clear();
    tcRelatorios->SetTabIndex(0);
    tcRelatorios->setVisible(false);
    lbFalha->setVisible(false);
    lbFalha->clear();
    lbAvisoGrave->setVisible(false);
    lbAvisoGrave->clear();
    pnlAvisos->setVisible(false);
    lbAvisos->clear();
    reAvisos->clear();
    painelAvisos = {};
    bbLinhasFatoracao->setVisible(false);
    lbSaidas->setVisible(false);
    lbSaidas->clear();
    sbStatus->SetText({});
}

void TfrmAnalise::bbExecutarClick() {
    // 2. The model as the controls stand now (the pane is emptied once the
    // run passed the form's checks).
    recusas.clear();
    AvisosFormulario.clear();
    cbModeloClick();

    // 3-4. The values of the run.
    ExecCmd::ValoresParametros v;
    v.arquivoDados = edArquivo->Text();
    v.modelo = Modelo;
    v.zeros = rgConsiderarZeros->ItemIndex() == 0 ? "S" : "N";
    v.metodo = rgREML_BLUP->ItemIndex() == 0 ? "R" : "B";
    v.blupHeterogeneo =
        !chbBLUP_Heterogeneo->isHidden() && chbBLUP_Heterogeneo->isEnabled() && chbBLUP_Heterogeneo->Checked() ? "S" : "N";
    v.numVariaveis = InteiroEdicao(edNumVariaveis);
    v.variavel = InteiroEdicao(edVariavel);
    v.h2 = ValorEdicao(ed_h2);
    v.c2 = ValorEdicao(ed_c2);
    v.c21 = ValorEdicao(ed_c21);
    v.c22 = ValorEdicao(ed_c22);
    v.c23 = ValorEdicao(ed_c23);
    v.c24 = ValorEdicao(ed_c24);
    v.varFenotipica = ValorEdicao(edVf);
    v.taxaErro = ValorObrigatorio(edTaxaErro);
    v.arquivoPedigree = " ";
    CompletarValores(v);
    // Predictions from given proportions need the phenotypic variance.
    const bool vfRecusada = std::ranges::any_of(recusas, [this](const Recusa& r) { return r.campo == edVf; });
    if (v.metodo == "B" && !(v.varFenotipica > 0.0) && !vfRecusada)
        recusas.push_back({edVf, QString::fromUtf8("Com o método \"BLUP\", o campo \"%1\" deve conter a variância "
                                                   "fenotípica, um número positivo; ele contém \"%2\".")
                                     .arg(edVf->EditLabel()->text(), edVf->Text())});

    Executar(v, v.variavel);
}

void TfrmAnalise::CompletarValores(ExecCmd::ValoresParametros&) {}

void TfrmAnalise::PreencherListaFixa() {
    cbModelo->Clear();
    if (!Catalogo.empty())
        for (const LinhaModelo& l : Catalogo.front().modelos) cbModelo->Add(QString::fromUtf8(l.linha));
    if (cbModelo->Count() > 0) cbModelo->SetItemIndex(0);
}

void TfrmAnalise::Executar(const ExecCmd::ValoresParametros& valores, int variavelRelatorio, bool verificarVariavel) {
    // The engine's messages name the form's fields; the terminal, the analysis.
    ExecCmd::ValoresParametros v = valores;
    v.campos = CamposDosRegistros();
    v.titulo = TituloExecucao(v);
    try {
        ExecutarEtapas(v, variavelRelatorio, verificarVariavel);
    } catch (const std::exception& erro) {
        if (!Application) throw;
        Application->ShowException(erro);
    }
}

void TfrmAnalise::ExecutarEtapas(const ExecCmd::ValoresParametros& v, int variavelRelatorio,
                                 bool verificarVariavel) {
    // A run that cannot be sent is refused before anything is written: a
    // field that is not a number, then the main window's factor, the data
    // file and the trait.
    const std::vector<Recusa> recusados = std::exchange(recusas, {});
    if (!recusados.empty()) {
        QStringList mensagens;
        for (const Recusa& r : recusados) mensagens << r.mensagem;
        ShowMessage(mensagens.join("\n\n"));
        return;
    }
    if (frmTavoram && !frmTavoram->FatorAceleracaoAceito()) return;
    QStringList problemas = {ExecCmd::VerificarArquivoDados(v.arquivoDados), ExecCmd::VerificarNomeArquivo(v.arquivoDados)};
    if (problemas.join("").isEmpty()) problemas << ExecCmd::VerificarArquivoExiste(v.arquivoDados);
    // What the engine would refuse, or warn of, said with the form's fields.
    problemas << Verificacoes::VerificarPedigree(v.modelo, v.arquivoPedigree, RotuloPedigree());
    if (verificarVariavel) {
        problemas << Verificacoes::VerificarNumVariaveis(v.arquivoDados, v.modelo, v.numVariaveis, RotuloDe(edNumVariaveis));
        problemas << ExecCmd::VerificarVariavel(v.numVariaveis, v.variavel);
    }
    // A value the engine's parameter read refuses (a proportion out of
    // range, a tolerance of 0): refused here by the same rules.
    problemas << Verificacoes::VerificarValores(v, v.campos);
    for (const QString& problema : problemas) {
        if (!problema.isEmpty()) {
            ShowMessage(problema);
            return;
        }
    }

    // 1, 5. The run goes: the pane is emptied. The earlier outputs stay
    // where they are: the engine replaces them only when the run completes,
    // all together, and a run that completes leaves none of the trait's
    // outputs beside its own that it did not write.
    LimparResultado();
    modeloExecutado = v.modelo;
    arquivoExecutado = v.arquivoDados;
    MarcarUltimaExecucao();
    // The file run is the one the other forms offer next, typed or picked.
    ExecCmd::ArquivoDados = v.arquivoDados;
    const ExecCmd::SaidasGuardadas guardadas = ExecCmd::RecolocarSaidasGuardadas(v.arquivoDados, v.arquivoPedigree);
    ExecCmd::SaidasExecucao saidas(v.arquivoDados, variavelRelatorio, v.arquivoPedigree);

    // 6-7. Parameter file, engine run and wait; the choices are then kept in
    // the parameter file.
    const bool completou = ExecCmd::GravarParametros(v, &saidas);
    escolhasGuardadas = EstadoEscolhas();
    const QString relatorio = ExecCmd::NomeResultado(v.arquivoDados, variavelRelatorio);
    if (!completou) {
        MostrarFalha(relatorio, ExecCmd::RelatorioSegundaExecucao(v.arquivoDados, variavelRelatorio));
        MostrarSaidas(saidas, guardadas);
        return;
    }

    // 8. The report of the data file that was sent (with the second report
    // of the heterogeneous-variance run), and what the run said.
    MostrarRelatorios(relatorio,
                      v.blupHeterogeneo == "S" ? ExecCmd::NomeRelatorioHet(v.arquivoDados, variavelRelatorio) : QString(),
                      "Relatório: %1");
    // The REML iterations ran: the model's solution path, and the method.
    MostrarAvisos(v.metodo == "R" && DESPACHO::modelo(v.modelo).caminhoREML());
    MostrarSaidas(saidas, guardadas);
}

void TfrmAnalise::MostrarSaidas(const ExecCmd::SaidasExecucao& saidas, const ExecCmd::SaidasGuardadas& guardadas) {
    auto nomes = [](const QStringList& caminhos) {
        QStringList n;
        for (const QString& c : caminhos) n << QFileInfo(c).fileName();
        return n.join(", ").toHtmlEscaped();
    };
    QStringList linhas;
    // A completed run: what it wrote, removed and left.
    if (!saidas.Escritas().isEmpty() || !saidas.Removidas().isEmpty() || !saidas.Mantidas().isEmpty()) {
        const QString pasta =
            QFileInfo((saidas.Escritas() + saidas.Removidas() + saidas.Mantidas()).front()).absolutePath();
        linhas << QString::fromUtf8("Arquivos gravados por esta execução (em %1): %2.")
                      .arg(pasta.toHtmlEscaped(), saidas.Escritas().isEmpty() ? "-" : nomes(saidas.Escritas()));
        if (!saidas.Removidas().isEmpty())
            linhas << QString::fromUtf8("Removidos (de uma execução anterior deste arquivo de dados, não gravados "
                                        "por esta): %1.")
                          .arg(nomes(saidas.Removidas()));
        if (!saidas.Mantidas().isEmpty())
            linhas << QString::fromUtf8("Não gravados por esta execução (de uma execução anterior ou de outra "
                                        "análise), mantidos: %1.")
                          .arg(nomes(saidas.Mantidas()));
    }
    // Held copies an earlier version left: those put back at their names
    // that this run did not write over (so the files at the names are not
    // all of one run), and those that stay where they are, by folder.
    QStringList recolocadas;
    for (const QString& r : guardadas.recolocadas)
        if (!saidas.Escritas().contains(r)) recolocadas << r;
    if (!recolocadas.isEmpty())
        linhas << QString::fromUtf8("Cópias guardadas por uma versão anterior do programa, devolvidas aos seus nomes "
                                    "na pasta %1: %2.")
                      .arg(QFileInfo(recolocadas.front()).absolutePath().toHtmlEscaped(), nomes(recolocadas));
    std::map<QString, QStringList> porPasta;
    for (const QString& g : guardadas.mantidas) porPasta[QFileInfo(g).absolutePath()] << g;
    for (const auto& [pasta, arquivos] : porPasta)
        linhas << QString::fromUtf8("Cópias guardadas por uma versão anterior do programa, mantidas na pasta %1: %2.")
                      .arg(pasta.toHtmlEscaped(), nomes(arquivos));
    if (linhas.isEmpty()) return;
    lbSaidas->setText(linhas.join("<br>"));
    lbSaidas->setVisible(true);
}

void TfrmAnalise::MostrarRelatorios(const QString& relatorio, const QString& relatorioHet, const char* rotulo) {
    reResultados->LoadFromFile(relatorio);
    QString status = QString::fromUtf8(rotulo).arg(QFileInfo(relatorio).absoluteFilePath());
    if (!relatorioHet.isEmpty() && QFileInfo(relatorioHet).isFile()) {
        reResultadosHet->LoadFromFile(relatorioHet);
        tcRelatorios->SetTabIndex(0);
        tcRelatorios->setVisible(true);
        status += QString::fromUtf8("   BLUP-HET: %1").arg(QFileInfo(relatorioHet).absoluteFilePath());
    }
    sbStatus->SetText(status);
}

void TfrmAnalise::MostrarFalha(const QString& relatorio, const QString& relatorioHet) {
    // A run that stops leaves every earlier output as it was: the report at
    // its name (with the second report, after a heterogeneous-variance run)
    // is the last good one of the trait, shown again under the stop's
    // message. An empty file is no report.
    bool anterior = QFileInfo(relatorio).size() > 0;
    if (anterior) {
        try {
            MostrarRelatorios(relatorio, relatorioHet, "Relatório da execução anterior: %1");
        } catch (const EFOpenError&) {
            anterior = false;
        }
    }
    const QString caminho = QFileInfo(relatorio).absoluteFilePath();
    const QString mensagem = ExecCmd::UltimaExecucao.mensagem.toHtmlEscaped().replace('\n', "<br>");
    QString abaixo = anterior ? QString::fromUtf8("Abaixo, o relatório da execução anterior (%1).").arg(caminho.toHtmlEscaped())
                              : QString::fromUtf8("Não há relatório anterior desta variável.");
    // A report without its run summary is what a run that died left (an
    // earlier version's, which wrote in place): not a result to take whole.
    if (anterior && !ExecCmd::RelatorioCompleto(relatorio))
        abaixo += " " + destaque(QString::fromUtf8("Esse relatório está incompleto: não tem o resumo da execução (a "
                                                   "data e a hora), e a execução que o gravou não terminou."));
    lbFalha->setText(destaque(QString::fromUtf8("A análise não foi concluída.")) + "<br>" + mensagem + "<br><br>" + abaixo);
    lbFalha->setVisible(true);
}

void TfrmAnalise::MarcarUltimaExecucao() {
    // The model the list's line runs, as the run takes it.
    const int modelo = modeloExecutado == 0 ? 0 : ModeloDe(rgDelineamentoExperimental->ItemIndex(), cbModelo->ItemIndex());
    const QString executado = ExecCmd::SemBrancosNoFim(arquivoExecutado), escolhido = ExecCmd::SemBrancosNoFim(edArquivo->Text());
    if (modeloExecutado == 0 || (modelo == modeloExecutado && escolhido == executado)) {
        lbUltimaExecucao->setVisible(false);
        lbUltimaExecucao->clear();
        return;
    }
    // The files by their names, or by their paths where two files have one name.
    QString nomeExecutado = QFileInfo(executado.trimmed()).fileName(), nomeEscolhido = QFileInfo(escolhido.trimmed()).fileName();
    if (nomeExecutado == nomeEscolhido && executado != escolhido) {
        nomeExecutado = executado.trimmed();
        nomeEscolhido = escolhido.trimmed();
    }
    auto numero = [](int m) { return QString("%1").arg(m, 3, 10, QChar('0')); };
    lbUltimaExecucao->setText(QString::fromUtf8("Abaixo, o resultado da última execução (modelo %1, arquivo %2), não "
                                                "da escolha atual (modelo %3, arquivo %4), que ainda não foi "
                                                "executada.")
                                  .arg(numero(modeloExecutado), nomeExecutado, numero(modelo), nomeEscolhido));
    lbUltimaExecucao->setVisible(true);
}

void TfrmAnalise::MostrarAvisos(bool reml) {
    const ExecCmd::ResultadoExecucao& r = ExecCmd::UltimaExecucao;
    // Fields the model does not read: their usual cause, a decimal comma,
    // makes every value of the report wrong, so the warning stands above it.
    QStringList graves;
    for (const QString& linha : r.avisos.split('\n'))
        if (linha.contains(QString::fromUtf8(ENTRADADADOS::AVISOCAMPOSAMAIS))) graves << linha.toHtmlEscaped();
    if (!graves.isEmpty()) {
        lbAvisoGrave->setText(destaque(QString::fromUtf8("Atenção: os valores do relatório podem estar errados.")) +
                              "<br>" + graves.join("<br>"));
        lbAvisoGrave->setVisible(true);
    }
    QStringList titulo;
    if (r.naoConvergiu)
        titulo << destaque((reml ? QString::fromUtf8("A análise não foi concluída ou o processo iterativo REML não "
                                                     "convergiu")
                                 : QString::fromUtf8("A análise não foi concluída")) +
                           QString::fromUtf8(": o relatório e o arquivo de erros dizem por quê; os valores do "
                                             "relatório não são resultados finais."));
    for (const QString& aviso : AvisosFormulario) titulo << destaque(aviso.toHtmlEscaped());
    // The error file's lines, by the one rule of what warns and what only
    // informs: red only when one of them warns.
    painelAvisos = AvisosExecucao::Montar(r.avisos.isEmpty() ? QStringList() : r.avisos.split('\n'), Modelo);
    const AvisosExecucao::Painel& p = painelAvisos;
    const bool avisos = !p.avisos.isEmpty() || p.fatoracaoAviso;
    const bool informacoes = !p.informacoes.isEmpty() || (!p.linhasFatoracao.isEmpty() && !p.fatoracaoAviso);
    const QString arquivo = r.arquivoErro.toHtmlEscaped();
    if (avisos && informacoes)
        titulo << destaque(QString::fromUtf8("Avisos (em vermelho) e informações da execução (arquivo %1):").arg(arquivo));
    else if (avisos)
        titulo << destaque(QString::fromUtf8("Avisos da execução (arquivo %1):").arg(arquivo));
    else if (informacoes)
        titulo << QString::fromUtf8("Informações da execução (arquivo %1):").arg(arquivo);
    if (titulo.isEmpty()) return;
    lbAvisos->setText(titulo.join("<br>"));
    bbLinhasFatoracao->setChecked(false);
    bbLinhasFatoracao->setVisible(!p.linhasFatoracao.isEmpty());
    PreencherAvisos();
    reAvisos->setVisible(avisos || informacoes);
    pnlAvisos->setVisible(true);
}

void TfrmAnalise::PreencherAvisos() {
    const AvisosExecucao::Painel& p = painelAvisos;
    const bool abertas = bbLinhasFatoracao->isChecked();
    bbLinhasFatoracao->setText(abertas ? QString::fromUtf8("Ocultar as linhas da fatoração")
                                       : QString::fromUtf8("Mostrar as %1 linhas da fatoração").arg(p.linhasFatoracao.size()));
    reAvisos->clear();
    QTextCursor cursor(reAvisos->document());
    bool primeira = true;
    // One run of lines in one colour (the default one when `cor` is invalid).
    auto acrescentar = [&](const QStringList& linhas, const QColor& cor) {
        if (linhas.isEmpty()) return;
        if (!primeira) cursor.insertBlock();
        primeira = false;
        QTextCharFormat formato;
        if (cor.isValid()) formato.setForeground(cor);
        cursor.insertText(linhas.join('\n'), formato);
    };
    const QColor vermelho(COR_AVISO), cinza(Qt::darkGray);
    acrescentar(p.avisos, vermelho);
    if (!p.resumoFatoracao.isEmpty()) acrescentar({p.resumoFatoracao}, p.fatoracaoAviso ? vermelho : QColor());
    if (abertas) acrescentar(p.linhasFatoracao, cinza);
    acrescentar(p.informacoes, QColor());
    reAvisos->moveCursor(QTextCursor::Start);
    AjustarAlturaAvisos();
}

void TfrmAnalise::AjustarAlturaAvisos() {
    // As tall as its lines once wrapped at the pane's width, up to eight; the
    // report keeps the rest and the pane scrolls.
    const QFontMetrics medida(reAvisos->font());
    const qreal largura = std::max(1, reAvisos->viewport()->width() -
                                          2 * static_cast<int>(reAvisos->document()->documentMargin()));
    QTextOption opcao;
    opcao.setWrapMode(reAvisos->wordWrapMode());
    int linhas = 0;
    for (const QString& l : reAvisos->toPlainText().split('\n')) {
        QTextLayout layout(l, reAvisos->font());
        layout.setTextOption(opcao);
        layout.beginLayout();
        int n = 0;
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine(), ++n)
            linha.setLineWidth(largura);
        layout.endLayout();
        linhas += std::max(1, n);
        if (linhas >= 8) break;  // the pane's most: the rest scrolls
    }
    linhas = std::clamp(linhas, 1, 8);
    // Each line as the pane lays it out (its height rounded up), the frame
    // and the document's margins.
    const int altura = linhas * (medida.lineSpacing() + 1) + 2 * reAvisos->frameWidth() +
                       static_cast<int>(reAvisos->document()->documentMargin() * 2) + 2;
    if (reAvisos->height() != altura) reAvisos->setFixedHeight(altura);
}

bool TfrmAnalise::eventFilter(QObject* objeto, QEvent* e) {
    // Whoever shows or hides a starting value (the model's mask, a form's
    // own rules), the heading above them follows.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
        const TLabeledEdit* const iniciais[] = {ed_h2, ed_c2, ed_c21, ed_c22, ed_c23, ed_c24};
        if (std::ranges::find(iniciais, objeto) != std::end(iniciais)) {
            lbValoresIniciais->setVisible(std::ranges::any_of(iniciais, [](const TLabeledEdit* v) { return v->Visible(); }));
            return TForm::eventFilter(objeto, e);
        }
    }
    // The pane's width decides how its lines wrap, so its height follows it.
    if (objeto == reAvisos->viewport() && e->type() == QEvent::Resize && pnlAvisos->isVisible())
        AjustarAlturaAvisos();
    return TForm::eventFilter(objeto, e);
}

void TfrmAnalise::CriarLinhaPedigree(bool abaixoDoArquivo) {
    edArqPedigree = new TLabeledEdit("Pedigree", "", pnlSuperior);
    edArqPedigree->setObjectName("edArqPedigree");
    bbArqPedigree = new TBitBtn("...", pnlSuperior);
    bbArqPedigree->setObjectName("bbArqPedigree");
    // The two file rows' edits start in one column.
    const int rotulo = std::max(edArquivo->EditLabel()->sizeHint().width(), edArqPedigree->EditLabel()->sizeHint().width());
    edArquivo->EditLabel()->setMinimumWidth(rotulo);
    edArqPedigree->EditLabel()->setMinimumWidth(rotulo);
    auto* topo = static_cast<QGridLayout*>(pnlSuperior->layout());
    auto linhaDe = [topo](QWidget* w) {
        int linha, coluna, linhas, colunas;
        topo->getItemPosition(topo->indexOf(w), &linha, &coluna, &linhas, &colunas);
        return linha;
    };
    int linhaPedigree = linhaDe(cbModelo) + 1;
    if (abaixoDoArquivo) {
        // Below the data file and its column line; design and model move down.
        linhaPedigree = linhaDe(rgDelineamentoExperimental);
        for (QWidget* w : {static_cast<QWidget*>(cbModelo), static_cast<QWidget*>(lbModelo),
                           static_cast<QWidget*>(rgDelineamentoExperimental)}) {
            int linha, coluna, linhas, colunas;
            topo->getItemPosition(topo->indexOf(w), &linha, &coluna, &linhas, &colunas);
            topo->removeWidget(w);
            topo->addWidget(w, linha + 1, coluna, linhas, colunas);
        }
    }
    topo->addWidget(edArqPedigree, linhaPedigree, 0, 1, 2);
    topo->addWidget(bbArqPedigree, linhaPedigree, 2);
    bbArqPedigree->OnClick = [this] { bbArqPedigreeClick(); };
}

void TfrmAnalise::MostrarLinhaPedigree(bool mostrar) {
    if (!edArqPedigree) return;
    edArqPedigree->SetVisible(mostrar);
    bbArqPedigree->setVisible(mostrar);
}

void TfrmAnalise::bbArqPedigreeClick() {
    if (!edArqPedigree) return;
    // The pedigree named, or else the data file's folder, where it usually is.
    odArqPedigree.InitialDir = PastaDosDados();
    const QFileInfo atual(edArqPedigree->Text().trimmed());
    odArqPedigree.FileName = atual.isFile() ? atual.absoluteFilePath() : QString();
    odArqPedigree.Filter = FILTRODADOS;
    if (odArqPedigree.Execute(this)) edArqPedigree->SetText(odArqPedigree.FileName);
}

QString TfrmAnalise::RegistroPedigree() const {
    if (!edArqPedigree || !edArqPedigree->Visible()) return " ";
    return edArqPedigree->Text();
}

void TfrmAnalise::bbVoltarClick() { Close(); }
