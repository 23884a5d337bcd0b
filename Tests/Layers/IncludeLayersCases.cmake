# Runs IncludeLayers.cmake over small trees, each holding one include, and
# fails when the script's verdict is not the expected one.
#   cmake -DSCRIPT=<IncludeLayers.cmake> -DWORK_DIR=<scratch folder> -P IncludeLayersCases.cmake
#
# A case: the including file, its include line, and the fault text expected
# ("-" when the tree keeps the order).

include(${CMAKE_CURRENT_LIST_DIR}/CaseVerdicts.cmake)

set(cases
  "ZEDI/Base/KitMemory.cpp" "#include \"../Api/ZEDILibrary.h\""
    "ZEDI/Base/KitMemory.cpp (ZEDI/Base) includes ZEDI/Api/ZEDILibrary.h (ZEDI/Api), a higher layer"
  "ZEDI/Kernels/Fast9.cpp" "#include \"ZEDI/Api/ZEDILibrary.h\""
    "ZEDI/Kernels/Fast9.cpp (ZEDI/Kernels) includes ZEDI/Api/ZEDILibrary.h (ZEDI/Api), a higher layer"
  "ZEDI/Kernels/Fast9.cpp" "  #  include \"../../ZEDI/Api/ZEDILibrary.h\""
    "ZEDI/Kernels/Fast9.cpp (ZEDI/Kernels) includes ZEDI/Api/ZEDILibrary.h (ZEDI/Api), a higher layer"
  "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp" "#include \"ZEDI/Markers/CornerRefinement.h\""
    "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp includes ZEDI/Markers/CornerRefinement.h: ZEDI/ImageTargets and ZEDI/Markers are kept apart"
  "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp" "#include \"../../Markers/CornerRefinement.h\""
    "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp includes ZEDI/Markers/CornerRefinement.h: ZEDI/ImageTargets and ZEDI/Markers are kept apart"
  "ZEDI/Api/ZEDILibrary.cpp" "#include \"../Base/KitMemory.h\"" "-"
  "ZEDI/Kernels/Fast9.cpp" "#include \"Fast9.h\"" "-"
  "ZEDI/Host/KitCamera.cpp" "#include \"Platform/Capture/Device.h\"" "-"
  "Runtime/Filters/Misc/Font.cpp" "#include \"../../Player/PlayerLoop.h\""
    "Runtime/Filters/Misc/Font.cpp (Runtime/Filters/Misc) includes Runtime/Player/PlayerLoop.h (Runtime/Player), a higher layer"
  "Runtime/Player/PlayerLoop.cpp" "#include <PlatformDependent/iPhonePlayer/iPhoneWWW.h>"
    "Runtime/Player/PlayerLoop.cpp (Runtime/Player) includes PlatformDependent/iPhonePlayer/iPhoneWWW.h (PlatformDependent/iPhonePlayer), a higher layer"
  "Platform/Foundation/Bundle.cpp" "#include \"../../Runtime/Player/PlayerLoop.h\""
    "Platform/Foundation/Bundle.cpp (Platform/Foundation) includes Runtime/Player/PlayerLoop.h (Runtime/Player), a higher layer"
  "PlatformDependent/iPhonePlayer/iPhoneWWW.cpp" "#include \"../../Runtime/Player/PlayerLoop.h\"" "-"
  "Runtime/Bundles/AssetBundle.cpp" "#include \"PlatformDependent/CommonWebPlugin/ZorvoWebStream.h\"" "-"
  "Classes/main.cpp" "#include \"ZEDI/Api/ZEDILibrary.h\"" "-"
  "Runtime/GameCode/CloneObject.cpp" "#include \"../Graphics/Transform.h\"" "-"
  "Runtime/GameCode/CloneObject.cpp" "#include \"Runtime/Graphics/Texture.h\""
    "Runtime/GameCode/CloneObject.cpp (Runtime/GameCode) includes Runtime/Graphics/Texture.h (Runtime/Graphics), a higher layer"
  "Runtime/Graphics/Transform.cpp" "#include \"Runtime/GameCode/CloneObject.h\""
    "Runtime/Graphics/Transform.cpp (Runtime/Graphics/Transform) includes Runtime/GameCode/CloneObject.h (Runtime/GameCode), a higher layer"
  # The mesh renderer sits with the renderers, the rest of its folder below them.
  "Runtime/Filters/Mesh/MeshRenderer.cpp" "#include \"../Renderer.h\"" "-"
  "Runtime/Filters/Mesh/LodMesh.cpp" "#include \"../Renderer.h\""
    "Runtime/Filters/Mesh/LodMesh.cpp (Runtime/Filters/Mesh) includes Runtime/Filters/Renderer.h (Runtime/Filters), a higher layer"
  "Runtime/Elsewhere/Thing.cpp" "#include \"Runtime/Math/Vector3.h\""
    "Runtime/Elsewhere/Thing.cpp: in no layer"
  # A rooted spelling is judged by the folder it climbs into.
  "Runtime/Player/PlayerLoop.cpp" "#include \"Runtime/Player/../Bindings/GLBindings.h\""
    "Runtime/Player/PlayerLoop.cpp (Runtime/Player) includes Runtime/Bindings/GLBindings.h (Runtime/Bindings), a higher layer"
  "Runtime/Player/PlayerLoop.cpp" "#include <Runtime/Player/./../Math/Vector3.h>" "-"
  # Between the orders: the AR library on the platform layers only, and only the shell on the AR library.
  "ZEDI/Kernels/Fast9.cpp" "#include \"Runtime/Bindings/GLBindings.h\""
    "ZEDI/Kernels/Fast9.cpp includes Runtime/Bindings/GLBindings.h: the AR library may use only Platform of the engine"
  "ZEDI/Base/KitMemory.cpp" "#include \"Classes/AppController.h\""
    "ZEDI/Base/KitMemory.cpp includes Classes/AppController.h: the AR library may use only Platform of the engine"
  "Runtime/Math/Vector3.h" "#include \"ZEDI/Api/ZEDILibrary.h\""
    "Runtime/Math/Vector3.h includes ZEDI/Api/ZEDILibrary.h: only Classes may use the AR library"
  "Platform/Capture/Device.h" "#include \"ZEDI/Api/ZEDILibrary.h\""
    "Platform/Capture/Device.h includes ZEDI/Api/ZEDILibrary.h: only Classes may use the AR library"
)

