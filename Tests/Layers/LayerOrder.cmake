# The layer orders of the AR library and of the engine, and where a file sits
# in them; the include and link checks read both, and README's picture of the
# floors is drawn from them (LayerPicture.cmake).
#
# Each order lists folders from the bottom up; folders joined by "|" share a
# layer and may use each other. An entry names a folder, or a file by its
# path without the extension (the header and its source): a file belongs to
# the longest entry that holds it.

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
  # The object core: objects, the class registry, instance IDs, references,
  # messages and managers.
  Runtime/BaseClasses
  # Transfer functions, type trees, serialized files and the persistent manager.
  Runtime/Serialize
  # The object model's classes with fields of their own, and the class
  # registration that names them, transfer through the serializers (their
  # library is RuntimeObjectModel).
  "Runtime/BaseClasses/GameObject|Runtime/BaseClasses/NamedObject|Runtime/BaseClasses/Tags|Runtime/BaseClasses/RegisterAllClasses"
  # The text asset, a named object with text; serialization's library builds it.
  Runtime/TextAsset
  # The object model places the transform in the graphics folder.
  Runtime/Graphics/Transform
  Runtime/GameCode
  Runtime/Misc
  Runtime/Notifications
  Runtime/Input
  Runtime/Export
  # The texture formats, their image sizes, image views and the CPU image
  # code, which the device runs to convert and decode what it uploads.
  Runtime/Graphics/Image
  # CPU skinning of one job, which the device runs for the skinned renderers.
  Runtime/Filters/Mesh/MeshSkinning
  # The graphics device and its capabilities, which the settings read, with
  # the screen manager that its library builds.
  "Runtime/GfxDevice|Runtime/Graphics/ScreenManager"
  Runtime/Settings
  Runtime/Bundles
  # The shader language's own data, which the parser and the runtime share:
  # property-or-literal values, the tag and keyword registries.
  Runtime/Shaders/Language
  # The shader-language parser, over that data and the device's state types.
  External/vantrel/Library
  # Graphics: the camera and GL matrix helpers over the device, textures,
  # shaders, meshes, cameras and renderers.
  Runtime/Camera/Matrices
  # The light-probe asset is plain baked data: the level's lightmap settings
  # hold it, the lights read it.
  Runtime/Camera/LightProbes
  # Textures, render textures and their pool, cubemaps, video textures and
  # lightmap settings: textures see the cameras through the view the render
  # manager gives, and their shader users through an interface.
  Runtime/Graphics
  # Shaders, materials, property sheets, texture environments, GPU programs.
  Runtime/Shaders
  # Procedural materials are materials.
  Runtime/Graphics/Procedural
  Runtime/Filters/Mesh
  # Physics collides with meshes; the cloth renderers draw its cloth.
  Runtime/Dynamics
  # Cameras, the scene and its culling, the render loops, lights and
  # immediate drawing through the current camera.
  Runtime/Camera
  # The renderer components; the mesh renderer is one, and the filters'
  # library builds it.
  "Runtime/Filters|Runtime/Filters/Mesh/MeshRenderer"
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
  # The two devices.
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

# Between the two orders: the AR library runs on the engine's platform layers
# alone, and only the application shell uses the AR library. Each names the
# folders (and what lies under them) on its side of such an include or link.
set(zedi_may_use_engine Platform)
set(engine_may_use_zedi Classes)

# Sets <out> to TRUE when <path> lies in or under one of the folders <folders>.
function(lies_under path folders out)
  set(result FALSE)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" OR path STREQUAL folder)
      set(result TRUE)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Sets <out> to the fault of a use from <from> (a path of the order <name>)
# of <to> (a path of the other order), "" when the two orders allow it.
function(cross_order_fault name from to out)
  if(name STREQUAL "zedi")
    lies_under("${to}" "${zedi_may_use_engine}" allowed)
    set(fault "the AR library may use only ${zedi_may_use_engine} of the engine")
  else()
    lies_under("${from}" "${engine_may_use_zedi}" allowed)
    set(fault "only ${engine_may_use_zedi} may use the AR library")
  endif()
  if(allowed)
    set(fault "")
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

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
