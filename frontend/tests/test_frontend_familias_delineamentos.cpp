// The family forms built on the analysis frame: covariate models,
// repeatability, interpopulation factorials, stability and adaptability, the
// two diallel forms and population genetics, driven as a user would.
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include "Auxiliares.h"
#include "Componentes.h"
#include "DialelicosGenitoresAparentadosFrm.h"
#include "DialelicosGenitoresNaoAparentadosFrm.h"
#include "ExecCmd.h"
#include "FatoriaisInterpopulacionaisFrm.h"
#include "GeneticaPopulacoesFrm.h"
#include "ModelosMistosCovariavelFrm.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "ProdutividadeEstabilidadeAdaptabilidadeFrm.h"
#include "RepetibilidadeFrm.h"
#include "TavoramFrm.h"

namespace {

// The parameter file a run with the frame's start values sends for a model
// that shows h2 and c2 only (0.1 in 11:5 form is four blanks and 0.10000;
// tolerance 0.00001 with criterion L is L, two blanks and 1.00E-0005; the
// factor 0 in 7:3 form is two blanks and 0.000); `trocas` replaces records,
// numbered from 1.
QStringList registrosEsperados(const QString& dados, const std::map<int, QString>& trocas) {
    // The list counts from 0 and the records from 1, so r[6] and r[7] are records 7 and 8, the
    // start values of h2 and c2, and r[15] is record 16, the tolerance. It has 26 entries, the
    // number of lines the run test demands of Tavoram.Dad.
    QStringList r = {
        dados,         "  1",         "N",           "R",           "  1",         "  1",         "    0.10000",
        "    0.10000", "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000",
        "    0.00000", "L  1.00E-0005", "    0.00000", "    0.00000", "    0.00000", "    0.00000", "    0.00000",
        " ",           "N",           "  0.000",     "    0.00000", "    0.00000",
    };
    // A key is a record number: {25, "    0.50000"} replaces r[24]. Keys must stay within 1 to 26,
    // since indexing a QStringList does not make it grow.
    for (const auto& [registro, texto] : trocas) r[registro - 1] = texto;
    return r;
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test function, and for each row of a
// data-driven one, so every case starts from new windows and nothing typed or chosen in one case
// reaches the next.
class TesteFamiliasDelineamentos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsShowTheForms();
    void offeredModels_data();
    void offeredModels();
    void catalogueLines_data();
    void catalogueLines();
    void typedTextGivesTheFallbackModel_data();
    void typedTextGivesTheFallbackModel();
    void runWithASimulatedEngine_data();
    void runWithASimulatedEngine();
    void hiddenExtraEditsGiveZero();
    void extraEditWithTextRefusesTheRun();
    void populationGeneticsKeepsTheModelOnActivation();
    void emptyPedigreeAndOneChosenThroughTheDialog();
    void backToRemlZeroesThePhenotypicVariance();
    void returnFromTheFormsOwnDialogKeepsTheModel();
    void listOpensOnTyping();
    void freeNameLines();

private:
    // The fixture owns the main window and the forms through plain pointers: init() creates them
    // and cleanup() deletes them.
    TfrmTavoram* principal = nullptr;
    std::map<QString, TfrmAnalise*> formularios;  // by the form's object name
    // at() throws for a name that is not in the map, where operator[] would insert a null form
    // that the test would then use.
    TfrmAnalise* formulario(const QString& nome) const { return formularios.at(nome); }
    static void escolher(TfrmAnalise* f, int delineamento, int linha);
};

// ExecCmd keeps its settings in static members shared by every form, so they are reset before any
// window exists. The seven forms are then created, recorded and activated, in that order.
void TesteFamiliasDelineamentos::init() {
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";
    principal = new TfrmTavoram();
    frmTavoram = principal;
    // The global is taken by reference, so one object is reached both through the pointer the main
    // window's buttons use and through the map. The key is the object name the form gives itself,
    // and the names written in the tests must match it.
    auto criar = [this](auto* f, TForm*& global) {
        global = f;
        formularios[f->objectName()] = f;
    };
    criar(new TfrmModelosMistosCovariavel(), frmModelosMistosCovariavel);
    criar(new TfrmRepetibilidade(), frmRepetibilidade);
    criar(new TfrmFatoriaisInterpopulacionais(), frmFatoriaisInterpopulacionais);
    criar(new TfrmProdutividadeEstabilidadeAdaptabilidade(), frmProdutividadeEstabilidadeAdaptabilidade);
    criar(new TfrmDialelicosGenitoresNaoAparentados(), frmDialelicosGenitoresNaoAparentados);
    criar(new TfrmGeneticaPopulacoes(), frmGeneticaPopulacoes);
    criar(new TfrmDialelicosGenitoresAparentados(), frmDialelicosGenitoresAparentados);
    // Most tests never show a window, so no activation would reach the form by itself. Calling the
    // handler here puts each form in the state a user would find, with its list filled and a model
    // chosen.
    for (auto& [nome, f] : formularios) f->FormActivate();
}

// Deletes the forms before the main window, then empties the map and clears the globals, so that
// no pointer to a deleted form is left for the next init() or for a button.
void TesteFamiliasDelineamentos::cleanup() {
    for (auto& [nome, f] : formularios) delete f;
    formularios.clear();
    frmModelosMistosCovariavel = frmRepetibilidade = frmFatoriaisInterpopulacionais = nullptr;
    frmProdutividadeEstabilidadeAdaptabilidade = frmDialelicosGenitoresNaoAparentados = nullptr;
    frmGeneticaPopulacoes = frmDialelicosGenitoresAparentados = nullptr;
    delete principal;
    frmTavoram = nullptr;
}

// Chooses a model as a user would. The design goes first because it decides which lines the model
// box holds; setting it after the line would replace the list the index refers to.
void TesteFamiliasDelineamentos::escolher(TfrmAnalise* f, int delineamento, int linha) {
    // isVisibleTo(f) answers for the group itself even while the form is not on screen, where
    // isVisible() would be false. Population genetics hides the group, so its design argument is
    // ignored and callers pass 0.
    if (f->rgDelineamentoExperimental->isVisibleTo(f)) f->rgDelineamentoExperimental->SetItemIndex(delineamento);
    f->cbModelo->setCurrentIndex(linha);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // emitted by hand to make the form react to the new line.
    emit f->cbModelo->activated(linha);
}

// Each family button of these forms shows its form, with no message.
void TesteFamiliasDelineamentos::buttonsShowTheForms() {
    // Created before the first click so that a message from any of the buttons is collected in
    // textos and fails the check at the end.
    RespostaMensagens mensagens;
    // The pairs are written out because the names do not always correspond:
    // bbRepetibilidadeDadosLongitudinais shows frmRepetibilidade, while the other six differ only
    // in their prefix.
    const std::pair<TBitBtn*, const char*> casos[] = {
        {principal->BotaoFamilia("bbModelosMistosCovariavel"), "frmModelosMistosCovariavel"},
        {principal->BotaoFamilia("bbRepetibilidadeDadosLongitudinais"), "frmRepetibilidade"},
        {principal->BotaoFamilia("bbFatoriaisInterpopulacionais"), "frmFatoriaisInterpopulacionais"},
        {principal->BotaoFamilia("bbProdutividadeEstabilidadeAdaptabilidade"), "frmProdutividadeEstabilidadeAdaptabilidade"},
        {principal->BotaoFamilia("bbDialelicosGenitoresNaoAparentados"), "frmDialelicosGenitoresNaoAparentados"},
        {principal->BotaoFamilia("bbGeneticaPopulacoes"), "frmGeneticaPopulacoes"},
        {principal->BotaoFamilia("bbDialelicosGenitoresAparentados"), "frmDialelicosGenitoresAparentados"},
    };
    for (const auto& [botao, nome] : casos) {
        botao->Click();
        QVERIFY2(formulario(nome)->Visible(), nome);
        QVERIFY(formulario(nome)->Caption().startsWith("TAVORAM-REML/BLUP"));
    }
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
}

// The models each form offers, as the family's description lists them.
void TesteFamiliasDelineamentos::offeredModels_data() {
    // The models are given in increasing order, whatever their place in the form's list, because
    // the test sorts before it compares. An empty list of designs means that the design group must
    // be hidden.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QList<int>>("modelos");
    QTest::addColumn<QStringList>("delineamentos");
    const QString blocos = "Blocos ao Acaso";
    const QString latice = QString::fromUtf8("Blocos Incompletos ( Látice, Alpha, Aumentados )");
    QTest::newRow("covariavel") << "frmModelosMistosCovariavel"
        << QList<int>{119, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 145, 146, 163}
        << QStringList{blocos, latice};
    // The 22 models are those of the three designs together: 13 in blocks, 8 in lattice and 1
    // basic, the line counts that catalogueLines_data() expects.
    QTest::newRow("repetibilidade") << "frmRepetibilidade"
        << QList<int>{8, 9, 27, 28, 29, 55, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 78, 79, 116, 154}
        << QStringList{blocos, latice, QString::fromUtf8("Modelo Básico")};
    QTest::newRow("fatoriais") << "frmFatoriaisInterpopulacionais"
        << QList<int>{87, 88, 89, 90, 91, 98, 100, 181, 196, 197} << QStringList{blocos, latice};
    QTest::newRow("estabilidade") << "frmProdutividadeEstabilidadeAdaptabilidade"
        << QList<int>{51, 52, 53, 54, 151, 152, 153, 155} << QStringList{blocos, latice};
    QTest::newRow("dialelos nao aparentados") << "frmDialelicosGenitoresNaoAparentados"
        << QList<int>{33, 34, 35, 36, 37, 38, 39, 160, 162, 189, 190, 198, 199, 200} << QStringList{blocos, latice};
    QTest::newRow("genetica de populacoes") << "frmGeneticaPopulacoes" << QList<int>{117, 118} << QStringList{};
    QTest::newRow("dialelos aparentados") << "frmDialelicosGenitoresAparentados"
        << QList<int>{40, 41, 42, 43, 44, 45, 46, 161} << QStringList{blocos, latice};
}

// Checks the catalogue as a whole, design by design, while catalogueLines() checks chosen lines to
// the letter.
void TesteFamiliasDelineamentos::offeredModels() {
    QFETCH(QString, nome);
    QFETCH(QList<int>, modelos);
    QFETCH(QStringList, delineamentos);
    TfrmAnalise* f = formulario(nome);
    // A sorted copy makes the comparison independent of the catalogue's order. Duplicates stay in
    // it, so a model listed twice makes the list longer than expected and fails.
    std::vector<int> oferecidos = f->Modelos();
    std::sort(oferecidos.begin(), oferecidos.end());
    QCOMPARE(QList<int>(oferecidos.begin(), oferecidos.end()), modelos);
    // Every line starts with its model in three digits, a point and a blank.
    for (const Delineamento& d : f->CatalogoFormulario())
        for (const LinhaModelo& l : d.modelos) {
            // Read from the catalogue, not from the box, so the lines of every design are covered
            // without choosing them. The number is padded with zeros: model 63 must start with
            // "063. ".
            const QString linha = QString::fromUtf8(l.linha);
            QCOMPARE(linha.mid(3, 2), QString(". "));
            QCOMPARE(linha.left(3), QString::asprintf("%03d", l.Modelo()));
        }
    // The design group, and the box of the heterogeneous-variance run, which
    // only the covariate form offers (for every model).
    if (delineamentos.isEmpty()) {
        QVERIFY(!f->rgDelineamentoExperimental->isVisibleTo(f));
    } else {
        // Both the count and the position of each design matter, since the other tests choose a
        // design by its index.
        QCOMPARE(f->rgDelineamentoExperimental->Count(), delineamentos.size());
        for (int i = 0; i < delineamentos.size(); ++i) QCOMPARE(f->rgDelineamentoExperimental->Item(i), delineamentos[i]);
    }
    for (int d = 0; d < std::max<int>(1, delineamentos.size()); ++d) {
        escolher(f, d, 0);
        // isHidden() reads the box's own flag, so it holds for a form that is not on screen.
        // Expected false for the covariate form and true for the other six.
        QCOMPARE(f->chbBLUP_Heterogeneo->isHidden(), nome != "frmModelosMistosCovariavel");
    }
}

// Lines as they are shown, with the model they run and the edits they show
// (h2, c2, c21, c22, c23, c24, then the form's extra edits).
void TesteFamiliasDelineamentos::catalogueLines_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("edicoes");
    auto linha = [](const char* nome, int d, int n, int i, const char* texto, int modelo, const char* edicoes) {
        QTest::addRow("%s %d.%d", nome + 3, d, i) << QString(nome) << d << n << i << QString::fromUtf8(texto) << modelo
                                                  << QString(edicoes);
    };
    linha("frmModelosMistosCovariavel", 0, 11, 0,
          "119. Modelo com covariável : Blocos ao acaso, teste de clones não aparentados, uma planta por parcela", 119,
          "x-----");
    linha("frmModelosMistosCovariavel", 0, 11, 7,
          "139. Modelo com covariável : Fatorial Interpopulacional : Blocos, várias plantas por parcela, um local", 139,
          "xxxx--");
    linha("frmModelosMistosCovariavel", 1, 7, 1,
          "130. Modelo com covariável : Látice, genótipos, várias plantas por parcela, vários locais, medidas repetidas",
          130, "xxxx-x");
    linha("frmModelosMistosCovariavel", 1, 7, 6, "163. Modelo com covariável : BLUP-VEG Individual", 163, "xxx---");
    linha("frmRepetibilidade", 0, 13, 11,
          "116. Medidas Repetidas : Genótipos, Modelo Fatorial Completo, Obs. de Indivíduo, várias plantas por parcela",
          116, "xxxx-x");
    linha("frmRepetibilidade", 1, 8, 2,
          "068. Blocos aumentados, testemunha fixa, genótipos, uma planta por parcela, um local, medidas repetidas", 68,
          "xxx---");
    linha("frmRepetibilidade", 1, 8, 6,
          "073. Látice, progênies de meios-irmãos, várias plantas por parcela, vários locais, medidas repetidas", 73,
          "xxxx-x");
    linha("frmRepetibilidade", 2, 1, 0, "063. Modelo Básico de Repetibilidade", 63, "x-----");
    // This form has two extra edits, so its strings have eight marks. Model 196 shows h2, c2, c21
    // and both extras; model 90 below shows the first four edits and no extra.
    linha("frmFatoriaisInterpopulacionais", 0, 6, 5,
          "196. Fatorial Interpopulacional para Genitores com F entre 0 e 1: Blocos, 1 obs/parc", 196, "xxx---xx");
    linha("frmFatoriaisInterpopulacionais", 1, 4, 0,
          "090. Fatorial Interpopulacional : Látice, uma planta por parcela, um local", 90, "xxxx----");
    linha("frmFatoriaisInterpopulacionais", 1, 4, 3,
          "197. Fatorial Interpopulacional para Genitores com F entre 0 e 1 com Interação G x E", 197, "xxxx-xxx");
    // Model 54 shows c21 but not c2, which is why its run in runWithASimulatedEngine_data()
    // expects record 8 to be 0 and record 9 to keep 0.1.
    linha("frmProdutividadeEstabilidadeAdaptabilidade", 0, 4, 1,
          "054. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, uma planta por parcela, vários locais",
          54, "x-x---");
    linha("frmProdutividadeEstabilidadeAdaptabilidade", 0, 4, 3,
          "155. Estabilidade, Adaptabilidade e Produtividade : Blocos, genótipos, uma planta por parcela, vários locais, "
          "medidas repetidas ( simetria composta )",
          155, "xxxx-x");
    linha("frmProdutividadeEstabilidadeAdaptabilidade", 1, 4, 2,
          "152. Estabilidade, Adaptabilidade e Produtividade : Látice / Blocos aumentados, testemunha aleatória, "
          "genótipos, uma planta por parcela, vários locais, medidas repetidas",
          152, "xxxx--");
    linha("frmDialelicosGenitoresNaoAparentados", 0, 9, 1,
          "034. Blocos ao acaso, teste de progênies de polinização controlada (genitores não aparentados), uma planta "
          "por parcela, vários locais",
          34, "xxx-x---");
    // Only the last of the two extras is shown for 198. This agrees with its runs, where the text
    // of ed_F is sent and that of ed_h2g is not.
    linha("frmDialelicosGenitoresNaoAparentados", 0, 9, 6,
          "198. Dialélico entre Genitores com F entre 0 e 1 em Blocos, 1 obs/parc", 198, "xxxx---x");
    linha("frmDialelicosGenitoresNaoAparentados", 0, 9, 8, "200. Dialelico com medida repetida, em Blocos, 1 obs/parc",
          200, "xxxxx---");
    linha("frmDialelicosGenitoresNaoAparentados", 1, 5, 4,
          "162. Látice, teste de progênies clonado de polinização controlada (genitores não aparentados), várias "
          "plantas por parcela",
          162, "xxxx----");
    linha("frmGeneticaPopulacoes", 0, 2, 0, "117. Genética de Populações ( várias )", 117, "xxx---");
    linha("frmGeneticaPopulacoes", 0, 2, 1, "118. Genética de Populações ( uma )", 118, "xx----");
    linha("frmDialelicosGenitoresAparentados", 0, 4, 1,
          "041. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), uma planta por "
          "parcela, vários locais ",
          41, "xxx-x--");
    linha("frmDialelicosGenitoresAparentados", 0, 4, 2,
          "043. Blocos ao acaso, teste de progênies de polinização controlada (genitores aparentados), uma planta por "
          "parcela",
          43, "xx-----");
    linha("frmDialelicosGenitoresAparentados", 1, 4, 0,
          "042. Látice, teste de progênies de polinização controlada (genitores aparentados), uma planta por parcela ",
          42, "xxx----");
    // The doubled blank before "aparentados" and the one at the end belong to the line. The
    // comparison is exact, so tidying either here makes the row fail.
    linha("frmDialelicosGenitoresAparentados", 1, 4, 2,
          "046. Látice, teste de progênies de polinização controlada (genitores  aparentados), uma planta por parcela, "
          "vários locais ",
          46, "xxxxx--");
}

