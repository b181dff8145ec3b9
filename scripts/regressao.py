#!/usr/bin/env python3
"""Runs an engine build over one generated trial per model and keeps every
output, so that two builds can be compared file by file.

    python3 scripts/regressao.py <Tavoram_W> <output folder> [model ...]
    diff -r <folder of build A> <folder of build B>
    python3 scripts/regressao.py --gerar <folder> <model>

--gerar writes one model's trial (data file and any pedigree, .Fam or
auxiliary input) and its parameter file Tavoram.dad (REML) into the folder,
runs nothing, and prints the data file's name on the first line and the
console answers the run reads from standard input, one a line, after it.

For every model 1..200 (or the ones named) and both methods (REML "R" and
given proportions "B"), a small trial is written in the layout of the
model's data reader (the reader is found from the catalogue source,
engine/Despacho.cpp), with a pedigree file for the pedigree models, and the
engine runs in that folder with standard input closed. Kept per run: every
file the engine wrote, its console output (console.txt) and its exit status
(status.txt). The report lines "Data :" and "Hora :" are blanked, so two runs
of one build compare equal.

A refactoring that must not change any result leaves the two folders equal.
The trials are generated from a fixed seed: the same on every machine.
"""
import math
import os
import re
import shutil
import subprocess
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Code columns of each reader, in file order; the tree number, the covariate
# (readers ending in FATOR7) and the traits follow.
COLUNAS = {
    "DADOS2": "ind fam bloco",
    "DADOS3": "ind fam bloco parcela",
    "DADOS4": "ind fam bloco parcela f4",
    "DADOS5": "ind fam bloco parcela f4 f5",
    "DADOS6": "ind fam bloco parcela f4 f5 f6",
    "DADOSFAMILIABLOCOFATOR4": "ind fam bloco f4",
    "DADOS3A": "ind pai fam bloco parcela",
    "DADOS4A": "ind pai fam bloco parcela f4",
    "DADOS5A": "ind pai fam bloco parcela f4 f5",
    "DADOS2LOCAL": "local ind fam bloco f4",
    "DADOS3LOCAL": "local ind fam bloco parcela f4",
    "DADOS4LOCAL": "local ind pai fam bloco parcela f4",
    "DADOS5LOCAL": "local ind pai fam bloco parcela f4 f5",
    "DADOS5LOCAL1": "local ind fam bloco parcela f4 f5",
    "DADOS6LOCAL1": "local ind fam bloco parcela f4 f5 f6",
}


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


def catalogo():
    """Model number -> (reader name or None, pedigree step) from the catalogue source."""
    texto = open(os.path.join(RAIZ, "engine", "Despacho.cpp"), encoding="utf-8").read()
    modelos = {}
    for m in re.finditer(r"/\*\s*(\d+)\s*\*/\s*\{([^\n]*)", texto):
        numero, linha = int(m.group(1)), m.group(2)
        leitor = re.search(r"E::(\w+)", linha)
        pedigree = re.search(r"\b(SemPedigree|Leitura|A0D|A1D|A0|Completa)\b", linha)
        modelos[numero] = (leitor.group(1) if leitor else None, pedigree.group(1) if pedigree else "SemPedigree")
    return modelos


