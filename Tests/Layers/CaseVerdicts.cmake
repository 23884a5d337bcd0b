# What the case scripts share: judging one run of a layer check against the
# case's expectation, and the verdict over all cases.

# Adds to the list FAILURES_VAR what is wrong with one run: EXPECTED "-" means
# the run must pass, any other text is what its failing output must hold.
function(judge_case failures_var given expected result output)
  set(failures "${${failures_var}}")
  if(expected STREQUAL "-")
    if(NOT result EQUAL 0)
      list(APPEND failures "${given} was refused:\n${output}")
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      list(APPEND failures "${given} did not report\n    ${expected}\n  but:\n${output}")
    endif()
  endif()
  set(${failures_var} "${failures}" PARENT_SCOPE)
endfunction()

function(report_cases failures)
  if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
  endif()
  message(STATUS "every case judged as expected")
endfunction()
