#pragma once
// General statistics of the data file; whether zeros count travels in record 3.
#include "FormularioFerramenta.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoEstatisticaGeral();

class TfrmEstatisticaGeral : public TfrmFerramenta {
    Q_OBJECT
public:
    TfrmEstatisticaGeral();

protected:
    QString Registro3() const override { return rgConsiderarZeros->ItemIndex() == 0 ? "S" : "N"; }
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmEstatisticaGeral = nullptr;
