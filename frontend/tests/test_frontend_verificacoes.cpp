// What the forms check before a run and the words they use: the pedigree a
// model needs, the trait count the data file tells, the engine's record
// numbers put as the form's fields, the tooltips of the fields, the file
// dialogs, the notice on index weights left blank and the terminal's title.
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "Auxiliares.h"
#include "ColunasModelo.h"
#include "Componentes.h"
#include "DialelicosGenitoresAparentadosFrm.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"
#include "Janelas.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "SelecaoDistribuicaoMaximoFrm.h"
#include "TavoramFrm.h"
#include "Verificacoes.h"

class TesteVerificacoes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordNumbersBecomeFieldNames_data();
    void recordNumbersBecomeFieldNames();
    void pedigreeNeededBeforeTheRun_data();
    void pedigreeNeededBeforeTheRun();
    void traitCountFromTheDataFile_data();
    void traitCountFromTheDataFile();
    void everyParameterFieldSaysWhatItIs();
    void fileDialogsOpenInTheDataFolder();
    void indexWeightsLeftBlank_data();
    void indexWeightsLeftBlank();
    void terminalTitleNamesTheAnalysis();

private:
    std::unique_ptr<TApplication> programa;
    TfrmModelosMistosDelineamentosExperimentais* delineamentos() const {
        return static_cast<TfrmModelosMistosDelineamentosExperimentais*>(frmModelosMistosDelineamentosExperimentais);
    }
};

void TesteVerificacoes::init() {
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";
    programa = std::make_unique<TApplication>();
    CriarJanelas(*programa);
    for (TForm* janela : programa->Forms())
        if (auto* f = dynamic_cast<TfrmAnalise*>(janela)) f->FormActivate();
}

void TesteVerificacoes::cleanup() {
    for (TForm* janela : programa->Forms()) delete janela;
    for (const FamiliaAnalise& familia : FamiliasAnalise()) *familia.formulario = nullptr;
    frmTavoram = nullptr;
    programa.reset();
}

// ---- the engine's words, with the fields of the form -------------------------------------------------
// The engine's texts that quote records, as a form with these fields sends
// them: records 3, 5, 7, 8 and 23 have fields; 9 to 12 are hidden.
void TesteVerificacoes::recordNumbersBecomeFieldNames_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("formulario");
    QTest::newRow("variaveis")
        << "ou um número de variáveis (registro 5 do arquivo de parâmetros) menor que o de colunas"
        << "ou um número de variáveis (campo \"Número de Variáveis\") menor que o de colunas";
    QTest::newRow("negativos descartados")
        << "4 deles negativos (registro 3 do arquivo de parâmetros diferente de \"S\"); se os valores negativos são "
           "dados da variável, informe \"S\" no registro 3."
        << "4 deles negativos (\"Considerar Zeros\" diferente de \"Sim\"); se os valores negativos são dados da "
           "variável, marque \"Sim\" em \"Considerar Zeros\".";
    QTest::newRow("zeros de uma variavel 0/1")
        << "porque o registro 3 do arquivo de parâmetros não é \"S\"; informe \"S\" no registro 3 para analisar"
        << "porque \"Considerar Zeros\" não está em \"Sim\"; marque \"Sim\" em \"Considerar Zeros\" para analisar";
    QTest::newRow("segunda corrida")
        << "Modelo 19: este modelo não tem BLUP com variâncias heterogêneas (registro 23 = S ignorado)"
        << "Modelo 19: este modelo não tem BLUP com variâncias heterogêneas (\"BLUP-HET\" ignorado)";
    QTest::newRow("proporcoes, so as mostradas")
        << "Arquivo de parâmetros /tmp/x, y/Tavoram.Dad, registros 7 a 12: as proporções de variância somam 1.10000"
        << "Campos \"h2\" e \"c2\": as proporções de variância somam 1.10000";
    QTest::newRow("um registro do cabecalho")
        << "Arquivo de parâmetros /tmp/Tavoram.Dad, registro 8: proporção de variância negativa ou inválida"
        << "Campo \"c2\": proporção de variância negativa ou inválida";
    QTest::newRow("registro sem campo fica")
        << "Arquivo de parâmetros /tmp/Tavoram.Dad, registro 9: proporção de variância negativa ou inválida"
        << "Arquivo de parâmetros /tmp/Tavoram.Dad, registro 9: proporção de variância negativa ou inválida";
    QTest::newRow("registro do arquivo de dados fica")
        << "MATRIZMONTAR: registro 12: valor fora da tabela" << "MATRIZMONTAR: registro 12: valor fora da tabela";
}

