#pragma once
// Eigen-decomposition front of the second-stage analyses: all eigenvalues
// and eigenvectors of a real symmetric matrix, from the largest eigenvalue
// to the smallest, with a record of the decomposition in the eigen file.
//
// The numerical work is LAPACK's symmetric eigensolver (dsyev) on a working
// copy of the matrix; it returns the eigenvalues in ascending order with
// orthonormal eigenvectors, and this front reverses that order so that
// AUTOVALORES(k) is the k-th largest eigenvalue and row k of AUTOVETORES,
// elements (k, 1..NDIM), its unit eigenvector. The solver's completion code
// is not examined: what it leaves is reordered and written.
//
// Sign rule: an eigenvector is fixed only up to its sign, and the solver's
// choice may differ between builds of the library. Each vector is turned so
// that its first element of largest magnitude is positive, magnitudes that
// agree to one part in 10^8 counting as equal (so that (0.7071, -0.7071)
// keeps its first element positive whatever the last bits say). Results and
// the eigen file are thus the same on every build.
//
// Arguments: MAXDIM, the row dimension of MATRIZ (MAXDIM x MAXDIM, by
// columns), AUTOVALORES (MAXDIM) and AUTOVETORES (MAXDIM x MAXDIM, by
// columns); NDIM, the order of the matrix, 1..MAXDIM; MATRIZ, whose leading
// NDIM x NDIM block is the symmetric matrix (left unchanged); NOMEARQ, the
// name the eigen file's suffix is appended to (the data file's name).
// AUTOVALORES(NDIM+1..MAXDIM) and every element of AUTOVETORES outside the
// leading block are 0 on return.
//
// The eigen file <NOMEARQ without trailing blanks>_Autov.Dad (unit 9991,
// created anew at every call; read by nothing in the system): NDIM (I4);
// each row of the matrix as one value group; two empty lines and
// "Autovalores"; the eigenvalues, largest first, as one group; two empty
// lines and "Autovetores"; each eigenvector (row k of AUTOVETORES) as one
// group. A value group is (20F15.7): 20 values a line, a longer group going
// on in further lines. A name that would overwrite an input of the run or is
// longer than 255 characters stops the run (PARAMETROS::conferirSaida).
//
// The first caller is the principal-components analysis of model 103: its
// correlation matrix (MAXDIM 99, NDIM its number of traits), then
// AUTOVALOR(k) and AUTOVETOR(k, j), the weight of trait j in component k.
#include <string>

inline constexpr int ARQAUTOVALORES = 9991;  // unit of the eigen file while it is written

void AUTOVALORESVETORES(int MAXDIM, int NDIM, const double* MATRIZ, double* AUTOVALORES, double* AUTOVETORES,
                        const std::string& NOMEARQ);
