// Values out of their range are refused by the form before the run, by the
// engine's own rules, with the form's field named: nothing is written and
// the engine does not start.
#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>

#include "Auxiliares.h"
#include "ClonesAparentadosFrm.h"
#include "Componentes.h"
#include "ExecCmd.h"
#include "FatoriaisInterpopulacionaisFrm.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "TavoramFrm.h"

class TesteFaixas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rangeErrorsAreRefusedInTheForm_data();
    void rangeErrorsAreRefusedInTheForm();

private:
    TfrmTavoram* principal = nullptr;
};

void TesteFaixas::init() {
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";
    principal = new TfrmTavoram();
    frmTavoram = principal;
}

void TesteFaixas::cleanup() {
    delete principal;
    frmTavoram = nullptr;
}

namespace {
// The forms of the cases: their constructor, and the design and line of
// the model run.
enum Formulario { Delineamentos, Clones, Fatoriais };

std::unique_ptr<TfrmAnalise> criar(Formulario f) {
    switch (f) {
        case Delineamentos: return std::make_unique<TfrmModelosMistosDelineamentosExperimentais>();
        case Clones: return std::make_unique<TfrmClonesAparentados>();
        case Fatoriais: return std::make_unique<TfrmFatoriaisInterpopulacionais>();
    }
    return nullptr;
}
}  // namespace

void TesteFaixas::rangeErrorsAreRefusedInTheForm_data() {
    QTest::addColumn<int>("formulario");
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("blup");
    QTest::addColumn<QStringList>("campos");  // "objectName=text", typed in this order
    QTest::addColumn<QString>("esperado");    // the refusal; empty when the run goes
    // Model 1 (design 0, line 0).
    QTest::newRow("h2 negativo") << int(Delineamentos) << 0 << 0 << false << QStringList{"ed_h2=-0.1"}
                                 << QString::fromUtf8("Campo \"h2\": proporção de variância negativa ou inválida "
                                                      "(-0.10000)");
    // Model 1 shows h2 and c2 only: 0.6 + 0.4 is 1.
    QTest::newRow("h2 + c2 igual a 1")
        << int(Delineamentos) << 0 << 0 << false << QStringList{"ed_h2=0.6", "ed_c2=0.4"}
        << QString::fromUtf8("Campos \"h2\" e \"c2\": as proporções de variância somam 1.00000; a soma deve ser "
                             "menor que 1");
    QTest::newRow("tolerancia zero") << int(Delineamentos) << 0 << 0 << false << QStringList{"edTaxaErro=0"}
                                     << QString::fromUtf8("Campo \"Taxa de Erro\": a tolerância de convergência "
                                                          "(0.00000) deve ser um número maior que zero");
    // Rounded to the file's five decimals the engine reads 0: taken.
    QTest::newRow("h2 que o arquivo arredonda a zero")
        << int(Delineamentos) << 0 << 0 << false << QStringList{"ed_h2=-0.000001"} << QString();
    // Given proportions do not use the tolerance.
    QTest::newRow("tolerancia zero em BLUP")
        << int(Delineamentos) << 0 << 0 << true << QStringList{"edTaxaErro=0", "edVf=10"} << QString();
    // Model 47 (clones, design 0, line 2): h2, c2 and h2g; the residual keeps
    // 1 - c2 - h2g = 1 - 0.29 - 0.95. The message names only the fields shown.
    QTest::newRow("h2g sem parte para o residuo")
        << int(Clones) << 0 << 2 << true << QStringList{"ed_h2=0.3", "ed_c2=0.29", "ed_h2g=0.95", "edVf=10"}
        << QString::fromUtf8("Campo \"h2g\": com dominância, h2g (0.95000) com c2 deixa ao resíduo a proporção "
                             "-0.24000; 1 - c2 - h2g deve ser maior que 0");
    // Model 30 (line 0): h2 and h2g only, 1 - h2g = 1 - 1.2.
    QTest::newRow("h2g sozinho sem parte para o residuo")
        << int(Clones) << 0 << 0 << false << QStringList{"ed_h2=0.3", "ed_h2g=1.2"}
        << QString::fromUtf8("Campo \"h2g\": com dominância, h2g (1.20000) deixa ao resíduo a proporção "
                             "-0.20000; 1 - h2g deve ser maior que 0");
    // Model 50 (line 3): h2, c2, c21 and h2g, 1 - c2 - c21 - h2g = 1 - 0.2 - 0.2 - 0.7.
    QTest::newRow("h2g com c2 e c21 sem parte para o residuo")
        << int(Clones) << 0 << 3 << false << QStringList{"ed_h2=0.3", "ed_c2=0.2", "ed_c21=0.2", "ed_h2g=0.7"}
        << QString::fromUtf8("Campo \"h2g\": com dominância, h2g (0.70000) com c2 e c21 deixa ao resíduo a "
                             "proporção -0.10000; 1 - c2 - c21 - h2g deve ser maior que 0");
    QTest::newRow("h2g menor que h2")
        << int(Clones) << 0 << 2 << false << QStringList{"ed_h2=0.3", "ed_c2=0.1", "ed_h2g=0.2"}
        << QString::fromUtf8("Campos \"h2\" e \"h2g\": h2g (0.20000) menor que h2 (0.30000); com dominância, h2g "
                             "é h2 mais a proporção da dominância");
    QTest::newRow("h2g com parte para o residuo")
        << int(Clones) << 0 << 2 << false << QStringList{"ed_h2=0.3", "ed_c2=0.29", "ed_h2g=0.7"} << QString();
    // Model 196 (design 0, line 5) reads Fm into record 26.
    QTest::newRow("Fm acima de 1") << int(Fatoriais) << 0 << 5 << false << QStringList{"ed_Fm=1.5"}
                                   << QString::fromUtf8("Campo \"Fm\": o coeficiente de endogamia (1.50000) deve "
                                                        "estar entre 0 e 1");
    QTest::newRow("Fm negativo") << int(Fatoriais) << 0 << 5 << false << QStringList{"ed_Fm=-0.2"}
                                 << QString::fromUtf8("Campo \"Fm\": o coeficiente de endogamia (-0.20000) deve "
                                                      "estar entre 0 e 1");
    QTest::newRow("Fm 1") << int(Fatoriais) << 0 << 5 << false << QStringList{"ed_Fm=1"} << QString();
}

