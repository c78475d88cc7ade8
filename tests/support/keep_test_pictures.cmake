# Runs the picture tests of TESTS (those FILTER names) with every file they
# write kept in FOLDER, emptied first:
#   cmake -DTESTS=<test executable> -DFOLDER=<folder> -DFILTER=<gtest filter> -P keep_test_pictures.cmake
# New memory is filled with 0xBE in both builds (the sanitizer's fill, every
# byte of every block; glibc's fill, 0x41 ^ 0xFF, with its per-thread cache
# off so that every block is filled): a test that writes bytes of a picture
# it never set (the row padding of a picture handed to Qt's writers) then
# writes the same file in the Debug and the Release build.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "PQ_TEST_FILES_TO=${FOLDER}" QT_QPA_PLATFORM=offscreen
          MALLOC_PERTURB_=65 GLIBC_TUNABLES=glibc.malloc.tcache_count=0
          "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:malloc_fill_byte=190:max_malloc_fill_size=2147483647"
          "${TESTS}" "--gtest_filter=${FILTER}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
# The tests' own checks are ctest's and the whole runs' to make: under this
# fill a test of the memory a load leaves resident sees every block touched,
# and fails here only. What each test wrote is kept all the same; a test
# that stopped before it wrote all its files shows in the outcome table.
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "\\[  FAILED  \\] [^\n]*" failed "${output}")
  list(REMOVE_DUPLICATES failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(STATUS "Kept the pictures; under the memory fill these did not pass:\n${failed}")
endif()
