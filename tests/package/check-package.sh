#!/bin/sh
# Runs one of Debian's checkers on a built package, as Debian's archive and
# the software centres will:
#     check-package.sh lintian|appstream|desktop-file PACKAGE.deb [DOCS_FOLDER]
#     check-package.sh same-files PACKAGE.deb OTHER_PACKAGE.deb
# lintian must report no error and no warning (but one, see below); appstreamcli and
# desktop-file-validate check the files as the package installs them, and
# every screenshot named in the metadata must be one of DOCS_FOLDER's.
# same-files compares the packages of two architectures, which must install
# the same files with the same modes, and the same bytes but for the program.
# Exit status 77, a skip for CTest, when a package has not been built.
set -eu

check=$1
deb=$2
for package in "$deb" ${3:+"$3"}; do
    case $package in
        *.deb)
            if [ ! -f "$package" ]; then
                echo "no package $package: build it first (README, Commands)"
                exit 77
            fi ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack() {
    mkdir -p "$work/$2"
    dpkg-deb -x "$1" "$work/$2"
}

case $check in
lintian)
    # Infos and pedantic notes are shown, but only errors and warnings fail.
    # Debian 12's lintian predates the Static-Built-Using field, which
    # Debian's tools write for a package with a library built in, and warns
    # that it does not know it: that one warning is let through.
    lintian --fail-on none --display-info --pedantic "$deb" > "$work/tags" 2>&1
    cat "$work/tags"
    if grep -E '^[EW]: ' "$work/tags" |
        grep -vqE '^W: [^ ]+: unknown-field Static-Built-Using$'; then
        exit 1
    fi
    ;;
appstream)
    unpack "$deb" root
    docs=$3
    metainfo=$(echo "$work"/root/usr/share/metainfo/*.metainfo.xml)
    [ -f "$metainfo" ] || { echo "no AppStream metadata in /usr/share/metainfo"; exit 1; }
    # --no-net: the addresses are not fetched (placeholders until the
    # project has a web site, and the tests run without a network).
    appstreamcli validate --no-net --pedantic "$metainfo"
    # With the .desktop file and the icons it launches.
    appstreamcli validate-tree --no-net --pedantic "$work/root"
    for image in $(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo"); do
        [ -f "$docs/$image" ] || { echo "screenshot $image is not in $docs"; exit 1; }
        echo "screenshot $image: $docs/$image"
    done
    ;;
desktop-file)
    unpack "$deb" root
    for entry in "$work"/root/usr/share/applications/*.desktop; do
        # Warnings and hints exit with status 0: any output fails.
        output=$(desktop-file-validate "$entry" 2>&1) || true
        if [ -n "$output" ]; then
            echo "$output"
            exit 1
        fi
        echo "$entry: no error, warning or hint"
    done
    ;;
same-files)
    other=$3
    unpack "$deb" first
    unpack "$other" second
    # Type, mode and path of every entry; dpkg-deb -c shows them in
    # columns 1 and 6.
    dpkg-deb -c "$deb" | awk '{ print $1, $6 }' > "$work/first.list"
    dpkg-deb -c "$other" | awk '{ print $1, $6 }' > "$work/second.list"
    diff -u "$work/first.list" "$work/second.list"
    diff -r --exclude=plavorin "$work/first/usr/lib/plavorin" "$work/second/usr/lib/plavorin"
    diff -r "$work/first/usr/share" "$work/second/usr/share"
    diff "$work/first/usr/bin/plavorin" "$work/second/usr/bin/plavorin"
    echo "$(wc -l < "$work/first.list") entries: the same files, modes and bytes but the program"
    ;;
*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
