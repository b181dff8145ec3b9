// The parameter-file writer, the report names and the engine launcher.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Auxiliares.h"
#include "ColunasModelo.h"
#include "Constantes.h"
#include "Componentes.h"
#include "Despacho.h"
#include "ExecCmd.h"

class TesteExecCmd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void numericForms_data();
    void numericForms();
    void exponentForm_data();
    void exponentForm();
    void readingNumbers_data();
    void readingNumbers();
    void readingIntegers_data();
    void readingIntegers();
    void reportNames_data();
    void reportNames();
    void deletingResultsTakesOnlyThoseOfTheTrait();
    void checks_data();
    void checks();
    void recordsOfTheParameterFile();
    void writingReplacesTheWholeFile();
    void missingFolderIsAnInputOutputError();
    void missingEngine();
    void runReceivesOnlyTheParameterPath();
    void runWithAnErrorShowsTheErrorFile();
    void causeWithoutAnErrorFileComesFromStandardError_data();
    void causeWithoutAnErrorFileComesFromStandardError();
    void completedRunWithWarningsOrWithoutConverging_data();
    void completedRunWithWarningsOrWithoutConverging();
    void columnsAsEachModelUsesThem_data();
    void columnsAsEachModelUsesThem();
    void everyModelNamesAsManyColumnsAsItsReaderReads();
    void completedRunLeavesOnlyItsOwnOutputs_data();
    void completedRunLeavesOnlyItsOwnOutputs();
    void runOutputsAreFullPathsWhateverTheDataFileName();
    void outputsAnEarlierVersionHeldApartComeBack_data();
    void outputsAnEarlierVersionHeldApartComeBack();
    void parameterFileIsTheOneTheEngineReads_data();
    void parameterFileIsTheOneTheEngineReads();
    void dataFileMustExist();
    void terminalRunWithTheProgramsName_data();
    void terminalRunWithTheProgramsName();
    void oldErrorFileIsNotShown();
    void engineInterruptedOrNotStarting_data();
    void engineInterruptedOrNotStarting();
    void questionAnsweredInTheConsolePanel();
    void runInATerminalWindow_data();
    void runInATerminalWindow();
    void nameWithALineBreakIsNotSent();
    void waitBoxCancelsTheRun_data();
    void waitBoxCancelsTheRun();
    void waiterInARealTerminal_data();
    void waiterInARealTerminal();
    void waiterEndsTheProgramWithASignalItHandles_data();
    void waiterEndsTheProgramWithASignalItHandles();
    void abandonedRunFoldersAreRemoved_data();
    void abandonedRunFoldersAreRemoved();
    void frontEndThatDiesEndsItsConsoleEngine();
};

void TesteExecCmd::init() {
    ExecCmd::reset();
    ExecCmd::CriterioConvergencia = "L";
    ExecCmd::TerminalForcado = "-";  // console pane unless a case says otherwise
}

// ---- number forms -----------------------------------------------------------------
void TesteExecCmd::numericForms_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("0.1 em 11:5") << 0.1 << 11 << 5 << "    0.10000";
    QTest::newRow("zero em 11:5") << 0.0 << 11 << 5 << "    0.00000";
    QTest::newRow("negativo") << -0.5 << 11 << 5 << "   -0.50000";
    QTest::newRow("zero em 7:3") << 0.0 << 7 << 3 << "  0.000";
    QTest::newRow("0.5 em 7:3") << 0.5 << 7 << 3 << "  0.500";
    QTest::newRow("um terco") << 0.3333 << 7 << 3 << "  0.333";
    QTest::newRow("arredonda para 1") << 0.9996 << 7 << 3 << "  1.000";
    QTest::newRow("1 em 7:3") << 1.0 << 7 << 3 << "  1.000";
    QTest::newRow("ocupa tudo") << 12345.5 << 11 << 5 << "12345.50000";
    QTest::newRow("negativo que arredonda a zero") << -0.000001 << 11 << 5 << "    0.00000";
    // Wider than the field: decimals give way so the engine reads it whole.
    QTest::newRow("cento e vinte e tres mil e meio") << 123456.5 << 11 << 5 << "123456.5000";
    QTest::newRow("um milhao") << 1234567.25 << 11 << 5 << "1234567.250";
    QTest::newRow("sem decimais") << 1234567890.0 << 11 << 5 << "1234567890.";
    QTest::newRow("expoente") << 123456789012.0 << 11 << 5 << "1.23457E+11";
}

void TesteExecCmd::numericForms() {
    QFETCH(double, valor);
    QFETCH(int, largura);
    QFETCH(int, decimais);
    QFETCH(QString, esperado);
    QCOMPARE(ExecCmd::FormatoReal(valor, largura, decimais), esperado);
}

void TesteExecCmd::exponentForm_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("1e-5") << 0.00001 << " 1.00E-0005";
    QTest::newRow("1e-3") << 0.001 << " 1.00E-0003";
    QTest::newRow("tres digitos") << 0.0000123 << " 1.23E-0005";
    QTest::newRow("arredonda") << 0.0001237 << " 1.24E-0004";
    QTest::newRow("zero") << 0.0 << " 0.00E+0000";
    QTest::newRow("negativo") << -0.5 << "-5.00E-0001";
    QTest::newRow("grande") << 1234.5 << " 1.23E+0003";
    QTest::newRow("vai a 10") << 0.0009996 << " 1.00E-0003";
}

void TesteExecCmd::exponentForm() {
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(ExecCmd::FormatoExpoente11(valor), esperado);
}

void TesteExecCmd::readingNumbers_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("completo");
    QTest::newRow("decimal") << "0.5" << 0.5 << true;
    QTest::newRow("brancos e sinal") << "  -0.1  " << -0.1 << true;
    QTest::newRow("expoente") << "1.5e-3" << 0.0015 << true;
    QTest::newRow("expoente maiusculo") << "2E2" << 200.0 << true;
    QTest::newRow("sem zero") << "+.5" << 0.5 << true;
    // Brazilian users type a decimal comma: it is the point.
    QTest::newRow("virgula") << "1,5" << 1.5 << true;
    QTest::newRow("virgula e expoente") << " -0,3e1 " << -3.0 << true;
    QTest::newRow("milhar e ponto") << "1,234.5" << 1.234 << false;
    QTest::newRow("ponto e virgula") << "1.234,5" << 1.234 << false;
    QTest::newRow("duas virgulas") << "0,3,4" << 0.3 << false;
    QTest::newRow("letra depois") << "2a" << 2.0 << false;
    QTest::newRow("expoente sem digitos") << "1e" << 1.0 << false;
    QTest::newRow("sem digitos") << "abc" << 0.0 << false;
    QTest::newRow("vazio") << "" << 0.0 << false;
    QTest::newRow("so ponto") << "." << 0.0 << false;
}

void TesteExecCmd::readingNumbers() {
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QFETCH(bool, completo);
    bool lido = !completo;
    QCOMPARE(ExecCmd::LerReal(texto, &lido), valor);
    QCOMPARE(lido, completo);
}

void TesteExecCmd::readingIntegers_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");
    QTest::addColumn<bool>("completo");
    QTest::newRow("simples") << "2" << 2 << true;
    QTest::newRow("letra depois") << "2a" << 2 << false;
    QTest::newRow("brancos") << "  12 " << 12 << true;
    QTest::newRow("negativo") << "-3" << -3 << true;
    QTest::newRow("decimal") << "3.7" << 3 << false;
    QTest::newRow("sem digitos") << "abc" << 0 << false;
    QTest::newRow("vazio") << "" << 0 << false;
    QTest::newRow("so sinal") << "-" << 0 << false;
}

void TesteExecCmd::readingIntegers() {
    QFETCH(QString, texto);
    QFETCH(int, valor);
    QFETCH(bool, completo);
    bool lido = !completo;
    QCOMPARE(ExecCmd::LerInteiro(texto, &lido), valor);
    QCOMPARE(lido, completo);
}

// ---- report names ------------------------------------------------------------------
void TesteExecCmd::reportNames_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<int>("variavel");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("relatorio");
    // The extension is what follows the last ".": two trials named by year
    // keep their reports apart.
    QTest::newRow("dois pontos") << "/dados/ensaio.a.txt" << 1 << "/dados/ensaio.a" << "/dados/ensaio.a_V01.Res";
    QTest::newRow("ano 2025") << "/dados/ensaio.2025.txt" << 1 << "/dados/ensaio.2025" << "/dados/ensaio.2025_V01.Res";
    QTest::newRow("ano 2026") << "/dados/ensaio.2026.txt" << 1 << "/dados/ensaio.2026" << "/dados/ensaio.2026_V01.Res";
    QTest::newRow("brancos no fim") << "/dados/ensaio.txt  " << 1 << "/dados/ensaio" << "/dados/ensaio_V01.Res";
    QTest::newRow("pasta com ponto") << "/dados.2020/milho.txt" << 2 << "/dados.2020/milho"
                                     << "/dados.2020/milho_V02.Res";
    QTest::newRow("pasta com ponto, nome sem") << "/dados.2020/milho" << 2 << "/dados.2020/milho"
                                               << "/dados.2020/milho_V02.Res";
    QTest::newRow("relativo") << "ensaio.txt" << 3 << "ensaio" << "ensaio_V03.Res";
    QTest::newRow("sem ponto") << "/dados/ensaio" << 1 << "/dados/ensaio" << "/dados/ensaio_V01.Res";
    QTest::newRow("doze") << "/d/e.txt" << 12 << "/d/e" << "/d/e_V12.Res";
    QTest::newRow("cem") << "/d/e.txt" << 100 << "/d/e" << "/d/e_V100.Res";
    QTest::newRow("ferramenta") << "/d/e.txt" << 0 << "/d/e" << "/d/e.Res";
    QTest::newRow("vazio") << "" << 1 << "" << "_V01.Res";
}

