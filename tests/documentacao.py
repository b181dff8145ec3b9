#!/usr/bin/env python3
"""Runs the shell commands of README.md and docs/*.md as written, so that a
page whose commands went stale fails.

Which blocks run. A fenced block opened with ```sh runs. Every other fence
is shown only: ```console for commands a test cannot run (installing
packages, scripts/setup.sh, scripts/run-example.sh and scripts/test.sh
themselves, the front end in a window, the whole sweep that CTest already
runs as its own test, timings with tools the build does not install),
``` or ```text for the contents of files.

How a block runs. Each page gets a sandbox: a temporary folder that stands
for the project root, with a copy of examples/ (so the engine's outputs land
in the copy), the other files and folders of the source tree as links, and a
folder build/ that holds the build tree's programs (the tree under test:
build/, build-asan/, ...). HOME and TMPDIR point into the sandbox. The sh
blocks of a page run in their order, each in a fresh bash started in the
sandbox's root, so a block works when it is pasted at the project root; the
files one block makes are there for the next block of the same page. One
command a line (a line that ends in a backslash goes on on the next one);
a line that ends with a status other than 0 fails the test, naming the
page, the line and the command, with the end of what the block printed.

What a block may not do to the build tree or the sources. Commands that
would configure or build the tree other tests are using meanwhile are
checked instead of run:
  cmake -S ... -B <dir> ...   configures a fresh tree inside the sandbox, and
                              fails on a -D option the project does not use;
  cmake --build <dir> ...     asks the tree under test for the same targets
                              in a dry run (ninja -n): an unknown target
                              fails, nothing is built;
  build/tavoram_bench ...     lists the rows its filter selects
                              (--benchmark_list_tests): a filter that names
                              no row, or an option the program does not
                              know, fails; nothing is timed.
A block that needs a program this build does not have (the benchmarks when
the tree was configured with TAVORAM_BENCH off or TAVORAM_SANITIZE on, the
front end with TAVORAM_FRONTEND off) is skipped, and the reason printed.
The test fails as well when anything in the source tree changed while the
blocks ran.

    documentacao.py --fonte <source root> --arvore <build tree>
                    --cmake <cmake> --motor <Tavoram_W>
                    [--bench <tavoram_bench>] [--frontend <TAVORAM_ZARUDODE_W>]
                    [page ...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The optional programs of a build: the block that names one the tree under
# test lacks is skipped for this reason.
OPCIONAIS = {
    "tavoram_bench": "this build has no benchmarks (configured with TAVORAM_BENCH off or TAVORAM_SANITIZE on)",
    "TAVORAM_ZARUDODE_W": "this build has no front end (configured with TAVORAM_FRONTEND off)",
}

# Outputs a user's earlier run may have left in examples/ (.gitignore): a
# fresh checkout has none, and neither has the sandbox's copy.
SAIDAS_DE_EXEMPLO = ("*.Res", "*.Err", "*.Dev", "*.Efe", "*.Het", "*.Fam", ".*")

TEMPO_POR_BLOCO = 600  # seconds

# Fences that look like commands to run but would be shown only: the page
# must say which it means.
OUTRAS_SHELLS = ("bash", "shell", "shell-session", "zsh")

# The line the block's script prints before each command, so that a failure
# shows what that command printed.
MARCA = "@@documentacao linha "


def blocos(caminho):
    """The fenced blocks of a page: (language, line of its first command,
    lines). The language is the fence's first word ('' when it has none)."""
    encontrados = []
    aberto = None
    with open(caminho, encoding="utf-8") as f:
        for numero, linha in enumerate(f, start=1):
            texto = linha.rstrip("\n")
            cerca = re.match(r"^\s*```(.*)$", texto)
            if aberto is None:
                if cerca:
                    palavras = cerca.group(1).split()
                    aberto = (palavras[0] if palavras else "", numero + 1, [])
            elif cerca and not cerca.group(1).strip():
                encontrados.append(aberto)
                aberto = None
            else:
                aberto[2].append(texto)
    if aberto is not None:
        raise SystemExit("%s:%d: a fenced block that is never closed" % (caminho, aberto[1] - 1))
    return encontrados


