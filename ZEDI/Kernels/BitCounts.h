#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Set bits of byte strings and Hamming distances of binary descriptors.
uint32_t PopCountBytes(const uint8_t* data, uint32_t n);
uint32_t PopCount32Bytes(const uint8_t* data);
uint32_t PopCount64Bytes(const uint8_t* data);
void PopCount32BytesQuad(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint32_t* out);
void PopCount64BytesQuad(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint32_t* out);
uint32_t PopCountWords(const uint32_t* words, uint32_t n);

uint32_t HammingBytes(const uint8_t* a, const uint8_t* b, uint32_t n);
// Word-wise forms: the strings are read as 64-bit words (any alignment).
uint32_t Hamming32Words(const uint8_t* a, const uint8_t* b);
uint32_t Hamming64Words(const uint8_t* a, const uint8_t* b);
void Hamming32Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                   uint32_t* out);
void Hamming64Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                   uint32_t* out);

} // namespace ZEDI::Kit
