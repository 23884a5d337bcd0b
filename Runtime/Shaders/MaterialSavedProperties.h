#pragma once

// The property values a material saves: textures with their placement,
// floats, and colours or other vectors as the user entered them (gamma space).

#include <map>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"

class Texture;
namespace Vantrel
{
class PropertySheet;
}

struct ZorvoTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    Vector2f m_Pivot{0.0f, 0.0f};
    float m_Rotation = 0.0f;
    // Any object that is a texture; the sheet binds what it resolves to.
    PPtr<Object> m_Texture;

    static const char* GetTypeString() { return "ZorvoTexEnv"; }
    // Reading starts from the defaults: only texture, scale and offset are stored.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (TransferFunction::IsReading())
            *this = ZorvoTexEnv();
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

struct ZorvoPropertySheet
{
    std::map<FastPropertyName, ZorvoTexEnv> m_TexEnvs;
    std::map<FastPropertyName, float> m_Floats;
    std::map<FastPropertyName, ColorRGBAf> m_Colors;

    static const char* GetTypeString() { return "ZorvoPropertySheet"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }

    void Clear();
};

// Adds what the shader's default sheet declares and the saved set lacks;
// texture companions ("_ST", "_TexelSize") are not saved.
void AddNewShaderProperties(ZorvoPropertySheet& saved, const Vantrel::PropertySheet& defaults);
// Every entry of source whose name destination lacks is added.
void MergeSavedProperties(ZorvoPropertySheet& destination, const ZorvoPropertySheet& source);
// Saved values overlay the names the sheet already has.
void AssignSavedPropertiesToSheet(const ZorvoPropertySheet& saved, Vantrel::PropertySheet& sheet);
// The texture a saved reference resolves to as the sheet binds it, or null.
Texture* ResolveTexEnvTexture(const PPtr<Object>& texture);
