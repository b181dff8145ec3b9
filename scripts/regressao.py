#!/usr/bin/env python3
"""Runs an engine build over one generated trial per model and keeps every
output, so that two builds can be compared file by file; checks that every
model number runs to its report.

    python3 scripts/regressao.py <Tavoram_W> <output folder> [model ...]
    diff -r <folder of build A> <folder of build B>
    python3 scripts/regressao.py --verificar <Tavoram_W> <output folder> [model ...]
    python3 scripts/regressao.py --gerar <folder> <model>

For every model of the catalogue (or the ones named), a small trial is
written that meets the model's own rules: the layout of its data reader (found from the
catalogue source, engine/Despacho.cpp), the owners its row's `donos` column
gives every code column (crosses of one male and one female and of one F2
population, cells of one genotype, cross, location or block, permanent
plants of one family or cross in one plot (each plot holding two plants
measured twice where factor 4 is the plant), plots of one family or cross
(at every harvest, the same plot), clones of one progeny, members of one
clone, families of one population, the incomplete and random blocks within
their replicate or location) and its other reader rules (generation codes, treatments with
their repetitions, a 0/1 trait), with a pedigree file for the pedigree
models; the tools get the
files they read (genotypic-value files, tables, a field grid) and their
console answers. The engine runs in REML (folder m<nnn>_R) and given mode
(m<nnn>_B) and, for the models of the heterogeneous-variance run, in REML
with record 23 "S" (m<nnn>_S). Kept per run: every file the engine wrote,
its console output (console.txt) and its exit status (status.txt). The
report lines "Data :" and "Hora :" are blanked, so two runs of one build
compare equal. A refactoring that must not change any result leaves the two
folders equal. The trials are generated from a fixed seed: the same on every
machine.

--verificar runs the same sweep and exits non-zero when a run ends with an
error status, stops with "ainda não disponível" (tolerated only for the
models in PENDENTES), writes a warning to the error file (the trials are
valid, so only the warnings in AVISOS_DE_TODA_CORRIDA, written on every
run by design, pass) or writes a report without the lines it must
hold: the run control's lines for every model, sections 1 and 2 (section 1 alone for
the analysis-of-variance reports), the tools' own tables, nothing after the
run summary for the models without a report section, the genotypic-value
file, and the second report and files of the heterogeneous-variance run.

--gerar writes one model's trial (data file and any pedigree, .Fam or
auxiliary input) and its parameter file Tavoram.dad (REML) into the folder,
runs nothing, and prints the data file's name on the first line and the
console answers the run reads from standard input, one a line, after it.
"""
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGO = os.path.join(RAIZ, "engine", "Despacho.cpp")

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


class Linha:
    """What the trial generator needs of a model's catalogue row."""

    def __init__(self, leitor, pedigree, fatos, segunda, relatorio, argumentos="Nenhum", donos=None):
        self.leitor = leitor        # reader name, None for the tools and the models without data
        self.pedigree = pedigree    # pedigree steps
        self.fatos = fatos          # set of the row's fact names
        self.segunda = segunda      # steps of its heterogeneous-variance run: Solucao, Relatorio, Fam
        self.relatorio = relatorio  # the model has a report routine named in its row
        self.argumentos = argumentos  # the report's argument list (Nenhum: no report routine)
        self.donos = donos or {}    # {code column: (kind, owners' columns)}, the row's `donos` column


FATOS = ("Fam", "SemInteracaoLocal", "Dialelo", "ParcelaFixa", "TipoIndice", "H2Autofecundacao",
         "GenotipoExigido", "TaxaAutofecundacao", "CruzamentoDosPais", "ZeroUm", "RepeticoesNaFamilia",
         "CombinacaoPlantaPatogeno", "ParcelaNaoEParcela", "ProporcaoRegistro25", "ProporcaoRegistro26", "Geracoes",
         "MatrizesParentesco", "Fator5NoLocal")

# The `donos` column: each code column's decision as (kind, owners), the
# kind the name of its maker in the catalogue source (Proprio, celula,
# individuo, Cruzamento, blocoIncompleto, ...) and the owners the columns
# named in it.
COLUNAS_DONO = {"Individuo": "ind", "Pai": "pai", "Familia": "fam", "Bloco": "bloco", "Parcela": "parcela",
                "Fator4": "f4", "Fator5": "f5", "Fator6": "f6", "Local": "local"}


def partes(expressao, separador):
    """The parts of `expressao` between `separador`s outside brackets."""
    r, nivel, inicio = [], 0, 0
    for i, c in enumerate(expressao):
        nivel += c in "({" and 1 or c in ")}" and -1 or 0
        if c == separador and nivel == 0:
            r.append(expressao[inicio:i].strip())
            inicio = i + 1
    r.append(expressao[inicio:].strip())
    return r