// Choosing the line sets everything checked afterwards: the length of the list, the text, the
// model that would run and which edits are on view.
void TesteFamiliasDelineamentos::catalogueLines() {
    QFETCH(QString, nome);
    QFETCH(int, delineamento);
    QFETCH(int, linhas);
    QFETCH(int, indice);
    QFETCH(QString, texto);
    QFETCH(int, modelo);
    QFETCH(QString, edicoes);
    TfrmAnalise* f = formulario(nome);
    escolher(f, delineamento, indice);
    QCOMPARE(f->cbModelo->Count(), linhas);
    QCOMPARE(f->cbModelo->Item(indice), texto);
    QCOMPARE(f->ModeloAtual(), modelo);
    // This order is the order of the marks in the edicoes column; the form's own extras follow the
    // six common edits.
    std::vector<const TLabeledEdit*> ed = {f->ed_h2, f->ed_c2, f->ed_c21, f->ed_c22, f->ed_c23, f->ed_c24};
    for (const TLabeledEdit* e : f->EdicoesExtras) ed.push_back(e);
    // The number of extras depends on the form, from none to two here, so the string must have
    // exactly one mark per edit. A mismatch ends the test before the loop can index past the
    // string.
    QCOMPARE(static_cast<int>(ed.size()), edicoes.size());
    for (size_t k = 0; k < ed.size(); ++k)
        QVERIFY2(ed[k]->Visible() == (edicoes[static_cast<int>(k)] == 'x'), qPrintable(ed[k]->objectName()));
    // The label can change with the model in other forms, as with "b2" in the fixed-treatment
    // form; in these it must read "h2" for every line tested.
    QCOMPARE(f->ed_h2->EditLabel()->text(), QString("h2"));
}

