#include "FormularioAnalise.h"

#include <QApplication>
#include <QGridLayout>
#include <QWindow>

#include <algorithm>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "Constantes.h"

int LinhaModelo::Modelo() const { return QString::fromUtf8(linha, 3).toInt(); }

bool LinhaModelo::Mostra(int k) const {
    for (int i = 0; i <= k; ++i)
        if (edicoes[i] == '\0') return false;
    return edicoes[k] == 'x';
}

// While alive, a handler of the form is showing a window of its own: the
// activation that follows is the form's return from it.
class DialogoProprio {
public:
    explicit DialogoProprio(TfrmAnalise* f) : formulario(f) { ++formulario->emDialogoProprio; }
    ~DialogoProprio() { --formulario->emDialogoProprio; }
    DialogoProprio(const DialogoProprio&) = delete;
    DialogoProprio& operator=(const DialogoProprio&) = delete;

private:
    TfrmAnalise* formulario;
};

TfrmAnalise::TfrmAnalise(const QString& nomeFormulario, const CatalogoModelos& catalogo)
    : Catalogo(catalogo) {
    setObjectName(nomeFormulario);
    SetCaption(QString::fromUtf8(NOMEPRODUTO));
    resize(1024, 720);

    // Tool bar.
    tbFerramentas = new TToolBar(this);
    bbExecutar = new TBitBtn("Executar", this);
    bbExecutar->setObjectName("bbExecutar");
    bbExecutar->SetGlyph(style()->standardIcon(QStyle::SP_MediaPlay));
    bbVoltar = new TBitBtn("&Voltar", this);
    bbVoltar->setObjectName("bbVoltar");
    bbVoltar->SetGlyph(style()->standardIcon(QStyle::SP_ArrowBack));
    bbSair = new TBitBtn("&Sair", this);
    bbSair->setObjectName("bbSair");
    bbSair->SetGlyph(style()->standardIcon(QStyle::SP_DialogCloseButton));
    tbFerramentas->AddButton(bbExecutar);
    tbFerramentas->AddButton(bbVoltar);
    tbFerramentas->AddButton(bbSair);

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
    auto* topo = new QGridLayout(pnlSuperior);
    topo->addWidget(edArquivo, 0, 0, 1, 2);
    topo->addWidget(bbArquivo, 0, 2);
    topo->addWidget(rgDelineamentoExperimental, 1, 0, 1, 3);
    topo->addWidget(lbModelo, 2, 0);
    topo->addWidget(cbModelo, 2, 1, 1, 2);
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
    rgREML_BLUP = new TRadioGroup("", {"REML/BLUP", "BLUP"}, 1, pnlParametros);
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

    auto* parametros = layoutParametros = new QVBoxLayout(pnlParametros);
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
    for (auto* e : {ed_h2, ed_c2, ed_c21, ed_c22, ed_c23, ed_c24}) parametros->addWidget(e);
    parametros->addWidget(rgREML_BLUP);
    parametros->addWidget(rgConsiderarZeros);
    parametros->addWidget(edTaxaErro);
    parametros->addWidget(edVf);
    parametros->addWidget(chbBLUP_Heterogeneo);
    parametros->addStretch(1);

    reResultados = new TRichEdit(this);
    reResultados->setObjectName("reResultados");
    sbStatus = new TStatusBar(this);

    auto* meio = new QHBoxLayout;
    meio->addWidget(pnlParametros);
    meio->addWidget(reResultados, 1);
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
    bbSair->OnClick = [this] { bbSairClick(); };
    bbArquivo->OnClick = [this] { bbArquivoClick(); };
    rgDelineamentoExperimental->OnClick = [this] { rgDelineamentoExperimentalClick(); };
    cbModelo->OnClick = [this] { cbModeloClick(); };
    rgREML_BLUP->OnClick = [this] { rgREML_BLUPClick(); };

    // A window of another part of the program taking the focus ends a return
    // from this form's own dialog: the next activation is a switch again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* janela) {
        if (emDialogoProprio == 0 && janela && janela != windowHandle()) retornoDeDialogo = false;
    });

    FormCreate();
}

bool TfrmAnalise::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && emDialogoProprio > 0) retornoDeDialogo = true;
    if (e->type() == QEvent::WindowActivate && retornoDeDialogo) {
        // Back from the form's own file dialog, message or engine run: the
        // model the user chose and the data file stay as they were, so that
        // pressing "Executar" again runs what the user set up (the activation
        // rule would put the design's first model back behind his back).
        retornoDeDialogo = false;
        return QWidget::event(e);
    }
    return TForm::event(e);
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

void TfrmAnalise::FormCreate() {
    edVf->SetVisible(false);
    cbModelo->Clear();
}

void TfrmAnalise::FormActivate() {
    edArquivo->SetText(ExecCmd::ArquivoDados);
    rgDelineamentoExperimentalClick();
}

void TfrmAnalise::bbArquivoClick() {
    DialogoProprio dialogo(this);
    if (!odArquivo.Execute(this)) return;
    edArquivo->SetText(odArquivo.FileName);
    ExecCmd::ArquivoDados = edArquivo->Text();
}