void TesteExecCmd::reportNames() {
    QFETCH(QString, dados);
    QFETCH(int, variavel);
    QFETCH(QString, base);
    QFETCH(QString, relatorio);
    QCOMPARE(ExecCmd::NomeSemExtensao(dados), base);
    QCOMPARE(ExecCmd::NomeResultado(dados, variavel), relatorio);
}

void TesteExecCmd::deletingResultsTakesOnlyThoseOfTheTrait() {
    PastaTrabalho pasta;
    const QString dados = pasta.Arquivo("ensaio.txt");
    // What a run of trait 1 writes, and what it must leave alone: the other
    // trait's outputs, the tools' report, the data, a per-family input file.
    const QStringList daVariavel = {"ensaio_V01.Res", "ensaio_V01.Fam", "ensaio_V01.Dev", "ensaio_V01.Efe",
                                    "ensaio_V01.Het", "ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe",
                                    "ensaio_Het_V01.Fam"};
    const QStringList outros = {"ensaio_V02.Res", "ensaio_V02.Fam", "ensaio.Res", "ensaio.txt", "ensaio_V01.Seg",
                                "ensaio.txt.Err"};
    for (const QString& nome : daVariavel + outros) Gravar(pasta.Arquivo(nome), "x\n");
    ExecCmd::ApagarResultado(dados, 1);
    for (const QString& nome : daVariavel) QVERIFY2(!QFile::exists(pasta.Arquivo(nome)), qPrintable(nome));
    for (const QString& nome : outros) QVERIFY2(QFile::exists(pasta.Arquivo(nome)), qPrintable(nome));
    // A tool reads the traits' .Fam files: its run deletes its report only.
    ExecCmd::ApagarResultado(dados, 0);
    QVERIFY(!QFile::exists(pasta.Arquivo("ensaio.Res")));
    QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V02.Fam")));
    ExecCmd::ApagarResultado(dados, 7);  // nothing to delete: no error
    QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V02.Res")));
    // An input named like an output is never deleted.
    const QString pedigree = pasta.Arquivo("ensaio_V02.Fam");
    ExecCmd::ApagarResultado(dados, 2, pedigree);
    QVERIFY(QFile::exists(pedigree));
    QVERIFY(!QFile::exists(pasta.Arquivo("ensaio_V02.Res")));
}

// ---- checks ---------------------------------------------------------------------------
void TesteExecCmd::checks_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("numVariaveis");
    QTest::addColumn<int>("variavel");
    QTest::addColumn<bool>("nomeAceito");
    QTest::addColumn<bool>("variavelAceita");
    const QString curto = "/d/e.txt";
    QTest::newRow("comum") << curto << 1 << 1 << true << true;
    QTest::newRow("ultima de 20") << curto << 20 << 20 << true << true;
    QTest::newRow("21 variaveis") << curto << 21 << 1 << true << false;
    QTest::newRow("nenhuma variavel") << curto << 0 << 0 << true << false;
    QTest::newRow("variavel alem") << curto << 3 << 4 << true << false;
    QTest::newRow("variavel zero") << curto << 3 << 0 << true << false;
    QTest::newRow("variavel negativa") << curto << 3 << -1 << true << false;
    QTest::newRow("quebra de linha") << "/d/e\n.txt" << 1 << 1 << false << true;
    QTest::newRow("retorno de carro") << "/d/e.txt\r" << 1 << 1 << false << true;
    QTest::newRow("255 caracteres") << "/" + QString(254, 'a') << 1 << 1 << true << true;
    QTest::newRow("256 caracteres") << "/" + QString(255, 'a') << 1 << 1 << false << true;
    // Characters count, not bytes: 255 accented letters are 510 bytes.
    QTest::newRow("255 acentuados") << QString(255, QChar(0xE9)) << 1 << 1 << true << true;
}

void TesteExecCmd::checks() {
    QFETCH(QString, nome);
    QFETCH(int, numVariaveis);
    QFETCH(int, variavel);
    QFETCH(bool, nomeAceito);
    QFETCH(bool, variavelAceita);
    QCOMPARE(ExecCmd::VerificarNomeArquivo(nome).isEmpty(), nomeAceito);
    QCOMPARE(ExecCmd::VerificarVariavel(numVariaveis, variavel).isEmpty(), variavelAceita);
    QVERIFY(ExecCmd::VerificarArquivoDados(nome).isEmpty());
    for (const QString& vazio : {QString(), QString("   ")}) QVERIFY(!ExecCmd::VerificarArquivoDados(vazio).isEmpty());
}

// ---- the parameter file ------------------------------------------------------------------
// Every value distinct, so a record in the wrong place shows.
static ExecCmd::ValoresParametros valoresDistintos(const QString& dados) {
    ExecCmd::ValoresParametros v;
    v.arquivoDados = dados;
    v.arquivoPedigree = "/d/pedigree.txt";
    v.zeros = "S";
    v.metodo = "B";
    v.blupHeterogeneo = "S";
    v.modelo = 183;
    v.numVariaveis = 12;
    v.variavel = 7;
    v.h2 = 0.41;
    v.c2 = 0.02;
    v.c21 = 0.03;
    v.c22 = 0.04;
    v.c23 = 0.05;
    v.c24 = 0.06;
    v.taxaAutofecundacao = 0.2;
    v.h2g = 0.7;
    v.h2d = 0.08;
    v.varFenotipica = 123.456789;
    v.taxaErro = 0.0001;
    v.b1 = 1.0;
    v.b2 = -2.5;
    v.b3 = 3.25;
    v.b4 = 0.125;
    v.fGenitores = 0.5;
    v.fGenitoresMachos = 0.25;
    return v;
}

void TesteExecCmd::recordsOfTheParameterFile() {
    ExecCmd::CriterioConvergencia = "D";
    ExecCmd::FatorAceleracao = 0.3;
    const QStringList esperado = {
        "/d/ensaio.txt",   // 1
        "183",             // 2
        "S",               // 3
        "B",               // 4
        " 12",             // 5
        "  7",             // 6
        "    0.41000",     // 7
        "    0.02000",     // 8
        "    0.03000",     // 9
        "    0.04000",     // 10
        "    0.05000",     // 11
        "    0.06000",     // 12
        "    0.20000",     // 13
        "    0.70000",     // 14
        "    0.08000",     // 15
        "D  1.00E-0004",   // 16
        "  123.45679",     // 17
        "    1.00000",     // 18
        "   -2.50000",     // 19
        "    3.25000",     // 20
        "    0.12500",     // 21
        "/d/pedigree.txt", // 22
        "S",               // 23
        "  0.300",         // 24
        "    0.50000",     // 25
        "    0.25000",     // 26
    };
    QCOMPARE(ExecCmd::RegistrosParametros(valoresDistintos("/d/ensaio.txt")), esperado);

    // Empty letters become one blank; an empty data file name stays empty.
    ExecCmd::ValoresParametros vazio;
    vazio.arquivoPedigree = " ";
    const QStringList r = ExecCmd::RegistrosParametros(vazio);
    QCOMPARE(r.size(), 26);
    QCOMPARE(r[0], QString());
    QCOMPARE(r[2], QString(" "));
    QCOMPARE(r[3], QString(" "));
    QCOMPARE(r[21], QString(" "));
    QCOMPARE(r[22], QString(" "));
    QCOMPARE(r[15], QString("D  0.00E+0000"));
}

void TesteExecCmd::writingReplacesTheWholeFile() {
    PastaTrabalho pasta;
    pasta.Entrar();
    // An older, longer file is replaced, not overwritten in place.
    Gravar(pasta.Arquivo("Tavoram.Dad"), QByteArray(4000, 'x'));
    RespostaMensagens mensagens;  // the engine is missing: one message
    const auto v = valoresDistintos(pasta.Arquivo("ensaio.txt"));
    QVERIFY(!ExecCmd::GravarParametros(v));
    const QStringList escritos = ExecCmd::RegistrosParametros(v);
    QCOMPARE(LerTexto(pasta.Arquivo("Tavoram.Dad")), escritos.join('\n') + '\n');
}

void TesteExecCmd::missingFolderIsAnInputOutputError() {
    PastaTrabalho pasta;
    ExecCmd::DiretorioTrabalho = pasta.Arquivo("nao/existe");
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    QVERIFY_THROWS_EXCEPTION(EInOutError, ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("e.txt"))));
    QVERIFY(!ExecCmd::UltimaExecucao.iniciado);
}

void TesteExecCmd::missingEngine() {
    PastaTrabalho pasta;
    pasta.Entrar();
    RespostaMensagens mensagens;
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("ensaio.txt"))));
    QCOMPARE(mensagens.textos,
             QStringList({QString::fromUtf8("Não foi encontrado o programa ") + pasta.Caminho() + "/Tavoram_W"}));
    QVERIFY(!ExecCmd::UltimaExecucao.iniciado);
    QVERIFY(QFile::exists(pasta.Arquivo("Tavoram.Dad")));  // written before the look-up
}

