#pragma once
// Interpopulation factorials: crosses of males of one population with females
// of another, in blocks and lattices, with lines, repeated measures and a
// genotype-by-environment term. Two extra edits carry the inbreeding
// coefficients of the two parent populations.
#include "FormularioAnalise.h"

// Designs and model lines of the form.
const CatalogoModelos& CatalogoFatoriaisInterpopulacionais();

class TfrmFatoriaisInterpopulacionais : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmFatoriaisInterpopulacionais();

    TLabeledEdit* ed_Fm;  // F of the male population, record 26
    TLabeledEdit* ed_Ff;  // F of the female population, record 25

protected:
    void CompletarValores(ExecCmd::ValoresParametros& valores) override;
};

// The form, created hidden at start-up; its family button shows it.
inline TForm* frmFatoriaisInterpopulacionais = nullptr;
