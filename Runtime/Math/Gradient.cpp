#include "Runtime/Math/Gradient.h"

#include <algorithm>

uint16_t NormalizedToWord(float t)
{
    return static_cast<uint16_t>(Clamp01(t) * 65535.0f + 0.5f);
}

float WordToNormalized(uint16_t w)
{
    return static_cast<float>(w) / 65535.0f;
}

float GradientKeyWeight(float t0, float t1, float t)
{
    return FloatMin(FloatMax(t - t0, 0.0f), 1.0f) / FloatMax(t1 - t0, 0.0001f);
}

GradientNEW::GradientNEW()
    : m_Keys{}, m_ColorTimes{}, m_AlphaTimes{}, m_NumColorKeys(2), m_NumAlphaKeys(2)
{
    m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
}

void GradientNEW::SetNumColorKeys(int count)
{
    m_NumColorKeys = static_cast<uint8_t>(std::clamp(count, 0, kGradientMaxNumKeys));
}

void GradientNEW::SetNumAlphaKeys(int count)
{
    m_NumAlphaKeys = static_cast<uint8_t>(std::clamp(count, 0, kGradientMaxNumKeys));
}

// The key search runs on the 16-bit time; the weight uses t itself.
ColorRGBA32 GradientNEW::Evaluate(float t) const
{
    const uint16_t q = NormalizedToWord(t);

    ColorRGBAf color(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < m_NumColorKeys; ++i)
    {
        const ColorRGBAf key(m_Keys[i]);
        if (q < m_ColorTimes[i])
        {
            const int previous = std::max(i - 1, 0);
            const float w = GradientKeyWeight(WordToNormalized(m_ColorTimes[previous]), WordToNormalized(m_ColorTimes[i]), t);
            color = ColorRGBAf(m_Keys[previous]) * (1.0f - w) + key * w;
            break;
        }
        color = key;
    }

    float alpha = 1.0f;
    for (int i = 0; i < m_NumAlphaKeys; ++i)
    {
        const float keyAlpha = m_Keys[i].a / 255.0f;
        if (q < m_AlphaTimes[i])
        {
            const int previous = std::max(i - 1, 0);
            const float w = GradientKeyWeight(WordToNormalized(m_AlphaTimes[previous]), WordToNormalized(m_AlphaTimes[i]), t);
            alpha = keyAlpha * w + (m_Keys[previous].a / 255.0f) * (1.0f - w);
            break;
        }
        alpha = keyAlpha;
    }

    color.a = alpha;
    return ColorRGBA32(color);
}
