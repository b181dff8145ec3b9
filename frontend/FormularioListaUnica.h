#pragma once
// The shape of the forms with one fixed model list and no design group: the
// list is filled once, when the form is created, its first line chosen; the
// first activation runs the model handler on it.
#include "FormularioAnalise.h"

class TfrmListaUnica : public TfrmAnalise {
    Q_OBJECT
public:
    // `catalogo` holds one design whose lines are the form's list; it must
    // outlive the form.
    TfrmListaUnica(const QString& nomeFormulario, const CatalogoModelos& catalogo);

protected:
    void PrimeiraAtivacao() override { cbModeloClick(); }
};
