#pragma once

// UTF-8 to UTF-16 for text layout. Ill-formed input (encoded surrogates
// and values above U+10FFFF among it) fails.

#include <cstdint>
#include <string>
#include <vector>

// units must have room for one unit per input byte. On an ill-formed
// sequence the unit count is 0 and the result false; a sequence cut off by
// the end of the input ends the conversion with success and the units
// written so far.
bool UTF8ToUTF16(const uint8_t* bytes, int byteCount, uint16_t* units, int* unitCount);

bool UTF8ToUTF16Vector(const std::string& text, std::vector<uint16_t>& units);
