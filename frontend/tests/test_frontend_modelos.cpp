// Every model each analysis form offers, run from the form by the real
// engine on a small trial of its own. The trial (data file, pedigree and the
// auxiliary inputs a tool reads, and the parameter file the engine would be
// given) comes from the regression script's generator; the form is used as a
// user would: its design and model chosen, the data file named, and the
// fields it shows filled with the trial's own values, so that the parameter
// file the run reads is the one the form writes. Each line runs in REML,
// again with given proportions ("BLUP", with the trial's phenotypic
// variance) where the form offers that choice, and again in REML with the
// "BLUP-HET" box ticked where the form offers the box. Each run must end
// with the report of that model and trait on the pane, no message and a
// converged estimation: the trials are valid, so a run whose iterations did
// not converge (the engine's status 2) is a failure too, and so is any line
// of its error file, whatever its start, that the form's pane would show as
// a warning (AvisosExecucao, the pane's own rule).
//
// The walk is split into parts (one per ctest entry) so it runs in parallel;
// the binary run without arguments walks everything.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "AnaliseCompeticaoEspacialFrm.h"
#include "Auxiliares.h"
#include "AvisosExecucao.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"
#include "FormularioAnalise.h"
#include "FormularioFerramenta.h"
#include "Janelas.h"
#include "ModelosMistosTratamentosEfeitosFixosFrm.h"
#include "TavoramFrm.h"

namespace {

// Models whose reports are still being written: their runs may stop with the
// engine's "not yet available" message and nothing else.
const std::set<int> PENDENTES = {};

// The form's fields and the record of the parameter file each one sends.
struct CampoRegistro {
    const char* campo;
    int registro;  // 1-based
};
const CampoRegistro CAMPOS[] = {
    {"edNumVariaveis", 5}, {"edVariavel", 6}, {"ed_h2", 7},   {"ed_c2", 8},
    {"ed_c21", 9},         {"ed_c22", 10},    {"ed_c23", 11}, {"ed_c24", 12},
    {"edTaxaAutofecundacao", 13}, {"ed_h2g", 14}, {"edVf", 17}, {"ed_b1", 18},
    {"ed_b2", 19},         {"ed_b3", 20},     {"ed_b4", 21},  {"ed_F", 25},
    {"ed_Ff", 25},         {"ed_Fm", 26},
};

// How a line is run: REML/BLUP, given proportions, REML with the
// heterogeneous-variance run.
enum class Modo { Reml, Blup, BlupHet };
const char* nomeDoModo(Modo m) { return m == Modo::Reml ? "REML/BLUP" : m == Modo::Blup ? "BLUP" : "BLUP-HET"; }

// One line of one form's model list, in one mode.
struct Escolha {
    TfrmAnalise* formulario;
    int delineamento;
    int linha;
    int modelo;
    Modo modo;
};

// The generated trial: where its files are, what the run asks on the
// console, and the records of its own parameter file.
struct Ensaio {
    QString dados;          // absolute name of the data file
    QStringList respostas;  // console answers, in order
    QStringList registros;  // the 26 records of the trial's parameter file
    QString erro;           // why the trial could not be made
};

Ensaio gerarEnsaio(const QString& pasta, int modelo) {
    Ensaio e;
    QProcess gerador;
    gerador.setProgram(TAVORAM_PYTHON);
    gerador.setArguments({QString(TAVORAM_SOURCE_DIR) + "/scripts/regressao.py", "--gerar", pasta,
                          QString::number(modelo)});
    gerador.start();
    if (!gerador.waitForFinished(60000) || gerador.exitStatus() != QProcess::NormalExit || gerador.exitCode() != 0) {
        e.erro = "gerador: " + QString::fromUtf8(gerador.readAllStandardError());
        return e;
    }
    QString saida = QString::fromUtf8(gerador.readAllStandardOutput());
    if (saida.endsWith('\n')) saida.chop(1);
    const QStringList linhas = saida.split('\n');
    if (linhas.isEmpty() || linhas[0].trimmed().isEmpty()) {
        e.erro = "gerador sem nome de arquivo";
        return e;
    }
    e.dados = QDir(pasta).filePath(linhas[0].trimmed());
    e.respostas = linhas.mid(1);
    // The trial's own parameter file is kept aside: the form writes the one
    // the engine reads.
    const QString gerado = QDir(pasta).filePath(ExecCmd::NOMEPARAMETROSMOTOR);
    e.registros = LerLinhas(gerado);
    QFile::rename(gerado, QDir(pasta).filePath("ensaio-gerado.dad"));
    if (e.registros.size() < 26) e.erro = "arquivo de parâmetros gerado com menos de 26 registros";
    return e;
}

// While alive, answers the engine's console with the trial's lines once it
// shows, and closes it (which ends the engine) when the run takes longer
// than any of these small trials may: an engine waiting for an answer the
// trial does not give would otherwise hold the walk for ever.
class RespostaConsole : public QObject {
public:
    RespostaConsole(const QStringList& respostas, int limiteSegundos) : respostas(respostas) {
        inicio.start();
        relogio.setInterval(20);
        QObject::connect(&relogio, &QTimer::timeout, this, [this, limiteSegundos] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela || janela->objectName() != "pnlConsole") return;
            if (!respondido) {
                auto* entrada = janela->findChild<QLineEdit*>("edEntrada");
                if (!entrada) return;
                for (const QString& r : this->respostas) {
                    entrada->setText(r);
                    QTest::keyClick(entrada, Qt::Key_Return);
                }
                respondido = true;
            }
            if (inicio.elapsed() > limiteSegundos * 1000) {
                esgotado = true;
                janela->close();
            }
        });
        relogio.start();
    }
    bool esgotado = false;

