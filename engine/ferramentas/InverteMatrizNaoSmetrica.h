#pragma once
// Dense in-place inverse of a general square matrix (symmetry is not
// assumed), used by the genetic-divergence analysis to invert the trait
// correlation matrix for the Mahalanobis distances.
//
// A Gauss-Jordan sweep down the diagonal without row or column exchanges:
// for each pivot I = 1..N in turn, a pivot whose magnitude is below
// 1.0E-30 (the single-precision literal widened to double) stops the sweep
// with ERRO = 12; otherwise A(I,I) becomes -1/pivot, column I is scaled by
// it, every element off row and column I gains A(J,I) x A(I,K), and row I is
// scaled last; after the last pivot the whole block is negated and holds the
// inverse. The routine therefore succeeds exactly when every leading
// principal pivot reaches the threshold in magnitude: a positive definite
// matrix passes, an invertible matrix that needs an exchange (a zero
// leading element) fails. A pivot that is not a number passes the test.
//
// This is not FATORACAO::INVERSA, the symmetric inverse of the relationship
// matrices: that one mirrors row I from column I, tests the signed pivot and
// has its own threshold (1.0E-20). Each keeps the results its callers print.
//
// A is stored by columns with leading dimension LD (element (r, c) at
// A[(c-1) LD + (r-1)]); only the leading N x N block is read and written.
// ERRO is written only on failure (the caller sets it to 0 before); on
// failure A holds the partly swept block and must not be used. N <= 0 does
// nothing. No work storage, no state between calls.
void INVERTEMATRIZNAOSMETRICA(int LD, int N, double* A, int& ERRO);