def comandos(primeira, linhas):
    """The commands of a block: (line number, text), a line ending in a
    backslash joined with the next; blank lines and comments left out."""
    resultado = []
    atual, inicio = None, None
    for k, linha in enumerate(linhas):
        numero = primeira + k
        if atual is None:
            if not linha.strip() or linha.lstrip().startswith("#"):
                continue
            atual, inicio = linha, numero
        else:
            atual += "\n" + linha
        if atual.endswith("\\"):
            continue
        resultado.append((inicio, atual))
        atual = None
    if atual is not None:
        resultado.append((inicio, atual))
    return resultado


def script_do_bloco(raiz, lista, estado):
    """A bash script that runs the commands one after the other and, at the
    first that ends with a status other than 0, writes its line and status
    to `estado` and stops."""
    partes = ["set -o pipefail", "cd %s || exit 99" % sh(raiz)]
    for numero, texto in lista:
        partes.append("echo %s%d" % (MARCA, numero))
        partes.append(texto)
        partes.append("__s=$?; if [ $__s -ne 0 ]; then echo %d $__s > %s; exit $__s; fi" % (numero, sh(estado)))
    return "\n".join(partes) + "\n"


def sh(texto):
    return "'" + texto.replace("'", "'\\''") + "'"


def montar_sandbox(pasta, fonte, programas, este_script, cmake_real, arvore):
    """The project root of the sandbox, as the module docstring says."""
    raiz = os.path.join(pasta, "projeto")
    os.makedirs(raiz)
    for nome in sorted(os.listdir(fonte)):
        origem = os.path.join(fonte, nome)
        if nome == ".git" or nome.startswith("build") or os.path.realpath(origem) == os.path.realpath(arvore):
            continue
        if nome == "examples":
            shutil.copytree(origem, os.path.join(raiz, nome), ignore=shutil.ignore_patterns(*SAIDAS_DE_EXEMPLO))
        else:
            os.symlink(origem, os.path.join(raiz, nome))
    build = os.path.join(raiz, "build")
    os.makedirs(build)
    python = sys.executable
    for nome, caminho in programas.items():
        if nome == "tavoram_bench":
            escrever_executavel(os.path.join(build, nome),
                                "#!/bin/sh\nexec %s %s --bench-listar %s \"$@\"\n" % (sh(python), sh(este_script), sh(caminho)))
        else:
            os.symlink(caminho, os.path.join(build, nome))
    # cmake, as every block calls it: the checks of the module docstring.
    caminhos = os.path.join(pasta, "caminhos")
    os.makedirs(caminhos)
    escrever_executavel(os.path.join(caminhos, "cmake"),
                        "#!/bin/sh\nexec %s %s --cmake-verificar %s %s %s \"$@\"\n"
                        % (sh(python), sh(este_script), sh(cmake_real), sh(arvore), sh(os.path.join(pasta, "arvores"))))
    for nome in ("home", "tmp", "arvores"):
        os.makedirs(os.path.join(pasta, nome))
    return raiz, caminhos


def escrever_executavel(caminho, texto):
    with open(caminho, "w", encoding="utf-8") as f:
        f.write(texto)
    os.chmod(caminho, 0o755)


def retrato(fonte, arvore):
    """Every file of the source tree with its size and modification time, build
    trees and the repository's own folder left out."""
    fotos = {}
    arvore = os.path.realpath(arvore)
    for pasta, subpastas, arquivos in os.walk(fonte):
        subpastas[:] = [s for s in subpastas
                        if not (pasta == fonte and (s == ".git" or s.startswith("build")))
                        and os.path.realpath(os.path.join(pasta, s)) != arvore
                        and not os.path.exists(os.path.join(pasta, s, "CMakeCache.txt"))]
        for a in arquivos:
            c = os.path.join(pasta, a)
            try:
                st = os.lstat(c)
            except FileNotFoundError:
                continue
            fotos[os.path.relpath(c, fonte)] = (st.st_size, st.st_mtime_ns)
    return fotos


