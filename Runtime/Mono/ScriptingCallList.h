#pragma once

// Every internal call the engine binds. Each bindings header lists its own
// calls; the registration table and the check against ZorvoEngine.dll derive
// from this union of them.

#include "Runtime/Mono/ApplicationBindings.h"
#include "Runtime/Mono/AssetBundleBindings.h"
#include "Runtime/Mono/AsyncOperationBindings.h"
#include "Runtime/Mono/CachingBindings.h"
#include "Runtime/Mono/CameraBindings.h"
#include "Runtime/Mono/DebugBindings.h"
#include "Runtime/Mono/FontBindings.h"
#include "Runtime/Mono/GameObjectBindings.h"
#include "Runtime/Mono/GLBindings.h"
#include "Runtime/Mono/GizmosBindings.h"
#include "Runtime/Mono/GraphicsBindings.h"
#include "Runtime/Mono/InputBindings.h"
#include "Runtime/Mono/LightBindings.h"
#include "Runtime/Mono/LocationServiceBindings.h"
#include "Runtime/Mono/LogWriterBindings.h"
#include "Runtime/Mono/MaterialBindings.h"
#include "Runtime/Mono/MaterialPropertyBlockBindings.h"
#include "Runtime/Mono/MathBindings.h"
#include "Runtime/Mono/MeshBindings.h"
#include "Runtime/Mono/SkinnedMeshRendererBindings.h"
#include "Runtime/Mono/MonoBehaviourBindings.h"
#include "Runtime/Mono/ObjectBindings.h"
#include "Runtime/Mono/PlayerPrefsBindings.h"
#include "Runtime/Mono/ProceduralMaterialBindings.h"
#include "Runtime/Mono/ProfilerBindings.h"
#include "Runtime/Mono/QualitySettingsBindings.h"
#include "Runtime/Mono/RandomBindings.h"
#include "Runtime/Mono/RenderSettingsBindings.h"
#include "Runtime/Mono/RenderTextureBindings.h"
#include "Runtime/Mono/RendererBindings.h"
#include "Runtime/Mono/ShaderBindings.h"
#include "Runtime/Mono/ResourcesBindings.h"
#include "Runtime/Mono/ScreenBindings.h"
#include "Runtime/Mono/SystemInfoBindings.h"
#include "Runtime/Mono/TextAssetBindings.h"
#include "Runtime/Mono/TextureBindings.h"
#include "Runtime/Mono/TimeBindings.h"
#include "Runtime/Mono/TransformBindings.h"
#include "Runtime/Mono/WWWBindings.h"

#define ZORVO_SCRIPTING_CALLS(X) \
    ZORVO_OBJECT_CALLS(X) \
    ZORVO_GAMEOBJECT_CALLS(X) \
    ZORVO_TRANSFORM_CALLS(X) \
    ZORVO_MONOBEHAVIOUR_CALLS(X) \
    ZORVO_MATH_CALLS(X) \
    ZORVO_APPLICATION_CALLS(X) \
    ZORVO_ASYNCOPERATION_CALLS(X) \
    ZORVO_DEBUG_CALLS(X) \
    ZORVO_TIME_CALLS(X) \
    ZORVO_RANDOM_CALLS(X) \
    ZORVO_LOGWRITER_CALLS(X) \
    ZORVO_INPUT_CALLS(X) \
    ZORVO_LOCATIONSERVICE_CALLS(X) \
    ZORVO_PLAYERPREFS_CALLS(X) \
    ZORVO_PROFILER_CALLS(X) \
    ZORVO_SYSTEMINFO_CALLS(X) \
    ZORVO_RESOURCES_CALLS(X) \
    ZORVO_ASSETBUNDLE_CALLS(X) \
    ZORVO_WWW_CALLS(X) \
    ZORVO_CACHING_CALLS(X) \
    ZORVO_CAMERA_CALLS(X) \
    ZORVO_TEXTASSET_CALLS(X) \
    ZORVO_TEXTURE_CALLS(X) \
    ZORVO_RENDERTEXTURE_CALLS(X) \
    ZORVO_PROCEDURALMATERIAL_CALLS(X) \
    ZORVO_MESH_CALLS(X) \
    ZORVO_SKINNED_MESH_RENDERER_CALLS(X) \
    ZORVO_RENDERER_CALLS(X) \
    ZORVO_SHADER_CALLS(X) \
    ZORVO_MATERIAL_CALLS(X) \
    ZORVO_GRAPHICS_CALLS(X) \
    ZORVO_MATERIALPROPERTYBLOCK_CALLS(X) \
    ZORVO_LIGHT_CALLS(X) \
    ZORVO_RENDERSETTINGS_CALLS(X) \
    ZORVO_FONT_CALLS(X) \
    ZORVO_SCREEN_CALLS(X) \
    ZORVO_QUALITYSETTINGS_CALLS(X) \
    ZORVO_GL_CALLS(X) \
    ZORVO_GIZMOS_CALLS(X)