void TesteVerificacoes::recordNumbersBecomeFieldNames() {
    QFETCH(QString, motor);
    QFETCH(QString, formulario);
    const Verificacoes::CamposRegistros campos = {{3, "Considerar Zeros"}, {5, QString::fromUtf8("Número de Variáveis")},
                                                  {7, "h2"}, {8, "c2"}, {23, "BLUP-HET"}};
    QCOMPARE(Verificacoes::NomearCampos(motor, campos), formulario);
    // A run sent from no form keeps the engine's words.
    QCOMPARE(Verificacoes::NomearCampos(motor, {}), motor);
}

// ---- checks before the run ---------------------------------------------------------------------------------
// Model 161 (the related-parent diallel form) reads a pedigree: an empty box
// or a missing file stops the run in the form, naming the field, and the
// engine is never started.
void TesteVerificacoes::pedigreeNeededBeforeTheRun_data() {
    QTest::addColumn<QString>("pedigree");  // written into the box; "<existe>" names an existing file
    QTest::addColumn<QString>("mensagem");  // a part of the message; empty: the run goes
    QTest::newRow("vazio") << "" << "usa o parentesco do arquivo de pedigree: informe esse arquivo no campo \"Pedigree\"";
    QTest::newRow("brancos") << "   " << "informe esse arquivo no campo \"Pedigree\"";
    QTest::newRow("inexistente") << "nao-ha.txt" << "O arquivo de pedigree (campo \"Pedigree\") não existe";
    QTest::newRow("existente") << "<existe>" << "";
}

void TesteVerificacoes::pedigreeNeededBeforeTheRun() {
    QFETCH(QString, pedigree);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    auto* f = static_cast<TfrmDialelicosGenitoresAparentados*>(frmDialelicosGenitoresAparentados);
    f->rgDelineamentoExperimental->SetItemIndex(1);
    f->rgDelineamentoExperimentalClick();
    f->cbModelo->SetItemIndex(3);
    f->cbModeloClick();
    QCOMPARE(f->ModeloAtual(), 161);
    f->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    if (pedigree == "<existe>") {
        pedigree = pasta.Arquivo("pedigree.txt");
        Gravar(pedigree, "Membro Pai Mae\nA 0 0\n");
    }
    f->edArqPedigree->SetText(pedigree);
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    if (mensagem.isEmpty()) {
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
        QVERIFY(QFile::exists(pasta.Arquivo("argumentos.txt")));
        return;
    }
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].contains(mensagem), qPrintable(mensagens.textos[0]));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

// Model 1 reads individual, family, block, plot and tree before its traits.
// The count follows a file whose header and first record agree; a count
// typed against it is refused with what the file holds; a file that does
// not tell (header and record differ, as a decimal comma makes them) leaves
// the count to the user.
void TesteVerificacoes::traitCountFromTheDataFile_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("depoisDoArquivo");  // the count once the file is named
    QTest::addColumn<QString>("digitado");         // typed before the run (empty: left as it is)
    QTest::addColumn<QString>("mensagem");         // a part of the refusal; empty: the run goes
    const QByteArray duas = "Ind Fam Bloco Parcela Arvore Y1 Y2\n\nI1 F1 B1 P1 1 5.2 7.1\nI2 F2 B1 P2 1 6.0 8.3\n";
    QTest::newRow("duas variaveis") << duas << "2" << "" << "";
    QTest::newRow("separadas por virgulas")
        << QByteArray("Ind,Fam,Bloco,Parcela,Arvore,Y1,Y2,Y3\nI1,F1,B1,P1,1,5,6,7\n") << "3" << "" << "";
    QTest::newRow("uma digitada contra duas")
        << duas << "2" << "1"
        << "O arquivo de dados tem 2 variáveis: o cabeçalho e a primeira linha de dados (linha 3) têm 7 colunas, das "
           "quais as 5 primeiras são as que o modelo 001 lê antes das variáveis (indivíduo, família, bloco, parcela, "
           "árvore). O campo \"Número de Variáveis\" contém 1; informe 2.";
    QTest::newRow("tres digitadas contra duas") << duas << "2" << "3" << "contém 3; informe 2";
    QTest::newRow("virgula decimal")
        << QByteArray("Ind Fam Bloco Parcela Arvore Y1\nI1 F1 B1 P1 1 5,2\n") << "1" << "" << "";
}

