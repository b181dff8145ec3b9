// The family forms other than the designs form: a scripted run of each with
// the stand-in engine, whose parameter file is compared record by record; the
// rules of the forms that lock or tie controls; and the model catalogue
// across every form the program creates.
#include <QLabel>
#include <QMap>
#include <QWindow>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

#include "AnaliseCompeticaoEspacialFrm.h"
#include "AnaliseEspacialFrm.h"
#include "AnaliseMultivariadaDivergenciaGeneticaAgrupamentoFrm.h"
#include "AnaliseVarianciaREMLFrm.h"
#include "Auxiliares.h"
#include "AutocorrelacaoEspacialFrm.h"
#include "ClonesAparentadosFrm.h"
#include "CorrelacoesGeneticasFrm.h"
#include "Despacho.h"
#include "DialelicosGenitoresAparentadosFrm.h"
#include "DialelicosGenitoresNaoAparentadosFrm.h"
#include "EstatisticaGeralFrm.h"
#include "ExecCmd.h"
#include "FamiliasAnalise.h"
#include "FamiliasF3S1Frm.h"
#include "FatoriaisInterpopulacionaisFrm.h"
#include "GeneticaPopulacoesFrm.h"
#include "IndiceSelecaoFrm.h"
#include "InteracaoLocaisAnosFrm.h"
#include "Janelas.h"
#include "MelhoramentoAnimalFrm.h"
#include "ModelosGenericosFrm.h"
#include "ModelosMistosCovariavelFrm.h"
#include "ModelosMistosDelineamentosExperimentaisFrm.h"
#include "ModelosMistosTratamentosEfeitosFixosFrm.h"
#include "OtimizacaoSelecaoEndogamiaNeFrm.h"
#include "ProdutividadeEstabilidadeAdaptabilidadeFrm.h"
#include "RepetibilidadeFrm.h"
#include "SelecaoDistribuicaoMaximoFrm.h"
#include "SistemaReprodutivoMistoFrm.h"
#include "TavoramFrm.h"
#include "VariasPopulacoesProcedenciasFrm.h"

namespace {

// Number forms of the parameter file, written out by hand.
const QString ZERO = "    0.00000";
const QString DECIMO = "    0.10000";

// The file a run sends when nothing of the form's own was touched: one trait
// of one, the frame's tolerance 0.00001 after the letter L, no pedigree, no
// heterogeneous run, acceleration 0. Records are numbered from 1.
QMap<int, QString> arquivoPadrao() {
    QMap<int, QString> r;
    r[3] = "N";
    r[4] = "R";
    r[5] = "  1";
    r[6] = "  1";
    for (int k = 7; k <= 15; ++k) r[k] = ZERO;
    r[16] = "L  1.00E-0005";
    for (int k = 17; k <= 21; ++k) r[k] = ZERO;
    r[22] = " ";
    r[23] = "N";
    r[24] = "  0.000";
    r[25] = ZERO;
    r[26] = ZERO;
    return r;
}

// What the tools send: no method, tolerance 0.
QMap<int, QString> arquivoFerramenta(const QString& registro3) {
    QMap<int, QString> r = arquivoPadrao();
    r[3] = registro3;
    r[4] = " ";
    r[16] = "L  0.00E+0000";
    return r;
}

void escolher(TfrmAnalise* f, int linha) {
    f->cbModelo->SetItemIndex(linha);
    f->cbModeloClick();
}

void escolher(TfrmAnalise* f, int delineamento, int linha) {
    f->rgDelineamentoExperimental->SetItemIndex(delineamento);
    escolher(f, linha);
}

void digitarModelo(TfrmAnalise* f, const char* texto) {
    f->cbModelo->lineEdit()->clear();
    QTest::keyClicks(f->cbModelo->lineEdit(), texto);
}

// One scripted run: the form, what the user does before "Executar", the
// model and records expected beyond the defaults, and whether the report is
// the tool's <base>.Res.
struct Execucao {
    const char* nome;
    std::function<TfrmAnalise*()> criar;
    std::function<void(TfrmAnalise*)> preparar;
    QString modelo;
    QMap<int, QString> registros;  // the whole expected file but records 1 and 2
    bool ferramenta = false;
};

template <class F>
std::function<TfrmAnalise*()> criar() {
    return [] { return new F(); };
}

template <class F>
std::function<void(TfrmAnalise*)> com(std::function<void(F*)> acao) {
    return [acao](TfrmAnalise* f) { acao(static_cast<F*>(f)); };
}

QMap<int, QString> mais(QMap<int, QString> base, const QMap<int, QString>& mudancas) {
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it) base[it.key()] = it.value();
    return base;
}

