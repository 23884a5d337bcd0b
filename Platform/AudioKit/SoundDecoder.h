#pragma once

// Decoders of whole sounds into interleaved float frames. Each one sizes its
// output by what it actually decodes, never by a header's claims.

#include "Platform/AudioKit/AudioKit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AudioKit
{
struct DecodedSound
{
    std::vector<float> samples;
    int32_t channels = 0;
    int32_t frequency = 0;
    SoundType type = kSoundTypeUnknown;
    SoundFormat format = kFormatNone;
};

Result DecodeWav(const uint8_t* data, size_t size, DecodedSound* sound);
Result DecodeRaw(const uint8_t* data, size_t size, const CreateSoundExInfo& info, DecodedSound* sound);
Result DecodeVorbis(const uint8_t* data, size_t size, DecodedSound* sound);
Result DecodeMpeg(const uint8_t* data, size_t size, DecodedSound* sound);
Result DecodeAiff(const uint8_t* data, size_t size, DecodedSound* sound);
Result DecodeGcAdpcm(const uint8_t* data, size_t size, DecodedSound* sound);
// Renders an IT, XM, S3M or MOD module as stereo at the given rate.
Result DecodeModule(const uint8_t* data, size_t size, int32_t rate, DecodedSound* sound);
// Converts count PCM samples of a kit format to floats; 8-bit data is unsigned when asked.
void ConvertPcm(const uint8_t* data, size_t count, SoundFormat format, bool unsigned8, float* out);
// Appends count PCM samples of a kit format as floats; 8-bit data is unsigned when asked.
void AppendPcm(const uint8_t* data, size_t count, SoundFormat format, bool unsigned8, std::vector<float>* out);
// Writes count floats as PCM of a kit format, truncated toward zero and clamped to its range.
void EncodePcm(const float* samples, size_t count, SoundFormat format, uint8_t* out);
int32_t BytesPerSample(SoundFormat format);
// An unsigned value of count bytes, most significant first.
uint32_t ReadBigEndian(const uint8_t* bytes, int count);
} // namespace AudioKit
