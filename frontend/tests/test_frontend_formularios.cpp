// The main window and the experimental-designs form, driven as a user would.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QWindow>
#include <QSet>
#include <QtTest>

#include <memory>

#include <sys/time.h>

#include "Auxiliares.h"
#include "Componentes.h"
#include "Despacho.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"
#include "DialelicosGenitoresNaoAparentadosFrm.h"
#include "IndiceSelecaoFrm.h"
#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"
#include "ModelosGenericosFrm.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "RepetibilidadeFrm.h"
#include "TavoramFrm.h"

#ifdef TAVORAM_COM_XCB
#include <xcb/xcb.h>

// The window named by the WM_TRANSIENT_FOR property of an X11 window (0 when
// it has none), read from the X server itself.
static quint32 JanelaTransitoriaX11(WId janela) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 0;
    xcb_connection_t* conexao = x11->connection();
    const auto pedido = xcb_get_property(conexao, 0, static_cast<xcb_window_t>(janela), XCB_ATOM_WM_TRANSIENT_FOR,
                                         XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* resposta = xcb_get_property_reply(conexao, pedido, nullptr);
    if (!resposta) return 0;
    quint32 transitoria = 0;
    if (xcb_get_property_value_length(resposta) >= 4)
        transitoria = *static_cast<const quint32*>(xcb_get_property_value(resposta));
    free(resposta);
    return transitoria;
}
#endif

// A click on a radio button's own circle, as a user makes it.
static void clicar(QRadioButton* botao) {
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
}

class TesteFormularios : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // main window
    void familyButtons();
    void convergenceCriterion();
    void formChoosesTheMainWindowsCriterion();
    void accelerationFactor_data();
    void accelerationFactor();
    void buttonChecksTheFactorBeforeShowing();
    void familyButtonsFromTheKeyboard();
    // designs form
    void modelCatalogue();
    void designsAndModels_data();
    void designsAndModels();
    void typedModelTextGivesTheFirstModel();
    void heterogeneousBlupOnlyInTheFirstTwo();
    void heterogeneousBlupGreyedWithoutASecondRun_data();
    void heterogeneousBlupGreyedWithoutASecondRun();
    void blupShowsThePhenotypicVariance();
    void activationKeepsFileAndModel();
    void captionsNameTheDataFile();
    void fileChosenThroughTheDialog();
    // runs
    void runModel1WithASimulatedEngine();
    void runModel19ZeroesTheHiddenEdit();
    void runWithoutEngine();
    void runWithAnInvalidTrait_data();
    void runWithAnInvalidTrait();
    void runWithADataFileNameThatCannotBeSent_data();
    void runWithADataFileNameThatCannotBeSent();
    void typedNumbers_data();
    void typedNumbers();
    void runWithAnEngineFailure_data();
    void runWithAnEngineFailure();
    void heterogeneousRunShowsBothReports();
    void runWarningsBesideTheReport_data();
    void runWarningsBesideTheReport();
    void errorFileLinesFoldedAndTold_data();
    void errorFileLinesFoldedAndTold();
    void reportReadOnlyWithItsPathInTheStatusBar();
    void runWithTheRealEngine();
    void recordErrorNamesTheColumns_data();
    void recordErrorNamesTheColumns();
    // the forms as a user meets them
    void failedRunAfterACompletedOneKeepsItsFiles();
    void anotherAnalysisFilesAtTheOutputNamesStay();
    void refusedRunKeepsWhatWasOnScreen_data();
    void refusedRunKeepsWhatWasOnScreen();
    void decimalCommaWarningStandsAboveTheReport();
    void columnLineUnderTheFileName();
    void formStaysInFrontOfTheMainWindow();
    void secondFormOpensBesideTheFirst();
    void formOpensOnItsDataFile();
    void offeredDataFileNameIsReplacedByTyping_data();
    void offeredDataFileNameIsReplacedByTyping();
    void tabFollowsTheDrawnOrderOnEveryForm();
    void notConvergedLineNamesREMLOnlyWhereItRan_data();
    void notConvergedLineNamesREMLOnlyWhereItRan();
    void reportOfTheLastRunIsMarkedOnceTheChoiceChanges_data();
    void reportOfTheLastRunIsMarkedOnceTheChoiceChanges();
    void heldCopiesOfAnEarlierVersion_data();
    void heldCopiesOfAnEarlierVersion();
    void heldCopiesTheRunWroteOverAreNotNamed_data();
    void heldCopiesTheRunWroteOverAreNotNamed();
    void engineRefusalOfAnotherDataFilesOutputsIsShown();
    void exitAsksWhileChoicesAreNotRun_data();
    void exitAsksWhileChoicesAreNotRun();

private:
    TfrmTavoram* principal = nullptr;
    TfrmModelosMistosDelineamentosExperimentais* formulario = nullptr;
    void escolherModelo(int delineamento, int linha);
    // The folder as working directory with the simulated engine, and the form
    // on view with that folder's data file `dados` in its box; false when
    // the form did not become active.
    bool emExecucao(PastaTrabalho& pasta, const QString& dados);
};

void TesteFormularios::init() {
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";
    principal = new TfrmTavoram();
    frmTavoram = principal;
    formulario = new TfrmModelosMistosDelineamentosExperimentais();
    frmModelosMistosDelineamentosExperimentais = formulario;
    formulario->FormActivate();
}

void TesteFormularios::cleanup() {
    delete formulario;
    delete principal;
    frmModelosMistosDelineamentosExperimentais = nullptr;
    frmTavoram = nullptr;
}

void TesteFormularios::escolherModelo(int delineamento, int linha) {
    formulario->rgDelineamentoExperimental->SetItemIndex(delineamento);
    formulario->cbModelo->SetItemIndex(linha);
    formulario->cbModeloClick();
}

bool TesteFormularios::emExecucao(PastaTrabalho& pasta, const QString& dados) {
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    formulario->Show();
    formulario->edArquivo->SetText(pasta.Dados(dados));
    return QTest::qWaitForWindowActive(formulario);
}

// ---- main window ---------------------------------------------------------------------
void TesteFormularios::familyButtons() {
    const QStringList esperados = {
        "Modelos Mistos : Delineamentos Experimentais / Materiais Genéticos / Ambientes",
        "Repetibilidade e Dados Longitudinais",
        "Dialélicos - Genitores não Aparentados",
        "Produtividade, Estabilidade e Adaptabilidade",
        "Análise Multivariada : Divergência Genética e Agrupamento",
        "Otimização da Seleção ( Endogamia e Ne )",
        "Melhoramento Animal",
        "Famílias F3 ou S1",
        "Clones Aparentados / Matriz A Completa",
        "Interação com Locais e Anos",
        "Análise de Variância / REML",
        "Autocorrelação Espacial",
        "Dados Categóricos",
        "Modelos Mistos com Covariável",
        "Fatoriais Interpopulacionais",
        "Dialélicos - Genitores Aparentados",
        "Índice de Seleção",
        "Modelos Mistos - Tratamentos de Efeitos Fixos",
        "Correlações Genéticas",
        "Genética de Populações",
        "Sistema Reprodutivo Misto",
        "Várias Populações ou Procedências",
        "Modelos Genéricos",
        "Espécies Perenes Autógamas: Café Arábica, Pêssego, Anuais",
        "Interação Planta x Patógeno",
        "Estatística Geral",
    };
    const auto botoes = principal->BotoesFamilias();
    QCOMPARE(static_cast<int>(botoes.size()), 26);
    principal->show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    for (int i = 0; i < 26; ++i) {
        QCOMPARE(botoes[static_cast<size_t>(i)]->Caption(), esperados[i]);
        // Thirteen down the left column, thirteen down the right one.
        const auto* primeiro = botoes[i < 13 ? 0 : 13];
        QCOMPARE(botoes[static_cast<size_t>(i)]->x(), primeiro->x());
        if (i % 13 > 0) QVERIFY(botoes[static_cast<size_t>(i)]->y() > botoes[static_cast<size_t>(i - 1)]->y());
    }
    QVERIFY(botoes[13]->x() > botoes[0]->x());
    QVERIFY(principal->Caption().startsWith("TAVORAM-REML/BLUP"));
    // The version line's number of models is the catalogue's.
    const QString versao = QString::fromUtf8("Versão de 16/12/2026 - %1 Modelos").arg(DESPACHO::ultimoModelo());
    QVERIFY(principal->Caption().contains(versao));
}

void TesteFormularios::convergenceCriterion() {
    QCOMPARE(ExecCmd::CriterioConvergencia, QString("L"));
    QCOMPARE(principal->rgErro->ItemIndex(), 1);
    QCOMPARE(principal->rgErro->Item(1), QString("Herdabilidades"));
    QCOMPARE(ExecCmd::DiretorioTrabalho, QDir::currentPath());
    principal->show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    clicar(principal->rgErro->Botao(0));
    QCOMPARE(ExecCmd::CriterioConvergencia, QString("D"));
    principal->rgErro->SetItemIndex(1);
    QCOMPARE(ExecCmd::CriterioConvergencia, QString("L"));
    QCOMPARE(ExecCmd::RegistrosParametros({}).at(15).left(1), QString("L"));
}

// An open form covers the main window's criterion: the form's tool bar
// chooses that very criterion, and shows the one in force when activated.
// It is no choice of the form's own (nothing "not yet run" for the exit).
void TesteFormularios::formChoosesTheMainWindowsCriterion() {
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    QCOMPARE(formulario->rgConvergencia->ItemIndex(), 1);
    clicar(formulario->rgConvergencia->Botao(0));
    QCOMPARE(ExecCmd::CriterioConvergencia, QString("D"));
    QCOMPARE(principal->rgErro->ItemIndex(), 0);
    QCOMPARE(ExecCmd::RegistrosParametros({}).at(15).left(1), QString("D"));
    QVERIFY(!formulario->EscolhasNaoExecutadas());
    principal->rgErro->SetItemIndex(1);
    formulario->FormActivate();
    QCOMPARE(formulario->rgConvergencia->ItemIndex(), 1);
    QCOMPARE(ExecCmd::CriterioConvergencia, QString("L"));
}

void TesteFormularios::accelerationFactor_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<double>("fator");  // in force afterwards (it starts at 0.25)
    QTest::newRow("meio") << "0.5" << "" << 0.5;
    QTest::newRow("zero") << "0.0" << "" << 0.0;
    QTest::newRow("um") << "1" << "" << 1.0;
    QTest::newRow("com brancos") << " 0.75 " << "" << 0.75;
    QTest::newRow("acima de 1") << "1.5" << "Fator de aceleração da convergência maior que 1" << 0.25;
    QTest::newRow("negativo") << "-0.1" << "Fator de aceleração da convergência menor que Zero" << 0.25;
    QTest::newRow("vazio") << "  " << "Informe o Fator de aceleração da convergência" << 0.25;
    QTest::newRow("texto") << "abc" << "Fator de aceleração da convergência não numérico" << 0.25;
    QTest::newRow("virgula decimal") << "0,5" << "" << 0.5;
    QTest::newRow("milhar") << "1,234.5" << "Fator de aceleração da convergência não numérico" << 0.25;
}

void TesteFormularios::accelerationFactor() {
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(double, fator);
    ExecCmd::FatorAceleracao = 0.25;
    principal->Show();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    principal->edFatorAceleracaoConvergencia->SetText(texto);
    principal->edFatorAceleracaoConvergencia->SetFocus();
    RespostaMensagens mensagens;
    // Leaving the edit checks it.
    principal->rgErro->Botao(1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(mensagens.textos, mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
    QCOMPARE(ExecCmd::FatorAceleracao, fator);
    // A rejected factor puts the one in force back into the edit.
    QCOMPARE(principal->edFatorAceleracaoConvergencia->Text(), mensagem.isEmpty() ? texto : QString("0.25"));
    if (!mensagem.isEmpty())
        QCOMPARE(principal->focusWidget(), static_cast<QWidget*>(principal->edFatorAceleracaoConvergencia));
    // A rejected factor never reaches the parameter file.
    QCOMPARE(ExecCmd::RegistrosParametros({}).at(23), ExecCmd::FormatoReal(fator, 7, 3));
}

void TesteFormularios::buttonChecksTheFactorBeforeShowing() {
    principal->Show();
    RespostaMensagens mensagens;
    // Never left the edit: the button checks the default 0.0.
    ExecCmd::FatorAceleracao = 0.75;
    principal->BotaoFamilia("bbModloMistoDelineamExperimMatGenetAmbientes")->Click();
    QVERIFY(mensagens.textos.isEmpty());
    QCOMPARE(ExecCmd::FatorAceleracao, 0.0);
    QVERIFY(formulario->Visible());
    // A bad factor draws its message and the form is shown all the same.
    formulario->Close();
    principal->edFatorAceleracaoConvergencia->SetText("2");
    principal->BotaoFamilia("bbModloMistoDelineamExperimMatGenetAmbientes")->Click();
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("Fator de aceleração da convergência maior que 1")}));
    QCOMPARE(ExecCmd::FatorAceleracao, 0.0);
    QVERIFY(formulario->Visible());
}

