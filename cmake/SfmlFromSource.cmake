# SFML 2.5.1's system, window and graphics modules, built static from Debian
# 12's source package as part of this build and linked into the program, on
# every system: the program then runs wherever the distribution ships
# another SFML, or none (Debian 13 has only 2.6, and SFML 3 replaces 2.x),
# and every build draws with the same library. Its targets carry the same
# names as those of an installed SFML.
#
# The source tree is PLAVORIN_SFML_SOURCE_DIR; left empty, it is fetched
# into the build folder once (tools/fetch-sources.sh). FreeType, OpenGL and
# X stay the system's libraries on Linux, so their security fixes come with
# the system; the Windows build finds its own FreeType through
# CMAKE_FIND_ROOT_PATH.
#
# SFML is not installed: its own install step expects the prebuilt libraries
# that Debian's tree leaves out, and nothing of it belongs in the packages.

set(PLAVORIN_SFML_SOURCE_DIR "" CACHE PATH
    "Source tree of SFML 2.5.1 (Debian's libsfml source package); empty: fetched into the build folder")
if(NOT PLAVORIN_SFML_SOURCE_DIR)
  set(fetchedSources ${CMAKE_BINARY_DIR}/sources)
  if(NOT EXISTS ${fetchedSources}/libsfml/CMakeLists.txt)
    message(STATUS "Fetching SFML's source package from Debian 12's archive")
    execute_process(
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/fetch-sources.sh ${fetchedSources} libsfml
      RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "tools/fetch-sources.sh could not fetch SFML's source package")
    endif()
  endif()
  set(PLAVORIN_SFML_SOURCE_DIR ${fetchedSources}/libsfml CACHE PATH
      "Source tree of SFML 2.5.1 (Debian's libsfml source package)" FORCE)
