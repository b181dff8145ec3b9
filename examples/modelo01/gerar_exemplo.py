#!/usr/bin/env python3
"""Writes the model-1 example: a progeny trial of 30 half-sib families in
4 randomised blocks with 6 plants per plot, and its parameter file.

The trait values follow y = m + block + family + plot + plant, with normal
effects drawn from a small linear congruential generator, so the files are
the same on every machine and Python version. Re-running the script
rewrites progenies.txt and Tavoram.dad byte for byte.

    python3 gerar_exemplo.py
"""
import math

FAMILIAS, BLOCOS, PLANTAS = 30, 4, 6


class Gerador:
    """Park-Miller minimal standard generator and Box-Muller normals."""

    def __init__(self, semente):
        self.estado = semente

    def uniforme(self):
        self.estado = (self.estado * 48271) % 2147483647
        return self.estado / 2147483647.0

    def normal(self, desvio):
        u1, u2 = self.uniforme(), self.uniforme()
        return desvio * math.sqrt(-2.0 * math.log(u1)) * math.cos(2.0 * math.pi * u2)


def main():
    g = Gerador(20261216)
    media = 12.0                                               # height, m
    bloco = [g.normal(0.5) for _ in range(BLOCOS)]
    familia = [g.normal(0.8) for _ in range(FAMILIAS)]         # 1/4 of the additive variance
    linhas = ["Individuo Familia Bloco Parcela Arvore Altura DAP"]
    individuo = 0
    for b in range(BLOCOS):
        for f in range(FAMILIAS):
            parcela = g.normal(0.4)
            codigo_parcela = "P%03d" % (b * FAMILIAS + f + 1)  # plots are told apart by code alone
            for arvore in range(1, PLANTAS + 1):
                individuo += 1
                altura = media + bloco[b] + familia[f] + parcela + g.normal(2.0)
                dap = 8.0 + 0.9 * (altura - media) + g.normal(1.2)  # diameter at breast height, cm
                if g.uniforme() < 0.02:
                    altura, dap = 0.0, 0.0                     # dead plant: dropped by the reader
                linhas.append("%d F%02d B%d %s %d %.2f %.1f"
                              % (individuo, f + 1, b + 1, codigo_parcela, arvore, altura, dap))
    with open("progenies.txt", "w", newline="\n") as saida:
        saida.write("\n".join(linhas) + "\n")

    parametros = [
        "progenies.txt",  # 1: data file, relative to the folder the engine runs in
        "  1",            # 2: model 1
        "N",              # 3: zeros are missing plants, not data
        "R",              # 4: REML
        "  2",            # 5: two traits per record
        "  1",            # 6: analyse the first (height)
        "0.40",           # 7: starting h2
        "0.10",           # 8: starting c2 (plots)
        "0.00", "0.00", "0.00", "0.00",  # 9-12
        "0.00",           # 13: selfing rate
        "0.00", "0.00",   # 14-15
        "D  1.00E-0005",  # 16: deviance criterion, tolerance
        "0.00",           # 17
        "0.00", "0.00", "0.00", "0.00",  # 18-21
        " ",              # 22: no pedigree
        "N",              # 23: no heterogeneous-variance run
        "0.000",          # 24: acceleration
        "0.00", "0.00",   # 25-26
    ]
    assert len(parametros) == 26
    with open("Tavoram.dad", "w", newline="\n") as saida:
        saida.write("\n".join(parametros) + "\n")


if __name__ == "__main__":
    main()
