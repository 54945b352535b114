#!/bin/sh
# Runs a test program whole under Wine, its output kept in a file and
# printed once it has ended:
#     run-whole.sh EMULATOR PROGRAM [ARGUMENT...]
# Wine's desktop process (explorer.exe /desktop) keeps a handle to the output
# of the first program that makes a window. Given CTest's pipe, that program
# would seem to run on until the last Wine program of the run ended, its
# place in the run taken all that time; a file left open harms nothing.
output=$(mktemp)
# Stopped at its deadline: what the program printed so far, all the same.
trap 'cat "$output"; rm -f "$output"; exit 143' TERM
"$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
exit "$status"