// A text typed into the model box that is no line.
void TesteFamiliasDelineamentos::typedTextGivesTheFallbackModel_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<int>("modelo");
    QTest::newRow("covariavel blocos") << "frmModelosMistosCovariavel" << 0 << 119;
    QTest::newRow("covariavel latice") << "frmModelosMistosCovariavel" << 1 << 129;
    QTest::newRow("repetibilidade blocos") << "frmRepetibilidade" << 0 << 8;
    QTest::newRow("repetibilidade latice") << "frmRepetibilidade" << 1 << 66;
    QTest::newRow("repetibilidade basico") << "frmRepetibilidade" << 2 << 63;
    QTest::newRow("fatoriais blocos") << "frmFatoriaisInterpopulacionais" << 0 << 87;
    QTest::newRow("fatoriais latice") << "frmFatoriaisInterpopulacionais" << 1 << 90;
    QTest::newRow("estabilidade blocos") << "frmProdutividadeEstabilidadeAdaptabilidade" << 0 << 51;
    QTest::newRow("estabilidade latice") << "frmProdutividadeEstabilidadeAdaptabilidade" << 1 << 52;
    QTest::newRow("dialelos blocos") << "frmDialelicosGenitoresNaoAparentados" << 0 << 33;
    QTest::newRow("dialelos latice: a ultima") << "frmDialelicosGenitoresNaoAparentados" << 1 << 162;
    QTest::newRow("genetica de populacoes") << "frmGeneticaPopulacoes" << 0 << 117;
    QTest::newRow("aparentados blocos") << "frmDialelicosGenitoresAparentados" << 0 << 40;
    QTest::newRow("aparentados latice") << "frmDialelicosGenitoresAparentados" << 1 << 42;
}