// Tab from the factor goes through every family button; Space or Enter on
// one shows its form.
void TesteFormularios::familyButtonsFromTheKeyboard() {
    principal->show();
    principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    principal->edFatorAceleracaoConvergencia->setFocus();
    QSet<QWidget*> alcancados;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == principal->edFatorAceleracaoConvergencia) break;
        alcancados.insert(QApplication::focusWidget());
    }
    for (TBitBtn* botao : principal->BotoesFamilias()) QVERIFY2(alcancados.contains(botao), qPrintable(botao->Caption()));
    RespostaMensagens mensagens;
    TBitBtn* botao = principal->BotaoFamilia("bbModloMistoDelineamExperimMatGenetAmbientes");
    for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
        formulario->Close();
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal));
        botao->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), botao);
        QTest::keyClick(botao, tecla);
        QVERIFY2(formulario->Visible(), qPrintable(QString::number(tecla)));
    }
    QVERIFY(mensagens.textos.isEmpty());
}

// ---- designs form -------------------------------------------------------------------------
void TesteFormularios::modelCatalogue() {
    const auto& catalogo = CatalogoModelosMistosDelineamentosExperimentais();
    QCOMPARE(static_cast<int>(catalogo.size()), 6);
    QSet<int> modelos;
    QMap<int, int> vezes;
    for (const Delineamento& d : catalogo)
        for (const LinhaModelo& l : d.modelos) {
            const QString linha = QString::fromUtf8(l.linha);
            // "nnn. " then the title, and the number is the model's.
            QVERIFY2(QRegularExpression("^\\d{3}\\. \\S").match(linha).hasMatch(), l.linha);
            QCOMPARE(l.Modelo(), linha.left(3).toInt());
            QVERIFY(QRegularExpression("^[x-]{6}$").match(QString::fromLatin1(l.edicoes)).hasMatch());
            QVERIFY(l.Mostra(0));  // every model of this form shows h2
            modelos.insert(l.Modelo());
            ++vezes[l.Modelo()];
        }
    QCOMPARE(modelos.size(), 36);
    QCOMPARE(vezes.value(58), 2);
    for (int m : {126, 149, 150}) QVERIFY(!modelos.contains(m));
}

void TesteFormularios::designsAndModels_data() {
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("edicoes");  // h2 c2 c21 c22 c23 c24 shown
    QTest::addColumn<bool>("blupHet");
    QTest::newRow("blocos, primeiro") << 0 << "Blocos ao Acaso" << 15 << 0
        << "001. Blocos ao acaso, progênies de meios irmãos, várias plantas por parcela" << 1 << "xx----" << true;
    QTest::newRow("blocos, 19") << 0 << "Blocos ao Acaso" << 15 << 5
        << "019. Blocos ao acaso, progênies de meios irmãos, uma planta por parcela" << 19 << "x-----" << true;
    QTest::newRow("blocos, ultimo") << 0 << "Blocos ao Acaso" << 15 << 14
        << "159. Blocos ao acaso, progênies de meios irmãos, várias parejas dentro de bloco, com desbaste" << 159
        << "xx----" << true;
    QTest::newRow("latice, primeiro") << 1 << "Blocos Incompletos ( Látice, Alpha, Aumentados )" << 10 << 0
        << "006. Látice, progênies de meios-irmãos, várias plantas por parcela" << 6 << "xxx---" << true;
    QTest::newRow("latice, 12") << 1 << "Blocos Incompletos ( Látice, Alpha, Aumentados )" << 10 << 4
        << "012. Látice, teste de clones não aparentados, várias plantas por parcela, vários locais" << 12 << "xxxx--"
        << true;
    QTest::newRow("aumentados") << 2 << "Blocos Aumentados" << 4 << 3
        << "077. Blocos Aumentados, genótipos, uma planta por parcela, vários locais, testemunha fixa" << 77 << "xxx---"
        << false;
    QTest::newRow("linha e coluna") << 3 << "Linha e Coluna" << 3 << 0
        << "056. Linha e Coluna, progênies de meios irmãos, várias plantas por parcela" << 56 << "xxxx--" << false;
    QTest::newRow("inteiramente") << 4 << "Inteiramente ao Acaso" << 4 << 3
        << "083. Inteiramente ao acaso, teste de clones não aparentados, uma planta por parcela" << 83 << "x-----"
        << false;
    QTest::newRow("nenhum") << 5 << "Nenhum" << 1 << 0
        << "058. Linha e Coluna, teste de clones não aparentados, uma planta por parcela" << 58 << "xxx---" << false;
}

void TesteFormularios::designsAndModels() {
    QFETCH(int, delineamento);
    QFETCH(QString, item);
    QFETCH(int, linhas);
    QFETCH(int, linha);
    QFETCH(QString, texto);
    QFETCH(int, modelo);
    QFETCH(QString, edicoes);
    QFETCH(bool, blupHet);
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    auto* rg = formulario->rgDelineamentoExperimental;
    QCOMPARE(rg->Item(delineamento), item);
    clicar(rg->Botao(delineamento));
    // The design's list, its first line picked.
    QCOMPARE(formulario->cbModelo->Count(), linhas);
    QCOMPARE(formulario->cbModelo->ItemIndex(), 0);
    QCOMPARE(formulario->chbBLUP_Heterogeneo->isHidden(), !blupHet);
    formulario->cbModelo->setCurrentIndex(linha);
    emit formulario->cbModelo->activated(linha);
    QCOMPARE(formulario->cbModelo->Item(linha), texto);
    QCOMPARE(formulario->ModeloAtual(), modelo);
    const TLabeledEdit* ed[] = {formulario->ed_h2, formulario->ed_c2, formulario->ed_c21,
                                formulario->ed_c22, formulario->ed_c23, formulario->ed_c24};
    for (int k = 0; k < 6; ++k) QCOMPARE(ed[k]->Visible(), edicoes[k] == 'x');
    QCOMPARE(formulario->ed_h2->EditLabel()->text(), QString("h2"));
}

void TesteFormularios::typedModelTextGivesTheFirstModel() {
    struct Caso { int delineamento; int primeiro; };
    for (const Caso c : {Caso{0, 1}, Caso{1, 6}, Caso{2, 74}, Caso{3, 56}, Caso{4, 80}, Caso{5, 58}}) {
        escolherModelo(c.delineamento, 1);
        formulario->cbModelo->lineEdit()->clear();
        QTest::keyClicks(formulario->cbModelo->lineEdit(), "147");
        QCOMPARE(formulario->cbModelo->ItemIndex(), -1);
        formulario->cbModeloClick();
        QCOMPARE(formulario->ModeloAtual(), c.primeiro);
    }
}

void TesteFormularios::heterogeneousBlupOnlyInTheFirstTwo() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    // Ticked under design 0, then design 2 chosen: hidden, and record 23 is N.
    struct Caso { int delineamento; QString registro23; };
    for (const Caso& c : {Caso{0, "S"}, Caso{1, "S"}, Caso{2, "N"}, Caso{4, "N"}}) {
        formulario->rgDelineamentoExperimental->SetItemIndex(0);
        formulario->chbBLUP_Heterogeneo->SetChecked(true);
        formulario->rgDelineamentoExperimental->SetItemIndex(c.delineamento);
        QVERIFY(formulario->chbBLUP_Heterogeneo->Checked());
        formulario->bbExecutar->Click();
        QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad")).at(22), c.registro23);
    }
    QVERIFY(mensagens.textos.isEmpty());
}

// Where the design offers the heterogeneous-variance run, a model that has
// none (the pair models 158 and 159) greys the box, unticked, and says why
// under it; its run sends record 23 "N".
void TesteFormularios::heterogeneousBlupGreyedWithoutASecondRun_data() {
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("modelo");
    QTest::addColumn<bool>("oferecido");
    QTest::newRow("001") << 0 << 0 << 1 << true;
    QTest::newRow("147") << 0 << 11 << 147 << true;
    QTest::newRow("158") << 0 << 13 << 158 << false;
    QTest::newRow("159") << 0 << 14 << 159 << false;
    QTest::newRow("006") << 1 << 0 << 6 << true;
}

void TesteFormularios::heterogeneousBlupGreyedWithoutASecondRun() {
    QFETCH(int, delineamento);
    QFETCH(int, linha);
    QFETCH(int, modelo);
    QFETCH(bool, oferecido);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    RespostaMensagens mensagens;
    auto* caixa = formulario->chbBLUP_Heterogeneo;
    escolherModelo(delineamento, 0);
    caixa->SetChecked(true);
    escolherModelo(delineamento, linha);
    QCOMPARE(formulario->ModeloAtual(), modelo);
    QVERIFY(caixa->isVisible());
    QCOMPARE(caixa->isEnabled(), oferecido);
    QCOMPARE(caixa->Checked(), oferecido);
    QCOMPARE(formulario->lbBLUPHet->isVisible(), !oferecido);
    if (!oferecido)
        QCOMPARE(formulario->lbBLUPHet->text(),
                 QString::fromUtf8("O modelo %1 não tem a execução BLUP-HET.").arg(modelo, 3, 10, QChar('0')));
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad")).at(22), QString(oferecido ? "S" : "N"));
    // A design without the run hides the box and the reason alike.
    formulario->rgDelineamentoExperimental->SetItemIndex(2);
    QVERIFY(!caixa->isVisible());
    QVERIFY(!formulario->lbBLUPHet->isVisible());
}

void TesteFormularios::blupShowsThePhenotypicVariance() {
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    QVERIFY(!formulario->edVf->Visible());
    clicar(formulario->rgREML_BLUP->Botao(1));
    QVERIFY(formulario->edVf->Visible());
    formulario->edVf->SetText("12.5");
    formulario->bbExecutar->Click();
    QStringList r = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    QCOMPARE(r.at(3), QString("B"));
    QCOMPARE(r.at(16), QString("   12.50000"));
    // Back to REML/BLUP: hidden, and its number is not sent.
    clicar(formulario->rgREML_BLUP->Botao(0));
    QVERIFY(!formulario->edVf->Visible());
    formulario->bbExecutar->Click();
    r = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    QCOMPARE(r.at(3), QString("R"));
    QCOMPARE(r.at(16), QString("    0.00000"));
}

// The first activation lists the first design's models, the first chosen;
// later ones, from any window, keep the model and the data file the user
// chose (a file chosen in another form fills only an empty box).
void TesteFormularios::activationKeepsFileAndModel() {
    auto* novo = new TfrmModelosMistosDelineamentosExperimentais();
    std::unique_ptr<TfrmModelosMistosDelineamentosExperimentais> dono(novo);
    ExecCmd::ArquivoDados = "/dados/escolhido.txt";
    QCOMPARE(novo->cbModelo->Count(), 0);
    novo->Show();
    QVERIFY(QTest::qWaitForWindowActive(novo));
    QCOMPARE(novo->cbModelo->Count(), 15);
    QCOMPARE(novo->ModeloAtual(), 1);
    QCOMPARE(novo->edArquivo->Text(), QString("/dados/escolhido.txt"));

    novo->rgDelineamentoExperimental->SetItemIndex(1);  // a new design: its first model
    QCOMPARE(novo->ModeloAtual(), 6);
    novo->cbModelo->setCurrentIndex(4);
    emit novo->cbModelo->activated(4);
    QCOMPARE(novo->ModeloAtual(), 12);
    novo->edArquivo->SetText("/dados/digitado.txt");
    ExecCmd::ArquivoDados = "/dados/outro.txt";  // chosen in another form meanwhile
    principal->Show();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    novo->Show();
    QVERIFY(QTest::qWaitForWindowActive(novo));
    QCOMPARE(novo->edArquivo->Text(), QString("/dados/digitado.txt"));
    QCOMPARE(novo->rgDelineamentoExperimental->ItemIndex(), 1);
    QCOMPARE(novo->cbModelo->ItemIndex(), 4);
    QCOMPARE(novo->ModeloAtual(), 12);
    // The run sends the model chosen, not the design's first.
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    novo->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    RespostaMensagens mensagens;
    novo->bbExecutar->Click();
    novo->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(novo));
    QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad")).at(1), QString(" 12"));
    QCOMPARE(novo->ModeloAtual(), 12);
    QCOMPARE(novo->edArquivo->Text(), pasta.Dados("ensaio.txt"));
    // The file typed and run, not the one picked earlier elsewhere, is what a
    // form with an empty file box offers next.
    auto* terceiro = new TfrmModelosMistosDelineamentosExperimentais();
    std::unique_ptr<TfrmModelosMistosDelineamentosExperimentais> donoTerceiro(terceiro);
    terceiro->Show();
    QVERIFY(QTest::qWaitForWindowActive(terceiro));
    QCOMPARE(terceiro->edArquivo->Text(), pasta.Dados("ensaio.txt"));
}

