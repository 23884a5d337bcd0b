#pragma once

// 16-byte unique identifiers.

#include <cstdint>
#include <string>

constexpr int kUUIDByteCount = 16;

void GenerateUUID(uint8_t (&uuid)[kUUIDByteCount]);
// The bytes read as four little-endian 32-bit words, each as eight lowercase
// hex digits, most significant first: 00 01 02 03 ... gives "03020100...".
std::string UUIDToHexString(const uint8_t (&uuid)[kUUIDByteCount]);
