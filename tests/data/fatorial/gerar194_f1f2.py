#!/usr/bin/env python3
"""The layout that tells the F1 from the F2 variance in model 194, and its
REML fit computed here apart from the engine; tests/test_fatorial_selecao.cpp
keeps the numbers as constants. Run from this folder:
    python3 gerar194_f1f2.py
It rewrites modelo194_f1f2.txt and prints the REML components from two starts.

3 x 3 factorial: parents 1 A1-A3 (family column) by parents 2 B1-B3 (plot
column), nine crosses. Every cross has an F1 plot and an F2 plot in each of
3 random blocks (factor 6), 2 plants per plot. An F1 plot names its cross
(factor 4) and "0" as its F2 population (factor 5); an F2 plot names "0" as
its cross and the cross's F2 population. The generation (F1, F2) is the
fixed column. "0" is read as a level of its column, as the engine reads it.

The fit is plain REML on the dense model (V = sum of the components times
Z Z' plus Ve I; fixed effects: the generation), maximised by average
information steps from each start, in pure Python.
"""
import math
import os
import sys

PASTA = os.path.dirname(os.path.abspath(__file__))
# The project's generator of the sweep's trials: the same normals from a seed.
sys.path.insert(0, os.path.join(PASTA, "..", "..", "..", "scripts"))
from regressao import Gerador  # noqa: E402


def ensaio(semente=2):
    g = Gerador(semente)
    a = [g.normal(1.5) for _ in range(3)]
    c = [g.normal(1.5) for _ in range(3)]
    q = [[g.normal(0.8) for _ in range(3)] for _ in range(3)]
    p = [[g.normal(1.0) for _ in range(3)] for _ in range(3)]
    u = [g.normal(0.6) for _ in range(3)]
    registros = []
    n = 0
    for b in range(3):
        for ger in ("F1", "F2"):
            for i in range(3):
                for j in range(3):
                    for k in range(2):
                        n += 1
                        y = 20.0 + (1.5 if ger == "F2" else 0.0) + a[i] + c[j] + u[b] + g.normal(0.8)
                        y += q[i][j] if ger == "F1" else p[i][j]
                        cruz = "A%dB%d" % (i + 1, j + 1) if ger == "F1" else "0"
                        pop = "0" if ger == "F1" else "F2A%dB%d" % (i + 1, j + 1)
                        registros.append(["I%03d" % n, "A%d" % (i + 1), ger, "B%d" % (j + 1), cruz, pop,
                                          "R%d" % (b + 1), str(k + 1), "%.2f" % y])
    return registros


# ---- dense linear algebra -------------------------------------------------------

def inversa(m):
    """The inverse of m and the log of its determinant's absolute value."""
    n = len(m)
    a = [list(r) + [1.0 if i == j else 0.0 for j in range(n)] for i, r in enumerate(m)]
    logdet = 0.0
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[piv] = a[piv], a[col]
        d = a[col][col]
        logdet += math.log(abs(d))
        a[col] = [x / d for x in a[col]]
        for r in range(n):
            if r != col and a[r][col] != 0.0:
                f = a[r][col]
                ar, ac = a[r], a[col]
                a[r] = [x - f * y for x, y in zip(ar, ac)]
    return [r[n:] for r in a], logdet


def avaliar(registros, theta):
    """REML log-likelihood (up to a constant), its gradient and the average
    information matrix at the components theta (five factors, then Ve)."""
    n = len(registros)
    y = [float(r[8]) for r in registros]
    fixos = sorted({r[2] for r in registros})
    nf = len(fixos)
    X = [[1.0 if r[2] == f else 0.0 for f in fixos] for r in registros]
    niveis = [[r[c] for r in registros] for c in (1, 3, 4, 5, 6)]
    V = [[(theta[5] if i == j else 0.0) + sum(theta[k] for k in range(5) if niveis[k][i] == niveis[k][j])
          for j in range(n)] for i in range(n)]
    Vi, logdetV = inversa(V)
    ViX = [[sum(Vi[i][l] * X[l][c] for l in range(n)) for c in range(nf)] for i in range(n)]
    XViX = [[sum(X[l][a] * ViX[l][b] for l in range(n)) for b in range(nf)] for a in range(nf)]
    XViXi, logdetC = inversa(XViX)
    P = [[Vi[i][j] - sum(ViX[i][a] * XViXi[a][b] * ViX[j][b] for a in range(nf) for b in range(nf))
          for j in range(n)] for i in range(n)]
    Py = [sum(P[i][j] * y[j] for j in range(n)) for i in range(n)]
    logl = -0.5 * (logdetV + logdetC + sum(a * b for a, b in zip(y, Py)))
    VkPy, tr = [], []
    for k in range(5):
        soma = {}
        for i in range(n):
            soma[niveis[k][i]] = soma.get(niveis[k][i], 0.0) + Py[i]
        VkPy.append([soma[niveis[k][i]] for i in range(n)])
        tr.append(sum(P[i][j] for i in range(n) for j in range(n) if niveis[k][i] == niveis[k][j]))
    VkPy.append(Py)
    tr.append(sum(P[i][i] for i in range(n)))
    grad = [-0.5 * tr[k] + 0.5 * sum(a * b for a, b in zip(Py, VkPy[k])) for k in range(6)]
    PVkPy = [[sum(P[i][j] * v[j] for j in range(n)) for i in range(n)] for v in VkPy]
    AI = [[0.5 * sum(a * b for a, b in zip(VkPy[k], PVkPy[l])) for l in range(6)] for k in range(6)]
    return logl, grad, AI


def reml(registros, inicio, iteracoes=100):
    """Average-information steps from `inicio`, each halved until the
    components stay positive and the likelihood does not fall."""
    theta = list(inicio)
    logl, grad, AI = avaliar(registros, theta)
    for _ in range(iteracoes):
        AIi, _ = inversa(AI)
        passo = [sum(AIi[k][l] * grad[l] for l in range(6)) for k in range(6)]
        h = 1.0
        while True:
            novo = [t + h * s for t, s in zip(theta, passo)]
            if min(novo) > 0.0:
                r = avaliar(registros, novo)
                if r[0] >= logl - 1e-12:
                    break
            h *= 0.5
            if h < 1e-12:
                return theta, logl
        theta, (logl, grad, AI) = novo, r
        if max(abs(h * s) for s in passo) < 1e-10:
            break
    return theta, logl


def main():
    registros = ensaio()
    caminho = os.path.join(PASTA, "modelo194_f1f2.txt")
    with open(caminho, "w", newline="\n") as f:
        f.write("Individuo Pai1 Geracao Pai2 F1 F2 Bloco Planta Valor\n")
        for r in registros:
            f.write(" ".join(r) + "\n")
    nomes = ("Vpai1", "Vpai2", "VF1", "VF2", "Vbloc", "Ve")
    for inicio in ((0.5, 0.5, 0.5, 0.5, 0.5, 1.0), (0.1, 2.0, 1.5, 0.05, 0.2, 0.3)):
        theta, logl = reml(registros, inicio)
        print("start", inicio, "REML log-likelihood %.10f" % logl)
        for nome, v in zip(nomes, theta):
            print("  %-6s %.9f" % (nome, v))


if __name__ == "__main__":
    main()
