# Makes the .msi of an older Plavorin, for the upgrade test to install before
# the real one: from the same template and the same files (those of the
# portable zip, which are the .msi's), with the older version's number and
# read-me. Its ProductCode is that version's, so Windows Installer takes it
# for the older product of the same UpgradeCode.
#     cmake -DZIP=<portable zip> -DVERSION=0.9.0 -DFOLDER=<empty folder>
#           -DMSI=<package to write> -P older-msi.cmake
#
# The test runs this itself, at test time: the build cannot, because the test
# programs are built before the Windows packages exist (tools/run-tests.sh),
# and wixl takes under a second.
cmake_minimum_required(VERSION 3.25)
set(packaging ${CMAKE_CURRENT_LIST_DIR}/../../packaging/windows)
include(${packaging}/MsiSource.cmake)
find_program(WIXL wixl REQUIRED)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${FOLDER}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot unpack ${ZIP}")
endif()
set(programFolder "${FOLDER}/Plavorin")

set(PROJECT_VERSION ${VERSION})
configure_file(${packaging}/LISEZMOI.txt "${programFolder}/LISEZMOI.txt" @ONLY
               NEWLINE_STYLE CRLF)

file(GLOB_RECURSE files RELATIVE "${programFolder}" "${programFolder}/*")
list(SORT files)
# The zip has no .ico: the entry's icon comes from the program itself, as
# Windows reads icons out of an .exe too.
plavorin_msi_source("${FOLDER}/plavorin.wxs" ${VERSION} "${programFolder}"
                    "${programFolder}/plavorin.exe" "${files}")
execute_process(COMMAND ${WIXL} ${PLAVORIN_WIXL_ARGUMENTS} -o "${MSI}" "${FOLDER}/plavorin.wxs"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl could not build ${MSI}")
endif()
