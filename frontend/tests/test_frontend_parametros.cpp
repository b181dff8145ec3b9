// The parameter file the front end writes, read back by the engine's own
// reader: every value must arrive as it was written.
#include <QtTest>

#include "Auxiliares.h"
#include "Despacho.h"
#include "ExecCmd.h"
#include "Parametros.h"
#include "runtime/Parada.h"

class TesteParametros : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roundTripThroughTheEngineReader_data();
    void roundTripThroughTheEngineReader();
};

void TesteParametros::init() {
    ExecCmd::reset();
    PARAMETROS::reset();
}

void TesteParametros::roundTripThroughTheEngineReader_data() {
    // Each row: values sent, and the values the engine must hold, worked out
    // from the number forms (5 decimals in 11 columns, 3 in 7 for the factor,
    // three significant digits for the tolerance).
    QTest::addColumn<double>("enviado");       // one real, sent in every real record
    QTest::addColumn<double>("recebido");      // what that real reads back as
    QTest::addColumn<double>("tolerancia");
    QTest::addColumn<double>("toleranciaLida");
    QTest::addColumn<double>("fator");
    QTest::addColumn<double>("fatorLido");
    QTest::newRow("comuns") << 0.41 << 0.41 << 0.00001 << 1.0e-5 << 0.5 << 0.5;
    QTest::newRow("arredondados") << 123.456789 << 123.45679 << 0.0001237 << 1.24e-4 << 0.3333 << 0.333;
    QTest::newRow("negativo") << -2.5 << -2.5 << 0.001 << 1.0e-3 << 1.0 << 1.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // Too wide for 11 columns with 5 decimals: fewer decimals, read whole.
    QTest::newRow("cento e vinte mil") << 123456.12346 << 123456.1235 << 0.00001 << 1.0e-5 << 0.9996 << 1.0;
    QTest::newRow("um bilhao") << 1234567890.4 << 1234567890.0 << 0.00001 << 1.0e-5 << 0.0 << 0.0;
    QTest::newRow("expoente") << 123456789012.0 << 1.23457e11 << 0.00001 << 1.0e-5 << 0.0 << 0.0;
}

void TesteParametros::roundTripThroughTheEngineReader() {
    QFETCH(double, enviado);
    QFETCH(double, recebido);
    QFETCH(double, tolerancia);
    QFETCH(double, toleranciaLida);
    QFETCH(double, fator);
    QFETCH(double, fatorLido);
    PastaTrabalho pasta;
    ExecCmd::DiretorioTrabalho = pasta.Caminho();
    ExecCmd::CriterioConvergencia = "D";
    ExecCmd::FatorAceleracao = fator;

    ExecCmd::ValoresParametros v;
    v.arquivoDados = pasta.Arquivo("ensaio de milho.txt");
    v.arquivoPedigree = pasta.Arquivo("genealogia.txt");
    v.zeros = "S";
    v.metodo = "B";
    v.blupHeterogeneo = "S";
    // A model without mixed-model equations: the engine refuses variance
    // proportions outside their meaning only for the models that solve them,
    // and this round trip sends any real in every real record.
    v.modelo = 149;
    v.numVariaveis = 20;
    v.variavel = 17;
    v.taxaErro = tolerancia;
    // Every real record but the first carries the row's value; the first
    // carries a value of its own, so a shifted record shows.
    double* reais[] = {&v.h2, &v.c2, &v.c21, &v.c22, &v.c23, &v.c24, &v.taxaAutofecundacao, &v.h2g,
                       &v.h2d, &v.varFenotipica, &v.b1, &v.b2, &v.b3, &v.b4, &v.fGenitores,
                       &v.fGenitoresMachos};
    for (double* r : reais) *r = enviado;
    v.h2 = 0.25;  // one distinct value in the first real record
    const QString caminho = pasta.Arquivo("Tavoram.Dad");
    Gravar(caminho, ExecCmd::RegistrosParametros(v).join('\n').toUtf8() + '\n');

    try {
        PARAMETROS::lerArquivo(caminho.toStdString(), DESPACHO::regrasParametros);
    } catch (const rt::RunStop& parada) {
        QFAIL(parada.message.c_str());
    }
    QCOMPARE(QString::fromStdString(PARAMETROS::ARQNOME), v.arquivoDados);
    QCOMPARE(int(PARAMETROS::MODELO), 149);
    QCOMPARE(PARAMETROS::CONSIDERARZEROS, 'S');
    QCOMPARE(PARAMETROS::METODOANALISE, 'B');
    QCOMPARE(PARAMETROS::NUMVARIAVEIS, 20);
    QCOMPARE(PARAMETROS::ORDEMVARIAVEL, 17);
    QCOMPARE(PARAMETROS::H2DADO, 0.25);
    for (double lido : {PARAMETROS::C2DADO, PARAMETROS::C21DADO, PARAMETROS::C22DADO, PARAMETROS::C23DADO,
                        PARAMETROS::C24DADO, PARAMETROS::TAXAAUTOFECUNDACAO, PARAMETROS::H2GDADO,
                        PARAMETROS::H2DDADO, PARAMETROS::VARFENOTIPICA, PARAMETROS::B1DADO, PARAMETROS::B2DADO,
                        PARAMETROS::B3DADO, PARAMETROS::B4DADO, PARAMETROS::FGENITORES,
                        PARAMETROS::FGENITORESMACHOS})
        QCOMPARE(lido, recebido);
    QCOMPARE(PARAMETROS::CRITERIOCONVERGENCIA, 'D');
    QCOMPARE(PARAMETROS::TAXAERRO, toleranciaLida);
    QCOMPARE(QString::fromStdString(PARAMETROS::ARQPEDIGREE), v.arquivoPedigree);
    QCOMPARE(PARAMETROS::BLUPHETEROGENEO, 'S');
    QCOMPARE(PARAMETROS::FATORACELERACAO, fatorLido);
}

TAVORAM_TESTE_MAIN(TesteParametros)
#include "test_frontend_parametros.moc"
