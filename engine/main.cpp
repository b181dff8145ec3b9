// Entry of the engine executable: everything lives in the run control.
#include "Tavoram_W.h"
#include "runtime/Memoria.h"

int main(int argc, char** argv) {
    rt::prepararMemoria();
    return TAVORAM::executar(argc, argv);
}
