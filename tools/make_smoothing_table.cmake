# Writes the smoothing coefficient file: the quadratic/cubic least-squares
# smoothing weights of the windows 5, 7, ..., 25 as integers over their
# normalisers, one number a line. Lines 1..143 hold the weights by distance
# from the centre (0 to 12), each distance for the windows 1..11; a window
# with fewer points gets 0 at the distances it does not reach. Lines
# 144..154 hold the normalisers.
#
#   cmake -DOUT=<file> -P make_smoothing_table.cmake
#
# For a window of 2m + 1 points the weight at distance i is
# 3m^2 + 3m - 1 - 5i^2 over (2m + 1)(4m^2 + 4m - 3) / 3, reduced by the
# greatest common divisor of all of them.
if(NOT OUT)
  message(FATAL_ERROR "OUT is not set")
endif()

function(gcd a b result)
  if(a LESS 0)
    math(EXPR a "-(${a})")
  endif()
  if(b LESS 0)
    math(EXPR b "-(${b})")
  endif()
  while(NOT b EQUAL 0)
    math(EXPR t "${a} % ${b}")
    set(a ${b})
    set(b ${t})
  endwhile()
  set(${result} ${a} PARENT_SCOPE)
endfunction()

foreach(w RANGE 1 11)
  math(EXPR m "${w} + 1")
  math(EXPR norm "(2 * ${m} + 1) * (4 * ${m} * ${m} + 4 * ${m} - 3) / 3")
  set(g ${norm})
  foreach(i RANGE 0 12)
    if(i GREATER m)
      set(weight_${i}_${w} 0)
    else()
      math(EXPR v "3 * ${m} * ${m} + 3 * ${m} - 1 - 5 * ${i} * ${i}")
      set(weight_${i}_${w} ${v})
      gcd(${g} ${v} g)
    endif()
  endforeach()
  foreach(i RANGE 0 12)
    math(EXPR v "${weight_${i}_${w}} / ${g}")
    set(weight_${i}_${w} ${v})
  endforeach()
  math(EXPR norm_${w} "${norm} / ${g}")
endforeach()

set(text "")
foreach(i RANGE 0 12)
  foreach(w RANGE 1 11)
    string(APPEND text "${weight_${i}_${w}}\n")
  endforeach()
endforeach()
foreach(w RANGE 1 11)
  string(APPEND text "${norm_${w}}\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
