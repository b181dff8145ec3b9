#pragma once
// Selection in inbred generations S0 to S5, the multi-generation index
// models and the models of populations, progenies, parents and factorial
// crosses. Models 194 and 195 take four index weights.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoSelecaoDistribuicaoMaximo();

class TfrmSelecaoDistribuicaoMaximo : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmSelecaoDistribuicaoMaximo();
    void cbModeloClick() override;

    TLabeledEdit* ed_b1;
    TLabeledEdit* ed_b2;
    TLabeledEdit* ed_b3;
    TLabeledEdit* ed_b4;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override;

private:
    bool ComPesos() const;  // the model ranks by an index of b1 to b4
    double b1 = 0, b2 = 0, b3 = 0, b4 = 0;  // index weights, records 18 to 21
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmSelecaoDistribuicaoMaximo = nullptr;
