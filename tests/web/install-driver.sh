#!/usr/bin/env bash
# Installs the driver's packages (puppeteer-core, axe-core and
# @guidepup/virtual-screen-reader, pinned in package-lock.json) into the
# folder given, beside a copy of its scripts (orca-reads.sh among them) and
# its page (controls.html), with npm's cache there too: nothing goes into
# the source tree or the user's home.
# puppeteer-core downloads no browser; the tests use Debian's
# chromium-headless-shell, chromium and firefox-esr.
#     bash install-driver.sh DRIVER_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="$1"
mkdir -p "$folder"
cp "$here/package.json" "$here/package-lock.json" "$here"/*.js "$here"/*.html "$here"/*.sh \
  "$folder/"
cd "$folder"
# The same lock file installed before: nothing to do.
if [ -f node_modules/.installed-lock.json ] &&
   cmp -s package-lock.json node_modules/.installed-lock.json; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --cache "$folder/npm-cache" --no-audit --no-fund \
  --loglevel=error
cp package-lock.json node_modules/.installed-lock.json
