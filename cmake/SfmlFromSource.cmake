# SFML's system, window and graphics modules, built static from a source tree
# (Debian's source package, unpacked by tools/build-windows.sh) as part of
# this build, and linked into the program: its targets carry the same names
# as those of an installed SFML. FreeType, which SFML's graphics module needs,
# must be found through CMAKE_FIND_ROOT_PATH.
#
# SFML is not installed: its own install step expects the prebuilt libraries
# that Debian's tree leaves out, and nothing of it belongs in the packages.

set(PLAVORIN_SFML_SOURCE_DIR "" CACHE PATH "Source tree of SFML 2.5")
if(NOT EXISTS "${PLAVORIN_SFML_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR
    "PLAVORIN_SFML_SOURCE_DIR must name SFML's source tree; tools/build-windows.sh fetches it")
endif()

set(BUILD_SHARED_LIBS OFF)
set(SFML_USE_STATIC_STD_LIBS ON CACHE BOOL "" FORCE)
set(SFML_BUILD_AUDIO OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_NETWORK OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_DOC OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLAVORIN_SFML_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sfml EXCLUDE_FROM_ALL)

# SFML's headers are the library's, not ours, as they are when installed in
# /usr/include: our warnings are not for them.
foreach(module sfml-system sfml-window sfml-graphics)
  get_target_property(headers ${module} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${module} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${headers}")
endforeach()

# One program file that needs no DLL but Windows's own: the C++ runtime and
# the threads library are linked in too.
add_link_options(-static)

# "2.5.1+dfsg-2": the Debian version of a source tree that Debian unpacked,
# from the first line of its changelog.
function(plavorin_debian_version sourceDir outputVariable)
  file(STRINGS ${sourceDir}/debian/changelog firstLine LIMIT_COUNT 1)
  string(REGEX MATCH "\\(([^)]+)\\)" ignored "${firstLine}")
  set(${outputVariable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
plavorin_debian_version(${PLAVORIN_SFML_SOURCE_DIR} PLAVORIN_SFML_VERSION)
