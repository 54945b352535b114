# The tools of tools/ built for the machine that builds, with its own
# compiler and the same SFML source, when the program itself is cross-built:
# the icons are drawn by running drawIcon during the build. Sets
# PLAVORIN_HOST_DRAW_ICON to its path; a command that runs it depends on the
# target host_tools. A drawIcon that a native build folder has already built
# can be named instead, and nothing is built here.
set(PLAVORIN_HOST_DRAW_ICON "" CACHE FILEPATH
    "drawIcon built for this machine by another build folder; empty: built here")
if(PLAVORIN_HOST_DRAW_ICON)
  if(NOT EXISTS ${PLAVORIN_HOST_DRAW_ICON})
    message(FATAL_ERROR "PLAVORIN_HOST_DRAW_ICON: no ${PLAVORIN_HOST_DRAW_ICON}")
  endif()
  add_custom_target(host_tools)
  return()
endif()

include(ExternalProject)
set(hostToolsDir ${CMAKE_BINARY_DIR}/host-tools)
set(PLAVORIN_HOST_DRAW_ICON ${hostToolsDir}/drawIcon)
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${hostToolsDir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPLAVORIN_SFML_SOURCE_DIR=${PLAVORIN_SFML_SOURCE_DIR}
  BUILD_BYPRODUCTS ${PLAVORIN_HOST_DRAW_ICON}
  INSTALL_COMMAND "")