// Each form's caption and the wait box of its run name the product and the
// data file (the box also the analysis, as the terminal's title does).
void TesteFormularios::captionsNameTheDataFile() {
    const QString familia = QString::fromUtf8("TAVORAM-REML/BLUP - Modelos Mistos : Delineamentos Experimentais / "
                                              "Materiais Genéticos / Ambientes");
    formulario->SetCaption(familia);
    QCOMPARE(formulario->Caption(), familia);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "pergunta.txt"));
    QCOMPARE(formulario->Caption(), familia + " - pergunta.txt");
    QString titulo;
    QuandoModal([&](QWidget* janela) {
        auto* entrada = janela->findChild<QLineEdit*>("edEntrada");
        if (janela->objectName() != "pnlConsole" || !entrada) return false;
        titulo = janela->windowTitle();
        QTest::keyClicks(entrada, "S");
        QTest::keyClick(entrada, Qt::Key_Return);
        return true;
    });
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(mensagens.textos.isEmpty());
    QCOMPARE(titulo, QString::fromUtf8("TAVORAM-REML/BLUP - 001. Blocos ao acaso, progênies de meios irmãos, várias "
                                       "plantas por parcela - pergunta.txt"));
    formulario->edArquivo->SetText({});
    QCOMPARE(formulario->Caption(), familia);
}

void TesteFormularios::fileChosenThroughTheDialog() {
    PastaTrabalho pasta;
    const QString escolhido = pasta.Arquivo("milho.txt");
    Gravar(escolhido, "cabecalho\n");
    EscolherNoDialogoDeArquivo(escolhido);
    formulario->bbArquivo->Click();
    QCOMPARE(formulario->edArquivo->Text(), escolhido);
    QCOMPARE(ExecCmd::ArquivoDados, escolhido);
}

// ---- runs ---------------------------------------------------------------------------------
void TesteFormularios::runModel1WithASimulatedEngine() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    const QString dados = pasta.Dados("ensaio.txt");
    ExecCmd::ArquivoDados = dados;
    principal->Show();
    principal->BotaoFamilia("bbModloMistoDelineamExperimMatGenetAmbientes")->Click();
    QVERIFY(QTest::qWaitForWindowActive(formulario));
    QCOMPARE(formulario->edArquivo->Text(), dados);
    QCOMPARE(formulario->ModeloAtual(), 1);
    formulario->reResultados->setPlainText("relatório anterior");
    QTest::mouseClick(formulario->bbExecutar, Qt::LeftButton);
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));

    // The engine got the parameter file's full path, and nothing else.
    QCOMPARE(LerLinhas(pasta.Arquivo("argumentos.txt")).constFirst(), pasta.Caminho() + "/Tavoram.Dad");
    const QStringList esperado = {
        dados,           "  1",         "N",           "R",           "  1",         "  1",         "    0.10000",
        "    0.10000",   "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000",
        "    0.00000",   "L  1.00E-0005", "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000",
        " ",             "N",           "  0.000",     "    0.00000", "    0.00000",
    };
    const QStringList escritos = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    QCOMPARE(escritos.size(), 26);
    for (int r = 0; r < 26; ++r) QCOMPARE(escritos[r], esperado[r]);
    // The report of trait 1 is in the pane.
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("Relatório simulado do modelo 1\n"));
}

void TesteFormularios::runModel19ZeroesTheHiddenEdit() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    escolherModelo(0, 5);
    formulario->ed_h2->SetText("   ");  // shown but blank: 0
    formulario->ed_c2->SetText("0.1");  // hidden: 0 whatever it holds
    formulario->edNumVariaveis->SetText("3");
    formulario->edVariavel->SetText(" 2 ");
    formulario->rgConsiderarZeros->SetItemIndex(0);
    formulario->edTaxaErro->SetText("0.001");
    principal->rgErro->SetItemIndex(0);
    formulario->bbExecutar->Click();
    const QStringList r = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    QCOMPARE(r.at(1), QString(" 19"));
    QCOMPARE(r.at(2), QString("S"));
    QCOMPARE(r.at(4), QString("  3"));
    QCOMPARE(r.at(5), QString("  2"));
    QCOMPARE(r.at(6), QString("    0.00000"));
    QCOMPARE(r.at(7), QString("    0.00000"));
    QCOMPARE(r.at(15), QString("D  1.00E-0003"));
    QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V02.Res")));
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("Relatório simulado do modelo 19\n"));
}

void TesteFormularios::runWithoutEngine() {
    PastaTrabalho pasta;
    pasta.Entrar();
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    formulario->reResultados->setPlainText("anterior");
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos,
             QStringList({QString::fromUtf8("Não foi encontrado o programa ") + pasta.Caminho() + "/Tavoram_W"}));
    QCOMPARE(formulario->reResultados->Text(), QString());
}

void TesteFormularios::runWithAnInvalidTrait_data() {
    QTest::addColumn<QString>("numVariaveis");
    QTest::addColumn<QString>("variavel");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("alem do numero") << "2" << "3" << "Ordem da Variável a ser Analisada deve estar entre 1 e 2";
    QTest::newRow("zero") << "2" << "0" << "Ordem da Variável a ser Analisada deve estar entre 1 e 2";
    QTest::newRow("nao inteiro") << "2" << "x"
        << "O campo \"Ordem da Variável a ser Analisada\" deve conter um número inteiro; ele contém \"x\".";
    QTest::newRow("mais de 20") << "21" << "1" << "Número de Variáveis deve estar entre 1 e 20";
}

void TesteFormularios::runWithAnInvalidTrait() {
    QFETCH(QString, numVariaveis);
    QFETCH(QString, variavel);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    // Reports that a careless deletion would remove.
    for (const char* nome : {"ensaio_V03.Res", "ensaio_V00.Res", "ensaio.Res", "ensaio_V01.Res"})
        Gravar(pasta.Arquivo(nome), "anterior\n");
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    formulario->edNumVariaveis->SetText(numVariaveis);
    formulario->edVariavel->SetText(variavel);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos, QStringList({mensagem}));
    for (const char* nome : {"ensaio_V03.Res", "ensaio_V00.Res", "ensaio.Res", "ensaio_V01.Res"})
        QVERIFY(QFile::exists(pasta.Arquivo(nome)));
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

// A data file name that cannot be sent (none, blanks only, a line break in
// it) stops the run with a message before anything is deleted or written.
void TesteFormularios::runWithADataFileNameThatCannotBeSent_data() {
    QTest::addColumn<QString>("nome");       // "%1" stands for the folder
    QTest::addColumn<QString>("anterior");   // the report a run would replace
    QTest::addColumn<QString>("mensagem");   // how the message begins
    const QString informe = QString::fromUtf8("Informe o arquivo de dados (campo \"Arquivo\")");
    QTest::newRow("vazio") << "" << "_V01.Res" << informe;
    QTest::newRow("brancos") << "   " << "_V01.Res" << informe;
    QTest::newRow("quebra de linha") << "%1/ensaio\n.txt" << "ensaio_V01.Res"
                                     << QString::fromUtf8("O nome do arquivo contém uma quebra de linha");
}

void TesteFormularios::runWithADataFileNameThatCannotBeSent() {
    QFETCH(QString, nome);
    QFETCH(QString, anterior);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    Gravar(pasta.Arquivo(anterior), "anterior\n");
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(QString(nome).replace("%1", pasta.Caminho()));
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].startsWith(mensagem), qPrintable(mensagens.textos[0]));
    QVERIFY(QFile::exists(pasta.Arquivo(anterior)));
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

// A run that stops on an error, or that the user cancels in the wait box:
// the engine leaves the earlier outputs as they were, and the pane shows the
// last good report of the trait again under the stop's message (with its
// second report when that run was a heterogeneous-variance run), or says
// there is none (an empty file is none).
void TesteFormularios::runWithAnEngineFailure_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("anterior");  // the earlier report on disk; "-": none
    QTest::addColumn<bool>("segunda");      // the earlier run was a heterogeneous-variance run
    QTest::addColumn<QString>("causa");
    const QString erro = "Erro simulado na linha 3 do arquivo de dados";
    const QString interrompido = "O programa Tavoram_W foi interrompido.";
    QTest::newRow("erro") << "falha.txt" << QString::fromUtf8("relatório antigo\n") << false << erro;
    QTest::newRow("cancelada") << "espera.txt" << QString::fromUtf8("relatório antigo\n") << false << interrompido;
    QTest::newRow("erro depois de BLUP-HET") << "falha.txt" << QString::fromUtf8("relatório antigo\n") << true << erro;
    QTest::newRow("cancelada depois de BLUP-HET") << "espera.txt" << QString::fromUtf8("relatório antigo\n") << true
                                                  << interrompido;
    QTest::newRow("primeira execucao") << "falha.txt" << "-" << false << erro;
    QTest::newRow("relatorio vazio") << "falha.txt" << "" << false << erro;
}

void TesteFormularios::runWithAnEngineFailure() {
    QFETCH(QString, dados);
    QFETCH(QString, anterior);
    QFETCH(bool, segunda);
    QFETCH(QString, causa);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, dados));
    const QString base = pasta.Arquivo(QFileInfo(dados).completeBaseName());
    const QString relatorio = base + "_V01.Res";
    const bool haAnterior = !anterior.isEmpty() && anterior != "-";
    if (anterior != "-") Gravar(relatorio, anterior.toUtf8());
    // The .Het file of every earlier run, with the second report and that
    // run's own files after a heterogeneous-variance run.
    const QString het = segunda ? QString::fromUtf8("variâncias antigas\nrelatório BLUP-HET antigo\n")
                                : QString::fromUtf8("variâncias antigas\n");
    if (haAnterior) Gravar(base + "_V01.Het", het.toUtf8());
    if (segunda) Gravar(base + "_Het_V01.Dev", "antigo\n");
    RespostaMensagens mensagens;
    // The engine that waits is cancelled in the wait box.
    if (dados.startsWith("espera"))
        QuandoModal([](QWidget* janela) {
            auto* cancelar = janela->findChild<QPushButton*>("bbCancelar");
            if (janela->objectName() != "pnlConsole" || !cancelar) return false;
            cancelar->click();
            return true;
        });
    formulario->chbBLUP_Heterogeneo->SetChecked(false);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].contains(causa), qPrintable(mensagens.textos[0]));
    // Nothing of the earlier run moved, nothing hidden beside it.
    if (anterior != "-") QCOMPARE(LerTexto(relatorio), anterior);
    if (haAnterior) QCOMPARE(LerTexto(base + "_V01.Het"), het);
    QCOMPARE(QDir(pasta.Caminho()).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(formulario->reResultados->Text(), haAnterior ? anterior : QString());
    QCOMPARE(formulario->tcRelatorios->isVisible(), segunda);
    QCOMPARE(formulario->reResultadosHet->Text(), segunda ? het : QString());
    // The stop's message, above the report.
    QVERIFY(formulario->lbFalha->isVisible());
    QVERIFY(formulario->lbFalha->geometry().bottom() < formulario->reResultados->geometry().top());
    QVERIFY2(formulario->lbFalha->text().contains(causa.toHtmlEscaped()), qPrintable(formulario->lbFalha->text()));
    QCOMPARE(formulario->lbFalha->text().contains(relatorio), haAnterior);
    QCOMPARE(formulario->sbStatus->Text().contains(relatorio), haAnterior);
    QCOMPARE(formulario->sbStatus->Text().contains(base + "_V01.Het"), segunda);
    // A run that completes takes the notice away.
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    formulario->bbExecutar->Click();
    QVERIFY(!formulario->lbFalha->isVisible());
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("Relatório simulado do modelo 1\n"));
}

