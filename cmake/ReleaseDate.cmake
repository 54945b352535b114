# The release's version and date, from the Debian changelog
# (packaging/changelog): its version must be the project's, and its date is
# the one every package of the release carries: the AppStream metadata's
# and, as SOURCE_DATE_EPOCH, the times of the files in the packages, so that
# the same source packed again gives the same bytes. SOURCE_DATE_EPOCH in the
# environment overrides the latter. Sets PLAVORIN_SOURCE_DATE_EPOCH (seconds) and
# PLAVORIN_RELEASE_DATE (YYYY-MM-DD).
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
function(changelog_field field variable)
  execute_process(
    COMMAND dpkg-parsechangelog -l ${changelog} -S ${field}
    OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

changelog_field(Version changelogVersion)
if(NOT changelogVersion STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog is for version ${changelogVersion}, the project "
                      "is ${PROJECT_VERSION}: add an entry for it (dch -v ${PROJECT_VERSION})")
endif()
changelog_field(Timestamp changelogTimestamp)
execute_process(
  COMMAND date -u -d @${changelogTimestamp} +%Y-%m-%d
  OUTPUT_VARIABLE PLAVORIN_RELEASE_DATE
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(PLAVORIN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(PLAVORIN_SOURCE_DATE_EPOCH ${changelogTimestamp})
endif()
