#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"

#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Misc/ClothRenderer.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"

RendererFamilyClasses::RendererFamilyClasses()
{
    RegisterClass_LineRenderer();
    RegisterClass_TrailRenderer();
    RegisterClass_ClothRenderer();
    Zorvo::RegisterClass_Cloth();
    RegisterClass_Projector();
}

void RendererFamilyScene::MakeCurrent() const
{
    GetRenderManager().SetCurrentCamera(&scene.GetCamera());
}
