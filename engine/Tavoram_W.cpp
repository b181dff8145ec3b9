#include "Tavoram_W.h"

namespace TAVORAM {
int executar(int, char**) { return 0; }
}
