// The main window and the experimental-designs form, driven as a user would.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QtTest>

#include "Auxiliares.h"
#include "Componentes.h"
#include "ExecCmd.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "TavoramFrm.h"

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
    void accelerationFactor_data();
    void accelerationFactor();
    void buttonChecksTheFactorBeforeShowing();
    // designs form
    void modelCatalogue();
    void designsAndModels_data();
    void designsAndModels();
    void typedModelTextGivesTheFirstModel();
    void heterogeneousBlupOnlyInTheFirstTwo();
    void blupShowsThePhenotypicVariance();
    void activationRestoresFileAndModel();
    void fileChosenThroughTheDialog();
    // runs
    void runModel1WithASimulatedEngine();
    void runModel19ZeroesTheHiddenEdit();
    void runWithoutEngine();
    void runWithAnInvalidTrait_data();
    void runWithAnInvalidTrait();
    void runWithALineBreakInAName();
    void runWithAnEngineFailure();
    void runWithTheRealEngine();

private:
    TfrmTavoram* principal = nullptr;
    TfrmModelosMistosDelineamentosExperimentais* formulario = nullptr;
    void escolherModelo(int delineamento, int linha);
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
    QVERIFY(principal->Caption().contains("200 Modelos"));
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
    QTest::newRow("virgula") << "0,5" << "Fator de aceleração da convergência não numérico" << 0.25;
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
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio.txt"));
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

void TesteFormularios::blupShowsThePhenotypicVariance() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowExposed(formulario));
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio.txt"));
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

void TesteFormularios::activationRestoresFileAndModel() {
    ExecCmd::ArquivoDados = "/dados/escolhido.txt";
    escolherModelo(1, 4);
    QCOMPARE(formulario->ModeloAtual(), 12);
    formulario->edArquivo->SetText("/dados/digitado.txt");
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowActive(formulario));
    principal->Show();  // another window of the program, then back
    QVERIFY(QTest::qWaitForWindowActive(principal));
    formulario->Show();
    QVERIFY(QTest::qWaitForWindowActive(formulario));
    QCOMPARE(formulario->edArquivo->Text(), QString("/dados/escolhido.txt"));
    QCOMPARE(formulario->rgDelineamentoExperimental->ItemIndex(), 1);
    QCOMPARE(formulario->cbModelo->ItemIndex(), 0);
    QCOMPARE(formulario->ModeloAtual(), 6);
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
    const QString dados = pasta.Arquivo("ensaio.txt");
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
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio.txt"));
    escolherModelo(0, 5);
    formulario->ed_h2->SetText("   ");  // shown but blank: 0
    formulario->ed_c2->SetText("0.1");  // hidden: 0 whatever it holds
    formulario->edNumVariaveis->SetText("3");
    formulario->edVariavel->SetText("2x");  // reads 2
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
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio.txt"));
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
    QTest::newRow("zero") << "2" << "x" << "Ordem da Variável a ser Analisada deve estar entre 1 e 2";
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
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio.txt"));
    formulario->edNumVariaveis->SetText(numVariaveis);
    formulario->edVariavel->SetText(variavel);
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos, QStringList({mensagem}));
    for (const char* nome : {"ensaio_V03.Res", "ensaio_V00.Res", "ensaio.Res", "ensaio_V01.Res"})
        QVERIFY(QFile::exists(pasta.Arquivo(nome)));
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

void TesteFormularios::runWithALineBreakInAName() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    Gravar(pasta.Arquivo("ensaio_V01.Res"), "anterior\n");
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(pasta.Arquivo("ensaio") + "\n.txt");
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(mensagens.textos[0].contains("quebra de linha"));
    QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V01.Res")));
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
}

void TesteFormularios::runWithAnEngineFailure() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    // An old report of the trait is deleted first and never shown.
    Gravar(pasta.Arquivo("falha_V01.Res"), "relatório antigo\n");
    RespostaMensagens mensagens;
    formulario->edArquivo->SetText(pasta.Arquivo("falha.txt"));
    formulario->bbExecutar->Click();
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(mensagens.textos[0].contains("Erro simulado na linha 3 do arquivo de dados"));
    QVERIFY(!QFile::exists(pasta.Arquivo("falha_V01.Res")));
    QCOMPARE(formulario->reResultados->Text(), QString());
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

TAVORAM_TESTE_MAIN(TesteFormularios)
#include "test_frontend_formularios.moc"
