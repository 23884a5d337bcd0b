#pragma once

// Writes mono 16-bit PCM WAV files, the format a microphone records in;
// tests feed them to the audio readers and the demo's sounds ship in it.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Pcm16Wav
{
template<class T>
void Put(std::ofstream& file, T value)
{
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

inline bool Write(const std::string& path, const std::vector<int16_t>& samples, int rate)
{
    std::ofstream file(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    file << "RIFF";
    Put<uint32_t>(file, 36 + dataBytes);
    file << "WAVEfmt ";
    Put<uint32_t>(file, 16);
    Put<uint16_t>(file, 1);
    Put<uint16_t>(file, 1);
    Put<uint32_t>(file, uint32_t(rate));
    Put<uint32_t>(file, uint32_t(rate) * 2);
    Put<uint16_t>(file, 2);
    Put<uint16_t>(file, 16);
    file << "data";
    Put<uint32_t>(file, dataBytes);
    file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
    return bool(file);
}
} // namespace Pcm16Wav
