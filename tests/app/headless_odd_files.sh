#!/usr/bin/env bash
# Starts the game headless in run folders that hold odd files, stops it with
# SIGTERM and checks that it neither hung nor failed in silence:
#  1. named pipes in place of the files the start-up reads, and temporaries
#     that killed writes left behind (a stale one and a young one);
#  2. a run folder made read-only while the game runs: the shutdown cannot
#     write MusicRunning.txt and says so;
#  3. folders named MusicRunning.txt and Game_Info.zif: each said when the
#     start reads it and when the exit cannot write it;
#  4. a last-run record cut to half and a tournament record cut short: the
#     exit keeps the record aside byte for byte beside a whole new one, and
#     the tournament, which no save of the run replaced, stays as it was.
# As root the game runs without the capabilities that override file modes,
# so that a read-only folder is read-only for it too.
set -u
exe=$1
assets=$2
fail=0
drop=()
if [ "$(id -u)" -eq 0 ]; then drop=(setpriv --bounding-set=-dac_override,-dac_read_search --); fi

work=""
cleanup() { [ -n "$work" ] && { chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"; }; }
trap cleanup EXIT

# new_folder: a fresh run folder with the generated bitmaps, made the working folder.
new_folder() {
  cleanup
  work=$(mktemp -d)
  cp "$assets"/*.BMP "$work"/ 2>/dev/null || true
  cd "$work" || exit 1
}

# start: the game in the background; its pid in $pid.
start() {
  PEXMORA_HEADLESS=1 "${drop[@]}" "$exe" >out.txt 2>err.txt &
  pid=$!
}

# wait_for TEST: polls (at most 20 s) until the test holds or the game is gone.
wait_for() {
  for _ in $(seq 200); do
    eval "$1" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# stop NAME: SIGTERM; the game must end within 20 s. Its exit code in $rc.
stop() {
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($1): the game did not stop on SIGTERM"; kill -KILL "$pid"; wait "$pid"; rc=-1; fail=1
    return
  fi
  wait "$pid"; rc=$?
}

expect_said() {
  grep -qF -- "$2" err.txt || { echo "FAIL ($1): the error stream does not say: $2"; cat err.txt; fail=1; }
}

# 1. Named pipes (each said at start) and leftover temporaries.
new_folder
for f in dorninfo.zel partfx.pfx GvRkBm.hs CKTournSave.ckt Game_Info.zif MusicRunning.txt; do mkfifo "$f"; done
echo x >.Game_Info.zif.Ab12Cd; touch -d '-2 minutes' .Game_Info.zif.Ab12Cd
echo x >.MusicRunning.txt.Young1
start
wait_for 'grep -q "CKTournSave.ckt is not a regular file" err.txt' || true
sleep 1
stop "named pipes"
[ "$rc" -eq 0 ] || { echo "FAIL (named pipes): exit code $rc"; fail=1; }
for f in dorninfo.zel partfx.pfx GvRkBm.hs CKTournSave.ckt Game_Info.zif MusicRunning.txt; do
  expect_said "named pipes" "$f is not a regular file: it is skipped and left as it is."
  [ -p "$f" ] || { echo "FAIL (named pipes): $f is no longer the pipe it was"; fail=1; }
done
expect_said "named pipes" "MusicRunning.txt could not be saved: it is not a regular file."
[ -e .Game_Info.zif.Ab12Cd ] && { echo "FAIL (named pipes): the stale temporary is still there"; fail=1; }
[ -e .MusicRunning.txt.Young1 ] || { echo "FAIL (named pipes): the young temporary was removed"; fail=1; }

# 2. A run folder made read-only while the game runs.
new_folder
start
wait_for '[ -f CKTournSave.ckt ]' || true
sleep 1
chmod 555 .
stop "read-only folder"
chmod 755 .
[ "$rc" -eq 0 ] || { echo "FAIL (read-only folder): exit code $rc"; fail=1; }
expect_said "read-only folder" "MusicRunning.txt could not be saved: Permission denied."
[ -e MusicRunning.txt ] && { echo "FAIL (read-only folder): MusicRunning.txt was written"; fail=1; }

# 3. Folders named MusicRunning.txt and Game_Info.zif.
new_folder
mkdir -p MusicRunning.txt/inside Game_Info.zif/inside
start
wait_for '[ -f CKTournSave.ckt ]' || true
sleep 1
stop "folder in place"
[ "$rc" -eq 0 ] || { echo "FAIL (folder in place): exit code $rc"; fail=1; }
expect_said "folder in place" "MusicRunning.txt could not be saved: a folder of that name is in its place."
expect_said "folder in place" "Game_Info.zif is not a regular file: it is skipped and left as it is."
expect_said "folder in place" "Game_Info.zif could not be saved: a folder of that name is in its place."
for f in MusicRunning.txt Game_Info.zif; do
  [ -d $f/inside ] || { echo "FAIL (folder in place): the folder $f was touched"; fail=1; }
done

# 4. A cut last-run record and a cut tournament record.
new_folder
head -c 121704 /dev/urandom >Game_Info.zif
head -c 1000 /dev/urandom >CKTournSave.ckt
cp Game_Info.zif record.orig
cp CKTournSave.ckt tournament.orig
start
wait_for 'grep -q "CKTournSave.ckt is shorter" err.txt' || true
sleep 1
stop "cut records"
[ "$rc" -eq 0 ] || { echo "FAIL (cut records): exit code $rc"; fail=1; }
expect_said "cut records" "Game_Info.zif is shorter than a last-run record (121704 of 243408 bytes): the settings start from their defaults; it will be kept as Game_Info.zif.unreadable before anything is saved in its place."
expect_said "cut records" "Game_Info.zif is kept as Game_Info.zif.unreadable, and a fresh one takes its place."
cmp -s record.orig Game_Info.zif.unreadable || { echo "FAIL (cut records): the cut record was not kept as it was"; fail=1; }
[ "$(stat -c %s Game_Info.zif 2>/dev/null)" = 243408 ] || { echo "FAIL (cut records): no whole record written"; fail=1; }
cmp -s tournament.orig CKTournSave.ckt || { echo "FAIL (cut records): the tournament record changed without a save"; fail=1; }
[ -e CKTournSave.ckt.unreadable ] && { echo "FAIL (cut records): the tournament record was moved for nothing"; fail=1; }

[ $fail -eq 0 ] && echo "odd files: pipes skipped, stale temporaries swept, failed writes said, refused records kept aside, every exit in order"
exit $fail
