#!/usr/bin/env bash
# Starts the game headless in an empty folder (with the generated assets),
# lets it run frames, stops it with SIGTERM and checks the orderly exit.
set -u
exe=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$assets"/*.BMP "$work"/ 2>/dev/null || true
cd "$work"
PEXMORA_HEADLESS=1 "$exe" >out.txt 2>err.txt &
pid=$!
# Wait until the start-up has run (it creates the tournament file), then a
# little more for frames; a loaded machine may take several seconds.
for _ in $(seq 200); do [ -f CKTournSave.ckt ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the game stopped by itself"; cat out.txt err.txt; exit 1
fi
kill -TERM "$pid"
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the game did not stop on SIGTERM"; kill -KILL "$pid"; exit 1
fi
wait "$pid"; rc=$?
fail=0
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc"; fail=1; }
[ "$(cat MusicRunning.txt 2>/dev/null)" = "no" ] || { echo "FAIL: MusicRunning.txt is not \"no\""; fail=1; }
for f in dorninfo.zel partfx.pfx GvRkBm.hs CKTournSave.ckt; do
  if [ ! -f "$f" ] || [ -s "$f" ]; then echo "FAIL: $f was not created empty"; fail=1; fi
done
[ $fail -eq 0 ] && echo "headless run: started, ran frames and shut down in order"
exit $fail
