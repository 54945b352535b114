#!/bin/sh
# A Wine prefix of its own for one run of the tests, so that nothing of the
# user's ~/.wine, nor of an earlier run, takes part:
#     wine-prefix.sh create PREFIX   makes it afresh and starts its server
#     wine-prefix.sh remove PREFIX   stops its server and deletes it
set -eu
action="$1"
export WINEPREFIX="$2"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
# No menu builder, here nor (through the registry, below) in the tests: it
# would turn the prefix's file types and the shortcuts that the installer
# makes into menu entries, icons and desktop files in the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The server of a run that was stopped before its cleanup.
wineserver -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
[ "$action" = remove ] && exit 0

mkdir -p "$WINEPREFIX"
WINEARCH=win64 wine wineboot --init </dev/null >/dev/null 2>&1
# A program that crashes ends with its status instead of opening a dialog
# that would wait for a click.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f \
  </dev/null >/dev/null 2>&1
# Until everything the first start began has finished.
wineserver -w

# One server for the whole run, and with it Wine's own background programs
# (services, devices, the desktop), started here once with their output going
# nowhere: started by a test, they would keep its output open, and CTest
# waits for that to close. Tests that start Wine at the same moment would
# also race to start a server, and one of them could hang.
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1
