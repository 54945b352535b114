# Tests that run Windows programs under Wine share one fresh prefix, made by
# the test wine_prefix_create before them and removed after them.
set(PLAVORIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(PLAVORIN_WINE_ENVIRONMENT
  "WINEPREFIX=${PLAVORIN_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
set(winePrefixScript ${CMAKE_CURRENT_LIST_DIR}/wine-prefix.sh)
set(wineRunScript ${CMAKE_CURRENT_LIST_DIR}/run-whole.sh)

add_test(NAME wine_prefix_create COMMAND sh ${winePrefixScript} create ${PLAVORIN_WINE_PREFIX})
set_tests_properties(wine_prefix_create PROPERTIES
  LABELS "platform;windows" FIXTURES_SETUP wine_prefix TIMEOUT 300 COST 500)
add_test(NAME wine_prefix_remove COMMAND sh ${winePrefixScript} remove ${PLAVORIN_WINE_PREFIX})
set_tests_properties(wine_prefix_remove PROPERTIES
  LABELS "platform;windows" FIXTURES_CLEANUP wine_prefix TIMEOUT 300)

# A test program of this build, run whole under Wine (run-whole.sh) in the
# build folder, where resources/ is copied.
# Its deadline is more than three times what the longest one took under Wine
# on a machine busy with a second build of the project: about 6 minutes for
# the soak tests.
function(plavorin_wine_test target timeout)
  add_test(NAME ${target}
    COMMAND sh ${wineRunScript} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target} PROPERTIES
    LABELS "platform;windows"
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${PLAVORIN_WINE_ENVIRONMENT}"
    TIMEOUT ${timeout})
endfunction()
