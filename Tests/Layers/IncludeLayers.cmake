# Fails when a source file includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<top of the sources> -P IncludeLayers.cmake
#
# Each order lists folders from the bottom up; folders joined by "|" share a
# layer and may include each other. A file belongs to the longest folder that
# holds it. A file of an order's tree that belongs to no folder of it fails
# too, so that a new folder has to be placed.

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

set(engine_order
  Platform
  Runtime
)
set(engine_trees Platform)

# Known upward includes, as "folder of the files>included folder", each to be
# removed with the dependency it names.
set(known_upward_includes
  # The occlusion module's use of the engine's camera and geometry; the
  # separate removal of that dependency deletes this entry.
  "Platform/Occlusion>Runtime"
)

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

function(is_known source include_folder out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(entry IN LISTS known_upward_includes)
    string(REPLACE ">" ";" parts "${entry}")
    list(GET parts 0 from)
    list(GET parts 1 to)
    string(FIND "${source}" "${from}/" at_from)
    string(FIND "${include_folder}/" "${to}/" at_to)
    if(at_from EQUAL 0 AND at_to EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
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
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
        layer_of("${header}" ${name}_order theirs)
        if(theirs STREQUAL "")
          continue()
        endif()
        list(GET theirs 0 their_rank)
        list(GET theirs 1 their_folder)
        if(their_rank GREATER own_rank)
          is_known("${source}" "${their_folder}" known)
          if(NOT known)
            list(APPEND faults "${source} (${own_folder}) includes ${header} (${their_folder}), a higher layer")
          endif()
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
