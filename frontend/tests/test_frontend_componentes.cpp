// The widget layer's behaviour that the forms rely on.
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

#include "Auxiliares.h"
#include "Componentes.h"

class TesteComponentes : public QObject {
    Q_OBJECT
private slots:
    void labelledEditHidesItsLabel();
    void editableComboTypedTextGivesIndexMinusOne();
    void comboClickOnlyOnTheUsersChoice();
    void radioGroupClicksWhenCodeChangesTheIndex();
    void radioGroupInColumns();
    void textPanelLoadsAFile_data();
    void textPanelLoadsAFile();
    void textPanelThrowsOnAMissingFile();
    void largeReportLoadsWithoutFreezingOrQueuedClicks();
    void handlerErrorBecomesAMessage();
    void closedFormStaysHiddenWithItsValues();
    void closingTheMainFormQuits();
    void editIsLeftWhenTheFocusMoves();
    void openFileDialog();
    void toolkitTextsInPortuguese();
};

void TesteComponentes::labelledEditHidesItsLabel() {
    TForm janela;
    TLabeledEdit edicao("h2", "0.1", &janela);
    janela.show();
    QVERIFY(edicao.EditLabel()->isVisible());
    QCOMPARE(edicao.EditLabel()->text(), QString("h2"));
    QCOMPARE(edicao.Text(), QString("0.1"));
    edicao.SetVisible(false);
    QVERIFY(!edicao.Visible());
    QVERIFY(!edicao.EditLabel()->isVisible());
    QVERIFY(!edicao.Edit()->isVisible());
    QCOMPARE(edicao.Text(), QString("0.1"));  // a hidden edit keeps its text
    edicao.SetVisible(true);
    QVERIFY(edicao.EditLabel()->isVisible());
    QVERIFY(edicao.Edit()->isVisible());
}

void TesteComponentes::editableComboTypedTextGivesIndexMinusOne() {
    TForm janela;
    TComboBox combo(&janela);
    combo.Add("001. um");
    combo.Add("002. dois");
    janela.show();
    combo.SetItemIndex(1);
    QCOMPARE(combo.ItemIndex(), 1);
    QCOMPARE(combo.Text(), QString("002. dois"));

    // Typed text is no item, even when it spells one exactly.
    struct Caso { const char* digitado; };
    for (const Caso& c : {Caso{"qualquer"}, Caso{"001. um"}}) {
        combo.SetItemIndex(1);
        combo.lineEdit()->clear();
        QTest::keyClicks(combo.lineEdit(), c.digitado);
        QCOMPARE(combo.ItemIndex(), -1);
        QCOMPARE(combo.Count(), 2);  // typing adds no item
    }
    combo.Clear();
    QCOMPARE(combo.Count(), 0);
    QCOMPARE(combo.Text(), QString());
    QCOMPARE(combo.ItemIndex(), -1);
}

void TesteComponentes::comboClickOnlyOnTheUsersChoice() {
    TComboBox combo;
    combo.Add("a");
    combo.Add("b");
    int cliques = 0;
    combo.OnClick = [&] { ++cliques; };
    combo.SetItemIndex(1);
    QCOMPARE(cliques, 0);
    // The user picks an item from the list.
    combo.lineEdit()->setText("digitado");
    emit combo.lineEdit()->textEdited("digitado");
    QCOMPARE(combo.ItemIndex(), -1);
    combo.setCurrentIndex(0);
    emit combo.activated(0);
    QCOMPARE(cliques, 1);
    QCOMPARE(combo.ItemIndex(), 0);
}

void TesteComponentes::radioGroupClicksWhenCodeChangesTheIndex() {
    TForm janela;
    TRadioGroup grupo("Grupo", {"A", "B", "C"}, 1, &janela);
    janela.show();
    QStringList vistos;
    grupo.OnClick = [&] { vistos << QString::number(grupo.ItemIndex()); };
    // Each step: what is done, then the clicks seen so far.
    grupo.SetItemIndex(2);
    QCOMPARE(vistos, QStringList({"2"}));
    QVERIFY(grupo.Botao(2)->isChecked());
    grupo.SetItemIndex(2);  // no move, no click
    QCOMPARE(vistos, QStringList({"2"}));
    QTest::mouseClick(grupo.Botao(0), Qt::LeftButton);
    QCOMPARE(vistos, QStringList({"2", "0"}));
    QCOMPARE(grupo.ItemIndex(), 0);
    grupo.SetItemIndex(5);  // outside: nothing selected, no click
    QCOMPARE(grupo.ItemIndex(), -1);
    QCOMPARE(vistos, QStringList({"2", "0"}));
    for (int i = 0; i < grupo.Count(); ++i) QVERIFY(!grupo.Botao(i)->isChecked());
}

