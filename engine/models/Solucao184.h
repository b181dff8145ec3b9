#pragma once
// Model 184: the relationship matrices of the pedigree as text files.
#include <array>
#include <string>

namespace SOLUCAO184 {

// Writes <ARQMATRIZNOME>_Matriz_A1.Txt, the inverse relationship matrix A1
// of the members as the run built it, then inverts A1 in place and writes
// <ARQMATRIZNOME>_Matriz_A.Txt, the relationship matrix A itself. Line i of
// each file is member i and its n values (E15.9). When A1 cannot be
// inverted (a pivot below 1.0E-20) the run stops with a message in the
// error file and writes no second file. The report is not touched.
void RESOLVER184(const std::string& ARQMATRIZNOME);

// The names of the two files, A1's then A's.
std::array<std::string, 2> arquivosMatrizes(const std::string& ARQMATRIZNOME);

}  // namespace SOLUCAO184