std::vector<Execucao> execucoes() {
    const auto P = arquivoPadrao();
    return {
        // Fixed treatment, completely randomised, several plants: the block
        // proportion is hidden and cleared; method and variance are locked.
        {"tratamento fixo 156", criar<TfrmModelosMistosTratamentosEfeitosFixos>(),
         com<TfrmModelosMistosTratamentosEfeitosFixos>([](auto* f) {
             escolher(f, 2);
             f->rgREML_BLUP->SetItemIndex(1);
             f->edVf->SetText("5");
             f->ed_c2->SetText("0.2");
         }),
         "156", mais(P, {{8, "    0.20000"}})},
        // Animal: a typed model text runs 85, which shows h2 and c21.
        {"animal digitado", criar<TfrmMelhoramentoAnimal>(),
         com<TfrmMelhoramentoAnimal>([](auto* f) {
             digitarModelo(f, "xyz");
             f->rgREML_BLUP->SetItemIndex(1);
             f->edVf->SetText("2.5");
         }),
         " 85", mais(P, {{4, "B"}, {7, DECIMO}, {9, DECIMO}, {17, "    2.50000"}})},
        {"F3/S1 61 com zeros", criar<TfrmFamiliasF3S1>(),
         com<TfrmFamiliasF3S1>([](auto* f) {
             escolher(f, 2);
             f->rgConsiderarZeros->SetItemIndex(0);
         }),
         " 61", mais(P, {{3, "S"}, {7, DECIMO}, {8, DECIMO}, {9, DECIMO}})},
        {"índice multiplicativo", criar<TfrmIndiceSelecao>(),
         com<TfrmIndiceSelecao>([](auto* f) { f->rgIndice->SetItemIndex(1); }), "101", arquivoFerramenta("M"),
         true},
        {"índice Mulamba-Rank", criar<TfrmIndiceSelecao>(),
         com<TfrmIndiceSelecao>([](auto* f) { f->rgIndice->SetItemIndex(2); }), "101", arquivoFerramenta("R"),
         true},
        {"correlações", criar<TfrmCorrelacoesGeneticas>(), [](TfrmAnalise*) {}, "102", arquivoFerramenta(" "), true},
        {"agrupamento", criar<TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento>(),
         [](TfrmAnalise* f) { f->cbModelo->SetItemIndex(1); }, "104", arquivoFerramenta(" "), true},
        {"componentes por texto digitado", criar<TfrmAnaliseMultivariadaDivergenciaGeneticaAgrupamento>(),
         [](TfrmAnalise* f) { digitarModelo(f, "104"); }, "103", arquivoFerramenta(" "), true},
        {"estatística geral", criar<TfrmEstatisticaGeral>(), [](TfrmAnalise*) {}, "105", arquivoFerramenta("N"),
         true},
        {"estatística geral com zeros", criar<TfrmEstatisticaGeral>(),
         [](TfrmAnalise* f) { f->rgConsiderarZeros->SetItemIndex(0); }, "105", arquivoFerramenta("S"), true},
        {"otimização", criar<TfrmOtimizacaoSelecaoEndogamiaNe>(), [](TfrmAnalise*) {}, "106",
         arquivoFerramenta(" "), true},
        {"autocorrelação", criar<TfrmAutocorrelacaoEspacial>(), [](TfrmAnalise*) {}, "113",
         arquivoFerramenta("N"), true},
        // Related clones: h2g and the pedigree go in records 14 and 22.
        {"clones 47 com pedigree", criar<TfrmClonesAparentados>(),
         com<TfrmClonesAparentados>([](auto* f) {
             escolher(f, 0, 2);
             f->ed_c21->SetText("0.3");  // hidden for 47
             f->edArqPedigree->SetText("genealogia.txt");
         }),
         " 47", mais(P, {{7, DECIMO}, {8, DECIMO}, {14, "    0.15000"}, {22, "genealogia.txt"}})},
        // 182 hides the pedigree row and h2g: neither is sent.
        {"clones 182", criar<TfrmClonesAparentados>(),
         com<TfrmClonesAparentados>([](auto* f) {
             escolher(f, 1, 6);
             f->edArqPedigree->SetText("genealogia.txt");
         }),
         "182", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}})},
        // 184: complete matrix counts zeros, BLUP is forced with its variance;
        // the pedigree row is shown and its text is record 22.
        {"clones 184", criar<TfrmClonesAparentados>(),
         com<TfrmClonesAparentados>([](auto* f) {
             escolher(f, 2, 5);
             f->edVf->SetText("3");
             f->edArqPedigree->SetText("genealogia.txt");
         }),
         "184",
         mais(P, {{3, "S"}, {4, "B"}, {7, DECIMO}, {8, DECIMO}, {17, "    3.00000"}, {22, "genealogia.txt"}})},
        // Generic model with five random effects: c21 also goes as record 15,
        // c23 is never sent.
        {"genérico 125", criar<TfrmModelosGenericos>(),
         com<TfrmModelosGenericos>([](auto* f) {
             escolher(f, 5);
             f->ed_c21->SetText("0.3");
             f->ed_c23->SetText("0.4");
             f->ed_c24->SetText("0.2");
         }),
         "125", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, "    0.30000"}, {10, DECIMO}, {12, "    0.20000"},
                         {15, "    0.30000"}})},
        {"ANOVA 93", criar<TfrmAnaliseVarianciaREML>(), [](TfrmAnalise* f) { escolher(f, 0); }, " 93",
         mais(P, {{7, DECIMO}, {8, DECIMO}})},
        {"locais e anos 114", criar<TfrmInteracaoLocaisAnos>(), [](TfrmAnalise* f) { escolher(f, 0); }, "114",
         mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}, {10, DECIMO}, {15, DECIMO}})},
        {"populações 24 com BLUP-HET", criar<TfrmVariasPopulacoesProcedencias>(),
         com<TfrmVariasPopulacoesProcedencias>([](auto* f) {
             escolher(f, 2);
             f->ed_c21->SetText("0.25");
             f->chbBLUP_Heterogeneo->SetChecked(true);
         }),
         " 24", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, "    0.25000"}, {15, "    0.25000"}, {23, "S"}})},
        {"sistema misto 109", criar<TfrmSistemaReprodutivoMisto>(),
         com<TfrmSistemaReprodutivoMisto>([](auto* f) {
             escolher(f, 2);
             f->edTaxaAutofecundacao->SetText("0.35");
         }),
         "109", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}, {13, "    0.35000"}})},
        {"sistema misto 109 com vírgula", criar<TfrmSistemaReprodutivoMisto>(),
         com<TfrmSistemaReprodutivoMisto>([](auto* f) {
             escolher(f, 2);
             f->edTaxaAutofecundacao->SetText("0,35");
         }),
         "109", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}, {13, "    0.35000"}})},
        {"sistema misto 108 sem taxa", criar<TfrmSistemaReprodutivoMisto>(),
         com<TfrmSistemaReprodutivoMisto>([](auto* f) {
             escolher(f, 1);
             f->edTaxaAutofecundacao->SetText("  ");
         }),
         "108", mais(P, {{7, DECIMO}})},
        // Index weights: sent for 194 (a blank one as 0), never for 176.
        {"gerações 194 com pesos", criar<TfrmSelecaoDistribuicaoMaximo>(),
         com<TfrmSelecaoDistribuicaoMaximo>([](auto* f) {
             escolher(f, 17);
             f->ed_b1->SetText("1");
             f->ed_b2->SetText("2");
             f->ed_b3->SetText("3");
         }),
         "194", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}, {10, DECIMO}, {12, DECIMO},
                         {18, "    1.00000"}, {19, "    2.00000"}, {20, "    3.00000"}})},
        {"gerações 176 sem pesos", criar<TfrmSelecaoDistribuicaoMaximo>(),
         com<TfrmSelecaoDistribuicaoMaximo>([](auto* f) {
             escolher(f, 6);
             f->ed_b1->SetText("9");
         }),
         "176", mais(P, {{7, DECIMO}, {8, DECIMO}, {9, DECIMO}})},
        {"planta x patógeno", criar<TfrmAnaliseEspacial>(),
         com<TfrmAnaliseEspacial>([](auto* f) {
             digitarModelo(f, "999");
             f->rgREML_BLUP->SetItemIndex(1);
             f->edVf->SetText("4");
         }),
         "185", mais(P, {{4, "B"}, {7, DECIMO}, {8, DECIMO}, {9, DECIMO}, {17, "    4.00000"}})},
        // Categorical data: zeros and method locked whatever the groups hold;
        // the tolerance starts where the latent-scale loop settles.
        {"categóricos", criar<TfrmAnaliseCompeticaoEspacial>(),
         com<TfrmAnaliseCompeticaoEspacial>([](auto* f) {
             f->rgConsiderarZeros->SetItemIndex(1);
             f->rgREML_BLUP->SetItemIndex(1);
             f->edVf->SetText("4");
             f->ed_c21->SetText("0.5");
             f->edArqPedigree->SetText("pais.ped");
         }),
         "183", mais(P, {{3, "S"}, {7, DECIMO}, {8, DECIMO}, {16, "L  1.00E-0003"}, {22, "pais.ped"}})},
        {"categóricos com pedigree", criar<TfrmAnaliseCompeticaoEspacial>(),
         com<TfrmAnaliseCompeticaoEspacial>([](auto* f) { f->edArqPedigree->SetText("pais.ped"); }), "183",
         mais(P, {{3, "S"}, {7, DECIMO}, {8, DECIMO}, {16, "L  1.00E-0003"}, {22, "pais.ped"}})},
    };
}

