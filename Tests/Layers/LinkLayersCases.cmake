# Runs LinkLayers.cmake over small sets of libraries and fails when the
# script's verdict is not the expected one.
#   cmake -DSCRIPT=<LinkLayers.cmake> -DWORK_DIR=<scratch folder> -P LinkLayersCases.cmake
#
# A case: the libraries as the build writes them (each "name=source,source>link,link")
# and the fault text expected ("-" when the links keep the order).

include(${CMAKE_CURRENT_LIST_DIR}/CaseVerdicts.cmake)

set(cases
  "Low=Runtime/Math/Vector3.cpp>High High=Runtime/Player/PlayerLoop.cpp>"
    "Low (Runtime/Math) links High (Runtime/Player), a higher layer"
  "High=Runtime/Player/PlayerLoop.cpp>Low Low=Runtime/Math/Vector3.cpp>" "-"
  # Folders of one line share their layer.
  "Mono=Runtime/Mono/MonoManager.cpp>Scripting Scripting=Runtime/Scripting/Scripting.cpp>Mono" "-"
  # A library sits where most of its sources do, and none of them may sit higher.
  "Device=Runtime/GfxDevice/GfxDevice.cpp,Runtime/GfxDevice/VBO.cpp,Runtime/Graphics/ScreenManager.cpp>
   Settings=Runtime/Settings/QualitySettings.cpp>Device" "-"
  "Device=Runtime/GfxDevice/GfxDevice.cpp,Runtime/GfxDevice/VBO.cpp,Runtime/GfxDevice/opengles20/Fog.cpp>
   Settings=Runtime/Settings/QualitySettings.cpp>Device"
    "Runtime/GfxDevice/opengles20/Fog.cpp (Runtime/GfxDevice/opengles20) is built into Device (Runtime/GfxDevice), a lower layer"
  "Filters=Runtime/Filters/Renderer.cpp,Runtime/Filters/Mesh/MeshRenderer.cpp,Runtime/Camera/Projector.cpp>" "-"
  "Device=Runtime/GfxDevice/GfxDevice.cpp,Runtime/GfxDevice/opengles20/Fog.cpp,Runtime/GfxDevice/opengles20/Device.cpp>
   Settings=Runtime/Settings/QualitySettings.cpp>Device"
    "Settings (Runtime/Settings) links Device (Runtime/GfxDevice/opengles20), a higher layer"
  # A library placed in the transform's entry sits below the graphics folder.
  "Transform=Runtime/Graphics/Transform.cpp>GameCode GameCode=Runtime/GameCode/CloneObject.cpp>"
    "Transform (Runtime/Graphics/Transform) links GameCode (Runtime/GameCode), a higher layer"
  # The engine's shell may use the AR library, and tools and system libraries are not judged.
  "Shell=Classes/main.cpp>Api,Threads::Threads Api=ZEDI/Api/ZEDILibrary.cpp> Tool=Tools/Common/Tool.cpp>Shell
   Low=Runtime/Math/Vector3.cpp>Tool" "-"
  "Base=ZEDI/Base/KitMemory.cpp>Api Api=ZEDI/Api/ZEDILibrary.cpp>"
    "Base (ZEDI/Base) links Api (ZEDI/Api), a higher layer"
  # Between the orders: the AR library on the platform layers only, and only the shell on the AR library.
  "Host=ZEDI/Host/KitCamera.cpp>Capture Capture=Platform/Capture/Device.cpp>" "-"
  "Kernels=ZEDI/Kernels/Fast9.cpp>Bindings Bindings=Runtime/Bindings/GLBindings.cpp>"
    "Kernels (ZEDI/Kernels) links Bindings (Runtime/Bindings): the AR library may use only Platform of the engine"
  "Low=Runtime/Math/Vector3.cpp>Api Api=ZEDI/Api/ZEDILibrary.cpp>"
    "Low (Runtime/Math) links Api (ZEDI/Api): only Classes may use the AR library"
  # A source of the other order built into a library is held to the rule its link would be.
  "Kernels=ZEDI/Kernels/Fast9.cpp,ZEDI/Kernels/Harris.cpp,Runtime/Bindings/GLBindings.cpp>"
    "Runtime/Bindings/GLBindings.cpp (Runtime/Bindings) is built into Kernels (ZEDI/Kernels): the AR library may use only Platform of the engine"
  "Low=Runtime/Math/Vector3.cpp,Runtime/Math/Matrix.cpp,ZEDI/Api/ZEDILibrary.cpp>"
    "ZEDI/Api/ZEDILibrary.cpp (ZEDI/Api) is built into Low (Runtime/Math): only Classes may use the AR library"
  "Host=ZEDI/Host/KitCamera.cpp,ZEDI/Host/KitClock.cpp,Platform/Capture/Device.cpp>" "-"
)

set(failures "")
set(index 0)
list(LENGTH cases length)
while(index LESS length)
  list(GET cases ${index} given)
  math(EXPR next "${index} + 1")
  list(GET cases ${next} expected)
  math(EXPR index "${index} + 2")
  string(REGEX MATCHALL "[^ \n]+" libraries "${given}")
  set(names "")
  set(text "")
  foreach(library IN LISTS libraries)
    string(REGEX MATCH "^([^=]+)=([^>]*)>(.*)$" parsed "${library}")
    string(REPLACE "," ";" sources "${CMAKE_MATCH_2}")
    string(REPLACE "," ";" links "${CMAKE_MATCH_3}")
    list(APPEND names "${CMAKE_MATCH_1}")
    string(APPEND text "set(library_${CMAKE_MATCH_1}_sources \"${sources}\")\n"
                       "set(library_${CMAKE_MATCH_1}_links \"${links}\")\n")
  endforeach()
  set(file "${WORK_DIR}/case${index}.cmake")
  file(WRITE "${file}" "set(libraries ${names})\n${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${file} -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  judge_case(failures "'${given}'" "${expected}" "${result}" "${output}")
endwhile()

report_cases("${failures}")
