# Runs LayerPicture.cmake over scratch copies of README and of the orders and
# fails when the script's verdict is not the expected one.
#   cmake -DSCRIPT=<LayerPicture.cmake> -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch folder> -P LayerPictureCases.cmake

cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/CaseVerdicts.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(layers "${SCRIPT}" DIRECTORY)
file(READ "${layers}/LayerOrder.cmake" order)
set(readme "${WORK_DIR}/README.md")
file(WRITE "${readme}" "# Layers\n\n<!-- The floors, drawn by Tests/Layers/LayerPicture.cmake from Tests/Layers/LayerOrder.cmake -->\n<!-- End of the floors -->\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DREADME=${readme} -DWRITE=ON -P ${SCRIPT}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(READ "${readme}" drawn)

# A case: how README differs from the drawn picture ("regex=>new"), or the
# orders from LayerOrder.cmake ("old=>new"), "-" for neither, and the fault
# expected ("-" when the check must pass).
set(cases
  "README" "-" "-"
  # A floor of the orders that the picture leaves out.
  "README" "\n[^\n]*Runtime/Terrain[^\n]*=>" "'      39  Runtime/Audio"
  # A floor added to the orders and not to the picture, which moves the floors above it up.
  "ORDER" "  Runtime/Terrain\n=>  Runtime/Terrain\n  Runtime/Weather\n" "'      53  Classes"
  # The picture's floors all there but in another order.
  "ORDER" "  Runtime/Audio\n  Runtime/Terrain\n=>  Runtime/Terrain\n  Runtime/Audio\n" "'      40  Runtime/Audio"
  "README" "<!-- End of the floors -->=>" "README holds no picture of the floors"
)

set(failures "")
set(number 0)
list(LENGTH cases count)
while(number LESS count)
  math(EXPR second "${number} + 1")
  math(EXPR third "${number} + 2")
  list(GET cases ${number} file)
  list(GET cases ${second} change)
  list(GET cases ${third} expected)
  set(case_readme "${drawn}")
  set(case_order "${order}")
  if(NOT change STREQUAL "-")
    string(FIND "${change}" "=>" split)
    string(SUBSTRING "${change}" 0 ${split} old)
    math(EXPR after "${split} + 2")
    string(SUBSTRING "${change}" ${after} -1 new)
    if(file STREQUAL "README")
      string(REGEX REPLACE "${old}" "${new}" case_readme "${case_readme}")
    else()
      string(REPLACE "${old}" "${new}" case_order "${case_order}")
    endif()
  endif()
  file(WRITE "${WORK_DIR}/case/README.md" "${case_readme}")
  file(WRITE "${WORK_DIR}/case/LayerOrder.cmake" "${case_order}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DREADME=${WORK_DIR}/case/README.md
                          -DORDER=${WORK_DIR}/case/LayerOrder.cmake -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  judge_case(failures "${file} changed by '${change}'" "${expected}" "${result}" "${output}")
  math(EXPR number "${number} + 3")
endwhile()
report_cases("${failures}")
