# Labels for the test cases that gtest_discover_tests finds. Its PROPERTIES
# pass their values on as a flat list, which splits a list of labels into
# properties named after the labels that follow the first: so every case
# gets its labels here, once the cases are known.
function(plavorin_discovered_labels target labels)
  set(labelScript ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${labelScript}
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labelScript})
endfunction()
