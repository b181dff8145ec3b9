#pragma once
// Report of model 37: diallel, controlled-pollination progenies of unrelated
// parents in randomised complete blocks, several plants per plot, several
// locations. Models 39, 44, 46 and 200 print the same report with their own
// texts.
#include <string_view>

#include "relatorio/DialeloLocais.h"

namespace SOLUCAO37 {

// The texts in which the five reports differ:
//                 37        39        44        46        200
//   fator5        Vparc     Vbloc     Vparc     Vbloc     Vparc
//   razaoFator5   c2parc    c2bloc    c2parc    c2bloc    c2parc
//   correlacao    rgloc     rgloc     rgloc     rgloc     rgmed
//   repetibilidade  -         -         -         -       repetib. (20 characters)
//   CEC heading   26        25        26        26        26 characters
//   plant heading 48        47        48        48        48 characters
struct Textos {
    std::string_view fator5;          // the line of VARP
    std::string_view razaoFator5;     // the line of VARP / Vf
    std::string_view correlacao;      // the genetic correlation across locations (occasions)
    std::string_view repetibilidade;  // the repeatability line; empty: none
    dialeloLocais::Cabecalhos cabecalhos;
};

// Appends the report to the channel `unit` (open for writing) with the
// texts `t`, and closes it. FATOREFEITO is q, the coefficient of each
// parent's additive value (and of its cell at the location) in a plant's
// record (0.5).
void relatorio(int unit, double FATOREFEITO, const Textos& t);

// Called by the run control on the report file and again by the
// heterogeneous-variance run on its own file.
void RESOLVER37(int unit, double FATOREFEITO);

}  // namespace SOLUCAO37
