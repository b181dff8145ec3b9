#pragma once
// The frame every analysis form is built on: tool bar, data-file choice,
// design and model choice, starting values, result pane and the run flow
// (read the controls, delete the old report, write the parameter file, run
// the engine, load its report). A form gives its catalogue of designs and
// models as data and overrides only what differs.
#include <QString>
#include <vector>

#include "Componentes.h"
#include "ExecCmd.h"

// One line of a model list: the text shown (three-digit model number, ". ",
// title) and the starting-value edits the model shows.
struct LinhaModelo {
    const char* linha;    // UTF-8
    const char* edicoes;  // h2, c2, c21, c22, c23, c24: 'x' shown, '-' hidden
    int Modelo() const;   // the number in front of the line
    bool Mostra(int k) const { return edicoes[k] == 'x'; }
};

// One design of the radio group with its model list.
struct Delineamento {
    const char* item;   // UTF-8
    bool blupHeterogeneo;  // the design offers the heterogeneous-variance run
    std::vector<LinhaModelo> modelos;
    // The line a list index of -1 or past the list falls back to.
    int reserva = 0;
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
    // The pedigree row, on the forms whose models read a pedigree file
    // (nullptr elsewhere; see CriarLinhaPedigree).
    TLabeledEdit* edArqPedigree = nullptr;
    TBitBtn* bbArqPedigree = nullptr;
    TOpenDialog odArqPedigree;

    // ---- handlers ----------------------------------------------------------------
    // A form changes what differs from the frame; the events reach the
    // form's own version.
    void FormCreate();
    virtual void FormActivate();
    void bbArquivoClick();
    virtual void rgDelineamentoExperimentalClick();
    virtual void cbModeloClick();
    void rgREML_BLUPClick();
    virtual void bbExecutarClick();
    void bbArqPedigreeClick();
    void bbVoltarClick();
    void bbSairClick();

    int ModeloAtual() const { return Modelo; }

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
    void CriarLinhaPedigree();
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

    const std::vector<Delineamento>& Catalogo;

private:
    int Modelo = 0;  // model number of the current choice, record 2
};
