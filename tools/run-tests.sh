#!/usr/bin/env bash
#     run-tests.sh           every test, as CI runs them
#     run-tests.sh --quick   the unit tests and a short session in the real
#                            window, in the build folder "build", for the
#                            edit-test cycle
#
# Installs what is missing, builds, and runs every test with a virtual display:
# first the unit and soak tests of a build with AddressSanitizer,
# LeakSanitizer and UBSan (build-asan), then the same tests of the Windows
# build under Wine (build-windows); from the normal build on, the README's
# build on a fresh Debian 13 (label distros-build) and the browser build
# (build-web) run beside the other builds and these tests. Then every other
# test of the normal build (the end-to-end and platform tests: the unit and
# soak tests ran in the sanitizer build), the Windows packages' and the
# browser pages' included, and beside them the browser pages' tests in
# Firefox ESR and WebKitGTK, whose report ends the output. Fails if any run
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"

quick=false
# The quick path's session in the real window.
quick_session='^(StartAndClose\.IntroGivesWayToTheExerciseScreen|ExerciseScreenFixture\.TypedDigitsShowAsDots)'
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

# How long each step took, on standard error.
started=$SECONDS
step_done() {
  echo "run-tests: $1 done at $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s" >&2
}

# Starts the tests' X display in the background and exports DISPLAY.
start_display() {
  local display_number
  display_number="$(mktemp)"
  Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset >"$display_number" 2>/dev/null &
  background+=("$!")
  for _ in $(seq 600); do
    [ -s "$display_number" ] && break
    sleep 0.1
  done
  [ -s "$display_number" ] || { echo "run-tests: Xvfb did not start within 60 s" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$display_number")"
  rm -f "$display_number"
}
# Nothing of this script is left running when it ends or a step fails.
background=()
trap 'kill "${background[@]}" 2>/dev/null || true' EXIT

bash tools/install-deps.sh >&2

# The quick path: what the build folder already has is kept (a first run
# configures it as the full command does), and only the unit tier and one
# short session in the real window run: the start, the intro, three typed
# digits and their board, and the close.
if $quick; then
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" >/dev/null
  step_done "the build"
  start_display
  cd build
  unit_status=0
  ctest -L '^unit$' -j"$(nproc)" --output-on-failure --no-tests=error || unit_status=$?
  ctest -L '^e2e$' -R "$quick_session" -j"$(nproc)" --output-on-failure --no-tests=error
  exit "$unit_status"
fi
# Wine runs the Windows build; it only recommends OpenGL and the X libraries
# that SFML's window needs, so they are named here.
bash tools/install-packages.sh wine wine64 \
  libgl1 libgl1-mesa-dri libxrandr2 libxrender1 libxi6 libxcursor1 libxinerama1 \
  libxcomposite1 libxfixes3 libxxf86vm1 >&2
# The browser build's packages, and what its tests drive the pages with:
# Debian's headless Chromium, its full Chromium (which can tell whether the
# site installs), Firefox ESR and WebKitGTK's WebDriver (with its
# MiniBrowser), nginx to serve the site, and node with npm, which installs
# puppeteer-core, axe-core and the virtual screen reader into the build
# folder. A node already on the PATH (a newer one installed by hand) is used
# as it is.
bash tools/install-packages.sh emscripten binaryen node-acorn dpkg-dev patch zip python3 \
  chromium-headless-shell chromium firefox-esr webkit2gtk-driver nginx >&2
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  bash tools/install-packages.sh nodejs npm >&2
fi
# What the release test reads two packages with when they differ.
bash tools/install-packages.sh diffoscope-minimal python3-debian binutils xz-utils >&2
# The other builds' packages, before any build, so that build/ is compiled
# against what stays installed: the Raspberry Pi build's arm64 libraries
# upgrade their amd64 copies, the C library's headers among them.
bash tools/build-arm64.sh --only-install >&2
bash tools/build-windows.sh --only-install >&2
step_done "installing"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLAVORIN_WINDOWS_TESTS=ON \
  -DPLAVORIN_WEB_TESTS=ON -DPLAVORIN_WEB_BUILD_DIR="$repo/build-web" >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
# The SFML source that the build fetched, for the other Linux builds.
sfml="$(sed -n 's/^PLAVORIN_SFML_SOURCE_DIR:PATH=//p' build/CMakeCache.txt)"
step_done "the build"

# The browser pages, for the web tests of the main run, built from here on
# beside the other builds and the tests below, at a lower priority than
# them: emscripten takes whatever they leave of the processors (their links,
# configuring, packaging, the Wine tests' waits), and the tests' waits have
# deadlines. Then the site again with another contact address, which the
# web tests serve as a new version of it. The icons are drawn by this
# build's icon tool.
(
  draw_icon="-DPLAVORIN_HOST_DRAW_ICON=$repo/build/tools/drawIcon"
  nice -n 10 bash tools/build-web.sh "$draw_icon" >build/build-web.log 2>&1 &&
    nice -n 10 bash tools/build-web.sh --variant other-contact "$draw_icon" \
      -DPLAVORIN_CONTACT=maths@ecole.example >>build/build-web.log 2>&1
) &
web_build_job=$!
background+=("$web_build_job")

# The README's build in a fresh Debian 13 root (label distros-build) takes
# minutes of its own, much of them downloading: it runs beside the builds and
# tests below, in its own root, and its report comes before the main run's.
(
  cd build
  ctest -L '^distros-build$' --output-on-failure --no-tests=error >distros-build.log 2>&1
) &
distros_build_job=$!
background+=("$distros_build_job")

# The Raspberry Pi package, cross-built into build-arm64: the tests of the
# arm64 label run its program under qemu, those of the lint label check it.
bash tools/build-arm64.sh -DPLAVORIN_SFML_SOURCE_DIR="$sfml" >/dev/null
step_done "the arm64 build"

# The end-to-end tests drive the normal binary, so the sanitizer build needs
# only the test executables of the unit and soak labels, which the build
# itself lists (its target unit_and_soak_tests).
cmake -S . -B build-asan -DPLAVORIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLAVORIN_SFML_SOURCE_DIR="$sfml" >/dev/null
cmake --build build-asan -j"$(nproc)" --target unit_and_soak_tests >/dev/null
step_done "the sanitizer build"

# The Windows packages, then the test programs of the same build. Its icons
# are drawn by this build's icon tool.
bash tools/build-windows.sh -DPLAVORIN_HOST_DRAW_ICON="$repo/build/tools/drawIcon" >/dev/null
cmake --build build-windows/build -j"$(nproc)" >/dev/null
step_done "the Windows build"



# Mesa unloads its driver when the last GL context goes, before LeakSanitizer
# looks at the heap at exit: the blocks the driver still held then show up as
# leaks from an unknown module. Loading the driver with the process keeps it,
# and what it holds stays reachable.
preload=()
driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
[ -f "$driver" ] && preload=(env LD_PRELOAD="$driver")

# Tests that draw need an X display (24-bit: SFML's GLX setup fails on 16):
# one for every run below; the end-to-end tests start a display of their own
# for each run. Every test case is a process of its own, and without
# -noreset the server resets when one disconnects, refusing whichever test
# connects at that moment. The Windows tests open Wine desktops of up to
# 1920 x 1080 on it. Xvfb writes the display's number once it accepts
# connections.
start_display

# The sanitizer build's tests and the Windows build's, each program whole
# under Wine in a Wine prefix made for the run, side by side: the Wine tests
# spend much of their time waiting. Their reports come one after the other.
(
  cd build-asan
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1:verify_asan_link_order=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$repo/tests/sanitizer/lsan.supp:print_suppressions=0"
  "${preload[@]}" ctest -L '^(unit|soak)$' --output-on-failure --no-tests=error -j"$(nproc)" \
    >sanitizer-tests.log 2>&1
) &
sanitizer_job=$!
(
  cd build-windows/build
  ctest -L windows --output-on-failure --no-tests=error -j"$(nproc)" >windows-tests.log 2>&1
) &
windows_job=$!
background+=("$sanitizer_job" "$windows_job")

sanitizer_status=0
wait "$sanitizer_job" || sanitizer_status=$?
cat build-asan/sanitizer-tests.log
step_done "the sanitizer tests"
windows_status=0
wait "$windows_job" || windows_status=$?
cat build-windows/build/windows-tests.log
step_done "the Windows build's tests"

distros_build_status=0
wait "$distros_build_job" || distros_build_status=$?
cat build/distros-build.log
step_done "the README's build on Debian 13"

web_build_status=0
wait "$web_build_job" || web_build_status=$?
[ "$web_build_status" -eq 0 ] || cat build/build-web.log
step_done "the browser build"

main_status=0
cd build
# The browser pages in Firefox ESR and WebKitGTK (label web-engines) run one
# at a time beside the main run, whose tests mostly wait on their windows;
# their report comes after its summary. The drivers' packages are installed
# first, once, so that no run copies the scripts while the other drives a
# page.
ctest -R '^web_driver_install$' --output-on-failure --no-tests=error >web-driver-install.log 2>&1 ||
  { main_status=1; cat web-driver-install.log; }
(
  ctest -L '^web-engines$' -FS web_driver --output-on-failure --no-tests=error \
    >web-engines-tests.log 2>&1
) &
engines_job=$!
background+=("$engines_job")
# What the main run leaves out, named: each is run beside it, above or below.
# The unit and soak tests ran above, in the sanitizer build (the same
# sources, with the sanitizers, at -O1) and, at -O2, in the Windows build
# under Wine: they are not run a third time.
left_out='^(distros-build|web-engines|unit|soak)$'
echo "run-tests: the main run leaves out the tests labelled" \
  "$(ctest --print-labels | sed -n 's/^  //p' | grep -E "$left_out" | paste -sd ' ')" \
  "(each reported on its own, the unit and soak tests in the sanitizer build's run)" \
  "and the test web_driver_install (run before it)"
ctest -LE "$left_out" -E '^web_driver_install$' -FS web_driver \
  --output-on-failure --no-tests=error -j"$(nproc)" 2>&1 | tee main-tests.log || main_status=$?
engines_status=0
wait "$engines_job" || engines_status=$?
cat web-engines-tests.log
step_done "the tests in Firefox ESR and WebKitGTK"
# The main run's summary once more, last: the output ends on it.
sed -n '/tests passed, .* tests failed out of/,$p' main-tests.log

[ "$sanitizer_status" -eq 0 ] && [ "$windows_status" -eq 0 ] &&
  [ "$distros_build_status" -eq 0 ] && [ "$web_build_status" -eq 0 ] && [ "$main_status" -eq 0 ] &&
  [ "$engines_status" -eq 0 ]
