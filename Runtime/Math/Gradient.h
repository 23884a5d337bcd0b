#pragma once

// Up to eight colour keys and eight alpha keys on a normalised time axis.
// Colour key i is the rgb of key[i] at colorTime[i]; alpha key i is the a of
// key[i] at alphaTime[i]. Keys are kept in ascending time order by whoever
// fills them; times are in units of 1/65535.

#include "Runtime/Math/Color.h"

#include <cstdint>

inline constexpr int kGradientMaxNumKeys = 8;

uint16_t NormalizedToWord(float t);
float WordToNormalized(uint16_t w);
float GradientKeyWeight(float t0, float t1, float t);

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