void TesteComponentes::radioGroupInColumns() {
    TForm janela;
    TRadioGroup grupo("Delineamento", {"a", "b", "c", "d", "e", "f"}, 2, &janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Down the first column, then the second: three rows of two.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(grupo.Botao(i)->x(), grupo.Botao(0)->x());
        QVERIFY(grupo.Botao(i + 3)->x() > grupo.Botao(0)->x());
        QCOMPARE(grupo.Botao(i + 3)->y(), grupo.Botao(i)->y());
    }
}

void TesteComponentes::textPanelLoadsAFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::newRow("utf8") << QByteArray("Média  Herdabilidade\nGenótipo 1\n")
                          << QString::fromUtf8("Média  Herdabilidade\nGenótipo 1\n");
    QTest::newRow("latin1") << QByteArray("M\xe9" "dia\n") << QString::fromUtf8("Média\n");
    QTest::newRow("crlf") << QByteArray("linha 1\r\nlinha 2\r\n") << QString("linha 1\nlinha 2\n");
}

void TesteComponentes::textPanelLoadsAFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    PastaTrabalho pasta;
    const QString caminho = pasta.Arquivo("relatorio.Res");
    Gravar(caminho, bytes);
    TRichEdit painel;
    painel.setPlainText("conteúdo anterior");
    painel.LoadFromFile(caminho);
    QCOMPARE(painel.Text(), texto);
    QVERIFY(QFontInfo(painel.font()).fixedPitch());
    // One line of the pane per line of the file, however narrow the pane.
    painel.resize(60, 60);
    QCOMPARE(painel.LineCount(), static_cast<int>(texto.count('\n')));
    QCOMPARE(painel.Line(0) + '\n', texto.left(texto.indexOf('\n') + 1));
}

void TesteComponentes::textPanelThrowsOnAMissingFile() {
    PastaTrabalho pasta;
    TRichEdit painel;
    painel.setPlainText("anterior");
    QVERIFY_THROWS_EXCEPTION(EFOpenError, painel.LoadFromFile(pasta.Arquivo("nao_existe_V01.Res")));
    QCOMPARE(painel.Text(), QString("anterior"));
}

// A report large enough to be read on a thread of its own: the windows go
// on being served meanwhile, a click of that time is dropped (it must not
// land afterwards on whatever the report moved under the pointer), and the
// text is the file's, its encoding told by the whole file.
void TesteComponentes::largeReportLoadsWithoutFreezingOrQueuedClicks() {
    PastaTrabalho pasta;
    const QString caminho = pasta.Arquivo("grande_V01.Res");
    const QByteArray linha = "Ordem  Genotipo        g      u + g     Ganho  Nova Media\n";  // 59 bytes
    const int linhas = static_cast<int>(2 * TRichEdit::CARGAEMSEGUNDOPLANO / linha.size());
    Gravar(caminho, linha.repeated(linhas) + "M\xe9" "dia\n");  // one Latin-1 byte at the very end

    TForm janela;
    TRichEdit painel(&janela);
    TBitBtn botao("Executar", &janela);
    botao.move(0, 200);
    int cliques = 0;
    botao.OnClick = [&cliques] { ++cliques; };
    janela.resize(400, 300);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    bool servida = false;
    QString mensagem;
    QTimer::singleShot(0, &janela, [&] {
        servida = true;
        mensagem = painel.MensagemCarga();
        QTest::mouseClick(&botao, Qt::LeftButton);
    });
    painel.LoadFromFile(caminho);
    QVERIFY(servida);
    // Meanwhile the pane said what it was doing; once loaded, it shows the report.
    QVERIFY2(mensagem.startsWith(QString::fromUtf8("Lendo o relatório grande_V01.Res")), qPrintable(mensagem));
    QCOMPARE(painel.MensagemCarga(), QString());
    QCOMPARE(cliques, 0);
    QTest::qWait(50);
    QCOMPARE(cliques, 0);
    QCOMPARE(painel.LineCount(), linhas + 1);
    QCOMPARE(painel.Line(linhas - 1) + '\n', QString::fromLatin1(linha));
    QCOMPARE(painel.Line(linhas), QString::fromUtf8("Média"));
    // Once loaded, the program takes clicks again.
    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(cliques, 1);
}

