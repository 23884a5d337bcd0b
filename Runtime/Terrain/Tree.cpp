#include "Runtime/Terrain/Tree.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/WindZone.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Tree, "Runtime/Terrain/Tree")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Tree)

namespace
{
FastPropertyName g_WindProperty;

void OnTreeWillRenderObject(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}
} // namespace

void Tree::InitializeClass()
{
    g_WindProperty.Init("_Wind");
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnWillRenderObject, &OnTreeWillRenderObject,
                                              kMessageParameterNone);
}

void Tree::OnWillRenderObject()
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    MeshRenderer* renderer = gameObject != nullptr ? gameObject->FindComponentExact<MeshRenderer>() : nullptr;
    if (renderer == nullptr)
        return;
    const Vector4f wind = WindManager::Get().ComputeWind(renderer->GetWorldAABB());
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    block.Clear();
    block.AddVector(g_WindProperty, &wind.x);
}