void TesteVerificacoes::traitCountFromTheDataFile() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, depoisDoArquivo);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    auto* f = delineamentos();
    QCOMPARE(f->ModeloAtual(), 1);
    const QString dados = pasta.Arquivo("ensaio.txt");
    Gravar(dados, conteudo);
    f->edArquivo->SetText(dados);
    QCOMPARE(f->edNumVariaveis->Text(), depoisDoArquivo);
    if (!digitado.isEmpty()) f->edNumVariaveis->SetText(digitado);
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    if (mensagem.isEmpty()) {
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
        QCOMPARE(LerLinhas(pasta.Arquivo("Tavoram.Dad"))[4].trimmed(), depoisDoArquivo);
        return;
    }
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].contains(mensagem), qPrintable(mensagens.textos[0]));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

// ---- words of the fields -------------------------------------------------------------------------------------
// Every parameter field a form shows for any of its models says what it is;
// a proportion names the column of the data file its effect is read from
// (model 158: c2 the pairs, c21 the family-by-block cells).
void TesteVerificacoes::everyParameterFieldSaysWhatItIs() {
    const QStringList parametros = {"ed_h2", "ed_c2", "ed_c21", "ed_c22", "ed_c23", "ed_c24", "ed_h2g",
                                    "edTaxaAutofecundacao", "ed_F", "ed_Fm", "ed_Ff", "ed_b1", "ed_b2",
                                    "ed_b3", "ed_b4", "edTaxaErro", "edVf"};
    int vistos = 0;
    for (TForm* janela : programa->Forms()) {
        auto* f = dynamic_cast<TfrmAnalise*>(janela);
        if (!f) continue;
        const CatalogoModelos& catalogo = f->CatalogoFormulario();
        for (int d = 0; d < static_cast<int>(catalogo.size()); ++d) {
            for (int i = 0; i < static_cast<int>(catalogo[static_cast<size_t>(d)].modelos.size()); ++i) {
                if (catalogo.size() > 1) {
                    f->rgDelineamentoExperimental->SetItemIndex(d);
                    f->rgDelineamentoExperimentalClick();
                }
                f->cbModelo->SetItemIndex(i);
                f->cbModeloClick();
                f->rgREML_BLUP->SetItemIndex(1);  // shows the phenotypic variance
                f->rgREML_BLUPClick();
                for (const QString& nome : parametros) {
                    auto* campo = f->findChild<TLabeledEdit*>(nome);
                    if (!campo || !campo->isVisibleTo(f)) continue;
                    ++vistos;
                    QVERIFY2(campo->toolTip().size() > 40,
                             qPrintable(f->objectName() + " " + f->cbModelo->Text() + ": " + nome));
                }
                f->rgREML_BLUP->SetItemIndex(0);
                f->rgREML_BLUPClick();
            }
        }
    }
    QVERIFY(vistos > 500);
    QVERIFY(!frmTavoram->findChild<QWidget*>("edFatorAceleracaoConvergencia")->parentWidget()->toolTip().isEmpty());

    auto* f = delineamentos();
    f->rgDelineamentoExperimental->SetItemIndex(0);
    f->rgDelineamentoExperimentalClick();
    const QStringList linhas = [&] {
        QStringList l;
        for (int i = 0; i < f->cbModelo->Count(); ++i) l << f->cbModelo->itemText(i);
        return l;
    }();
    f->cbModelo->SetItemIndex(static_cast<int>(linhas.indexOf(QRegularExpression("^158\\. .*"))));
    f->cbModeloClick();
    QCOMPARE(f->ModeloAtual(), 158);
    QVERIFY2(f->ed_c2->toolTip().contains("coluna \"par\""), qPrintable(f->ed_c2->toolTip()));
    QVERIFY2(f->ed_c21->toolTip().contains(QString::fromUtf8("coluna \"célula família x bloco\"")),
             qPrintable(f->ed_c21->toolTip()));
    QVERIFY(!f->lbColunas->text().contains("pareja"));
}

