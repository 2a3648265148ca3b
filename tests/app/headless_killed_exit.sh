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
# Skipped (77) where strace is missing or may not trace here.
set -u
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
# for it and ends with its exit code (a kill said nowhere).
start() {
  rm -f game.pid
  (env PEXMORA_HEADLESS=1 "$@" sh -c 'echo $$ >game.pid; exec "$0"' "$exe" >out.txt 2>err.txt &
   wait $!) 2>/dev/null &
  pid=$!
}

# run_to_exit NAME: waits until the start-up is done (it creates the
# tournament file) and frames run, asks the game to quit (SIGTERM) and waits
# for it to end (at most 30 s). Its exit code in $rc.
run_to_exit() {
  for _ in $(seq 300); do
    [ -f CKTournSave.ckt ] && [ -s game.pid ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  kill -TERM "$(cat game.pid 2>/dev/null)" 2>/dev/null
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): the game did not end within 30 s of SIGTERM"; kill -KILL "$(cat game.pid)" "$pid"; wait "$pid"; rc=-1; fail=1
    return
  fi
  wait "$pid"; rc=$?
}

# exit_calls LOG: the renames and links that the game's main thread made once
# the game took SIGTERM (in any of its threads), one a line: the call's name,
# which call of that name it was in the thread (strace counts the calls of
# each thread apart), and the call as strace wrote it (temporaries' letters
# as XXXXXX).
exit_calls() {
  awk -v tid="$(cat game.pid)" '
    $2 == "---" && $3 == "SIGTERM" { exiting = 1; next }
    $1 != tid { next }
    {
      name = $2; sub(/\(.*/, "", name)
      if (name !~ /^(rename|renameat|renameat2|link|linkat)$/) next
      n[name]++
      call = $0; sub(/^[0-9]+ +/, "", call); sub(/ += .*$/, "", call); sub(/ <unfinished \.\.\.>$/, "", call)
      gsub(/\.[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]"/, ".XXXXXX\"", call)
      if (exiting) print name, n[name], call
    }' "$1"
}

# The files as the test begins, made once.
origin=$(mktemp -d)
trap 'cleanup; rm -rf "$origin"' EXIT
# The favourites, as the exit writes them, and the file with a line that
# names no song besides them.
printf '1 0 0 3 music/a/one.mid\r\n1 0 1 5 music/b/two.mid\r\n1 0 2 7 elsewhere/gone.mid\r\n' >"$origin/favs"
{ cat "$origin/favs"; printf 'this line names no song\r\n'; } >"$origin/SongFavs.txt"
head -c 121704 /dev/urandom >"$origin/Game_Info.zif"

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
exit_calls census.log >"$origin/calls"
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
  last=$(exit_calls kill.log | tail -n 1 | cut -d' ' -f3-)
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
