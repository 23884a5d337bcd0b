#include "ZEDI/Kernels/BitCounts.h"

#include <bit>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

uint64_t LoadWord(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

uint32_t HammingWords(const uint8_t* a, const uint8_t* b, uint32_t bytes)
{
    uint32_t bits = 0;
    for (uint32_t i = 0; i < bytes; i += 8)
        bits += static_cast<uint32_t>(std::popcount(LoadWord(a + i) ^ LoadWord(b + i)));
    return bits;
}

uint32_t PopCountWordsOf(const uint8_t* data, uint32_t bytes)
{
    uint32_t bits = 0;
    for (uint32_t i = 0; i < bytes; i += 8)
        bits += static_cast<uint32_t>(std::popcount(LoadWord(data + i)));
    return bits;
}

void PopCountQuad(const uint8_t* const strings[4], uint32_t bytes, uint32_t* out)
{
    for (int32_t k = 0; k < 4; ++k)
        out[k] = PopCountWordsOf(strings[k], bytes);
}

void HammingQuad(const uint8_t* a, const uint8_t* const others[4], uint32_t bytes, uint32_t* out)
{
    for (int32_t k = 0; k < 4; ++k)
        out[k] = HammingWords(a, others[k], bytes);
}

} // namespace

uint32_t PopCountBytes(const uint8_t* data, uint32_t n)
{
    uint32_t bits = 0;
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
        bits += static_cast<uint32_t>(std::popcount(LoadWord(data + i)));
    for (; i < n; ++i)
        bits += static_cast<uint32_t>(std::popcount(data[i]));
    return bits;
}

uint32_t PopCount32Bytes(const uint8_t* data)
{
    return PopCountWordsOf(data, 32);
}

uint32_t PopCount64Bytes(const uint8_t* data)
{
    return PopCountWordsOf(data, 64);
}

void PopCount32BytesQuad(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint32_t* out)
{
    const uint8_t* const strings[4] = {s0, s1, s2, s3};
    PopCountQuad(strings, 32, out);
}

void PopCount64BytesQuad(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint32_t* out)
{
    const uint8_t* const strings[4] = {s0, s1, s2, s3};
    PopCountQuad(strings, 64, out);
}

uint32_t PopCountWords(const uint32_t* words, uint32_t n)
{
    uint32_t bits = 0;
    for (uint32_t i = 0; i < n; ++i)
        bits += static_cast<uint32_t>(std::popcount(words[i]));
    return bits;
}

uint32_t HammingBytes(const uint8_t* a, const uint8_t* b, uint32_t n)
{
    uint32_t bits = 0;
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
        bits += static_cast<uint32_t>(std::popcount(LoadWord(a + i) ^ LoadWord(b + i)));
    for (; i < n; ++i)
        bits += static_cast<uint32_t>(std::popcount(static_cast<uint8_t>(a[i] ^ b[i])));
    return bits;
}

uint32_t Hamming32Words(const uint8_t* a, const uint8_t* b)
{
    return HammingWords(a, b, 32);
}

uint32_t Hamming64Words(const uint8_t* a, const uint8_t* b)
{
    return HammingWords(a, b, 64);
}

void Hamming32Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                   uint32_t* out)
{
    const uint8_t* const others[4] = {b0, b1, b2, b3};
    HammingQuad(a, others, 32, out);
}

void Hamming64Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                   uint32_t* out)
{
    const uint8_t* const others[4] = {b0, b1, b2, b3};
    HammingQuad(a, others, 64, out);
}

} // namespace ZEDI::Kit
