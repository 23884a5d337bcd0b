#include "Runtime/Camera/Flare.h"

#include <cmath>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Flare, "Runtime/Camera/Flare")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Flare)
ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(LensFlare, "Runtime/Camera/Flare")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LensFlare)
ZORVO_IMPLEMENT_OBJECT_CLASS(FlareLayer, "Runtime/Camera/Flare")

namespace
{
constexpr uint32_t kPositionColorUV0 = 13;
constexpr float kDirectionalRayLength = 10000.0f;

struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(FlareVertex) == 24);

PPtr<Zorvo::Material> s_FlareMaterial;

Zorvo::Material* GetFlareMaterial()
{
    return Zorvo::Material::GetOrCreateForBuiltinShader(s_FlareMaterial, "Internal-Flare.shader");
}


void OnLensFlareTransformChanged(Zorvo::Component* receiver, int, MessageData&)
{
    auto* flare = static_cast<LensFlare*>(receiver);
    if (flare->GetHandle() != -1)
        flare->UpdateFlareEntry();
}
} // namespace

FlareImageCell GetFlareImageCell(int layout, uint32_t i)
{
    const auto index = static_cast<int>(i);
    if (layout == 0)
    {
        if (index == 0)
            return {0.0f, 0.0f, 1.0f, 0.5f, false};
        const float c = static_cast<float>((index - 1) % 2);
        const float r = static_cast<float>((index - 1) / 2);
        return {0.5f * c, 0.5f + 0.25f * r, 0.5f * c + 0.5f, 0.75f + 0.25f * r, false};
    }
    if (layout == 1)
    {
        if (index == 0)
            return {0.0f, 0.0f, 1.0f, 0.5f, true};
        if (index == 1)
            return {0.0f, 0.5f, 0.5f, 0.75f, true};
        if (index == 2)
            return {0.0f, 0.75f, 0.5f, 1.0f, true};
        const float c = static_cast<float>((index - 3) % 2);
        const float r = static_cast<float>((index - 3) / 2);
        return {0.5f + 0.25f * c, 0.5f + 0.125f * r, 0.75f + 0.25f * c, 0.625f + 0.125f * r, false};
    }
    // Layout k + 1 is a k by k grid; layouts below 0 count as one image.
    const int k = layout > 1 ? layout - 1 : 1;
    const float size = 1.0f / static_cast<float>(k);
    const float column = static_cast<float>(index % k);
    const float row = static_cast<float>(index / k);
    return {column * size, row * size, (column + 1.0f) * size, (row + 1.0f) * size, false};
}

Flare::Flare(MemoryLabel label) : NamedObject(label) {}

void Flare::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_HalfTexel = Vector2f(-1.0f, -1.0f);
}

void Flare::Reset()
{
    Super::Reset();
    m_TextureLayout = 0;
    m_Elements.assign(1, FlareElement());
    m_UseFog = true;
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture;
}

void Flare::Render(const Vector3f& p, float b, const ColorRGBAf& light, const VertexChannelBindings& bindings)
{
    if (m_HalfTexel.x < 0.0f)
    {
        const Texture* texture = GetTexture();
        m_HalfTexel = texture != nullptr
                          ? Vector2f(0.5f * texture->GetTexelSizeX(), 0.5f * texture->GetTexelSizeY())
                          : Vector2f(0.0f, 0.0f);
    }
    const float lengthSquared = p.x * p.x + p.y * p.y;
    Vector2f d(1.0f, 0.0f);
    if (lengthSquared > 0.00001f)
    {
        const float length = std::sqrt(lengthSquared);
        d = Vector2f(p.x / length, p.y / length);
    }
    if (m_UseFog)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0f - settings->CalculateFogFactor(std::fabs(p.z));

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    const int count = static_cast<int>(m_Elements.size());
    void* memory = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kPositionColorUV0, 4 * count, 0, kDrawQuads, &memory, &indices))
        return;
    auto* vertex = static_cast<FlareVertex*>(memory);
    for (const FlareElement& e : m_Elements)
    {
        const FlareImageCell cell = GetFlareImageCell(m_TextureLayout, e.m_ImageIndex);
        const float hx = m_HalfTexel.x;
        const float hy = m_HalfTexel.y;
        const float u0 = cell.x0 + (cell.exactLeftAndTop ? 0.0f : hx);
        const float u1 = cell.x1 - hx;
        const float w0 = cell.y0 + (cell.exactLeftAndTop ? 0.0f : hy);
        const float w1 = cell.y1 - hy;
        float s = 0.01f * p.z * e.m_Size;
        if (e.m_Zoom)
            s *= b;
        const float a = e.m_Rotate ? 1.4f * s * d.x : s;
        const float c = e.m_Rotate ? 1.4f * s * d.y : s;
        const float t = e.m_Position;
        const Vector3f q((1.0f - t) * p.x, (1.0f - t) * p.y, p.z);
        ColorRGBAf color = e.m_Color * b;
        if (e.m_UseLightColor)
        {
            color = e.m_Color * light;
            if (e.m_Fade)
                color = color * b;
        }
        const ColorRGBA32 bytes(color);
        *vertex++ = {Vector3f(q.x - a, q.y - c, q.z), bytes, Vector2f(u1, 1.0f - w0)};
        *vertex++ = {Vector3f(q.x + c, q.y - a, q.z), bytes, Vector2f(u0, 1.0f - w0)};
        *vertex++ = {Vector3f(q.x + a, q.y + c, q.z), bytes, Vector2f(u0, 1.0f - w1)};
        *vertex++ = {Vector3f(q.x - c, q.y + a, q.z), bytes, Vector2f(u1, 1.0f - w1)};
    }
    vbo.ReleaseChunk(4 * count, 0);
    vbo.DrawChunk(bindings, 2 * count);
}

