#include "Runtime/Mono/GraphicsBindings.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Mono/BindingResolution.h"
#include "Runtime/Mono/MaterialBindings.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The mesh to draw once a pass has been set; null when there is nothing to draw.
Mesh* MeshToDrawNow(MonoObject* mesh)
{
    const Shader* shader = GetLastSetPassShader();
    if (shader == nullptr)
    {
        ErrorString("DrawMesh requires material.SetPass before!");
        return nullptr;
    }
    return ResolveSelf<Mesh>(mesh);
}
} // namespace

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position,
                                                  const Quaternionf* rotation, int materialIndex)
{
    if (Mesh* resolved = MeshToDrawNow(mesh))
        DrawMeshNow(GetLastSetPassChannels(), *resolved, *position, *rotation, materialIndex);
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int materialIndex)
{
    if (Mesh* resolved = MeshToDrawNow(mesh))
        DrawMeshNow(GetLastSetPassChannels(), *resolved, *matrix, materialIndex);
}
