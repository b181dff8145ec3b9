#pragma once
// Diallels of unrelated parents: controlled-pollination progeny tests in
// blocks and lattices at one or several locations, line diallels, diallels of
// parents with an inbreeding coefficient between 0 and 1 and the
// repeated-measures diallel. Two extra edits: the initial broad-sense
// proportion (never shown by these models) and the parents' inbreeding.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoDialelicosGenitoresNaoAparentados();

class TfrmDialelicosGenitoresNaoAparentados : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmDialelicosGenitoresNaoAparentados();

    TLabeledEdit* ed_h2g;  // initial broad-sense proportion, record 14
    TLabeledEdit* ed_F;    // inbreeding coefficient of the parents, record 25

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmDialelicosGenitoresNaoAparentados = nullptr;
