#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"

ColorRGBAf MinMaxGradient::Evaluate(float t, float r) const
{
    return MinMaxGradientSampler(*this).Evaluate(t, r);
}

ColorRGBAf MinMaxGradientSampler::Evaluate(float t, float r) const
{
    const MinMaxGradient& g = m_Gradient;
    switch (g.minMaxState)
    {
    case kMinMaxGradientGradient:
        return ColorRGBAf(m_Max.Evaluate(t));
    case kMinMaxGradientRandomBetweenColors:
        return ColorRGBAf(ColorRGBA32::Lerp(g.minColor, g.maxColor, static_cast<int>(r * 255.0f + 0.5f)));
    case kMinMaxGradientRandomBetweenGradients:
        return Lerp(ColorRGBAf(m_Min.Evaluate(t)), ColorRGBAf(m_Max.Evaluate(t)), r);
    default:
        return ColorRGBAf(g.maxColor);
    }
}
