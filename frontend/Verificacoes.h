#pragma once
// What the forms find out before a run from the files the user named, so
// that a run the engine would refuse, or one whose report would carry a
// warning the user can avoid, is stopped with words about the form's own
// fields; and the engine's texts that quote parameter-file records, put in
// the words of the form that sent them.
#include <QString>

#include <map>

#include "ExecCmd.h"

namespace Verificacoes {

// The trait columns of a data file for a model: the header line and the
// first record (the first non-blank line after it) must hold the same number
// of fields, separated as the engine separates them; that number less the
// columns the model reads before its traits (ColunasModelo) is the count, when
// it lies between 1 and 20. 0 when the file cannot be read, has no record, or
// its header and first record disagree (a decimal comma or a header name
// with blanks: the file itself does not say how many traits it has).
struct VariaveisArquivo {
    int variaveis = 0;  // trait columns; 0 when unknown
    int campos = 0;     // fields of the header and of the first record
    int codigos = 0;    // the model's columns before the traits
    int linhaRegistro = 0;  // line number of the first record
};
VariaveisArquivo VariaveisDoArquivo(const QString& arquivo, int modelo);

// Empty when the trait count typed agrees with the data file (or the file
// does not tell its count); otherwise a message naming the field `campo`,
// the file's columns and the count to give.
QString VerificarNumVariaveis(const QString& arquivo, int modelo, int numVariaveis, const QString& campo);

// Empty when the model reads no pedigree, or the pedigree file is named and
// is a file; otherwise a message naming the field `campo`.
QString VerificarPedigree(int modelo, const QString& arquivoPedigree, const QString& campo);

// Where a form gets its values: record number -> the field's label.
using CamposRegistros = std::map<int, QString>;

// The engine's text with every parameter-file record it quotes named by the
// form's field that fills it ("registro 5 do arquivo de parâmetros" becomes
// the field "Número de Variáveis", 'informe "S" no registro 3' asks to mark
// "Sim" in "Considerar Zeros"). Records the form has no field for, and every
// text when `campos` is empty (a run not sent from a form), stay as they are.
QString NomearCampos(const QString& texto, const CamposRegistros& campos);

// Empty when the engine's parameter read takes the run's values for its
// model; otherwise its refusal, by the engine's own rules
// (PARAMETROS::valoresConferir on the values as the parameter file carries
// them, five decimals), with the records at fault named by the form's
// fields in `campos` (NomearCampos).
QString VerificarValores(const ExecCmd::ValoresParametros& v, const CamposRegistros& campos);

}  // namespace Verificacoes
