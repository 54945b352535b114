#!/usr/bin/env bash
# Fetches Debian 12's source packages of the libraries built into the
# program, with apt-get source, which checks them against the archive's
# signed index and applies Debian's patches:
#
#     tools/fetch-sources.sh FOLDER SOURCE[=VERSION]...
#
# leaves FOLDER/<source> (for example FOLDER/libsfml) holding each unpacked
# tree, and does nothing for a tree that is already there. Debian 12's
# archive is used wherever this runs, Debian 13 included, so that every
# build gets SFML 2.5.1 with Debian 12's security fixes: its address comes
# from the machine's own apt sources (tools/debian-archive.sh), and apt runs
# with a configuration of FOLDER's own, leaving the machine's settings alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder=${1:?usage: fetch-sources.sh FOLDER SOURCE[=VERSION]...}
shift
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"

wanted=()
for source in "$@"; do
  [ -d "$folder/${source%%=*}" ] || wanted+=("$source")
done
[ ${#wanted[@]} -eq 0 ] && exit 0

aptDir="$folder/apt"
download="$folder/download"
rm -rf "$aptDir" "$download"
mkdir -p "$aptDir/sources" "$aptDir/lists/partial" "$aptDir/cache/archives/partial" "$download"
while read -r uri suite components keyring; do
  options=""
  [ "$keyring" = "-" ] || options="[signed-by=$keyring] "
  echo "deb-src $options$uri $suite ${components//,/ }"
done < <(bash "$here/debian-archive.sh" bookworm) >"$aptDir/sources/bookworm-src.list"

apt=(apt-get -q
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$aptDir/sources"
  -o Dir::Etc::Preferences=/dev/null
  -o Dir::Etc::PreferencesParts=/dev/null
  -o Dir::State::Lists="$aptDir/lists"
  -o Dir::Cache="$aptDir/cache")
"${apt[@]}" update >&2
# apt downloads as its own unprivileged user when it runs as root.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chown _apt "$download"
fi
(cd "$download" && "${apt[@]}" source "${wanted[@]}" >&2)

for source in "${wanted[@]}"; do
  name=${source%%=*}
  # apt-get source unpacks into <source>-<upstream version>/.
  tree=$(find "$download" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
  [ -n "$tree" ] || { echo "fetch-sources.sh: apt-get source left no tree for $name" >&2; exit 1; }
  mv "$tree" "$folder/$name"
done
rm -rf "$download" "$aptDir"
