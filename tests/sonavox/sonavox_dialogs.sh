#!/usr/bin/env bash
# Sonavox's option dialogs are GTK windows: their tests run under a virtual
# display, where none of them may be skipped.
set -u
exe=$1
command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
export NO_AT_BRIDGE=1
out=$(xvfb-run -a "$exe" --gtest_filter='OptionDialogs*:HotkeyDialog*:InfoDialogs*:FolderDialogs*:MessageBoxes*' 2>&1)
rc=$?
echo "$out"
[ $rc -eq 0 ] || exit $rc
if echo "$out" | grep -q '^\[  SKIPPED \]'; then echo "dialog tests skipped under Xvfb"; exit 1; fi
echo "$out" | grep -q '^\[  PASSED  \]' || exit 1