// With the heterogeneous-variance run ticked, the form shows its report
// (the .Het file) in a second tab beside the main one, and the status bar
// names both files; without it, the main report alone, and the second run's
// files of before are gone.
void TesteFormularios::heterogeneousRunShowsBothReports() {
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    RespostaMensagens mensagens;
    auto* abas = formulario->tcRelatorios;
    formulario->chbBLUP_Heterogeneo->SetChecked(true);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QVERIFY(abas->isVisible());
    QCOMPARE(abas->count(), 2);
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("Relatório simulado do modelo 1\n"));
    QCOMPARE(formulario->reResultadosHet->Text(),
             QString::fromUtf8("Variâncias por genótipo simuladas\nRelatório BLUP-HET simulado do modelo 1\n"));
    QCOMPARE(formulario->sbStatus->Text(), QString::fromUtf8("Relatório: %1   BLUP-HET: %2")
                                               .arg(pasta.Arquivo("ensaio_V01.Res"), pasta.Arquivo("ensaio_V01.Het")));
    // The main report first; a click on the second tab shows the other.
    QVERIFY(formulario->reResultados->isVisible() && !formulario->reResultadosHet->isVisible());
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    QVERIFY(!formulario->reResultados->isVisible() && formulario->reResultadosHet->isVisible());

    // The second run's own files are there; a run without it takes them
    // away, so none is left beside a report it does not belong to.
    const QStringList daSegunda = {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"};
    for (const QString& nome : daSegunda) QVERIFY2(QFile::exists(pasta.Arquivo(nome)), qPrintable(nome));
    formulario->chbBLUP_Heterogeneo->SetChecked(false);
    formulario->bbExecutar->Click();
    QVERIFY(!abas->isVisible());
    QVERIFY(formulario->reResultados->isVisible() && !formulario->reResultadosHet->isVisible());
    QCOMPARE(formulario->sbStatus->Text(), QString::fromUtf8("Relatório: ") + pasta.Arquivo("ensaio_V01.Res"));
    for (const QString& nome : daSegunda) QVERIFY2(!QFile::exists(pasta.Arquivo(nome)), qPrintable(nome));
    QCOMPARE(LerTexto(pasta.Arquivo("ensaio_V01.Het")), QString::fromUtf8("Variâncias por genótipo simuladas\n"));
    // The form says which it removed, beside what the run wrote.
    const QString saidas = formulario->lbSaidas->text();
    QVERIFY2(saidas.contains(QString::fromUtf8("gravados por esta execução (em %1): ensaio_V01.Res, ensaio_V01.Het.")
                                 .arg(pasta.Caminho())),
             qPrintable(saidas));
    QVERIFY2(saidas.contains(QString::fromUtf8("Removidos (de uma execução anterior deste arquivo de dados, não "
                                               "gravados por esta): ensaio_Het_V01.Dev, ensaio_Het_V01.Efe, "
                                               "ensaio_Het_V01.Fam.")),
             qPrintable(saidas));
}

void TesteFormularios::runWithTheRealEngine() {
    // The bundled example of model 1 (two traits), run by the real engine
    // from the window.
    const QString exemplo = QString(TAVORAM_SOURCE_DIR) + "/examples/modelo01/progenies.txt";
    QVERIFY(QFile::exists(exemplo));
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_ENGINE_EXE);
    const QString dados = pasta.Arquivo("progenies.txt");
    QVERIFY(QFile::copy(exemplo, dados));
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(dados);
    formulario->edNumVariaveis->SetText("2");
    formulario->edVariavel->SetText("1");
    escolherModelo(0, 0);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QVERIFY(ExecCmd::UltimaExecucao.terminouNormal);
    QCOMPARE(ExecCmd::UltimaExecucao.codigo, 0);
    // The pane holds the report of trait 1, whose header echoes what was sent.
    const QString relatorio = formulario->reResultados->Text();
    QCOMPARE(relatorio, LerTexto(pasta.Arquivo("progenies_V01.Res")));
    const QStringList linhas = relatorio.split('\n');
    auto linhaQueComeca = [&](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    QCOMPARE(linhaQueComeca("Arquivo              : ").trimmed(), "Arquivo              : " + dados);
    QCOMPARE(linhaQueComeca("Modelo               : "), QString("Modelo               :   1"));
    QCOMPARE(linhaQueComeca("Numero de Variaveis  : "), QString("Numero de Variaveis  :   2"));
    QCOMPARE(linhaQueComeca("Variavel Analisada   : "), QString("Variavel Analisada   :   1"));
    QCOMPARE(linhaQueComeca("Zeros significativos : "), QString("Zeros significativos : Nao"));
}

// What is typed into a numeric field: a decimal comma is the point; a text
// that is not wholly a number stops the run before anything is deleted or
// sent, naming the field.
void TesteFormularios::typedNumbers_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("blup");
    QTest::addColumn<int>("registro");    // 0 when the run is refused
    QTest::addColumn<QString>("esperado");  // the record, or the message
    const QString numero = QString::fromUtf8("deve conter um número, como 0,3 ou 0.3; ele contém ");
    const QString vf = QString::fromUtf8("Com o método \"BLUP\", o campo \"Var. Fenotípica\" deve conter a variância "
                                         "fenotípica, um número positivo; ele contém ");
    QTest::newRow("h2 0,3") << "ed_h2" << "0,3" << false << 7 << "    0.30000";
    QTest::newRow("c2 com brancos") << "ed_c2" << " 0,25 " << false << 8 << "    0.25000";
    QTest::newRow("tolerancia") << "edTaxaErro" << "0,001" << false << 16 << "L  1.00E-0003";
    QTest::newRow("escondido nao conta") << "ed_c21" << "abc" << false << 9 << "    0.00000";
    QTest::newRow("vf 12,5") << "edVf" << "12,5" << true << 17 << "   12.50000";
    QTest::newRow("h2 abc") << "ed_h2" << "abc" << false << 0
                            << QString::fromUtf8("O campo \"h2\" ") + numero + "\"abc\".";
    QTest::newRow("h2 milhar") << "ed_h2" << "1,234.5" << false << 0
                               << QString::fromUtf8("O campo \"h2\" ") + numero + "\"1,234.5\".";
    QTest::newRow("tolerancia vazia") << "edTaxaErro" << " " << false << 0
                                      << QString::fromUtf8("O campo \"Taxa de Erro\" ") + numero + "\" \".";
    QTest::newRow("numero de variaveis") << "edNumVariaveis" << "2.5" << false << 0
        << QString::fromUtf8("O campo \"Número de Variáveis\" deve conter um número inteiro; ele contém \"2.5\".");
    QTest::newRow("vf vazia") << "edVf" << "" << true << 0 << vf + "\"\".";
    QTest::newRow("vf zero") << "edVf" << "0,0" << true << 0 << vf + "\"0,0\".";
    QTest::newRow("vf negativa") << "edVf" << "-3" << true << 0 << vf + "\"-3\".";
    QTest::newRow("vf texto") << "edVf" << "x" << true << 0
                              << QString::fromUtf8("O campo \"Var. Fenotípica\" ") + numero + "\"x\".";
    QTest::newRow("fator da janela principal") << "edFatorAceleracaoConvergencia" << "abc" << false << 0
        << QString::fromUtf8("Fator de aceleração da convergência não numérico");
}

void TesteFormularios::typedNumbers() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, blup);
    QFETCH(int, registro);
    QFETCH(QString, esperado);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    Gravar(pasta.Arquivo("ensaio_V01.Res"), "anterior\n");
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    escolherModelo(0, 0);
    formulario->rgREML_BLUP->SetItemIndex(blup ? 1 : 0);
    if (blup) formulario->edVf->SetText("7");
    if (campo == "edFatorAceleracaoConvergencia") {
        // Typed into the main window, which lost the focus to the form
        // without the edit's check.
        principal->edFatorAceleracaoConvergencia->SetText(texto);
    } else {
        auto* edicao = formulario->findChild<TLabeledEdit*>(campo);
        QVERIFY2(edicao, qPrintable(campo));
        edicao->SetText(texto);
    }
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    if (registro > 0) {
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
        QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad")).at(registro - 1), esperado);
        return;
    }
    QCOMPARE(mensagens.textos, QStringList({esperado}));
    // Nothing was sent, nothing deleted.
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
    QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V01.Res")));
    if (campo == "edFatorAceleracaoConvergencia")
        QCOMPARE(principal->edFatorAceleracaoConvergencia->Text(), QString("0.0"));
}

// Beside the report: the warnings of a completed run and, for a run whose
// iterations did not converge, a notice that says so.
void TesteFormularios::runWarningsBesideTheReport_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<bool>("avisos");
    QTest::addColumn<bool>("naoConvergiu");
    QTest::newRow("limpa") << "ensaio.txt" << false << false;
    QTest::newRow("com avisos") << "aviso.txt" << true << false;
    QTest::newRow("sem convergir") << "naoconverge.txt" << false << true;
}

void TesteFormularios::runWarningsBesideTheReport() {
    QFETCH(QString, dados);
    QFETCH(bool, avisos);
    QFETCH(bool, naoConvergiu);
    qputenv("TAVORAM_CODIGO_NAO_CONVERGIU", QByteArray::number(ExecCmd::CODIGONAOCONVERGIU));
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, dados));
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("Relatório simulado do modelo 1\n"));
    QCOMPARE(formulario->pnlAvisos->isVisible(), avisos || naoConvergiu);
    QCOMPARE(formulario->reAvisos->isVisible(), avisos);
    if (avisos) {
        QCOMPARE(formulario->reAvisos->toPlainText(),
                 QString::fromUtf8("Aviso simulado: 3 registros com mais campos que o modelo lê\n"
                                   "Aviso simulado: segunda linha"));
        QVERIFY(formulario->lbAvisos->text().contains(pasta.Arquivo(dados) + ".Err"));
    }
    QCOMPARE(formulario->lbAvisos->text().contains(QString::fromUtf8("não convergiu")), naoConvergiu);
    // The next run starts clean.
    formulario->edArquivo->SetText(pasta.Dados("falha.txt"));
    formulario->bbExecutar->Click();
    QVERIFY(!formulario->pnlAvisos->isVisible());
    QCOMPARE(formulario->sbStatus->Text(), QString());
}

// The error file of a completed run, as the pane tells it: the pivot lines
// of the factorisation folded into one sentence with their count, the lines
// one click away; information (the half-sib count of every run of 160, the
// dependent fixed effects of 120) in the text's own colour, warnings in red.
namespace {
const char* const PIVO11 =
    "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No    11 EH IGUAL OU QUASE IGUAL A ZERO   0.0000000E+00";
const char* const PIVO12 =
    "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No    12 EH IGUAL OU QUASE IGUAL A ZERO  -0.2465190E-31";
const char* const PIVO14 =
    "-**** NA FATORACAO A DIAGONAL DA MATRIZ REFERENTE ao No    14 EH IGUAL OU QUASE IGUAL A ZERO   0.1421085E-13";
const char* const MEIOSIRMAOS = "Aviso: registros de meios-irmãos (genitor 1, terceira coluna, igual ao primeiro "
                                "genitor do arquivo, M2): 24 de 96; os demais são de irmãos completos";
const char* const CAMPOS = "Aviso: 2 linhas do arquivo x.txt têm mais campos do que o modelo lê";

// The colour of the pane's line that starts with `inicio` (invalid when
// there is none, or when it keeps the text's own colour).
QColor corDaLinha(const QPlainTextEdit* painel, const QString& inicio) {
    for (QTextBlock b = painel->document()->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(inicio)) {
            const QTextCharFormat f = b.begin().fragment().charFormat();
            return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
        }
    return {};
}
}  // namespace

