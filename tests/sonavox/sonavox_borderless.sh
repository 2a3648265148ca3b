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
helpers=$(cd "$(dirname "$0")/../support" && pwd)/x_window.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Sonavox"
cat >"$work/run.sh" <<SCRIPT
. "$helpers"
cd "$work/Sonavox"
"$exe" >out.txt 2>err.txt &
pid=\$!
# The keys go to the window once it shows and has the focus.
w=\$(window_viewable '^Pexmora Radio\$' \$pid) || { kill -KILL \$pid; exit 3; }
window_focused \$w || { echo "the window did not take the focus"; kill -KILL \$pid; exit 4; }
# The brightness (0..255) of the screen at (250, 10).
bright() { xwd -root -silent | convert xwd:- -crop 1x1+250+10 -colorspace Gray -format '%[fx:int(255*u)]' info:; }
# The reading NAME, once the screen there shows the side it should (light:
# the menu bar, dark: the radio), or as it is after 10 s: the window is
# drawn again in its own time, later on a loaded machine.
reading() {
  local v
  for _ in \$(seq 20); do
    sleep 0.5
    v=\$(bright)
    if [ "\$2" = light ]; then [ "\$v" -ge 180 ] && break; else [ "\$v" -le 120 ] && break; fi
  done
  echo "\$1 \$v"
}
# A key, to the window with the focus (taken again, should the switch
# between framed and borderless have moved it).
press() {
  window_focused \$w || echo "the window did not take the focus again" >&2
  xdotool key --window \$w "\$1"
}
reading framed light
press alt+b
reading borderless dark
press Alt_L
reading back light
press alt+b
reading again dark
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