// The references the main window's buttons show.
std::vector<TForm**> referenciasDosFormularios() {
    return {&frmEstatisticaGeral,
            &frmModelosMistosCovariavel,
            &frmRepetibilidade,
            &frmFatoriaisInterpopulacionais,
            &frmModelosMistosTratamentosEfeitosFixos,
            &frmProdutividadeEstabilidadeAdaptabilidade,
            &frmIndiceSelecao,
            &frmDialelicosGenitoresNaoAparentados,
            &frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento,
            &frmAutocorrelacaoEspacial,
            &frmCorrelacoesGeneticas,
            &frmClonesAparentados,
            &frmMelhoramentoAnimal,
            &frmGeneticaPopulacoes,
            &frmFamiliasF3S1,
            &frmDialelicosGenitoresAparentados,
            &frmAnaliseCompeticaoEspacial,
            &frmSistemaReprodutivoMisto,
            &frmVariasPopulacoesProcedencias,
            &frmInteracaoLocaisAnos,
            &frmModelosGenericos,
            &frmOtimizacaoSelecaoEndogamiaNe,
            &frmSelecaoDistribuicaoMaximo,
            &frmAnaliseVarianciaREML,
            &frmAnaliseEspacial};
}

}  // namespace

class TesteFamilias : public QObject {
    Q_OBJECT
private slots:
    void init();
    void runsWithASimulatedEngine();
    void fixedTreatmentComesBackWithB2Zeroed();
    void fixedListKeepsItsChoiceOnActivation();
    void clonesDesignAndZeros();
    void clonesActivationKeepsTheModelAndTheMethod();
    void catalogueOfEveryForm();
    void startAndFamilyButtons();
};