void TesteFamiliasDelineamentos::typedTextGivesTheFallbackModel() {
    QFETCH(QString, nome);
    QFETCH(int, delineamento);
    QFETCH(int, modelo);
    TfrmAnalise* f = formulario(nome);
    // Moves to the second line, so that the expected model does not come merely from the first
    // line still being chosen. The basic repeatability design has a single line, and 1 % 1 gives
    // 0, which stays within the list.
    escolher(f, delineamento, 1 % f->cbModelo->Count());
    f->cbModelo->lineEdit()->clear();
    QTest::keyClicks(f->cbModelo->lineEdit(), "999. outro");
    // The text looks like a catalogue line but matches none, so no line is chosen. This is the
    // state in which the form must fall back to a model of the design instead of running the
    // number typed.
    QCOMPARE(f->cbModelo->ItemIndex(), -1);
    // Typing alone does not send activated(), so the form's handler is called directly.
    f->cbModeloClick();
    QCOMPARE(f->ModeloAtual(), modelo);
}

// One run per form with the stand-in engine: the parameter file holds what the
// form's fields feed. Each row: the model's design and line, edits to fill
// (object name, text), whether BLUP-HET is ticked, and the records expected
// to differ from the start values.
using Trocas = std::map<int, QString>;
using Textos = QList<QPair<QString, QString>>;
// The alias is needed by the macro too: the comma in std::map<int, QString> would split its
// argument in two.
Q_DECLARE_METATYPE(Trocas)

