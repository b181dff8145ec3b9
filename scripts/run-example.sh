#!/usr/bin/env bash
# Installs what is missing, builds the engine and runs it on the bundled
# model-1 example (a half-sib progeny trial in randomised blocks); prints
# where the report is. Exits non-zero when the engine stops on an error,
# after showing its error file.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target Tavoram_W -j"$(nproc)"

# The data path of the parameter file is relative: run in the example's folder.
exemplo="$raiz/examples/modelo01"
cd "$exemplo"
status=0
"$raiz/build/Tavoram_W" Tavoram.dad || status=$?

relatorio="$exemplo/progenies_V01.Res"
erros="$exemplo/progenies.txt.Err"
if [ "$status" -ne 0 ]; then
  echo
  echo "The engine stopped with exit status $status. Error file $erros:"
  cat "$erros" 2>/dev/null || echo "(no error file)"
  [ -f "$relatorio" ] && echo "Partial report: $relatorio"
  exit "$status"
fi
echo
echo "Report: $relatorio"
