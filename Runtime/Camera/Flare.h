#pragma once

// Lens flares: the Flare asset (a texture cut into images by a fixed layout
// and the elements drawn from it along the line from a bright point through
// the screen centre), the LensFlare component that puts one on its game
// object, the FlareLayer that lets a camera show flares, and the process's
// one FlareManager, which keeps every flare as an entry and, per camera
// with a flare layer, one fade value per entry driven by an occlusion test.

#include <map>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/BitField.h"

class Camera;
class Texture;
struct VertexChannelBindings;
namespace Zorvo
{
class Material;
}

struct FlareElement
{
    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Texture cell of one image, x right and y down, both 0..1.
struct FlareImageCell
{
    float x0, y0, x1, y1;
    // Edges drawn without the half-texel inset.
    bool exactLeftAndTop;
};
FlareImageCell GetFlareImageCell(int textureLayout, uint32_t imageIndex);

class Flare : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121, false)
    ZORVO_DECLARE_SERIALIZE(Flare)
public:
    explicit Flare(MemoryLabel label);

    void AfterLoad(int mode) override;
    void Reset() override;

    Texture* GetTexture() const;
    void SetTexture(PPtr<Texture> texture) { m_FlareTexture = texture; }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }

    // Draws the elements for a camera-space point P with intensity and entry colour, into one chunk.
    void Render(const Vector3f& point, float intensity, const ColorRGBAf& entryColor,
                const VertexChannelBindings& bindings);

private:
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    std::vector<FlareElement> m_Elements;
    bool m_UseFog = true;
    // Half the texture's texel size; x below 0 until computed.
    Vector2f m_HalfTexel{-1.0f, -1.0f};
};

class LensFlare : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(LensFlare, Behaviour, 123, false)
    ZORVO_DECLARE_SERIALIZE(LensFlare)
public:
    explicit LensFlare(MemoryLabel label) : Behaviour(label) {}

    // Registers the transform-changed handler.
    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void Reset() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    Flare* GetFlare() const { return m_Flare; }
    void SetFlare(Flare* flare);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness);
    void SetDirectional(bool directional) { m_Directional = directional; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }
    // -1 while not registered.
    int GetHandle() const { return m_Handle; }

    void UpdateFlareEntry();

private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    float m_Brightness = 1.0f;
    BitField m_IgnoreLayers{6};
    bool m_Directional = false;
    int m_Handle = -1;
};

// Lets its camera show flares; no fields.
class FlareLayer : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124, false)
public:
    explicit FlareLayer(MemoryLabel label) : Behaviour(label) {}

    void RegisterWithManager() override;
    void UnregisterFromManager() override;

private:
    Camera* FindCamera() const;
};

struct FlareEntry
{
    ColorRGBAf color;
    // World position, or the direction a directional flare shines along.
    Vector3f point{0.0f, 0.0f, 0.0f};
    PPtr<Flare> flare;
    uint32_t layerMask = ~0u;
    uint32_t ignoreLayers = ~0u;
    float brightness = 0.0f;
    bool directional = false;
    bool used = true;
};

class FlareManager
{
public:
    // A free entry is reused, its fade values set to 0 in every camera.
    int AddFlare();
    void DeleteFlare(int handle);
    void UpdateFlare(int handle, Flare* flare, const Vector3f& point, bool directional, float brightness,
                     const ColorRGBAf& color, uint32_t layerMask, uint32_t ignoreLayers);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // For the render manager's current camera: fade values, then the flares.
    void RenderFlares();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // Null for a camera without a flare layer.
    const std::vector<float>* GetFadeValues(const Camera& camera) const;

private:
    void UpdateVisibility(Camera& camera);

    std::vector<FlareEntry> m_Entries;
    std::map<const Camera*, std::vector<float>> m_FadeValues;
};

// Made on first use, never destroyed.
FlareManager& GetFlareManager();

// The flares a camera draws after its scene, only while the flare layer on
// the camera's game object is enabled.
void RenderCameraFlareLayer(const Camera& camera);

template<class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", 2048);
    transfer.Transfer(m_Position, "m_Position", 2048);
    transfer.Transfer(m_Size, "m_Size", 2048);
    transfer.Transfer(m_Color, "m_Color", 2048);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

template<class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", 2048);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", 2048);
    transfer.Transfer(m_Elements, "m_Elements", 2048);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

template<class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", 2048);
    transfer.Transfer(m_Color, "m_Color", 2048);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Flare);
ZORVO_DECLARE_CLASS_REGISTRATION(LensFlare);
ZORVO_DECLARE_CLASS_REGISTRATION(FlareLayer);
