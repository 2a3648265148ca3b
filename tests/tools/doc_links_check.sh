#!/usr/bin/env bash
# tools/check-doc-links.sh on two small trees: one whose every link, picture
# and anchor holds (it passes and says nothing), and one with a broken link of
# each kind (it fails and names each one, with its file and line, and none of
# the links it must not read).
set -u
check=$1
fixtures=$2
fail=0

out=$(bash "$check" "$fixtures/good" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
  echo "FAIL: the tree whose links hold gave exit code $rc and:"
  echo "$out"
  fail=1
fi

expected='README.md:3: docs/missing.md (no such file)
README.md:4: docs/pictures/none.png (no such file)
README.md:5: docs/none.svg (no such file)
README.md:6: docs/page.md#no-such-heading (no heading makes that anchor)
README.md:7: docs/page.md#twice-2 (no heading makes that anchor)
README.md:8: ../../doclinks/good/README.md (outside the tree)
README.md:10: docs/pic.txt#part (an anchor into a file that is not Markdown)
README.md:11: docs/cafe.md#caf (no heading makes that anchor; the heading at line 1 is outside ASCII)
README.md:12: docs/page.md#thrice (no heading makes that anchor)
README.md:13: () (an empty link)'
out=$(bash "$check" "$fixtures/broken" 2>&1)
rc=$?
if [ $rc -ne 1 ]; then
  echo "FAIL: the tree with broken links gave exit code $rc, not 1"
  fail=1
fi
if [ "$out" != "$expected" ]; then
  echo "FAIL: the tree with broken links gave:"
  echo "$out"
  echo "--- instead of:"
  echo "$expected"
  fail=1
fi
[ $fail -eq 0 ] && echo "PASS"
exit $fail