void TesteFamilias::init() {
    ExecCmd::reset();
    ExecCmd::TerminalForcado = "-";
    ExecCmd::CriterioConvergencia = "L";  // as the main window starts it
}

void TesteFamilias::runsWithASimulatedEngine() {
    PastaTrabalho pasta;
    pasta.Entrar();
    pasta.InstalarMotor(TAVORAM_MOTOR_SIMULADO);
    RespostaMensagens mensagens;
    const QString dados = pasta.Dados("ensaio.txt");
    // The pedigree files the cases name: a pedigree model's run needs one.
    for (const char* pedigree : {"genealogia.txt", "pais.ped"}) Gravar(pasta.Arquivo(pedigree), "Membro Pai Mae\n");
    for (const Execucao& e : execucoes()) {
        std::unique_ptr<TfrmAnalise> f(e.criar());
        ExecCmd::ArquivoDados = dados;
        f->FormActivate();
        e.preparar(f.get());
        // An old report of the same name must not survive the run.
        const QString relatorio = pasta.Arquivo(e.ferramenta ? "ensaio.Res" : "ensaio_V01.Res");
        Gravar(relatorio, "antigo\n");
        QFile::remove(pasta.Arquivo("Tavoram.Dad"));
        f->bbExecutar->Click();
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(QString(e.nome) + ": " + mensagens.textos.join('|')));

        const QStringList escritos = LerLinhas(pasta.Arquivo("Tavoram.Dad"));
        QVERIFY2(escritos.size() == 26, e.nome);
        QCOMPARE(escritos[0], dados);
        QVERIFY2(escritos[1] == e.modelo, qPrintable(QString(e.nome) + ": modelo " + escritos[1]));
        for (int r = 3; r <= 26; ++r)
            QVERIFY2(escritos[r - 1] == e.registros.value(r),
                     qPrintable(QString("%1: registro %2 \"%3\", esperado \"%4\"")
                                    .arg(e.nome).arg(r).arg(escritos[r - 1], e.registros.value(r))));
        QCOMPARE(f->reResultados->Text(),
                 QString::fromUtf8("Relatório simulado do modelo %1\n").arg(e.modelo.trimmed()));
        // The report is the current choice's: nothing says otherwise.
        const auto* marca = f->findChild<QLabel*>("lbUltimaExecucao");
        QVERIFY2(marca && marca->isHidden(), qPrintable(QString(e.nome) + ": " + (marca ? marca->text() : QString())));
        QFile::remove(relatorio);
    }
}