void TesteExecCmd::runReceivesOnlyTheParameterPath() {
    // A folder with blanks in its name: the path still travels as one argument.
    PastaTrabalho raiz;
    QDir(raiz.Caminho()).mkdir("pasta com brancos");
    PastaTrabalho pasta;
    pasta.Entrar();
    const QString trabalho = raiz.Arquivo("pasta com brancos");
    QDir::setCurrent(trabalho);
    ExecCmd::DiretorioTrabalho = trabalho;
    QFile::copy(TAVORAM_MOTOR_SIMULADO, trabalho + "/Tavoram_W");
    QFile(trabalho + "/Tavoram_W").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RespostaMensagens mensagens;
    const QString dados = trabalho + "/ensaio.txt";
    auto v = valoresDistintos(dados);
    QVERIFY(ExecCmd::GravarParametros(v));
    QVERIFY(mensagens.textos.isEmpty());
    QCOMPARE(LerLinhas(trabalho + "/argumentos.txt"),
             QStringList({trabalho + "/Tavoram.Dad", "cwd=" + trabalho}));
    QVERIFY(ExecCmd::UltimaExecucao.terminouNormal);
    QCOMPARE(ExecCmd::UltimaExecucao.codigo, 0);
    QVERIFY(QFile::exists(trabalho + "/ensaio_V07.Res"));
}

void TesteExecCmd::runWithAnErrorShowsTheErrorFile() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    const QString dados = pasta.Arquivo("falha.txt");
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(dados)));
    QCOMPARE(ExecCmd::UltimaExecucao.codigo, 1);
    QCOMPARE(mensagens.textos.size(), 1);
    const QString texto = mensagens.textos.constFirst();
    QVERIFY2(texto.startsWith(QString::fromUtf8("O programa Tavoram_W terminou com erro (código 1).")), qPrintable(texto));
    QVERIFY2(texto.contains(dados + ".Err"), qPrintable(texto));
    QVERIFY2(texto.endsWith("Erro simulado na linha 3 do arquivo de dados"), qPrintable(texto));
    QVERIFY2(!texto.contains("TAVORAM-REML/BLUP"), qPrintable(texto));  // no banner
}

// A stop before the error file is open: the cause is what the engine wrote
// on standard error, in the console pane and in a terminal window alike,
// never the banner it wrote on standard output.
void TesteExecCmd::causeWithoutAnErrorFileComesFromStandardError_data() {
    QTest::addColumn<bool>("terminal");
    QTest::newRow("painel de console") << false;
    QTest::newRow("janela de terminal") << true;
}

void TesteExecCmd::causeWithoutAnErrorFileComesFromStandardError() {
    QFETCH(bool, terminal);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    if (terminal) {
        const QString programa = pasta.Arquivo("terminal");
        Gravar(programa, "#!/bin/sh\n[ \"$1\" = -e ] || exit 9\nshift\nexec \"$@\" 2>/dev/null\n");
        QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ExecCmd::TerminalForcado = programa;
    }
    RespostaMensagens mensagens;
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("semerr.txt"))));
    QCOMPARE(mensagens.textos,
             QStringList({QString::fromUtf8("O programa Tavoram_W terminou com erro (código 1).\n\n"
                                            "Erro simulado na linha 3 do arquivo de dados")}));
}

// A run that completed: its report is there to load, and what its error file
// says (warnings) and whether it converged come with it.
void TesteExecCmd::completedRunWithWarningsOrWithoutConverging_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("avisos");
    QTest::addColumn<bool>("naoConvergiu");
    QTest::newRow("limpa") << "ensaio.txt" << "" << false;
    QTest::newRow("com avisos") << "aviso.txt"
                                << "Aviso simulado: 3 registros com mais campos que o modelo lê\n"
                                   "Aviso simulado: segunda linha"
                                << false;
    QTest::newRow("sem convergir") << "naoconverge.txt" << "" << true;
}

void TesteExecCmd::completedRunWithWarningsOrWithoutConverging() {
    QFETCH(QString, dados);
    QFETCH(QString, avisos);
    QFETCH(bool, naoConvergiu);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    qputenv("TAVORAM_CODIGO_NAO_CONVERGIU", QByteArray::number(ExecCmd::CODIGONAOCONVERGIU));
    // Warnings an earlier run left are not this run's.
    Gravar(pasta.Arquivo(dados) + ".Err", "aviso de uma execução anterior\n");
    QTest::qWait(20);
    RespostaMensagens mensagens;
    QVERIFY(ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo(dados))));
    QVERIFY(mensagens.textos.isEmpty());
    QCOMPARE(ExecCmd::UltimaExecucao.avisos, QString::fromUtf8(avisos.toUtf8()));
    QCOMPARE(ExecCmd::UltimaExecucao.naoConvergiu, naoConvergiu);
    QVERIFY(QFile::exists(pasta.Arquivo(ExecCmd::NomeResultado(dados, 7))));
}

// The columns a model reads, named as the model uses them: the reader gives
// their number and order, the model their meaning. Expected lists as the
// models' data layouts describe them.
void TesteExecCmd::columnsAsEachModelUsesThem_data() {
    QTest::addColumn<int>("modelo");
    QTest::addColumn<int>("numVariaveis");
    QTest::addColumn<QString>("colunas");  // separated by ", "
    QTest::newRow("1, meios-irmaos") << 1 << 2
        << "indivíduo, família, bloco, parcela, árvore, variável 1, variável 2";
    QTest::newRow("33, dialelo") << 33 << 1 << "indivíduo, pai, mãe, bloco, parcela, cruzamento, árvore, variável 1";
    QTest::newRow("51, estabilidade") << 51 << 1
        << "local, indivíduo, genótipo, bloco, parcela, célula genótipo x local, árvore, variável 1";
    QTest::newRow("166, membro do pedigree") << 166 << 1
        << "indivíduo, membro do pedigree, bloco, fator 1, árvore, variável 1";
    QTest::newRow("183, membro do pedigree") << 183 << 1
        << "registro, membro do pedigree, fator fixo, fator aleatório, árvore, variável 1";
    // Model 58 reads its rows in the plot column and its columns in factor 4.
    QTest::newRow("58, linha e coluna") << 58 << 1 << "indivíduo, clone, bloco, linha, coluna, árvore, variável 1";
    // A covariate model: the covariate between the tree and the traits.
    QTest::newRow("141, covariavel") << 141 << 1 << "indivíduo, clone, bloco, parcela, árvore, covariável, variável 1";
    // The treatments of a fixed-treatment trial stand in the block column.
    QTest::newRow("99, tratamento") << 99 << 1 << "indivíduo, bloco, tratamento, árvore, variável 1";
    // A factorial: the male in the family column, the female in the plot's.
    QTest::newRow("87, fatorial") << 87 << 1 << "indivíduo, macho, bloco, fêmea, cruzamento, árvore, variável 1";
    // Harvests in the location column.
    QTest::newRow("62, safras") << 62 << 1
        << "safra, indivíduo, progênie, bloco, parcela, célula progênie x safra, planta, árvore, variável 1";
}

void TesteExecCmd::columnsAsEachModelUsesThem() {
    QFETCH(int, modelo);
    QFETCH(int, numVariaveis);
    QFETCH(QString, colunas);
    QCOMPARE(ColunasModelo::Colunas(modelo, numVariaveis), colunas.split(", "));
}

// Every model a form offers that has a data reader has its own names, as
// many as its reader's code and tree columns; the others have no columns.
void TesteExecCmd::everyModelNamesAsManyColumnsAsItsReaderReads() {
    for (int modelo = 1; modelo <= DESPACHO::ultimoModelo(); ++modelo) {
        const QStringList leitor = ColunasModelo::ColunasDoLeitor(modelo);
        const QStringList proprios = ColunasModelo::NomesDoModelo(modelo);
        const QByteArray m = QByteArray::number(modelo);
        if (leitor.isEmpty()) {
            QVERIFY2(proprios.isEmpty() && ColunasModelo::Colunas(modelo, 1).isEmpty(), m);
            continue;
        }
        if (modelo == 126) continue;  // offered by no form
        QVERIFY2(!proprios.isEmpty(), m);
        QVERIFY2(proprios.size() == leitor.size(), m);
        // The location column stays first, whatever the model calls it.
        QVERIFY2((leitor.front() == "local") == (proprios.front() == "local" || proprios.front() == "safra" ||
                                                 proprios.front() == "geração"),
                 m);
        QCOMPARE(ColunasModelo::Colunas(modelo, 3).mid(proprios.size()).back(), QString::fromUtf8("variável 3"));
    }
    for (int semLeitor : {101, 102, 103, 104, 105, 106, 113, 149, 150, 0, DESPACHO::ultimoModelo() + 1})
        QVERIFY(ColunasModelo::Colunas(semLeitor, 1).isEmpty());
}

void TesteExecCmd::oldErrorFileIsNotShown() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    const QString dados = pasta.Arquivo("mudo.txt");
    Gravar(dados + ".Err", "\n\n\nmensagem de uma execução anterior\n");
    RespostaMensagens mensagens;
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(dados)));
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("O programa Tavoram_W terminou com erro (código 3).")}));
}

void TesteExecCmd::engineInterruptedOrNotStarting_data() {
    QTest::addColumn<bool>("executavelValido");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("morto por sinal") << true << "O programa Tavoram_W foi interrompido.";
    QTest::newRow("nao inicia") << false << "Não foi possível iniciar o programa ";
}