def decisao(texto, constantes):
    """A Dono expression -> (kind, owners)."""
    texto = texto.strip()
    if texto in constantes:
        return constantes[texto]
    m = re.match(r"(\w+)\((.*)\)$", texto, re.S)
    if not m:
        return (texto, ())
    nome, args = m.group(1), m.group(2)
    if nome == "proprio":
        return ("Proprio", ())
    if nome == "semParcela":
        # A permanent plant no level of the plot column holds: its decision
        # is the first argument's, the reason follows it.
        return decisao(partes(args, ",")[0], constantes)
    if nome == "de":
        partes_ = [a.strip() for a in partes(args, ",")]
        return (partes_[0].replace("Nivel::", ""), tuple(COLUNAS_DONO[a] for a in partes_[1:] if a in COLUNAS_DONO))
    return (nome, tuple(COLUNAS_DONO[a.strip()] for a in partes(args, ",") if a.strip() in COLUNAS_DONO))


def donos_do_catalogo(texto):
    """The named Dono constants and Donos sets of the catalogue source, and a
    function reading a row's `donos` expression into {column: (kind, owners)}."""
    constantes = {}
    for m in re.finditer(r"constexpr Dono (\w+)\s*(?:\{([^}]*)\}|=\s*([^;]*));", texto):
        nome, chaves, valor = m.group(1), m.group(2), m.group(3)
        constantes[nome] = ("Proprio", ()) if chaves is not None else decisao(valor, constantes)
    conjuntos = {"Donos{}": {}, "{}": {}}

    def ler(expressao):
        r = {}
        for termo in partes(expressao, "|"):
            if termo in conjuntos:
                r.update(conjuntos[termo])
                continue
            m = re.match(r"(\w+)\((.*)\)$", termo, re.S)
            if not m:
                raise CatalogoIlegivel("the donos term '%s' is neither a named set (%s) nor column(decision)"
                                       % (termo, ", ".join(sorted(c for c in conjuntos if c.isidentifier()))))
            r[m.group(1)] = decisao(m.group(2), constantes)
        return r

    for m in re.finditer(r"constexpr Donos (\w+)\s*=\s*([^;]*);", texto):
        conjuntos[m.group(1)] = ler(m.group(2))
    return ler


# The reader rules the trial generator follows, by the names the catalogue's
# tie facts had before they became the `donos` column: {name: (column, kind,
# owners)}.
VINCULOS = {
    "CelulaDoGenotipo": ("f4", "celula", ("fam",)),
    "CelulaDoGenotipoFator5": ("f5", "celula", ("fam",)),
    "CelulaDoGenotipoParcela": ("parcela", "celula", ("fam",)),
    "CelulaDoCruzamento": ("parcela", "celula", ("f4",)),
    "CelulaDoCruzamentoFator5": ("f5", "celula", ("f4",)),
    "Fator4Permanente": ("f4", "individuo", ("fam",)),
    "Fator5Permanente": ("f5", "individuo", ("fam",)),
    "Fator6Permanente": ("f6", "individuo", ("fam",)),
    "ParcelaPermanente": ("parcela", "individuo", ("fam",)),
    "Fator5PermanenteDoCruzamento": ("f5", "individuo", ("f4",)),
    "PopulacaoDoCruzamento": ("f4", "Cruzamento", ("fam", "parcela", "f5")),
    "ParcelaNaCelula": ("parcela", "ParcelaNaCelula", ("fam", "bloco")),
    "FamiliaNaPopulacao": ("fam", "populacao", ("f4",)),
    "BlocoIncompletoParcela": ("parcela", "blocoIncompleto", ("bloco",)),
    "BlocoIncompletoFator4": ("f4", "blocoIncompleto", ("bloco",)),
    "BlocoIncompletoFator5": ("f5", "blocoIncompleto", ("bloco",)),
    "BlocoIncompletoFator6": ("f6", "blocoIncompleto", ("bloco",)),
}


def vinculos(donos):
    """The tie names a row's decisions hold (a cell of a genotype at a
    location counts as a cell of the genotype; a permanent plant is named by
    its family or cross, whatever else holds it)."""
    r = set()
    for nome, (coluna, tipo, de) in VINCULOS.items():
        d = donos.get(coluna)
        if not d or d[0] != tipo:
            continue
        if tipo == "individuo":
            donos_ = d[1][:1]
        else:
            donos_ = tuple(x for x in d[1] if tipo != "celula" or x != "local")
        if donos_ == de:
            r.add(nome)
    return r


class CatalogoIlegivel(Exception):
    """The catalogue source holds something the trial generator cannot read."""


# How the generator reads the catalogue source; a row it cannot read stops
# the sweep with this rule and the row's number.
FORMA_DO_CATALOGO = ("the rows of 'constexpr Modelo catalogo[] = {...}' are numbered 0, 1, 2, ... in order, "
                     "each written '/* n */ {par, E::LEITOR, donos, pedigree, {argumentos, SOLUCAOnn::RESOLVERnn}, "
                     "fatos, segunda},' (the trailing columns may be left out; a row may span lines)")
