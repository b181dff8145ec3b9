#pragma once
// The shape of the tool forms (second-stage analyses, general statistics,
// selection optimisation, spatial autocorrelation): only the data file and
// the model are chosen. There is no parameter panel and no design; the
// engine gets one trait column, trait 1 and a tolerance of 0, and the report
// is the tool's own <base>.Res.
#include "FormularioAnalise.h"

class TfrmFerramenta : public TfrmAnalise {
    Q_OBJECT
public:
    TfrmFerramenta(const QString& nomeFormulario, const CatalogoModelos& catalogo);
    void cbModeloClick() override;
    void bbExecutarClick() override;

protected:
    // The list is filled at creation and the tool chosen stays.
    void PrimeiraAtivacao() override {}
    // Record 3 of the tool: one blank unless the form has a choice for it.
    virtual QString Registro3() const { return " "; }
    // Record 2: the model of the form's first line unless it offers a choice.
    virtual int ModeloFerramenta() const;
};
