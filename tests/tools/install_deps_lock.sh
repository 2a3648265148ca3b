#!/usr/bin/env bash
# tools/install-deps.sh against a package manager whose lock another program
# holds: it waits while the lock is held and installs once it is free; when
# the lock stays held it fails and says what holds it.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package is missing.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
# apt-get fails with the lock message while the counter file says so.
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
n=$(cat "$LOCK_COUNT" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) > "$LOCK_COUNT"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "$*" >> "$CALLS"
exit 0
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" CALLS="$work/calls" LOCK_COUNT="$work/count" PEXMORA_APT_LOCK_POLL=0.1
fail() { echo "FAIL: $*"; exit 1; }

# Held for three tries, then free: both steps run once, the install succeeds.
echo 3 > "$work/count"
out=$(PEXMORA_APT_LOCK_WAIT=30 bash "$script" 2>&1) || fail "gave up on a lock that was freed: $out"
grep -q "waiting for it" <<<"$out" || fail "did not say it waits: $out"
[ "$(grep -cw update "$work/calls")" = 1 ] || fail "update ran $(grep -cw update "$work/calls") times"
[ "$(grep -cw install "$work/calls")" = 1 ] || fail "install did not run once"

# Held for good: a clear failure that names the lock.
rm -f "$work/calls"
echo 100000 > "$work/count"
if out=$(PEXMORA_APT_LOCK_WAIT=1 bash "$script" 2>&1); then fail "succeeded with the lock held"; fi
grep -q "still locked after 1 s, held by" <<<"$out" || fail "did not say who holds the lock: $out"
[ ! -e "$work/calls" ] || fail "installed while the lock was held"

# Another failure is reported as it is, at once.
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "E: Unable to locate package nosuchthing" >&2
exit 100
STUB
chmod +x "$work/bin/apt-get"
if out=$(PEXMORA_APT_LOCK_WAIT=30 bash "$script" 2>&1); then fail "succeeded when apt-get failed"; fi
grep -q "Unable to locate package" <<<"$out" || fail "the error was not shown: $out"
echo "ok"