void TesteFamiliasDelineamentos::runWithASimulatedEngine_data() {
    // Each row must give record 2 in trocas, right-aligned in three places as in " 63", because
    // the test also takes from it the model number expected in the report. Records not named in
    // trocas are compared too, with their start values.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("delineamento");
    QTest::addColumn<int>("linha");
    QTest::addColumn<Textos>("textos");
    QTest::addColumn<bool>("blupHet");
    QTest::addColumn<Trocas>("trocas");
    // Population genetics, model 118: c21 hidden sends 0.
    QTest::newRow("118") << "frmGeneticaPopulacoes" << 0 << 1
        << Textos{{"ed_h2", "0.25"}, {"ed_c2", "0.2"}, {"ed_c21", "0.3"}} << false
        << Trocas{{2, "118"}, {7, "    0.25000"}, {8, "    0.20000"}};
    // The counterpart of the row above: 117 shows c21, so the same 0.3 now reaches record 9.
    QTest::newRow("117") << "frmGeneticaPopulacoes" << 0 << 0 << Textos{{"ed_c21", "0.3"}} << false
        << Trocas{{2, "117"}, {9, "    0.30000"}};
    // Covariate model 130 with c22 and c24 (the proportions summing to 0.8,
    // below 1), and the heterogeneous-variance run.
    QTest::newRow("130") << "frmModelosMistosCovariavel" << 1 << 1
        << Textos{{"ed_c22", "0.3"}, {"ed_c24", "0.2"}, {"ed_c23", "0.5"}} << true
        << Trocas{{2, "130"}, {9, "    0.10000"}, {10, "    0.30000"}, {12, "    0.20000"}, {23, "S"}};
    // Model 119 shows h2 alone, so record 8 drops from the start value 0.1 to 0 although nobody
    // touched c2. Only record 23 tells that the box was ticked.
    QTest::newRow("119 com BLUP-HET") << "frmModelosMistosCovariavel" << 0 << 0 << Textos{} << true
        << Trocas{{2, "119"}, {8, "    0.00000"}, {23, "S"}};
    // The basic repeatability model shows h2 alone.
    QTest::newRow("63") << "frmRepetibilidade" << 2 << 0 << Textos{{"ed_h2", "0.3"}} << false
        << Trocas{{2, " 63"}, {7, "    0.30000"}, {8, "    0.00000"}};
    // Diallel of parents with F: record 25 from F, record 14 stays 0.
    QTest::newRow("198") << "frmDialelicosGenitoresNaoAparentados" << 0 << 6
        << Textos{{"ed_F", "0.5"}, {"ed_h2g", "0.7"}} << false
        << Trocas{{2, "198"}, {9, "    0.10000"}, {10, "    0.10000"}, {25, "    0.50000"}};
    // A decimal comma is accepted in the field and written as a point: "0,5" gives the same record
    // 25 as "0.5" in the row above.
    QTest::newRow("198 com virgula") << "frmDialelicosGenitoresNaoAparentados" << 0 << 6
        << Textos{{"ed_F", "0,5"}, {"ed_h2g", "0,7"}} << false
        << Trocas{{2, "198"}, {9, "    0.10000"}, {10, "    0.10000"}, {25, "    0.50000"}};
    // F is shown but left empty: the run goes on without a message and record 25 keeps its 0, so
    // it does not appear among the changes.
    QTest::newRow("198 sem F") << "frmDialelicosGenitoresNaoAparentados" << 0 << 6 << Textos{{"ed_F", ""}} << false
        << Trocas{{2, "198"}, {9, "    0.10000"}, {10, "    0.10000"}};
    // Factorial with inbred parents: Ff to record 25, Fm to record 26.
    QTest::newRow("197") << "frmFatoriaisInterpopulacionais" << 1 << 3
        << Textos{{"ed_Fm", "0.25"}, {"ed_Ff", "0.75"}} << false
        << Trocas{{2, "197"}, {9, "    0.10000"}, {10, "    0.10000"}, {12, "    0.10000"}, {25, "    0.75000"},
                  {26, "    0.25000"}};
    // Related-parent diallel 46 with a pedigree file (the folder's
    // genealogia.txt).
    QTest::newRow("46") << "frmDialelicosGenitoresAparentados" << 1 << 2
        << Textos{{"edArqPedigree", "genealogia.txt"}, {"ed_h2g", "0.6"}} << false
        << Trocas{{2, " 46"}, {9, "    0.10000"}, {10, "    0.10000"}, {11, "    0.10000"},
                  {22, "genealogia.txt"}};
    // Stability: 155 shows c24; 54 hides c2.
    QTest::newRow("155") << "frmProdutividadeEstabilidadeAdaptabilidade" << 0 << 3 << Textos{{"ed_c24", "0.2"}}
        << false << Trocas{{2, "155"}, {9, "    0.10000"}, {10, "    0.10000"}, {12, "    0.20000"}};
    // The 0.4 goes into a hidden edit. If it were sent, record 8 would read 0.40000 instead of 0.
    QTest::newRow("54") << "frmProdutividadeEstabilidadeAdaptabilidade" << 0 << 1 << Textos{{"ed_c2", "0.4"}}
        << false << Trocas{{2, " 54"}, {8, "    0.00000"}, {9, "    0.10000"}};
}