void TesteFormularios::errorFileLinesFoldedAndTold_data() {
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QStringList>("linhas");       // the error file
    QTest::addColumn<bool>("vermelho");            // the pane's heading warns
    QTest::addColumn<QString>("resumo");           // the sentence's start ("": no pivot lines)
    QTest::addColumn<bool>("resumoVermelho");
    QTest::addColumn<QStringList>("vermelhas");    // the lines shown in red
    QTest::addColumn<QStringList>("simples");      // the lines shown in the text's colour
    const QString u8 = QString::fromUtf8(MEIOSIRMAOS);
    // Shown as information, it does not begin as a warning does.
    const QString u8mostrada = "R" + u8.mid(QString("Aviso: r").size());
    const QString campos = QString::fromUtf8(CAMPOS);
    // Two fixed effects, always dependent: every run has these lines.
    QTest::newRow("120, pivôs") << 120 << QStringList{PIVO11, "", "", PIVO12, "", "", PIVO14} << false
                                << QString::fromUtf8("3 linhas da fatoração com um pivô igual ou quase igual a zero")
                                << false << QStringList() << QStringList();
    QTest::newRow("120, pivôs e um aviso")
        << 120 << QStringList{PIVO11, campos, PIVO12} << true
        << QString::fromUtf8("2 linhas da fatoração com um pivô igual ou quase igual a zero") << false
        << QStringList{campos} << QStringList();
    // Elsewhere a zero pivot is a fault of the data: folded all the same,
    // but a warning.
    QTest::newRow("1, pivôs") << 1 << QStringList{PIVO11, PIVO12} << true
                              << QString::fromUtf8("2 linhas da fatoração do sistema de equações") << true
                              << QStringList() << QStringList();
    QTest::newRow("160, contagem de meios-irmãos") << 160 << QStringList{u8} << false << QString() << false
                                                   << QStringList() << QStringList{u8mostrada};
    QTest::newRow("160, contagem e um aviso") << 160 << QStringList{campos, u8} << true << QString() << false
                                              << QStringList{campos} << QStringList{u8mostrada};
    // The same line in a model that does not write it as information.
    QTest::newRow("1, um aviso") << 1 << QStringList{campos} << true << QString() << false << QStringList{campos}
                                 << QStringList();
}

void TesteFormularios::errorFileLinesFoldedAndTold() {
    QFETCH(int, modelo);
    QFETCH(QStringList, linhas);
    QFETCH(bool, vermelho);
    QFETCH(QString, resumo);
    QFETCH(bool, resumoVermelho);
    QFETCH(QStringList, vermelhas);
    QFETCH(QStringList, simples);
    std::unique_ptr<TfrmAnalise> f;
    if (modelo == 120) f = std::make_unique<TfrmModelosGenericos>();
    if (modelo == 160) f = std::make_unique<TfrmDialelicosGenitoresNaoAparentados>();
    TfrmAnalise* form = f ? f.get() : formulario;
    form->FormActivate();
    // The model's line, in whichever design holds it.
    for (int d = 0; d < static_cast<int>(form->CatalogoFormulario().size()) && form->ModeloAtual() != modelo; ++d) {
        form->rgDelineamentoExperimental->SetItemIndex(d);
        form->rgDelineamentoExperimentalClick();
        for (int i = 0; i < form->cbModelo->Count(); ++i)
            if (form->cbModelo->itemText(i).startsWith(QString("%1.").arg(modelo, 3, 10, QChar('0')))) {
                form->cbModelo->SetItemIndex(i);
                form->cbModeloClick();
            }
    }
    QCOMPARE(form->ModeloAtual(), modelo);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    form->edArquivo->SetText(pasta.Dados("copia.txt"));
    Gravar(pasta.Arquivo("copia.txt.copia"), linhas.join('\n').toUtf8() + "\n");
    form->Show();
    RespostaMensagens mensagens;
    form->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QVERIFY(form->pnlAvisos->isVisible());

    QCOMPARE(form->lbAvisos->text().contains("#b00000"), vermelho);
    QVERIFY(form->lbAvisos->text().contains(pasta.Arquivo("copia.txt.Err")));
    const QStringList mostradas = form->reAvisos->toPlainText().split('\n');
    QStringList pivos;
    for (const QString& l : linhas)
        if (l.startsWith("-****")) pivos << l;
    // The lines that are not pivots, each once, in the colour of its kind.
    QCOMPARE(mostradas.size(), vermelhas.size() + simples.size() + (resumo.isEmpty() ? 0 : 1));
    for (const QString& l : vermelhas) QCOMPARE(corDaLinha(form->reAvisos, l), QColor("#b00000"));
    for (const QString& l : simples) {
        QVERIFY2(mostradas.contains(l), qPrintable(l));
        QCOMPARE(corDaLinha(form->reAvisos, l), QColor());
    }
    QCOMPARE(form->bbLinhasFatoracao->isVisible(), !pivos.isEmpty());
    if (resumo.isEmpty()) return;
    QCOMPARE(corDaLinha(form->reAvisos, resumo), resumoVermelho ? QColor("#b00000") : QColor());
    QVERIFY(form->bbLinhasFatoracao->text().contains(QString::number(pivos.size())));
    // One click shows the lines, as the file has them; another folds them.
    QTest::mouseClick(form->bbLinhasFatoracao, Qt::LeftButton);
    for (const QString& l : pivos) QVERIFY2(form->reAvisos->toPlainText().split('\n').contains(l), qPrintable(l));
    QTest::mouseClick(form->bbLinhasFatoracao, Qt::LeftButton);
    QCOMPARE(form->reAvisos->toPlainText().split('\n'), mostradas);
    form->Close();
}

void TesteFormularios::reportReadOnlyWithItsPathInTheStatusBar() {
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    formulario->bbExecutar->Click();
    const QString relatorio = QString::fromUtf8("Relatório simulado do modelo 1\n");
    QCOMPARE(formulario->reResultados->Text(), relatorio);
    QCOMPARE(formulario->sbStatus->Text(), QString::fromUtf8("Relatório: ") + pasta.Arquivo("ensaio_V01.Res"));
    // Keys typed into the pane change nothing, and the file stays as it was.
    formulario->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(formulario));
    formulario->reResultados->setFocus();
    QTest::keyClicks(formulario->reResultados, "abc");
    QTest::keyClick(formulario->reResultados, Qt::Key_Delete);
    QTest::keyClick(formulario->reResultados, Qt::Key_Backspace);
    QTest::keyClick(formulario->reResultados, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(formulario->reResultados->Text(), relatorio);
    QVERIFY(formulario->reResultados->isReadOnly());
    QCOMPARE(LerTexto(pasta.Arquivo("ensaio_V01.Res")), relatorio);
    // What is selected can be copied.
    formulario->reResultados->SelectAll();
    QCOMPARE(formulario->reResultados->SelectedText(), relatorio.trimmed());
}

// A data line the engine cannot take (too few fields, a field of the wrong
// kind): the message names the columns the model reads, in order.
void TesteFormularios::recordErrorNamesTheColumns_data() {
    QTest::addColumn<QString>("linha");     // the second record, replaced
    QTest::addColumn<QString>("causa");     // part of the engine's message
    QTest::newRow("campos a menos") << "2 F01 B1 P001 2" << ", linha 3:";
    QTest::newRow("campo de outro tipo") << "2 F01 B1 P001 2 abc 5.7" << QString::fromUtf8("(\"abc\") não é um número");
    QTest::newRow("arvore nao inteira") << "2 F01 B1 P001 2.5 8.53 5.7" << QString::fromUtf8("não é um número inteiro");
}

void TesteFormularios::recordErrorNamesTheColumns() {
    QFETCH(QString, linha);
    QFETCH(QString, causa);
    const QString exemplo = QString(TAVORAM_SOURCE_DIR) + "/examples/modelo01/progenies.txt";
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_ENGINE_EXE);
    const QString dados = pasta.Arquivo("progenies.txt");
    QStringList linhas = LerLinhas(exemplo);
    linhas[2] = linha;
    Gravar(dados, (linhas.join('\n') + '\n').toUtf8());
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(dados);
    formulario->edNumVariaveis->SetText("2");
    escolherModelo(0, 0);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    const QString texto = mensagens.textos[0];
    QVERIFY2(texto.contains(", linha 3:") && texto.contains(causa), qPrintable(texto));
    QVERIFY2(texto.endsWith(QString::fromUtf8("O modelo 1 com 2 variáveis lê 7 colunas em cada linha, nesta ordem: "
                                              "indivíduo, família, bloco, parcela, árvore, variável 1, variável 2.")),
             qPrintable(texto));
    QCOMPARE(formulario->reResultados->Text(), QString());
}

// Every file of a run as bytes, by name.
static QMap<QString, QByteArray> arquivos(const QString& pasta, const QStringList& nomes) {
    QMap<QString, QByteArray> conteudo;
    for (const QString& nome : nomes) {
        QFile f(pasta + "/" + nome);
        if (f.open(QIODevice::ReadOnly)) conteudo[nome] = f.readAll();
    }
    return conteudo;
}

// A run that fails after a completed one leaves the completed run's files
// byte for byte, and no other output of the trait; a run that completes
// then replaces them with its own.
void TesteFormularios::failedRunAfterACompletedOneKeepsItsFiles() {
    const QString exemplo = QString(TAVORAM_SOURCE_DIR) + "/examples/modelo01/progenies.txt";
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_ENGINE_EXE);
    const QString dados = pasta.Arquivo("progenies.txt");
    QVERIFY(QFile::copy(exemplo, dados));
    QFile(dados).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QStringList saidas = {"progenies_V01.Res", "progenies_V01.Fam", "progenies_V01.Dev",
                                "progenies_V01.Efe", "progenies_V01.Het", "progenies_Het_V01.Dev",
                                "progenies_Het_V01.Efe", "progenies_Het_V01.Fam"};
    auto saidasNaPasta = [&] {
        QStringList presentes;
        for (const QString& nome : QDir(pasta.Caminho()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                                    QDir::NoDotAndDotDot))
            if (nome.startsWith("progenies_") || nome.startsWith(".")) presentes << nome;
        presentes.sort();
        return presentes;
    };
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(dados);
    formulario->edNumVariaveis->SetText("2");
    escolherModelo(0, 0);

    // 1. Model 1 with the heterogeneous-variance run: eight outputs.
    formulario->chbBLUP_Heterogeneo->SetChecked(true);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QStringList todas = saidas;
    todas.sort();
    QCOMPARE(saidasNaPasta(), todas);
    const QMap<QString, QByteArray> primeira = arquivos(pasta.Caminho(), saidas);

    // 2. The same trait again on a data file that now holds a bad line: the
    // engine stops on it, after it had begun its report.
    QStringList linhas = LerLinhas(exemplo);
    linhas[2] = "2 F01 B1 P001 2 abc 5.7";
    Gravar(dados, (linhas.join('\n') + '\n').toUtf8());
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(!ExecCmd::UltimaExecucao.terminouNormal || ExecCmd::UltimaExecucao.codigo != 0);
    QCOMPARE(saidasNaPasta(), todas);
    QCOMPARE(arquivos(pasta.Caminho(), saidas), primeira);

    // 3. Model 80 on the good data, without the heterogeneous-variance run:
    // its own outputs replace the first run's, none of them left behind.
    QVERIFY(QFile::remove(dados));
    QVERIFY(QFile::copy(exemplo, dados));
    escolherModelo(4, 0);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QCOMPARE(saidasNaPasta(), QStringList({"progenies_V01.Dev", "progenies_V01.Efe", "progenies_V01.Fam",
                                           "progenies_V01.Het", "progenies_V01.Res"}));
    QVERIFY(LerTexto(pasta.Arquivo("progenies_V01.Res")).contains(QString("Modelo               :  80")));
}

