#pragma once
// Creation of every window of the program, hidden, in a fixed order: the
// main window first (its FormCreate sets the shared run settings before any
// analysis form exists), then the analysis forms in the start-up order of the
// family table, each by its family's factory into the reference its button
// shows, its caption naming the family.
#include "Componentes.h"

void CriarJanelas(TApplication& programa);