void TesteExecCmd::engineInterruptedOrNotStarting() {
    QFETCH(bool, executavelValido);
    QFETCH(QString, mensagem);
    PastaTrabalho pasta;
    pasta.Entrar();
    if (executavelValido) {
        pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    } else {
        // Marked executable, but no program the system can start.
        Gravar(pasta.Arquivo("Tavoram_W"), QByteArray("\x01\x02 nada executavel", 18));
        QFile(pasta.Arquivo("Tavoram_W")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    RespostaMensagens mensagens;
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("sinal.txt"))));
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].startsWith(mensagem), qPrintable(mensagens.textos[0]));
    QVERIFY(!ExecCmd::UltimaExecucao.terminouNormal);
}

void TesteExecCmd::questionAnsweredInTheConsolePanel() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    QuandoModal([](QWidget* janela) {
        if (janela->objectName() != "pnlConsole") return false;
        auto* console = janela->findChild<QPlainTextEdit*>("reConsole");
        if (!console || !console->toPlainText().contains("Continuar? (S/N)")) return false;
        auto* entrada = janela->findChild<QLineEdit*>("edEntrada");
        // The question came: the keyboard is in the answer line.
        if (QApplication::focusWidget() != entrada) return false;
        QTest::keyClicks(entrada, "S");
        QTest::keyClick(entrada, Qt::Key_Return);
        return true;
    });
    QVERIFY(ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("pergunta.txt"))));
    QCOMPARE(LerLinhas(pasta.Arquivo("pergunta_V07.Res")).value(1), QString("Resposta: S"));
    QVERIFY(ExecCmd::UltimaExecucao.saida.contains("Continuar? (S/N)"));
}

void TesteExecCmd::runInATerminalWindow_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<int>("codigo");
    QTest::newRow("sucesso") << "ensaio.txt" << true << 0;
    QTest::newRow("falha") << "falha.txt" << false << 1;
}

void TesteExecCmd::runInATerminalWindow() {
    QFETCH(QString, dados);
    QFETCH(bool, resultado);
    QFETCH(int, codigo);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    // A stand-in terminal: takes "-e program arguments..." and runs the program.
    const QString terminal = pasta.Arquivo("terminal");
    Gravar(terminal, "#!/bin/sh\n[ \"$1\" = -e ] || exit 9\nshift\nexec \"$@\"\n");
    QFile(terminal).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExecCmd::TerminalForcado = terminal;
    RespostaMensagens mensagens;
    QCOMPARE(ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo(dados))), resultado);
    QVERIFY(ExecCmd::UltimaExecucao.terminouNormal);
    QCOMPARE(ExecCmd::UltimaExecucao.codigo, codigo);
    QCOMPARE(mensagens.textos.size(), resultado ? 0 : 1);
    QCOMPARE(LerLinhas(pasta.Arquivo("argumentos.txt")).constFirst(), pasta.Caminho() + "/Tavoram.Dad");
}

void TesteExecCmd::nameWithALineBreakIsNotSent() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    for (const QString& dados : {pasta.Arquivo("e\n.txt"), pasta.Caminho() + "/" + QString(300, 'a')}) {
        auto v = valoresDistintos(pasta.Arquivo("ensaio.txt"));
        v.arquivoDados = dados;
        QVERIFY(!ExecCmd::GravarParametros(v));
    }
    auto v = valoresDistintos(pasta.Arquivo("ensaio.txt"));
    v.arquivoPedigree = "ped\r\n";
    QVERIFY(!ExecCmd::GravarParametros(v));
    QCOMPARE(mensagens.textos.size(), 3);
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!ExecCmd::UltimaExecucao.iniciado);
}

// ---- outputs of an earlier run --------------------------------------------------------
// Writes a file as the engine does: under another name, then renamed onto
// its name (a new file in place).
static void gravarComoOMotor(const QString& caminho, const QByteArray& bytes) {
    Gravar(caminho + ".nova", bytes);
    QCOMPARE(std::rename(QFile::encodeName(caminho + ".nova").constData(), QFile::encodeName(caminho).constData()), 0);
}

// Trait 1 of ensaio.txt: what an earlier run of it left, what else stands at
// the output names, and what a completed run wrote. Of the earlier run's
// files, those this run did not write go; what no run of ensaio.txt wrote
// (another data file's outputs at those names, a user's file, a link) and
// an input named like an output stay, as do another trait's files. The run
// tells which files it wrote and which others stay.
void TesteExecCmd::completedRunLeavesOnlyItsOwnOutputs_data() {
    QTest::addColumn<QStringList>("anteriores");  // written by an earlier run of ensaio.txt, "anterior <name>"
    QTest::addColumn<QStringList>("alheias");     // then written by someone else, "alheia <name>"
    QTest::addColumn<QString>("outroDados");      // ... by a run on this data file (empty: by the user)
    QTest::addColumn<QStringList>("novas");       // written by the run, content "nova <name>"
    QTest::addColumn<QString>("pedigree");        // an input among the output names, or empty
    QTest::addColumn<QString>("ligacao");         // an output name that is a link, or empty
    const QStringList het = {"ensaio_Het_V01.Dev", "ensaio_Het_V01.Efe", "ensaio_Het_V01.Fam"};
    const QStringList simples = {"ensaio_V01.Res", "ensaio_V01.Fam", "ensaio_V01.Dev", "ensaio_V01.Efe",
                                 "ensaio_V01.Het"};
    const QStringList todas = simples + het;
    const QStringList nada;
    QTest::newRow("sem a segunda execucao depois de uma com ela") << todas << nada << "" << simples << "" << "";
    QTest::newRow("todas de novo") << todas << nada << "" << todas << "" << "";
    QTest::newRow("primeira execucao") << nada << nada << "" << simples << "" << "";
    QTest::newRow("modelo sem .Fam") << simples << nada << "" << QStringList{"ensaio_V01.Res", "ensaio_V01.Het"}
                                     << "" << "";
    QTest::newRow("entrada com nome de saida") << simples << nada << "" << QStringList{"ensaio_V01.Res"}
                                               << "ensaio_V01.Fam" << "";
    QTest::newRow("ligacao com nome de saida") << simples << nada << "" << QStringList{"ensaio_V01.Res"} << ""
                                               << "ensaio_V01.Efe";
    // ensaio_Het.txt's own outputs of trait 1 bear those names.
    QTest::newRow("outra analise com os mesmos nomes") << nada << het << "ensaio_Het.txt" << simples << "" << "";
    QTest::newRow("outra analise depois da segunda execucao") << todas << het << "ensaio_Het.txt" << simples << ""
                                                              << "";
    QTest::newRow("arquivo do usuario com nome de saida") << todas << QStringList{"ensaio_Het_V01.Fam"} << ""
                                                          << simples << "" << "";
}

void TesteExecCmd::completedRunLeavesOnlyItsOwnOutputs() {
    QFETCH(QStringList, anteriores);
    QFETCH(QStringList, alheias);
    QFETCH(QString, outroDados);
    QFETCH(QStringList, novas);
    QFETCH(QString, pedigree);
    QFETCH(QString, ligacao);
    PastaTrabalho pasta;
    const QString dados = pasta.Dados("ensaio.txt");
    const QString entrada = pedigree.isEmpty() ? QString() : pasta.Arquivo(pedigree);
    // A completed run of `arquivo` that writes `nomes`, as the form sees it.
    auto execucao = [&](const QString& arquivo, const QStringList& nomes, const QString& conteudo) {
        ExecCmd::SaidasExecucao saidas(arquivo, 1, entrada);
        for (const QString& nome : nomes) {
            if (nome == ligacao) {
                Gravar(pasta.Arquivo("alvo"), "alvo da ligação");
                QFile::link(pasta.Arquivo("alvo"), pasta.Arquivo(nome));  // its contents are checked below
            } else {
                gravarComoOMotor(pasta.Arquivo(nome), (conteudo + " " + nome).toUtf8());
            }
        }
        saidas.RemoverNaoEscritas();
        return saidas;
    };
    execucao(dados, anteriores, "anterior");
    if (outroDados.isEmpty()) {
        for (const QString& nome : alheias) Gravar(pasta.Arquivo(nome), ("alheia " + nome).toUtf8());
    } else {
        execucao(pasta.Dados(outroDados), alheias, "alheia");
    }
    Gravar(pasta.Arquivo("ensaio_V02.Fam"), "outra variável");
    const ExecCmd::SaidasExecucao saidas = execucao(dados, novas, "nova");

    QStringList esperadas = {"ensaio.txt", "ensaio_V02.Fam"};
    if (!outroDados.isEmpty()) esperadas << outroDados;
    QStringList mantidas;
    for (const QString& nome : alheias + QStringList{ligacao})
        if (!nome.isEmpty() && !novas.contains(nome)) mantidas << pasta.Arquivo(nome);
    for (const QString& nome : novas + alheias + QStringList{pedigree, ligacao})
        if (!nome.isEmpty() && !esperadas.contains(nome)) esperadas << nome;
    if (!ligacao.isEmpty()) esperadas << "alvo";
    esperadas.sort();
    QCOMPARE(QDir(pasta.Caminho()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), esperadas);
    for (const QString& nome : novas) QCOMPARE(LerTexto(pasta.Arquivo(nome)), "nova " + nome);
    for (const QString& nome : alheias)
        if (!novas.contains(nome)) QCOMPARE(LerTexto(pasta.Arquivo(nome)), "alheia " + nome);
    if (!pedigree.isEmpty()) QCOMPARE(LerTexto(pasta.Arquivo(pedigree)), "anterior " + pedigree);
    if (!ligacao.isEmpty()) QCOMPARE(LerTexto(pasta.Arquivo(ligacao)), QString::fromUtf8("alvo da ligação"));
    // What the form shows: the files this run wrote, those it removed (the
    // earlier run's that nobody wrote again and that are no input or link),
    // and the others that stay.
    QStringList escritas, removidas;
    for (const QString& nome : novas)
        if (nome != ligacao) escritas << pasta.Arquivo(nome);
    for (const QString& nome : anteriores)
        if (!novas.contains(nome) && !alheias.contains(nome) && nome != pedigree && nome != ligacao)
            removidas << pasta.Arquivo(nome);
    auto ordenada = [](QStringList l) {
        l.sort();
        return l;
    };
    QCOMPARE(ordenada(saidas.Escritas()), ordenada(escritas));
    QCOMPARE(ordenada(saidas.Removidas()), ordenada(removidas));
    QCOMPARE(ordenada(saidas.Mantidas()), ordenada(mantidas));
}