// ensaio.txt and ensaio_Het.txt in one folder, both analysed by the engine:
// ensaio_Het.txt's outputs of trait 1 bear the names of ensaio.txt's
// heterogeneous-variance files (ensaio_Het.txt was analysed before ensaio.txt
// was copied in: with ensaio.txt beside it the engine refuses that run). A
// run of ensaio.txt without that run leaves them byte for byte, and the form
// tells its own files from them; a later stop of ensaio.txt shows its last
// report without taking ensaio_Het.txt's for its second one.
void TesteFormularios::anotherAnalysisFilesAtTheOutputNamesStay() {
    const QString exemplo = QString(TAVORAM_SOURCE_DIR) + "/examples/modelo01/progenies.txt";
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_ENGINE_EXE);
    const QString ensaio = pasta.Arquivo("ensaio.txt"), outro = pasta.Arquivo("ensaio_Het.txt");
    auto copiar = [&](const QString& dados) {
        return QFile::copy(exemplo, dados) && QFile(dados).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    QVERIFY(copiar(outro));
    RespostaMensagens mensagens;
    formulario->edNumVariaveis->SetText("2");
    escolherModelo(0, 0);
    formulario->edArquivo->SetText(outro);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    const QStringList deOutro = {"ensaio_Het_V01.Res", "ensaio_Het_V01.Fam", "ensaio_Het_V01.Dev",
                                 "ensaio_Het_V01.Efe", "ensaio_Het_V01.Het"};
    const QMap<QString, QByteArray> antes = arquivos(pasta.Caminho(), deOutro);
    QCOMPARE(antes.size(), deOutro.size());

    QVERIFY(copiar(ensaio));
    formulario->edArquivo->SetText(ensaio);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QCOMPARE(arquivos(pasta.Caminho(), deOutro), antes);
    const QString saidas = formulario->lbSaidas->text();
    QVERIFY(!formulario->lbSaidas->isHidden());
    QVERIFY2(saidas.contains(QString::fromUtf8("gravados por esta execução (em %1): ensaio_V01.Res, ensaio_V01.Fam, "
                                               "ensaio_V01.Dev, ensaio_V01.Efe, ensaio_V01.Het.")
                                 .arg(pasta.Caminho())),
             qPrintable(saidas));
    QVERIFY2(saidas.contains(QString::fromUtf8("mantidos: ensaio_Het_V01.Dev, ensaio_Het_V01.Efe, ensaio_Het_V01.Fam.")),
             qPrintable(saidas));

    // A bad line: the run stops, the last report of ensaio.txt is shown, alone.
    QStringList linhas = LerLinhas(exemplo);
    linhas[2] = "2 F01 B1 P001 2 abc 5.7";
    Gravar(ensaio, (linhas.join('\n') + '\n').toUtf8());
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(!formulario->lbFalha->isHidden());
    QCOMPARE(formulario->reResultados->Text(), LerTexto(pasta.Arquivo("ensaio_V01.Res")));
    QVERIFY(formulario->tcRelatorios->isHidden());
    QCOMPARE(arquivos(pasta.Caminho(), deOutro), antes);
}

// A run the form's checks refuse leaves the report and the status bar of
// the last run on screen, and starts nothing: no parameter file, no error
// file or report beside the data file.
void TesteFormularios::refusedRunKeepsWhatWasOnScreen_data() {
    QTest::addColumn<QString>("campo");   // the field set, or "edArquivo"
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");  // how it begins
    QTest::newRow("numero invalido") << "ed_h2" << "0,3x"
                                     << QString::fromUtf8("O campo \"h2\" deve conter um número");
    QTest::newRow("variavel fora") << "edVariavel" << "5"
                                   << QString::fromUtf8("Ordem da Variável a ser Analisada deve estar entre 1 e 1");
    QTest::newRow("arquivo que nao existe") << "edArquivo" << "%1/faltante.txt"
                                            << QString::fromUtf8("O arquivo de dados não existe:\n%1/faltante.txt");
    QTest::newRow("pasta no lugar do arquivo") << "edArquivo" << "%1"
        << QString::fromUtf8("O arquivo de dados indicado não é um arquivo");
}

void TesteFormularios::refusedRunKeepsWhatWasOnScreen() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();  // a completed run: its report on screen
    QVERIFY(mensagens.textos.isEmpty());
    const QString relatorio = formulario->reResultados->Text();
    const QString status = formulario->sbStatus->Text();
    QVERIFY(!relatorio.isEmpty() && !status.isEmpty());
    QVERIFY(QFile::remove(pasta.Arquivo("Tavoram.Dad")));
    QFile::remove(pasta.Arquivo("argumentos.txt"));

    texto.replace("%1", pasta.Caminho());
    if (campo == "edArquivo") formulario->edArquivo->SetText(texto);
    else formulario->findChild<TLabeledEdit*>(campo)->SetText(texto);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].startsWith(QString(mensagem).replace("%1", pasta.Caminho())),
             qPrintable(mensagens.textos[0]));
    QCOMPARE(formulario->reResultados->Text(), relatorio);
    QCOMPARE(formulario->sbStatus->Text(), status);
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
    QVERIFY(!QFile::exists(pasta.Arquivo("faltante.txt.Err")));
    QVERIFY(!QFile::exists(pasta.Arquivo("faltante_V01.Res")));
}

// A file written with a decimal comma reads every value wrong: the warning
// stands above the report, and the warnings pane wraps its lines.
void TesteFormularios::decimalCommaWarningStandsAboveTheReport() {
    const QString exemplo = QString(TAVORAM_SOURCE_DIR) + "/examples/modelo01/progenies.txt";
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_ENGINE_EXE);
    const QString dados = pasta.Arquivo("virgula.txt");
    QStringList linhas = LerLinhas(exemplo);
    for (int i = 1; i < linhas.size(); ++i) linhas[i].replace('.', ',');
    Gravar(dados, (linhas.join('\n') + '\n').toUtf8());
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(dados);
    formulario->edNumVariaveis->SetText("2");
    escolherModelo(0, 0);
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QVERIFY(formulario->lbAvisoGrave->isVisible());
    // Above the report, in its column, naming the file and the cause.
    const auto* aviso = formulario->lbAvisoGrave;
    const auto* relatorio = formulario->reResultados;
    QTRY_VERIFY(aviso->y() > 0 && aviso->geometry().left() == relatorio->geometry().left() &&
                aviso->geometry().bottom() < relatorio->geometry().top());
    QVERIFY2(formulario->lbAvisoGrave->text().contains(dados + QString::fromUtf8(" têm mais campos do que o modelo lê")),
             qPrintable(formulario->lbAvisoGrave->text()));
    QVERIFY(formulario->lbAvisoGrave->text().contains(QString::fromUtf8("vírgula decimal")));
    // The warning is also among the run's warnings, which wrap.
    QVERIFY(formulario->reAvisos->isVisible());
    QCOMPARE(formulario->reAvisos->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(formulario->reAvisos->horizontalScrollBar()->maximum() == 0);
    QVERIFY(formulario->lbAvisos->text().contains("<b>"));
    // A clean run takes it away.
    formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    formulario->bbExecutar->Click();
    QVERIFY(!formulario->lbAvisoGrave->isVisible());
}

// Under the file name, the columns the chosen model reads, following the
// model and the number of traits; none for a tool without a data reader.
void TesteFormularios::columnLineUnderTheFileName() {
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    auto* linha = formulario->lbColunas;
    QVERIFY(linha->isVisible());
    QVERIFY(linha->geometry().top() > formulario->edArquivo->geometry().top());
    QVERIFY(linha->geometry().top() < formulario->rgDelineamentoExperimental->geometry().top());
    QCOMPARE(linha->text(), QString::fromUtf8("Colunas do arquivo (modelo 001): indivíduo, família, bloco, parcela, "
                                              "árvore, variável 1"));
    formulario->edNumVariaveis->SetText("2");
    QVERIFY(linha->text().endsWith(QString::fromUtf8("árvore, variável 1, variável 2")));
    clicar(formulario->rgDelineamentoExperimental->Botao(5));  // "Nenhum": model 58
    QCOMPARE(linha->text(), QString::fromUtf8("Colunas do arquivo (modelo 058): indivíduo, clone, bloco, linha, "
                                              "coluna, árvore, variável 1, variável 2"));
    formulario->edNumVariaveis->SetText("x");  // not a number: one trait column shown
    QVERIFY(linha->text().endsWith(QString::fromUtf8("árvore, variável 1")));

    TfrmIndiceSelecao indice;
    indice.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&indice));
    QVERIFY(!indice.lbColunas->isVisible());
}

