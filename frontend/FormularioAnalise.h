#pragma once
// The frame every analysis form is built on: tool bar, data-file choice,
// design and model choice, starting values, result pane and the run flow
// (read the controls, write the parameter file, run the engine, load its
// report). A form gives its catalogue of designs and
// models as data and overrides only what differs.
//
// Every form writes its catalogue the same way: in its own file, a function
// Catalogo<form> (CatalogoRepetibilidade for TfrmRepetibilidade), declared in
// the form's header, returning a static CatalogoModelos: the designs in the
// order of the radio group (one design with an empty item on the forms
// without a design choice), each with its model lines in list order. A
// one-line comment above it names the mask's edits (h2, c2, c21, c22, c23,
// c24, then the form's extra edits) and what else the catalogue carries (the
// designs offering the heterogeneous-variance run, a fallback line that is
// not the first). The form passes it to the frame's constructor.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

#include "AvisosExecucao.h"
#include "Componentes.h"
#include "ExecCmd.h"

// One line of a model list: the text shown (three-digit model number, ". ",
// title) and the starting-value edits the model shows.
struct LinhaModelo {
    const char* linha;    // UTF-8
    // h2, c2, c21, c22, c23, c24, then the form's extra edits in the order the
    // form added them (AdicionarEdicao): 'x' shown, '-' hidden (a missing
    // mark hides the edit).
    const char* edicoes;
    int Modelo() const;   // the number in front of the line
    bool Mostra(int k) const;
};

// One design of the radio group with its model list.
struct Delineamento {
    const char* item;   // UTF-8
    bool blupHeterogeneo;  // the design offers the heterogeneous-variance run
    std::vector<LinhaModelo> modelos;
    // The line a list index of -1 or past the list falls back to.
    int reserva = 0;
};

// A form's catalogue: its designs with their model lines.
using CatalogoModelos = std::vector<Delineamento>;

// The file dialogs' filters, first shown first: the data files in text
// (the usual extensions), then every file.
inline const QString FILTRODADOS =
    QString::fromUtf8("Arquivos de dados em texto (*.txt *.dat *.csv *.prn);;Todos os arquivos (*)");

class TfrmAnalise : public TForm {
    Q_OBJECT
public:
    // `catalogo` must outlive the form.
    TfrmAnalise(const QString& nomeFormulario, const CatalogoModelos& catalogo);
    // The family's caption; the form adds its data file's name to it.
    void SetCaption(const QString& texto) override;

    // ---- controls --------------------------------------------------------------
    TToolBar* tbFerramentas;
    TBitBtn* bbExecutar;
    TBitBtn* bbVoltar;  // closes (hides) the form
    // On the tool bar: the main window's convergence criterion (its rgErro),
    // which the form covers; a choice here is made there, and the form shows
    // the criterion in force at each activation.
    TRadioGroup* rgConvergencia;
    TPanel* pnlSuperior;
    TLabeledEdit* edArquivo;
    TBitBtn* bbArquivo;
    // Under the file name: the columns the chosen model reads from each line
    // of the data file (hidden for an analysis without a data reader).
    QLabel* lbColunas;
    TOpenDialog odArquivo;
    TRadioGroup* rgDelineamentoExperimental;
    QLabel* lbModelo;
    TComboBox* cbModelo;
    TPanel* pnlParametros;
    TLabeledEdit* edNumVariaveis;
    TLabeledEdit* edVariavel;
    QLabel* lbValoresIniciais;
    TLabeledEdit* ed_h2;
    TLabeledEdit* ed_c2;
    TLabeledEdit* ed_c21;
    TLabeledEdit* ed_c22;
    TLabeledEdit* ed_c23;
    TLabeledEdit* ed_c24;
    TRadioGroup* rgREML_BLUP;
    TRadioGroup* rgConsiderarZeros;
    TLabeledEdit* edTaxaErro;
    TLabeledEdit* edVf;
    TCheckBox* chbBLUP_Heterogeneo;
    // Under the box, for a model that has no heterogeneous-variance run
    // (the box is then greyed): the reason; hidden otherwise.
    QLabel* lbBLUPHet;
    TRichEdit* reResultados;
    // After a run with the heterogeneous-variance run: its report (the .Het
    // file) in a second tab beside the main one; the tabs are hidden
    // otherwise.
    TTabControl* tcRelatorios;
    TRichEdit* reResultadosHet;
    // Above the report, after a run that stopped or was cancelled: the
    // stop's message, over the last good report of the trait (the one the
    // engine left at its name), when there is one; hidden otherwise.
    QLabel* lbFalha;
    // Above the report, once the model or the data file chosen is not the
    // last run's: whose result the pane shows (that run's model and data
    // file) and what is chosen now; hidden otherwise.
    QLabel* lbUltimaExecucao;
    // Above the report: a warning that makes every value of it doubtful
    // (lines with more fields than the model reads); hidden otherwise.
    QLabel* lbAvisoGrave;
    // Beside the report: the warnings a completed run left in its error file,
    // and the notice of a run whose iterations did not converge (hidden when
    // there is nothing to say).
    // The lines that warn in red, those that inform plainly; the pivot
    // lines of the factorisation folded into one sentence, shown by
    // bbLinhasFatoracao (AvisosExecucao).
    QWidget* pnlAvisos;
    QLabel* lbAvisos;
    QPlainTextEdit* reAvisos;
    QPushButton* bbLinhasFatoracao;
    // Under the report, after a completed run: the files it wrote, those it
    // removed (an earlier run's of this data file), and the output names it
    // did not write whose files stay (an earlier run's, another analysis's,
    // the user's), so that none passes for this run's; after any run, the
    // copies an earlier version held apart that were put back at their
    // names and those that stay in their folder, and where.
    QLabel* lbSaidas;
    TStatusBar* sbStatus;  // the paths of the reports shown
    // The pedigree row, on the forms whose models read a pedigree file
    // (nullptr elsewhere; see CriarLinhaPedigree).
    TLabeledEdit* edArqPedigree = nullptr;
    TBitBtn* bbArqPedigree = nullptr;
    TOpenDialog odArqPedigree;
    // The form's extra labelled edits, in the order they were added; their
    // marks follow the six starting values in each line's mask.
    std::vector<TLabeledEdit*> EdicoesExtras;