PARES = ("SemPar", "P4", "P2", "P1")


def fim_do_grupo(texto, abre):
    """The index just past the brace group opening at texto[abre]; -1 when
    it does not close."""
    nivel = 0
    for i in range(abre, len(texto)):
        if texto[i] == "{":
            nivel += 1
        elif texto[i] == "}":
            nivel -= 1
            if nivel == 0:
                return i + 1
    return -1


def linhas_do_catalogo(texto):
    """[(model number, the row's columns as one line)] of the catalogue
    source, in order; a row that breaks FORMA_DO_CATALOGO raises
    CatalogoIlegivel naming it."""
    m = re.search(r"constexpr\s+Modelo\s+catalogo\s*\[[^\]]*\]\s*=\s*\{", texto)
    if not m:
        raise CatalogoIlegivel("no 'constexpr Modelo catalogo[] = {' found")
    fim = fim_do_grupo(texto, m.end() - 1)
    if fim < 0:
        raise CatalogoIlegivel("the catalogue's braces do not close")
    corpo = re.sub(r"//[^\n]*", "", texto[m.end():fim - 1])
    linhas, i = [], 0
    while True:
        rotulo = re.compile(r"[\s,]*(/\*\s*(\d+)\s*\*/\s*)?").match(corpo, i)
        i = rotulo.end()
        if i == len(corpo):
            return linhas
        anterior = "after row %d" % linhas[-1][0] if linhas else "before the first row"
        if not rotulo.group(1):
            raise CatalogoIlegivel("%s: '%s' where a row's '/* n */' number is due" % (anterior, corpo[i:i + 40]))
        numero = int(rotulo.group(2))
        if numero != len(linhas):
            raise CatalogoIlegivel("row %d stands where row %d is due (%s)" % (numero, len(linhas), anterior))
        if corpo[i] != "{":
            raise CatalogoIlegivel("row %d: '%s' where the row's '{' is due" % (numero, corpo[i:i + 40]))
        fecha = fim_do_grupo(corpo, i)
        if fecha < 0:
            raise CatalogoIlegivel("row %d: its braces do not close" % numero)
        linhas.append((numero, " ".join(corpo[i + 1:fecha - 1].split())))
        i = fecha


def ler_linha(linha, ler_donos):
    """One row's columns (as linhas_do_catalogo gives them) -> its Linha."""
    colunas = partes(linha, ",") if linha else []
    if colunas and colunas[0] not in PARES:
        raise CatalogoIlegivel("'%s' where the coefficient pair (%s) is due" % (colunas[0], ", ".join(PARES)))
    leitor = re.search(r"E::(\w+)", linha)
    if leitor and leitor.group(1).replace("FATOR7", "") not in COLUNAS:
        raise CatalogoIlegivel("the reader %s has no column layout in COLUNAS" % leitor.group(1))
    if leitor and len(colunas) < 4:
        raise CatalogoIlegivel("a row with a reader has its donos and pedigree columns after it")
    pedigree = re.search(r"\b(SemPedigree|Leitura|A0D|A1D|A0|Completa)\b", linha)
    donos = ler_donos(colunas[2]) if leitor else {}
    linha = ",".join(colunas[:2] + colunas[3:])  # the row without its donos column
    resto = re.sub(r"\{[^{}]*\}", "", linha)  # ... and without its report column's braces
    fatos = {f for f in FATOS if re.search(r"\b%s\b" % f, resto)} | vinculos(donos)
    segunda = set()
    if re.search(r"\bSolucaoRelatorioFam\b", resto):
        segunda = {"Solucao", "Relatorio", "Fam"}
    elif re.search(r"\bSolucaoFam\b", resto):
        segunda = {"Solucao", "Fam"}
    segunda |= set(re.findall(r"Segunda::(\w+)", resto))
    argumentos = re.search(r"(?:SemPedigree|Leitura|A0D|A1D|A0|Completa),\s*\{?\s*(\w+)", linha)
    return Linha(leitor.group(1) if leitor else None, pedigree.group(1) if pedigree else "SemPedigree",
                 fatos, segunda, "SOLUCAO" in linha, argumentos.group(1) if argumentos else "Nenhum", donos)


def catalogo(texto=None):
    """Model number -> its Linha, read from the catalogue source (the text
    of engine/Despacho.cpp unless given); row 0 is the empty row."""
    if texto is None:
        texto = open(CATALOGO, encoding="utf-8").read()
    ler_donos = donos_do_catalogo(texto)
    modelos = {}
    for numero, linha in linhas_do_catalogo(texto):
        try:
            modelos[numero] = ler_linha(linha, ler_donos)
        except CatalogoIlegivel as e:
            raise CatalogoIlegivel("row %d: %s" % (numero, e)) from None
    return modelos


def modelos_do_catalogo(modelos):
    """Every model number of the catalogue, in order."""
    return [n for n in sorted(modelos) if n >= 1]


