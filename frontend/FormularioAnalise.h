#pragma once
// The frame every analysis form is built on: tool bar, data-file choice,
// design and model choice, starting values, result pane and the run flow
// (read the controls, delete the old report, write the parameter file, run
// the engine, load its report). A form gives its catalogue of designs and
// models as data and overrides only what differs.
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
    // form added them: 'x' shown, '-' hidden (a missing mark hides the edit).
    const char* edicoes;
    int Modelo() const;   // the number in front of the line
    bool Mostra(int k) const;
};

// One design of the radio group with its model list.
struct Delineamento {
    const char* item;   // UTF-8
    bool blupHeterogeneo;  // the design offers the heterogeneous-variance run
    std::vector<LinhaModelo> modelos;
    // The line whose model runs when the list index is -1 (a text typed into
    // the box) or past the list; most designs fall back on their first line.
    int linhaReserva = 0;
};

class TfrmAnalise : public TForm {
    Q_OBJECT
public:
    // `catalogo` must outlive the form.
    TfrmAnalise(const QString& nomeFormulario, const std::vector<Delineamento>& catalogo);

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

    // Pedigree row of the forms whose models read a pedigree file (nullptr on
    // the others; see AdicionarPedigree).
    TLabeledEdit* edArqPedigree = nullptr;
    TBitBtn* bbArqPedigree = nullptr;
    TOpenDialog odArqPedigree;
    // The form's extra labelled edits, in the order they were added; their
    // marks follow the six starting values in each line's mask.
    std::vector<TLabeledEdit*> EdicoesExtras;

    // ---- handlers ----------------------------------------------------------------
    // A form whose handler differs overrides it; the controls call the
    // handlers through these virtual functions.
    virtual void FormCreate();
    virtual void FormActivate();
    void bbArquivoClick();
    void bbArqPedigreeClick();
    virtual void rgDelineamentoExperimentalClick();
    virtual void cbModeloClick();
    virtual void rgREML_BLUPClick();
    void bbExecutarClick();
    void bbVoltarClick();
    void bbSairClick();

    int ModeloAtual() const { return Modelo; }
    // The form's designs and model lines.
    const std::vector<Delineamento>& Catalogo() const { return catalogo; }
    // Every model number the form offers, each once, in catalogue order.
    std::vector<int> Modelos() const;

protected:
    // Adds a labelled edit (empty at start) to the parameter panel, below the
    // phenotypic variance; its visibility follows the next mark of the masks.
    TLabeledEdit* AdicionarEdicao(const char* nome, const char* rotulo);
    // Adds the pedigree row ("Pedigree", an edit and its "..." button) to the
    // top panel, directly below the data file. Record 22 then carries the
    // edit's text unchanged while the row is shown, one blank while hidden.
    void AdicionarPedigree();
    // Last word on the values of a run, after the frame has read its controls
    // and before anything is checked or written: a form sets here the records
    // its extra fields feed and the records it fixes.
    virtual void AjustarValores(ExecCmd::ValoresParametros& valores) const;

    // The model of (design, list index); the fallbacks of the form's catalogue:
    // the design's first model for an index of -1 or past the list, the form's
    // first model for a design outside the catalogue.
    virtual int ModeloDe(int delineamento, int indice) const;
    // The line of the catalogue for the current model choice, or nullptr.
    const LinhaModelo* LinhaDe(int delineamento, int indice) const;
    // A starting value by the edit rule: hidden gives 0, blank gives 0.
    static double ValorEdicao(const TLabeledEdit* edicao);

    const std::vector<Delineamento>& catalogo;

    bool event(QEvent* e) override;

private:
    void Executar();  // the run itself, steps 1 to 8
    int Modelo = 0;  // model number of the current choice, record 2
    QVBoxLayout* layoutParametros = nullptr;
    QGridLayout* layoutSuperior = nullptr;
    // A handler of this form is showing a window of its own (file dialog,
    // message, the engine's run); the activation that follows its close is a
    // return, not a switch from another window.
    int emDialogoProprio = 0;
    bool retornoDeDialogo = false;
    friend class DialogoProprio;
};