    // ---- handlers ----------------------------------------------------------------
    // A form changes what differs from the frame; the events reach the
    // form's own version.
    void FormCreate();
    // Puts the last data file chosen in any form into an empty file box (a
    // name chosen or typed here stays) and, the first time only, sets up the
    // model choice (PrimeiraAtivacao): the model the user chose is never put
    // back behind his back when the form regains the focus. Showing the form
    // runs it too, so a form shown without the focus is set up all the same.
    void FormActivate();
    void bbArquivoClick();
    virtual void rgDelineamentoExperimentalClick();
    virtual void cbModeloClick();
    virtual void rgREML_BLUPClick();
    virtual void bbExecutarClick();
    void bbArqPedigreeClick();
    void bbVoltarClick();

    // The choices of the form (file, design, model, every field, group and
    // box) differ from those its last run sent in the parameter file, or,
    // before any run, from those it was set up with. False for a form never
    // shown.
    bool EscolhasNaoExecutadas() const override;

    int ModeloAtual() const { return Modelo; }
    // The size a form opens at on a screen with that free area: the report's
    // usual width of 120 columns beside the parameter panel, within the area.
    QSize TamanhoInicial(const QRect& areaLivre) const;
    // The form's designs and model lines.
    const CatalogoModelos& CatalogoFormulario() const { return Catalogo; }
    // Every model number the form offers, each once, in catalogue order.
    std::vector<int> Modelos() const;

protected:
    // The first activation's set-up of the model choice: the first design's
    // list with its first model chosen (rgDelineamentoExperimentalClick).
    virtual void PrimeiraAtivacao();
    // The model of (design, list index); the fallbacks of the form's catalogue:
    // the design's first model for an index of -1 or past the list, the form's
    // first model for a design outside the catalogue.
    virtual int ModeloDe(int delineamento, int indice) const;
    // The line of the catalogue for the current model choice, or nullptr.
    const LinhaModelo* LinhaDe(int delineamento, int indice) const;
    // A starting value by the edit rule: hidden gives 0, blank gives 0. A
    // text that is not wholly a number (a decimal comma is the point) gives 0
    // and refuses the run with a message naming the field.
    double ValorEdicao(const TLabeledEdit* edicao);
    // A number the run needs whatever the edit shows (the tolerance): blank is
    // refused too.
    double ValorObrigatorio(const TLabeledEdit* edicao);
    // A whole integer (blanks around it allowed), else a refusal.
    int InteiroEdicao(const TLabeledEdit* edicao);
    // Empties the result panes, the warnings and the status bar.
    void LimparResultado();
    void DefinirModelo(int modelo) { Modelo = modelo; }
    // Adds the pedigree row below the model box: "Pedigree", empty, and its
    // "..." button with the open-file dialog.
    // With `abaixoDoArquivo` the row stands directly below the data file and
    // the design and model rows move one down.
    void CriarLinhaPedigree(bool abaixoDoArquivo = false);
    void MostrarLinhaPedigree(bool mostrar);
    // Record 22: the pedigree edit's text as typed; one blank when the form
    // has no pedigree row or the row is hidden, since a name the user cannot
    // see is not one he chose for this model.
    QString RegistroPedigree() const;
    // Puts the first design's lines into the model list once and selects the
    // first (the forms whose list never changes; no model handler runs).
    void PreencherListaFixa();
    // The form's own records and locks, applied to what the frame read from
    // its controls just before the run.
    virtual void CompletarValores(ExecCmd::ValoresParametros& valores);
    // Steps 5 to 8 of a run: refuses it when a field read was not a number,
    // the main window's acceleration factor is not valid or the data file is
    // not named; checks what is sent (the trait only when the analysis has
    // one); writes the parameter file, runs the engine and loads the report
    // of `variavelRelatorio` under the data file's base, with the run's
    // warnings beside it (after a stop, the earlier report with the stop's
    // message).
    void Executar(const ExecCmd::ValoresParametros& valores, int variavelRelatorio, bool verificarVariavel = true);