private:
    QStringList respostas;
    bool respondido = false;
    QTimer relogio;
    QElapsedTimer inicio;
};

// The first line of `linhas` that starts with `inicio`, or a null string.
QString linhaQueComeca(const QStringList& linhas, const QString& inicio) {
    for (const QString& l : linhas)
        if (l.startsWith(inicio)) return l;
    return {};
}

QString nomeDoModelo(int modelo) { return QString("%1").arg(modelo, 3, 10, QChar('0')); }

// The lines of a run's error file that the pane shows as warnings, each
// once; a valid trial's run has none.
QStringList linhasDeAviso(const QString& arquivoErro, int modelo) {
    QStringList avisos;
    for (const QString& linha : LerLinhas(arquivoErro))
        if (!linha.trimmed().isEmpty() &&
            AvisosExecucao::Classificar(linha, modelo).classe == AvisosExecucao::Classe::Aviso &&
            !avisos.contains(linha.trimmed()))
            avisos << linha.trimmed();
    return avisos;
}

}  // namespace

class TesteModelosFormularios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyModelRunsFromItsForm_data();
    void everyModelRunsFromItsForm();
    void formDefaultsRunCleanly_data();
    void formDefaultsRunCleanly();

private:
    // Runs one line of a form's list in its mode; empty when the run went as
    // it must, else what went wrong. `oferecido` is false (and nothing runs)
    // when the form does not offer the mode for that model.
    QString executar(const Escolha& e, bool& oferecido);

    std::unique_ptr<TApplication> programa;
    std::vector<Escolha> escolhas;
};

void TesteModelosFormularios::initTestCase() {
    // The offscreen platform says this of every console pane shown.
    static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (!texto.contains("propagateSizeHints")) anterior(tipo, contexto, texto);
    });
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";  // the console pane, where the test answers
    programa = std::make_unique<TApplication>();
    CriarJanelas(*programa);
    QVERIFY(frmTavoram);
    int formularios = 0;
    for (TForm* janela : programa->Forms()) {
        auto* f = dynamic_cast<TfrmAnalise*>(janela);
        if (!f) continue;
        ++formularios;
        f->FormActivate();
        const CatalogoModelos& catalogo = f->CatalogoFormulario();
        for (int d = 0; d < static_cast<int>(catalogo.size()); ++d)
            for (int i = 0; i < static_cast<int>(catalogo[static_cast<size_t>(d)].modelos.size()); ++i)
                for (Modo modo : {Modo::Reml, Modo::Blup, Modo::BlupHet})
                    escolhas.push_back(
                        {f, d, i, catalogo[static_cast<size_t>(d)].modelos[static_cast<size_t>(i)].Modelo(), modo});
    }
    QCOMPARE(formularios, 26);
}