// Shown from the main window, a form is a dialog-type window whose native
// window is transient for the main window's, so the window system keeps it
// in front; on X11 that is the WM_TRANSIENT_FOR property of its window. One
// button closes it.
void TesteFormularios::formStaysInFrontOfTheMainWindow() {
    principal->show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    principal->MostrarFormulario(*std::find_if(FamiliasAnalise().begin(), FamiliasAnalise().end(),
                                               [](const FamiliaAnalise& f) {
                                                   return QString(f.botao) == "bbModloMistoDelineamExperimMatGenetAmbientes";
                                               }));
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    QCOMPARE(formulario->windowType(), Qt::Dialog);
    QVERIFY(formulario->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(formulario->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(formulario->windowHandle());
    QCOMPARE(formulario->windowHandle()->transientParent(), principal->windowHandle());
#ifdef TAVORAM_COM_XCB
    if (QGuiApplication::platformName() == "xcb") {
        const auto transitoria = JanelaTransitoriaX11(formulario->winId());
        QCOMPARE(transitoria, static_cast<quint32>(principal->winId()));
    }
#endif
    const QStringList botoes = [&] {
        QStringList nomes;
        for (const TBitBtn* b : formulario->tbFerramentas->findChildren<TBitBtn*>()) nomes << b->Caption();
        return nomes;
    }();
    QCOMPARE(botoes, QStringList({"Executar", "&Voltar"}));
    formulario->bbVoltar->Click();
    QVERIFY(!formulario->isVisible());
    QVERIFY(principal->isVisible());
}

// Forms opened one after another from the main window do not open on top
// of each other: each opens down and to the right of the last one on
// screen, so the title of the one below stays in view; a form shown again
// keeps its place.
void TesteFormularios::secondFormOpensBesideTheFirst() {
    TfrmIndiceSelecao indice;
    TfrmRepetibilidade repetibilidade;
    frmIndiceSelecao = &indice;
    frmRepetibilidade = &repetibilidade;
    const std::shared_ptr<void> esquecer(nullptr, [](void*) {
        frmIndiceSelecao = nullptr;
        frmRepetibilidade = nullptr;
    });
    principal->Show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    const QStringList botoes = {"bbModloMistoDelineamExperimMatGenetAmbientes", "bbIndiceSelecao",
                                "bbRepetibilidadeDadosLongitudinais"};
    const std::vector<TForm*> formularios = {formulario, &indice, &repetibilidade};
    for (const QString& botao : botoes) principal->BotaoFamilia(botao)->Click();
    for (TForm* f : formularios) QVERIFY(QTest::qWaitForWindowExposed(f));
    const int titulo = QFontMetrics(formulario->font()).height();
    for (size_t i = 1; i < formularios.size(); ++i) {
        const QPoint antes = formularios[i - 1]->pos(), depois = formularios[i]->pos();
        QVERIFY2(depois.x() > antes.x() && depois.y() >= antes.y() + titulo,
                 qPrintable(QString("%1,%2 depois de %3,%4").arg(depois.x()).arg(depois.y()).arg(antes.x()).arg(antes.y())));
    }
    const QPoint lugar = indice.pos();
    indice.bbVoltar->Click();
    principal->BotaoFamilia("bbIndiceSelecao")->Click();
    QVERIFY(QTest::qWaitForWindowExposed(&indice));
    QCOMPARE(indice.pos(), lugar);
}

namespace {
// The openings the data-file cases go through, in turn: the designs form and
// a tool form (the selection index, made here and forgotten with it), each
// opened twice from its button on the main window.
struct AberturasDosFormularios {
    struct Abertura {
        QString botao;
        TfrmAnalise* formulario;
        QString caso;  // the form and the time it opens, for a failure's message
    };
    explicit AberturasDosFormularios(TfrmAnalise* delineamentos) {
        frmIndiceSelecao = &indice;
        const std::pair<QString, TfrmAnalise*> formularios[] = {
            {"bbModloMistoDelineamExperimMatGenetAmbientes", delineamentos}, {"bbIndiceSelecao", &indice}};
        for (const auto& [botao, f] : formularios)
            for (int vez = 1; vez <= 2; ++vez)
                todas.push_back({botao, f, QString("%1, vez %2").arg(f->objectName()).arg(vez)});
    }
    ~AberturasDosFormularios() { frmIndiceSelecao = nullptr; }
    TfrmIndiceSelecao indice;
    std::vector<Abertura> todas;
};
}  // namespace

// A form opens with its data-file field holding the keyboard: what the user
// types first lands there, and Tab goes on to the file button, not to the
// tool bar; so it is each time the form opens again, on a tool form too.
void TesteFormularios::formOpensOnItsDataFile() {
    const AberturasDosFormularios aberturas(formulario);
    principal->Show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    for (const auto& [botao, f, caso] : aberturas.todas) {
        f->edArquivo->SetText("");
        principal->BotaoFamilia(botao)->Click();
        QVERIFY2(QTest::qWaitForWindowActive(f), qPrintable(caso));
        QTRY_VERIFY2(QApplication::focusWidget() == f->edArquivo->Edit(), qPrintable(caso));
        QTest::keyClicks(QApplication::focusWidget(), "dados.txt");
        QCOMPARE(f->edArquivo->Text(), QString("dados.txt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == f->bbArquivo, qPrintable(caso));
        // Closed from its tool bar, whose button may keep the focus.
        f->bbVoltar->setFocus();
        f->bbVoltar->Click();
        QVERIFY(!f->Visible());
    }
}

// The data file a form offers as it opens, the one last chosen in another
// form or its own from before, is selected: what the user types replaces
// it; so it is each time the form opens again, on a tool form too.
void TesteFormularios::offeredDataFileNameIsReplacedByTyping_data() {
    QTest::addColumn<QString>("origem");  // "outro": chosen in another form; "proprio": the form's own
    QTest::newRow("escolhido em outro formulario") << "outro";
    QTest::newRow("o do proprio formulario") << "proprio";
}

void TesteFormularios::offeredDataFileNameIsReplacedByTyping() {
    QFETCH(QString, origem);
    const AberturasDosFormularios aberturas(formulario);
    principal->Show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    for (const auto& [botao, f, caso] : aberturas.todas) {
        ExecCmd::ArquivoDados = origem == "outro" ? "modelo01/progenies.txt" : QString();
        f->edArquivo->SetText(origem == "outro" ? QString() : "modelo01/progenies.txt");
        principal->BotaoFamilia(botao)->Click();
        QVERIFY2(QTest::qWaitForWindowActive(f), qPrintable(caso));
        QTRY_VERIFY2(QApplication::focusWidget() == f->edArquivo->Edit(), qPrintable(caso));
        QCOMPARE(f->edArquivo->Text(), QString("modelo01/progenies.txt"));
        QTest::keyClicks(QApplication::focusWidget(), "m30/ensaio.txt");
        QVERIFY2(f->edArquivo->Text() == "m30/ensaio.txt", qPrintable(caso + ": " + f->edArquivo->Text()));
        f->bbVoltar->setFocus();
        f->bbVoltar->Click();
        QTest::qWait(20);  // the user's pause before opening it again
    }
}

// Every form, on every model of its lists (and with the method "BLUP",
// which shows the phenotypic variance): Tab goes from the data file through
// the top panel row by row (left to right within a row), then down the
// parameter panel, then the report's side and the tool bar, and back to the
// data file, and reaches every field shown on the way. The order is judged
// on the screen, by where each field is drawn: the row of a labelled field
// or a group is its frame.
namespace {
// The block of the form a widget lies in, in the order Tab goes through
// them from the data file: top panel, parameter panel, the report's side,
// the tool bar.
int blocoDe(const TfrmAnalise& f, const QWidget* w) {
    for (const QWidget* p = w; p && p != &f; p = p->parentWidget()) {
        if (p == f.pnlSuperior) return 0;
        if (p == f.pnlParametros) return 1;
        if (p == f.tbFerramentas) return 3;
    }
    return 2;
}
// The row a widget is drawn in: the outermost widget holding it inside its
// block (a labelled edit, a radio group, a button), in the form's coordinates.
QRect linhaDe(const TfrmAnalise& f, const QWidget* w) {
    const QWidget* linha = w;
    for (const QWidget* p = w; p && p != &f; p = p->parentWidget()) {
        const QWidget* pai = p->parentWidget();
        if (pai == f.pnlSuperior || pai == f.pnlParametros || pai == f.tbFerramentas || pai == &f) {
            linha = p;
            break;
        }
    }
    return QRect(linha->mapTo(&f, QPoint(0, 0)), linha->size());
}
// `b` is drawn before `a`: a row higher up, or in the same row (either one's
// middle within the other's height) to its left.
bool desenhadoAntes(const QRect& b, const QRect& a) {
    const bool mesmaLinha = (b.center().y() >= a.top() && b.center().y() <= a.bottom()) ||
                            (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    return mesmaLinha ? b.left() < a.left() : b.center().y() < a.center().y();
}
QString nomeDe(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) return p->objectName();
    return w->metaObject()->className();
}
// Tab once round the form from its data file, checked as above.
void percorrerComTab(TfrmAnalise& f, const QString& caso) {
    f.edArquivo->Edit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(QApplication::focusWidget() == f.edArquivo->Edit(), qPrintable(caso));
    std::vector<QWidget*> caminho = {QApplication::focusWidget()};
    for (int passo = 0; passo < 100; ++passo) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == caminho.front()) break;
        caminho.push_back(QApplication::focusWidget());
    }
    QStringList passos;
    for (const QWidget* w : caminho) passos << nomeDe(w);
    const QString percurso = caso + ": " + passos.join(" > ");
    QVERIFY2(QApplication::focusWidget() == caminho.front(), qPrintable(percurso));
    for (size_t i = 1; i < caminho.size(); ++i) {
        const int antes = blocoDe(f, caminho[i - 1]), agora = blocoDe(f, caminho[i]);
        QVERIFY2(agora >= antes, qPrintable(percurso));
        if (agora == antes)
            QVERIFY2(!desenhadoAntes(linhaDe(f, caminho[i]), linhaDe(f, caminho[i - 1])), qPrintable(percurso));
    }
    // Every row that holds a field the keyboard can reach now.
    auto chave = [&f](const QWidget* w) {
        const QRect r = linhaDe(f, w);
        return QString("%1@%2,%3").arg(nomeDe(w)).arg(r.x()).arg(r.y());
    };
    QSet<QString> alcancadas, esperadas;
    for (const QWidget* w : caminho) alcancadas << chave(w);
    for (const QWidget* w : f.findChildren<QWidget*>())
        if (w->isVisibleTo(&f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !qobject_cast<QComboBox*>(w->parentWidget()))
            esperadas << chave(w);
    QVERIFY2(alcancadas == esperadas, qPrintable(percurso));
}
}  // namespace

void TesteFormularios::tabFollowsTheDrawnOrderOnEveryForm() {
    principal->Show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    for (const FamiliaAnalise& familia : FamiliasAnalise()) {
        std::unique_ptr<TForm> criado;
        if (!*familia.formulario) {
            criado.reset(familia.criar());
            *familia.formulario = criado.get();
        }
        const std::shared_ptr<void> esquecer(nullptr, [&](void*) {
            if (criado) *familia.formulario = nullptr;
        });
        auto* f = dynamic_cast<TfrmAnalise*>(*familia.formulario);
        QVERIFY(f);
        principal->BotaoFamilia(familia.botao)->Click();
        QVERIFY2(QTest::qWaitForWindowActive(f), qPrintable(f->objectName()));
        const int delineamentos = f->rgDelineamentoExperimental->isHidden() ? 1 : f->rgDelineamentoExperimental->Count();
        for (int d = 0; d < delineamentos; ++d) {
            if (!f->rgDelineamentoExperimental->isHidden()) f->rgDelineamentoExperimental->SetItemIndex(d);
            for (int i = 0; i < f->cbModelo->Count(); ++i) {
                f->cbModelo->SetItemIndex(i);
                f->cbModeloClick();
                const QString caso = QString("%1, %2").arg(f->objectName(), f->cbModelo->Text().left(3));
                percorrerComTab(*f, caso);
                if (QTest::currentTestFailed()) return;
                if (f->rgREML_BLUP->isVisibleTo(f) && f->rgREML_BLUP->isEnabled() && f->rgREML_BLUP->ItemIndex() == 0) {
                    f->rgREML_BLUP->SetItemIndex(1);
                    percorrerComTab(*f, caso + ", BLUP");
                    if (QTest::currentTestFailed()) return;
                    f->rgREML_BLUP->SetItemIndex(0);
                }
            }
        }
        f->bbVoltar->Click();
    }
}

// After a run whose analysis is not complete (exit status 2) the form says
// so; it names the REML iterations only where they ran: a mixed model in
// REML/BLUP, not one with given components ("BLUP") nor a tool, whose
// catalogue row has no REML path (the clustering tool, 104).
void TesteFormularios::notConvergedLineNamesREMLOnlyWhereItRan_data() {
    QTest::addColumn<QString>("forma");  // "REML", "BLUP" on the designs form, or "104"
    QTest::addColumn<bool>("reml");
    QTest::newRow("REML/BLUP") << "REML" << true;
    QTest::newRow("BLUP") << "BLUP" << false;
    QTest::newRow("agrupamento") << "104" << false;
}

void TesteFormularios::notConvergedLineNamesREMLOnlyWhereItRan() {
    QFETCH(QString, forma);
    QFETCH(bool, reml);
    qputenv("TAVORAM_CODIGO_NAO_CONVERGIU", QByteArray::number(ExecCmd::CODIGONAOCONVERGIU));
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento agrupamento;
    TfrmAnalise* f = formulario;
    if (forma == "104") {
        f = &agrupamento;
        agrupamento.FormActivate();
        agrupamento.cbModelo->SetItemIndex(1);
    } else if (forma == "BLUP") {
        formulario->rgREML_BLUP->SetItemIndex(1);
        formulario->rgREML_BLUPClick();
        formulario->edVf->SetText("2.5");
    }
    f->Show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->edArquivo->SetText(pasta.Dados("naoconverge.txt"));
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad")).value(1).toInt(), forma == "104" ? 104 : 1);
    const QString texto = f->lbAvisos->text();
    QVERIFY2(texto.contains(QString::fromUtf8("A análise não foi concluída")), qPrintable(texto));
    QCOMPARE(texto.contains("REML"), reml);
}

// Once the model or the data file chosen is no longer the one of the run
// whose report the pane shows, the pane says whose it is (the run's model
// and data file) and what is chosen now; back on that choice, the notice
// goes. A run that stopped is the last run just as well. The same model
// under another design (058, in "Linha e Coluna" and "Nenhum") is the same
// choice.
void TesteFormularios::reportOfTheLastRunIsMarkedOnceTheChoiceChanges_data() {
    QTest::addColumn<QString>("dados");       // the data file run
    QTest::addColumn<QPoint>("executado");    // design and line run
    QTest::addColumn<QPoint>("escolhido");    // design and line chosen afterwards
    QTest::addColumn<QString>("outroDados");  // the data file chosen afterwards, or empty: the same
    QTest::addColumn<QString>("aviso");       // "run model, run file, chosen model, chosen file", or empty
    QTest::newRow("outro modelo") << "ensaio.txt" << QPoint(0, 0) << QPoint(0, 2) << ""
                                  << "001, ensaio.txt, 003, ensaio.txt";
    QTest::newRow("outro delineamento") << "ensaio.txt" << QPoint(0, 0) << QPoint(1, 0) << ""
                                        << "001, ensaio.txt, 006, ensaio.txt";
    QTest::newRow("outro arquivo") << "ensaio.txt" << QPoint(0, 0) << QPoint(0, 0) << "outro.txt"
                                   << "001, ensaio.txt, 001, outro.txt";
    QTest::newRow("o mesmo modelo em outro delineamento") << "ensaio.txt" << QPoint(3, 2) << QPoint(5, 0) << ""
                                                          << "";
    QTest::newRow("arquivo de mesmo nome em outra pasta") << "ensaio.txt" << QPoint(0, 0) << QPoint(0, 0)
                                                          << "sub/ensaio.txt"
                                                          << "001, {pasta}/ensaio.txt, 001, {pasta}/sub/ensaio.txt";
    QTest::newRow("execucao que parou") << "falha.txt" << QPoint(0, 0) << QPoint(0, 1) << ""
                                        << "001, falha.txt, 002, falha.txt";
}

void TesteFormularios::reportOfTheLastRunIsMarkedOnceTheChoiceChanges() {
    QFETCH(QString, dados);
    QFETCH(QPoint, executado);
    QFETCH(QPoint, escolhido);
    QFETCH(QString, outroDados);
    QFETCH(QString, aviso);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, dados));
    auto* marca = formulario->findChild<QLabel*>("lbUltimaExecucao");
    QVERIFY(marca);
    escolherModelo(executado.x(), executado.y());
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY(!formulario->reResultados->Text().isEmpty() || !formulario->lbFalha->isHidden());
    QVERIFY(marca->isHidden());
    // Another choice made as the user makes it, then back to the run's
    // file when the row keeps it (the model list keeps the new choice).
    formulario->rgDelineamentoExperimental->Botao(escolhido.x())->click();
    formulario->cbModelo->SetItemIndex(escolhido.y());
    formulario->cbModeloClick();
    if (!outroDados.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(pasta.Arquivo(outroDados)).path()));
        formulario->edArquivo->SetText(pasta.Dados(outroDados));
    }
    if (aviso.isEmpty()) {
        QVERIFY2(marca->isHidden(), qPrintable(marca->text()));
        return;
    }
    const QStringList partes = QString(aviso).replace("{pasta}", pasta.Caminho()).split(", ");
    const QString texto = QString::fromUtf8("Abaixo, o resultado da última execução (modelo %1, arquivo %2), não da "
                                            "escolha atual (modelo %3, arquivo %4), que ainda não foi executada.")
                              .arg(partes[0], partes[1], partes[2], partes[3]);
    QVERIFY(!marca->isHidden());
    QCOMPARE(marca->text(), texto);
    // Back on the run's choice, the notice goes.
    formulario->edArquivo->SetText(pasta.Arquivo(dados));
    escolherModelo(executado.x(), executado.y());
    QVERIFY2(marca->isHidden(), qPrintable(marca->text()));
}