def dados(leitor, g):
    """Header and records of a small trial in the reader's layout."""
    base = leitor.replace("FATOR7", "")
    covariavel = leitor.endswith("FATOR7")
    colunas = COLUNAS[base].split()
    locais = 2 if "local" in colunas else 1
    familias, blocos, plantas = 8, 3, 2
    cabecalho = [c.capitalize() for c in colunas] + ["Arvore"] + (["Cov"] if covariavel else []) + ["Y1", "Y2"]
    linhas = [" ".join(cabecalho)]
    efeito_fam = [g.normal(1.0) for _ in range(familias + 4)]
    individuo = 0
    for l in range(1, locais + 1):
        for b in range(1, blocos + 1):
            for f in range(1, familias + 1):
                # Parents of a cross: the family is the mother, the father one of four males.
                pai = (f % 4) + 1
                parcela = g.normal(0.5)
                for a in range(1, plantas + 1):
                    individuo += 1
                    cov = 5.0 + g.normal(1.0)
                    y = 10.0 + 0.3 * b + 0.5 * l + efeito_fam[f] + parcela + 0.2 * cov + g.normal(1.0)
                    valores = {
                        "local": "L%d" % l,
                        "ind": "I%04d" % individuo,
                        "pai": "M%d" % pai,
                        "fam": "F%02d" % f,
                        "bloco": "L%dB%d" % (l, b),
                        "parcela": "L%dB%dP%02d" % (l, b, f),
                        "f4": ("C%d_%02d" % (pai, f)) if "pai" in colunas else ("L%dG%d" % (l, (f - 1) // 2 + 1)),
                        "f5": "L%dH%d" % (l, (f - 1) % 2 + 1),
                        "f6": "L%dQ%d" % (l, b),
                    }
                    campos = [valores[c] for c in colunas] + [str(a)]
                    if covariavel:
                        campos.append("%.3f" % cov)
                    campos += ["%.3f" % y, "%.3f" % (0.5 * y + g.normal(0.5))]
                    linhas.append(" ".join(campos))
    return "\n".join(linhas) + "\n"


def pedigree():
    """Half sibs of two founders and full sibs of the four males."""
    linhas = ["Membro Pai Mae", "G1 0 0", "G2 0 0"]
    for m in range(1, 5):
        linhas.append("M%d G%d 0" % (m, (m - 1) % 2 + 1))
    for f in range(1, 13):
        linhas.append("F%02d G%d 0" % (f, (f - 1) % 2 + 1))
    return "\n".join(linhas) + "\n"


def parametros(modelo, metodo, ped, dominancia=False):
    # With dominance record 14 is h2g, h2 plus the dominance share: at least h2.
    registros = [
        "ensaio.txt", "%3d" % modelo, "N", metodo, "  2", "  1",
        "0.40", "0.10", "0.05", "0.05", "0.05", "0.05", "0.20", "0.50" if dominancia else "0.10", "0.05",
        "D  1.00E-0005", "10.00", "0.00", "0.00", "0.00", "0.00",
        "pedigree.txt" if ped else " ", "N", "0.000", "0.00", "0.00",
    ]
    return "\n".join(registros) + "\n"


def limpar(caminho):
    """Blanks the date and time of a report so two runs compare equal."""
    try:
        texto = open(caminho, encoding="utf-8", errors="surrogateescape").read()
    except OSError:
        return
    novo = re.sub(r"^(Data|Hora) : .*$", r"\1 : -", texto, flags=re.M)
    if novo != texto:
        open(caminho, "w", encoding="utf-8", errors="surrogateescape", newline="\n").write(novo)


def executar(motor, pasta):
    with open(os.path.join(pasta, "console.txt"), "wb") as console:
        try:
            r = subprocess.run([motor, "Tavoram.dad"], cwd=pasta, stdin=subprocess.DEVNULL,
                               stdout=console, stderr=subprocess.STDOUT, timeout=300)
            status = r.returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
    open(os.path.join(pasta, "status.txt"), "w").write("%s\n" % status)
    for nome in os.listdir(pasta):
        limpar(os.path.join(pasta, nome))


def gerar(pasta, modelo, metodo="R", modelos=None):
    """Writes model `modelo`'s trial and its parameter file Tavoram.dad into
    `pasta`; returns the data file's name and the console answers the run
    reads from standard input (none for most models)."""
    modelos = modelos or catalogo()
    leitor, ped = modelos.get(modelo, (None, "SemPedigree"))
    os.makedirs(pasta, exist_ok=True)
    g = Gerador(20261217 + modelo)
    if leitor:
        open(os.path.join(pasta, "ensaio.txt"), "w", newline="\n").write(dados(leitor, g))
    else:
        open(os.path.join(pasta, "ensaio.txt"), "w", newline="\n").write("Y1 Y2\n1 2\n3 4\n")
    if ped != "SemPedigree":
        open(os.path.join(pasta, "pedigree.txt"), "w", newline="\n").write(pedigree())
    open(os.path.join(pasta, "Tavoram.dad"), "w", newline="\n").write(
        parametros(modelo, metodo, ped != "SemPedigree", ped in ("A0D", "A1D")))
    return "ensaio.txt", []


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--gerar":
        nome, respostas = gerar(os.path.abspath(sys.argv[2]), int(sys.argv[3]))
        print(nome)
        for r in respostas:
            print(r)
        return 0
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    motor, saida = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    pedidos = [int(a) for a in sys.argv[3:]] or list(range(1, 201))
    modelos = catalogo()
    os.makedirs(saida, exist_ok=True)
    for modelo in pedidos:
        for metodo in ("R", "B"):
            pasta = os.path.join(saida, "m%03d_%s" % (modelo, metodo))
            shutil.rmtree(pasta, ignore_errors=True)
            gerar(pasta, modelo, metodo, modelos)
            executar(motor, pasta)
    return 0


if __name__ == "__main__":
    sys.exit(main())
