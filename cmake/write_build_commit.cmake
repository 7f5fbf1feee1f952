# Run at every build: writes OUT with the short hash of the checked-out commit, or "unknown" when
# the sources are not a git checkout. configure_file leaves OUT untouched when the hash is the
# same, so an unchanged commit rebuilds nothing.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" rev-parse --short HEAD
  OUTPUT_VARIABLE ST_BUILD_COMMIT
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE git_result)
if(NOT git_result EQUAL 0 OR ST_BUILD_COMMIT STREQUAL "")
  set(ST_BUILD_COMMIT "unknown")
endif()
configure_file("${SOURCE_DIR}/engine/system/build_commit.cpp.in" "${OUT}" @ONLY)