// The data file's dialog opens in the folder of the data file named, that
// file chosen, with the data files in text listed first; the pedigree's, in
// the same folder.
void TesteVerificacoes::fileDialogsOpenInTheDataFolder() {
    PastaTrabalho pasta;
    QDir(pasta.Caminho()).mkdir("ensaios");
    const QString dados = pasta.Arquivo("ensaios/milho.txt");
    Gravar(dados, "Ind Fam Bloco Parcela Arvore Y1\n");
    Gravar(pasta.Arquivo("ensaios/notas.doc"), "x");
    auto* f = static_cast<TfrmDialelicosGenitoresAparentados*>(frmDialelicosGenitoresAparentados);
    f->edArquivo->SetText(dados);
    for (TBitBtn* botao : {f->bbArquivo, f->bbArqPedigree}) {
        QString pastaMostrada, filtro;
        QStringList filtros;
        QuandoModal([&](QWidget* janela) {
            auto* d = qobject_cast<QFileDialog*>(janela);
            if (!d) return false;
            pastaMostrada = d->directory().absolutePath();
            filtros = d->nameFilters();
            filtro = d->selectedNameFilter();
            d->reject();
            return true;
        });
        botao->Click();
        QCOMPARE(pastaMostrada, QFileInfo(dados).absolutePath());
        QCOMPARE(filtros.size(), 2);
        QCOMPARE(filtro, filtros.front());
        QVERIFY2(filtros.front().contains("*.txt"), qPrintable(filtros.front()));
        QCOMPARE(filtros.back(), QString::fromUtf8("Todos os arquivos (*)"));
    }
}

// Models 194 and 195 rank by an index of the weights b1 to b4: with the
// weights it reads all blank or zero the form says so beside the report.
void TesteVerificacoes::indexWeightsLeftBlank_data() {
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QStringList>("pesos");  // b1 to b4 as typed
    QTest::addColumn<bool>("aviso");
    QTest::newRow("194 em branco") << 194 << QStringList{"", "", "", ""} << true;
    QTest::newRow("194 zeros, b4 sem uso") << 194 << QStringList{"0", "0.0", "", "1"} << true;
    QTest::newRow("194 com pesos") << 194 << QStringList{"1", "", "", ""} << false;
    QTest::newRow("195 em branco") << 195 << QStringList{"", "", "", ""} << true;
    QTest::newRow("195 so b4") << 195 << QStringList{"", "", "", "0.5"} << false;
}

void TesteVerificacoes::indexWeightsLeftBlank() {
    QFETCH(int, modelo);
    QFETCH(QStringList, pesos);
    QFETCH(bool, aviso);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    auto* f = static_cast<TfrmSelecaoDistribuicaoMaximo*>(frmSelecaoDistribuicaoMaximo);
    for (int i = 0; i < f->cbModelo->Count(); ++i)
        if (f->cbModelo->itemText(i).startsWith(QString::number(modelo) + ".")) f->cbModelo->SetItemIndex(i);
    f->cbModeloClick();
    QCOMPARE(f->ModeloAtual(), modelo);
    f->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    TLabeledEdit* const campos[] = {f->ed_b1, f->ed_b2, f->ed_b3, f->ed_b4};
    for (int k = 0; k < 4; ++k) campos[k]->SetText(pesos[k]);
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    QVERIFY(!f->reResultados->Text().isEmpty());
    const QString ditos = f->lbAvisos->text();
    QCOMPARE(f->pnlAvisos->isVisibleTo(f), aviso);
    QCOMPARE(ditos.contains(QString::fromUtf8("Os pesos do índice")), aviso);
    if (aviso) QVERIFY2(ditos.contains(QString::fromUtf8("a média geral para todos")), qPrintable(ditos));
}

// A run in a terminal window names the analysis in the window's title.
void TesteVerificacoes::terminalTitleNamesTheAnalysis() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    // A stand-in terminal: keeps its options, then runs what follows -e.
    const QString terminal = pasta.Arquivo("terminal");
    Gravar(terminal, "#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" = -e ] && break; echo \"$a\"; done > \"$(dirname \"$0\")/opcoes\"\n"
                     "while [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\"\n");
    QFile(terminal).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExecCmd::TerminalForcado = terminal;
    auto* f = delineamentos();
    f->edArquivo->SetText(pasta.Dados("milho.txt"));
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    const QStringList opcoes = LerLinhas(pasta.Arquivo("opcoes"));
    QCOMPARE(opcoes.size(), 2);
    QCOMPARE(opcoes[0], "-T");
    QVERIFY2(opcoes[1].contains(f->cbModelo->itemText(0)) && opcoes[1].contains("milho.txt"), qPrintable(opcoes[1]));
    QVERIFY(!opcoes[1].contains(ExecCmd::NOMEMOTOR));
}

TAVORAM_TESTE_MAIN(TesteVerificacoes)
#include "test_frontend_verificacoes.moc"
