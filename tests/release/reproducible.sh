#!/bin/sh
# The release is byte for byte reproducible: what tools/release.sh makes in
# a clone of this repository in another folder is what this build folder
# made, file for file.
#     reproducible.sh REPOSITORY WORK_FOLDER BUILT_PACKAGE
# Two clones, at paths of different lengths, each make the source tarball
# and the amd64 package, which must be BUILT_PACKAGE, the package that this
# build folder made (minutes earlier, in another folder) with the README's
# package command. The second clone's release folder is configured first,
# as the README's build command configures a folder, and handed the first
# clone's SFML tree (-DPLAVORIN_SFML_SOURCE_DIR): a folder configured by
# another command before the release's, with a tree from elsewhere, must
# make the same package. Exit status 77, a skip for
# CTest, where there is nothing to compare: no git repository, or changes
# not committed, which a clone would not have.
#
# The browser pages (release.sh's part web) are not made here: the test
# command builds no page to compare them with, and two builds with
# emscripten, 11 to 13 minutes each on a busy machine, would weigh on its
# time. Their check is by hand, as docs/packaging.md says.
set -eu
repository=$1
work=$2
built=$3

if ! git -C "$repository" rev-parse --git-dir >/dev/null 2>&1; then
    echo "$repository is not a git repository: nothing to clone"
    exit 77
fi
if [ -n "$(git -C "$repository" status --porcelain --untracked-files=no)" ]; then
    echo "$repository has changes that are not committed: commit them to compare"
    exit 77
fi
[ -f "$built" ] || { echo "no package $built"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
one="$work/one/plavorin"
two="$work/a/second/place/plavorin"
git clone --quiet "$repository" "$one"
git clone --quiet "$repository" "$two"

start=$(date +%s)
bash "$one/tools/release.sh" --dist "$work/dist-one" source amd64 >/dev/null
echo "source and amd64 package in $one: $(( $(date +%s) - start )) s"
start=$(date +%s)
cmake -S "$two" -B "$two/build-release" \
  -DPLAVORIN_SFML_SOURCE_DIR="$one/build-release/sources/libsfml" >/dev/null
bash "$two/tools/release.sh" --dist "$work/dist-two" source amd64 >/dev/null
echo "source and amd64 package in $two, configured first with $one's SFML: $(( $(date +%s) - start )) s"

status=0
# What differs inside two files, as Debian's diffoscope reads them (the
# members of a package, their control fields, the program's sections), cut
# to a length that a test's output can carry.
explain() {
    if ! command -v diffoscope >/dev/null; then
        echo "diffoscope is not installed: nothing more to say of the difference"
        return
    fi
    timeout 900 diffoscope --no-progress --text - --max-text-report-size 40000 \
        --max-diff-block-lines 60 --exclude-directory-metadata=yes "$1" "$2" 2>&1 |
        head -c 40000 || true
}
compare() {
    if cmp "$1" "$2"; then
        echo "same: $(sha256sum < "$1" | cut -c1-16)  ${1#"$work"/}"
    else
        echo "differ: $1 and $2"
        explain "$1" "$2"
        status=1
    fi
}
version_deb=$(basename "$built")
tarball=$(cd "$work/dist-one" && ls plavorin-*.tar.gz)
compare "$work/dist-one/$tarball" "$work/dist-two/$tarball"
compare "$work/dist-one/$version_deb" "$built"
compare "$work/dist-two/$version_deb" "$built"
(cd "$work/dist-one" && sha256sum -c SHA256SUMS) || status=1
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
