#pragma once
// Readers of the data files of trials at several locations (module
// ENTRADADADOS, beside the single-location readers of EntradaDados.h).
//
// Every record of such a file starts with a location code. A reader makes
// four passes over the records, taking in every pass only the records that
// the zero filter accepts; the first reads the file and keeps its records,
// the others take them from memory:
//   pass 1  counts the records and sizes provisional code lists;
//   pass 2  counts the distinct codes of every level column (the sizing step
//           and DADOS::ALOCAR follow, then every table is cleared);
//   pass 3  numbers the locations in order of first appearance and counts the
//           records of each, so that each location gets one run of slots;
//   pass 4  registers every level, binds every block (and, in four layouts,
//           every factor-4 level) to the location of its first record, puts
//           every record in the next slot of its location and enters its
//           genetic units in their location-by-family cells.
//
// The records of location l occupy the slots 1 + (records of locations
// 1..l-1) to (records of locations 1..l), in file order within a location;
// INDIVIDUOLOCALFAM(i) holds the location of slot i (also for a record
// without family).
//
// Location-by-family cells: every genetic unit f that has records at location
// l owns one cell there. FAMILIALOCAL(f, l) is its position among the units of
// l (1..LOCALFAMILIAS(l), in the order the units first appear at l, a record's
// father before its family), 0 when f has no record at l. The cell number is
// LOCALFAMILIAINI(l) + FAMILIALOCAL(f, l), from 1 to NCELULASLOCALFAMILIA, all
// cells of location 1 first, then those of location 2, and so on.
#include <string>

#include "runtime/Codigo.h"
#include "runtime/Vetor.h"

namespace ENTRADADADOS {

// Working lists of the location grouping; they live from the clearing after the
// sizing to the end of a reader (released there, empty otherwise).
inline rt::Vetor<int> LOCALINICIO;  // first slot of location l, l = 1..MAXLOCAIS
inline rt::Vetor<int> LOCALNINDIV;  // records of location l placed so far in pass 4

// Set by the first dispatch from the model's row before its reader runs: a
// record whose genotype is "0" (none) is an input error naming its line, for
// the models whose every record must carry a genotype (a genotype-by-location
// level without one would have no genotype to rank). Reset to false.
inline bool genotipoExigido = false;

// The six readers; each takes the data file name (PARAMETROS::ARQNOME) and
// either leaves the entity tables, record arrays, counts and cells filled or
// stops the run with its message in the error file.
void DADOS2LOCAL(const std::string& ARQNOME);   // location, individual, family, block, factor 4
void DADOS3LOCAL(const std::string& ARQNOME);   // ... family, block, plot, factor 4
void DADOS4LOCAL(const std::string& ARQNOME);   // ... father, family, block, plot, factor 4 (crosses)
void DADOS5LOCAL(const std::string& ARQNOME);   // ... father, family, block, plot, factor 4, factor 5
void DADOS5LOCAL1(const std::string& ARQNOME);  // ... family, block, plot, factor 4, factor 5
void DADOS6LOCAL1(const std::string& ARQNOME);  // ... family, block, plot, factors 4, 5 and 6

// Steps of the location grouping and of the cells, shared by the six readers.
// They act on the run-wide location tables (LOCAIS), FAMILIAS::FAMILIALOCAL,
// INDIVIDUOS::INDIVIDUOLOCALFAM and the cell counts.
void limparLocais();                 // after the sizing: blank locations, no cells, working lists allocated
int localRegistrar(const rt::Codigo& codigo);       // find the location, appending it when new
int contarRegistroLocal(const rt::Codigo& codigo);  // pass 3: ... and count one more record there
void calcularInicioLocais();         // after pass 3: first slot of every location
int proximoSlotLocal(int l);         // pass 4: the slot of the next record of location l
void entrarCelula(int f, int l);     // pass 4: genetic unit f has a record at location l
void numerarCelulas();               // after pass 4: LOCALFAMILIAINI, NCELULASLOCALFAMILIA, MAXCELULASLOCALFAMILIA
void liberarListasLocais();          // end of a reader: the working lists go

void resetLocal();  // back to the state at process start (the working lists released)

}  // namespace ENTRADADADOS
