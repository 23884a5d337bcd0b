#include "Runtime/TextAsset/TextAsset.h"

#include <cstdint>

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(TextAsset, "Runtime/TextAsset/TextAsset.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TextAsset)

void TextAsset::AfterLoad(int)
{
}

bool TextAsset::SetScriptChecked(const std::string& text, bool keepAll)
{
    if (keepAll || IsValidUTF8(text))
    {
        m_Script = text;
        return true;
    }
    m_Script.clear();
    for (char c : text)
    {
        if (static_cast<unsigned char>(c) <= 126)
            m_Script.push_back(c);
    }
    return true;
}

bool TextAsset::SetScriptFromText(const std::string& text)
{
    return SetScriptChecked(text, false);
}

const std::string& TextAsset::GetDeclaredName() const
{
    static const std::string empty;
    return empty;
}

bool IsValidUTF8(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size)
    {
        const unsigned lead = bytes[i];
        size_t length = 0;
        uint32_t value = 0;
        uint32_t minimum = 0;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        }
        else
            return false;
        if (length > size - i)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (bytes[i + k] & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
