# Runs vantrel-dump on one shader and compares what it prints with a golden
# listing. The device's start-up lines (driver strings, extensions), the GLSL
# compiler's own messages and the source locations of reports depend on the
# host and are left out.
#   -DDUMP=program -DSHADER=file -DRENDERER=7|8 -DGOLDEN=file [-DWITH=file;file]
# GOLDEN is NAME.runtime.golden, or for renderer 7 NAME.runtime.r7.golden
# when that exists. With ZORVO_UPDATE_GOLDEN set the listings are written
# instead: renderer 8's always, renderer 7's only where it differs.
function(dump_listing renderer result)
  set(arguments ${SHADER} --renderer ${renderer})
  foreach(other ${WITH})
    list(APPEND arguments --with ${other})
  endforeach()
  execute_process(COMMAND ${DUMP} ${arguments}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  set(listing "status ${status}\n")
  # Lines may hold semicolons, which CMake lists would split on.
  string(REPLACE ";" "<semicolon>" text "${output}${errors}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(Renderer|Vendor|Version): |^GL_|^Creating OpenGLES|^\\(Filename: |^ ?$")
      continue()
    endif()
    if(line MATCHES "^-------- GLSL error: |^[0-9]+:[0-9]+\\([0-9]+\\): ")
      continue()
    endif()
    string(APPEND listing "${line}\n")
  endforeach()
  string(REPLACE "<semicolon>" ";" listing "${listing}")
  set(${result} "${listing}" PARENT_SCOPE)
endfunction()

dump_listing(${RENDERER} listing)
if(DEFINED ENV{ZORVO_UPDATE_GOLDEN})
  string(REGEX REPLACE "\\.runtime(\\.r7)?\\.golden$" "" base ${GOLDEN})
  if(RENDERER EQUAL 8)
    file(WRITE ${base}.runtime.golden "${listing}")
  else()
    dump_listing(8 other)
    if(listing STREQUAL other)
      file(REMOVE ${base}.runtime.r7.golden)
    else()
      file(WRITE ${base}.runtime.r7.golden "${listing}")
    endif()
  endif()
  return()
endif()
file(READ ${GOLDEN} expected)
if(NOT listing STREQUAL expected)
  message(FATAL_ERROR "vantrel-dump of ${SHADER} on renderer ${RENDERER} differs from ${GOLDEN}:\n${listing}")
endif()