endif()
if(NOT EXISTS "${PLAVORIN_SFML_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "PLAVORIN_SFML_SOURCE_DIR (${PLAVORIN_SFML_SOURCE_DIR}) holds no SFML source tree")
endif()

# The tree's path goes into the debugging information of SFML and of every
# file that includes its headers, and from there into the program's build
# ID, which stripping keeps. A tree handed over from another build folder
# lies outside this one, where the top folder's maps do not reach: it is
# named as a fetched tree is, so that a build folder first configured with
# it still makes the release's bytes. Last of the maps, so that it wins
# whatever folder the tree lies in.
get_filename_component(sfmlTreePath "${PLAVORIN_SFML_SOURCE_DIR}" ABSOLUTE)
add_compile_options(-ffile-prefix-map=${sfmlTreePath}=build/sources/libsfml)

# "2.5.1+dfsg-2": the Debian version of a source tree that Debian unpacked,
# from the first line of its changelog.
function(plavorin_debian_version sourceDir outputVariable)
  file(STRINGS ${sourceDir}/debian/changelog firstLine LIMIT_COUNT 1)
  string(REGEX MATCH "\\(([^)]+)\\)" ignored "${firstLine}")
  set(${outputVariable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
plavorin_debian_version(${PLAVORIN_SFML_SOURCE_DIR} PLAVORIN_SFML_VERSION)

# The notices of SFML and FreeType that a package carries, from the very
# source trees the build links: sets PLAVORIN_SFML_LICENSE,
# PLAVORIN_FREETYPE_LICENSE and PLAVORIN_FREETYPE_VERSION. fetchedBy names
# the script that fetches FreeType's tree for this build.
macro(plavorin_library_notices fetchedBy)
  set(PLAVORIN_FREETYPE_SOURCE_DIR "" CACHE PATH "Source tree of the FreeType that SFML links")
  if(NOT EXISTS "${PLAVORIN_FREETYPE_SOURCE_DIR}/docs/FTL.TXT")
    message(FATAL_ERROR
      "PLAVORIN_FREETYPE_SOURCE_DIR must name FreeType's source tree; ${fetchedBy} fetches it")
  endif()
  plavorin_debian_version(${PLAVORIN_FREETYPE_SOURCE_DIR} PLAVORIN_FREETYPE_VERSION)
  file(READ ${PLAVORIN_SFML_SOURCE_DIR}/license.md PLAVORIN_SFML_LICENSE)
  file(READ ${PLAVORIN_FREETYPE_SOURCE_DIR}/docs/FTL.TXT PLAVORIN_FREETYPE_LICENSE)
endmacro()
if(NOT PLAVORIN_SFML_VERSION MATCHES "^2\\.5\\.1[+~-]")
  message(FATAL_ERROR "${PLAVORIN_SFML_SOURCE_DIR} is SFML ${PLAVORIN_SFML_VERSION}, not 2.5.1")
endif()

# Each build takes a copy of the tree with its patch applied, made again
# whenever the patch changes; the tree itself stays as Debian unpacked it,
# for the other builds that may use it. The browser's patch
# (web/sfml-2.5.1-web.patch) ports SFML to a page; the desktop's
# (cmake/sfml-2.5.1-desktop.patch) has the window tell when its picture must
# be drawn again and wait for events in the system.
function(plavorin_patched_sfml patch copyName outputVariable)
  # An edited patch configures the build again, which copies the tree anew.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
  file(RELATIVE_PATH patchName ${PROJECT_SOURCE_DIR} ${patch})
  file(SHA256 ${patch} patchHash)
  set(patchedSource ${CMAKE_BINARY_DIR}/${copyName})
  set(patchedStamp ${patchedSource}/.plavorin-patch)
  set(stampedHash "")
  if(EXISTS ${patchedStamp})
    file(READ ${patchedStamp} stampedHash)
  endif()
  if(NOT stampedHash STREQUAL patchHash)
    message(STATUS "Applying ${patchName} to a copy of SFML's source")
    file(REMOVE_RECURSE ${patchedSource})
    file(COPY ${PLAVORIN_SFML_SOURCE_DIR}/ DESTINATION ${patchedSource})
    execute_process(
      COMMAND patch -p1 --batch --forward --quiet -i ${patch}
      WORKING_DIRECTORY ${patchedSource}
      RESULT_VARIABLE patched)
    if(NOT patched EQUAL 0)
      message(FATAL_ERROR "${patchName} does not apply to ${PLAVORIN_SFML_SOURCE_DIR}")
    endif()
    file(WRITE ${patchedStamp} ${patchHash})
  endif()
  set(${outputVariable} ${patchedSource} PARENT_SCOPE)
endfunction()

if(EMSCRIPTEN)
  plavorin_patched_sfml(${PROJECT_SOURCE_DIR}/web/sfml-2.5.1-web.patch sfml-web-source sfmlSourceDir)
  # emcc links emscripten's GL library by name, in the variant that the
  # link options ask for (the GL 1.x emulation).
  set(OPENGL_INCLUDE_DIR ${EMSCRIPTEN_SYSROOT}/include CACHE PATH "emscripten's GL headers")
  set(OPENGL_gl_LIBRARY GL CACHE STRING "emscripten's GL library")
  # SFML knows no place for its documents on this system; nothing of it is
  # installed anyway.
  set(SFML_MISC_INSTALL_PREFIX share/SFML CACHE PATH "" FORCE)
else()
  plavorin_patched_sfml(${PROJECT_SOURCE_DIR}/cmake/sfml-2.5.1-desktop.patch sfml-desktop-source
                        sfmlSourceDir)
endif()

set(BUILD_SHARED_LIBS OFF)
set(SFML_BUILD_AUDIO OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_NETWORK OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_DOC OFF CACHE BOOL "" FORCE)
if(WIN32)
  set(SFML_USE_STATIC_STD_LIBS ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${sfmlSourceDir} ${CMAKE_BINARY_DIR}/sfml EXCLUDE_FROM_ALL)

# The window module's web backend, the program's own code, built into
# sfml-window where SFML's own backends would be.
if(EMSCRIPTEN)
  file(GLOB webBackend CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/SFML/Window/Emscripten/*.cpp)
  target_sources(sfml-window PRIVATE ${webBackend})
  target_include_directories(sfml-window PRIVATE ${PROJECT_SOURCE_DIR}/web)
  set_source_files_properties(${webBackend} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")
endif()

# Its code goes into the package as Debian would build the library: with
# the hardening flags that dpkg-buildflags gives for the target's
# architecture. The optimisation and debugging flags are the build type's.
set(sfmlHardening)
# Neither is there for the browser, which is no Debian architecture.
if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(hostType)
  if(CMAKE_CROSSCOMPILING)
    set(hostType -t ${CMAKE_LIBRARY_ARCHITECTURE})
  endif()
  foreach(flags CPPFLAGS CXXFLAGS)
    execute_process(
      COMMAND dpkg-architecture ${hostType} -c dpkg-buildflags --get ${flags}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(value UNIX_COMMAND "${value}")
    list(FILTER value EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    list(APPEND sfmlHardening ${value})
  endforeach()
endif()

foreach(module sfml-system sfml-window sfml-graphics)
  # SFML's headers are the library's, not ours, as they are when installed in
  # /usr/include: our warnings are not for them.
  get_target_property(headers ${module} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${module} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${headers}")
  target_compile_options(${module} PRIVATE ${sfmlHardening})
endforeach()

if(WIN32)
  # One program file that needs no DLL but Windows's own: the C++ runtime and
  # the threads library are linked in too. Without the link time in its
  # header, the same source gives the same .exe.
  add_link_options(-static -Wl,--no-insert-timestamp)
endif()