    // Adds a labelled edit (empty at start, hidden until a model shows it) to
    // the parameter panel, below the phenotypic variance and the edits added
    // before it; its visibility follows the next mark of the lines' masks.
    TLabeledEdit* AdicionarEdicao(const char* nome, const char* rotulo);

    const CatalogoModelos& Catalogo;

    void showEvent(QShowEvent* e) override;
    // Tab goes through the fields in the order the form draws them (its
    // layouts' order, a grid row by row), whatever order a form created
    // them in: a row a form adds later (the pedigree, its own edits) is
    // reached where it stands.
    void OrdenarTabulacao();
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // The column line under the file name, for the model and the number of
    // traits as they stand.
    void MostrarColunas();

    // ---- the fields in the user's words (FormularioAnaliseCampos.cpp) ----------
    // Notices of the form itself on the run's values (weights left at zero),
    // shown beside the report with the run's warnings; emptied at each run.
    QStringList AvisosFormulario;
    // A field's label as the user reads it.
    static QString RotuloDe(const TLabeledEdit* edicao);
    // The label of the pedigree field ("Pedigree" on a form without one).
    QString RotuloPedigree() const;
    // The record -> field label of every field the form shows now, so the
    // engine's messages that quote records name the fields.
    std::map<int, QString> CamposDosRegistros() const;
    // What the terminal window of a run is called: the product, the model
    // line and the data file.
    QString TituloExecucao(const ExecCmd::ValoresParametros& v) const;
    // The folder of the data file named (empty when there is none): where the
    // file dialogs open.
    QString PastaDosDados() const;
    // Puts the data file's number of traits for the model into the trait
    // count, when the file tells it (Verificacoes::VariaveisDoArquivo).
    void NumVariaveisDoArquivo();
    // The tooltips of the fields, each saying what the field is; those of
    // the variance proportions name the data file's column the proportion
    // belongs to in the model chosen (run by cbModeloClick).
    void AtualizarDicas();

private:
    QString EstadoEscolhas() const;
    int NumVariaveisColunas() const;
    void AjustarAlturaAvisos();
    QString escolhasGuardadas;  // EstadoEscolhas when the choices were last kept
    void ExecutarEtapas(const ExecCmd::ValoresParametros& valores, int variavelRelatorio, bool verificarVariavel);
    // `reml`: the run iterated REML, so a run that did not complete may
    // be one whose iterations did not converge.
    void MostrarAvisos(bool reml);
    void MostrarSaidas(const ExecCmd::SaidasExecucao& saidas, const ExecCmd::SaidasGuardadas& guardadas);
    void AtualizarTitulo();
    QString legenda;  // the caption without the data file
    void PreencherAvisos();
    AvisosExecucao::Painel painelAvisos;
    // Loads the report, and the second report when one is named, into the
    // panes; the status bar names them, the first by `rotulo` ("%1" its path).
    void MostrarRelatorios(const QString& relatorio, const QString& relatorioHet, const char* rotulo);
    void MostrarFalha(const QString& relatorio, const QString& relatorioHet);
    // Shows or hides lbUltimaExecucao for the choice as it stands.
    void MarcarUltimaExecucao();
    // The model and data file of the last run sent (model 0: none yet).
    int modeloExecutado = 0;
    QString arquivoExecutado;
    void Recusar(const TLabeledEdit* edicao, const QString& motivo);
    int Modelo = 0;  // model number of the current choice, record 2
    QVBoxLayout* layoutParametros = nullptr;
    bool ativado = false;  // the form has been activated once
    // The fields read for the run being prepared that refuse it, in order,
    // each with its message.
    struct Recusa {
        const TLabeledEdit* campo;
        QString mensagem;
    };
    std::vector<Recusa> recusas;
};