// After a completely randomised model the block models start from 0.0.
void TesteFamilias::fixedTreatmentComesBackWithB2Zeroed() {
    TfrmModelosMistosTratamentosEfeitosFixos f;
    f.FormActivate();
    QCOMPARE(f.ed_h2->EditLabel()->text(), QString("b2"));
    QCOMPARE(f.ed_h2->Text(), QString("0.1"));
    escolher(&f, 3);
    QVERIFY(!f.ed_h2->Visible());
    QVERIFY(!f.ed_c2->Visible());
    escolher(&f, 0);
    QVERIFY(f.ed_h2->Visible());
    QCOMPARE(f.ed_h2->EditLabel()->text(), QString("b2"));
    QCOMPARE(f.ed_h2->Text(), QString("0.0"));
    QVERIFY(f.rgREML_BLUP->isHidden());
}

// The forms with one fixed list keep the chosen line when they regain focus.
void TesteFamilias::fixedListKeepsItsChoiceOnActivation() {
    struct Caso { std::function<TfrmAnalise*()> criar; int linha; int modelo; };
    const std::vector<Caso> casos = {
        {criar<TfrmFamiliasF3S1>(), 1, 60},
        {criar<TfrmModelosGenericos>(), 3, 123},
        {criar<TfrmSelecaoDistribuicaoMaximo>(), 18, 195},
        {criar<TfrmVariasPopulacoesProcedencias>(), 1, 14},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TfrmAnalise> f(c.criar());
        f->FormActivate();
        escolher(f.get(), c.linha);
        ExecCmd::ArquivoDados = "outro.txt";
        f->FormActivate();
        QCOMPARE(f->edArquivo->Text(), QString("outro.txt"));
        QCOMPARE(f->cbModelo->ItemIndex(), c.linha);
        QCOMPARE(f->ModeloAtual(), c.modelo);
    }
}