void TesteFaixas::rangeErrorsAreRefusedInTheForm() {
    QFETCH(int, formulario);
    QFETCH(int, delineamento);
    QFETCH(int, linha);
    QFETCH(bool, blup);
    QFETCH(QStringList, campos);
    QFETCH(QString, esperado);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    std::unique_ptr<TfrmAnalise> form = criar(static_cast<Formulario>(formulario));
    form->FormActivate();
    form->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    if (form->edArqPedigree) form->edArqPedigree->SetText(pasta.Dados("pedigree.txt"));
    form->rgDelineamentoExperimental->SetItemIndex(delineamento);
    form->rgDelineamentoExperimentalClick();
    form->cbModelo->SetItemIndex(linha);
    form->cbModeloClick();
    form->rgREML_BLUP->SetItemIndex(blup ? 1 : 0);
    form->rgREML_BLUPClick();
    for (const QString& c : campos) {
        const QString nome = c.section('=', 0, 0);
        auto* edicao = form->findChild<TLabeledEdit*>(nome);
        QVERIFY2(edicao && edicao->Visible(), qPrintable(nome));
        edicao->SetText(c.section('=', 1));
    }
    RespostaMensagens mensagens;
    form->bbExecutar->Click();
    if (esperado.isEmpty()) {
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
        QVERIFY(QFile::exists(pasta.Arquivo("argumentos.txt")));  // the engine ran
        return;
    }
    QCOMPARE(mensagens.textos, QStringList({esperado}));
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    QVERIFY(!QFile::exists(pasta.Arquivo("argumentos.txt")));
}

TAVORAM_TESTE_MAIN(TesteFaixas)
#include "test_frontend_faixas.moc"
