#!/usr/bin/env bash
# The processor time the real program takes sitting at the main menu: started
# in a scratch folder with the generated assets, left 4 s to reach the menu,
# then measured over 10 s from /proc (user + system time of every thread, in
# per cent of one core). Headless first, then in an 800 x 600 window under
# Xvfb, where the X server's own share is printed beside it. Last, the frame
# period: the main thread's sleeps are traced for 5 s and the time between
# the ends of successive sleeps gives the median and the 99th percentile
# (the frame's wait is one sleep a frame; the trace itself costs a little).
#
#   idle_cpu.sh <pexmora> <run folder with the generated assets>
set -u
exe=$(realpath "$1")
assets=$2
measure=${PEXMORA_IDLE_SECONDS:-10}
settle=4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$assets"/*; do
  case "$f" in
    *.bmp|*.BMP|*.wav|*.WAV) cp "$f" "$work"/ ;;
    *) [ -d "$f" ] && cp -r "$f" "$work"/ ;;
  esac
done
rm -rf "$work/hs"

hz=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Per cent of one core that process $1 takes over $measure seconds.
cpu_share() {
  local pid=$1 t0 t1 w0 w1
  t0=$(ticks "$pid"); w0=$(date +%s.%N)
  sleep "$measure"
  t1=$(ticks "$pid"); w1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" \
    'BEGIN { printf "%.1f", 100 * (b - a) / hz / (w1 - w0) }'
}

# Median and 99th percentile of the main thread's frame period, in ms.
frame_period() {
  local pid=$1 log="$work/trace.txt"
  if ! command -v strace >/dev/null; then echo "strace is not installed"; return 0; fi
  timeout -s INT 5 strace -qq -ttt -T -p "$pid" -e trace=clock_nanosleep,nanosleep -o "$log" 2>/dev/null
  # "<start> clock_nanosleep(...) = 0 <duration>": a sleep ends at start + duration.
  sed -n 's/^\([0-9.]*\) .*<\([0-9.]*\)>$/\1 \2/p' "$log" |
    awk '{ e = $1 + $2; if (n++) print (e - last) * 1000; last = e }' | sort -n |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "no sleeps traced"; exit }
      m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.99) > 0 ? int(NR * 0.99) : 1]
      printf "median %.2f ms, p99 %.2f ms over %d frames", m, p, NR }'
}

run_headless() {
  cd "$work" || exit 1
  PEXMORA_HEADLESS=1 "$exe" >out.txt 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then echo "headless: the game stopped"; cat out.txt; return 1; fi
  echo "idle main menu, headless: $(cpu_share "$pid") % of a core over ${measure} s"
  echo "frame period, headless: $(frame_period "$pid")"
  kill -TERM "$pid"; wait "$pid"
}

run_windowed() {
  if ! command -v xvfb-run >/dev/null; then echo "windowed: xvfb-run is not installed"; return 0; fi
  cd "$work" || exit 1
  # Inside Xvfb the game runs in the background, so that this shell can measure it.
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    PEXMORA_WINDOWED=1 "$1" >out.txt 2>&1 &
    pid=$!
    xpid=$(pgrep -f "^Xvfb ${DISPLAY} " | head -1)
    sleep "$2"
    if ! kill -0 "$pid" 2>/dev/null; then echo "windowed: the game stopped"; cat out.txt; exit 1; fi
    source "$3"
    x0=$(ticks "$xpid")
    share=$(cpu_share "$pid")
    x1=$(ticks "$xpid")
    xshare=$(awk -v a="$x0" -v b="$x1" -v hz="$hz" -v s="$measure" "BEGIN { printf \"%.1f\", 100 * (b - a) / hz / s }")
    echo "idle main menu, 800 x 600 window under Xvfb: $share % of a core over ${measure} s (the X server: about $xshare %)"
    echo "frame period, windowed: $(frame_period "$pid")"
    kill -TERM "$pid"; wait "$pid"
  ' windowed "$exe" "$settle" "$work/functions.sh"
}

# The helpers, for the shell inside Xvfb.
{
  declare -p measure hz work
  declare -f ticks cpu_share frame_period
} >"$work/functions.sh"


run_headless
run_windowed
