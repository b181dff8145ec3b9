// Model 41: model 34 with related parents. The pedigree enters the genetic
// block through the parents' relationship inverse, which changes only the
// values of A and Va; the report is model 34's with two headings of its own:
// the parents' one blank shorter (22 characters) and that of parents and
// plants together one blank longer before "Familia" (49 characters).
#include "models/Solucao41.h"

#include "models/Solucao34.h"

namespace SOLUCAO41 {

void RESOLVER41(int unit, double FATOREFEITO) {
    SOLUCAO34::relatorio(unit, FATOREFEITO,
                         {.genitores = "  Ordem Genitor       ",
                          .sobreposicao = "  Ordem  Bloco            Familia          Árvore"});
}

}  // namespace SOLUCAO41
