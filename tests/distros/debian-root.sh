#!/usr/bin/env bash
# Fresh Debian roots for the tests, and commands run inside them.
#
#     debian-root.sh make ROOT CODENAME [PACKAGE...]
#         makes ROOT, a minimal Debian CODENAME with apt (and PACKAGE...),
#         from the archive that this machine's apt sources name; a ROOT that
#         is already complete is kept as it is.
#     debian-root.sh copy ROOT COPY
#         copies ROOT to COPY, a root of its own for a test that changes it,
#         able to reach the archive.
#     debian-root.sh run [--display] [--offline] ROOT COMMAND...
#         runs COMMAND as root inside ROOT, with a clean environment, proc,
#         sys and dev mounted; --display passes DISPLAY on and lets it reach
#         the X servers of this machine, --offline takes the network away.
#     debian-root.sh remove DIR
#         removes DIR, a root or a folder of copies, which nothing may still
#         have mounted.
#
# Roots need root privileges: without them every command exits with status
# 77, which CTest takes for a skip.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tools="$here/../../tools"

if [ "$(id -u)" -ne 0 ]; then
  echo "Debian roots need root privileges: skipped"
  exit 77
fi

# The archive's entries for CODENAME, in the one-line format of apt's
# sources and mmdebstrap's arguments.
sourcesOf() {
  local uri suite components keyring options
  while read -r uri suite components keyring; do
    options=""
    [ "$keyring" = "-" ] || options="[signed-by=$keyring] "
    echo "deb $options$uri $suite ${components//,/ }"
  done < <(bash "$tools/debian-archive.sh" "$1")
}

# A mount left under DIR would let rm reach into whatever it shows.
refuseMounted() {
  local dir
  dir="$(realpath -m "$1")"
  if awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { found = 1 } END { exit !found }' \
      /proc/self/mountinfo; then
    echo "debian-root.sh: something is mounted under $dir: not removed" >&2
    exit 1
  fi
}

removeTree() {
  [ -e "$1" ] || return 0
  refuseMounted "$1"
  rm -rf --one-file-system "$1"
}

makeRoot() {
  local root=$1 codename=$2
  shift 2
  local wanted="$codename${*:+ $*}"
  # The marker is written last: a root without it was cut short.
  if [ -f "$root/.plavorin-root" ] && [ "$(cat "$root/.plavorin-root")" = "$wanted" ]; then
    echo "$root: Debian $wanted, made earlier"
    return 0
  fi
  if ! command -v mmdebstrap >/dev/null; then
    echo "debian-root.sh: mmdebstrap is not installed (bash tools/install-deps.sh installs it)" >&2
    exit 1
  fi
  local partial="$root.partial"
  removeTree "$partial"
  removeTree "$root"
  mkdir -p "$(dirname "$root")"
  local sources=()
  mapfile -t sources < <(sourcesOf "$codename")
  local include=()
  [ $# -eq 0 ] || include=(--include="$(IFS=,; echo "$*")")
  # The package lists stay in the root, so that an update in a copy only
  # fetches what changed since.
  mmdebstrap --variant=apt --skip=cleanup/apt/lists "${include[@]}" \
    "$codename" "$partial" "${sources[@]}"
  echo "$wanted" >"$partial/.plavorin-root"
  mv "$partial" "$root"
  echo "$root: Debian $wanted, made"
}

copyRoot() {
  local root=$1 copy=$2
  [ -f "$root/.plavorin-root" ] || { echo "debian-root.sh: $root is not a complete root" >&2; exit 1; }
  removeTree "$copy"
  mkdir -p "$(dirname "$copy")"
  cp -a --reflink=auto "$root" "$copy"
  # apt in the copy resolves the archive's name as this machine does.
  rm -f "$copy/etc/resolv.conf"
  cp -L /etc/resolv.conf "$copy/etc/resolv.conf"
}

runInRoot() {
  local display=0 network=()
  while [ $# -gt 0 ]; do
    case $1 in
      --display) display=1 ;;
      --offline) network=(--net) ;;
      *) break ;;
    esac
    shift
  done
  local root=$1
  shift
  [ -f "$root/.plavorin-root" ] || { echo "debian-root.sh: $root is not a complete root" >&2; exit 1; }
  local environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                     HOME=/root LANG=C.UTF-8)
  [ "$display" -eq 0 ] || environment+=("DISPLAY=${DISPLAY:?no DISPLAY to pass on}")
  # Mounts made in a mount namespace of the command's own vanish with it, and
  # in a PID namespace of its own nothing it started outlives it: the
  # namespace's first process takes every other one with it when it ends,
  # and it ends when unshare does.
  exec unshare --mount --propagation private --pid --fork --kill-child "${network[@]}" -- \
    sh -c '
      root=$1 display=$2
      shift 2
      # The root is a mount point of its own, so that a root can be entered
      # from inside another: unshare --propagation needs "/" to be one.
      mount --bind "$root" "$root"
      mount -t proc proc "$root/proc"
      mount --rbind /sys "$root/sys"
      mount --rbind /dev "$root/dev"
      mount -t tmpfs tmpfs "$root/dev/shm"
      if [ "$display" -eq 1 ]; then
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
      fi
      chroot "$root" env -i "$@"
    ' sh "$root" "$display" "${environment[@]}" "$@"
}

command=${1:?usage: debian-root.sh make|copy|run|remove ...}
shift
case $command in
  make) makeRoot "$@" ;;
  copy) copyRoot "$@" ;;
  run) runInRoot "$@" ;;
  remove) removeTree "${1:?usage: debian-root.sh remove DIR}" ;;
  *) echo "debian-root.sh: unknown command $command" >&2; exit 2 ;;
esac
