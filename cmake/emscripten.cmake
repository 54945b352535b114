# Builds for the browser with Debian's emscripten:
#     cmake -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake ...
# tools/build-web.sh installs it, builds FreeType with it and builds the page.
# Emscripten's own toolchain file does the work; it keeps its cache where
# Debian put it, for the prebuilt system libraries (a moved cache fails as
# frozen). Libraries and headers come from emscripten's sysroot and from the
# prefixes added to CMAKE_FIND_ROOT_PATH (FreeType's).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
