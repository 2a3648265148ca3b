#!/usr/bin/env bash
# The floors hold at link time too: no library takes a symbol that only a
# library of a higher floor defines, so each floor links plainly beneath the
# ones above it. The large static objects are defined in a file of their own
# that every program takes whole; no archive holds them, so using them is no
# climb.
#
# Usage: link_floors.sh FLOOR... where each FLOOR is a comma-separated list of
# static libraries, ground floor first.
set -euo pipefail

floors=("$@")
[ ${#floors[@]} -ge 2 ] || { echo "usage: $0 FLOOR FLOOR..." >&2; exit 2; }

defined() { nm --defined-only -g "$@" | awk 'NF >= 3 && $2 ~ /^[A-TV-Z]$/ {print $3}' | sort -u; }
undefined() { nm -u "$@" | awk 'NF >= 1 && $NF !~ /:$/ {print $NF}' | sort -u; }

status=0
for ((i = 0; i < ${#floors[@]}; i++)); do
  IFS=, read -ra below <<< "${floors[$i]}"
  above=()
  for ((j = i + 1; j < ${#floors[@]}; j++)); do
    IFS=, read -ra libs <<< "${floors[$j]}"
    above+=("${libs[@]}")
  done
  [ ${#above[@]} -gt 0 ] || continue
  for lib in "${below[@]}" "${above[@]}"; do
    [ -f "$lib" ] || { echo "missing library: $lib" >&2; exit 2; }
  done
  # Symbols defined on this floor or below never count: a weak copy of an
  # inline function may be emitted on several floors.
  own=$(for ((k = 0; k <= i; k++)); do IFS=, read -ra l <<< "${floors[$k]}"; defined "${l[@]}"; done | sort -u)
  climbs=$(comm -12 <(undefined "${below[@]}") <(defined "${above[@]}") | comm -23 - <(echo "$own"))
  if [ -n "$climbs" ]; then
    status=1
    while read -r sym; do
      users=$(nm -A -u "${below[@]}" | awk -v s="$sym" '$NF == s {n = split($1, p, ":"); print (n > 2 ? p[2] : p[1])}' | sort -u | paste -sd' ' -)
      echo "$(basename "${below[0]}") and its floor take $(echo "$sym" | c++filt) from a floor above (used by: $users)"
    done <<< "$climbs"
  fi
done
[ $status = 0 ] && echo "every floor links plainly beneath the ones above it"
exit $status
