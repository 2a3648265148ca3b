#!/usr/bin/env bash
# Sonavox killed at each step of its start and of its exit that puts a file
# at a name (each rename and link its main thread makes; the writes of
# songInfo.txt every 30 ms aside), in two game folders where Sonavox holds
# no favourite of its own and the game's SongFavs.txt names two songs:
#  - "refused": the library file is cut short and so is favorite.json (both
#    refused, and kept aside when they are replaced), the music folder
#    listed in MusicSettings.json;
#  - "first": a first run (no settings, no library, no favorite.json), the
#    two songs in the game's default MIDI and MP3 folders, and a third song
#    beside the MIDI one that the MIDI folder's favorite.json names.
# strace's fault injection kills Sonavox (SIGKILL) as the chosen call
# begins, so that the call is never made:
#  1. a run to its end under strace lists the renames and links of the
#     start (before SIGTERM) and of the exit (after it), and which call of
#     its kind in the main thread each one is;
#  2. for each of them, a run killed there: SongFavs.txt is the game's own
#     or names every favourite, and a library file with songs at its name
#     marks every one;
#  3. then a start and exit as any other (the killed run's temporaries a
#     few minutes old): SongFavs.txt, the library and favorite.json name
#     every favourite, the cut files are each kept aside once, and no
#     temporary is left.
# One more run of each is killed (SIGKILL) while it plays, its start over.
# The kills run four at a time, each in a folder of its own, on one virtual
# display.
# The reading of strace's log is checked first on logs made for it, whole,
# with calls split around other threads' lines, and with the killed call
# never resumed. Skipped (77) where strace or xvfb-run is missing or strace
# may not trace here.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "strace may not trace here: skipped"; exit 77; }
# Everything below runs on one virtual display of its own, its number
# sought from a random one far above those that xvfb-run -a gives from 99
# on: a server that another program starts on the same number takes the
# display's socket from under us. A display lost all the same (a Sonavox
# that finds no display, 3) is tried again on a fresh one.
if [ -z "${SONAVOX_KILLS_ON_DISPLAY:-}" ]; then
  export NO_AT_BRIDGE=1 SONAVOX_KILLS_ON_DISPLAY=1
  for _ in 1 2 3; do
    xvfb-run -a -n $((RANDOM % 20000 + 10000)) -s "-screen 0 800x600x24" bash "$0" "$@"
    rc=$?
    [ "$rc" -eq 3 ] || break
    echo "the virtual display was lost: tried again on a fresh one"
  done
  exit "$rc"
fi

calls=rename,renameat,renameat2,link,linkat
jobs_at_once=4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# new_folder NAME KIND: a fresh game folder $root/NAME with Sonavox's folder
# in it, made the working folder, for the KIND of start ("refused" or
# "first", above); the game's SongFavs.txt as it was is kept as
# $game/game-favs, and $favourites lists the songs (their paths below the
# game folder) that every file has to name after a kill.
new_folder() {
  game="$root/$1"
  kind=$2
  rm -rf "$game"
  mkdir -p "$game/Sonavox"
  if [ "$kind" = refused ]; then
    mkdir -p "$game/music/Rock" "$game/music/Soul"
    : >"$game/music/Rock/a.mid"
    : >"$game/music/Soul/b.mp3"
    cd "$game/Sonavox" || exit 1
    printf '{"directoryPaths": ["%s"]}' "$game/music" >MusicSettings.json
    printf '{"playlists": [{"albumName": "Rock", "songs": [{"favoriteCount": 3, "isFav' >musicLibraryCache.json
    printf '{"favorites": [{"favoriteCount": 3, "plistIndex": 0, "songIn' >favorite.json
    cp musicLibraryCache.json "$game/cut-library"
    cp favorite.json "$game/cut-favorites"
    printf '1 0 0 3 %s\r\n3 0 1 5 %s\r\n' "$game/music/Rock/a.mid" "$game/music/Soul/b.mp3" >../SongFavs.txt
    favourites=("/music/Rock/a.mid" "/music/Soul/b.mp3")
  else
    local midi="$game/ZelSound/MIDI Songs" mp3="$game/ZelSound/Mp3 Songs"
    mkdir -p "$midi/Classic" "$mp3/Road"
    : >"$midi/Classic/a.mid"
    : >"$midi/Classic/c.mid"
    : >"$mp3/Road/b.mp3"
    printf '{"favorites": [{"favoriteCount": 4, "plistIndex": 0, "songIndex": 1, "songPath": "%s", "songType": 1}]}' \
      "$midi/Classic/c.mid" >"$midi/favorite.json"
    cd "$game/Sonavox" || exit 1
    printf '1 0 0 3 %s\r\n3 0 1 5 %s\r\n' "$midi/Classic/a.mid" "$mp3/Road/b.mp3" >../SongFavs.txt
    favourites=("/ZelSound/MIDI Songs/Classic/a.mid" "/ZelSound/Mp3 Songs/Road/b.mp3"
                "/ZelSound/MIDI Songs/Classic/c.mid")
  fi
  cp ../SongFavs.txt "$game/game-favs"
}

