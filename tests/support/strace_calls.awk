# The renames and links that one thread made, read from an `strace -f` log
# (a "PID " before each line), one a line:
#   start|exit NAME N CALL
# "start" or "exit": before or after SIGTERM came to any thread; NAME the
# call's name; N which call of that name it was in the thread (strace counts
# each thread's calls apart); CALL the call as strace wrote it, without its
# result, the temporaries' six letters as XXXXXX.
# Variables (awk -v): tid, the thread; folder, a path written as GAME in
# CALL (none when empty); unlisted, a pattern of calls counted but not
# listed (none when empty).
# strace splits a call that another thread's line interrupts into
# "PID name(... <unfinished ...>" and, later, "PID <... name resumed>) = 0":
# the halves are joined again, per thread, and the call counts where it
# began. A call whose end strace never wrote (its thread killed first) is
# taken as begun: these calls' arguments are all inputs, given whole when
# the call begins.
function plain(text, from, to,    at, out) {
  if (from == "") return text
  out = ""
  while ((at = index(text, from)) > 0) { out = out substr(text, 1, at - 1) to; text = substr(text, at + length(from)) }
  return out text
}
function take(pid, line, afterTerm,    name, call) {
  if (pid != tid) return
  call = line; sub(/^[0-9]+ +/, "", call)
  name = call; sub(/\(.*/, "", name)
  if (name !~ /^(rename|renameat|renameat2|link|linkat)$/) return
  n[name]++
  if (unlisted != "" && call ~ unlisted) return
  sub(/ += .*$/, "", call)
  call = plain(call, folder, "GAME")
  gsub(/\.[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]"/, ".XXXXXX\"", call)
  print (afterTerm ? "exit" : "start"), name, n[name], call
}
function flush(pid) {
  if (pid in begun) take(pid, begun[pid] ")", begunAfterTerm[pid])
  delete begun[pid]; delete begunAfterTerm[pid]
}
$2 == "---" && $3 == "SIGTERM" { exiting = 1; next }
/ <unfinished \.\.\.>$/ {
  flush($1)
  begun[$1] = $0; sub(/ <unfinished \.\.\.>$/, "", begun[$1]); begunAfterTerm[$1] = exiting
  next
}
$2 == "<..." && $4 ~ /^resumed>/ {
  if (!($1 in begun)) next
  rest = $0; sub(/^[0-9]+ +<\.\.\. [A-Za-z0-9_]+ resumed>/, "", rest)
  line = begun[$1] rest; afterTerm = begunAfterTerm[$1]
  delete begun[$1]; delete begunAfterTerm[$1]
  take($1, line, afterTerm)
  next
}
$2 == "+++" { flush($1); next }
{ take($1, $0, exiting) }
END { for (p in begun) flush(p) }
