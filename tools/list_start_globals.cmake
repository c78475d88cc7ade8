# Writes the program's shared globals as one X-macro, PQ_START_GLOBALS(X):
# every definition `inline <type> <name> ...` at the start of a line in
# src/common/globals*.h, constants left out. Tests put each back to its
# start value; a global added to those headers is in the list at once.
#   cmake -DSRC=<src folder> -DOUT=<header to write> -P list_start_globals.cmake
file(GLOB headers "${SRC}/common/globals*.h")
list(SORT headers)
set(body "")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" lines REGEX "^inline ")
  foreach(line IN LISTS lines)
    if(line MATCHES "^inline (const|constexpr) ")
      continue()
    endif()
    if(line MATCHES "^inline [^=;{(]*[ *&]([A-Za-z_][A-Za-z_0-9]*) *(=|{|;|$)")
      string(APPEND body "    X(${CMAKE_MATCH_1}) \\\n")
      # Further names defined on the same line: `A{n}, B{n}`.
      string(REGEX MATCHALL "[,] *[A-Za-z_][A-Za-z_0-9]* *[={]" more "${line}")
      foreach(item IN LISTS more)
        string(REGEX REPLACE "[, ={]" "" name "${item}")
        string(APPEND body "    X(${name}) \\\n")
      endforeach()
    else()
      message(FATAL_ERROR "${header}: cannot read the global's name in: ${line}")
    endif()
  endforeach()
endforeach()
set(text "// Made by tools/list_start_globals.cmake from src/common/globals*.h.\n#pragma once\n\n#define PQ_START_GLOBALS(X) \\\n${body}\n")
# Written only when changed, so the tests are not rebuilt for nothing.
file(WRITE "${OUT}.new" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
