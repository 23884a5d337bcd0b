#include "Classes/RegisterPlayerClasses.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderLayers/RegisterOverlayClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Dynamics/RegisterPhysicsClasses.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/WindZone.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Filters/Misc/ClothRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/ParticleSystemRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Filters/Pipeline.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/LightProbeGroup.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/WebCamTexture.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Notifications/NotificationManager.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

void RegisterPlayerClasses()
{
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_Behaviour();
    RegisterClass_MonoBehaviour();
    RegisterClass_MonoScript();
    RegisterClass_MonoManager();
    RegisterClass_TimeManager();
    RegisterClass_InputManager();
    RegisterClass_DelayedCallManager();
    RegisterClass_BuildSettings();
    RegisterClass_PlayerSettings();
    RegisterClass_QualitySettings();
    RegisterClass_NotificationManager();
    RegisterClass_ResourceManager();
    RegisterClass_TextAsset();
    RegisterClass_Texture2D();
    RegisterClass_Cubemap();
    RegisterClass_Texture3D();
    RegisterClass_RenderTexture();
    RegisterClass_WebCamTexture();
    RegisterClass_SubstanceArchive();
    RegisterClass_ProceduralTexture();
    RegisterClass_ProceduralMaterial();
    RegisterClass_Shader();
    Zorvo::RegisterClass_Material();
    RegisterClass_ScriptMapper();
    RegisterClass_CGProgram();
    RegisterClass_AssetBundle();
    RegisterClass_PreloadData();
    RegisterClass_Mesh();
    RegisterClass_AnimationClip();
    RegisterClass_MeshFilter();
    RegisterClass_RenderSettings();
    RegisterClass_Light();
    RegisterClass_LightProbes();
    RegisterClass_Skybox();
    RegisterClass_Renderer();
    RegisterClass_MeshRenderer();
    RegisterClass_SkinnedMeshRenderer();
    RegisterClass_Camera();
    RegisterClass_RenderManager();
    Zorvo::RegisterClass_Scene();
    RegisterClass_LODGroup();
    RegisterClass_OcclusionArea();
    RegisterClass_OcclusionPortal();
    RegisterClass_Font();
    RegisterClass_LineRenderer();
    RegisterClass_TrailRenderer();
    RegisterClass_ClothRenderer();
    RegisterPhysicsClasses();
    RegisterClass_ParticleSystem();
    RegisterClass_ParticleSystemRenderer();
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_MeshParticleEmitter();
    RegisterClass_ParticleAnimator();
    RegisterClass_ParticleRenderer();
    RegisterClass_WorldParticleCollider();
    RegisterClass_Projector();
    RegisterClass_LightmapSettings();
    RegisterClass_LightProbeGroup();
    RegisterClass_Pipeline();
    RegisterClass_NavMeshLayers();
    RegisterClass_NavMesh();
    RegisterClass_NavMeshSettings();
    RegisterClass_TerrainData();
    RegisterClass_TerrainCollider();
    RegisterClass_WindZone();
    RegisterClass_Tree();
    RegisterClass_NetworkManager();
    RegisterClass_MasterServerInterface();
    RegisterClass_NetworkView();
    RegisterClass_NavMeshAgent();
    RegisterClass_OffMeshLink();
    RegisterClass_TextMesh();
    RegisterOverlayClasses();
    RegisterClass_AnimationManager();
    RegisterClass_Animation();
    RegisterAudioClasses();
}
