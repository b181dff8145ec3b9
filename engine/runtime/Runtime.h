#pragma once
// The engine's run-time layer: units, formatted I/O, codes, arrays, the stop.
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Leitura.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "runtime/Vetor.h"
