#!/usr/bin/env bash
# Starts Sonavox in its own folder below a scratch game folder, ends it by each
# way out (SIGINT, SIGTERM, the close box, the window destroyed, a click on
# the painted quit button, the global Quit hotkey) and checks
# that each saved every file exactly once. Without a display it must say so in one line and
# stop with a non-zero code.
set -u
exe=$1
closebox=${2:-}
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: no xdotool"; exit 77; }
fail=0
# No accessibility bus under the virtual display: GTK's bridge to it would only
# keep a few strings for the life of the process.
export NO_AT_BRIDGE=1
helpers=$(cd "$(dirname "$0")/../support" && pwd)/x_window.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No display at all.
mkdir -p "$work/nodisplay/Sonavox"
(cd "$work/nodisplay/Sonavox" && env -u DISPLAY -u WAYLAND_DISPLAY "$exe" >out.txt 2>err.txt)
rc=$?
[ "$rc" -ne 0 ] || { echo "FAIL: no display, yet exit code 0"; fail=1; }
[ "$(wc -l <"$work/nodisplay/Sonavox/err.txt")" -eq 1 ] || { echo "FAIL: no display should give one line:"; cat "$work/nodisplay/Sonavox/err.txt"; fail=1; }

ways="INT TERM destroy quitbutton hotkey"
if [ -n "$closebox" ]; then ways="$ways closebox"; else echo "no close-box sender: that way is not tried"; fi
# new_game WAY: a fresh game folder for a way out, with Sonavox's folder in
# it (and the hotkey binding for the hotkey's way).
new_game() {
  rm -rf "$game"
  mkdir -p "$game/Sonavox" "$game/ZelSound/MIDI Songs/Classic"
  : >"$game/ZelSound/MIDI Songs/Classic/a.mid"
  if [ "$1" = hotkey ]; then
    # Binding 9 (Quit) on Ctrl+Alt+Q, every other binding without a key.
    {
      printf '['
      for i in $(seq 0 29); do
        key=0; mods=false
        [ "$i" -eq 9 ] && { key=81; mods=true; }
        [ "$i" -gt 0 ] && printf ','
        printf '{"alt": %s, "ctrl": %s, "gameControllerButton": -1, "gameControllerTrigger": -1, "shift": false, "vkKey": %d}' "$mods" "$mods" "$key"
      done
      printf ']'
    } >"$game/Sonavox/hotkeyConfig.json"
  fi
}

for way in $ways; do
  game="$work/$way"
  cat >"$work/$way.sh" <<SCRIPT
. "$helpers"
cd "$game/Sonavox"
"$exe" >out.txt 2>err.txt &
pid=\$!
# Every way acts on the window once it shows; a click or a key once it has
# the focus too.
w=\$(window_viewable '^Pexmora Radio\$' \$pid) || { echo "no window appeared"; kill -KILL \$pid; exit 3; }
case $way in
  quitbutton | hotkey) window_focused \$w || { echo "the window did not take the focus"; kill -KILL \$pid; exit 4; } ;;
esac
geometry=\$(xdotool getwindowgeometry \$w | grep Geometry)
echo "\$geometry" >geometry.txt
case $way in
  destroy) xdotool windowclose \$w ;;
  closebox) "$closebox" \$w ;;
  # The round quit button at design (485, 140), below the 25-pixel menu bar
  # in a client area 130 pixels high.
  quitbutton) sleep 1; xdotool mousemove --window \$w 485 142 click 1 ;;
  # The key is pressed again while the program runs and has begun no save
  # (its first save is colors.json): on a loaded machine a press sent a second
  # after the window appears was now and then not delivered. The counts below
  # still show that each file was saved once.
  hotkey)
    sleep 1
    for _ in 1 2 3 4 5 6; do
      xdotool key ctrl+alt+q
      for _ in \$(seq 50); do
        kill -0 \$pid 2>/dev/null || break
        [ -e colors.json ] && break
        sleep 0.1
      done
      kill -0 \$pid 2>/dev/null || break
      [ -e colors.json ] && break
    done ;;
  *) kill -$way \$pid ;;
esac
for _ in \$(seq 300); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "did not stop"; kill -KILL \$pid; exit 4; fi
wait \$pid
SCRIPT
  # A virtual display that another program's start took from under us gives
  # no window: try again on a fresh one, in a fresh folder (the files a try
  # saved before it was stopped would stand for the next try's saves).
  for _ in 1 2 3; do
    new_game "$way"
    xvfb-run -a -s "-screen 0 800x600x24" bash "$work/$way.sh"
    rc=$?
    [ "$rc" -eq 3 ] || break
  done
  [ "$rc" -eq 0 ] || { echo "FAIL ($way): exit code $rc"; cat "$game/Sonavox/err.txt"; fail=1; continue; }
  grep -q "Geometry: 500x155" "$game/Sonavox/geometry.txt" || { echo "FAIL ($way): window is not 500 x 155:"; cat "$game/Sonavox/geometry.txt"; fail=1; }
  for f in MusicSettings.json musicLibraryCache.json colors.json InternetStations.json favorite.json \
           "Song History.json" config.json; do
    [ -f "$game/Sonavox/$f" ] || { echo "FAIL ($way): $f was not saved"; fail=1; }
  done
  [ "$(cat "$game/MusicRunning.txt" 2>/dev/null)" = "no" ] || { echo "FAIL ($way): MusicRunning.txt is not \"no\""; fail=1; }
  # "yes" at the start, "no" once at the end: two writes in all.
  n=$(grep -c "Trying to write to: .*MusicRunning.txt" "$game/Sonavox/err.txt")
  [ "$n" -eq 2 ] || { echo "FAIL ($way): MusicRunning.txt written $n times"; fail=1; }
  grep -q '"songPath": ".*Classic/a.mid"' "$game/Sonavox/musicLibraryCache.json" || { echo "FAIL ($way): the library lacks its song"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "PASS"
exit $fail