void TesteModelosFormularios::cleanupTestCase() {
    for (TForm* janela : programa->Forms()) delete janela;
    for (const FamiliaAnalise& familia : FamiliasAnalise()) *familia.formulario = nullptr;
    frmTavoram = nullptr;
    programa.reset();
}

void TesteModelosFormularios::everyModelRunsFromItsForm_data() {
    QTest::addColumn<int>("parte");
    for (int p = 1; p <= TAVORAM_PARTES_MODELOS; ++p) QTest::newRow(qPrintable(QString("parte%1").arg(p))) << p;
}

void TesteModelosFormularios::everyModelRunsFromItsForm() {
    QFETCH(int, parte);
    QStringList falhas;
    int executadas = 0;
    std::map<Modo, int> porModo;
    for (size_t k = 0; k < escolhas.size(); ++k) {
        if (static_cast<int>(k % TAVORAM_PARTES_MODELOS) + 1 != parte) continue;
        const Escolha& e = escolhas[k];
        bool oferecido = true;
        const QString falha = executar(e, oferecido);
        if (!oferecido) continue;
        ++executadas;
        ++porModo[e.modo];
        if (!falha.isEmpty())
            falhas << QString("%1, delineamento %2, modelo %3, %4: %5")
                          .arg(e.formulario->objectName())
                          .arg(e.delineamento)
                          .arg(nomeDoModelo(e.modelo), nomeDoModo(e.modo), falha);
    }
    // Every part holds lines of each mode (the parts take every eighth run).
    for (Modo modo : {Modo::Reml, Modo::Blup, Modo::BlupHet})
        QVERIFY2(porModo[modo] > 0, nomeDoModo(modo));
    QVERIFY(executadas > 0);
    // One line each: the test's own message would cut a long list short.
    for (const QString& falha : falhas) qInfo().noquote() << falha;
    QVERIFY2(falhas.isEmpty(), qPrintable(QString("%1 de %2 execuções falharam (acima)").arg(falhas.size()).arg(executadas)));
}

namespace {

// A temporary working folder holding the engine where the form looks for
// it; the process works in that folder while this lives, then in the one it
// had before (set back before the folder is removed).
struct PastaDoMotor {
    QTemporaryDir pasta{QDir::tempPath() + "/tavoram-modelos-XXXXXX"};
    const QString anterior = QDir::currentPath();
    bool pronta = false;
    PastaDoMotor() {
        const QString motor = pasta.filePath(ExecCmd::NOMEMOTOR);
        pronta = pasta.isValid() && (QFile::link(TAVORAM_ENGINE_EXE, motor) || QFile::copy(TAVORAM_ENGINE_EXE, motor));
        if (!pronta) return;
        QDir::setCurrent(pasta.path());
        ExecCmd::DiretorioTrabalho = QDir::currentPath();
    }
    ~PastaDoMotor() { QDir::setCurrent(anterior); }
    PastaDoMotor(const PastaDoMotor&) = delete;
    PastaDoMotor& operator=(const PastaDoMotor&) = delete;
};

}  // namespace

// A model run from its form as it opens: only the data file (and the
// pedigree) named, every other field at its start value, the number of
// traits taken from the file, under either convergence criterion of the main
// window. The trial is valid, so the run converges and says nothing it need
// not: the categorical model's latent-scale loop settles (183), and the
// completely randomised treatment models, whose family column is no effect,
// give no warning of a null proportion (156, 157).
void TesteModelosFormularios::formDefaultsRunCleanly_data() {
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<int>("modelo");
    QTest::addColumn<int>("criterio");  // the main window's item: 0 "Deviance", 1 "Herdabilidades"
    QTest::newRow("183, herdabilidades") << "frmAnaliseCompeticaoEspacial" << 183 << 1;
    QTest::newRow("183, deviance") << "frmAnaliseCompeticaoEspacial" << 183 << 0;
    QTest::newRow("156") << "frmModelosMistosTratamentosEfeitosFixos" << 156 << 1;
    QTest::newRow("157") << "frmModelosMistosTratamentosEfeitosFixos" << 157 << 1;
}

