#include "TavoramFrm.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "Constantes.h"
#include "Despacho.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"

namespace {

// The emblem of the information panel: a seedling over a field of rows.
QPixmap emblema(int lado) {
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8d, 0x6e, 0x4a));
    p.drawRoundedRect(QRectF(lado * 0.05, lado * 0.72, lado * 0.9, lado * 0.2), 4, 4);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), lado * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(lado * 0.5, lado * 0.74), QPointF(lado * 0.5, lado * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    QPainterPath folha;
    folha.moveTo(lado * 0.5, lado * 0.5);
    folha.cubicTo(lado * 0.3, lado * 0.25, lado * 0.12, lado * 0.35, lado * 0.1, lado * 0.45);
    folha.cubicTo(lado * 0.25, lado * 0.55, lado * 0.4, lado * 0.55, lado * 0.5, lado * 0.5);
    p.drawPath(folha);
    p.drawPath(QTransform().translate(lado, 0).scale(-1, 1).map(folha));
    p.setBrush(QColor(0x66, 0xbb, 0x6a));
    p.drawEllipse(QPointF(lado * 0.5, lado * 0.24), lado * 0.09, lado * 0.14);
    return figura;
}

// The factor as the edit shows it: "0.0" at start, the shortest exact text
// otherwise, always with its point.
QString TextoFator(double valor) {
    QString texto = QString::number(valor, 'g', 17);
    for (int digitos = 1; digitos <= 17; ++digitos) {
        const QString curto = QString::number(valor, 'g', digitos);
        if (curto.toDouble() == valor) {
            texto = curto;
            break;
        }
    }
    if (!texto.contains('.') && !texto.contains('e')) texto += ".0";
    return texto;
}

// The version line: the date of the version and the number of models.
QString linhaVersao() {
    return QString::fromUtf8("%1 - %2 Modelos").arg(QString::fromUtf8(DATAVERSAO)).arg(DESPACHO::ultimoModelo());
}

}  // namespace

