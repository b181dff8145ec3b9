#pragma once
// The frame every analysis form is built on: tool bar, data-file choice,
// design and model choice, starting values, result pane and the run flow
// (read the controls, delete the old report, write the parameter file, run
// the engine, load its report). A form gives its catalogue of designs and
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
#include <vector>

class QGridLayout;
class QVBoxLayout;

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

class TfrmAnalise : public TForm {
    Q_OBJECT
public:
    // `catalogo` must outlive the form.
    TfrmAnalise(const QString& nomeFormulario, const CatalogoModelos& catalogo);

    // ---- controls --------------------------------------------------------------
    TToolBar* tbFerramentas;
    TBitBtn* bbExecutar;
    TBitBtn* bbVoltar;
    TBitBtn* bbSair;
    TPanel* pnlSuperior;
    TLabeledEdit* edArquivo;
    TBitBtn* bbArquivo;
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
    TRichEdit* reResultados;
    TStatusBar* sbStatus;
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
    virtual void FormActivate();
    void bbArquivoClick();
    virtual void rgDelineamentoExperimentalClick();
    virtual void cbModeloClick();
    virtual void rgREML_BLUPClick();
    virtual void bbExecutarClick();
    void bbArqPedigreeClick();
    void bbVoltarClick();
    void bbSairClick();

    int ModeloAtual() const { return Modelo; }
    // The form's designs and model lines.
    const CatalogoModelos& CatalogoFormulario() const { return Catalogo; }
    // Every model number the form offers, each once, in catalogue order.
    std::vector<int> Modelos() const;

protected:
    // The model of (design, list index); the fallbacks of the form's catalogue:
    // the design's first model for an index of -1 or past the list, the form's
    // first model for a design outside the catalogue.
    virtual int ModeloDe(int delineamento, int indice) const;
    // The line of the catalogue for the current model choice, or nullptr.
    const LinhaModelo* LinhaDe(int delineamento, int indice) const;
    // A starting value by the edit rule: hidden gives 0, blank gives 0.
    static double ValorEdicao(const TLabeledEdit* edicao);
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
    // Steps 5 to 8 of a run: checks what is sent (the trait only when the
    // analysis has one), deletes the report named by `variavelRelatorio`,
    // writes the parameter file, runs the engine and loads that report.
    void Executar(const ExecCmd::ValoresParametros& valores, int variavelRelatorio, bool verificarVariavel = true);

    // Adds a labelled edit (empty at start, hidden until a model shows it) to
    // the parameter panel, below the phenotypic variance and the edits added
    // before it; its visibility follows the next mark of the lines' masks.
    TLabeledEdit* AdicionarEdicao(const char* nome, const char* rotulo);

    const CatalogoModelos& Catalogo;

    bool event(QEvent* e) override;

private:
    void ExecutarEtapas(const ExecCmd::ValoresParametros& valores, int variavelRelatorio, bool verificarVariavel);
    int Modelo = 0;  // model number of the current choice, record 2
    QVBoxLayout* layoutParametros = nullptr;
    // A handler of this form is showing a window of its own (file dialog,
    // message, the engine's run); the activation that follows its close is a
    // return to the form, not a switch from another window.
    int emDialogoProprio = 0;
    bool retornoDeDialogo = false;
    friend class DialogoProprio;
};
