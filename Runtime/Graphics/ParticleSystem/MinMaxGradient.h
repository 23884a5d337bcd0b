#pragma once

// The animatable colour of a particle module: a colour, a gradient, or a
// random value between two colours or two gradients.

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"

enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientRandomBetweenColors = 2,
    kMinMaxGradientRandomBetweenGradients = 3
};

class MinMaxGradient
{
public:
    ColorRGBAf Evaluate(float t, float r) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }

    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 maxColor = ColorRGBA32(255, 255, 255, 255);
    int16_t minMaxState = kMinMaxGradientColor;
};

// A MinMaxGradient with its gradients prepared for evaluating per particle.
class MinMaxGradientSampler
{
public:
    explicit MinMaxGradientSampler(const MinMaxGradient& gradient)
        : m_Gradient(gradient), m_Max(gradient.maxGradient), m_Min(gradient.minGradient)
    {
    }
    ColorRGBAf Evaluate(float t, float r) const;
    // The byte colour of the gradient state without a trip through floats.
    ColorRGBA32 EvaluateGradient(float t) const { return m_Max.Evaluate(t); }

private:
    const MinMaxGradient& m_Gradient;
    GradientSampler m_Max;
    GradientSampler m_Min;
};

