#!/usr/bin/env bash
# The Debian archive this machine installs from, as its own apt sources name
# it, for another release of Debian: the builds fetch SFML's source from
# Debian 12's archive wherever they run, and the tests make Debian 12 and 13
# roots. No archive address is written into the project.
#
#     tools/debian-archive.sh CODENAME
#
# prints one line per entry of the machine's Debian release (its suite, its
# -updates and -security suites), with that release's codename replaced by
# CODENAME:
#     URI SUITE COMPONENTS KEYRING
# KEYRING is the entry's Signed-By file, or "-" when it has none. Entries of
# other origins (a suite that is not the machine's release) are left out.
set -euo pipefail

codename=${1:?usage: debian-archive.sh CODENAME}
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || { echo "debian-archive.sh: /etc/os-release names no codename" >&2; exit 1; }

entries() {
  local list
  # One-line lists: deb [options] URI SUITE COMPONENT...
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    awk '$1 == "deb" {
           keyring = "-"; field = 2
           if ($2 ~ /^\[/) {
             while (field <= NF) {
               if ($field ~ /signed-by=/) { keyring = $field; sub(/.*signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
               if ($field ~ /\]$/) { field++; break }
               field++
             }
           }
           uri = $field; suite = $(field + 1); components = ""
           for (i = field + 2; i <= NF; i++) components = components (components ? "," : "") $i
           print uri, suite, components, keyring
         }' "$list"
  done
  # deb822 files: paragraphs of Types, URIs, Suites, Components, Signed-By.
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    awk 'function flush(   u, s, nu, ns, us, ss, c) {
           if (types ~ /(^| )deb( |$)/ && enabled != "no") {
             nu = split(uris, us, " "); ns = split(suites, ss, " ")
             c = components; gsub(/ +/, ",", c)
             for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
               print us[u], ss[s], c, (keyring == "" ? "-" : keyring)
           }
           types = uris = suites = components = keyring = enabled = ""
         }
         /^[[:space:]]*#/ { next }
         /^[[:space:]]*$/ { flush(); next }
         { value = $0; sub(/^[^:]*:[[:space:]]*/, "", value); sub(/[[:space:]]+$/, "", value) }
         /^Types:/ { types = value } /^URIs:/ { uris = value } /^Suites:/ { suites = value }
         /^Components:/ { components = value } /^Signed-By:/ { keyring = value }
         /^Enabled:/ { enabled = value }
         END { flush() }' "$list"
  done
}

found=0
while read -r uri suite components keyring; do
  case $suite in
    "$release" | "$release"-*) ;;
    *) continue ;;
  esac
  echo "$uri $codename${suite#"$release"} ${components:-main} $keyring"
  found=1
done < <(entries)
[ "$found" -eq 1 ] || {
  echo "debian-archive.sh: no apt source of this machine's release ($release)" >&2
  exit 1
}
