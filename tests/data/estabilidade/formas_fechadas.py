#!/usr/bin/env python3
"""Checks the closed forms that tests/test_estabilidade_execucao.cpp uses for the
balanced trial at two locations (4 genotypes, 2 blocks per location, 2 plants
per plot): the ANOVA estimates from the expected mean squares, and the BLUPs
of the genotypes, of the genotype-by-location cells and of the blocks, against
a direct solution of the mixed-model equations at those components.

    g(i)   = sg / VG (mi - m),   VG = sg + sgl/L + sp/(L B) + se/(L B n)
    ge(ij) = sgl / VGL (mij - mi - mj + m) + (sgl/L) / VG (mi - m),
             VGL = sgl + sp/B + se/(B n)
    block  = the block's mean

Run with python3 (no packages needed); it prints the largest difference.
"""
from fractions import Fraction as Fr

G, L, B, n = 4, 2, 2, 2
Y = [[[[15, 15], [18, 18]], [[21, 21], [25, 26]]],
     [[[8, 8], [7, 9]], [[21, 21], [20, 21]]],
     [[[13, 11], [12, 13]], [[20, 20], [21, 21]]],
     [[[9, 9], [9, 10]], [[16, 18], [17, 19]]]]


def media(vals):
    vals = list(vals)
    return Fr(sum(vals)) / len(vals)


R = range
m = media(Y[i][j][b][k] for i in R(G) for j in R(L) for b in R(B) for k in R(n))
mi = [media(Y[i][j][b][k] for j in R(L) for b in R(B) for k in R(n)) for i in R(G)]
mj = [media(Y[i][j][b][k] for i in R(G) for b in R(B) for k in R(n)) for j in R(L)]
mjb = [[media(Y[i][j][b][k] for i in R(G) for k in R(n)) for b in R(B)] for j in R(L)]
mij = [[media(Y[i][j][b][k] for b in R(B) for k in R(n)) for j in R(L)] for i in R(G)]
mijb = [[[media(Y[i][j][b]) for b in R(B)] for j in R(L)] for i in R(G)]
ssg = sum(L * B * n * (mi[i] - m) ** 2 for i in R(G))
ssgl = sum(B * n * (mij[i][j] - mi[i] - mj[j] + m) ** 2 for i in R(G) for j in R(L))
ssp = sum(n * (mijb[i][j][b] - mij[i][j] - mjb[j][b] + mj[j]) ** 2 for i in R(G) for j in R(L) for b in R(B))
ssw = sum((Y[i][j][b][k] - mijb[i][j][b]) ** 2 for i in R(G) for j in R(L) for b in R(B) for k in R(n))
msg, msgl = ssg / (G - 1), ssgl / ((G - 1) * (L - 1))
msp, msw = ssp / (L * (B - 1) * (G - 1)), ssw / (G * L * B * (n - 1))
se, sp, sgl, sg = msw, (msp - msw) / n, (msgl - msp) / (n * B), (msg - msgl) / (n * B * L)
print("sg", float(sg), "sgl", float(sgl), "sp", float(sp), "se", float(se))

# Mixed-model equations: blocks (fixed), genotypes, cells, plots (random).
nb, ng, ngl, npl = L * B, G, G * L, G * L * B
N = nb + ng + ngl + npl
col_b = lambda j, b: j * B + b
col_g = lambda i: nb + i
col_q = lambda i, j: nb + ng + i * L + j
col_p = lambda i, j, b: nb + ng + ngl + (i * L + j) * B + b
M = [[Fr(0)] * N for _ in R(N)]
r = [Fr(0)] * N
for i in R(G):
    for j in R(L):
        for b in R(B):
            for k in R(n):
                cols = [col_b(j, b), col_g(i), col_q(i, j), col_p(i, j, b)]
                for c1 in cols:
                    r[c1] += Y[i][j][b][k]
                    for c2 in cols:
                        M[c1][c2] += 1
for c in R(nb, nb + ng):
    M[c][c] += se / sg
for c in R(nb + ng, nb + ng + ngl):
    M[c][c] += se / sgl
for c in R(nb + ng + ngl, N):
    M[c][c] += se / sp
A = [row[:] + [r[i]] for i, row in enumerate(M)]
for c in R(N):
    p = next(k for k in R(c, N) if A[k][c] != 0)
    A[c], A[p] = A[p], A[c]
    for k in R(N):
        if k != c and A[k][c] != 0:
            f = A[k][c] / A[c][c]
            A[k] = [a - f * bv for a, bv in zip(A[k], A[c])]
x = [A[i][N] / A[i][i] for i in R(N)]

VG = sg + sgl / L + sp / (L * B) + se / (L * B * n)
VGL = sgl + sp / B + se / (B * n)
dif = 0
for i in R(G):
    dif = max(dif, abs(x[col_g(i)] - sg / VG * (mi[i] - m)))
    for j in R(L):
        fechada = sgl / VGL * (mij[i][j] - mi[i] - mj[j] + m) + (sgl / L) / VG * (mi[i] - m)
        dif = max(dif, abs(x[col_q(i, j)] - fechada))
for j in R(L):
    for b in R(B):
        dif = max(dif, abs(x[col_b(j, b)] - mjb[j][b]))
print("largest difference", float(dif))
