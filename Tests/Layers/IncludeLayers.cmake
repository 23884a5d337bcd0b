# Fails when a source file includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<top of the sources> [-DREPORT=ON] -P IncludeLayers.cmake
#
# Each order lists folders from the bottom up; folders joined by "|" share a
# layer and may include each other. An entry names a folder, or a file by
# its path without the extension (the header and its source): a file belongs
# to the longest entry that holds it. A file of an order's tree that belongs to no folder of it fails
# too, so that a new folder has to be placed. A quoted include that names a
# file beside the including one ("../Api/X.h") is judged by the file it
# reaches, however it is spelled.

cmake_minimum_required(VERSION 3.25)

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
set(zedi_upward "")

# The engine from the core runtime up to the bindings and the application
# shell. Each folder may use the folders listed before it.
set(engine_order
  # The core runtime: memory, threads, logging and files, maths, geometry.
  "Runtime/Allocator|Runtime/Threads|Runtime/Utilities|Runtime/Math|Runtime/Geometry"
  # The platform layers over real libraries, on the core only.
  "Platform/Blit|Platform/Foundation|Platform/AudioKit|Platform/Capture|Platform/NetKit|Platform/Occlusion|Platform/PhysicsKit|Platform/GameKit"
  "Platform/GLES|Platform/Media"
  Platform/UI
  "Platform/UI/X11|Platform/Ads"
  # The web-stream container reads bytes with the core alone.
  PlatformDependent/CommonWebPlugin
  External/NavMeshLib/Core
  External/NavMeshLib/Crowd
  # The object model, serialization and what the loaders share.
  Runtime/BaseClasses
  # The text asset has no folder of its own yet; its code is serialization's.
  "Runtime/Serialize|Runtime/Scripting/TextAsset"
  # The object model places the transform in the graphics folder.
  Runtime/Graphics/Transform
  Runtime/GameCode
  Runtime/Misc
  Runtime/Notifications
  Runtime/Input
  Runtime/Export
  # The graphics device and its capabilities, which the settings read, with
  # the screen manager that its library builds.
  "Runtime/GfxDevice|Runtime/Graphics/ScreenManager"
  Runtime/Settings
  Runtime/Bundles
  # Graphics: shaders, textures, meshes, cameras and renderers.
  Runtime/Shaders
  External/vantrel/Library
  Runtime/Graphics
  Runtime/Filters/Mesh
  # Physics collides with meshes; the cloth renderers draw its cloth.
  Runtime/Dynamics
  Runtime/Camera
  Runtime/Filters
  Runtime/Filters/Deformation
  Runtime/Filters/Misc
  Runtime/Camera/RenderLayers
  # The subsystems over the scene.
  Runtime/Animation
  Runtime/Audio
  Runtime/Terrain
  Runtime/NavMesh
  Runtime/Graphics/ParticleSystem
  Runtime/Filters/Particles
  Runtime/GUI
  "Runtime/GfxDevice/opengles|Runtime/GfxDevice/opengles20"
  # The player, the scripting runtime over it, and what scripts reach.
  Runtime/Player
  "Runtime/Mono|Runtime/Scripting"
  Runtime/Network
  PlatformDependent/iPhoneScreen
  PlatformDependent/iPhonePlayer
  Runtime/Bindings
  Classes
)
set(engine_trees Classes Runtime PlatformDependent Platform External)
set(engine_apart "")
# Arrows from a folder up to a higher one that are still to be turned around,
# as "FROM>TO"; an arrow that no include draws any more must leave the list.
set(engine_upward
  Runtime/Animation>Runtime/Mono
  Runtime/Animation>Runtime/Scripting
  Runtime/BaseClasses>Runtime/Serialize
  Runtime/Camera>Runtime/Filters
  Runtime/Filters/Mesh>Runtime/Camera
  Runtime/Filters/Mesh>Runtime/Filters
  Runtime/GfxDevice>External/vantrel/Library
  Runtime/GfxDevice>Runtime/Filters/Mesh
  Runtime/GfxDevice>Runtime/Graphics
  Runtime/GfxDevice>Runtime/Shaders
  Runtime/Graphics>Runtime/Camera
  Runtime/Graphics>Runtime/Filters
  Runtime/Graphics>Runtime/Filters/Mesh
  Runtime/Shaders>External/vantrel/Library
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

# Sets <out> to the rank and folder of <path> in <order> ("" when none), as "rank;folder".
function(layer_of path order out)
  set(best_rank "")
  set(best_folder "")
  set(best_length 0)
  set(rank 0)
  string(REGEX REPLACE "\\.[A-Za-z]+$" "" stem "${path}")
  foreach(layer IN LISTS ${order})
    string(REPLACE "|" ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if((head STREQUAL "${folder}/" OR stem STREQUAL folder) AND length GREATER best_length)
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
