#pragma once

// The managed classes and methods the engine looks up by name once per
// assembly load, in table order. X(entry, lookup, namespace, class, method):
//   EngineClass / OptionalEngineClass  class of namespace ZorvoEngine in the engine image
//   CoreClass                          class of the core library
//   EngineMethod / SilentEngineMethod  method of a ZorvoEngine class over all loaded assemblies
//   EnumClass                          the runtime's System.Enum
//   SingleArrayClass                   System.Single[] (rank 1)
//   GameCenterClass                    silent class lookup over all loaded assemblies
//   Unused                             never filled
// A class or method of a subsystem whose managed side is not written yet is
// looked up as optional or silent, so a clean start logs no error; it turns
// required when its subsystem brings it.
#define ZORVO_COMMON_SCRIPTING_CLASSES(X)                                                         \
    X(MonoBehaviour, EngineClass, "ZorvoEngine", "MonoBehaviour", nullptr)                       \
    X(Component, EngineClass, "ZorvoEngine", "Component", nullptr)                               \
    X(ScriptableObject, EngineClass, "ZorvoEngine", "ScriptableObject", nullptr)                 \
    X(Vector2, EngineClass, "ZorvoEngine", "Vector2", nullptr)                                   \
    X(Vector3, EngineClass, "ZorvoEngine", "Vector3", nullptr)                                   \
    X(Vector4, EngineClass, "ZorvoEngine", "Vector4", nullptr)                                   \
    X(Rect, EngineClass, "ZorvoEngine", "Rect", nullptr)                                         \
    X(Quaternion, EngineClass, "ZorvoEngine", "Quaternion", nullptr)                             \
    X(Matrix4x4, EngineClass, "ZorvoEngine", "Matrix4x4", nullptr)                               \
    X(Bounds, EngineClass, "ZorvoEngine", "Bounds", nullptr)                                     \
    X(Resolution, OptionalEngineClass, "ZorvoEngine", "Resolution", nullptr)                     \
    X(Particle, OptionalEngineClass, "ZorvoEngine", "Particle", nullptr)                         \
    X(Color, EngineClass, "ZorvoEngine", "Color", nullptr)                                       \
    X(Color32, EngineClass, "ZorvoEngine", "Color32", nullptr)                                   \
    X(RaycastHit, OptionalEngineClass, "ZorvoEngine", "RaycastHit", nullptr)                     \
    X(AnimationState, OptionalEngineClass, "ZorvoEngine", "AnimationState", nullptr)             \
    X(Collider, OptionalEngineClass, "ZorvoEngine", "Collider", nullptr)                         \
    X(Camera, OptionalEngineClass, "ZorvoEngine", "Camera", nullptr)                             \
    X(RenderTexture, OptionalEngineClass, "ZorvoEngine", "RenderTexture", nullptr)               \
    X(LayerMask, OptionalEngineClass, "ZorvoEngine", "LayerMask", nullptr)                       \
    X(SerializeField, EngineClass, "ZorvoEngine", "SerializeField", nullptr)                     \
    X(SystemEnum, EnumClass, "System", "Enum", nullptr)                                          \
    X(IEnumerator, CoreClass, "System.Collections", "IEnumerator", nullptr)                      \
    X(SystemUInt16, CoreClass, "System", "UInt16", nullptr)                                      \
    X(SystemUInt32, CoreClass, "System", "UInt32", nullptr)                                      \
    X(SystemInt16, CoreClass, "System", "Int16", nullptr)                                        \
    X(SystemInt32, CoreClass, "System", "Int32", nullptr)                                        \
    X(SystemByte, CoreClass, "System", "Byte", nullptr)                                          \
    X(SystemString, CoreClass, "System", "String", nullptr)                                      \
    X(SystemSingle, CoreClass, "System", "Single", nullptr)                                      \
    X(SystemDouble, CoreClass, "System", "Double", nullptr)                                      \
    X(WaitForSeconds, EngineClass, "ZorvoEngine", "WaitForSeconds", nullptr)                     \
    X(WaitForFixedUpdate, EngineClass, "ZorvoEngine", "WaitForFixedUpdate", nullptr)             \
    X(WaitForEndOfFrame, EngineClass, "ZorvoEngine", "WaitForEndOfFrame", nullptr)               \
    X(AssetBundleCreateRequest, EngineClass, "ZorvoEngine", "AssetBundleCreateRequest", nullptr) \
    X(WWW, OptionalEngineClass, "ZorvoEngine", "WWW", nullptr)                                   \
    X(Unused36, Unused, nullptr, nullptr, nullptr)                                               \
    X(Mesh, EngineClass, "ZorvoEngine", "Mesh", nullptr)                                         \
    X(Coroutine, EngineClass, "ZorvoEngine", "Coroutine", nullptr)                               \
    X(Collision, OptionalEngineClass, "ZorvoEngine", "Collision", nullptr)                       \
    X(ContactPoint, OptionalEngineClass, "ZorvoEngine", "ContactPoint", nullptr)                 \
    X(ControllerColliderHit, OptionalEngineClass, "ZorvoEngine", "ControllerColliderHit", nullptr) \
    X(Event, EngineClass, "ZorvoEngine", "Event", nullptr)                               \
    X(Object, EngineClass, "ZorvoEngine", "Object", nullptr)                                     \
    X(HideInInspector, EngineClass, "ZorvoEngine", "HideInInspector", nullptr)                   \
    X(SerializePrivateVariables, EngineClass, "ZorvoEngine", "SerializePrivateVariables", nullptr) \
    X(RPC, OptionalEngineClass, "ZorvoEngine", "RPC", nullptr)                                   \
    X(HostData, OptionalEngineClass, "ZorvoEngine", "HostData", nullptr)                         \
    X(BitStream, OptionalEngineClass, "ZorvoEngine", "BitStream", nullptr)                       \
    X(NetworkPlayer, OptionalEngineClass, "ZorvoEngine", "NetworkPlayer", nullptr)               \
    X(NetworkViewID, OptionalEngineClass, "ZorvoEngine", "NetworkViewID", nullptr)               \
    X(NetworkMessageInfo, OptionalEngineClass, "ZorvoEngine", "NetworkMessageInfo", nullptr)     \
    X(GUIStyle, OptionalEngineClass, "ZorvoEngine", "GUIStyle", nullptr)                         \
    X(AnimationCurve, OptionalEngineClass, "ZorvoEngine", "AnimationCurve", nullptr)             \
    X(Keyframe, OptionalEngineClass, "ZorvoEngine", "Keyframe", nullptr)                         \
    X(BoneWeight, OptionalEngineClass, "ZorvoEngine", "BoneWeight", nullptr)                     \
    X(InvokeMember, EngineMethod, "ZorvoEngine", "SetupCoroutine", "InvokeMember")               \
    X(InvokeStatic, EngineMethod, "ZorvoEngine", "SetupCoroutine", "InvokeStatic")               \
    X(GetRequiredComponents, EngineMethod, "ZorvoEngine", "AttributeHelperEngine", "GetRequiredComponents") \
    X(CheckIsEditorScript, EngineMethod, "ZorvoEngine", "AttributeHelperEngine", "CheckIsEditorScript") \
    X(ExtractStackTrace, EngineMethod, "ZorvoEngine", "StackTraceUtility", "ExtractStackTrace")  \
    X(ExtractStringFromExceptionInternal, EngineMethod, "ZorvoEngine", "StackTraceUtility",      \
      "ExtractStringFromExceptionInternal")                                                      \
    X(PostprocessStacktrace, EngineMethod, "ZorvoEngine", "StackTraceUtility", "PostprocessStacktrace") \
    X(CallLogCallback, EngineMethod, "ZorvoEngine", "Application", "CallLogCallback")            \
    X(CullAllTerrains, SilentEngineMethod, "ZorvoEngine", "Terrain", "CullAllTerrains")          \
    X(CullAllTerrainsShadowCaster, SilentEngineMethod, "ZorvoEngine", "Terrain", "CullAllTerrainsShadowCaster") \
    X(DetailPrototype, OptionalEngineClass, "ZorvoEngine", "DetailPrototype", nullptr)           \
    X(TreePrototype, OptionalEngineClass, "ZorvoEngine", "TreePrototype", nullptr)               \
    X(TreeInstance, OptionalEngineClass, "ZorvoEngine", "TreeInstance", nullptr)                 \
    X(SplatPrototype, OptionalEngineClass, "ZorvoEngine", "SplatPrototype", nullptr)             \
    X(AnimationEvent, OptionalEngineClass, "ZorvoEngine", "AnimationEvent", nullptr)             \
    X(AssetBundleRequest, EngineClass, "ZorvoEngine", "AssetBundleRequest", nullptr)             \
    X(AsyncOperation, EngineClass, "ZorvoEngine", "AsyncOperation", nullptr)                     \
    X(CacheIndex, EngineClass, "ZorvoEngine", "CacheIndex", nullptr)                             \
    X(CachedFile, OptionalEngineClass, "ZorvoEngine", "CachedFile", nullptr)                     \
    X(IDList, EngineClass, "ZorvoEngine", "IDList", nullptr)                             \
    X(GUIEvent, EngineClass, "ZorvoEngine", "Event", nullptr)                            \
    X(ImageEffectOpaque, EngineClass, "ZorvoEngine", "ImageEffectOpaque", nullptr)               \
    X(ImageEffectTransformsToLDR, EngineClass, "ZorvoEngine", "ImageEffectTransformsToLDR", nullptr) \
    X(SetBeginGUIArguments, EngineMethod, "ZorvoEngine", "GUIUtility", "SetBeginGUIArguments") \
    X(BeginGUI, EngineMethod, "ZorvoEngine", "GUIUtility", "BeginGUI")                     \
    X(EndGUI, EngineMethod, "ZorvoEngine", "GUIUtility", "EndGUI")                         \
    X(BeginTabControlSearch, EngineMethod, "ZorvoEngine", "GUIUtility", "BeginTabControlSearch") \
    X(EndTabControlSearch, EngineMethod, "ZorvoEngine", "GUIUtility", "EndTabControlSearch") \
    X(GetKeyboardControl, EngineMethod, "ZorvoEngine", "GUIUtility", "Internal_GetKeyboardControl") \
    X(SetKeyboardControl, EngineMethod, "ZorvoEngine", "GUIUtility", "Internal_SetKeyboardControl") \
    X(BeginWindows, SilentEngineMethod, "ZorvoEngine", "GUI", "BeginWindows")                    \
    X(EndWindows, SilentEngineMethod, "ZorvoEngine", "GUI", "EndWindows")                        \
    X(ClearCachedLayouts, SilentEngineMethod, "ZorvoEngine", "GUILayoutUtility", "ClearCachedLayouts") \
    X(SingleArray, SingleArrayClass, "System", "Single", nullptr)                                \
    X(GameCenterPlatform, GameCenterClass, "ZorvoEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", nullptr) \
    X(GcScoreData, GameCenterClass, "ZorvoEngine.SocialPlatforms.GameCenter", "GcScoreData", nullptr) \
    X(GcAchievementData, GameCenterClass, "ZorvoEngine.SocialPlatforms.GameCenter", "GcAchievementData", nullptr) \
    X(GcAchievementDescriptionData, GameCenterClass, "ZorvoEngine.SocialPlatforms.GameCenter",   \
      "GcAchievementDescriptionData", nullptr)                                                   \
    X(GcUserProfileData, GameCenterClass, "ZorvoEngine.SocialPlatforms.GameCenter", "GcUserProfileData", nullptr)
