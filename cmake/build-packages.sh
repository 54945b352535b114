#!/bin/sh
# Prints, sorted, "package version" for every installed Debian package that
# ships something a compile or a link reads: headers (any include folder:
# the system's, a cross compiler's, MinGW's, a library's own), static
# libraries and start files, the compilers' own folders, the linker's
# scripts and emscripten's tree. Prints nothing where there is no dpkg.
cd /var/lib/dpkg/info 2>/dev/null || exit 0
grep -l -E '/include/|\.(a|o)$|^/usr/lib/gcc(-cross)?/|/ldscripts/|^/usr/share/emscripten/' \
    -- *.list 2>/dev/null |
  sed 's/\.list$//' |
  xargs -r dpkg-query -W -f='${binary:Package} ${Version}\n' 2>/dev/null |
  LC_ALL=C sort
