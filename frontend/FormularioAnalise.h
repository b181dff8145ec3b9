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

    // ---- handlers ----------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void bbArquivoClick();
    void rgDelineamentoExperimentalClick();
    void cbModeloClick();
    void rgREML_BLUPClick();
    void bbExecutarClick();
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

    const std::vector<Delineamento>& Catalogo;

private:
    int Modelo = 0;  // model number of the current choice, record 2
};