// The data file named as the user may type it, relative to the working
// folder and with blanks after it: what the run wrote, removed and left are
// named by their full paths all the same (the form tells by them which
// outputs are this run's). An earlier run wrote the report and the .Fam,
// the user put a .Dev at its name, and this run writes the report alone.
void TesteExecCmd::runOutputsAreFullPathsWhateverTheDataFileName() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.Dados("ensaio.txt");
    const QString dados = "ensaio.txt  ";
    // The folder as the process names its working folder.
    auto completo = [](const QString& nome) { return QDir::currentPath() + "/" + nome; };
    {
        ExecCmd::SaidasExecucao anterior(dados, 1);
        for (const char* nome : {"ensaio_V01.Res", "ensaio_V01.Fam"}) gravarComoOMotor(pasta.Arquivo(nome), "anterior");
        anterior.RemoverNaoEscritas();
        QCOMPARE(anterior.Escritas(), QStringList({completo("ensaio_V01.Res"), completo("ensaio_V01.Fam")}));
    }
    Gravar(pasta.Arquivo("ensaio_V01.Dev"), "do usuário");
    ExecCmd::SaidasExecucao saidas(dados, 1);
    gravarComoOMotor(pasta.Arquivo("ensaio_V01.Res"), "nova");
    saidas.RemoverNaoEscritas();
    QCOMPARE(saidas.Escritas(), QStringList{completo("ensaio_V01.Res")});
    QCOMPARE(saidas.Removidas(), QStringList{completo("ensaio_V01.Fam")});
    QCOMPARE(saidas.Mantidas(), QStringList{completo("ensaio_V01.Dev")});
}

// Hidden folders an earlier version of the front end left beside the
// outputs of ensaio.txt, while the engine wrote in place, and what stands at
// the outputs' names. A held file goes only where a later run completed
// (its visible report holds the run summary and ends whole, and is newer)
// and a newer file stands at its name; beside such a run it stays where the
// name holds nothing (the user removed it), an empty or an older file; it
// comes back where the name holds nothing, an empty file or, from a run
// that died, a shorter file; it stays in its folder otherwise. What stays
// and what comes back are listed. Another data file's folder stays.
namespace {
// A report as the engine writes it, tagged in its body: the header, the
// count, the run summary (whose last lines are the date and the time), one
// body line. "{C:x}" in a file's contents stands for it whole, "{P:x}" for
// what a run that died during its iterations leaves (no summary), "{T:x}"
// for one whose last line never reached the file.
QString relatorioDoMotor(const QString& marca) {
    return QString::fromUtf8("TAVORAM-REML/BLUP\n\nArquivo              : ensaio.txt\nModelo               :   1\n"
                             "N. Dados Lidos       :     48\nZeros significativos : Nao\n"
                             "Deviance             :     60.44\nValores Qui-Quadrado   \n"
                             "Data : 14/03/2026\nHora : 10:21:07\n\n     1 %1    12.3456\n")
        .arg(marca);
}
QString conteudoDe(const QString& texto) {
    static const QRegularExpression marca(R"(^\{([CPT]):(.*)\}$)");
    const QRegularExpressionMatch m = marca.match(texto);
    if (!m.hasMatch()) return texto;
    const QString completo = relatorioDoMotor(m.captured(2));
    if (m.captured(1) == "C") return completo;
    if (m.captured(1) == "T") return completo.chopped(4);
    return completo.left(completo.indexOf("Deviance"));
}
}  // namespace

void TesteExecCmd::outputsAnEarlierVersionHeldApartComeBack_data() {
    // Each folder: its files as "name=contents" (an empty contents: an
    // empty file), the newest folder first; every held file is two hours
    // old.
    QTest::addColumn<QList<QStringList>>("guardadas");
    // "name=contents" at the names before, a minute old, or three hours with
    // "@antigo" after the contents (older than the held files).
    QTest::addColumn<QStringList>("visiveis");
    QTest::addColumn<QStringList>("esperadas");    // "name=contents" at the names afterwards
    QTest::addColumn<QStringList>("recolocadas");  // the names a held file came back to
    QTest::addColumn<QStringList>("mantidas");     // "<folder index>/<name>" left in a folder
    QTest::addColumn<int>("pastasRestantes");
    QTest::addColumn<QString>("pedigree");         // an input named like an output, or empty
    const QStringList conjunto = {"ensaio_V01.Res={C:bom}", "ensaio_V01.Fam=bom", "ensaio_V01.Dev=bom",
                                  "ensaio_V01.Het=bom", "ensaio_Het_V01.Fam=bom"};
    // Its names, in the order of the folder's listing (by name).
    const QStringList nomes = {"ensaio_Het_V01.Fam", "ensaio_V01.Dev", "ensaio_V01.Fam", "ensaio_V01.Het",
                               "ensaio_V01.Res"};
    auto sem = [](QStringList l, const QStringList& tirar) {
        for (const QString& t : tirar) l.removeAll(t);
        return l;
    };
    auto naPasta = [](const QStringList& l) {
        QStringList r;
        for (const QString& n : l) r << "0/" + n;
        return r;
    };
    const QStringList nada;
    auto com = [](QStringList l, const QString& arquivo) {
        const QString nome = arquivo.section('=', 0, 0);
        l.erase(std::remove_if(l.begin(), l.end(), [&](const QString& a) { return a.section('=', 0, 0) == nome; }),
                l.end());
        return l << arquivo;
    };
    // A run that died part way left its report and deviance file short:
    // everything held comes back over them.
    QTest::newRow("relatorio parcial mais curto")
        << QList<QStringList>{conjunto} << QStringList{"ensaio_V01.Res={P:novo}", "ensaio_V01.Dev=n"} << conjunto
        << nomes << nada << 0 << "";
    QTest::newRow("relatorio cortado no fim")
        << QList<QStringList>{conjunto} << QStringList{"ensaio_V01.Res={T:bom}"} << conjunto << nomes << nada << 0
        << "";
    QTest::newRow("relatorio vazio") << QList<QStringList>{conjunto}
        << QStringList{"ensaio_V01.Res=", "ensaio_V01.Het="} << conjunto << nomes << nada << 0 << "";
    QTest::newRow("saidas ausentes") << QList<QStringList>{conjunto} << nada << conjunto << nomes << nada << 0 << "";
    // A run completed after them: the held files whose names hold that
    // run's files are the earlier run's and go; those whose names hold
    // nothing (removed by the user, or not written by that run) stay, the
    // only copies, and do not pass for that run's.
    const QStringList posteriores = {"ensaio_V01.Res={C:novo}", "ensaio_V01.Het=novo"};
    const QStringList semPosteriores = naPasta(sem(nomes, {"ensaio_V01.Res", "ensaio_V01.Het"}));
    QTest::newRow("execucao posterior completa") << QList<QStringList>{conjunto} << posteriores << posteriores << nada
        << semPosteriores << 1 << "";
    QTest::newRow("execucao posterior completa, arquivo vazio") << QList<QStringList>{conjunto}
        << com(posteriores, "ensaio_V01.Fam=") << com(posteriores, "ensaio_V01.Fam=") << nada << semPosteriores << 1
        << "";
    // ... and where a file older than the held one stands at its name: both stay.
    QTest::newRow("execucao posterior completa, arquivo mais antigo") << QList<QStringList>{conjunto}
        << QStringList{"ensaio_V01.Res={C:novo}", "ensaio_V01.Dev=velho@antigo"}
        << QStringList{"ensaio_V01.Res={C:novo}", "ensaio_V01.Dev=velho"} << nada
        << naPasta(sem(nomes, {"ensaio_V01.Res"})) << 1 << "";
    // A complete report older than the held one is no later run: both stay;
    // the names that hold nothing get theirs back.
    QTest::newRow("relatorio completo mais antigo") << QList<QStringList>{conjunto}
        << QStringList{"ensaio_V01.Res={C:velho}@antigo"} << com(conjunto, "ensaio_V01.Res={C:velho}")
        << sem(nomes, {"ensaio_V01.Res"}) << QStringList{"0/ensaio_V01.Res"} << 1 << "";
    // Not complete but not shorter: nothing shows which is the better one.
    const QString longo = "{T:" + QString(40, 'x') + "}";
    QTest::newRow("relatorio incompleto mais longo") << QList<QStringList>{conjunto}
        << QStringList{"ensaio_V01.Res=" + longo} << com(conjunto, "ensaio_V01.Res=" + longo)
        << sem(nomes, {"ensaio_V01.Res"}) << QStringList{"0/ensaio_V01.Res"} << 1 << "";
    QTest::newRow("entrada com nome de saida") << QList<QStringList>{conjunto}
        << QStringList{"ensaio_V01.Fam=pedigree"} << com(conjunto, "ensaio_V01.Fam=pedigree")
        << sem(nomes, {"ensaio_V01.Fam"}) << QStringList{"0/ensaio_V01.Fam"} << 1 << "ensaio_V01.Fam";
    // A second interrupted run moved the empty files the first had left.
    QTest::newRow("duas interrompidas") << QList<QStringList>{{"ensaio_V01.Res=", "ensaio_V01.Het="}, conjunto}
        << QStringList{"ensaio_V01.Res=", "ensaio_V01.Het="} << conjunto << nomes << nada << 0 << "";
    QTest::newRow("outro arquivo de dados") << QList<QStringList>{{"outro_V01.Res={C:bom}"}} << nada << nada
        << nada << nada << 1 << "";
    QTest::newRow("ferramenta") << QList<QStringList>{{"ensaio.Res={C:bom}"}} << QStringList{"ensaio.Res="}
        << QStringList{"ensaio.Res={C:bom}"} << QStringList{"ensaio.Res"} << nada << 0 << "";
    QTest::newRow("subpasta") << QList<QStringList>{conjunto + QStringList{"sub/meu.txt=meu"}} << nada << conjunto
        << nomes << nada << 1 << "";
    QTest::newRow("subpasta, execucao posterior completa")
        << QList<QStringList>{conjunto + QStringList{"sub/meu.txt=meu"}} << posteriores << posteriores << nada
        << semPosteriores << 1 << "";
}