def rodar_pagina(pagina, args, programas):
    """Runs a page's sh blocks; returns (failures, skips, blocks run)."""
    rotulo = os.path.relpath(pagina, args.fonte)
    falhas, saltos, rodados = [], [], 0
    todos = blocos(pagina)
    for linguagem, primeira, _ in todos:
        if linguagem in OUTRAS_SHELLS:
            falhas.append("%s:%d: a block fenced %s: fence shell commands as sh (they run) or console (shown only)"
                          % (rotulo, primeira - 1, linguagem))
    trechos = [b for b in todos if b[0] == "sh"]
    if not trechos:
        return falhas, saltos, rodados
    with tempfile.TemporaryDirectory(prefix="tavoram-docs-") as pasta:
        raiz, caminhos = montar_sandbox(pasta, args.fonte, programas, os.path.abspath(__file__),
                                        args.cmake, args.arvore)
        ambiente = dict(os.environ)
        ambiente.update({
            "PATH": caminhos + os.pathsep + ambiente.get("PATH", ""),
            "HOME": os.path.join(pasta, "home"),
            "TMPDIR": os.path.join(pasta, "tmp"),
            "PYTHONDONTWRITEBYTECODE": "1",
        })
        for _, primeira, linhas in trechos:
            texto = "\n".join(linhas)
            falta = [p for p in OPCIONAIS if re.search(r"\b%s\b" % p, texto) and p not in programas]
            if falta:
                saltos.append("%s:%d: skipped: %s" % (rotulo, primeira, OPCIONAIS[falta[0]]))
                continue
            lista = comandos(primeira, linhas)
            if not lista:
                continue
            estado = os.path.join(pasta, "estado")
            if os.path.exists(estado):
                os.remove(estado)
            script = script_do_bloco(raiz, lista, estado)
            sintaxe = subprocess.run(["bash", "-n"], input=script, text=True, capture_output=True)
            if sintaxe.returncode != 0:
                falhas.append("%s:%d: the block is not one command a line (join a command's lines with a "
                              "backslash):\n%s" % (rotulo, primeira, sintaxe.stderr.strip()))
                continue
            rodados += 1
            try:
                r = subprocess.run(["bash", "-c", script], cwd=raiz, env=ambiente, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TEMPO_POR_BLOCO)
                saida, status = r.stdout.decode("utf-8", "replace"), r.returncode
            except subprocess.TimeoutExpired as e:
                saida = (e.stdout or b"").decode("utf-8", "replace")
                falhas.append("%s:%d: the block did not end within %d s\n%s"
                              % (rotulo, primeira, TEMPO_POR_BLOCO, cauda(saida)))
                continue
            if status == 0:
                continue
            numero = primeira
            if os.path.exists(estado):
                with open(estado) as f:
                    numero = int(f.read().split()[0])
            comando = dict(lista).get(numero, "")
            falhas.append("%s:%d: `%s` ended with status %d\n%s"
                          % (rotulo, numero, comando, status, cauda(saida_do_comando(saida, numero))))
    return falhas, saltos, rodados


def saida_do_comando(saida, numero):
    """What the command of line `numero` printed, from the block's output."""
    marca = "%s%d\n" % (MARCA, numero)
    k = saida.rfind(marca)
    trecho = saida[k + len(marca):] if k >= 0 else saida
    return "\n".join(l for l in trecho.split("\n") if not l.startswith(MARCA))


def cauda(texto, linhas=30):
    partes = texto.rstrip("\n").split("\n")
    return "\n".join("    | " + p for p in partes[-linhas:])


# ---- the stand-ins the blocks call ------------------------------------------------------