# start [TRACER...]: Sonavox (under the command given) in the background in
# the working folder, its pid in sonavox.pid once it runs. $pid is a shell
# that waits for it and ends with its exit code (a kill said nowhere). A
# traced run leaves leak checking out (in a sanitized build): the leak
# checker traces the program's threads, which a traced program cannot take.
start() {
  rm -f sonavox.pid out.txt err.txt ../songInfo.txt
  local untraced=()
  [ $# -gt 0 ] && untraced=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  (env PEXMORA_HEADLESS=1 PEXMORA_SITE=http://127.0.0.1:9 "${untraced[@]}" "$@" \
     sh -c 'echo $$ >sonavox.pid; exec "$0"' "$exe" >out.txt 2>err.txt &
   wait $!) 2>/dev/null &
  pid=$!
}

# started: waits until the run's start is over (its first 30 ms tick writes
# songInfo.txt, which only the running program does) or the run ends; true
# in the first case. At most 60 s.
started() {
  for _ in $(seq 600); do
    [ -s sonavox.pid ] && [ -e ../songInfo.txt ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# display_lost: the run found no display (the virtual display was taken
# from under us): said in a line of its own, which ends the test with 3.
display_lost() {
  grep -q 'no display to open' err.txt 2>/dev/null && echo "DISPLAY LOST"
}

# ended NAME: waits at most 30 s for the run to end (killing it when it does
# not); its exit code in $rc.
ended() {
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): Sonavox did not end within 30 s"
    kill -KILL "$(cat sonavox.pid)" 2>/dev/null
    wait "$pid"
    rc=-1
    return
  fi
  wait "$pid"
  rc=$?
  display_lost
}

# run_to_exit NAME: the run's start over, SIGTERM, and its end.
run_to_exit() {
  started || echo "FAIL ($1): the start did not end"
  kill -TERM "$(cat sonavox.pid 2>/dev/null)" 2>/dev/null
  ended "$1"
}

# calls_of LOG TID [FOLDER]: the renames and links that thread TID
# (Sonavox's main thread) made, one a line: "start" or "exit" (before or
# after SIGTERM came to any thread), the call's name, which call of that
# name it was in the thread, and the call as strace wrote it, the game
# folder FOLDER as GAME (tests/support/strace_calls.awk). The writes of
# songInfo.txt and commands.txt, made every 30 ms while the program runs,
# are counted but not listed.
calls_of() {
  awk -v tid="$2" -v folder="${3:-}" -v unlisted='(songInfo|commands)[.]txt"' \
    -f "$here/../support/strace_calls.awk" "$1"
}

# The reading of strace's log, checked first on logs made for it: thread 100
# in game folder /g writes whole, then with its calls split around other
# threads' lines (a signal, another thread's call, threads ending), then
# with the killed call never resumed. All three read alike.
parser="$root/parser"
mkdir "$parser"
cat >"$parser/whole.log" <<'LOG'
100 rename("/g/S/.config.json.Ab12Cd", "/g/S/config.json") = 0
100 link("/g/S/musicLibraryCache.json", "/g/S/musicLibraryCache.json.unreadable") = 0
101 rename("/g/S/.other.Zz9Yy8", "/g/S/other") = 0
100 rename("/g/S/.musicLibraryCache.json.Qw3rTy", "/g/S/musicLibraryCache.json") = 0
100 rename("/g/.songInfo.txt.Mn7Bv6", "/g/songInfo.txt") = 0
100 renameat2(AT_FDCWD, "/g/.songInfo.txt.Po0Iu9", AT_FDCWD, "/g/songInfo.txt", RENAME_EXCHANGE) = 0
102 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER, si_pid=99, si_uid=1000} ---
100 rename("/g/S/.colors.json.Lk5Jh4", "/g/S/colors.json") = 0
100 link("/g/S/favorite.json", "/g/S/favorite.json.unreadable") = 0
102 +++ exited with 0 +++
100 rename("/g/S/.favorite.json.Gf4Ds3", "/g/S/favorite.json") = ?
100 +++ killed by SIGKILL +++
LOG
cat >"$parser/split.log" <<'LOG'
100 rename("/g/S/.config.json.Ab12Cd", "/g/S/config.json" <unfinished ...>
101 rename("/g/S/.other.Zz9Yy8", "/g/S/other" <unfinished ...>
100 <... rename resumed>)                = 0
100 link("/g/S/musicLibraryCache.json", "/g/S/musicLibraryCache.json.unreadable") = 0
101 <... rename resumed>)                = 0
100 rename("/g/S/.musicLibraryCache.json.Qw3rTy", "/g/S/musicLibraryCache.json") = 0
100 rename("/g/.songInfo.txt.Mn7Bv6", "/g/songInfo.txt" <unfinished ...>
102 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER, si_pid=99, si_uid=1000} ---
100 <... rename resumed>)                = 0
100 renameat2(AT_FDCWD, "/g/.songInfo.txt.Po0Iu9", AT_FDCWD, "/g/songInfo.txt", RENAME_EXCHANGE) = 0
100 rename("/g/S/.colors.json.Lk5Jh4", "/g/S/colors.json" <unfinished ...>
102 +++ exited with 0 +++
100 <... rename resumed>)                = 0
100 link("/g/S/favorite.json", "/g/S/favorite.json.unreadable" <unfinished ...>
101 rename("/g/S/.other.Zz9Yy8", "/g/S/other") = 0
100 <... link resumed>)                  = 0
100 rename("/g/S/.favorite.json.Gf4Ds3", "/g/S/favorite.json" <unfinished ...>
101 +++ exited with 0 +++
100 <... rename resumed>)                = ?
100 +++ killed by SIGKILL +++
LOG
sed '/^100 <... rename resumed>) *= ?$/d' "$parser/split.log" >"$parser/unresumed.log"
cat >"$parser/expected" <<'CALLS'
start rename 1 rename("GAME/S/.config.json.XXXXXX", "GAME/S/config.json")
start link 1 link("GAME/S/musicLibraryCache.json", "GAME/S/musicLibraryCache.json.unreadable")
start rename 2 rename("GAME/S/.musicLibraryCache.json.XXXXXX", "GAME/S/musicLibraryCache.json")
exit rename 4 rename("GAME/S/.colors.json.XXXXXX", "GAME/S/colors.json")
exit link 2 link("GAME/S/favorite.json", "GAME/S/favorite.json.unreadable")
exit rename 5 rename("GAME/S/.favorite.json.XXXXXX", "GAME/S/favorite.json")
CALLS
fail=0
for log in whole split unresumed; do
  calls_of "$parser/$log.log" 100 /g >"$parser/$log.calls"
  cmp -s "$parser/$log.calls" "$parser/expected" ||
    { echo "FAIL (reading strace's log): the $log log reads as:"; cat "$parser/$log.calls"; fail=1; }
