#pragma once
// Creation of every window of the program, hidden, in a fixed order: the
// main window first (its FormCreate sets the shared run settings before any
// analysis form exists), then the analysis forms, each into the reference
// its family button shows.
#include "Componentes.h"

void CriarJanelas(TApplication& programa);
