#pragma once

// One runtime pass: a normal pass with its render state, channel bindings and
// texture stages, or a grab pass. Shared between shaders through "UsePass",
// so it is reference counted.

#include <string>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Shaders/ShaderValues.h"
#include "Runtime/Threads/ThreadSharedObject.h"

namespace Vantrel
{
enum ShaderPassType
{
    kShaderPassNormal = 0,
    kShaderPassGrab = 2
};

enum ShaderLightMode
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrePassBase = 6,
    kLightModePrePassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeCount
};

// The light mode's tag value, upper-cased ("FORWARDBASE").
const char* GetLightModeName(ShaderLightMode mode);

// Bit 0 of the light-mode word's options: the pass needs soft vegetation.
inline constexpr int kPassOptionSoftVegetation = 1;

class ShaderPass;
// Grabbing needs render textures and the camera being rendered, which build
// on this library, so the player installs the code that applies grab passes.
using GrabPassHandler = void (*)(const ShaderPass& pass);
void SetGrabPassHandler(GrabPassHandler handler);

class ShaderPass : public ThreadSharedObject
{
public:
    explicit ShaderPass(ShaderPassType type) : m_Type(type) {}

    ShaderPassType GetType() const { return m_Type; }
    // Reads the "LIGHTMODE" and "REQUIREOPTIONS" tags into the light-mode
    // word; an unknown light mode is reported and taken as Always.
    ShaderLightMode ParsePassTags();
    ShaderLightMode GetLightMode() const { return static_cast<ShaderLightMode>(m_LightModeWord >> 16); }
    int GetOptions() const { return m_LightModeWord & 0xFFFF; }
    // Grab passes need render textures of any size; a normal pass needs its
    // state and the device's combiners, made once on the first test.
    bool IsSupported(const PropertySheet* properties);
    // Completes the channel bindings on first use (defaults from lighting,
    // colour material and the stages' texgen) and gives the source channels
    // the pass reads.
    uint32_t GetChannels(const PropertySheet* properties);
    // Puts a normal pass on the device, or grabs the screen for a grab pass;
    // the bindings to draw with, or null for a pass that draws nothing.
    const VertexChannelBindings* ApplyPass(const PropertySheet* properties);
    // Whether either kept program uses shadow keywords.
    bool UsesShadowKeywords() const { return m_State.HasShadowPrograms(); }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    VertexChannelBindings& GetChannels() { return m_Channels; }
    const VertexChannelBindings& GetChannels() const { return m_Channels; }
    std::vector<TextureCombinerDesc>& GetStages() { return m_Stages; }
    const std::vector<TextureCombinerDesc>& GetStages() const { return m_Stages; }
    uint32_t GetProgramChannels() const { return m_ProgramChannels; }
    void AddProgramChannels(uint32_t channels) { m_ProgramChannels |= channels; }
    // Unset: the default grab texture.
    FastPropertyName GetGrabTexture() const { return m_GrabTexture; }
    void SetGrabTexture(FastPropertyName name) { m_GrabTexture = name; }

protected:
    ~ShaderPass() override;

private:
    ShaderPassType m_Type;
    std::string m_Name;
    ShaderTagMap m_Tags;
    ShaderState m_State;
    VertexChannelBindings m_Channels;
    std::vector<TextureCombinerDesc> m_Stages;
    uint32_t m_ProgramChannels = 0;
    int m_LightModeWord = 0;
    TextureCombinersHandle m_Combiners = nullptr;
    FastPropertyName m_GrabTexture;
};
}
