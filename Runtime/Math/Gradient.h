#pragma once

// Up to eight colour keys and eight alpha keys on a normalised time axis.
// Colour key i is the rgb of key[i] at colorTime[i]; alpha key i is the a of
// key[i] at alphaTime[i]. Keys are kept in ascending time order by whoever
// fills them; times are in units of 1/65535.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/FloatConversion.h"

#include <cstdint>

inline constexpr int kGradientMaxNumKeys = 8;

// NaN reads as 0, where the key weights put it too (a NaN cast to an integer is undefined).
inline uint16_t NormalizedToWord(float t)
{
    const float clamped = t > 0.0f ? FloatMin(t, 1.0f) : 0.0f;
    return static_cast<uint16_t>(clamped * 65535.0f + 0.5f);
}

inline float WordToNormalized(uint16_t w)
{
    return static_cast<float>(w) / 65535.0f;
}

inline float GradientKeyWeight(float t0, float t1, float t)
{
    return FloatMin(FloatMax(t - t0, 0.0f), 1.0f) / FloatMax(t1 - t0, 0.0001f);
}

class GradientNEW
{
public:
    GradientNEW();
    ~GradientNEW() = default;

    ColorRGBA32 Evaluate(float t) const;

    // Counts above eight are clamped here, so stored data can never make
    // evaluation read past the key arrays.
    void SetNumColorKeys(int count);
    void SetNumAlphaKeys(int count);
    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }

    ColorRGBA32& GetKey(int index) { return m_Keys[index]; }
    const ColorRGBA32& GetKey(int index) const { return m_Keys[index]; }
    uint16_t& GetColorTime(int index) { return m_ColorTimes[index]; }
    uint16_t GetColorTime(int index) const { return m_ColorTimes[index]; }
    uint16_t& GetAlphaTime(int index) { return m_AlphaTimes[index]; }
    uint16_t GetAlphaTime(int index) const { return m_AlphaTimes[index]; }

    // All eight keys and times are stored whatever the counts say.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "GradientNEW"; }

private:
    ColorRGBA32 m_Keys[kGradientMaxNumKeys];
    uint16_t m_ColorTimes[kGradientMaxNumKeys];
    uint16_t m_AlphaTimes[kGradientMaxNumKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

// A gradient's keys converted once for evaluating it many times, as the
// particle modules do per particle; Evaluate gives GradientNEW's colours.
class GradientSampler
{
public:
    explicit GradientSampler(const GradientNEW& gradient);
    // Inline, for the per-particle loops. Before the first key the first
    // holds, past the last key the last.
    ColorRGBA32 Evaluate(float t) const
    {
        const uint16_t q = NormalizedToWord(t);
        ColorRGBAf color(1.0f, 1.0f, 1.0f, 1.0f);
        const int colorKey = m_ColorTimes.FirstAfter(q);
        float w = 0.0f;
        if (colorKey < m_ColorTimes.count)
        {
            const int previous = colorKey > 0 ? colorKey - 1 : 0;
            w = GradientKeyWeight(m_ColorTimes.normalized[previous], m_ColorTimes.normalized[colorKey], t);
            color = m_Keys[previous] * (1.0f - w) + m_Keys[colorKey] * w;
        }
        else if (m_ColorTimes.count > 0)
            color = m_Keys[m_ColorTimes.count - 1];

        // Alpha keys at the colour keys' times share their search and weight.
        const int alphaKey = m_SharedTimes ? colorKey : m_AlphaTimes.FirstAfter(q);
        float alpha = 1.0f;
        if (alphaKey < m_AlphaTimes.count)
        {
            const int previous = alphaKey > 0 ? alphaKey - 1 : 0;
            if (!m_SharedTimes)
                w = GradientKeyWeight(m_AlphaTimes.normalized[previous], m_AlphaTimes.normalized[alphaKey], t);
            alpha = m_Keys[alphaKey].a * w + m_Keys[previous].a * (1.0f - w);
        }
        else if (m_AlphaTimes.count > 0)
            alpha = m_Keys[m_AlphaTimes.count - 1].a;
        color.a = alpha;
        return ColorRGBA32(color);
    }

    // Two keys in order whose colour and alpha keys share their times: the
    // commonest gradient, evaluated without branches so that loops vectorise.
    struct TwoKeys
    {
        uint16_t word0, word1;
        float time0, time1;
        ColorRGBAf key0, key1;
    };
    bool GetTwoKeys(TwoKeys& out) const;
    static ColorRGBA32 Evaluate(const TwoKeys& keys, float t)
    {
        const uint16_t q = NormalizedToWord(t);
        // The first key after q, as Evaluate finds it: 0, 1, or 2 for none.
        const int k = (q >= keys.word0) + (q >= keys.word1);
        const bool past = k == 2, before = k == 0;
        // Past the last key its value holds exactly: a x 1 + b x 0. Values,
        // not references, are selected, so that no branch is left.
        const float w = past ? 0.0f : GradientKeyWeight(keys.time0, before ? keys.time0 : keys.time1, t);
        const ColorRGBAf& k0 = keys.key0;
        const ColorRGBAf& k1 = keys.key1;
        const ColorRGBAf a(past ? k1.r : k0.r, past ? k1.g : k0.g, past ? k1.b : k0.b, past ? k1.a : k0.a);
        const ColorRGBAf b(before ? k0.r : k1.r, before ? k0.g : k1.g, before ? k0.b : k1.b, before ? k0.a : k1.a);
        const ColorRGBAf color = a * (1.0f - w) + b * w;
        return ColorRGBA32(ColorRGBAf(color.r, color.g, color.b, b.a * w + a.a * (1.0f - w)));
    }

private:
    // The key times of one kind, as words for the search and as floats for the weight.
    struct KeyTimes
    {
        int count = 0;
        uint16_t words[kGradientMaxNumKeys] = {};
        float normalized[kGradientMaxNumKeys] = {};
        // The first key later than q, or count.
        int FirstAfter(uint16_t q) const
        {
            for (int i = 0; i < count; ++i)
                if (q < words[i])
                    return i;
            return count;
        }
    };
    KeyTimes m_ColorTimes;
    KeyTimes m_AlphaTimes;
    bool m_SharedTimes = false;
    ColorRGBAf m_Keys[kGradientMaxNumKeys];
};

template<class TransferFunction>
void GradientNEW::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kKeyNames[kGradientMaxNumKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static constexpr const char* kColorTimeNames[kGradientMaxNumKeys] = {"ctime0", "ctime1", "ctime2", "ctime3", "ctime4", "ctime5", "ctime6", "ctime7"};
    static constexpr const char* kAlphaTimeNames[kGradientMaxNumKeys] = {"atime0", "atime1", "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i]);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
    transfer.Align();
    SetNumColorKeys(m_NumColorKeys);
    SetNumAlphaKeys(m_NumAlphaKeys);
}