void TesteExecCmd::outputsAnEarlierVersionHeldApartComeBack() {
    QFETCH(QList<QStringList>, guardadas);
    QFETCH(QStringList, visiveis);
    QFETCH(QStringList, esperadas);
    QFETCH(QStringList, recolocadas);
    QFETCH(QStringList, mantidas);
    QFETCH(int, pastasRestantes);
    QFETCH(QString, pedigree);
    PastaTrabalho pasta;
    const QString dados = pasta.Dados("ensaio.txt");
    const QDateTime agora = QDateTime::currentDateTime();
    auto datar = [](const QString& caminho, const QDateTime& quando) {
        const timeval tempos[2] = {{quando.toSecsSinceEpoch(), 0}, {quando.toSecsSinceEpoch(), 0}};
        QCOMPARE(utimes(QFile::encodeName(caminho).constData(), tempos), 0);
    };
    auto gravarTodos = [&](const QString& pastaArquivos, const QStringList& arquivos, const QDateTime& quando) {
        for (const QString& a : arquivos) {
            const QString caminho = pastaArquivos + "/" + a.section('=', 0, 0);
            QString conteudo = a.section('=', 1);
            const bool antigo = conteudo.endsWith("@antigo");
            if (antigo) conteudo.chop(7);
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            Gravar(caminho, conteudoDe(conteudo).toUtf8());
            datar(caminho, antigo ? agora.addSecs(-3 * 3600) : quando);
        }
    };
    for (qsizetype i = 0; i < guardadas.size(); ++i) {
        const QString guardada = pasta.Arquivo(QString(".Tavoram-anteriores-%1").arg(i));
        QVERIFY(QDir().mkdir(guardada));
        gravarTodos(guardada, guardadas[i], agora.addSecs(-2 * 3600));
        // The first is the newest.
        datar(guardada, agora.addSecs(-60 * (i + 1)));
    }
    gravarTodos(pasta.Caminho(), visiveis, agora.addSecs(-60));

    const ExecCmd::SaidasGuardadas guardadasDepois =
        ExecCmd::RecolocarSaidasGuardadas(dados, pedigree.isEmpty() ? QString() : pasta.Arquivo(pedigree));

    QStringList encontradas, esperadasAgora;
    for (const QString& nome : QDir(pasta.Caminho()).entryList(QDir::Files, QDir::Name))
        if (nome != "ensaio.txt") encontradas << nome + "=" + LerTexto(pasta.Arquivo(nome));
    for (const QString& a : esperadas) esperadasAgora << a.section('=', 0, 0) + "=" + conteudoDe(a.section('=', 1));
    esperadasAgora.sort();
    QCOMPARE(encontradas, esperadasAgora);
    QCOMPARE(QDir(pasta.Caminho()).entryList({".Tavoram-anteriores-*"}, QDir::Dirs | QDir::Hidden).size(),
             pastasRestantes);
    // What stays in a folder is there as it was, and the form is told where.
    QStringList listadas;
    for (const QString& m : mantidas) {
        const QString caminho =
            pasta.Arquivo(QString(".Tavoram-anteriores-%1/%2").arg(m.section('/', 0, 0), m.section('/', 1)));
        listadas << caminho;
        const qsizetype i = m.section('/', 0, 0).toInt();
        for (const QString& a : guardadas[i])
            if (a.section('=', 0, 0) == m.section('/', 1))
                QCOMPARE(LerTexto(caminho), conteudoDe(a.section('=', 1)));
    }
    QCOMPARE(guardadasDepois.mantidas, listadas);
    QStringList devolvidas;
    for (const QString& nome : recolocadas) devolvidas << pasta.Arquivo(nome);
    QCOMPARE(guardadasDepois.recolocadas, devolvidas);
    // What the front end never put there (a sub-folder) stays, with its folder.
    for (qsizetype i = 0; i < guardadas.size(); ++i)
        for (const QString& a : guardadas[i])
            if (a.contains('/'))
                QCOMPARE(LerTexto(pasta.Arquivo(QString(".Tavoram-anteriores-%1/").arg(i) + a.section('=', 0, 0))),
                         a.section('=', 1));
}

// ---- the parameter file the engine reads ------------------------------------------------
// Started without an argument the engine reads Tavoram.dad, or Tavoram.Dad
// when only that exists: the front end writes the one it reads.
void TesteExecCmd::parameterFileIsTheOneTheEngineReads_data() {
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("nenhum") << QStringList{} << "Tavoram.Dad";
    QTest::newRow("Tavoram.Dad") << QStringList{"Tavoram.Dad"} << "Tavoram.Dad";
    QTest::newRow("Tavoram.dad") << QStringList{"Tavoram.dad"} << "Tavoram.dad";
    QTest::newRow("os dois") << QStringList{"Tavoram.dad", "Tavoram.Dad"} << "Tavoram.dad";
}

void TesteExecCmd::parameterFileIsTheOneTheEngineReads() {
    QFETCH(QStringList, existentes);
    QFETCH(QString, escrito);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    for (const QString& nome : existentes) Gravar(pasta.Arquivo(nome), "antigo\n");
    RespostaMensagens mensagens;
    const auto v = valoresDistintos(pasta.Dados("ensaio.txt"));
    QVERIFY(ExecCmd::GravarParametros(v));
    QCOMPARE(ExecCmd::CaminhoParametros(), pasta.Arquivo(escrito));
    QCOMPARE(LerTexto(pasta.Arquivo(escrito)), ExecCmd::RegistrosParametros(v).join('\n') + '\n');
    QCOMPARE(LerLinhas(pasta.Arquivo("argumentos.txt")).constFirst(), pasta.Arquivo(escrito));
    for (const QString& nome : existentes)
        if (nome != escrito) QCOMPARE(LerTexto(pasta.Arquivo(nome)), QString("antigo\n"));
}

void TesteExecCmd::dataFileMustExist() {
    PastaTrabalho pasta;
    pasta.Entrar();
    QVERIFY(ExecCmd::VerificarArquivoExiste(pasta.Dados("ensaio.txt")).isEmpty());
    QVERIFY(ExecCmd::VerificarArquivoExiste("ensaio.txt").isEmpty());      // from the current folder
    QVERIFY(ExecCmd::VerificarArquivoExiste("ensaio.txt   ").isEmpty());   // trailing blanks are no part of it
    QCOMPARE(ExecCmd::VerificarArquivoExiste("faltante.txt"),
             QString::fromUtf8("O arquivo de dados não existe:\n") + pasta.Arquivo("faltante.txt"));
    QVERIFY(ExecCmd::VerificarArquivoExiste(pasta.Caminho()).startsWith(QString::fromUtf8("O arquivo de dados indicado não é um arquivo")));
}

// ---- terminal runs ---------------------------------------------------------------------
// The program runs with the product's name as its application name, as the
// program unit sets it ("/" included); a terminal run must not build a
// file name from it. When a step fails the message names it.
void TesteExecCmd::terminalRunWithTheProgramsName_data() {
    QTest::addColumn<QString>("terminal");  // the stand-in terminal's script, or a path that does not exist
    QTest::addColumn<bool>("motorValido");
    QTest::addColumn<QString>("mensagem");  // how the message begins; empty: the run completes
    const QString executa = "#!/bin/sh\n[ \"$1\" = -e ] || exit 9\nshift\nexec \"$@\"\n";
    QTest::newRow("completa") << executa << true << "";
    QTest::newRow("terminal que nao executa o comando") << "#!/bin/sh\nexit 0\n" << true
        << QString::fromUtf8("O terminal ");
    QTest::newRow("terminal ausente") << "" << true << QString::fromUtf8("Não foi possível iniciar o terminal ");
    QTest::newRow("motor que nao inicia") << executa << false
        << QString::fromUtf8("Não foi possível iniciar o programa ");
}

