#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then builds again
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and
# runs the tests there too; then builds the numeric kernels' bit-for-bit
# tests without vector code in build-escalar/ (the engine library and those
# tests only) and runs them. A compiler warning fails each of these builds
# (TAVORAM_AVISOS_SAO_ERROS). Exits non-zero when any build or test fails.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
nucleos="$(nproc)"

bash scripts/setup.sh --testes

status=0
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORAM_AVISOS_SAO_ERROS=ON
cmake --build build -j"$nucleos"
ctest --test-dir build --output-on-failure -j"$nucleos" || status=1

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORAM_SANITIZE=ON -DTAVORAM_BENCH=OFF \
  -DTAVORAM_AVISOS_SAO_ERROS=ON
cmake --build build-asan -j"$nucleos"
ctest --test-dir build-asan --output-on-failure -j"$nucleos" || status=1

cmake -S . -B build-escalar -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORAM_VETORIAL=OFF \
  -DTAVORAM_BENCH=OFF -DTAVORAM_FRONTEND=OFF -DTAVORAM_AVISOS_SAO_ERROS=ON
cmake --build build-escalar -j"$nucleos" --target tavoram_testes_escalares
ctest --test-dir build-escalar --output-on-failure -j"$nucleos" -R '^Escalar\.' || status=1

if [ "$status" -ne 0 ]; then echo "test.sh: some tests failed"; fi
exit "$status"
