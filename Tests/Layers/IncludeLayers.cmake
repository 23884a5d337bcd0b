# Fails when a source file includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<top of the sources> -P IncludeLayers.cmake
#
# Each order lists folders from the bottom up; folders joined by "|" share a
# layer and may include each other. A file belongs to the longest folder that
# holds it. A file of an order's tree that belongs to no folder of it fails
# too, so that a new folder has to be placed. A quoted include that names a
# file beside the including one ("../Api/X.h") is judged by the file it
# reaches, however it is spelled.

set(zedi_order
  ZEDI/Platform
  ZEDI/Base
  ZEDI/Kernels
  ZEDI/Host
  ZEDI/Profiles
  ZEDI/Features
  ZEDI/Graph
  ZEDI/Camera
  ZEDI/Markers
  ZEDI/ImageTargets/DataSets
  ZEDI/ImageTargets/Detection
  ZEDI/ImageTargets/Tracking
  ZEDI/ImageTargets/ImageTracker
  ZEDI/ConfigService
  ZEDI/Analytics
  "ZEDI/Include|ZEDI/Api"
)
set(zedi_trees ZEDI)
# Folders of one entry may not include one another, whatever their layers:
# the image targets take nothing from the frame markers.
set(zedi_apart "ZEDI/Markers|ZEDI/ImageTargets")

# The engine's core types (memory, threads, maths, geometry, logging) lie
# below the platform layers, which may use them; the rest of the engine lies
# above.
set(engine_order
  "Runtime/Allocator|Runtime/Threads|Runtime/Math|Runtime/Geometry|Runtime/Utilities"
  Platform
  Runtime
)
set(engine_trees Platform)
set(engine_apart "")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Sets <out> to the rank and folder of <path> in <order> ("" when none), as "rank;folder".
function(layer_of path order out)
  set(best_rank "")
  set(best_folder "")
  set(best_length 0)
  set(rank 0)
  foreach(layer IN LISTS ${order})
    string(REPLACE "|" ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${folder}/" AND length GREATER best_length)
        set(best_rank ${rank})
        set(best_folder "${folder}")
        set(best_length ${length})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  if(best_rank STREQUAL "")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${best_rank};${best_folder}" PARENT_SCOPE)
  endif()
endfunction()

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
foreach(name zedi engine)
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
        if(their_rank GREATER own_rank)
          list(APPEND faults "${source} (${own_folder}) includes ${header} (${their_folder}), a higher layer")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SOURCE_DIR}")
endif()
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) against the layer order:\n  ${text}")
endif()
message(STATUS "${checked} files keep to the layer order")