def cmake_verificar(cmake, arvore, arvores, argumentos):
    """cmake as a block calls it (see the module docstring)."""
    if "--build" in argumentos:
        k = argumentos.index("--build")
        resto = argumentos[:k] + ["--build", arvore] + argumentos[k + 2:]
        print("(documentation test: a dry run of `cmake %s` in %s)" % (" ".join(argumentos), arvore))
        # Ninja's dry run ends early, with status 0, while its manifest
        # would be regenerated (as it always is with globbed sources): each
        # target is looked up in the tree first.
        ninja = programa_de_construcao(arvore)
        for alvo in alvos(resto):
            if ninja and subprocess.run([ninja, "-C", arvore, "-t", "query", alvo],
                                        stdout=subprocess.DEVNULL).returncode != 0:
                print("documentation test: the build tree has no target %s" % alvo)
                return 1
        resto += ["-n"] if "--" in resto else ["--", "-n"]
        return subprocess.run([cmake] + resto, stdout=subprocess.DEVNULL).returncode
    if "-B" in argumentos or "-S" in argumentos or any(a.startswith("-B") for a in argumentos):
        novos, k = [], 0
        while k < len(argumentos):
            a = argumentos[k]
            if a == "-B":
                k += 2
                continue
            if a.startswith("-B") and len(a) > 2:
                k += 1
                continue
            novos.append(a)
            k += 1
        destino = tempfile.mkdtemp(prefix="configuracao-", dir=arvores)
        print("(documentation test: `cmake %s` configures a fresh tree in %s)" % (" ".join(argumentos), destino))
        r = subprocess.run([cmake] + novos + ["-B", destino], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        saida = r.stdout.decode("utf-8", "replace")
        sys.stdout.write(saida)
        if r.returncode != 0:
            return r.returncode
        if "Manually-specified variables were not used by the project" in saida:
            print("documentation test: an option of this command is not one of the project's")
            return 1
        return 0
    return subprocess.run([cmake] + argumentos).returncode


def alvos(argumentos):
    """The targets of a `cmake --build` command line."""
    encontrados, k = [], 0
    while k < len(argumentos) and argumentos[k] != "--":
        if argumentos[k] in ("--target", "-t"):
            k += 1
            while k < len(argumentos) and not argumentos[k].startswith("-"):
                encontrados.append(argumentos[k])
                k += 1
            continue
        k += 1
    return encontrados


def programa_de_construcao(arvore):
    """Ninja, when the tree is a Ninja tree (else None)."""
    try:
        with open(os.path.join(arvore, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            cache = f.read()
    except OSError:
        return None
    if not re.search(r"^CMAKE_GENERATOR:INTERNAL=Ninja$", cache, re.M):
        return None
    m = re.search(r"^CMAKE_MAKE_PROGRAM:FILEPATH=(.+)$", cache, re.M)
    return m.group(1) if m else shutil.which("ninja")


def bench_listar(bench, argumentos):
    """The benchmark program as a block calls it: the rows its filter
    selects, listed, not run."""
    r = subprocess.run([bench] + argumentos + ["--benchmark_list_tests=true"],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    saida = r.stdout.decode("utf-8", "replace")
    sys.stdout.write(saida)
    if r.returncode != 0:
        return r.returncode
    linhas = [l for l in saida.splitlines() if l.strip()]
    if not linhas or any(l.startswith("Failed to match") for l in linhas):
        print("documentation test: `tavoram_bench %s` selects no row" % " ".join(argumentos))
        return 1
    return 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--cmake-verificar":
        return cmake_verificar(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    if len(sys.argv) > 1 and sys.argv[1] == "--bench-listar":
        return bench_listar(sys.argv[2], sys.argv[3:])
    p = argparse.ArgumentParser()
    p.add_argument("--fonte", required=True)
    p.add_argument("--arvore", required=True)
    p.add_argument("--cmake", required=True)
    p.add_argument("--motor", required=True)
    p.add_argument("--bench")
    p.add_argument("--frontend")
    p.add_argument("paginas", nargs="*")
    args = p.parse_args()
    args.fonte = os.path.abspath(args.fonte)
    args.arvore = os.path.abspath(args.arvore)
    programas = {"Tavoram_W": os.path.abspath(args.motor)}
    if args.bench:
        programas["tavoram_bench"] = os.path.abspath(args.bench)
    if args.frontend:
        programas["TAVORAM_ZARUDODE_W"] = os.path.abspath(args.frontend)
    paginas = [os.path.abspath(x) for x in args.paginas]
    if not paginas:
        paginas = [os.path.join(args.fonte, "README.md")]
        docs = os.path.join(args.fonte, "docs")
        if os.path.isdir(docs):
            paginas += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))

    antes = retrato(args.fonte, args.arvore)
    falhas, saltos, rodados = [], [], 0
    for pagina in paginas:
        f, s, r = rodar_pagina(pagina, args, programas)
        falhas += f
        saltos += s
        rodados += r
    depois = retrato(args.fonte, args.arvore)
    mudados = sorted(n for n in set(antes) | set(depois) if antes.get(n) != depois.get(n))
    if mudados:
        falhas.append("the source tree changed while the blocks ran: " + ", ".join(mudados[:20]))

    for s in saltos:
        print(s)
    print("%d sh blocks run in %d pages, %d skipped" % (rodados, len(paginas), len(saltos)))
    for f in falhas:
        print("FAILED " + f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