void TfrmAnalise::rgDelineamentoExperimentalClick() {
    chbBLUP_Heterogeneo->setVisible(false);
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
}

void TfrmAnalise::rgREML_BLUPClick() { edVf->SetVisible(rgREML_BLUP->ItemIndex() == 1); }

double TfrmAnalise::ValorEdicao(const TLabeledEdit* edicao) {
    if (!edicao->Visible()) return 0.0;
    const QString texto = edicao->Text().trimmed();
    if (texto.isEmpty()) return 0.0;
    return ExecCmd::LerReal(texto);
}

void TfrmAnalise::bbExecutarClick() {
    // 1-2. A clean pane, and the model as the controls stand now.
    reResultados->Clear();
    cbModeloClick();

    // 3-4. The values of the run.
    ExecCmd::ValoresParametros v;
    v.arquivoDados = edArquivo->Text();
    v.modelo = Modelo;
    v.zeros = rgConsiderarZeros->ItemIndex() == 0 ? "S" : "N";
    v.metodo = rgREML_BLUP->ItemIndex() == 0 ? "R" : "B";
    v.blupHeterogeneo = !chbBLUP_Heterogeneo->isHidden() && chbBLUP_Heterogeneo->Checked() ? "S" : "N";
    v.numVariaveis = ExecCmd::LerInteiro(edNumVariaveis->Text());
    v.variavel = ExecCmd::LerInteiro(edVariavel->Text());
    v.h2 = ValorEdicao(ed_h2);
    v.c2 = ValorEdicao(ed_c2);
    v.c21 = ValorEdicao(ed_c21);
    v.c22 = ValorEdicao(ed_c22);
    v.c23 = ValorEdicao(ed_c23);
    v.c24 = ValorEdicao(ed_c24);
    v.varFenotipica = ValorEdicao(edVf);
    v.taxaErro = ExecCmd::LerReal(edTaxaErro->Text());
    v.arquivoPedigree = " ";
    CompletarValores(v);

    Executar(v, v.variavel);
}

void TfrmAnalise::CompletarValores(ExecCmd::ValoresParametros&) {}

void TfrmAnalise::PreencherListaFixa() {
    cbModelo->Clear();
    if (!Catalogo.empty())
        for (const LinhaModelo& l : Catalogo.front().modelos) cbModelo->Add(QString::fromUtf8(l.linha));
    if (cbModelo->Count() > 0) cbModelo->SetItemIndex(0);
}

void TfrmAnalise::Executar(const ExecCmd::ValoresParametros& v, int variavelRelatorio, bool verificarVariavel) {
    // Messages, the engine's console and the load error are this form's own
    // windows: coming back from them is no switch of window.
    DialogoProprio dialogo(this);
    try {
        ExecutarEtapas(v, variavelRelatorio, verificarVariavel);
    } catch (const std::exception& erro) {
        if (!Application) throw;
        Application->ShowException(erro);
    }
}

void TfrmAnalise::ExecutarEtapas(const ExecCmd::ValoresParametros& v, int variavelRelatorio,
                                 bool verificarVariavel) {
    // A run that cannot be sent is refused before anything is deleted.
    QStringList problemas = {ExecCmd::VerificarNomeArquivo(v.arquivoDados)};
    if (verificarVariavel) problemas.prepend(ExecCmd::VerificarVariavel(v.numVariaveis, v.variavel));
    for (const QString& problema : problemas) {
        if (!problema.isEmpty()) {
            ShowMessage(problema);
            return;
        }
    }

    // 5. The report this run will write goes first, so no old one is shown.
    ExecCmd::ApagarResultado(v.arquivoDados, variavelRelatorio);

    // 6-7. Parameter file, engine run and wait.
    if (!ExecCmd::GravarParametros(v)) return;

    // 8. The report of the data file that was sent.
    reResultados->LoadFromFile(ExecCmd::NomeResultado(v.arquivoDados, variavelRelatorio));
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
    int linhaPedigree = 3;
    if (abaixoDoArquivo) {
        for (QWidget* w : {static_cast<QWidget*>(rgDelineamentoExperimental), static_cast<QWidget*>(lbModelo),
                           static_cast<QWidget*>(cbModelo)}) {
            int linha, coluna, linhas, colunas;
            topo->getItemPosition(topo->indexOf(w), &linha, &coluna, &linhas, &colunas);
            topo->removeWidget(w);
            topo->addWidget(w, linha + 1, coluna, linhas, colunas);
        }
        linhaPedigree = 1;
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
    DialogoProprio dialogo(this);
    if (edArqPedigree && odArqPedigree.Execute(this)) edArqPedigree->SetText(odArqPedigree.FileName);
}

QString TfrmAnalise::RegistroPedigree() const {
    if (!edArqPedigree || !edArqPedigree->Visible()) return " ";
    return edArqPedigree->Text();
}

void TfrmAnalise::bbVoltarClick() { Close(); }
void TfrmAnalise::bbSairClick() { Close(); }
