#pragma once

// The stored form of one rotation curve of a compressed clip: key times in
// hundredths of a second, values as 32-bit rotations and slopes in 6 bits.
// It lives for one transfer only.

#include <cstdint>
#include <string>

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/PackedBitVector.h"

struct QuaternionCurve;

class CompressedAnimationCurve
{
public:
    void CompressQuatCurve(const QuaternionCurve& curve);
    // False, with curve untouched, when the stored counts do not describe one key list.
    bool DecompressQuatCurve(QuaternionCurve& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }

    PackedBitVectorInts m_Times;
    PackedBitVectorQuats m_Values;
    PackedBitVectorFloats m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    std::string m_Path;
};

template<> inline constexpr bool kMightContainPPtr<CompressedAnimationCurve> = false;