void TesteFamilias::clonesDesignAndZeros() {
    TfrmClonesAparentados f;
    f.FormActivate();
    QCOMPARE(f.ModeloAtual(), 30);
    QVERIFY(f.ed_h2g->Visible());
    QVERIFY(f.edArqPedigree->Visible());
    f.rgConsiderarZeros->SetItemIndex(0);
    // Choosing a design lists its models, the first one chosen, and sets the
    // zeros group by the design.
    struct Caso { int delineamento; int linhas; int primeiro; int zeros; bool zerosLivre; };
    for (const Caso c : {Caso{2, 6, 165, 0, false}, Caso{1, 7, 32, 1, true}, Caso{0, 7, 30, 1, true}}) {
        f.rgDelineamentoExperimental->SetItemIndex(c.delineamento);
        QCOMPARE(f.cbModelo->Count(), c.linhas);
        QCOMPARE(f.ModeloAtual(), c.primeiro);
        QCOMPARE(f.rgConsiderarZeros->ItemIndex(), c.zeros);
        QCOMPARE(f.rgConsiderarZeros->isEnabled(), c.zerosLivre);
    }
    // A typed text runs the design's first model.
    f.rgDelineamentoExperimental->SetItemIndex(1);
    digitarModelo(&f, "049");
    f.cbModeloClick();
    QCOMPARE(f.ModeloAtual(), 32);
    // 184 locks BLUP; another model chosen by the user frees the group and
    // leaves BLUP on view.
    escolher(&f, 2, 5);
    QCOMPARE(f.rgREML_BLUP->ItemIndex(), 1);
    QVERIFY(!f.rgREML_BLUP->isEnabled());
    QVERIFY(!f.edVf->isHidden());
    escolher(&f, 1);
    QVERIFY(f.rgREML_BLUP->isEnabled());
    QCOMPARE(f.rgREML_BLUP->ItemIndex(), 1);
}

// Regaining the focus keeps model 184 and the method it locks on "BLUP",
// with its phenotypic variance on view.
void TesteFamilias::clonesActivationKeepsTheModelAndTheMethod() {
    TfrmClonesAparentados f;
    f.FormActivate();
    escolher(&f, 2, 5);
    QCOMPARE(f.rgREML_BLUP->ItemIndex(), 1);
    f.FormActivate();
    QCOMPARE(f.ModeloAtual(), 184);
    QVERIFY(!f.rgREML_BLUP->isEnabled());
    QCOMPARE(f.rgREML_BLUP->ItemIndex(), 1);
    QVERIFY(!f.edVf->isHidden());
}