void TesteExecCmd::terminalRunWithTheProgramsName() {
    QFETCH(QString, terminal);
    QFETCH(bool, motorValido);
    QFETCH(QString, mensagem);
    QCOMPARE(QCoreApplication::applicationName(), QString::fromUtf8(NOMEPRODUTO));
    PastaTrabalho pasta;
    pasta.Entrar();
    if (motorValido) {
        pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    } else {
        Gravar(pasta.Arquivo("Tavoram_W"), QByteArray("\x01\x02 nada executavel", 18));
        QFile(pasta.Arquivo("Tavoram_W")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString programa = pasta.Arquivo("terminal");
    if (!terminal.isEmpty()) {
        Gravar(programa, terminal.toUtf8());
        QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ExecCmd::TerminalForcado = programa;
    RespostaMensagens mensagens;
    const bool completou = ExecCmd::GravarParametros(valoresDistintos(pasta.Dados("ensaio.txt")));
    QCOMPARE(completou, mensagem.isEmpty());
    if (mensagem.isEmpty()) {
        QVERIFY(mensagens.textos.isEmpty());
        QVERIFY(QFile::exists(pasta.Arquivo("ensaio_V07.Res")));
        return;
    }
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY2(mensagens.textos[0].startsWith(mensagem), qPrintable(mensagens.textos[0]));
    // The step is named by what failed: the terminal's path or the engine's.
    QVERIFY2(mensagens.textos[0].contains(motorValido ? programa : pasta.Arquivo("Tavoram_W")),
             qPrintable(mensagens.textos[0]));
}


// ---- the wait box and the waiter inside the terminal ---------------------------------------
// The wait box's "Cancelar" ends the engine and the run, in the console pane
// and in a terminal alike, by a signal the engine handles (it removes the
// temporary files of its outputs), sent once: a second one during the
// engine's clean-up could cut it short. In the terminal mode the box takes no
// keys (an answer typed there was meant for the terminal): keys typed into
// it, Esc and Enter among them, leave the run going. A Cancelar before the
// terminal has started the program is an interruption too: the program
// never runs.
void TesteExecCmd::waitBoxCancelsTheRun_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("tardio");  // the terminal takes a second to start; Cancelar at once
    QTest::newRow("painel") << false << false;
    QTest::newRow("terminal") << true << false;
    QTest::newRow("terminal que demora a iniciar") << true << true;
}

void TesteExecCmd::waitBoxCancelsTheRun() {
    QFETCH(bool, terminal);
    QFETCH(bool, tardio);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    if (terminal) {
        // A stand-in terminal: takes "-e program arguments..." and runs the program.
        ExecCmd::TerminalForcado = pasta.Arquivo("terminal");
        Gravar(ExecCmd::TerminalForcado, QByteArray("#!/bin/sh\n") + (tardio ? "sleep 1\n" : "") +
                                             "[ \"$1\" = -e ] || exit 9\nshift\nexec \"$@\"\n");
        QFile(ExecCmd::TerminalForcado).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    pid_t motor = 0;
    bool teclasIgnoradas = !terminal || tardio;
    QuandoModal([&](QWidget* janela) {
        auto* cancelar = janela->findChild<QPushButton*>("bbCancelar");
        if (janela->objectName() != "pnlConsole" || !cancelar) return false;
        if (tardio) {
            cancelar->click();
            return true;
        }
        // The engine runs and waits.
        motor = LerTexto(pasta.Arquivo("espera.pid")).trimmed().toInt();
        if (motor <= 0) return false;
        if (terminal && !teclasIgnoradas) {
            bool semFoco = janela->findChild<QPushButton*>("bbTerminal") != nullptr;
            for (const QPushButton* b : janela->findChildren<QPushButton*>()) semFoco &= b->focusPolicy() == Qt::NoFocus;
            QTest::keyClick(janela, Qt::Key_Escape);
            QTest::keyClicks(janela, "S");
            QTest::keyClick(janela, Qt::Key_Return);
            teclasIgnoradas = semFoco && janela->isVisible() && ProcessoVivo(motor);
            if (!teclasIgnoradas) janela->close();  // the test fails instead of waiting
            return !teclasIgnoradas;
        }
        cancelar->click();
        return true;
    });
    RespostaMensagens mensagens;
    QVERIFY(!ExecCmd::GravarParametros(valoresDistintos(pasta.Arquivo("espera.txt"))));
    QVERIFY(teclasIgnoradas);
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8("O programa Tavoram_W foi interrompido.")}));
    QCOMPARE(ExecCmd::UltimaExecucao.mensagem, mensagens.textos.value(0));
    if (tardio) {
        // Past the terminal's delay: the program never started.
        QTest::qWait(1500);
        QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
        QCOMPARE(Provisorias(pasta.Caminho()), QStringList());
        return;
    }
    QVERIFY(motor > 0);
    QTRY_VERIFY(!ProcessoVivo(motor));
    // Ended by a signal it handles: it removed its temporary report. One
    // SIGTERM reached it, and nothing else during its clean-up.
    QTRY_COMPARE(LerTexto(pasta.Arquivo("sinal-recebido.txt")), QString::number(SIGTERM));
    QTRY_COMPARE(LerTexto(pasta.Arquivo("sinais-recebidos.txt")), QString::number(SIGTERM));
    QCOMPARE(Provisorias(pasta.Caminho()), QStringList());
}

// Inside a real terminal the waiter names the terminal's window for the
// front end and, after a run that stopped with an error, keeps the terminal
// open on the program's message until the user presses Enter; a completed
// run (also one whose iterations did not converge) closes it at once, and so
// does one interrupted at its question by Ctrl-D (the engine then ends by
// SIGHUP, leaving no message to read).
void TesteExecCmd::waiterInARealTerminal_data() {
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QByteArray>("teclas");  // typed once the program asks, or nothing
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("esperaEnter");
    QTest::newRow("erro") << "falha.txt" << QByteArray() << 1 << true;
    QTest::newRow("completa") << "ensaio.txt" << QByteArray() << 0 << false;
    QTest::newRow("sem convergir") << "naoconverge.txt" << QByteArray() << ExecCmd::CODIGONAOCONVERGIU << false;
    QTest::newRow("Ctrl-D na pergunta") << "desligado.txt" << QByteArray("\x04") << 128 + SIGHUP << false;
}

