# Fails when a library links a library of a layer above its own.
#   cmake -DLIBRARIES=<file of zorvo_write_library_links> -P LinkLayers.cmake
#
# A library sits in the layer most of its sources sit in (LayerOrder.cmake);
# the include check holds each of its sources to the source's own layer. Links to targets that are not
# libraries of the trees (system libraries, tools, tests) are not judged, nor
# links from one order to another: the engine's shell uses the AR library.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)

# Links from a library up to a higher one that are still to be turned
# around, as "FROM>TO"; a link that is no longer upward must leave the list.
# Each follows an upward include still listed by the include check.
set(upward_links
  # Shaders bind textures, grab the screen into render textures and warm up
  # through the camera matrices.
  RuntimeShaderRendering>RuntimeCamera
  RuntimeShaderRendering>RuntimeTextureKinds
  RuntimeShaders>RuntimeTexture
  # Textures and render textures follow the current camera.
  RuntimeTexture>RuntimeCameraRendering
  RuntimeTextureKinds>RuntimeCamera
  RuntimeTextureKinds>RuntimeCameraRendering
)

# The check's own cases give their own list.
if(DEFINED UPWARD)
  set(upward_links ${UPWARD})
endif()

if(NOT LIBRARIES)
  message(FATAL_ERROR "LIBRARIES is not set")
endif()
include(${LIBRARIES})

# Sets <out> to "order;rank;folder" of the layer most sources of <library>
# sit in (the higher on a tie), "" when none lies in an order.
function(library_layer library out)
  set(result "")
  set(best_count 0)
  set(layers "")
  foreach(source IN LISTS library_${library}_sources)
    string(REGEX REPLACE "/.*$" "" tree "${source}")
    foreach(name zedi engine)
      if(tree IN_LIST ${name}_trees)
        layer_of("${source}" ${name}_order layer)
        if(NOT layer STREQUAL "")
          list(GET layer 0 rank)
          list(APPEND layers "${name}:${rank}")
          set(folder_${name}_${rank} "${layer}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(distinct ${layers})
  list(REMOVE_DUPLICATES distinct)
  foreach(layer IN LISTS distinct)
    set(count 0)
    foreach(other IN LISTS layers)
      if(other STREQUAL layer)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    string(REPLACE ":" ";" parts "${layer}")
    list(GET parts 0 name)
    list(GET parts 1 rank)
    if(result STREQUAL "" OR count GREATER best_count)
      set(result "${name};${folder_${name}_${rank}}")
      set(best_count ${count})
    elseif(count EQUAL best_count)
      list(GET result 1 best_rank)
      if(rank GREATER best_rank)
        set(result "${name};${folder_${name}_${rank}}")
      endif()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults "")
set(used_upward "")
set(checked 0)
foreach(library IN LISTS libraries)
  library_layer(${library} own)
  if(own STREQUAL "")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  list(GET own 0 own_order)
  list(GET own 1 own_rank)
  list(GET own 2 own_folder)
  foreach(link IN LISTS library_${library}_links)
    if(NOT link IN_LIST libraries)
      continue()
    endif()
    library_layer(${link} theirs)
    if(theirs STREQUAL "")
      continue()
    endif()
    list(GET theirs 0 their_order)
    list(GET theirs 1 their_rank)
    list(GET theirs 2 their_folder)
    if(NOT their_order STREQUAL own_order OR NOT their_rank GREATER own_rank)
      continue()
    endif()
    if("${library}>${link}" IN_LIST upward_links)
      list(APPEND used_upward "${library}>${link}")
    else()
      list(APPEND faults "${library} (${own_folder}) links ${link} (${their_folder}), a higher layer")
    endif()
  endforeach()
endforeach()
foreach(link IN LISTS upward_links)
  if(NOT link IN_LIST used_upward)
    list(APPEND faults "${link}: listed as upward but no longer linked")
  endif()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no library of the trees in ${LIBRARIES}")
endif()
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} link(s) against the layer order:\n  ${text}")
endif()
message(STATUS "${checked} libraries link only their own layer and those below")