void TesteModelosFormularios::formDefaultsRunCleanly() {
    QFETCH(QString, formulario);
    QFETCH(int, modelo);
    QFETCH(int, criterio);
    frmTavoram->rgErro->SetItemIndex(criterio);
    frmTavoram->rgErroClick();
    PastaDoMotor trabalho;
    QVERIFY(trabalho.pronta);
    const QTemporaryDir& pasta = trabalho.pasta;
    const Ensaio ensaio = gerarEnsaio(pasta.path(), modelo);
    QVERIFY2(ensaio.erro.isEmpty(), qPrintable(ensaio.erro));

    // A form of its own, as the program opens it (the walk's forms hold the
    // trials' values).
    std::unique_ptr<TfrmAnalise> f;
    if (formulario == "frmAnaliseCompeticaoEspacial") f = std::make_unique<TfrmAnaliseCompeticaoEspacial>();
    if (formulario == "frmModelosMistosTratamentosEfeitosFixos")
        f = std::make_unique<TfrmModelosMistosTratamentosEfeitosFixos>();
    QVERIFY(f);
    f->FormActivate();
    for (int i = 0; i < f->cbModelo->Count(); ++i)
        if (f->cbModelo->itemText(i).startsWith(nomeDoModelo(modelo) + ".")) f->cbModelo->SetItemIndex(i);
    f->cbModeloClick();
    QCOMPARE(f->ModeloAtual(), modelo);
    f->edArquivo->SetText(ensaio.dados);
    const QString pedigree = ensaio.registros[21].trimmed();
    if (!pedigree.isEmpty()) f->edArqPedigree->SetText(pasta.filePath(pedigree));

    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join(" | ")));
    const ExecCmd::ResultadoExecucao& r = ExecCmd::UltimaExecucao;
    QVERIFY(r.terminouNormal);
    QCOMPARE(r.codigo, 0);
    QVERIFY2(!r.avisos.contains(QString::fromUtf8("igual a zero")), qPrintable(r.avisos));
    const QStringList avisos = linhasDeAviso(r.arquivoErro, modelo);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(" / ")));
    QVERIFY(!f->reResultados->Text().isEmpty());
}