void TesteComponentes::handlerErrorBecomesAMessage() {
    RespostaMensagens mensagens;
    TForm janela;
    TBitBtn botao("Executar", &janela);
    int depois = 0;
    botao.OnClick = [] { throw EInOutError(QString::fromUtf8("Erro de entrada/saída")); };
    janela.show();
    botao.Click();
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("Erro de entrada/saída")}));
    botao.OnClick = [&] { ++depois; };  // the program went on
    botao.Click();
    QCOMPARE(depois, 1);
}

void TesteComponentes::closedFormStaysHiddenWithItsValues() {
    TForm janela;
    TLabeledEdit edicao("Arquivo", "", &janela);
    janela.Show();
    edicao.SetText("dados.txt");
    janela.Close();
    QVERIFY(!janela.Visible());
    janela.Show();
    QVERIFY(janela.Visible());
    QCOMPARE(edicao.Text(), QString("dados.txt"));
}

void TesteComponentes::closingTheMainFormQuits() {
    TApplication* original = Application;
    TApplication programa;
    Application = &programa;
    TForm* principal = nullptr;
    TForm* outro = nullptr;
    programa.CreateForm(principal);
    programa.CreateForm(outro);
    QCOMPARE(programa.MainForm, principal);
    principal->Show();
    outro->Show();
    outro->Close();  // a form closes alone
    QVERIFY(principal->Visible());
    outro->Show();
    principal->Close();  // the main form takes every form with it
    QVERIFY(!principal->Visible());
    QVERIFY(!outro->Visible());
    Application = original;
    delete principal;
    delete outro;
}

void TesteComponentes::editIsLeftWhenTheFocusMoves() {
    TForm janela;
    TEdit primeiro(&janela);
    TEdit segundo(&janela);
    segundo.move(0, 40);
    int saidas = 0;
    primeiro.OnExit = [&] { ++saidas; };
    janela.Show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    primeiro.SetFocus();
    QVERIFY(primeiro.hasFocus());
    segundo.setFocus(Qt::TabFocusReason);
    QCOMPARE(saidas, 1);
}

void TesteComponentes::openFileDialog() {
    PastaTrabalho pasta;
    const QString escolhido = pasta.Arquivo("ensaio.txt");
    Gravar(escolhido, "cabecalho\n");
    TOpenDialog dialogo;
    dialogo.FileName = escolhido;
    EscolherNoDialogoDeArquivo(escolhido);
    QVERIFY(dialogo.Execute(nullptr));
    QCOMPARE(dialogo.FileName, escolhido);

    // Every column in view whole: the titles fit, nothing lies past the
    // list's right edge, and the places on the left show their names.
    dialogo.FileName = "inalterado";
    QStringList cortadas;
    bool visto = false;
    QuandoModal([&](QWidget* janela) {
        auto* d = qobject_cast<QFileDialog*>(janela);
        if (!d) return false;
        auto* detalhes = d->findChild<QTreeView*>("treeView");
        if (!detalhes || !detalhes->isVisible()) return false;
        QHeaderView* cabecalho = detalhes->header();
        for (int c = 0; c < cabecalho->count(); ++c)
            if (cabecalho->sectionSize(c) < cabecalho->sectionSizeHint(c))
                cortadas << cabecalho->model()->headerData(c, Qt::Horizontal).toString();
        if (cabecalho->length() > detalhes->viewport()->width()) cortadas << "além da borda";
        auto* lugares = d->findChild<QListView*>("sidebar");
        if (lugares && lugares->viewport()->width() < lugares->sizeHintForColumn(0)) cortadas << "lugares";
        visto = true;
        static_cast<QDialog*>(d)->reject();
        return true;
    });
    QVERIFY(!dialogo.Execute(nullptr));
    QVERIFY(visto);
    QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(", ")));
}

// The toolkit's own texts are Portuguese where its translations are
// installed (Debian's qt6-translations-l10n; scripts/setup.sh installs it).
void TesteComponentes::toolkitTextsInPortuguese() {
    const QString traducao = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm";
    if (!QFile::exists(traducao)) QSKIP("sem as traduções do Qt (qt6-translations-l10n)");
    QVERIFY(CarregarTraducoes());
    QMessageBox caixa(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(caixa.button(QMessageBox::Cancel)->text(), QString("Cancelar"));
    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    QCOMPARE(dialogo.findChild<QLabel*>("lookInLabel")->text(), QString("Procurar em:"));
}

TAVORAM_TESTE_MAIN(TesteComponentes)
#include "test_frontend_componentes.moc"