void LensFlare::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLensFlareTransformChanged,
                                              kMessageParameterInt);
}

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    m_Brightness = 1.0f;
    m_IgnoreLayers.m_Bits = 6;
    m_Directional = false;
}

namespace
{
// A lens flare's brightness, for its setter and for stored data alike.
constexpr SettingMember kBrightness{"m_Brightness", "brightness", {0.0f, 1e6f}, 1.0f};
} // namespace

void LensFlare::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    CheckStoredSetting(m_Brightness, kBrightness, "LensFlare", GetName(), GetInstanceID());
    CheckStoredColor(m_Color, "m_Color", ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f), "LensFlare", GetName(), GetInstanceID());
    if ((mode & 1) == 0 && m_Handle != -1)
        UpdateFlareEntry();
}

void LensFlare::RegisterWithManager()
{
    m_Handle = GetFlareManager().AddFlare();
    UpdateFlareEntry();
}

void LensFlare::UnregisterFromManager()
{
    if (m_Handle != -1)
        GetFlareManager().DeleteFlare(m_Handle);
    m_Handle = -1;
}

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = PPtr<Flare>(flare);
    if (m_Handle != -1)
        UpdateFlareEntry();
}

void LensFlare::SetColor(const ColorRGBAf& color)
{
    if (!AcceptSettingColor(color, "LensFlare", "color", GetInstanceID()))
        return;
    m_Color = color;
    if (m_Handle != -1)
        UpdateFlareEntry();
}

void LensFlare::SetBrightness(float brightness)
{
    if (!AcceptSetting(brightness, kBrightness, "LensFlare", GetInstanceID()))
        return;
    m_Brightness = brightness;
    if (m_Handle != -1)
        UpdateFlareEntry();
}

void LensFlare::UpdateFlareEntry()
{
    const Transform& transform = *GetGameObject().FindComponentExact<Transform>();
    const Vector3f point =
        m_Directional ? transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : transform.GetPosition();
    GetFlareManager().UpdateFlare(m_Handle, m_Flare, point, m_Directional, m_Brightness, m_Color,
                                  GetGameObject().GetLayerMask(), m_IgnoreLayers.m_Bits);
}

Camera* FlareLayer::FindCamera() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponent(Camera::kClassID)) : nullptr;
}

void FlareLayer::RegisterWithManager()
{
    if (Camera* camera = FindCamera())
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::UnregisterFromManager()
{
    if (Camera* camera = FindCamera())
        GetFlareManager().RemoveCamera(*camera);
}

FlareManager& GetFlareManager()
{
    static FlareManager* manager = new FlareManager;
    GetFlareMaterial();
    return *manager;
}

void RenderCameraFlareLayer(const Camera& camera)
{
    if (FindEnabledCameraLayer<FlareLayer>(camera) != nullptr)
        GetFlareManager().RenderFlares();
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].used)
        {
            m_Entries[i].used = true;
            for (auto& [camera, fades] : m_FadeValues)
                fades[i] = 0.0f;
            return static_cast<int>(i);
        }
    m_Entries.emplace_back();
    for (auto& [camera, fades] : m_FadeValues)
        fades.push_back(0.0f);
    return static_cast<int>(m_Entries.size() - 1);
}

