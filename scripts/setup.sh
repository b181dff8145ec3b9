#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and only
# those that are absent. Asks nothing: safe for CI and fresh machines.
# Usage: setup.sh [--testes]
set -euo pipefail

pacotes=(
  g++ cmake ninja-build                    # compiler and build
  libgtest-dev libgmock-dev                # unit tests
  libbenchmark-dev                         # benchmarks
  liblapack-dev                            # symmetric eigensolver
  libopenblas64-serial-dev                 # dense blocks of the factorisation
  qt6-base-dev qt6-qpa-plugins             # front end (Widgets, QTest, offscreen platform)
  qt6-translations-l10n                    # the toolkit's own texts in Portuguese
  fonts-dejavu-core                        # a font for the front end's headless tests
)

# With --testes (scripts/test.sh): also what the tests run besides the
# build. Only the tests need them.
if [ "${1:-}" = "--testes" ]; then
  pacotes+=(
    xvfb xauth            # virtual X server; xvfb-run (the forms' X test) needs xauth, which xvfb only recommends
    openbox xterm         # the window manager and the terminal of the front end's run in a real terminal
    xdotool x11-utils     # that test's mouse and keys; xprop, with which its wrapper waits for the window manager
    libxcb1-dev           # the X tests read window properties from the X server
    python3               # the sweep of every model and the forms' walk of every model (scripts/regressao.py)
    strace                # the run-control test whose renames are made to fail (fault injection)
  )
fi

faltam=()
for p in "${pacotes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltam+=("$p")
  fi
done

if [ ${#faltam[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${faltam[*]}"
comoRoot=()
if [ "$(id -u)" -ne 0 ]; then comoRoot=(sudo); fi
"${comoRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${comoRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltam[@]}"
