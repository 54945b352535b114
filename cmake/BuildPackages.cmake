# dpkg gives every file it installs the time the file had in its package,
# days or months before it is installed. After an upgrade of the compiler,
# the C library or a library's headers, a build folder's objects look newer
# than the files they were compiled from, and make rebuilds nothing: the
# programs keep what the old headers gave them (debugging information, build
# IDs) and differ from those of a fresh build. So the build folder remembers
# the versions of the packages that its compiles and links read
# (build-packages.sh); when any of them changes, every object of the folder
# is deleted, and the build compiles everything again against what is
# installed now.
execute_process(
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/build-packages.sh
  OUTPUT_VARIABLE plavorinBuildPackages)
string(REPLACE "\n" ";" plavorinBuildPackages "${plavorinBuildPackages}")
if(DEFINED PLAVORIN_BUILD_PACKAGES AND NOT PLAVORIN_BUILD_PACKAGES STREQUAL plavorinBuildPackages)
  set(changed ${plavorinBuildPackages})
  list(REMOVE_ITEM changed ${PLAVORIN_BUILD_PACKAGES})
  set(removed ${PLAVORIN_BUILD_PACKAGES})
  list(REMOVE_ITEM removed ${plavorinBuildPackages})
  list(JOIN changed ", " changedText)
  list(JOIN removed ", " removedText)
  message(STATUS "Packages that the build reads have changed since it last ran "
                 "(now: ${changedText}; before: ${removedText}): compiling everything again")
  # The targets' own folders only, SFML's included (sfml/src/SFML/*/):
  # the tests keep other trees in the build folder, Debian roots among them.
  set(patterns "")
  set(depth "")
  foreach(level RANGE 5)
    list(APPEND patterns ${CMAKE_BINARY_DIR}/${depth}CMakeFiles/*.dir)
    string(APPEND depth "*/")
  endforeach()
  file(GLOB targetFolders LIST_DIRECTORIES true ${patterns})
  foreach(folder IN LISTS targetFolders)
    file(GLOB_RECURSE objects LIST_DIRECTORIES false ${folder}/*.o ${folder}/*.obj)
    if(objects)
      file(REMOVE ${objects})
    endif()
  endforeach()
endif()
set(PLAVORIN_BUILD_PACKAGES "${plavorinBuildPackages}" CACHE INTERNAL
    "Versions of the installed packages that the build's compiles and links read")
