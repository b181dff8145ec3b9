#pragma once
// The columns a model's data file must hold, in order, named for the user:
// what the front end adds to the engine's message about a record with too
// few fields. The model's data reader is taken from the engine's own
// catalogue, so the list always follows what the engine reads.
#include <QString>
#include <QStringList>

namespace ColunasModelo {

// The columns of a record of that model's data file, in order: the level
// codes, the tree number, the covariate when the reader has one, then one
// column per trait ("variável 1" to "variável n"). Empty for a model without
// a mixed-model data reader (the single-tool analyses, 149, 150) or outside
// 1 to 200.
QStringList Colunas(int modelo, int numVariaveis);

// One sentence naming those columns, to show beside a message about a short
// record; empty when the model has no data reader.
QString Descricao(int modelo, int numVariaveis);

}  // namespace ColunasModelo
