#pragma once
// The shape of the forms with one fixed model list and no design group: the
// list is filled once, when the form is created, and the line the user chose
// stays selected across activations (activation only refreshes the data file
// and runs the model handler).
#include "FormularioAnalise.h"

class TfrmListaUnica : public TfrmAnalise {
    Q_OBJECT
public:
    // `catalogo` holds one design whose lines are the form's list; it must
    // outlive the form.
    TfrmListaUnica(const QString& nomeFormulario, const CatalogoModelos& catalogo);
    void FormActivate() override;
};
