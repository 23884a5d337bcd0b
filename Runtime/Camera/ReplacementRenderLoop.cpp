#include "Runtime/Camera/ReplacementRenderLoop.h"

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

namespace
{
struct ReplacementRenderEntry
{
    float distance;  // view z: larger is nearer
    int subShaderIndex;
    Zorvo::Material* material;
    const VisibleNode* node;
    int materialIndex;
};
} // namespace

void RenderWithReplacementShader(VisibleNodes& visible, Shader& shader, const std::string& tagName)
{
    Vantrel::IntShader* replacement = shader.GetRuntimeShader();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (replacement == nullptr || camera == nullptr)
        return;
    const bool noTag = tagName.empty();
    const int tagID = noTag ? -1 : GetShaderTagID(tagName.c_str());
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();

    std::vector<ReplacementRenderEntry> entries;
    for (const VisibleNode& node : visible)
    {
        const float distance = view.MultiplyPoint3(node.worldAABB.GetCenter()).z;
        BaseRenderer& renderer = *node.renderer;
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Zorvo::Material* material = renderer.GetMaterial(i);
            if (material == nullptr)
                material = Zorvo::Material::GetDefault();
            int subShaderIndex = 0;
            if (!noTag)
            {
                const Vantrel::IntShader* own = material->GetShader()->GetRuntimeShader();
                const int value = own != nullptr ? own->GetTag(tagID, true) : -1;
                if (value < 0)
                    continue;
                subShaderIndex = replacement->FindSubShaderWithTag(tagID, value);
                if (subShaderIndex == -1)
                    continue;
            }
            entries.push_back(ReplacementRenderEntry{distance, subShaderIndex, material, &node, i});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const ReplacementRenderEntry& a, const ReplacementRenderEntry& b) {
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        return a.distance > b.distance;
    });

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view.GetPtr());
    for (const ReplacementRenderEntry& entry : entries)
    {
        device.GetBuiltinParamValues().vectors[kShaderVecScale] = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
        device.SetInverseScale(1.0f);
        const Vantrel::SubShader& subShader = replacement->GetSubShader(entry.subShaderIndex);
        for (int pass = 0; pass < subShader.GetPassCount(); ++pass)
        {
            const VertexChannelBindings* channels =
                entry.material->SetPassWithShader(pass, &shader, entry.subShaderIndex);
            if (channels == nullptr)
                continue;
            SetObjectMatrix(entry.node->worldMatrix, entry.node->transformType);
            entry.node->renderer->Render(entry.node->renderer->GetSubsetIndex(entry.materialIndex), *channels);
        }
    }
}
