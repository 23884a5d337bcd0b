#include "Runtime/Camera/Culler.h"

#include <algorithm>
#include <set>

#include "Platform/Occlusion/OcclusionQuery.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Utilities/LogAssert.h"

extern MessageIdentifier kOnWillRenderObject;

namespace
{
int s_RenderingNesting = 0;

std::set<Culler*>& AllCullers()
{
    static std::set<Culler*> cullers;
    return cullers;
}

void ReportFlushDuringRendering()
{
    if (s_RenderingNesting != 0)
        ErrorString("Flushing Culler but we havent completed rendering. Are you setting material.shader inside of a Render call?");
}
} // namespace

void SetInsideRendering(bool inside)
{
    s_RenderingNesting += inside ? 1 : -1;
}

bool IsInsideRendering()
{
    return s_RenderingNesting != 0;
}

bool IsAABBVisibleForCulling(const CullingParameters& parameters, const AABB& bounds)
{
    if (parameters.occlusionWorkMemory == nullptr)
        return TestAABBAgainstPlanes(bounds, parameters.planes, parameters.planeCount);
    return Occlusion::TestBox(*static_cast<const Occlusion::WorkMemory*>(parameters.occlusionWorkMemory),
                              bounds.GetMin(), bounds.GetMax());
}

bool IsLayerDistanceCulled(int layer, const AABB& bounds, const CullingParameters& parameters)
{
    const float distance = parameters.layerCullDistances[layer];
    if (parameters.layerCull == kLayerCullPlanar)
    {
        Plane farPlane = parameters.planes[kPlaneFrustumFar];
        farPlane.d = distance;
        return !TestAABBAgainstPlanes(bounds, &farPlane, 1);
    }
    if (parameters.layerCull == kLayerCullSpherical)
        return distance != 0.0f && SqrMagnitude(bounds.GetCenter() - parameters.position) > distance * distance;
    return false;
}

Culler::Culler()
{
    AllCullers().insert(this);
}

Culler::~Culler()
{
    Flush();
    AllCullers().erase(this);
}

void Culler::Flush()
{
    if (m_VisibleList == nullptr)
        return;
    if (!m_VisibleList->empty())
        ReportFlushDuringRendering();
    m_VisibleList->clear();
}

bool Culler::AddVisibleNode(void* userData, const SceneNode& node, const AABB&)
{
    Culler& culler = *static_cast<Culler*>(userData);
    if (!node.disableWillRender && node.needsWillRender)
        culler.m_WillRenderList.push_back(node.renderer);
    VisibleNode visible;
    visible.renderer = node.renderer;
    const LODGroupManager* lodGroups = GetLODGroupManager();
    visible.lodFade = lodGroups != nullptr ? lodGroups->GetLODFade(node.lodGroup, node.lodMask) : kNoLODFade;
    culler.m_VisibleList->push_back(visible);
    return true;
}

void Culler::Cull(CullingParameters& parameters, const IntermediateRenderers* cameraIntermediates,
                  VisibleNodes& visible)
{
    SetInsideRendering(true);
    if (m_CullingInProgress)
    {
        ErrorString("Recursive culling with the same camera is not possible");
        SetInsideRendering(false);
        return;
    }
    m_VisibleList = &visible;
    m_CullingInProgress = true;
    m_WillRenderList.clear();

    Zorvo::Scene* scene = Zorvo::GetScenePtr();
    if (parameters.cullingMask != 0 && scene != nullptr)
        scene->CullScene(parameters, &Culler::AddVisibleNode, this, cameraIntermediates);

    if (scene != nullptr)
        scene->Lock();
    // The list may grow while the messages run: it is read by index.
    for (size_t i = 0; i < m_WillRenderList.size(); ++i)
        if (Zorvo::Component* owner = m_WillRenderList[i]->GetOwnerComponent())
            owner->SendMessageToComponents(kOnWillRenderObject);
    if (scene != nullptr)
        scene->Unlock();

    for (VisibleNode& node : visible)
    {
        node.renderer->RefreshTransformInfoIfDirty();
        static_cast<TransformInfo&>(node) = node.renderer->GetTransformInfo();
    }
    m_CullingInProgress = false;
    SetInsideRendering(false);
}

void FlushAllCullers()
{
    ReportFlushDuringRendering();
    for (Culler* culler : AllCullers())
        culler->Flush();
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
    {
        scene->EndFrameVisibility();
        scene->ClearVisibility();
    }
}
