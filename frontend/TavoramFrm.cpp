#include "TavoramFrm.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <cmath>

#include "Constantes.h"
#include "ExecCmd.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"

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

}  // namespace

TfrmTavoram::TfrmTavoram() {
    setObjectName("frmTavoram");
    SetCaption(QString::fromUtf8(NOMEPRODUTO) + "   " + QString::fromUtf8(LINHAVERSAO));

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
    textos->addWidget(new QLabel(QString::fromUtf8(LINHAVERSAO), pnlInformacao));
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

    auto* grade = new QGridLayout;
    int linha[2] = {0, 0};
    auto familia = [&](int coluna, const char* caption, const char* nomeBotao, void (TfrmTavoram::*manipulador)()) {
        auto* botao = new TBitBtn(QString::fromUtf8(caption), pnlProcedimentos);
        botao->setObjectName(nomeBotao);
        // The buttons take no focus, so a click leaves the factor edit where it
        // is and the factor is checked once, by the button's handler.
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setMinimumHeight(26);
        botao->OnClick = [this, manipulador] { (this->*manipulador)(); };
        grade->addWidget(botao, linha[coluna]++, coluna);
        return botao;
    };
    using F = TfrmTavoram;
    bbModloMistoDelineamExperimMatGenetAmbientes =
        familia(0, "Modelos Mistos : Delineamentos Experimentais / Materiais Genéticos / Ambientes",
                "bbModloMistoDelineamExperimMatGenetAmbientes", &F::bbModloMistoDelineamExperimMatGenetAmbientesClick);
    bbRepetibilidadeDadosLongitudinais = familia(0, "Repetibilidade e Dados Longitudinais",
                                                 "bbRepetibilidadeDadosLongitudinais",
                                                 &F::bbRepetibilidadeDadosLongitudinaisClick);
    bbDialelicosGenitoresNaoAparentados = familia(0, "Dialélicos - Genitores não Aparentados",
                                                  "bbDialelicosGenitoresNaoAparentados",
                                                  &F::bbDialelicosGenitoresNaoAparentadosClick);
    bbProdutividadeEstabilidadeAdaptabilidade = familia(0, "Produtividade, Estabilidade e Adaptabilidade",
                                                        "bbProdutividadeEstabilidadeAdaptabilidade",
                                                        &F::bbProdutividadeEstabilidadeAdaptabilidadeClick);
    bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento =
        familia(0, "Análise Multivariada : Divergência Genética e Agrupamento",
                "bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento",
                &F::bbAnaliseMultivariadaDivergenciaGeneticaAgrupamentoClick);
    bbOtimizacaoSelecaoEndogamiaNe = familia(0, "Otimização da Seleção ( Endogamia e Ne )",
                                             "bbOtimizacaoSelecaoEndogamiaNe", &F::bbOtimizacaoSelecaoEndogamiaNeClick);
    bbMelhoramentoAnimal = familia(0, "Melhoramento Animal", "bbMelhoramentoAnimal", &F::bbMelhoramentoAnimalClick);
    bbFamiliasF3S1 = familia(0, "Famílias F3 ou S1", "bbFamiliasF3S1", &F::bbFamiliasF3S1Click);
    bbClonesAparentados = familia(0, "Clones Aparentados / Matriz A Completa", "bbClonesAparentados",
                                  &F::bbClonesAparentadosClick);
    bbInteracaoLocaisAnos =
        familia(0, "Interação com Locais e Anos", "bbInteracaoLocaisAnos", &F::bbInteracaoLocaisAnosClick);
    bbAnaliseVarianciaREML =
        familia(0, "Análise de Variância / REML", "bbAnaliseVarianciaREML", &F::bbAnaliseVarianciaREMLClick);
    bbAutocorrelacaoEspacial =
        familia(0, "Autocorrelação Espacial", "bbAutocorrelacaoEspacial", &F::bbAutocorrelacaoEspacialClick);
    bbAnaliseCompeticaoEspacial =
        familia(0, "Dados Categóricos", "bbAnaliseCompeticaoEspacial", &F::bbAnaliseCompeticaoEspacialClick);
    bbModelosMistosCovariavel =
        familia(1, "Modelos Mistos com Covariável", "bbModelosMistosCovariavel", &F::bbModelosMistosCovariavelClick);
    bbFatoriaisInterpopulacionais = familia(1, "Fatoriais Interpopulacionais", "bbFatoriaisInterpopulacionais",
                                            &F::bbFatoriaisInterpopulacionaisClick);
    bbDialelicosGenitoresAparentados = familia(1, "Dialélicos - Genitores Aparentados",
                                               "bbDialelicosGenitoresAparentados",
                                               &F::bbDialelicosGenitoresAparentadosClick);
    bbIndiceSelecao = familia(1, "Índice de Seleção", "bbIndiceSelecao", &F::bbIndiceSelecaoClick);
    bbModelosMistosTratamentosEfeitosFixos = familia(1, "Modelos Mistos - Tratamentos de Efeitos Fixos",
                                                     "bbModelosMistosTratamentosEfeitosFixos",
                                                     &F::bbModelosMistosTratamentosEfeitosFixosClick);
    bbCorrelacoesGeneticas =
        familia(1, "Correlações Genéticas", "bbCorrelacoesGeneticas", &F::bbCorrelacoesGeneticasClick);
    bbGeneticaPopulacoes =
        familia(1, "Genética de Populações", "bbGeneticaPopulacoes", &F::bbGeneticaPopulacoesClick);
    bbSistemaReprodutivoMisto =
        familia(1, "Sistema Reprodutivo Misto", "bbSistemaReprodutivoMisto", &F::bbSistemaReprodutivoMistoClick);
    bbVariasPopulacoesProcedencias = familia(1, "Várias Populações ou Procedências", "bbVariasPopulacoesProcedencias",
                                             &F::bbVariasPopulacoesProcedenciasClick);
    bbModelosGenericos = familia(1, "Modelos Genéricos", "bbModelosGenericos", &F::bbModelosGenericosClick);
    bbSelecaoDistribuicaoMaximo = familia(1, "Espécies Perenes Autógamas: Café Arábica, Pêssego, Anuais",
                                          "bbSelecaoDistribuicaoMaximo", &F::bbSelecaoDistribuicaoMaximoClick);
    bbAnaliseEspacial =
        familia(1, "Interação Planta x Patógeno", "bbAnaliseEspacial", &F::bbAnaliseEspacialClick);
    bbEstatisticaGeral = familia(1, "Estatística Geral", "bbEstatisticaGeral", &F::bbEstatisticaGeralClick);

    // Convergence settings.
    rgErro = new TRadioGroup(QString::fromUtf8("Convergência"), {"Deviance", "Herdabilidades"}, 2, pnlProcedimentos);
    rgErro->setObjectName("rgErro");
    rgErro->SetItemIndex(1);
    gbFatorAceleracao = new TGroupBox(QString::fromUtf8("Fator de aceleração da convergência"), pnlProcedimentos);
    edFatorAceleracaoConvergencia = new TEdit(gbFatorAceleracao);
    edFatorAceleracaoConvergencia->setObjectName("edFatorAceleracaoConvergencia");
    edFatorAceleracaoConvergencia->SetText("0.0");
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

void TfrmTavoram::edFatorAceleracaoConvergenciaExit() {
    auto avisar = [this](const char* mensagem) {
        ShowMessage(QString::fromUtf8(mensagem));
        edFatorAceleracaoConvergencia->SetFocus();
    };
    const QString texto = edFatorAceleracaoConvergencia->Text().trimmed();
    if (texto.isEmpty()) return avisar("Informe o Fator de aceleração da convergência");
    bool completo = false;
    const double valor = ExecCmd::LerReal(texto, &completo);
    if (!completo) return avisar("Fator de aceleração da convergência não numérico");
    if (valor < 0.0 || std::isnan(valor)) return avisar("Fator de aceleração da convergência menor que Zero");
    if (valor > 1.0) return avisar("Fator de aceleração da convergência maior que 1");
    // Only a factor that passed every check is sent to the engine; a rejected
    // one leaves the previous factor in force.
    ExecCmd::FatorAceleracao = valor;
}

void TfrmTavoram::bbSairClick() { Close(); }

void TfrmTavoram::MostrarFormulario(TForm* formulario) {
    edFatorAceleracaoConvergenciaExit();
    formulario->Show();  // every family form exists from start-up on
}

std::vector<TBitBtn*> TfrmTavoram::BotoesFamilias() const {
    return {bbModloMistoDelineamExperimMatGenetAmbientes,
            bbRepetibilidadeDadosLongitudinais,
            bbDialelicosGenitoresNaoAparentados,
            bbProdutividadeEstabilidadeAdaptabilidade,
            bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento,
            bbOtimizacaoSelecaoEndogamiaNe,
            bbMelhoramentoAnimal,
            bbFamiliasF3S1,
            bbClonesAparentados,
            bbInteracaoLocaisAnos,
            bbAnaliseVarianciaREML,
            bbAutocorrelacaoEspacial,
            bbAnaliseCompeticaoEspacial,
            bbModelosMistosCovariavel,
            bbFatoriaisInterpopulacionais,
            bbDialelicosGenitoresAparentados,
            bbIndiceSelecao,
            bbModelosMistosTratamentosEfeitosFixos,
            bbCorrelacoesGeneticas,
            bbGeneticaPopulacoes,
            bbSistemaReprodutivoMisto,
            bbVariasPopulacoesProcedencias,
            bbModelosGenericos,
            bbSelecaoDistribuicaoMaximo,
            bbAnaliseEspacial,
            bbEstatisticaGeral};
}

// One handler per family button, each showing its form.
void TfrmTavoram::bbModloMistoDelineamExperimMatGenetAmbientesClick() {
    MostrarFormulario(frmModelosMistosDelineamentosExperimentais);
}
void TfrmTavoram::bbRepetibilidadeDadosLongitudinaisClick() {
    MostrarFormulario(frmRepetibilidade);
}
void TfrmTavoram::bbDialelicosGenitoresNaoAparentadosClick() {
    MostrarFormulario(frmDialelicosGenitoresNaoAparentados);
}
void TfrmTavoram::bbProdutividadeEstabilidadeAdaptabilidadeClick() {
    MostrarFormulario(frmProdutividadeEstabilidadeAdaptabilidade);
}
void TfrmTavoram::bbAnaliseMultivariadaDivergenciaGeneticaAgrupamentoClick() {
    MostrarFormulario(frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento);
}
void TfrmTavoram::bbOtimizacaoSelecaoEndogamiaNeClick() {
    MostrarFormulario(frmOtimizacaoSelecaoEndogamiaNe);
}
void TfrmTavoram::bbMelhoramentoAnimalClick() { MostrarFormulario(frmMelhoramentoAnimal); }
void TfrmTavoram::bbFamiliasF3S1Click() { MostrarFormulario(frmFamiliasF3S1); }
void TfrmTavoram::bbClonesAparentadosClick() { MostrarFormulario(frmClonesAparentados); }
void TfrmTavoram::bbInteracaoLocaisAnosClick() { MostrarFormulario(frmInteracaoLocaisAnos); }
void TfrmTavoram::bbAnaliseVarianciaREMLClick() {
    MostrarFormulario(frmAnaliseVarianciaREML);
}
void TfrmTavoram::bbAutocorrelacaoEspacialClick() {
    MostrarFormulario(frmAutocorrelacaoEspacial);
}
void TfrmTavoram::bbAnaliseCompeticaoEspacialClick() {
    MostrarFormulario(frmAnaliseCompeticaoEspacial);
}
void TfrmTavoram::bbModelosMistosCovariavelClick() {
    MostrarFormulario(frmModelosMistosCovariavel);
}
void TfrmTavoram::bbFatoriaisInterpopulacionaisClick() {
    MostrarFormulario(frmFatoriaisInterpopulacionais);
}
void TfrmTavoram::bbDialelicosGenitoresAparentadosClick() {
    MostrarFormulario(frmDialelicosGenitoresAparentados);
}
void TfrmTavoram::bbIndiceSelecaoClick() { MostrarFormulario(frmIndiceSelecao); }
void TfrmTavoram::bbModelosMistosTratamentosEfeitosFixosClick() {
    MostrarFormulario(frmModelosMistosTratamentosEfeitosFixos);
}
void TfrmTavoram::bbCorrelacoesGeneticasClick() {
    MostrarFormulario(frmCorrelacoesGeneticas);
}
void TfrmTavoram::bbGeneticaPopulacoesClick() { MostrarFormulario(frmGeneticaPopulacoes); }
void TfrmTavoram::bbSistemaReprodutivoMistoClick() {
    MostrarFormulario(frmSistemaReprodutivoMisto);
}
void TfrmTavoram::bbVariasPopulacoesProcedenciasClick() {
    MostrarFormulario(frmVariasPopulacoesProcedencias);
}
void TfrmTavoram::bbModelosGenericosClick() { MostrarFormulario(frmModelosGenericos); }
void TfrmTavoram::bbSelecaoDistribuicaoMaximoClick() {
    MostrarFormulario(frmSelecaoDistribuicaoMaximo);
}
void TfrmTavoram::bbAnaliseEspacialClick() { MostrarFormulario(frmAnaliseEspacial); }
void TfrmTavoram::bbEstatisticaGeralClick() { MostrarFormulario(frmEstatisticaGeral); }
