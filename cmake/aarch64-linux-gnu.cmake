# Cross-compiles for 64-bit ARM Linux (Raspberry Pi OS and the other arm64
# Debians) on an amd64 Debian, with Debian's cross compiler and the arm64
# libraries installed beside the amd64 ones through multiarch:
#     cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# tools/build-arm64.sh installs them and builds the package.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# SFML's and FreeType's arm64 files sit in the multiarch folders under /usr:
# /usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /)
# Libraries, headers and CMake packages for the target; programs (pkg-config,
# dpkg-shlibdeps, gzip) are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without this pkg-config answers with the amd64 .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The icon tool is built for arm64 and run during the build: qemu runs it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
