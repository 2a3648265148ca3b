# Sourced by the display scripts, inside the virtual display they run under.
#
# A window is found by its name as soon as the program names it, before it
# is mapped: keys sent then go nowhere (the window cannot take the focus,
# `xdotool windowfocus` fails with BadMatch), and on a loaded machine that
# moment lasts. So a script presses nothing before the window is viewable
# and has the keyboard focus.

# The id of the first viewable window named NAME (an expression as xdotool
# search takes it), once there is one; nothing when PID ends first or 30 s
# pass.
window_viewable() {
  local name=$1 pid=$2 w
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Gives the window W the keyboard focus and waits until the server says it
# has it; fails when it has not after 10 s.
window_focused() {
  local w=$1
  for _ in $(seq 100); do
    xdotool windowfocus "$w" 2>/dev/null
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$w" ] && return 0
    sleep 0.1
  done
  return 1
}
