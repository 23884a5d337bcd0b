#include "Runtime/Math/Gradient.h"

#include <algorithm>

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
    return GradientSampler(*this).Evaluate(t);
}

GradientSampler::GradientSampler(const GradientNEW& gradient)
{
    m_ColorTimes.count = gradient.GetNumColorKeys();
    m_AlphaTimes.count = gradient.GetNumAlphaKeys();
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        m_Keys[i] = ColorRGBAf(gradient.GetKey(i));
        m_ColorTimes.words[i] = gradient.GetColorTime(i);
        m_ColorTimes.normalized[i] = WordToNormalized(gradient.GetColorTime(i));
        m_AlphaTimes.words[i] = gradient.GetAlphaTime(i);
        m_AlphaTimes.normalized[i] = WordToNormalized(gradient.GetAlphaTime(i));
    }
    m_SharedTimes = m_ColorTimes.count == m_AlphaTimes.count;
    for (int i = 0; i < m_ColorTimes.count && m_SharedTimes; ++i)
        m_SharedTimes = m_ColorTimes.words[i] == m_AlphaTimes.words[i];
}

bool GradientSampler::GetTwoKeys(TwoKeys& out) const
{
    if (!m_SharedTimes || m_ColorTimes.count != 2 || m_ColorTimes.words[0] > m_ColorTimes.words[1])
        return false;
    out = {m_ColorTimes.words[0], m_ColorTimes.words[1], m_ColorTimes.normalized[0], m_ColorTimes.normalized[1], m_Keys[0],
           m_Keys[1]};
    return true;
}

