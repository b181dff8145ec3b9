#pragma once
// Progenies of a mixed mating system (S1 or open-pollinated), with the
// selfing rate sent to the engine.
#include "FormularioListaUnica.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoSistemaReprodutivoMisto();

class TfrmSistemaReprodutivoMisto : public TfrmListaUnica {
    Q_OBJECT
public:
    TfrmSistemaReprodutivoMisto();

    TLabeledEdit* edTaxaAutofecundacao;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& v) override { v.taxaAutofecundacao = ValorEdicao(edTaxaAutofecundacao); }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmSistemaReprodutivoMisto = nullptr;
