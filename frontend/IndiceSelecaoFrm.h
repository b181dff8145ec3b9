#pragma once
// The selection index over several traits, from the genotypic values that
// earlier runs left; the kind of index travels in record 3.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoIndiceSelecao();

class TfrmIndiceSelecao : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmIndiceSelecao();

    TRadioGroup* rgIndice;

protected:
    // "A" additive, "M" multiplicative, "R" rank sum.
    QString Registro3() const override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmIndiceSelecao = nullptr;
