# Fails when a source file includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<top of the sources> [-DREPORT=ON] -P IncludeLayers.cmake
#
# The orders are in LayerOrder.cmake. A file of an order's tree that belongs
# to no folder of it fails too, so that a new folder has to be placed. A quoted include that names a
# file beside the including one ("../Api/X.h") is judged by the file it
# reaches, however it is spelled.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)

set(zedi_upward "")
# Arrows from a folder up to a higher one that are still to be turned around,
# as "FROM>TO"; an arrow that no include draws any more must leave the list.
set(engine_upward
  # Textures and render textures follow the current camera.
  Runtime/Graphics>Runtime/Camera
  # Shaders bind textures, grab the screen into render textures and warm up
  # through the camera matrices.
  Runtime/Shaders>Runtime/Camera
  Runtime/Shaders>Runtime/Graphics
)

# The check's own cases give their own list of upward arrows.
if(DEFINED UPWARD)
  set(engine_upward ${UPWARD})
endif()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
# A relative top ("-DSOURCE_DIR=.") is the working folder's.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Sets <out> to the folder of the entry <group> ("A|B|...") that holds <path>, "" when none.
function(apart_folder_of path group out)
  string(REPLACE "|" ";" folders "${group}")
  set(found "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/")
      set(found "${folder}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets <out> to the tree path of the file a quoted include of <source> reaches
# beside it, else to the include as spelled.
function(included_path source line header out)
  set(result "${header}")
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(own_dir "${SOURCE_DIR}/${source}" DIRECTORY)
    get_filename_component(beside "${own_dir}/${header}" ABSOLUTE)
    if(EXISTS "${beside}" AND NOT IS_DIRECTORY "${beside}")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${beside}")
      if(NOT relative MATCHES "^\\.\\./")
        set(result "${relative}")
      endif()
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
set(arrows "")
foreach(name zedi engine)
  set(used_upward "")
  foreach(tree IN LISTS ${name}_trees)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.hpp"
         "${SOURCE_DIR}/${tree}/*.c" "${SOURCE_DIR}/${tree}/*.cpp" "${SOURCE_DIR}/${tree}/*.mm")
    foreach(source IN LISTS sources)
      math(EXPR checked "${checked} + 1")
      layer_of("${source}" ${name}_order own)
      if(own STREQUAL "")
        list(APPEND faults "${source}: in no layer")
        continue()
      endif()
      list(GET own 0 own_rank)
      list(GET own 1 own_folder)
      file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" spelled "${line}")
        included_path("${source}" "${line}" "${spelled}" header)
        foreach(group IN LISTS ${name}_apart)
          apart_folder_of("${source}" "${group}" own_apart)
          apart_folder_of("${header}" "${group}" their_apart)
          if(NOT own_apart STREQUAL "" AND NOT their_apart STREQUAL "" AND NOT own_apart STREQUAL their_apart)
            list(APPEND faults "${source} includes ${header}: ${own_apart} and ${their_apart} are kept apart")
          endif()
        endforeach()
        layer_of("${header}" ${name}_order theirs)
        if(theirs STREQUAL "")
          continue()
        endif()
        list(GET theirs 0 their_rank)
        list(GET theirs 1 their_folder)
        if(their_folder STREQUAL own_folder)
          continue()
        endif()
        set(arrow "${own_folder}>${their_folder}")
        list(APPEND arrows "${arrow}")
        if(their_rank GREATER own_rank)
          list(APPEND upward_includes "${source} includes ${header}")
          if(arrow IN_LIST ${name}_upward)
            list(APPEND used_upward "${arrow}")
          else()
            list(APPEND faults "${source} (${own_folder}) includes ${header} (${their_folder}), a higher layer")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  # A listed arrow that no include draws any more leaves the list.
  foreach(arrow IN LISTS ${name}_upward)
    if(NOT arrow IN_LIST used_upward)
      list(APPEND faults "${arrow}: listed as upward but no longer included")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SOURCE_DIR}")
endif()
# With -DREPORT=ON: every folder-to-folder arrow with its count of includes,
# the upward ones marked, then the totals.
if(REPORT)
  set(distinct ${arrows})
  list(REMOVE_DUPLICATES distinct)
  list(SORT distinct)
  set(upward_arrows 0)
  foreach(arrow IN LISTS distinct)
    set(count 0)
    foreach(other IN LISTS arrows)
      if(other STREQUAL arrow)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    set(mark "")
    foreach(name zedi engine)
      string(REPLACE ">" ";" ends "${arrow}")
      list(GET ends 0 from)
      list(GET ends 1 to)
      layer_of("${from}/" ${name}_order from_layer)
      layer_of("${to}/" ${name}_order to_layer)
      if(NOT from_layer STREQUAL "" AND NOT to_layer STREQUAL "")
        list(GET from_layer 0 from_rank)
        list(GET to_layer 0 to_rank)
        if(to_rank GREATER from_rank)
          set(mark "  UPWARD")
          math(EXPR upward_arrows "${upward_arrows} + 1")
        endif()
      endif()
    endforeach()
    string(REPLACE ">" " -> " text "${arrow}")
    message(STATUS "${text} ${count}${mark}")
  endforeach()
  foreach(include IN LISTS upward_includes)
    message(STATUS "upward: ${include}")
  endforeach()
  list(LENGTH distinct arrow_count)
  list(LENGTH upward_includes upward_count)
  message(STATUS "${arrow_count} arrows, ${upward_arrows} of them upward, ${upward_count} upward includes")
endif()
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) against the layer order:\n  ${text}")
endif()
message(STATUS "${checked} files keep to the layer order")