void TesteFamiliasDelineamentos::runWithASimulatedEngine() {
    QFETCH(QString, nome);
    QFETCH(int, delineamento);
    QFETCH(int, linha);
    QFETCH(Textos, textos);
    QFETCH(bool, blupHet);
    QFETCH(Trocas, trocas);
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    const QString dados = pasta.Dados("ensaio.txt");
    // Written for every row, although only model 46 names it: the run of a model that reads a
    // pedigree needs the file to be there.
    Gravar(pasta.Arquivo("genealogia.txt"), "Membro Pai Mae\n");
    // Set before FormActivate(), which copies the shared data file into the form's own box; the
    // activation made by init() came too early to know it.
    ExecCmd::ArquivoDados = dados;
    TfrmAnalise* f = formulario(nome);
    f->FormActivate();
    escolher(f, delineamento, linha);
    // The texts are put in after the model is chosen, also into edits the model hides. The rows
    // rely on this to show that hidden values are left out.
    for (const auto& [edicao, texto] : textos) {
        auto* e = f->findChild<TLabeledEdit*>(edicao);
        // findChild() gives null for a name the form does not have; the check names the edit and
        // ends the row before the pointer is used.
        QVERIFY2(e, qPrintable(edicao));
        e->SetText(texto);
    }
    f->chbBLUP_Heterogeneo->SetChecked(blupHet);
    f->bbExecutar->Click();
    // Checked before the file is read, so a refused run is reported with its own message and not
    // as a missing or short file.
    QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    const QStringList escritos = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    const QStringList esperados = registrosEsperados(dados, trocas);
    // The loop below indexes both lists up to 25, so a file of another length must stop the test
    // here.
    QCOMPARE(escritos.size(), 26);
    // All 26 records are compared, not only the changed ones, so a value that strays into the
    // wrong record is caught as well. The failure message counts from 1, like the keys of trocas.
    for (int r = 0; r < 26; ++r) QVERIFY2(escritos[r] == esperados[r], qPrintable(QString("registro %1: '%2' em vez de '%3'").arg(r + 1).arg(escritos[r], esperados[r])));
    // The pane shows the report of trait 1 of the model that ran.
    QCOMPARE(f->reResultados->Text(),
             QString::fromUtf8("Relatório simulado do modelo %1\n").arg(trocas.at(2).trimmed()));
}

// Numbers left in an extra edit are not sent once a model hides it.
void TesteFamiliasDelineamentos::hiddenExtraEditsGiveZero() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    struct Caso { const char* nome; int delineamento; int comExtra; int semExtra; };
    for (const Caso& c : {Caso{"frmDialelicosGenitoresNaoAparentados", 0, 7, 0},
                          Caso{"frmFatoriaisInterpopulacionais", 0, 5, 1}}) {
        TfrmAnalise* f = formulario(c.nome);
        f->edArquivo->SetText(pasta.Dados("ensaio.txt"));
        escolher(f, c.delineamento, c.comExtra);
        // Filled while the first model is chosen and left in place when the second hides them; the
        // run must ignore the text, not depend on its being erased.
        for (TLabeledEdit* e : f->EdicoesExtras) e->SetText("0.5");
        escolher(f, c.delineamento, c.semExtra);
        for (TLabeledEdit* e : f->EdicoesExtras) QVERIFY(!e->Visible());
        f->bbExecutar->Click();
        const QStringList r = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
        // Records 14, 25 and 26 are where the extra edits of these forms go. A hidden edit that
        // was still sent would show here as 0.50000.
        for (int registro : {14, 25, 26}) QCOMPARE(r.at(registro - 1), QString("    0.00000"));
        QCOMPARE(r.at(22), QString("N"));
    }
}

