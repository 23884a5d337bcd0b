#include "PlatformDependent/CommonWebPlugin/UTF8.h"

namespace
{
int TrailingByteCount(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

bool IsWellFormed(const uint8_t* sequence, int length)
{
    // Leads above F4 (every sequence longer than 4 bytes among them) are ill formed.
    const uint8_t lead = sequence[0];
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4)
        return false;
    for (int i = 1; i < length; ++i)
    {
        if (sequence[i] < 0x80 || sequence[i] > 0xBF)
            return false;
    }
    if (length < 2)
        return true;
    const uint8_t second = sequence[1];
    switch (lead)
    {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
    }
}
} // namespace

bool UTF8ToUTF16(const uint8_t* bytes, int byteCount, uint16_t* units, int* unitCount)
{
    static const uint32_t kLeadMasks[4] = {0x7F, 0x1F, 0x0F, 0x07};
    int written = 0;
    int position = 0;
    while (position < byteCount)
    {
        const int trailing = TrailingByteCount(bytes[position]);
        const int length = trailing + 1;
        if (position + length > byteCount)
            break;
        if (!IsWellFormed(bytes + position, length))
        {
            *unitCount = 0;
            return false;
        }
        uint32_t codePoint = bytes[position] & kLeadMasks[trailing];
        for (int i = 1; i < length; ++i)
            codePoint = (codePoint << 6) | (bytes[position + i] & 0x3F);

        // The well-formedness rules leave no encoded surrogate and nothing
        // above U+10FFFF, so every code point here has a UTF-16 form.
        if (codePoint < 0x10000)
        {
            units[written++] = static_cast<uint16_t>(codePoint);
        }
        else
        {
            // Four input bytes give two units, so the caller's room always holds the pair.
            const uint32_t offset = codePoint - 0x10000;
            units[written++] = static_cast<uint16_t>(0xD800 + (offset >> 10));
            units[written++] = static_cast<uint16_t>(0xDC00 + (offset & 0x3FF));
        }
        position += length;
    }
    *unitCount = written;
    return true;
}

bool UTF8ToUTF16Vector(const std::string& text, std::vector<uint16_t>& units)
{
    units.resize(text.size());
    int unitCount = 0;
    const bool converted = UTF8ToUTF16(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()),
                                       units.data(), &unitCount);
    units.resize(static_cast<size_t>(unitCount));
    return converted;
}