# Every file a case names exists, so that a relative include reaches it.
set(tree_files ZEDI/Base/KitMemory.cpp ZEDI/Base/KitMemory.h ZEDI/Api/ZEDILibrary.cpp ZEDI/Api/ZEDILibrary.h
  ZEDI/Kernels/Fast9.cpp ZEDI/Kernels/Fast9.h ZEDI/Markers/CornerRefinement.h ZEDI/Host/KitCamera.cpp
  ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp Platform/Capture/Device.h Runtime/Filters/Misc/Font.cpp
  Runtime/Player/PlayerLoop.cpp Runtime/Player/PlayerLoop.h PlatformDependent/iPhonePlayer/iPhoneWWW.cpp
  PlatformDependent/iPhonePlayer/iPhoneWWW.h Platform/Foundation/Bundle.cpp Runtime/Bundles/AssetBundle.cpp
  PlatformDependent/CommonWebPlugin/ZorvoWebStream.h Classes/main.cpp Runtime/Math/Vector3.h
  Runtime/GameCode/CloneObject.cpp Runtime/GameCode/CloneObject.h Runtime/Graphics/Transform.h Runtime/Graphics/Transform.cpp
  Runtime/Graphics/Texture.h Runtime/Filters/Renderer.h Runtime/Filters/Mesh/MeshRenderer.cpp
  Runtime/Filters/Mesh/LodMesh.cpp)

set(failures "")
set(index 0)
list(LENGTH cases length)
while(index LESS length)
  list(GET cases ${index} source)
  math(EXPR next "${index} + 1")
  list(GET cases ${next} include)
  math(EXPR next "${index} + 2")
  list(GET cases ${next} expected)
  math(EXPR index "${index} + 3")
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  foreach(path IN LISTS tree_files)
    file(WRITE "${tree}/${path}" "// empty\n")
  endforeach()
  file(WRITE "${tree}/${source}" "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  judge_case(failures "${source} with '${include}'" "${expected}" "${result}" "${output}")
endwhile()

report_cases("${failures}")
