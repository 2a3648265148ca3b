#!/usr/bin/env bash
# The game's exit killed at each rename and link it makes, in turn, in a run
# folder whose SongFavs.txt holds favourites and a line that names no song
# (refused: it goes aside when the exit replaces it) and whose Game_Info.zif
# is cut short (refused the same way). strace's fault injection kills the
# game (SIGKILL) as the chosen call begins, so that the call is never made:
#  1. a run to its end under strace lists the renames and links the exit
#     makes, and which call of its kind each one is;
#  2. for each of them, a run killed there: SongFavs.txt is at its name with
#     its favourites (the old file, or the whole new one with the old one
#     kept beside it), and so is Game_Info.zif (the cut record, or a whole
#     one);
#  3. then a start and exit as any other (the killed run's temporaries a few
#     minutes old): the favourites are still there, each refused file is kept
#     aside once, byte for byte, and no temporary is left.
# Every run is asked to quit only once its own start-up is past the song
# library (see run_to_exit). The reading of strace's log is checked first on
# logs made for it, whole and with calls that strace split around other
# threads' lines. Skipped (77) where strace is missing or may not trace here.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
run=$(realpath "$2")
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "strace may not trace here: skipped"; exit 77; }
fail=0
work=""
cleanup() { [ -n "$work" ] && rm -rf "$work"; }
trap cleanup EXIT

calls=rename,renameat,renameat2,link,linkat

