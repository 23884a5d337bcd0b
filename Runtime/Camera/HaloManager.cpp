#include "Runtime/Camera/HaloManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(HaloManager, "Runtime/Camera/HaloManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(HaloManager)

namespace
{
constexpr uint32_t kPositionColorUV0 = 13;
constexpr int kVerticesPerHalo = 21;
constexpr int kPrimitivesPerHalo = 19;

struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(HaloVertex) == 24);

// Made once; a destroyed one is made again by the next level's manager.
PPtr<Zorvo::Material> s_HaloMaterial;

ColorRGBA32 FadedColor(ColorRGBA32 color, float depth, float size)
{
    if (depth <= -2.0f * size)
        return color;
    const auto g = static_cast<int>(std::floor(-255.0f * depth / size - 255.0f + 0.5f));
    return ColorRGBA32(static_cast<uint8_t>((color.r * g) >> 8), static_cast<uint8_t>((color.g * g) >> 8),
                       static_cast<uint8_t>((color.b * g) >> 8), static_cast<uint8_t>((color.a * g) >> 8));
}

HaloVertex* WriteHalo(HaloVertex* out, const Vector3f& c, float s, ColorRGBA32 color)
{
    const HaloVertex centre{Vector3f(c.x, c.y, c.z + 0.333f * s), color, Vector2f(0.5f, 0.5f)};
    const float rim[9][4] = {{-s, 0, 0, 0.5f}, {-s, -s, 0, 0},  {0, -s, 0.5f, 0}, {s, -s, 1, 0},   {s, 0, 1, 0.5f},
                             {s, s, 1, 1},     {0, s, 0.5f, 1}, {-s, s, 0, 1},    {-s, 0, 0, 0.5f}};
    *out++ = centre;
    *out++ = centre;
    for (const float* point : rim)
    {
        *out++ = {Vector3f(c.x + point[0], c.y + point[1], c.z), color, Vector2f(point[2], point[3])};
        *out++ = centre;
    }
    *out++ = centre;
    return out;
}
} // namespace

HaloManager::HaloManager(MemoryLabel label) : LevelGameManager(label)
{
    static int s_LastGeneration = 0;
    m_Generation = ++s_LastGeneration;
}

HaloManager::~HaloManager()
{
    if (RenderManager* renderManager = GetRenderManagerPtr())
        renderManager->RemoveRenderQueueCallbacks(this);
}

void HaloManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (RenderManager* renderManager = GetRenderManagerPtr())
    {
        renderManager->RemoveRenderQueueCallbacks(this);
        renderManager->AddRenderQueueCallback(this, kRenderQueue);
    }
    Zorvo::Material::GetOrCreateForBuiltinShader(s_HaloMaterial, "Internal-Halo.shader");
}

int HaloManager::AddHalo()
{
    HaloEntry entry;
    entry.handle = m_Entries.empty() ? 1 : m_Entries.back().handle + 1;
    m_Entries.push_back(entry);
    return entry.handle;
}

// Handles rise along the entries, so a binary search finds one.
std::vector<HaloEntry>::iterator HaloManager::FindEntry(int handle)
{
    const auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), handle,
                                        [](const HaloEntry& entry, int wanted) { return entry.handle < wanted; });
    return found != m_Entries.end() && found->handle == handle ? found : m_Entries.end();
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask)
{
    const auto entry = FindEntry(handle);
    if (entry == m_Entries.end())
        return;
    entry->position = position;
    entry->color = color;
    entry->size = size;
    entry->layerMask = layerMask;
}

void HaloManager::RemoveHalo(int handle)
{
    const auto entry = FindEntry(handle);
    if (entry != m_Entries.end())
        m_Entries.erase(entry);
}

void HaloManager::RenderHalos()
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    Zorvo::Material* material = s_HaloMaterial;
    if (m_Entries.empty() || material == nullptr || camera == nullptr)
        return;
    Shader* shader = material->GetShader();
    const int count = std::min(static_cast<int>(m_Entries.size()), kMaxHalos);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* memory = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kPositionColorUV0, kVerticesPerHalo * count, 0, kDrawTriangleStrip, &memory, &indices))
        return;
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    const uint32_t cullingMask = camera->GetCullingMask();
    auto* out = static_cast<HaloVertex*>(memory);
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const HaloEntry& entry = m_Entries[i];
        const Vector3f c = view.MultiplyPoint3(entry.position);
        const float s = entry.size;
        if (c.z > -s || (entry.layerMask & cullingMask) == 0)
            continue;
        out = WriteHalo(out, c, s, FadedColor(entry.color, c.z, s));
        ++written;
    }
    vbo.ReleaseChunk(kVerticesPerHalo * written, 0);

    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
    if (const VertexChannelBindings* bindings = material->SetPassWithShader(0, shader, 0))
        vbo.DrawChunk(*bindings, kPrimitivesPerHalo * written);
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

HaloManager* GetHaloManagerPtr()
{
    return static_cast<HaloManager*>(GetManagerFromContext(ManagerContext::kHaloManager));
}
