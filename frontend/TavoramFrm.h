#pragma once
// The main window: one button per analysis family, each showing its form
// (the families and their buttons are the rows of FamiliasAnalise.cpp), and
// the two convergence settings every run sends to the engine.
#include <QPointer>
#include <vector>

#include "Componentes.h"

struct FamiliaAnalise;

class TfrmTavoram : public TForm {
    Q_OBJECT
public:
    TfrmTavoram();

    TToolBar* tbFerramentas;
    TBitBtn* bbSair;
    TPanel* pnlInformacao;
    TPanel* pnlProcedimentos;
    QLabel* lbProcedimentos;
    TRadioGroup* rgErro;
    TGroupBox* gbFatorAceleracao;
    TEdit* edFatorAceleracaoConvergencia;

    void FormCreate();
    void FormActivate();
    void rgErroClick();
    void edFatorAceleracaoConvergenciaExit();
    // The check of the acceleration factor (the handler above): a valid factor
    // becomes the one in force and true is returned; otherwise the message
    // is shown, the factor in force goes back into the edit and false is
    // returned. Every run checks the edit this way before it starts.
    bool FatorAceleracaoAceito();
    // Closes the main window, which ends the program, once the user agreed
    // when a run is under way or a form holds choices not yet run.
    void bbSairClick();
    // The question asked before the program closes; true when it may close.
    bool ConfirmarSaida();

    // The family buttons, one per row of the family table and in its order:
    // the left column from the top, then the right column.
    const std::vector<TBitBtn*>& BotoesFamilias() const { return botoesFamilias; }
    // The family button of that name (bbIndiceSelecao), or nullptr.
    TBitBtn* BotaoFamilia(const QString& nome) const;
    // The click of a family button: checks the acceleration factor, then
    // shows the family's form, whatever the check found. A form opened for
    // the first time while another is on screen opens down and to the right
    // of the last one shown, so neither hides the other's title.
    void MostrarFormulario(const FamiliaAnalise& familia);
    // How far a form opens from the last one shown, across and down.
    static constexpr int DESLOCAMENTOFORMULARIO = 32;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<TBitBtn*> botoesFamilias;
    std::vector<QPointer<TForm>> formulariosMostrados;  // forms shown so far, the last shown at the end
};

inline TfrmTavoram* frmTavoram = nullptr;