# new_folder: a fresh run folder with the generated bitmaps and sound fonts,
# two songs, the refused SongFavs.txt and the cut Game_Info.zif.
new_folder() {
  cleanup
  work=$(mktemp -d)
  cp "$run"/*.BMP "$work"/ 2>/dev/null || true
  mkdir -p "$work/ZelSound/SoundFonts" "$work/music/a" "$work/music/b"
  cp "$run"/ZelSound/SoundFonts/*.sf2 "$work/ZelSound/SoundFonts/"
  cd "$work" || exit 1
  : >music/a/one.mid
  : >music/b/two.mid
  printf 'music\r\n' >MusicPaths.txt
  cp "$origin/SongFavs.txt" SongFavs.txt
  cp "$origin/Game_Info.zif" Game_Info.zif
}

# start ARGS...: the game (under the command given before it) in the
# background, its pid in game.pid once it runs. $pid is a shell that waits
# for it and ends with its exit code (a kill said nowhere). A run under a
# tracer leaves leak checking out (in a sanitized build): the leak checker
# stops the program's threads by tracing them, which a traced program cannot
# take, and would end every traced run with an error of its own.
start() {
  rm -f game.pid out.txt err.txt
  local untraced=()
  [ $# -gt 0 ] && untraced=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  (env PEXMORA_HEADLESS=1 "${untraced[@]}" "$@" sh -c 'echo $$ >game.pid; exec "$0"' "$exe" >out.txt 2>err.txt &
   wait $!) 2>/dev/null &
  pid=$!
}

# run_to_exit NAME: waits until this run's start-up can no longer be cut
# short: its jukebox loads its first song (the line "Loading next song ..."
# on the game's output, which goes out line by line), which it does once the
# song library is built, the one step of the start-up that a stop request
# ends early. Files an earlier run left say nothing of this run. Then frames
# run for half a second, the game is asked to quit (SIGTERM), and it must
# end within 30 s. Its exit code in $rc.
run_to_exit() {
  local started=0
  for _ in $(seq 600); do
    # game.pid is written once this run's output file has been made afresh.
    [ -s game.pid ] && grep -q '^Loading next song' out.txt 2>/dev/null && { started=1; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$started" = 0 ] && kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): the start-up gave no sign of its end within 60 s"; fail=1
  fi
  sleep 0.5
  kill -TERM "$(cat game.pid 2>/dev/null)" 2>/dev/null
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): the game did not end within 30 s of SIGTERM"; kill -KILL "$(cat game.pid)" "$pid"; wait "$pid"; rc=-1; fail=1
    return
  fi
  wait "$pid"; rc=$?
}

# exit_calls LOG TID: the renames and links that thread TID (the game's main
# thread) made once the game took SIGTERM (in any of its threads), one a
# line: the call's name, which call of that name it was in the thread, and
# the call as strace wrote it (tests/support/strace_calls.awk).
exit_calls() {
  awk -v tid="$2" -f "$here/../support/strace_calls.awk" "$1" | sed -n 's/^exit //p'
}

# The files as the test begins, made once.
origin=$(mktemp -d)
trap 'cleanup; rm -rf "$origin"' EXIT
# The favourites, as the exit writes them, and the file with a line that
# names no song besides them.
printf '1 0 0 3 music/a/one.mid\r\n1 0 1 5 music/b/two.mid\r\n1 0 2 7 elsewhere/gone.mid\r\n' >"$origin/favs"
{ cat "$origin/favs"; printf 'this line names no song\r\n'; } >"$origin/SongFavs.txt"
head -c 121704 /dev/urandom >"$origin/Game_Info.zif"

# The reading of strace's log, checked first on logs made for it: the exit
# of thread 100 written whole, then with its calls split around other
# threads' lines (a signal, another thread's call, threads ending), then
# with the killed call never resumed. All three read alike.
parser="$origin/parser"
mkdir "$parser"
cat >"$parser/whole.log" <<'LOG'
100 rename("./.hs.Ab12Cd", "hs/HighScore.zel") = 0
101 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER, si_pid=99, si_uid=1000} ---
100 rename("./.MusicRunning.txt.Qw3rTy", "MusicRunning.txt") = 0
100 link("SongFavs.txt", "SongFavs.txt.unreadable") = 0
102 rename("./.other.Zz9Yy8", "other") = 0
100 rename("./.SongFavs.txt.Mn7Bv6", "SongFavs.txt") = 0
101 +++ exited with 0 +++
100 rename("./.Game_Info.zif.Lk5Jh4", "Game_Info.zif") = ?
100 +++ killed by SIGKILL +++
LOG
cat >"$parser/split.log" <<'LOG'
100 rename("./.hs.Ab12Cd", "hs/HighScore.zel" <unfinished ...>
101 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER, si_pid=99, si_uid=1000} ---
100 <... rename resumed>)                = 0
100 rename("./.MusicRunning.txt.Qw3rTy", "MusicRunning.txt") = 0
100 link("SongFavs.txt", "SongFavs.txt.unreadable" <unfinished ...>
102 rename("./.other.Zz9Yy8", "other" <unfinished ...>
100 <... link resumed>)                  = 0
102 <... rename resumed>)                = 0
100 rename("./.SongFavs.txt.Mn7Bv6", "SongFavs.txt" <unfinished ...>
101 +++ exited with 0 +++
100 <... rename resumed>)                = 0
100 rename("./.Game_Info.zif.Lk5Jh4", "Game_Info.zif" <unfinished ...>
102 +++ exited with 0 +++
100 <... rename resumed>)                = ?
100 +++ killed by SIGKILL +++
LOG
sed '/^100 <... rename resumed>) *= ?$/d' "$parser/split.log" >"$parser/unresumed.log"
cat >"$parser/expected" <<'CALLS'
rename 2 rename("./.MusicRunning.txt.XXXXXX", "MusicRunning.txt")
link 1 link("SongFavs.txt", "SongFavs.txt.unreadable")
rename 3 rename("./.SongFavs.txt.XXXXXX", "SongFavs.txt")
rename 4 rename("./.Game_Info.zif.XXXXXX", "Game_Info.zif")
CALLS
for log in whole split unresumed; do
  exit_calls "$parser/$log.log" 100 >"$parser/$log.calls"
  cmp -s "$parser/$log.calls" "$parser/expected" ||
    { echo "FAIL (reading strace's log): the $log log reads as:"; cat "$parser/$log.calls"; fail=1; }
done
rm -rf "$parser"

# holds_files NAME: SongFavs.txt and Game_Info.zif at their names, each the
# old file or the whole new one (the old one then kept beside it).
holds_files() {
  if [ ! -f SongFavs.txt ]; then
    echo "FAIL ($1): no SongFavs.txt at its name"; ls -A; fail=1
  elif cmp -s SongFavs.txt "$origin/SongFavs.txt"; then
    :
  elif cmp -s SongFavs.txt "$origin/favs"; then
    cmp -s SongFavs.txt.unreadable "$origin/SongFavs.txt" ||
      { echo "FAIL ($1): the new SongFavs.txt is there, the old one is not kept beside it"; fail=1; }
  else
    echo "FAIL ($1): SongFavs.txt is neither the old file nor the whole new one:"; cat -A SongFavs.txt; fail=1
  fi
  if [ ! -f Game_Info.zif ]; then
    echo "FAIL ($1): no Game_Info.zif at its name"; ls -A; fail=1
  elif cmp -s Game_Info.zif "$origin/Game_Info.zif"; then
    :
  elif [ "$(stat -c %s Game_Info.zif)" = 243408 ]; then
    cmp -s Game_Info.zif.unreadable "$origin/Game_Info.zif" ||
      { echo "FAIL ($1): the new Game_Info.zif is there, the cut one is not kept beside it"; fail=1; }
  else
    echo "FAIL ($1): Game_Info.zif is neither the cut record nor a whole one"; fail=1
  fi
}

# kept_once NAME FILE: the old FILE is kept aside under exactly one name.
kept_once() {
  local n=0 kept
  for kept in "$2".unreadable*; do cmp -s "$kept" "$origin/$2" && n=$((n + 1)); done
  [ "$n" = 1 ] || { echo "FAIL ($1): the old $2 is kept $n times"; ls -A; fail=1; }
}

# 1. A run to its end lists the exit's renames and links.
new_folder
start strace -f -qq -o census.log -e trace=$calls -e signal=TERM
run_to_exit "census"
[ "$rc" -eq 0 ] || { echo "FAIL (census): exit code $rc"; cat err.txt; fail=1; }
cmp -s SongFavs.txt "$origin/favs" || { echo "FAIL (census): SongFavs.txt lost favourites"; cat -A SongFavs.txt; fail=1; }
kept_once "census" SongFavs.txt
kept_once "census" Game_Info.zif
exit_calls census.log "$(cat game.pid)" >"$origin/calls"
for f in SongFavs.txt Game_Info.zif; do
  grep -q "\"$f\")\$" "$origin/calls" || { echo "FAIL (census): no rename over $f at exit"; fail=1; }
done
echo "The exit's renames and links:"
cat "$origin/calls"

# 2 and 3. Killed at each of them, then started again.
while read -r name nth call; do
  what="killed at $call"
  new_folder
  start strace -f -qq -o kill.log -e trace=$calls -e signal=TERM -e inject="$name:signal=KILL:when=$nth"
  run_to_exit "$what"
  [ "$rc" -eq 137 ] || { echo "FAIL ($what): the game was not killed (exit code $rc)"; fail=1; }
  # The call it was killed at is the one asked for.
  last=$(exit_calls kill.log "$(cat game.pid)" | tail -n 1 | cut -d' ' -f3-)
  [ "$last" = "$call" ] || { echo "FAIL ($what): killed at $last"; fail=1; }
  holds_files "$what"
  for t in .[!.]*; do [ -f "$t" ] && touch -d '-3 minutes' "$t"; done
  start
  run_to_exit "$what, started again"
  [ "$rc" -eq 0 ] || { echo "FAIL ($what, started again): exit code $rc"; cat err.txt; fail=1; }
  cmp -s SongFavs.txt "$origin/favs" ||
    { echo "FAIL ($what, started again): SongFavs.txt does not hold the favourites"; cat -A SongFavs.txt; fail=1; }
  [ "$(stat -c %s Game_Info.zif 2>/dev/null)" = 243408 ] ||
    { echo "FAIL ($what, started again): no whole Game_Info.zif"; fail=1; }
  kept_once "$what, started again" SongFavs.txt
  kept_once "$what, started again" Game_Info.zif
  left=$(ls -A | grep -E '^\..+\.[A-Za-z0-9]{6}$')
  [ -z "$left" ] || { echo "FAIL ($what, started again): temporaries left: $left"; fail=1; }
done <"$origin/calls"

[ "$fail" -eq 0 ] && echo "PASS: the exit killed at each of its $(wc -l <"$origin/calls") renames and links kept SongFavs.txt and Game_Info.zif"
exit $fail
