#!/usr/bin/env bash
# Runs a test program on an X display of its own with a window manager, as on
# a user's desktop: Xvfb, openbox on it, then the program on the xcb platform.
# With --sem-gerenciador first, on a bare display instead: the program under
# xvfb-run. Exits 77 (the test is skipped) when a program it needs is
# missing or the display does not come up; otherwise with the program's
# status. Under CI (CI=true), where scripts/test.sh has installed them, a
# missing piece fails the test instead: there it must run.
set -u
pular() {
  if [ "${CI:-}" = "true" ]; then echo "$1: o teste não pode ser pulado com CI=true"; exit 1; fi
  echo "$1: teste pulado"
  exit 77
}
exigir() {
  for programa in "$@"; do
    command -v "$programa" >/dev/null 2>&1 || pular "$programa não instalado"
  done
}
if [ "${1:-}" = "--sem-gerenciador" ]; then
  shift
  # xvfb-run gives the server an authority cookie it makes with xauth.
  exigir xvfb-run xauth Xvfb
  exec xvfb-run -a "$@"
fi
exigir Xvfb openbox xprop
pasta="$(mktemp -d "${TMPDIR:-/tmp}/tavoram-x11-XXXXXX")"
# Xvfb picks a free display and writes its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$pasta/tela" >"$pasta/xvfb.log" 2>&1 &
xvfb=$!
gerenciador=""
encerrar() {
  [ -n "$gerenciador" ] && kill "$gerenciador" 2>/dev/null && wait "$gerenciador" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$pasta"
}
trap encerrar EXIT
for _ in $(seq 100); do
  [ -s "$pasta/tela" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$pasta/tela" ]; then cat "$pasta/xvfb.log"; pular "Xvfb não iniciou"; fi
export DISPLAY=":$(head -n1 "$pasta/tela")"
openbox >"$pasta/openbox.log" 2>&1 &
gerenciador=$!
# The window manager is up once it has named itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