void FlareManager::DeleteFlare(int handle)
{
    if (handle >= 0 && handle < static_cast<int>(m_Entries.size()))
        m_Entries[handle].used = false;
}

void FlareManager::UpdateFlare(int handle, Flare* flare, const Vector3f& point, bool directional, float brightness,
                               const ColorRGBAf& color, uint32_t layerMask, uint32_t ignoreLayers)
{
    if (handle < 0 || handle >= static_cast<int>(m_Entries.size()))
        return;
    FlareEntry& entry = m_Entries[handle];
    entry.flare = PPtr<Flare>(flare);
    entry.point = point;
    entry.directional = directional;
    entry.brightness = brightness;
    entry.color = color;
    entry.layerMask = layerMask;
    entry.ignoreLayers = ignoreLayers;
}

void FlareManager::AddCamera(Camera& camera)
{
    m_FadeValues[&camera].assign(m_Entries.size(), 0.0f);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_FadeValues.erase(&camera);
}

const std::vector<float>* FlareManager::GetFadeValues(const Camera& camera) const
{
    const auto found = m_FadeValues.find(&camera);
    return found != m_FadeValues.end() ? &found->second : nullptr;
}

void FlareManager::UpdateVisibility(Camera& camera)
{
    const auto found = m_FadeValues.find(&camera);
    if (found == m_FadeValues.end())
        return;
    std::vector<float>& fades = found->second;
    const float fadeIn = IsWorldPlaying() ? 3.0f * GetTimeManager().GetDeltaTime() : 3.0f;
    const float fadeOut = 0.5f * fadeIn;
    GameManager* physics = GetGameManagerFromContext(ManagerContext::kPhysicsManager);
    const Vector3f cameraPosition = camera.GetPosition();
    for (size_t i = 0; i < m_Entries.size() && i < fades.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        if (!entry.used || (entry.layerMask & ~entry.ignoreLayers) == 0)
            continue;
        Vector3f viewport;
        bool inView;
        if (entry.directional)
            inView = camera.WorldToViewportPoint(cameraPosition + entry.point, viewport);
        else
            // A point behind the camera projects into the view mirrored; it is not in view.
            inView = camera.WorldToViewportPoint(entry.point, viewport) && viewport.z > 0.0f &&
                     viewport.z < camera.GetFar();
        inView = inView && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
        float target = 0.0f;
        if (inView)
        {
            const Vector3f direction = entry.directional ? -entry.point : entry.point - cameraPosition;
            const float length = entry.directional ? kDirectionalRayLength : Magnitude(direction);
            const bool blocked =
                physics != nullptr &&
                physics->RaycastAny(Ray(cameraPosition, Normalize(direction)), length,
                                    static_cast<int>(~entry.ignoreLayers));
            target = blocked ? 0.0f : 1.0f;
        }
        float& v = fades[i];
        if (target > v)
            v = std::min(v + fadeIn, 1.0f);
        else if (target < v)
            v = std::max(v - fadeOut, 0.0f);
    }
}

void FlareManager::RenderFlares()
{
    Zorvo::Material* material = GetFlareMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (shader == nullptr || camera == nullptr)
        return;
    UpdateVisibility(*camera);
    const std::vector<float>* fades = GetFadeValues(*camera);
    if (fades == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    const float nearClip = camera->GetNear();
    static const FastPropertyName flareTextureName("_FlareTexture");
    const Texture* lastTexture = nullptr;
    const VertexChannelBindings* bindings = nullptr;
    for (size_t i = 0; i < m_Entries.size() && i < fades->size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        const float v = (*fades)[i];
        Flare* flare = entry.flare;
        if (!entry.used || !(v > 0.0f) || flare == nullptr)
            continue;
        const Vector3f p = entry.directional ? view.MultiplyVector3(entry.point * (-2.0f * nearClip))
                                             : view.MultiplyPoint3(entry.point);
        Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        if (texture != lastTexture)
        {
            Vantrel::GetGlobalProperties().SetTexture(flareTextureName, texture);
            bindings = material->SetPassWithShader(0, shader, 0);
            lastTexture = texture;
        }
        if (bindings != nullptr)
            flare->Render(p, v * entry.brightness, entry.color, *bindings);
    }
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}