namespace {
// The waiter as a terminal runs it: in a pseudo-terminal of its own, the
// leader of its session, waiting for the folder's stand-in engine on the
// parameter file. The terminal's window is 4242.
class EsperadorNoTerminal {
public:
    EsperadorNoTerminal(const PastaTrabalho& pasta, const QString& estado) {
        // Everything the child needs, made before the fork.
        const std::vector<QByteArray> argumentos = {QCoreApplication::applicationFilePath().toLocal8Bit(),
                                                    ExecCmd::OPCAOTERMINAL, estado.toLocal8Bit(),
                                                    pasta.Arquivo(ExecCmd::NOMEMOTOR).toLocal8Bit(),
                                                    pasta.Arquivo("Tavoram.Dad").toLocal8Bit()};
        std::vector<char*> argv;
        for (const QByteArray& a : argumentos) argv.push_back(const_cast<char*>(a.constData()));
        argv.push_back(nullptr);
        std::vector<QByteArray> variaveis = {
            "WINDOWID=4242", "TAVORAM_CODIGO_NAO_CONVERGIU=" + QByteArray::number(ExecCmd::CODIGONAOCONVERGIU)};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "WINDOWID=", 9) != 0) variaveis.emplace_back(*e);
        std::vector<char*> envp;
        for (const QByteArray& e : variaveis) envp.push_back(const_cast<char*>(e.constData()));
        envp.push_back(nullptr);
        pid = forkpty(&mestre, nullptr, nullptr, nullptr);
        if (pid == 0) {
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~EsperadorNoTerminal() {
        FecharTerminal();
        if (pid > 0 && !terminou) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Reads what the terminal shows until `ate` appears or the waiter ends
    // (then true) or 20 s have passed.
    bool Ler(const char* ate) {
        QElapsedTimer decorrido;
        decorrido.start();
        while (!terminou && decorrido.elapsed() < 20000 && !(ate && tela.contains(ate))) {
            if (mestre >= 0) {
                pollfd p{mestre, POLLIN, 0};
                if (poll(&p, 1, 50) > 0) {
                    char bloco[512];
                    const ssize_t n = read(mestre, bloco, sizeof bloco);
                    if (n > 0) tela.append(bloco, n);
                }
            } else {
                QTest::qWait(50);
            }
            terminou = waitpid(pid, &status, WNOHANG) == pid;
        }
        return terminou;
    }
    // The terminal goes, as when its window is closed.
    void FecharTerminal() {
        if (mestre >= 0) close(mestre);
        mestre = -1;
    }
    pid_t pid = -1;
    int mestre = -1;
    QByteArray tela;
    int status = 0;
    bool terminou = false;
};
}  // namespace

void TesteExecCmd::waiterInARealTerminal() {
    QFETCH(QString, dados);
    QFETCH(QByteArray, teclas);
    QFETCH(int, codigo);
    QFETCH(bool, esperaEnter);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    auto v = valoresDistintos(pasta.Dados(dados));
    v.modelo = 1;
    Gravar(pasta.Arquivo("Tavoram.Dad"), (ExecCmd::RegistrosParametros(v).join('\n') + '\n').toUtf8());
    const QString estado = pasta.Arquivo("estado");
    EsperadorNoTerminal esperador(pasta, estado);
    QVERIFY(esperador.pid > 0);
    if (!teclas.isEmpty()) {
        QVERIFY2(!esperador.Ler("Continuar?"), esperador.tela.constData());
        QCOMPARE(write(esperador.mestre, teclas.constData(), static_cast<size_t>(teclas.size())), ssize_t(teclas.size()));
    }
    // What the terminal shows, until the waiter ends or asks for Enter.
    esperador.Ler("Pressione Enter");
    if (esperaEnter) {
        QVERIFY2(!esperador.terminou, esperador.tela.constData());
        QVERIFY(esperador.tela.contains("Erro simulado na linha 3 do arquivo de dados"));
        // The front end already knows how the program ended.
        QCOMPARE(LerTexto(estado).trimmed(), QString("E %1").arg(codigo));
        QCOMPARE(write(esperador.mestre, "\n", 1), ssize_t(1));
        QVERIFY(esperador.Ler(nullptr));
    } else {
        QVERIFY2(!esperador.tela.contains("Pressione Enter"), esperador.tela.constData());
        QVERIFY2(!esperador.tela.contains("mensagem"), esperador.tela.constData());
    }
    QVERIFY(esperador.terminou);
    QVERIFY(WIFEXITED(esperador.status));
    QCOMPARE(WEXITSTATUS(esperador.status), codigo);
    QCOMPARE(LerTexto(estado + ".janela").trimmed(), QString("4242"));
}

// Whatever ends the waiter's terminal or the waiter itself while the engine
// runs, the engine ends by a signal it handles, so it removes the temporary
// files of its outputs; the waiter waits for it and, told to end, does not
// wait for Enter. Meanwhile the run's folder is in use, even with no front
// end: the start-up's clean-up keeps it until the waiter has ended.
void TesteExecCmd::waiterEndsTheProgramWithASignalItHandles_data() {
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QList<int>>("sinais");  // the signals the engine may have got
    QTest::newRow("terminal fechado") << "fechar" << QList<int>{SIGTERM};
    QTest::newRow("esperador encerrado") << "SIGTERM" << QList<int>{SIGTERM};
    // The waiter killed: its death sends SIGTERM to the engine, and, as the
    // terminal's session leader, hangs up the terminal, whose SIGHUP may
    // reach the engine first. Both are signals it handles.
    QTest::newRow("esperador morto") << "SIGKILL" << QList<int>{SIGTERM, SIGHUP};
    // Ctrl-C reaches the engine itself too.
    QTest::newRow("Ctrl-C") << "Ctrl-C" << QList<int>{SIGINT, SIGTERM};
}

void TesteExecCmd::waiterEndsTheProgramWithASignalItHandles() {
    QFETCH(QString, fim);
    QFETCH(QList<int>, sinais);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    auto v = valoresDistintos(pasta.Dados("espera.txt"));
    v.variavel = 1;
    Gravar(pasta.Arquivo("Tavoram.Dad"), (ExecCmd::RegistrosParametros(v).join('\n') + '\n').toUtf8());
    // The run's folder in a temporary folder of the test's own.
    const QString temporaria = pasta.Arquivo("tmp");
    QVERIFY(QDir().mkpath(temporaria + "/tavoram-execucao-teste"));
    const PastaTemporaria temporariaDoTeste(temporaria);
    const QString estado = temporaria + "/tavoram-execucao-teste/estado";

    EsperadorNoTerminal esperador(pasta, estado);
    QVERIFY(esperador.pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(LerTexto(pasta.Arquivo("espera.pid")).toInt() > 0, 20000);
    const pid_t motor = LerTexto(pasta.Arquivo("espera.pid")).toInt();
    QCOMPARE(Provisorias(pasta.Caminho()).size(), 1);
    ExecCmd::RemoverPastasAbandonadas();
    QVERIFY(QFileInfo::exists(estado));

    if (fim == "fechar") esperador.FecharTerminal();
    else if (fim == "Ctrl-C") QCOMPARE(write(esperador.mestre, "\x03", 1), ssize_t(1));
    else kill(esperador.pid, fim == "SIGKILL" ? SIGKILL : SIGTERM);
    QVERIFY(esperador.Ler(nullptr));
    QTRY_VERIFY(!ProcessoVivo(motor));
    const QString recebido = LerTexto(pasta.Arquivo("sinal-recebido.txt"));
    QVERIFY2(sinais.contains(recebido.toInt()), qPrintable(recebido));
    QCOMPARE(Provisorias(pasta.Caminho()), QStringList());
    if (fim == "SIGKILL") {
        QVERIFY(WIFSIGNALED(esperador.status));
    } else {
        // The program's end, as the waiter reports it; no wait for Enter.
        QVERIFY(WIFEXITED(esperador.status));
        QCOMPARE(WEXITSTATUS(esperador.status), 128 + recebido.toInt());
        QCOMPARE(LerTexto(estado).trimmed(), QString("S %1").arg(128 + recebido.toInt()));
        QVERIFY2(!esperador.tela.contains("Pressione Enter"), esperador.tela.constData());
    }
    // The run is gone: its folder goes at the next start-up.
    ExecCmd::RemoverPastasAbandonadas();
    QVERIFY(!QFileInfo::exists(temporaria + "/tavoram-execucao-teste"));
}

// The start-up's clean-up of the temporary folder: a run's folder goes when
// nobody holds its lock (its front end and its waiter are gone) or, without a
// lock file (an earlier version's, or one being made), once a minute old;
// the folder of a run still going and anything else stay.
void TesteExecCmd::abandonedRunFoldersAreRemoved_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("trava");  // "nenhuma", "livre" or "presa" (held by this process)
    QTest::addColumn<int>("idade");      // seconds since the folder changed
    QTest::addColumn<bool>("removida");
    QTest::newRow("execucao terminada") << "tavoram-execucao-a1b2c3" << "livre" << 0 << true;
    QTest::newRow("execucao em andamento") << "tavoram-execucao-a1b2c3" << "presa" << 3600 << false;
    QTest::newRow("versao anterior") << "tavoram-execucao-a1b2c3" << "nenhuma" << 120 << true;
    QTest::newRow("recem-criada") << "tavoram-execucao-a1b2c3" << "nenhuma" << 0 << false;
    QTest::newRow("outra pasta") << "tavoram-teste-a1b2c3" << "livre" << 3600 << false;
}

void TesteExecCmd::abandonedRunFoldersAreRemoved() {
    QFETCH(QString, nome);
    QFETCH(QString, trava);
    QFETCH(int, idade);
    QFETCH(bool, removida);
    PastaTrabalho pasta;
    const QString execucao = pasta.Arquivo(nome);
    QVERIFY(QDir().mkdir(execucao));
    Gravar(execucao + "/estado", "I\n");
    int descritor = -1;
    if (trava != "nenhuma") {
        Gravar(execucao + "/estado.trava", "");
        descritor = open(QFile::encodeName(execucao + "/estado.trava").constData(), O_RDWR);
        QVERIFY(descritor >= 0);
        if (trava == "presa") QCOMPARE(flock(descritor, LOCK_SH), 0);
    }
    const qint64 segundos = QDateTime::currentDateTime().addSecs(-idade).toSecsSinceEpoch();
    const timeval tempos[2] = {{segundos, 0}, {segundos, 0}};
    QCOMPARE(utimes(QFile::encodeName(execucao).constData(), tempos), 0);
    {
        const PastaTemporaria temporaria(pasta.Caminho());
        ExecCmd::RemoverPastasAbandonadas();
    }
    if (descritor >= 0) close(descritor);
    QCOMPARE(!QFileInfo::exists(execucao), removida);
}

// A front end in a process of its own (the test program with
// --frente-console <folder>): runs espera.txt of that folder in the console
// pane and waits for the engine until it is ended.
static int frenteConsole(const QString& pasta) {
    QDir::setCurrent(pasta);
    ExecCmd::DiretorioTrabalho = pasta;
    ExecCmd::CriterioConvergencia = "L";
    ExecCmd::TerminalForcado = "-";
    ExecCmd::GravarParametros(valoresDistintos(pasta + "/espera.txt"));
    return 0;
}

// The console pane is the front end's own: a front end that dies (killed
// outright) ends its engine by a signal the engine handles.
void TesteExecCmd::frontEndThatDiesEndsItsConsoleEngine() {
    PastaTrabalho pasta;
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    pasta.Dados("espera.txt");
    QProcess frente;
    frente.setProcessChannelMode(QProcess::ForwardedChannels);
    frente.start(QCoreApplication::applicationFilePath(), {"--frente-console", pasta.Caminho()});
    QVERIFY(frente.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(LerTexto(pasta.Arquivo("espera.pid")).toInt() > 0, 20000);
    const pid_t motor = LerTexto(pasta.Arquivo("espera.pid")).toInt();
    QCOMPARE(Provisorias(pasta.Caminho()).size(), 1);
    frente.kill();
    QVERIFY(frente.waitForFinished());
    QTRY_VERIFY(!ProcessoVivo(motor));
    QCOMPARE(LerTexto(pasta.Arquivo("sinal-recebido.txt")), QString::number(SIGTERM));
    QCOMPARE(Provisorias(pasta.Caminho()), QStringList());
}

int main(int argc, char** argv) {
    return ExecutarTestes(argc, argv, [](int n, char** a) {
        if (n == 3 && std::strcmp(a[1], "--frente-console") == 0) return frenteConsole(QString::fromLocal8Bit(a[2]));
        TesteExecCmd t;
        return QTest::qExec(&t, n, a);
    });
}
#include "test_frontend_execcmd.moc"
