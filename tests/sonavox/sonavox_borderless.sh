#!/usr/bin/env bash
# Sonavox under a virtual display: Alt+B hides the menu bar (the borderless
# window) and the painted radio fills the window's top; Alt brings the menu
# bar back; Alt+B again hides it. Read from the screen at a point that is menu
# bar in the framed window and the radio's dark backdrop in the borderless one.
set -u
exe=$1
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: no xdotool"; exit 77; }
command -v xwd >/dev/null || { echo "SKIP: no xwd"; exit 77; }
command -v convert >/dev/null || { echo "SKIP: no convert"; exit 77; }
export NO_AT_BRIDGE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Sonavox"
cat >"$work/run.sh" <<SCRIPT
cd "$work/Sonavox"
"$exe" >out.txt 2>err.txt &
pid=\$!
w=
for _ in \$(seq 300); do
  w=\$(xdotool search --name '^Pexmora Radio\$' 2>/dev/null | head -1)
  [ -n "\$w" ] && break
  sleep 0.1
done
[ -n "\$w" ] || { kill -KILL \$pid; exit 3; }
# The brightness (0..255) of the screen at (250, 10).
bright() { sleep 1; xwd -root -silent | convert xwd:- -crop 1x1+250+10 -colorspace Gray -format '%[fx:int(255*u)]' info:; }
xdotool windowfocus --sync \$w
sleep 1
echo "framed \$(bright)"
xdotool key --window \$w alt+b
echo "borderless \$(bright)"
xdotool key --window \$w Alt_L
echo "back \$(bright)"
xdotool key --window \$w alt+b
echo "again \$(bright)"
kill -TERM \$pid
wait \$pid
SCRIPT
for _ in 1 2 3; do
  xvfb-run -a -s "-screen 0 800x600x24" bash "$work/run.sh" >"$work/result.txt"
  rc=$?
  [ "$rc" -eq 3 ] || break
done
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc"; cat "$work/Sonavox/err.txt"; exit 1; }
cat "$work/result.txt"
fail=0
check() {  # name, light (1) or dark (0)
  local v
  v=$(awk -v n="$1" '$1 == n { print $2 }' "$work/result.txt")
  [ -n "$v" ] || { echo "FAIL: no reading for $1"; fail=1; return; }
  if [ "$2" -eq 1 ]; then [ "$v" -ge 180 ] || { echo "FAIL: $1 should show the menu bar ($v)"; fail=1; }
  else [ "$v" -le 120 ] || { echo "FAIL: $1 should show the radio ($v)"; fail=1; }; fi
}
check framed 1
check borderless 0
check back 1
check again 0
[ "$fail" -eq 0 ] && echo "PASS"
exit $fail
