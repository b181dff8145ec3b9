// The program unit of the front end: clears what runs that are gone left in
// the temporary folder, creates every window, hidden, in a fixed
// order (the main window first, so the shared run settings exist before any
// analysis form), shows the main window maximised and runs the message loop
// until it closes.
#include <QApplication>

#include "Componentes.h"
#include "Constantes.h"
#include "ExecCmd.h"
#include "Janelas.h"
#include "TavoramFrm.h"

int main(int argc, char** argv) {
    // Inside a terminal window the program only waits for the engine.
    const int estado = ExecCmd::ExecutarNoTerminal(argc, argv);
    if (estado >= 0) return estado;

    // The exchange folders of terminal runs whose front end died with them.
    ExecCmd::RemoverPastasAbandonadas();

    QApplication aplicacao(argc, argv);
    TApplication programa;
    Application = &programa;
    programa.Title = QString::fromUtf8(NOMEPRODUTO);
    programa.Initialize();

    CriarJanelas(programa);

    frmTavoram->showMaximized();
    const int resultado = programa.Run();
    Application = nullptr;
    return resultado;
}
