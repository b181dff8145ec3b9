#pragma once
// The analysis families of the main window: one row per family button, in
// the order the buttons stand (the left column from the top, then the right
// column). The main window builds its buttons from these rows and the
// start-up creates the forms from them; nothing else lists the families.
#include <QIcon>
#include <vector>

#include "Componentes.h"
#include "TavoramFrm.h"

struct FamiliaAnalise {
    enum Coluna { esquerda, direita };

    Coluna coluna;       // the column of the procedures panel holding the button
    const char* botao;   // the button's object name (bbIndiceSelecao)
    const char* texto;   // the button's caption, UTF-8
    TForm* (*criar)();   // the form's factory
    TForm** formulario;  // the program's reference to the form, the one the button shows
    int criacao;         // the form's place in the start-up order, 1 to the number of families
    // The button's bitmap; no family button has one.
    QIcon (*glifo)() = nullptr;
    // What a click on the button runs: the main window's family handler,
    // which checks the acceleration factor and shows the form.
    void (TfrmTavoram::*clique)(const FamiliaAnalise&) = &TfrmTavoram::MostrarFormulario;

    // The caption of the family's form: the product name, then the family.
    QString Legenda() const;
};

// Every family, in button order.
const std::vector<FamiliaAnalise>& FamiliasAnalise();
