#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"

#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Filters/Misc/ClothRenderer.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Graphics/LightProbeGroup.h"
#include "Runtime/Graphics/LightmapSettings.h"

RendererFamilyClasses::RendererFamilyClasses()
{
    RegisterClass_LineRenderer();
    RegisterClass_TrailRenderer();
    RegisterClass_ClothRenderer();
    Zorvo::RegisterClass_Cloth();
    RegisterClass_Projector();
    RegisterClass_LightmapSettings();
    RegisterClass_LightProbeGroup();
    RegisterClass_Collider();
    RegisterClass_BoxCollider();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_MeshCollider();
    RegisterClass_DelayedCallManager();
}

void RendererFamilyScene::MakeCurrent() const
{
    GetRenderManager().SetCurrentCamera(&scene.GetCamera());
}