# Models whose trial takes a layout of its own (the reader's columns mean
# something else than family, block and plot): model -> kind.
#   tratamentos  the block column holds fixed treatments and the family
#                column the number of repetitions r (the same integer in
#                every record)
#   zeroum       a 0/1 trait (both classes), record 3 "S"
#   doisfixos    the plot column is a second fixed classification, the site
#                of the block (so its equations carry one dependence per site,
#                which the run warns of)
ESPECIAIS = {120: "doisfixos", 156: "tratamentos", 157: "tratamentos", 183: "zeroum"}


def dados(modelo, linha, g):
    """Header and records of a small trial in the model's reader layout,
    meeting the reader's rules the catalogue sets on the model's row."""
    leitor, fatos = linha.leitor, linha.fatos
    base = leitor.replace("FATOR7", "")
    covariavel = leitor.endswith("FATOR7")
    colunas = COLUNAS[base].split()
    especial = ESPECIAIS.get(modelo)
    varios = "local" in colunas
    cruzamentos = bool(fatos & {"CruzamentoDosPais", "CombinacaoPlantaPatogeno"})
    # A factor-4, factor-5 or plot-column level that is a family-by-location
    # cell needs locations: the single-location readers carry them in the
    # blocks.
    # (A family-by-block cell in the plot column, 116 and 159, is the usual
    # plot: no location.)
    celulas = bool(fatos & {"CelulaDoGenotipo", "CelulaDoGenotipoFator5"}) or (
        "CelulaDoGenotipoParcela" in fatos and "ParcelaNaoEParcela" in fatos)
    locais = 2 if varios else 1
    blocos = 2 if (celulas and not varios) else 3
    blocos_por_local = blocos
    if celulas and not varios:
        locais, blocos_por_local = 2, 2
    donos = linha.donos
    # A permanent plant (factor 4) lies in one plot of its family (and in
    # its block, where the plot column is a cell that spans the blocks):
    # each plot holds two plants, each measured twice.
    planta_na_parcela = donos.get("f4", ("", ()))[0] == "individuo" and donos["f4"][1][:2] == ("fam", "parcela")
    plantas = 4 if planta_na_parcela else 2
    if cruzamentos:
        # Each unit is a cross of one male (family column) and one female
        # (plot column), the factor-4 level naming the pair.
        unidades = [(m, f) for m in range(1, 5) for f in range(1, 4)]
    elif especial == "tratamentos":
        unidades = [(t, 0) for t in range(1, 5)]
    else:
        unidades = [(f, 0) for f in range(1, 9)]
    cabecalho = [c.capitalize() for c in colunas] + ["Arvore"] + (["Cov"] if covariavel else []) + ["Y1", "Y2"]
    linhas = [" ".join(cabecalho)]
    # Family effects of variance 0.16: a half-sib family's additive variance
    # (4 x 0.16 = 0.64) then leaves a positive environmental variance in the
    # residual (0.75 Va of it is within the families).
    efeito = [g.normal(0.4) for _ in range(len(unidades) + 4)]
    individuo = 0
    for l in range(1, locais + 1):
        for b in range(1, blocos_por_local + 1):
            for u, (f, p) in enumerate(unidades, start=1):
                pai = (f % 4) + 1
                parcela = g.normal(0.5)
                for a in range(1, plantas + 1):
                    individuo += 1
                    cov = 5.0 + g.normal(1.0)
                    y = 10.0 + 0.3 * b + 0.5 * l + efeito[u] + parcela + 0.2 * cov + g.normal(1.0)
                    bloco = "L%dB%d" % (l, b)
                    valores = {
                        "local": ("S%d" % l) if "Geracoes" in fatos else "L%d" % l,
                        "ind": "I%04d" % individuo,
                        "pai": "M%d" % pai,
                        "fam": "F%02d" % f,
                        "bloco": bloco,
                        "parcela": "L%dB%dP%02d" % (l, b, u),
                        "f4": ("C%d_%02d" % (pai, f)) if "pai" in colunas else ("L%dG%d" % (l, (f - 1) // 2 + 1)),
                        "f5": "L%dH%d" % (l, (u - 1) % 2 + 1),
                        "f6": "L%dQ%d" % (l, b),
                    }
                    arvore = a
                    if cruzamentos:
                        valores["fam"] = "M%d" % f
                        valores["parcela"] = "P%d" % p
                        valores["f4"] = "M%dxP%d" % (f, p)
                    if "Fator4Permanente" in fatos and planta_na_parcela:
                        # A plant of the record's plot (its family's in block
                        # b), measured twice.
                        arvore = (a + 1) // 2
                        valores["f4"] = "F%02dL%dB%dA%d" % (f, l, b, arvore)
                    elif "Fator4Permanente" in fatos:
                        # A clone or family planted in every block.
                        valores["f4"] = "F%02dA%d" % (f, a)
                    if "CelulaDoGenotipo" in fatos:
                        valores["f4"] = "L%dF%02d" % (l, f)
                    if "CelulaDoGenotipoFator5" in fatos:
                        valores["f5"] = "L%dF%02d" % (l, f)
                    if "CelulaDoGenotipoParcela" in fatos and "ParcelaNaoEParcela" in fatos:
                        # A cell met in every block of its location; a
                        # family-by-block cell is the usual plot.
                        valores["parcela"] = "L%dF%02d" % (l, f)
                    if "CelulaDoCruzamento" in fatos:
                        # The cell of the record's cross at its location.
                        valores["parcela"] = "L%d%s" % (l, valores["f4"])
                    if "Fator5Permanente" in fatos:
                        # A plant of a family's plot in block b, measured at
                        # every harvest (the location column): the plot is
                        # the same at every harvest.
                        valores["f5"] = "F%02dB%dA%d" % (f, b, a)
                        if "local" in colunas and "parcela" in donos["f5"][1]:
                            valores["parcela"] = "B%dP%02d" % (b, u)
                    if "FamiliaNaPopulacao" in fatos and "pai" not in colunas:
                        # A family's population is the same at every location.
                        valores["f4"] = "G%d" % ((f - 1) // 2 + 1)
                    if "Fator6Permanente" in fatos:
                        # Over several locations the plant lies in one of them.
                        valores["f6"] = ("F%02dL%dB%dA%d" % (f, l, b, a)) if locais > 1 else "F%02dB%dA%d" % (f, b, a)
                    # The incomplete blocks of a lattice, numbered within their
                    # replicate (the plot column's and factor 6's already are).
                    if "BlocoIncompletoFator4" in fatos:
                        valores["f4"] = "L%dB%dG%d" % (l, b, (f - 1) // 2 + 1)
                    if "BlocoIncompletoFator5" in fatos:
                        valores["f5"] = "L%dB%dH%d" % (l, b, (u - 1) % 2 + 1)
                    if "Fator5PermanenteDoCruzamento" in fatos:
                        # A plant of the record's cross in block b.
                        valores["f5"] = "%sB%dA%d" % (valores["f4"], b, a)
                    if "CelulaDoCruzamentoFator5" in fatos:
                        # The cell of the record's cross at its location.
                        valores["f5"] = "%sL%d" % (valores["f4"], l)
                    if donos.get("f4") == ("celula", ("fam", "bloco")):
                        # The family-in-block cell.
                        valores["f4"] = bloco + "F%02d" % f
                    if donos.get("fam") == ("populacao", ("parcela",)):
                        # The plot column is the family's population.
                        valores["parcela"] = "G%d" % ((f - 1) // 2 + 1)
                    if donos.get("fam", ("",))[0] == "membro":
                        # Two members in each clone (the plot column), two
                        # clones in each family (factor 4).
                        valores["parcela"] = "K%d" % ((f - 1) // 2 + 1)
                        valores["f4"] = "G%d" % ((f - 1) // 4 + 1)
                    if donos.get("parcela") == ("populacao", ("fam",)) and donos.get("f4") == ("individuo", ("parcela",)):
                        # Two progenies in every population (the family
                        # column), the first over blocks 1 and 2; an
                        # individual of one progeny, its two gene copies in
                        # those blocks.
                        valores["parcela"] = "F%02dQ%d" % (f, (b - 1) // 2 + 1)
                        valores["f4"] = "%sI%d" % (valores["parcela"], a)
                    if donos.get("f4") == ("ParcelaNaCelula", ("fam", "bloco")):
                        # A lattice's plots in factor 4: two clones in every
                        # incomplete block of a replicate, the plot of one clone
                        # in it.
                        valores["parcela"] = "%sI%d" % (bloco, (f - 1) // 2 + 1)
                        valores["f4"] = "%sF%02d" % (bloco, f)
                    if donos.get("f4", ("",))[0] == "clone":
                        # Clones K1, K2 inside every progeny.
                        valores["f4"] = "F%02dK%d" % (f, a)
                    for c in ("f5", "f6"):
                        if donos.get(c) == ("parcelaDe", ("f4", "bloco")):
                            # The plot of the record's cross in its block.
                            valores[c] = valores["f4"] + bloco
                    if donos.get("f5") == ("parcelaDe", ("f4",)):
                        # The plot of the record's cross measured at every
                        # occasion: numbered by the block, not the occasion.
                        valores["f5"] = "%sP%d" % (valores["f4"], b)
                    if donos.get("f5", ("",))[0] == "interacao":
                        # The level of the record's two two-way levels.
                        valores["f5"] = "%sX%s" % (valores["f4"], valores["parcela"])
                    if "Geracoes" in fatos:
                        arvore = 10 * l  # the plants of the generation
                    if especial == "doisfixos":
                        valores["parcela"] = "S%d" % ((b - 1) * 2 // blocos + 1)
                    if especial == "tratamentos":
                        # The repetitions of every treatment: its plots, or its
                        # records where the layout has no plot column.
                        r = blocos * locais * (1 if "parcela" in colunas else plantas)
                        valores["fam"] = "%d" % r
                        valores["bloco"] = "T%d" % f
                        valores["parcela"] = "T%dR%d" % (f, b)
                        y += 2.0 * f
                    campos = [valores[c] for c in colunas] + [str(arvore)]
                    if covariavel:
                        campos.append("%.3f" % cov)
                    if especial == "zeroum":
                        campos += ["1" if y > 11.5 else "0", "%.3f" % y]
                    else:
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


# ---- the tools' inputs: genotypic values of earlier runs, tables, grids ----------

def valores_genotipicos(g, traco):
    """A genotypic-value file as the run control writes it: code in columns
    1-15, the value in columns 17-26, then a blank line."""
    linhas = []
    for k in range(1, 11):
        linhas.append("%-15s %10.4f" % ("G%02d" % k, 10.0 + traco + g.normal(1.0)))
    return "\n".join(linhas) + "\n\n"


def tabela_variaveis(g):
    """A table of three numeric variables after a code column."""
    linhas = ["Codigo X1 X2 X3"]
    for k in range(1, 13):
        x = g.normal(1.0)
        linhas.append("G%02d %.3f %.3f %.3f" % (k, 10 + x, 5 + 0.5 * x + g.normal(0.5), 2 + g.normal(1.0)))
    return "\n".join(linhas) + "\n"


def tabela_individuos(g):
    """Rows of a half-sib individual-selection table: order, block, family,
    tree, f, a and u+a in the report's columns."""
    linhas = ["  Ordem   Bloco Familia  Arvore          f          a        u+a"]
    ordem = 0
    valores = []
    for b in range(1, 4):
        for f in range(1, 5):
            for a in range(1, 3):
                aditivo = g.normal(1.0)
                valores.append((aditivo, "B%d" % b, "F%d" % f, a))
    valores.sort(key=lambda v: -v[0])
    for aditivo, bloco, familia, arvore in valores:
        ordem += 1
        linhas.append("%7d %-7s %-7s %7d %10.4f %10.4f %10.4f" % (
            ordem, bloco, familia, arvore, 2 * aditivo, aditivo, 20.0 + aditivo))
    return "\n".join(linhas) + "\n"


def grade(g):
    """A field grid: row, column and value, in row order."""
    linhas = ["Linha Coluna Valor"]
    for r in range(1, 7):
        for c in range(1, 7):
            linhas.append("%d %d %.3f" % (r, c, 10.0 + 0.3 * r + g.normal(1.0)))
    return "\n".join(linhas) + "\n"


def ferramenta(modelo, g):
    """Files and console answers of the tools that run without a data
    reader: {file name: text}, answers."""
    if modelo in (101, 102, 103, 104):
        arquivos = {"ensaio.txt": "Y1 Y2 Y3\n"}
        for traco in (1, 2, 3):
            arquivos["ensaio_V%02d.Fam" % traco] = valores_genotipicos(g, traco)
        respostas = ["maior 1"] * 3 if modelo == 101 else []
        return arquivos, respostas
    if modelo == 105:
        return {"ensaio.txt": tabela_variaveis(g)}, ["3", "2"]
    if modelo == 106:
        return {"ensaio.txt": tabela_individuos(g)}, ["d", "2"]
    if modelo == 113:
        return {"ensaio.txt": grade(g)}, []
    return {"ensaio.txt": "Y1 Y2\n1 2\n3 4\n"}, []


def parametros(modelo, linha, metodo, segunda=False):
    """The 26 records of the parameter file for the model's trial."""
    ped = linha.pedigree != "SemPedigree"
    especial = ESPECIAIS.get(modelo)
    # Record 3: zeros are data for a 0/1 trait; model 101 reads the index type there.
    considerar = "A" if "TipoIndice" in linha.fatos else ("S" if especial == "zeroum" else "N")
    # The family column of the treatment models is no factor of the design:
    # its proportion is held at zero.
    h2 = "0.00" if especial == "tratamentos" else "0.40"
    # With dominance record 14 is h2g, h2 plus the dominance share: at least h2.
    h2g = "0.50" if linha.pedigree in ("A0D", "A1D") else "0.10"
    # The given shares leave a residual share (0.31) apart from 0.75 h2, which
    # a model with a dominance deviation (62) divides by: equal, the weight
    # of its d is not finite and the report says so.
    registros = [
        "ensaio.txt", "%3d" % modelo, considerar, metodo, "  2", "  1",
        h2, "0.10", "0.05", "0.05", "0.05", "0.04", "0.20", h2g, "0.05",
        "D  1.00E-0005", "10.00", "0.00", "0.00", "0.00", "0.00",
        "pedigree.txt" if ped else " ", "S" if segunda else "N", "0.000", "0.00", "0.00",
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


def executar(motor, pasta, respostas=()):
    entrada = "".join(r + "\n" for r in respostas).encode("utf-8")
    with open(os.path.join(pasta, "console.txt"), "wb") as console:
        try:
            r = subprocess.run([motor, "Tavoram.dad"], cwd=pasta, input=entrada,
                               stdout=console, stderr=subprocess.STDOUT, timeout=300)
            status = r.returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
    open(os.path.join(pasta, "status.txt"), "w").write("%s\n" % status)
    for nome in os.listdir(pasta):
        limpar(os.path.join(pasta, nome))


def gerar(pasta, modelo, metodo="R", modelos=None, segunda=False):
    """Writes model `modelo`'s trial and its parameter file Tavoram.dad into
    `pasta`; returns the data file's name and the console answers the run
    reads from standard input (none for most models)."""
    modelos = modelos or catalogo()
    linha = modelos.get(modelo) or Linha(None, "SemPedigree", set(), set(), False)
    os.makedirs(pasta, exist_ok=True)
    g = Gerador(20261217 + modelo)
    respostas = []
    if linha.leitor:
        arquivos = {"ensaio.txt": dados(modelo, linha, g)}
    else:
        arquivos, respostas = ferramenta(modelo, g)
    if linha.pedigree != "SemPedigree":
        arquivos["pedigree.txt"] = pedigree()
    arquivos["Tavoram.dad"] = parametros(modelo, linha, metodo, segunda)
    for nome, texto in arquivos.items():
        open(os.path.join(pasta, nome), "w", newline="\n").write(texto)
    return "ensaio.txt", respostas


# ---- the check of every model number ----------------------------------------------

# Models whose report routine is being built elsewhere: a run of theirs that
# stops with "ainda não disponível" is tolerated, any other fault is not.
# Empty this list as they join.
PENDENTES = set()

SECAO1 = "1. Componentes de Vari"
SECAO2 = "2. Componentes de M"
# Reports of one section: the analysis-of-variance models, whose section 1
# is followed by the rebuilt table and the means, not by a BLUP section.
SO_SECAO1 = {97, 99, 117, 118, 156, 157}
# The tools' reports: a line that opens their first table and one of their last.
FERRAMENTAS = {
    101: ("Valores Geneticos", "Selecao de Genotipos"),
    102: ("Matriz de Covariancia Genetica", "Matriz de Variancia Interacao/Covariancia"),
    103: ("Autovalores", "Repetibilidade Analise de Componentes Principais"),
    104: ("  Genotipo", "   Grupo  Genotipos"),
    105: ("     Media", "Repetibilidade Analise Estrutural"),
    106: ("Componentes de Média ( BLUP Individual )", "Seleção de Indivíduos"),
    113: ("Autocorrelacao entre Colunas", "DWLin entre Linhas"),
}
# The run control's lines every report holds (header, counts, run summary).
CONTROLE = ("Modelo               : ", "N. Dados Lidos       :", "Deviance             :", "Hora : ")
# A valid trial writes no warning to the error file, except those written on
# every run by design: (the opening of the line, the fact of the catalogue
# row that lets it through, or None for any model). Models 160 and 161 name
# the parent their half-sib records are told apart by.
AVISOS_DE_TODA_CORRIDA = (
    ("Aviso: registros de meios-irmãos (", None),
)


def ler(caminho):
    try:
        return open(caminho, encoding="utf-8", errors="replace").read()
    except OSError:
        return None


def conferir(modelo, linha, pasta, corrida):
    """The faults of one run of `modelo` in `pasta` (corrida "R", "B" or
    "S", the last the heterogeneous-variance run): a list of texts, or the
    single item "pendente" for a pending model that stops as such."""
    status = (ler(os.path.join(pasta, "status.txt")) or "").strip()
    erros = ler(os.path.join(pasta, "ensaio.txt.Err")) or ""
    mensagens = (ler(os.path.join(pasta, "console.txt")) or "") + erros
    if "ainda não disponível" in mensagens:
        return ["pendente"] if modelo in PENDENTES else ["ainda não disponível"]
    faltas = []
    if status != "0":
        ultima = [l for l in mensagens.splitlines() if l.strip()][-1:] or [""]
        faltas.append("saída %s (%s)" % (status, ultima[0].strip()[:160]))
    for l in erros.splitlines():
        l = l.strip()
        if l.startswith("Aviso") and not any(l.startswith(a) and (f is None or f in linha.fatos)
                                             for a, f in AVISOS_DE_TODA_CORRIDA):
            faltas.append("aviso num ensaio válido (%s)" % l[:160])
    nome = "ensaio_V01.Res" if linha.leitor else "ensaio.Res"
    relatorio = ler(os.path.join(pasta, nome))
    if relatorio is None:
        return faltas + ["sem o relatório " + nome]
    for texto in CONTROLE:
        if texto not in relatorio:
            faltas.append("sem a linha \"%s\"" % texto.strip())
    # What follows the run summary: the model's own sections.
    fim = relatorio.find("\nHora : ")
    depois = relatorio[relatorio.find("\n", fim + 1) + 1:] if fim >= 0 else ""
    if linha.argumentos in ("Nenhum", "N"):
        # No report section: the run control's lines close the report.
        if depois.strip():
            faltas.append("linhas depois do resumo, num modelo sem seções")
    elif modelo in FERRAMENTAS:
        for texto in FERRAMENTAS[modelo]:
            if texto not in depois:
                faltas.append("sem \"%s\"" % texto.strip())
    else:
        esperadas = [SECAO1] if modelo in SO_SECAO1 else [SECAO1, SECAO2]
        for texto in esperadas:
            if texto not in depois:
                faltas.append("sem a seção \"%s\"" % texto)
    if linha.leitor and "Fam" in linha.fatos and not os.path.exists(os.path.join(pasta, "ensaio_V01.Fam")):
        faltas.append("sem o arquivo de valores genotípicos ensaio_V01.Fam")
    if "MatrizesParentesco" in linha.fatos:
        for nome in ("ensaio.txt_Matriz_A1.Txt", "ensaio.txt_Matriz_A.Txt"):
            if not (ler(os.path.join(pasta, nome)) or "").strip():
                faltas.append("sem a matriz " + nome)
    if corrida == "S":
        # The second run: its solution files, its .Fam and its report on the .Het file.
        for passo, nome in (("Solucao", "ensaio_Het_V01.Efe"), ("Fam", "ensaio_Het_V01.Fam")):
            if passo in linha.segunda and not os.path.exists(os.path.join(pasta, nome)):
                faltas.append("sem o arquivo " + nome + " da segunda corrida")
        if "Relatorio" in linha.segunda:
            het = ler(os.path.join(pasta, "ensaio_V01.Het")) or ""
            texto = SECAO1 if modelo in SO_SECAO1 else SECAO2
            if texto not in het:
                faltas.append("sem a seção \"%s\" no relatório da segunda corrida" % texto)
    return faltas


def verificar(motor, saida, pedidos, tarefas=4):
    """Runs every model asked for (every model of the catalogue where none
    is) in REML and given mode and, for the models of the
    heterogeneous-variance run, with record 23 "S" (`tarefas` runs at a
    time); prints each fault and returns the number of runs with one."""
    modelos = catalogo()
    pedidos = pedidos or modelos_do_catalogo(modelos)
    corridas = []
    for modelo in pedidos:
        linha = modelos.get(modelo) or Linha(None, "SemPedigree", set(), set(), False)
        for corrida in ("R", "B") + (("S",) if linha.segunda else ()):
            corridas.append((modelo, linha, corrida))

    def uma(item):
        modelo, linha, corrida = item
        pasta = os.path.join(saida, "m%03d_%s" % (modelo, corrida))
        shutil.rmtree(pasta, ignore_errors=True)
        _, respostas = gerar(pasta, modelo, "B" if corrida == "B" else "R", modelos, corrida == "S")
        executar(motor, pasta, respostas)
        return conferir(modelo, linha, pasta, corrida)

    with concurrent.futures.ThreadPoolExecutor(max_workers=tarefas) as grupo:
        resultados = list(grupo.map(uma, corridas))
    falhas = pendentes = 0
    for (modelo, _, corrida), faltas in zip(corridas, resultados):
        if faltas == ["pendente"]:
            pendentes += 1
        elif faltas:
            falhas += 1
            print("Modelo %3d (%s): %s" % (modelo, corrida, "; ".join(faltas)))
    print("%d corridas, %d com falhas, %d de modelos pendentes (%s)" % (
        len(corridas), falhas, pendentes, ", ".join(str(m) for m in sorted(PENDENTES))))
    return falhas


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--gerar":
        nome, respostas = gerar(os.path.abspath(sys.argv[2]), int(sys.argv[3]))
        print(nome)
        for r in respostas:
            print(r)
        return 0
    if len(sys.argv) >= 4 and sys.argv[1] == "--verificar":
        motor, saida = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
        pedidos = [int(a) for a in sys.argv[4:]]
        os.makedirs(saida, exist_ok=True)
        return 1 if verificar(motor, saida, pedidos) else 0
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    motor, saida = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    modelos = catalogo()
    pedidos = [int(a) for a in sys.argv[3:]] or modelos_do_catalogo(modelos)
    os.makedirs(saida, exist_ok=True)
    for modelo in pedidos:
        linha = modelos.get(modelo)
        for corrida in ("R", "B") + (("S",) if linha and linha.segunda else ()):
            pasta = os.path.join(saida, "m%03d_%s" % (modelo, corrida))
            shutil.rmtree(pasta, ignore_errors=True)
            _, respostas = gerar(pasta, modelo, "B" if corrida == "B" else "R", modelos, corrida == "S")
            executar(motor, pasta, respostas)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except CatalogoIlegivel as e:
        sys.exit("%s: %s: %s\n(%s)" % (os.path.basename(sys.argv[0]), os.path.relpath(CATALOGO, RAIZ), e,
                                        FORMA_DO_CATALOGO))