// Outputs an earlier version held apart beside a visible report, as the
// form meets them before a run that then stops: held beside the short report
// of a run of that version that died, they come back, and the complete
// report shows as the earlier one; beside a longer report that is not
// complete either, the held report stays in its folder while the missing
// .Fam comes back, and the form says so of both and that the report it shows
// as the earlier one is incomplete; beside a complete report written after
// them whose .Fam the user removed, the held report goes and the held .Fam,
// the only copy left, stays in its folder and is named.
void TesteFormularios::heldCopiesOfAnEarlierVersion_data() {
    QTest::addColumn<QString>("visivel");         // the visible report: "curto", "longo" (neither complete) or "novo"
    QTest::addColumn<QStringList>("recolocadas"); // held files back at their names
    QTest::addColumn<QStringList>("mantidas");    // held files left in their folder
    QTest::addColumn<bool>("incompleto");         // the report shown as the earlier one is incomplete
    QTest::newRow("relatorio curto e incompleto")
        << "curto" << QStringList{"falha_V01.Fam", "falha_V01.Res"} << QStringList{} << false;
    QTest::newRow("relatorio mais longo, incompleto")
        << "longo" << QStringList{"falha_V01.Fam"} << QStringList{"falha_V01.Res"} << true;
    QTest::newRow("relatorio completo posterior, .Fam removido")
        << "novo" << QStringList{} << QStringList{"falha_V01.Fam"} << false;
}

void TesteFormularios::heldCopiesOfAnEarlierVersion() {
    QFETCH(QString, visivel);
    QFETCH(QStringList, recolocadas);
    QFETCH(QStringList, mantidas);
    QFETCH(bool, incompleto);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "falha.txt"));
    // The complete report of a run of that version, held two hours ago, and
    // what stands at its name now: what a later run that died left (its
    // header only, or a long body cut mid-line), or the report of a later
    // run that completed.
    auto relatorio = [](const char* corpo) {
        return QByteArray("TAVORAM-REML/BLUP\nN. Dados Lidos       :     48\nDeviance             :     60.44\n"
                          "Data : 14/03/2026\nHora : 10:21:07\n\n     1 F01    ") + corpo + "\n";
    };
    const QByteArray completo = relatorio("12.3456");
    const QByteArray curto = "TAVORAM-REML/BLUP\nN. Dados Lidos       :     48\n";
    const QByteArray longo = completo + QByteArray(200, 'x');
    const QMap<QString, QByteArray> agoras = {{"curto", curto}, {"longo", longo}, {"novo", relatorio("13.0001")}};
    const QByteArray agora = agoras.value(visivel);
    const QString guardada = pasta.Arquivo(".Tavoram-anteriores-abc123");
    QVERIFY(QDir().mkdir(guardada));
    const QMap<QString, QByteArray> guardados = {{"falha_V01.Res", completo}, {"falha_V01.Fam", "F01 12.3456\n"}};
    const qint64 antes = QDateTime::currentDateTime().addSecs(-2 * 3600).toSecsSinceEpoch();
    const timeval tempos[2] = {{antes, 0}, {antes, 0}};
    for (auto g = guardados.begin(); g != guardados.end(); ++g) {
        Gravar(guardada + "/" + g.key(), g.value());
        QCOMPARE(utimes(QFile::encodeName(guardada + "/" + g.key()).constData(), tempos), 0);
    }
    Gravar(pasta.Arquivo("falha_V01.Res"), agora);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);  // the stand-in engine's stop

    // What stands at the names and in the folder afterwards.
    const QByteArray mostrado = recolocadas.contains("falha_V01.Res") ? completo : agora;
    QCOMPARE(LerTexto(pasta.Arquivo("falha_V01.Res")).toUtf8(), mostrado);
    QCOMPARE(QFileInfo::exists(pasta.Arquivo("falha_V01.Fam")), recolocadas.contains("falha_V01.Fam"));
    for (const QString& nome : recolocadas) QCOMPARE(LerTexto(pasta.Arquivo(nome)).toUtf8(), guardados.value(nome));
    for (const QString& nome : mantidas) QCOMPARE(LerTexto(guardada + "/" + nome).toUtf8(), guardados.value(nome));
    QCOMPARE(QFileInfo::exists(guardada), !mantidas.isEmpty());

    // What the form says.
    QCOMPARE(formulario->reResultados->Text().toUtf8(), mostrado);
    const QString falha = formulario->lbFalha->text();
    QVERIFY2(falha.contains(QString::fromUtf8("o relatório da execução anterior")), qPrintable(falha));
    QVERIFY2(falha.contains(QString::fromUtf8("está incompleto")) == incompleto, qPrintable(falha));
    QStringList linhas;
    if (!recolocadas.isEmpty())
        linhas << QString::fromUtf8("Cópias guardadas por uma versão anterior do programa, devolvidas aos seus nomes na "
                                    "pasta %1: %2.")
                      .arg(pasta.Caminho(), recolocadas.join(", "));
    if (!mantidas.isEmpty())
        linhas << QString::fromUtf8("Cópias guardadas por uma versão anterior do programa, mantidas na pasta %1: %2.")
                      .arg(guardada, mantidas.join(", "));
    QCOMPARE(formulario->lbSaidas->isHidden() ? QString() : formulario->lbSaidas->text(), linhas.join("<br>"));
}

// Held copies put back at names where nothing stood, before a run that
// completes: the report it wrote over is not named as put back, the .Fam it
// did not write is; so it is whether the data file is named by its full
// path or, as a user may type it, relative to the working folder.
void TesteFormularios::heldCopiesTheRunWroteOverAreNotNamed_data() {
    QTest::addColumn<bool>("relativo");
    QTest::newRow("caminho completo") << false;
    QTest::newRow("relativo a pasta de trabalho") << true;
}

void TesteFormularios::heldCopiesTheRunWroteOverAreNotNamed() {
    QFETCH(bool, relativo);
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    if (relativo) formulario->edArquivo->SetText("ensaio.txt");
    const QString guardada = pasta.Arquivo(".Tavoram-anteriores-abc123");
    QVERIFY(QDir().mkdir(guardada));
    Gravar(guardada + "/ensaio_V01.Res", "Relatório guardado\n");
    Gravar(guardada + "/ensaio_V01.Fam", "F01 12.3456\n");
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    // The stand-in engine writes the report and the .Het of trait 1.
    QCOMPARE(LerTexto(pasta.Arquivo("ensaio_V01.Res")), QString::fromUtf8("Relatório simulado do modelo 1\n"));
    QCOMPARE(LerTexto(pasta.Arquivo("ensaio_V01.Fam")), QString("F01 12.3456\n"));
    const QString linha = QString::fromUtf8("Cópias guardadas por uma versão anterior do programa, devolvidas aos seus "
                                            "nomes na pasta %1: ensaio_V01.Fam.")
                              .arg(pasta.Caminho());
    QVERIFY2(formulario->lbSaidas->text().contains(linha), qPrintable(formulario->lbSaidas->text()));
}

// The engine refuses a heterogeneous-variance run of ensaio.txt whose files
// would land on ensaio_Het.txt's outputs (ensaio_Het_V01.*): the form shows
// that stop as any other, the engine's message in the box and above the
// last report of ensaio.txt, with no second tab taken from ensaio_Het.txt's
// files, and every file of both analyses stays byte for byte.
void TesteFormularios::engineRefusalOfAnotherDataFilesOutputsIsShown() {
    PastaTrabalho pasta;
    QVERIFY(emExecucao(pasta, "ensaio.txt"));
    pasta.Dados("ensaio_Het.txt");
    const QMap<QString, QByteArray> antes = {
        {"ensaio_V01.Res", "relatório de ensaio.txt\n"}, {"ensaio_V01.Het", "variâncias de ensaio.txt\n"},
        {"ensaio_Het_V01.Res", "relatório de ensaio_Het.txt\n"}, {"ensaio_Het_V01.Fam", "F01 1\n"},
        {"ensaio_Het_V01.Dev", "Deviance; 1\n"}, {"ensaio_Het_V01.Efe", "Efeito 1\n"},
        {"ensaio_Het_V01.Het", "variâncias de ensaio_Het.txt\n"}};
    for (auto a = antes.begin(); a != antes.end(); ++a) Gravar(pasta.Arquivo(a.key()), a.value());
    formulario->chbBLUP_Heterogeneo->SetChecked(true);
    RespostaMensagens mensagens;
    formulario->bbExecutar->Click();
    // The stand-in engine ran and stopped with its message naming both files.
    QVERIFY(QFile::exists(pasta.Arquivo("argumentos.txt")));
    const QString mensagem = QString::fromUtf8("Erro: as saídas da execução BLUP-HET de %1 (%2_Het_V01.Dev, .Efe, .Fam) "
                                               "têm os nomes das saídas de %2_Het.txt")
                                 .arg(pasta.Arquivo("ensaio.txt"), pasta.Arquivo("ensaio"));
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].contains(mensagem), qPrintable(mensagens.textos[0]));
    QVERIFY2(formulario->lbFalha->text().contains(mensagem.toHtmlEscaped()), qPrintable(formulario->lbFalha->text()));
    QCOMPARE(formulario->reResultados->Text(), QString::fromUtf8("relatório de ensaio.txt\n"));
    QVERIFY(formulario->tcRelatorios->isHidden());
    QCOMPARE(arquivos(pasta.Caminho(), antes.keys()), antes);
}

// The main window's "Sair" asks before the program closes while a form
// holds choices that no run has sent; the answer decides.
void TesteFormularios::exitAsksWhileChoicesAreNotRun_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("nenhum formulario") << "nenhum" << false << false << true;
    QTest::newRow("formulario so aberto") << "aberto" << false << false << true;
    QTest::newRow("escolha sem execucao, nao") << "alterado" << true << false << false;
    QTest::newRow("escolha sem execucao, sim") << "alterado" << true << true << true;
    QTest::newRow("escolha executada") << "executado" << false << false << true;
    QTest::newRow("arquivo de outro formulario") << "outroArquivo" << false << false << true;
}

void TesteFormularios::exitAsksWhileChoicesAreNotRun() {
    QFETCH(QString, situacao);
    QFETCH(bool, pergunta);
    QFETCH(bool, sim);
    QFETCH(bool, fecha);
    // The family's form reference is the one the main window looks at.
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    principal->Show();
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    if (situacao != "nenhum") {
        formulario->Show();
        QVERIFY(QTest::qWaitForWindowExposed(formulario));
    }
    if (situacao == "alterado" || situacao == "executado") formulario->edVariavel->SetText("2");
    if (situacao == "executado") {
        formulario->edArquivo->SetText(pasta.Dados("ensaio.txt"));
        formulario->edNumVariaveis->SetText("2");
        RespostaMensagens mensagens;
        formulario->bbExecutar->Click();
        QVERIFY(mensagens.textos.isEmpty());
    }
    if (situacao == "outroArquivo") {
        ExecCmd::ArquivoDados = pasta.Dados("ensaio.txt");  // chosen in another form
        formulario->FormActivate();
        QCOMPARE(formulario->edArquivo->Text(), ExecCmd::ArquivoDados);
    }
    QStringList perguntas;
    QuandoModal([&](QWidget* janela) {
        auto* caixa = qobject_cast<QMessageBox*>(janela);
        if (!caixa || caixa->objectName() != "PerguntaTavoram") return false;
        perguntas << caixa->text();
        caixa->button(sim ? QMessageBox::Yes : QMessageBox::No)->click();
        return true;
    }, pergunta ? 20000 : 300);
    principal->bbSair->Click();
    QTest::qWait(pergunta ? 0 : 400);  // room for a question that must not come
    QCOMPARE(perguntas.size(), pergunta ? 1 : 0);
    if (pergunta)
        QVERIFY2(perguntas[0].contains(QString::fromUtf8("Modelos Mistos : Delineamentos Experimentais")),
                 qPrintable(perguntas[0]));
    QCOMPARE(!principal->isVisible(), fecha);
}

TAVORAM_TESTE_MAIN(TesteFormularios)
#include "test_frontend_formularios.moc"
