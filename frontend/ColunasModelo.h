#pragma once
// The columns a model's data file must hold, in order, named for the user
// as the model uses them: shown under the data file's name in the forms and
// added to the engine's message about a line of the data file it could not
// take. The model's data reader is taken from the engine's own catalogue, so
// the list always follows what the engine reads; what each column means in
// the model (plots in one, incomplete blocks or genotype-by-location cells in
// another, father and mother in a diallel) is a table of this module.
#include <QString>
#include <QStringList>

namespace ColunasModelo {

// The columns of a record of that model's data file, in order: the level
// codes, the tree number (each named as the model uses it), the covariate
// when the reader has one, then one column per trait ("variável 1" to
// "variável n"). Empty for a model without a mixed-model data reader (the
// single-tool analyses, 149, 150) or outside the catalogue.
QStringList Colunas(int modelo, int numVariaveis);

// The code and tree columns as the reader names them, whatever the model.
QStringList ColunasDoLeitor(int modelo);
// The model's own names of those columns (empty: the model has none and
// shows the reader's).
QStringList NomesDoModelo(int modelo);

// One sentence naming those columns, to show beside a message about a short
// record; empty when the model has no data reader.
QString Descricao(int modelo, int numVariaveis);

}  // namespace ColunasModelo
