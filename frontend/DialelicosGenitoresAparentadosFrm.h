#pragma once
// Diallels of related parents: controlled-pollination progeny tests whose
// solution uses the parents' relationship, so the form adds a pedigree file
// to the data file. Choosing REML/BLUP again clears the phenotypic variance.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoDialelicosGenitoresAparentados();

class TfrmDialelicosGenitoresAparentados : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmDialelicosGenitoresAparentados();

    TLabeledEdit* ed_h2g;  // hidden for every model and never read

    void rgREML_BLUPClick() override;

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmDialelicosGenitoresAparentados = nullptr;
