#!/usr/bin/env bash
# Whether a package's dependencies resolve on a release of Debian for an
# architecture, as apt on a fresh system of that release would resolve them,
# without such a system: apt only simulates the install, against that
# release's package lists, with a configuration of its own.
#
#     apt-simulate.sh STATE_DIR CODENAME ARCHITECTURE PACKAGE.deb
#
# STATE_DIR keeps the lists between runs, so that an update only fetches
# what changed. The archive is the one this machine's apt sources name. The
# exit status is apt-get's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
state=${1:?usage: apt-simulate.sh STATE_DIR CODENAME ARCHITECTURE PACKAGE.deb}
codename=${2:?}
architecture=${3:?}
package=$(realpath "${4:?}")

mkdir -p "$state/sources" "$state/lists/partial" "$state/cache/archives/partial"
while read -r uri suite components keyring; do
  options="arch=$architecture"
  [ "$keyring" = "-" ] || options="$options signed-by=$keyring"
  echo "deb [$options] $uri $suite ${components//,/ }"
done < <(bash "$here/../../tools/debian-archive.sh" "$codename") >"$state/sources/$codename.list"
# Nothing installed: the package and every dependency must come from the lists.
: >"$state/status"

apt=(apt-get -q
  -o APT::Architecture="$architecture"
  -o APT::Architectures="$architecture"
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$state/sources"
  -o Dir::Etc::Preferences=/dev/null
  -o Dir::Etc::PreferencesParts=/dev/null
  -o Dir::State::Status="$state/status"
  -o Dir::State::Lists="$state/lists"
  -o Dir::Cache="$state/cache")
"${apt[@]}" update
"${apt[@]}" -s install "$package"
