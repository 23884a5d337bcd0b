#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"

ColorRGBAf MinMaxGradient::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientGradient:
        return ColorRGBAf(maxGradient.Evaluate(t));
    case kMinMaxGradientRandomBetweenColors:
        return ColorRGBAf(ColorRGBA32::Lerp(minColor, maxColor, static_cast<int>(r * 255.0f + 0.5f)));
    case kMinMaxGradientRandomBetweenGradients:
        return Lerp(ColorRGBAf(minGradient.Evaluate(t)), ColorRGBAf(maxGradient.Evaluate(t)), r);
    default:
        return ColorRGBAf(maxColor);
    }
}