// A form's own field holding a text that is no number stops the run, naming
// the field; once hidden by the model, it no longer counts.
void TesteFamiliasDelineamentos::extraEditWithTextRefusesTheRun() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    TfrmAnalise* f = formulario("frmFatoriaisInterpopulacionais");
    f->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    escolher(f, 1, 3);  // 197 shows Fm and Ff
    // The text starts with a valid number, so a conversion that stopped at the first bad character
    // would accept it as 0.2. The whole text has to be a number.
    f->findChild<TLabeledEdit*>("ed_Fm")->SetText("0.2a");
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    QCOMPARE(mensagens.textos, QStringList({QString::fromUtf8(
                                   "O campo \"Fm\" deve conter um número, como 0,3 ou 0.3; ele contém \"0.2a\".")}));
    // The refusal must come before anything is written, so no parameter file may exist yet. This
    // also lets the last check prove that the second run went through.
    QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    escolher(f, 0, 1);
    QVERIFY(!f->findChild<TLabeledEdit*>("ed_Fm")->Visible());
    f->bbExecutar->Click();
    // The collector keeps the message of the first run, so a count still at 1 means that the
    // second run added none.
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(QFile::exists(pasta.Arquivo("Tavoram.Dad")));
}

// Coming back to the population-genetics form keeps the line chosen and the
// file typed.
void TesteFamiliasDelineamentos::populationGeneticsKeepsTheModelOnActivation() {
    TfrmAnalise* f = formulario("frmGeneticaPopulacoes");
    // The shared data file and the text typed below differ on purpose: if coming back copied the
    // shared path over the box, the last comparison would show it.
    ExecCmd::ArquivoDados = "/dados/populacoes.txt";
    escolher(f, 0, 1);
    f->edArquivo->SetText("/dados/digitado.txt");
    f->Show();
    // Activation arrives from the window system some time after Show(), so the test waits for it;
    // otherwise the checks could run before the form's handler did.
    QVERIFY(QTest::qWaitForWindowActive(f));
    // The main window has to take the focus first, so that the next Show() of the form is a true
    // return to it.
    principal->Show();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    f->Show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QCOMPARE(f->cbModelo->ItemIndex(), 1);
    QCOMPARE(f->ModeloAtual(), 118);
    QCOMPARE(f->edArquivo->Text(), QString("/dados/digitado.txt"));
}

// The related-parent diallel's pedigree row: its models read a pedigree,
// so an empty box refuses the run before anything is written; a chosen file
// goes whole into record 22; the box is not the data file and survives
// activations.
void TesteFamiliasDelineamentos::emptyPedigreeAndOneChosenThroughTheDialog() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    // The map holds the common base type. The cast is valid because init() stored an object of
    // this very class under this name, and it gives access to the pedigree controls.
    auto* f = static_cast<TfrmDialelicosGenitoresAparentados*>(formulario("frmDialelicosGenitoresAparentados"));
    f->edArquivo->SetText(pasta.Dados("ensaio.txt"));
    QVERIFY(f->edArqPedigree->Visible());
    QCOMPARE(f->edArqPedigree->Text(), QString());
    {
        // The inner block limits this collector to the refused run, so its single message is not
        // mixed with what the later steps do.
        RespostaMensagens mensagens;
        f->bbExecutar->Click();
        QCOMPARE(mensagens.textos.size(), 1);
        QVERIFY2(mensagens.textos[0].contains(QString::fromUtf8("campo \"Pedigree\"")), qPrintable(mensagens.textos[0]));
        QVERIFY(!QFile::exists(pasta.Arquivo("Tavoram.Dad")));
    }

    const QString genealogia = pasta.Arquivo("genealogia.ped");
    Gravar(genealogia, "individuo pai mae\n");
    // The answer is prepared before the click, since the click is what opens the file dialog.
    EscolherNoDialogoDeArquivo(genealogia);
    // Given a known value so that, after the dialog, the test can tell that choosing a pedigree
    // did not replace the shared data file.
    ExecCmd::ArquivoDados = pasta.Dados("ensaio.txt");
    f->bbArqPedigree->Click();
    QCOMPARE(f->edArqPedigree->Text(), genealogia);
    QCOMPARE(ExecCmd::ArquivoDados, pasta.Dados("ensaio.txt"));
    f->FormActivate();
    QCOMPARE(f->edArqPedigree->Text(), genealogia);
    f->bbExecutar->Click();
    const QStringList r = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
    // at() counts from 0: 21 is record 22, the pedigree; 13 is record 14, the one h2g feeds; 22 is
    // record 23, the heterogeneous-variance run.
    QCOMPARE(r.at(21), genealogia);
    QCOMPARE(r.at(13), QString("    0.00000"));
    QCOMPARE(r.at(22), QString("N"));
}

// On the related-parent diallel "REML/BLUP" hides the phenotypic variance and
// puts 0.0 back into it; the other forms keep what was typed.
void TesteFamiliasDelineamentos::backToRemlZeroesThePhenotypicVariance() {
    // The same steps run on both diallel forms, so the test shows that putting 0.0 back belongs to
    // the related-parent form and that the other keeps 12.5 while the field is hidden.
    for (const char* nome : {"frmDialelicosGenitoresAparentados", "frmDialelicosGenitoresNaoAparentados"}) {
        TfrmAnalise* f = formulario(nome);
        f->rgREML_BLUP->SetItemIndex(1);
        QVERIFY(f->edVf->Visible());
        f->edVf->SetText("12.5");
        f->rgREML_BLUP->SetItemIndex(0);
        QVERIFY(!f->edVf->Visible());
        QCOMPARE(f->edVf->Text(), QString(nome) == "frmDialelicosGenitoresAparentados" ? "0.0" : "12.5");
        f->rgREML_BLUP->SetItemIndex(1);
        QVERIFY(f->edVf->Visible());
    }
}