done
rm -rf "$parser"

# names_all NAME FILE: the file names every favourite.
names_all() {
  local f
  if [ ! -f "$2" ]; then
    echo "FAIL ($1): no $2"
    return
  fi
  for f in "${favourites[@]}"; do
    grep -qF "$game$f" "$2" || { echo "FAIL ($1): $2 does not name $f:"; cat -A "$2"; echo; }
  done
}

# marked FILE: the songs of a library file, one a line, "1 path" for those it
# marks as favourites and "0 path" for the others (the file as Sonavox
# writes it: one member a line, "isFavorite" before "songPath").
marked() {
  [ -f "$1" ] || return 0
  awk '/"isFavorite":/ { fav = ($2 + 0 != 0) }
       /"songPath":/ { path = $0; sub(/^[^:]*: */, "", path); print fav + 0, path }' "$1" | tr -d '\r'
}

# library_marks_all NAME: the library file at its name marks every favourite.
library_marks_all() {
  local songs f
  songs=$(marked musicLibraryCache.json)
  for f in "${favourites[@]}"; do
    echo "$songs" | grep -qxF "1 \"$game$f\"" ||
      { echo "FAIL ($1): the library does not mark $f:"; echo "$songs"; }
  done
}

# at_the_stop NAME: what a killed run leaves: SongFavs.txt is the game's own
# or names every favourite; the library file is the cut one, or one that
# holds no song (or none), or marks every favourite.
at_the_stop() {
  cmp -s ../SongFavs.txt "$game/game-favs" || names_all "$1" ../SongFavs.txt
  if ! cmp -s musicLibraryCache.json "$game/cut-library" && [ -n "$(marked musicLibraryCache.json)" ]; then
    library_marks_all "$1"
  fi
}

# kept_once NAME FILE CUT: the cut FILE is kept aside under exactly one name.
kept_once() {
  local n=0 kept
  for kept in "$2".unreadable*; do cmp -s "$kept" "$3" && n=$((n + 1)); done
  [ "$n" = 1 ] || { echo "FAIL ($1): the cut $2 is kept $n times"; ls -A; }
}

