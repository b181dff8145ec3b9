#pragma once
// Factor 7 is the covariate of each record. It has no table of its own: the
// values live in INDIVIDUOS::INDIVIDUOFATOR7 and CONSTANTES::NFATOR7 says
// (0 or 1) whether the run's records carry one.
#include "dados/Individuos.h"
