#!/usr/bin/env bash
# The start-up's music scan against folder lists that would make it go on for
# ever, and a stop request while a long scan runs:
#  1. MusicPaths.txt with a line holding a NUL byte, and a music folder whose
#     sub-folders hold links back to themselves: the scan ends by itself and
#     SIGTERM then ends the game in order;
#  2. a scan slowed down (PEXMORA_SCAN_DELAY_MS, read by the scan alone) and
#     SIGTERM while it runs: the game ends in order within a few seconds,
#     says that the scan was stopped and leaves the library files as they are;
#  3. temporaries that killed saves left beside the files the game writes go
#     at start-up once they are a minute old.
set -u
exe=$1
run=$2
fail=0
work=""
cleanup() { [ -n "$work" ] && rm -rf "$work"; }
trap cleanup EXIT

# new_folder: a fresh run folder with the generated bitmaps and sound fonts.
new_folder() {
  cleanup
  work=$(mktemp -d)
  cp "$run"/*.BMP "$work"/ 2>/dev/null || true
  mkdir -p "$work/ZelSound/SoundFonts"
  cp "$run"/ZelSound/SoundFonts/*.sf2 "$work/ZelSound/SoundFonts/"
  cd "$work" || exit 1
}

start() {
  "$@" >out.txt 2>err.txt &
  pid=$!
}

# wait_for TEST SECONDS: polls until the test holds or the game is gone.
wait_for() {
  for _ in $(seq $(($2 * 10))); do
    eval "$1" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# stop NAME SECONDS: SIGTERM; the game must end within the time given.
stop() {
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq $(($2 * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): the game did not stop within $2 s of SIGTERM"; kill -KILL "$pid"; wait "$pid"; rc=-1; fail=1
    return
  fi
  wait "$pid"; rc=$?
}

expect_said() {
  grep -qF -- "$2" err.txt || { echo "FAIL ($1): the error stream does not say: $2"; cat err.txt; fail=1; }
}

ended_in_order() {
  [ "$rc" -eq 0 ] || { echo "FAIL ($1): exit code $rc"; fail=1; }
  [ "$(cat MusicRunning.txt 2>/dev/null)" = "no" ] || { echo "FAIL ($1): MusicRunning.txt is not \"no\""; fail=1; }
  [ -s Game_Info.zif ] || { echo "FAIL ($1): the last-run record was not written"; fail=1; }
}

# 1. A NUL line and looping links.
new_folder
for sub in a b c; do
  mkdir -p "music/$sub"
  : >"music/$sub/$sub.mid"
  ln -s . "music/$sub/again"
  ln -s . "music/$sub/more"
done
printf 'music\0x\r\nmusic\r\n' >MusicPaths.txt
start env PEXMORA_HEADLESS=1 "$exe"
# The start-up goes on to its frames once the scan is done: the jukebox then
# loads its first song (a line on the game's output, which goes out line by
# line), and the library, at exit, holds each song once. A stop before that
# line would end the scan early, on a slow build too.
wait_for 'grep -q "^Loading next song" out.txt' 60 ||
  { echo "FAIL (NUL line and links): the scan did not end within 60 s"; cat out.txt err.txt; fail=1; }
sleep 0.5
stop "NUL line and links" 10
ended_in_order "NUL line and links"
expect_said "NUL line and links" "MusicPaths.txt: 1 line holding a NUL byte names no folder and is left out."
n=$(grep -c '\.mid' MusicLibraryCache.txt 2>/dev/null)
[ "$n" = 3 ] || { echo "FAIL (NUL line and links): the library holds $n songs, not 3"; cat MusicLibraryCache.txt; fail=1; }

# 2. SIGTERM while a slowed scan runs.
new_folder
for i in $(seq 40); do mkdir -p "music/folder$i"; : >"music/folder$i/song.mid"; done
printf 'not here\r\nmusic\r\n' >MusicPaths.txt
printf '1 0 0 2 music/folder1/song.mid\r\n' >SongFavs.txt
start env PEXMORA_HEADLESS=1 PEXMORA_SCAN_DELAY_MS=400 "$exe"
# The folder that is not there is said as the scan begins.
wait_for 'grep -q "Error opening directory: not here" err.txt' 30 || { echo "FAIL (slowed scan): no scan began"; fail=1; }
sleep 1
stop "slowed scan" 5
ended_in_order "slowed scan"
expect_said "slowed scan" "The music scan was stopped before its end: the program is closing."
expect_said "slowed scan" "The music scan was stopped before its end: MusicLibraryCache.txt and SongFavs.txt are left as they are."
[ "$(cat SongFavs.txt)" = "$(printf '1 0 0 2 music/folder1/song.mid\r\n')" ] || { echo "FAIL (slowed scan): SongFavs.txt changed"; fail=1; }
[ -e MusicLibraryCache.txt ] && { echo "FAIL (slowed scan): a cut library was written"; fail=1; }

# 3. Stale temporaries of the files the game writes.
new_folder
stale=(".Game_Info.zif.Ab12Cd" "GameTypes/.mine.gty.Ab12Cd" "Quorvels/.run.qvl.Ab12Cd"
       "ZelArt/My Levels/Trip/.levelinfo.txl.Ab12Cd" "Cardforge/.save1.sav.Ab12Cd" "userbo/.castle.bol.Ab12Cd"
       "hs/.HighScore.zel.Ab12Cd")
for f in "${stale[@]}"; do mkdir -p "$(dirname "$f")"; echo x >"$f"; touch -d '-5 minutes' "$f"; done
echo x >.songInfo.txt.Ab12Cd; touch -d '-5 minutes' .songInfo.txt.Ab12Cd
echo x >GameTypes/.young.gty.Young1
start env PEXMORA_HEADLESS=1 "$exe"
wait_for '[ -f CKTournSave.ckt ]' 20 || true
sleep 1
stop "stale temporaries" 20
ended_in_order "stale temporaries"
for f in "${stale[@]}"; do [ -e "$f" ] && { echo "FAIL (stale temporaries): $f is still there"; fail=1; }; done
[ -e .songInfo.txt.Ab12Cd ] || { echo "FAIL (stale temporaries): the companion's temporary was removed"; fail=1; }
[ -e GameTypes/.young.gty.Young1 ] || { echo "FAIL (stale temporaries): a write in progress was removed"; fail=1; }

[ "$fail" -eq 0 ] && echo "PASS"
exit $fail