// Neither the form's own message nor another window of the program puts the
// design's first model back: pressing "Executar" again runs the model the
// user chose.
void TesteFamiliasDelineamentos::returnFromTheFormsOwnDialogKeepsTheModel() {
    PastaTrabalho pasta;
    pasta.Entrar();  // no engine: the run ends with a message
    TfrmAnalise* f = formulario("frmRepetibilidade");
    ExecCmd::ArquivoDados = pasta.Dados("ensaio.txt");
    f->Show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    escolher(f, 1, 5);
    QCOMPARE(f->ModeloAtual(), 72);
    RespostaMensagens mensagens;
    f->bbExecutar->Click();
    // The missing engine is what brings up the form's own message; exactly one is expected, and
    // its start tells it from a refusal over a field.
    QCOMPARE(mensagens.textos.size(), 1);
    QVERIFY(mensagens.textos[0].startsWith(QString::fromUtf8("Não foi encontrado o programa ")));
    // The window manager gives the focus back to the form the box came from.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // The form may already count as active, in which case the wait above returns at once. The
    // short pause lets activation events still on their way be handled before the model is
    // checked.
    QTest::qWait(50);
    QCOMPARE(f->ModeloAtual(), 72);
    QCOMPARE(f->cbModelo->ItemIndex(), 5);
    // From the main window and back: still the model chosen.
    principal->Show();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    f->Show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QCOMPARE(f->ModeloAtual(), 72);
    QCOMPARE(f->cbModelo->ItemIndex(), 5);
}

// Typing into the model box drops its list down while the keys still reach
// the box; a line picked from that list is the line chosen.
void TesteFamiliasDelineamentos::listOpensOnTyping() {
    struct Caso { const char* nome; int delineamento; int linha; int modelo; };
    for (const Caso& c : {Caso{"frmRepetibilidade", 0, 2, 27}, Caso{"frmGeneticaPopulacoes", 0, 1, 118},
                          Caso{"frmDialelicosGenitoresAparentados", 1, 3, 161},
                          Caso{"frmModelosMistosCovariavel", 1, 6, 163}}) {
        TfrmAnalise* f = formulario(c.nome);
        f->Show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        escolher(f, c.delineamento, 0);
        f->cbModelo->lineEdit()->setFocus();
        f->cbModelo->lineEdit()->clear();
        QTest::keyClicks(f->cbModelo->lineEdit(), "1");
        QAbstractItemView* lista = f->cbModelo->completer()->popup();
        QVERIFY2(lista->isVisible(), c.nome);
        // The dropped list must hold every line, not only those that match "1". Its row numbers
        // are then those of the box, which lets c.linha be used for both below.
        QCOMPARE(lista->model()->rowCount(), f->cbModelo->Count());
        QCOMPARE(f->cbModelo->lineEdit()->text().left(1), QString("1"));  // the key reached the box
        QCOMPARE(f->cbModelo->ItemIndex(), -1);
        lista->setCurrentIndex(lista->model()->index(c.linha, 0));
        // The key goes to the list, which has the current line, and not to the edit, where it
        // would act on the typed "1".
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(!lista->isVisible());
        QCOMPARE(f->cbModelo->ItemIndex(), c.linha);
        QCOMPARE(f->ModeloAtual(), c.modelo);
        // Closed so that the next form can become the active window without this one in front of
        // it.
        f->Close();
    }
}

// The two lines whose model name is ours to choose keep the fixed text
// around it, the trailing blank of model 161 included.
void TesteFamiliasDelineamentos::freeNameLines() {
    // fim is the fixed text after the name. It starts with a blank because the name stands right
    // before it, and the one for model 161 also ends with a blank.
    struct Caso { const char* nome; int linha; const char* fim; };
    for (const Caso& c : {Caso{"frmDialelicosGenitoresNaoAparentados", 3, " genitores não aparentados"},
                          Caso{"frmDialelicosGenitoresAparentados", 3, " genitores aparentados "}}) {
        TfrmAnalise* f = formulario(c.nome);
        escolher(f, 1, c.linha);
        const QString linha = f->cbModelo->Item(c.linha);
        const QString fim = QString::fromUtf8(c.fim);
        // The number comes from the model the form would run, so the check also ties the line's
        // text to its model.
        QVERIFY2(linha.startsWith(QString::asprintf("%03d. Modelo ", f->ModeloAtual())), qPrintable(linha));
        // The fixed start takes 12 characters: three digits, a point, a blank and the seven of
        // "Modelo ". A line longer than 12 plus the ending therefore has at least one character of
        // name between them.
        QVERIFY2(linha.endsWith(fim) && linha.size() > 12 + fim.size(), qPrintable(linha));
        QVERIFY(f->ModeloAtual() == 160 || f->ModeloAtual() == 161);
    }
}

TAVORAM_TESTE_MAIN(TesteFamiliasDelineamentos)
#include "test_frontend_familias_delineamentos.moc"
