# cmake -DREADME=README.md -DBUILD_DIR=build -DWORK_DIR=dir -P FirstSceneScript.cmake
# Runs the README's first-scene-script commands, exactly as written there, in
# an empty folder against this build, and checks what the README says comes
# of them: the script's lines in the player's output and the frames it drew.
file(READ "${README}" readme)
set(begin "<!-- The first scene script: the commands, run by Tests/Scenarios/FirstSceneScript.cmake -->\n")
set(end "<!-- End of the first scene script -->")
string(FIND "${readme}" "${begin}" from)
string(FIND "${readme}" "${end}" to)
if(from LESS 0 OR to LESS from)
  message(FATAL_ERROR "README.md has no first-scene-script section between its markers")
endif()
string(LENGTH "${begin}" begin_length)
math(EXPR from "${from} + ${begin_length}")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${readme}" ${from} ${length} block)
# The block is indented by four spaces as Markdown code; its lines are the commands.
string(REGEX REPLACE "(^|\n)    " "\\1" commands "${block}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/../first-scene-script.sh" "set -e\n${commands}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "ZORVO_BUILD=${BUILD_DIR}" bash "${WORK_DIR}/../first-scene-script.sh"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 300)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the README's commands ended with ${status}:\n${out}\n${err}")
endif()
foreach(line "Hello from Cube" "Hello turned to 90 degrees")
  string(FIND "${out}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the player did not print \"${line}\":\n${out}\n${err}")
  endif()
endforeach()
file(GLOB frames "${WORK_DIR}/frames/*.png")
list(LENGTH frames count)
if(count LESS 60)
  message(FATAL_ERROR "frames/ holds ${count} frames, not the 60 the run drew")
endif()