TfrmTavoram::TfrmTavoram() {
    setObjectName("frmTavoram");
    SetCaption(QString::fromUtf8(NOMEPRODUTO) + "   " + linhaVersao());

    // Tool bar.
    tbFerramentas = new TToolBar(this);
    bbSair = new TBitBtn("&Sair", this);
    bbSair->setObjectName("bbSair");
    bbSair->SetGlyph(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bbSair->setFocusPolicy(Qt::NoFocus);
    tbFerramentas->AddButton(bbSair);

    // Information panel.
    pnlInformacao = new TPanel(this);
    auto* informacao = new QHBoxLayout(pnlInformacao);
    informacao->addWidget(new TImage(emblema(96), pnlInformacao));
    auto* textos = new QVBoxLayout;
    auto* nome = new QLabel(QString::fromUtf8(NOMEPRODUTO), pnlInformacao);
    QFont grande = nome->font();
    grande.setPointSize(18);
    grande.setBold(true);
    nome->setFont(grande);
    textos->addWidget(nome);
    textos->addWidget(new QLabel(QString::fromUtf8(SUBTITULO), pnlInformacao));
    textos->addWidget(new QLabel(linhaVersao(), pnlInformacao));
    textos->addWidget(new QLabel(
        QString::fromUtf8("Análise genética de experimentos de melhoramento de plantas e animais"), pnlInformacao));
    informacao->addLayout(textos, 1);
    informacao->addWidget(new TImage(emblema(96), pnlInformacao));

    // Procedures panel.
    pnlProcedimentos = new TPanel(this);
    lbProcedimentos =
        new QLabel(QString::fromUtf8("Procedimentos Matemáticos / Estatísticos / Genéticos"), pnlProcedimentos);
    QFont titulo = lbProcedimentos->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    lbProcedimentos->setFont(titulo);
    lbProcedimentos->setAlignment(Qt::AlignCenter);

    // The family buttons, from the family table.
    auto* grade = new QGridLayout;
    int linha[2] = {0, 0};
    for (const FamiliaAnalise& familia : FamiliasAnalise()) {
        auto* botao = new TBitBtn(QString::fromUtf8(familia.texto), pnlProcedimentos);
        botao->setObjectName(familia.botao);
        if (familia.glifo) botao->SetGlyph(familia.glifo());
        // Tab reaches the buttons and Space or Enter presses them; a click
        // takes no focus, so it leaves the factor edit where it is and the
        // factor is checked once, by the button's handler.
        botao->setFocusPolicy(Qt::TabFocus);
        botao->setAutoDefault(true);
        botao->setMinimumHeight(26);
        botao->OnClick = [this, &familia] { (this->*familia.clique)(familia); };
        grade->addWidget(botao, linha[familia.coluna]++, familia.coluna);
        botoesFamilias.push_back(botao);
    }

    // Convergence settings.
    rgErro = new TRadioGroup(QString::fromUtf8("Convergência"), {"Deviance", "Herdabilidades"}, 2, pnlProcedimentos);
    rgErro->setObjectName("rgErro");
    rgErro->SetItemIndex(1);
    gbFatorAceleracao = new TGroupBox(QString::fromUtf8("Fator de aceleração da convergência"), pnlProcedimentos);
    edFatorAceleracaoConvergencia = new TEdit(gbFatorAceleracao);
    edFatorAceleracaoConvergencia->setObjectName("edFatorAceleracaoConvergencia");
    edFatorAceleracaoConvergencia->SetText("0.0");
    gbFatorAceleracao->setToolTip(QString::fromUtf8(
        "De 0 a 1. A partir da segunda iteração do REML, cada proporção de variância avança mais esta fração da sua "
        "última mudança: 0 não acelera; valores maiores chegam antes ao fim das iterações, mas podem oscilar."));
    auto* fator = new QHBoxLayout(gbFatorAceleracao);
    fator->addWidget(edFatorAceleracaoConvergencia);
    auto* ajustes = new QHBoxLayout;
    ajustes->addWidget(rgErro, 1);
    ajustes->addWidget(gbFatorAceleracao, 1);

    auto* procedimentos = new QVBoxLayout(pnlProcedimentos);
    procedimentos->addWidget(lbProcedimentos);
    procedimentos->addLayout(grade);
    procedimentos->addLayout(ajustes);
    procedimentos->addStretch(1);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->addWidget(tbFerramentas);
    coluna->addWidget(pnlInformacao);
    coluna->addWidget(pnlProcedimentos, 1);

    OnActivate = [this] { FormActivate(); };
    bbSair->OnClick = [this] { bbSairClick(); };
    rgErro->OnClick = [this] { rgErroClick(); };
    edFatorAceleracaoConvergencia->OnExit = [this] { edFatorAceleracaoConvergenciaExit(); };

    FormCreate();
}

void TfrmTavoram::FormCreate() {
    ExecCmd::ArquivoDados.clear();
    ExecCmd::DiretorioTrabalho = QDir::currentPath();
    ExecCmd::CriterioConvergencia = "L";
}

void TfrmTavoram::FormActivate() {}

void TfrmTavoram::rgErroClick() { ExecCmd::CriterioConvergencia = rgErro->ItemIndex() == 0 ? "D" : "L"; }

void TfrmTavoram::edFatorAceleracaoConvergenciaExit() { FatorAceleracaoAceito(); }

bool TfrmTavoram::FatorAceleracaoAceito() {
    auto recusar = [this](const char* mensagem) {
        ShowMessage(QString::fromUtf8(mensagem));
        // Only a factor that passed every check is sent to the engine: the
        // edit shows the one in force again, so what is seen is what is sent.
        edFatorAceleracaoConvergencia->SetText(TextoFator(ExecCmd::FatorAceleracao));
        edFatorAceleracaoConvergencia->SetFocus();
        return false;
    };
    const QString texto = edFatorAceleracaoConvergencia->Text().trimmed();
    if (texto.isEmpty()) return recusar("Informe o Fator de aceleração da convergência");
    bool completo = false;
    const double valor = ExecCmd::LerReal(texto, &completo);
    if (!completo) return recusar("Fator de aceleração da convergência não numérico");
    if (valor < 0.0 || std::isnan(valor)) return recusar("Fator de aceleração da convergência menor que Zero");
    if (valor > 1.0) return recusar("Fator de aceleração da convergência maior que 1");
    ExecCmd::FatorAceleracao = valor;
    return true;
}

void TfrmTavoram::bbSairClick() { Close(); }

bool TfrmTavoram::ConfirmarSaida() {
    if (ExecCmd::ExecucaoEmAndamento())
        return PerguntarSimNao(QString::fromUtf8("Uma análise está em execução e será interrompida.\n\n"
                                                 "Fechar o programa?"));
    QStringList formularios;
    for (const FamiliaAnalise& familia : FamiliasAnalise()) {
        const TForm* formulario = *familia.formulario;
        if (formulario && formulario->EscolhasNaoExecutadas()) formularios << QString::fromUtf8(familia.texto);
    }
    if (formularios.isEmpty()) return true;
    return PerguntarSimNao(QString::fromUtf8("Há escolhas ainda não executadas em:\n\n%1\n\n"
                                             "Elas se perdem quando o programa é fechado. Fechar o programa?")
                               .arg(formularios.join('\n')));
}

void TfrmTavoram::closeEvent(QCloseEvent* e) {
    if (!ConfirmarSaida()) {
        e->ignore();
        return;
    }
    TForm::closeEvent(e);
}

void TfrmTavoram::MostrarFormulario(const FamiliaAnalise& familia) {
    edFatorAceleracaoConvergenciaExit();
    // Every family form exists from start-up on; it stays in front of the
    // main window.
    TForm* formulario = *familia.formulario;
    std::erase_if(formulariosMostrados, [](const QPointer<TForm>& f) { return f.isNull(); });
    const auto mostrado = std::find(formulariosMostrados.begin(), formulariosMostrados.end(), formulario);
    const bool primeiraVez = mostrado == formulariosMostrados.end();
    if (!primeiraVez) formulariosMostrados.erase(mostrado);
    // The window system would open every form at one place (over the middle
    // of the main window): a new one goes down and to the right of the last
    // one on screen, whose title stays in view (back to the corner of the
    // free area when the cascade reaches the screen's edge). A form shown
    // again keeps its place.
    const auto aberto = std::find_if(formulariosMostrados.rbegin(), formulariosMostrados.rend(),
                                     [](const QPointer<TForm>& f) { return f->isVisible(); });
    const TForm* anterior = aberto == formulariosMostrados.rend() ? nullptr : aberto->data();
    formulariosMostrados.push_back(formulario);
    if (!primeiraVez || !anterior) {
        formulario->ShowOver(this);
        return;
    }
    const QPoint passo(DESLOCAMENTOFORMULARIO, DESLOCAMENTOFORMULARIO);
    const QRect livre = anterior->screen()->availableGeometry();
    QPoint posicao = anterior->geometry().topLeft() + passo;
    if (!livre.adjusted(0, 0, -200, -200).contains(posicao)) posicao = livre.topLeft();
    formulario->ShowOver(this, &posicao);
}

TBitBtn* TfrmTavoram::BotaoFamilia(const QString& nome) const {
    for (TBitBtn* botao : botoesFamilias)
        if (botao->objectName() == nome) return botao;
    return nullptr;
}
