# The layer orders of the AR library, the engine and the managed assemblies;
# scripts/check-layers judges the build against them, and README's picture
# of the floors is drawn from them (LayerPicture.cmake).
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
# What of the AR library the shell may use: its public headers, and the
# player object through which the shell starts, pauses and stops it.
# Entries are folders, or files by their path without the extension.
set(zedi_open_to_engine
  # Its public headers, and the player object through which the shell
  # starts, pauses, re-orients and stops it.
  ZEDI/Include
  ZEDI/Api/ZEDIZorvoPlayer
  # The settings the shell installs from the bundle's Info.plist: service
  # hosts and the sealed configuration document's keys.
  ZEDI/ConfigService/ServiceSettings
  ZEDI/ConfigService/SealedDocument
  # The publisher key it loads and the folders it sets for the library's files.
  ZEDI/Platform/KitCrypto
  ZEDI/Platform/KitFile
  # The tracking work the shell reports per frame with --frame-work.
  ZEDI/Kernels/StageTimers
)

# A test is held to the layer of the source it is named after (else of the
# folder it mirrors): what it includes, through any support header, lies at
# or below that layer. A folder of tests that drive their code through the
# layers above it names the highest layer they reach ("folder>layer").
set(test_reach
  # Objects are made, stored and cloned with transforms and components.
  "Tests/Runtime/BaseClasses>Runtime/Graphics/Transform"
  "Tests/Runtime/Serialize>Runtime/Graphics/Transform"
  "Tests/Runtime/Utilities>Runtime/Serialize"
  # Clips are bound to scripts; bundles are loaded by the player over the web.
  "Tests/Runtime/Animation>Runtime/Mono"
  "Tests/Runtime/Bundles>PlatformDependent/iPhonePlayer"
  # Graphics, shaders and renderers are drawn through a real device.
  "Tests/Runtime/GfxDevice>Runtime/GfxDevice/opengles20"
  "Tests/Runtime/Graphics>Runtime/GfxDevice/opengles20"
  "Tests/Runtime/Shaders>Runtime/GfxDevice/opengles20"
  "Tests/Runtime/Filters/Renderers>Runtime/GfxDevice/opengles20"
  # Cameras render scenes of mesh renderers, text and overlays.
  "Tests/Runtime/Camera>Runtime/Camera/RenderLayers"
  # The scripting runtime is tested with the bindings registered.
  "Tests/Runtime/Mono>Runtime/Bindings"
  # The player loop and notifications run as the shell starts them.
  "Tests/Runtime/Player>Classes"
  "Tests/PlatformDependent/iPhonePlayer>Classes"
  # Data sets are checked against what detection reads of them.
  "Tests/ZEDI/ImageTargets/DataSets>ZEDI/ImageTargets/Detection"
)

# The managed assemblies from the bottom up: each may reference only those
# listed before it, and compiles only sources of its own folder under
# Managed/. The scripting API knows nothing of the game scripts.
set(managed_order ZorvoEngine Assembly-CSharp)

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
