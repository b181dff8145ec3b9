// Entry of the engine executable: everything lives in the run control.
#include "Tavoram_W.h"

int main(int argc, char** argv) { return TAVORAM::executar(argc, argv); }