QString TesteModelosFormularios::executar(const Escolha& e, bool& oferecido) {
    // The choice of design and model, as the user makes it, then the mode.
    TfrmAnalise* f = e.formulario;
    if (f->CatalogoFormulario().size() > 1) {
        f->rgDelineamentoExperimental->SetItemIndex(e.delineamento);
        f->rgDelineamentoExperimentalClick();
    }
    f->cbModelo->SetItemIndex(e.linha);
    f->cbModeloClick();
    if (f->cbModelo->Text().left(3) != nomeDoModelo(e.modelo))
        return "a lista mostra \"" + f->cbModelo->Text() + "\"";
    auto oferece = [f](QWidget* w) { return w->isVisibleTo(f) && w->isEnabled(); };
    // What an earlier line's mode left is put back first.
    const bool comMetodo = oferece(f->rgREML_BLUP);
    f->rgREML_BLUP->SetItemIndex(comMetodo && e.modo == Modo::Blup ? 1 : 0);
    f->rgREML_BLUPClick();
    const bool comHet = oferece(f->chbBLUP_Heterogeneo);
    f->chbBLUP_Heterogeneo->SetChecked(comHet && e.modo == Modo::BlupHet);
    oferecido = e.modo == Modo::Reml || (e.modo == Modo::Blup && comMetodo) || (e.modo == Modo::BlupHet && comHet);
    if (!oferecido) return {};

    PastaDoMotor trabalho;
    if (!trabalho.pronta) return "pasta temporária com o motor";
    const QTemporaryDir& pasta = trabalho.pasta;

    const Ensaio ensaio = gerarEnsaio(pasta.path(), e.modelo);
    if (!ensaio.erro.isEmpty()) return ensaio.erro;

    // The data file, then every field the form shows for this model with the
    // trial's value for its record.
    f->edArquivo->SetText(ensaio.dados);
    for (const CampoRegistro& c : CAMPOS) {
        auto* campo = f->findChild<TLabeledEdit*>(c.campo);
        if (campo && campo->Visible()) campo->SetText(ensaio.registros[c.registro - 1].trimmed());
    }
    const QString pedigree = ensaio.registros[21].trimmed();
    if (!pedigree.isEmpty()) {
        if (!f->edArqPedigree || !f->edArqPedigree->Visible())
            return "o ensaio lê o pedigree " + pedigree + ", mas o formulário não mostra o campo Pedigree";
        f->edArqPedigree->SetText(pasta.filePath(pedigree));
    } else if (f->edArqPedigree && f->edArqPedigree->Visible()) {
        f->edArqPedigree->SetText({});
    }

    RespostaMensagens mensagens;
    // Generous: the sanitizer build runs the engine several times slower.
    RespostaConsole console(ensaio.respostas, 60);
    ExecCmd::UltimaExecucao = {};
    f->bbExecutar->Click();
    const QString ditas = mensagens.textos.join(" | ");

    if (PENDENTES.count(e.modelo) && ditas.contains(QString::fromUtf8("ainda não disponível"))) {
        qInfo().noquote() << QString::fromUtf8("modelo %1 ainda não disponível (pendente)").arg(nomeDoModelo(e.modelo));
        return {};
    }
    if (console.esgotado) return "a execução passou do tempo (o motor esperava outra resposta?)";
    if (!ditas.isEmpty()) return "mensagem: " + QString(ditas).replace(QRegularExpression("\\s*\n\\s*"), " / ");
    const ExecCmd::ResultadoExecucao& r = ExecCmd::UltimaExecucao;
    if (r.terminouNormal && r.codigo == ExecCmd::CODIGONAOCONVERGIU)
        return QString::fromUtf8("o processo iterativo não convergiu (estado %1) num ensaio válido").arg(r.codigo);
    if (!r.terminouNormal || r.codigo != 0) return QString("o motor terminou com o estado %1").arg(r.codigo);

    // What the form sent: its own parameter file, with the data file and
    // the model chosen.
    const QStringList enviados = LerLinhas(ExecCmd::CaminhoParametros());
    if (enviados.size() != 26) return "arquivo de parâmetros do formulário com " + QString::number(enviados.size()) + " registros";
    if (enviados[0] != ensaio.dados) return "registro 1 \"" + enviados[0] + "\"";
    if (enviados[1] != QString("%1").arg(e.modelo, 3)) return "registro 2 \"" + enviados[1] + "\"";
    const QString metodo = e.modo == Modo::Blup ? "B" : "R", het = e.modo == Modo::BlupHet ? "S" : "N";
    if (comMetodo && enviados[3] != metodo) return "registro 4 \"" + enviados[3] + "\"";
    if (comHet && enviados[22] != het) return "registro 23 \"" + enviados[22] + "\"";

    // The report of that trait, on the pane, with the run-control lines.
    const bool ferramenta = dynamic_cast<TfrmFerramenta*>(f) != nullptr;
    const int variavel = ferramenta ? 0 : enviados[5].trimmed().toInt();
    const QString relatorio = ExecCmd::NomeResultado(ensaio.dados, variavel);
    if (!QFile::exists(relatorio)) return "sem relatório " + QFileInfo(relatorio).fileName();
    const QString texto = LerTexto(relatorio);
    if (f->reResultados->Text() != texto) return "o painel não mostra o relatório";
    const QStringList linhas = texto.split('\n');
    if (linhaQueComeca(linhas, "Arquivo              : ").trimmed() != "Arquivo              : " + ensaio.dados)
        return "relatório sem a linha do arquivo";
    if (linhaQueComeca(linhas, "Modelo               : ") != QString("Modelo               : %1").arg(e.modelo, 3))
        return "relatório sem a linha do modelo";
    // The header echoes the trait columns and trait sent; the date line
    // closes the run's summary.
    if (linhaQueComeca(linhas, "Numero de Variaveis  : ") != "Numero de Variaveis  : " + enviados[4] ||
        linhaQueComeca(linhas, "Variavel Analisada   : ") != "Variavel Analisada   : " + enviados[5])
        return "relatório sem as linhas das variáveis enviadas";
    if (linhaQueComeca(linhas, "Data : ").isNull()) return "relatório sem a linha da data";
    const QStringList avisos = linhasDeAviso(r.arquivoErro, e.modelo);
    if (!avisos.isEmpty()) return "o arquivo de erros tem avisos: " + avisos.join(" / ");
    return {};
}

TAVORAM_TESTE_MAIN(TesteModelosFormularios)
#include "test_frontend_modelos.moc"
