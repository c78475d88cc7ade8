# Runs the picture tests of TESTS (those FILTER names) with every file they
# write kept in FOLDER, emptied first:
#   cmake -DTESTS=<test executable> -DFOLDER=<folder> -DFILTER=<gtest filter> -P keep_test_pictures.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "PQ_TEST_FILES_TO=${FOLDER}" QT_QPA_PLATFORM=offscreen
          "${TESTS}" "--gtest_filter=${FILTER}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The picture tests failed, so their pictures are not all kept:\n${output}")
endif()