# started_again NAME: a start and exit as any other after a kill, the killed
# run's temporaries made a few minutes old: every file names every
# favourite, the cut files are kept aside once each, and no temporary is
# left.
started_again() {
  local what="$1, started again" t left
  for t in .[!.]* ../.[!.]*; do [ -f "$t" ] && touch -d '-3 minutes' "$t"; done
  start
  run_to_exit "$what"
  [ "$rc" -eq 0 ] || { echo "FAIL ($what): exit code $rc"; cat err.txt; }
  names_all "$what" ../SongFavs.txt
  library_marks_all "$what"
  names_all "$what" favorite.json
  if [ "$kind" = refused ]; then
    kept_once "$what" musicLibraryCache.json "$game/cut-library"
    kept_once "$what" favorite.json "$game/cut-favorites"
  fi
  left=$(ls -A . .. | grep -E '^\..+\.[A-Za-z0-9]{6}$')
  [ -z "$left" ] || echo "FAIL ($what): temporaries left: $left"
}

# kill_at N KIND PHASE NAME NTH CALL: a run of the KIND of start killed as
# it makes the NTH call NAME of its main thread (CALL, in its start or its
# exit), then started again.
kill_at() {
  local phase=$3 name=$4 nth=$5 call=$6
  local what="$2: killed at the $phase's $call"
  new_folder "kill$1" "$2"
  start strace -f -qq -o kill.log -e trace=$calls -e signal=TERM -e inject="$name:signal=KILL:when=$nth"
  if [ "$phase" = exit ]; then
    run_to_exit "$what"
  elif started; then
    echo "FAIL ($what): the start ran to its end"
    kill -KILL "$(cat sonavox.pid)"
    ended "$what"
  else
    ended "$what"
  fi
  [ "$rc" -eq 137 ] || echo "FAIL ($what): Sonavox was not killed (exit code $rc)"
  local last
  last=$(calls_of kill.log "$(cat sonavox.pid)" "$game" | tail -n 1 | cut -d' ' -f4-)
  [ "$last" = "$call" ] || echo "FAIL ($what): killed at $last"
  at_the_stop "$what"
  started_again "$what"
}

kinds="refused first"
n=0
for k in $kinds; do
  # 1. A run to its end lists the start's and the exit's renames and links.
  new_folder "census-$k" "$k"
  start strace -f -qq -o census.log -e trace=$calls -e signal=TERM
  run_to_exit "$k: census" >"$root/census-$k.said"
  cat "$root/census-$k.said"
  grep -q '^DISPLAY LOST' "$root/census-$k.said" && exit 3
  [ "$rc" -eq 0 ] || { echo "FAIL ($k: census): exit code $rc"; cat err.txt; fail=1; }
  calls_of census.log "$(cat sonavox.pid)" "$game" >"$root/calls-$k"
  census=$(names_all "$k: census" ../SongFavs.txt; library_marks_all "$k: census"
           names_all "$k: census" favorite.json)
  [ -z "$census" ] || { echo "$census"; fail=1; }
  for f in musicLibraryCache.json SongFavs.txt; do
    grep -q "^start .*/$f\")\$" "$root/calls-$k" || { echo "FAIL ($k: census): the start puts nothing at $f"; fail=1; }
    grep -q "^exit .*/$f\")\$" "$root/calls-$k" || { echo "FAIL ($k: census): the exit puts nothing at $f"; fail=1; }
  done
  echo "The $k start's and exit's renames and links:"
  cat "$root/calls-$k"
  n=$((n + $(wc -l <"$root/calls-$k")))
done

# 2 and 3. Killed at each of them, and once while it plays, each then
# started again; a few at once, each run's lines kept apart.
i=0
for k in $kinds; do
  while read -r phase name nth call; do
    i=$((i + 1))
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
    (kill_at "$i" "$k" "$phase" "$name" "$nth" "$call") >"$root/kill$i.said" 2>&1 &
  done <"$root/calls-$k"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
  (
    what="$k: killed while it plays"
    new_folder "playing-$k" "$k"
    start
    started || echo "FAIL ($what): the start did not end"
    kill -KILL "$(cat sonavox.pid)"
    ended "$what"
    at_the_stop "$what"
    started_again "$what"
  ) >"$root/playing-$k.said" 2>&1 &
done
wait
grep -q '^DISPLAY LOST' "$root"/*.said && exit 3
for said in "$root"/*.said; do
  if grep -q '^FAIL' "$said"; then
    cat "$said"
    fail=1
  fi
done

[ "$fail" -eq 0 ] &&
  echo "PASS: Sonavox killed at each of the $n renames and links of its start and exit (a start with its library and favourites refused, and a first run), and once while each plays, lost no favourite"
exit $fail
