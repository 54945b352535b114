#!/bin/sh
# Runs one Windows program under Wine for the process benchmark, with a Wine
# server of its own in the foreground. Started by Wine itself, the server would
# leave the benchmark's process group; here it stays in it, so its CPU time is
# counted with the program's, as the X server's is beside them.
#     WINEPREFIX=PREFIX bench/wine-launcher.sh PROGRAM.exe
# The prefix is one made by tests/windows/wine-prefix.sh.
set -u
: "${WINEPREFIX:?the Wine prefix to run in}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wineserver -k >/dev/null 2>&1
wineserver -f -p0 &
server=$!
# A client that came before the server's socket would start a server of its
# own. The server works in the folder that holds its socket.
until [ -S "/proc/$server/cwd/socket" ]; do
  kill -0 "$server" 2>/dev/null || exit 1
  sleep 0.01
done
wine "$@"
status=$?
wineserver -k >/dev/null 2>&1
wait "$server"
exit "$status"