// Every model number offered stands in the list of exactly one form.
void TesteFamilias::catalogueOfEveryForm() {
    TApplication programa;
    CriarJanelas(programa);
    const auto& formularios = programa.Forms();
    QCOMPARE(formularios.front(), static_cast<TForm*>(frmTavoram));
    QMap<int, QString> dono;  // model -> the form that offers it
    int comLista = 0;
    for (TForm* janela : formularios) {
        auto* f = dynamic_cast<TfrmAnalise*>(janela);
        if (!f) continue;
        ++comLista;
        QSet<int> doFormulario;
        for (int d = 0; d < f->rgDelineamentoExperimental->Count(); ++d) {
            f->rgDelineamentoExperimental->SetItemIndex(d);
            f->rgDelineamentoExperimentalClick();
            QVERIFY(f->cbModelo->Count() > 0);
            for (int i = 0; i < f->cbModelo->Count(); ++i) {
                const QString linha = f->cbModelo->Item(i);
                // Three digits, a point and a blank, then the title.
                QVERIFY2(linha.size() > 5 && linha[0].isDigit() && linha[1].isDigit() && linha[2].isDigit() &&
                             linha.mid(3, 2) == ". ",
                         qPrintable(linha));
                doFormulario.insert(linha.left(3).toInt());
            }
        }
        for (int m : doFormulario) {
            QVERIFY2(!dono.contains(m), qPrintable(QString("modelo %1 em %2 e %3")
                                                       .arg(m).arg(dono.value(m), f->objectName())));
            dono[m] = f->objectName();
        }
    }
    for (int ausente : {126, 149, 150}) QVERIFY(!dono.contains(ausente));

    // The family buttons show the forms created, each in front of the main
    // window, its caption naming its family after the product.
    {
        RespostaMensagens mensagens;
        for (TBitBtn* botao : frmTavoram->BotoesFamilias()) botao->Click();
        for (const FamiliaAnalise& familia : FamiliasAnalise()) {
            TForm* f = *familia.formulario;
            QVERIFY2(f->Visible(), qPrintable(f->objectName()));
            QCOMPARE(f->Caption(), QString::fromUtf8("TAVORAM-REML/BLUP - ") + QString::fromUtf8(familia.texto));
            QCOMPARE(f->windowHandle()->transientParent(), frmTavoram->windowHandle());
        }
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    }
    // Every form fits a 1366 x 768 screen with its window frame, its
    // parameter panel whole, and opens there with room for a report line of
    // 120 characters.
    const QRect tela(0, 0, 1366, 768);
    for (TForm* janela : formularios) {
        auto* f = dynamic_cast<TfrmAnalise*>(janela);
        if (!f) continue;
        // The tallest panel: every edit shown.
        for (TLabeledEdit* e : f->pnlParametros->findChildren<TLabeledEdit*>()) e->SetVisible(true);
        const QSize tamanho = f->TamanhoInicial(tela);
        QVERIFY2(tamanho.width() <= 1366 && tamanho.height() <= 768 - 30, qPrintable(f->objectName()));
        QVERIFY2(f->minimumSizeHint().height() <= tamanho.height(), qPrintable(f->objectName()));
        f->resize(tamanho);
        QVERIFY2(f->reResultados->viewport()->width() >=
                     120 * QFontMetrics(f->reResultados->font()).horizontalAdvance(QLatin1Char('0')),
                 qPrintable(f->objectName()));
    }
    const QList<int> ofertados = dono.keys();  // in increasing order

    for (TForm* janela : formularios) delete janela;
    for (TForm** referencia : referenciasDosFormularios()) *referencia = nullptr;
    frmModelosMistosDelineamentosExperimentais = nullptr;
    frmTavoram = nullptr;

    // Every family button has its form, and together they offer every model
    // of the catalogue but 126, 149 and 150.
    QCOMPARE(comLista, 26);
    QList<int> catalogo;
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m)
        if (m != 126 && m != 149 && m != 150) catalogo << m;
    QCOMPARE(ofertados, catalogo);
}

