#!/usr/bin/env bash
# Sonavox's first start scans the game's song folders before its window
# shows. Slowed down (PEXMORA_SCAN_DELAY_MS, read by the scan alone), that
# scan is ended by SIGTERM: the program then goes out by its orderly way
# within a few seconds, says that the scan was stopped, and leaves the
# folders to be scanned again at the next start.
set -u
exe=$1
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
export NO_AT_BRIDGE=1
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game/Sonavox"
for i in $(seq 40); do mkdir -p "$game/ZelSound/MIDI Songs/folder$i"; : >"$game/ZelSound/MIDI Songs/folder$i/a.mid"; done
cat >"$game/run.sh" <<SCRIPT
cd "$game/Sonavox"
PEXMORA_SCAN_DELAY_MS=400 "$exe" >out.txt 2>err.txt &
pid=\$!
# The settings are read just before the first scan begins.
for _ in \$(seq 300); do
  grep -q "MusicSettings.json" err.txt && break
  kill -0 \$pid 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -TERM \$pid
for _ in \$(seq 50); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "did not stop within 5 s"; kill -KILL \$pid; exit 4; fi
wait \$pid
SCRIPT
xvfb-run -a -s "-screen 0 800x600x24" bash "$game/run.sh"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc"; cat "$game/Sonavox/err.txt"; fail=1; }
grep -qF "The music scan was stopped before its end: the library is left as it was" "$game/Sonavox/err.txt" ||
  { echo "FAIL: the stopped scan was not said"; cat "$game/Sonavox/err.txt"; fail=1; }
[ "$(cat "$game/MusicRunning.txt" 2>/dev/null)" = "no" ] || { echo "FAIL: MusicRunning.txt is not \"no\""; fail=1; }
[ -f "$game/Sonavox/MusicSettings.json" ] || { echo "FAIL: the settings were not saved"; fail=1; }
# No folder list is kept from a scan cut short: the next start scans again.
grep -q '"directoryPaths": \[\]' "$game/Sonavox/MusicSettings.json" ||
  { echo "FAIL: a cut first scan left its folders in the settings"; cat "$game/Sonavox/MusicSettings.json"; fail=1; }
[ "$fail" -eq 0 ] && echo "PASS"
exit $fail