// Start-up creates the main window, then the analysis forms in their fixed
// order; each family button, in its place, shows its own form.
void TesteFamilias::startAndFamilyButtons() {
    TApplication programa;
    CriarJanelas(programa);
    QStringList criadas;
    for (TForm* janela : programa.Forms()) criadas << janela->objectName();
    QCOMPARE(criadas, QStringList({"frmTavoram",
                                   "frmEstatisticaGeral",
                                   "frmModelosMistosDelineamentosExperimentais",
                                   "frmModelosMistosCovariavel",
                                   "frmRepetibilidade",
                                   "frmFatoriaisInterpopulacionais",
                                   "frmModelosMistosTratamentosEfeitosFixos",
                                   "frmProdutividadeEstabilidadeAdaptabilidade",
                                   "frmIndiceSelecao",
                                   "frmDialelicosGenitoresNaoAparentados",
                                   "frmAnaliseMultivariadaDivergenciaGeneticaAgrupamento",
                                   "frmAutocorrelacaoEspacial",
                                   "frmCorrelacoesGeneticas",
                                   "frmClonesAparentados",
                                   "frmMelhoramentoAnimal",
                                   "frmGeneticaPopulacoes",
                                   "frmFamiliasF3S1",
                                   "frmDialelicosGenitoresAparentados",
                                   "frmAnaliseCompeticaoEspacial",
                                   "frmSistemaReprodutivoMisto",
                                   "frmVariasPopulacoesProcedencias",
                                   "frmInteracaoLocaisAnos",
                                   "frmModelosGenericos",
                                   "frmOtimizacaoSelecaoEndogamiaNe",
                                   "frmSelecaoDistribuicaoMaximo",
                                   "frmAnaliseVarianciaREML",
                                   "frmAnaliseEspacial"}));

    // The buttons in their order; each shows the form of its own name, but
    // the first two.
    const QStringList botoes = {"bbModloMistoDelineamExperimMatGenetAmbientes",
                                "bbRepetibilidadeDadosLongitudinais",
                                "bbDialelicosGenitoresNaoAparentados",
                                "bbProdutividadeEstabilidadeAdaptabilidade",
                                "bbAnaliseMultivariadaDivergenciaGeneticaAgrupamento",
                                "bbOtimizacaoSelecaoEndogamiaNe",
                                "bbMelhoramentoAnimal",
                                "bbFamiliasF3S1",
                                "bbClonesAparentados",
                                "bbInteracaoLocaisAnos",
                                "bbAnaliseVarianciaREML",
                                "bbAutocorrelacaoEspacial",
                                "bbAnaliseCompeticaoEspacial",
                                "bbModelosMistosCovariavel",
                                "bbFatoriaisInterpopulacionais",
                                "bbDialelicosGenitoresAparentados",
                                "bbIndiceSelecao",
                                "bbModelosMistosTratamentosEfeitosFixos",
                                "bbCorrelacoesGeneticas",
                                "bbGeneticaPopulacoes",
                                "bbSistemaReprodutivoMisto",
                                "bbVariasPopulacoesProcedencias",
                                "bbModelosGenericos",
                                "bbSelecaoDistribuicaoMaximo",
                                "bbAnaliseEspacial",
                                "bbEstatisticaGeral"};
    QMap<QString, TForm*> porNome;
    for (TForm* janela : programa.Forms()) porNome[janela->objectName()] = janela;
    const auto& familias = frmTavoram->BotoesFamilias();
    QCOMPARE(static_cast<int>(familias.size()), static_cast<int>(botoes.size()));
    {
        RespostaMensagens mensagens;
        for (int i = 0; i < botoes.size(); ++i) {
            TBitBtn* botao = familias[static_cast<size_t>(i)];
            QCOMPARE(botao->objectName(), botoes[i]);
            const QString nome = i == 0   ? QString("frmModelosMistosDelineamentosExperimentais")
                                 : i == 1 ? QString("frmRepetibilidade")
                                          : "frm" + botoes[i].mid(2);
            TForm* formulario = porNome.value(nome);
            QVERIFY2(formulario && !formulario->Visible(), qPrintable(nome));
            botao->Click();
            QVERIFY2(formulario->Visible(), qPrintable(nome));
        }
        QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('|')));
    }

    for (TForm* janela : programa.Forms()) delete janela;
    for (const FamiliaAnalise& familia : FamiliasAnalise()) *familia.formulario = nullptr;
    frmTavoram = nullptr;
}

TAVORAM_TESTE_MAIN(TesteFamilias)
#include "test_frontend_familias.moc"
