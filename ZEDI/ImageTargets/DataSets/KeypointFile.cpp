#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"

#include "ZEDI/Base/KitFileStream.h"
#include "ZEDI/Features/DataSetStreamReads.h"

#include <cstring>

namespace {

constexpr char kMagic[7] = {'Z', 'A', 'R', 'O', 'V', 'E', 'R'};
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kTrailerSize = 12;

void PutU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(value >> (8 * i));
    }
}

} // namespace

bool ReadKeypointFile(KitStream* stream, std::vector<KeypointPosition>* out)
{
    using namespace DataSetStreamReads;
    uint8_t header[kHeaderSize];
    if (!ReadExactly(stream, header, kHeaderSize) || std::memcmp(header, kMagic, sizeof(kMagic)) != 0) {
        return false;
    }
    const uint64_t count = U32(header + 12);
    if (U32(header + 8) != count * 4 || count * 4 + kTrailerSize > BytesLeft(stream)) {
        return false;
    }
    out->resize(count);
    uint8_t* pairs = reinterpret_cast<uint8_t*>(out->data());
    if (!ReadExactly(stream, pairs, uint32_t(count * 4))) {
        return false;
    }
    for (KeypointPosition& position : *out) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&position);
        position = {U16(bytes), U16(bytes + 2)};
    }
    uint8_t trailer[kTrailerSize];
    return ReadExactly(stream, trailer, kTrailerSize) && std::memcmp(trailer, kMagic, sizeof(kMagic)) == 0;
}

std::vector<uint8_t> EncodeKeypointFile(const std::vector<KeypointPosition>& positions)
{
    const uint32_t count = uint32_t(positions.size());
    std::vector<uint8_t> bytes(kHeaderSize + size_t(count) * 4 + kTrailerSize, 0);
    std::memcpy(bytes.data(), kMagic, sizeof(kMagic));
    bytes[7] = 1;
    PutU32(&bytes[8], count * 4);
    PutU32(&bytes[12], count);
    uint8_t* pair = &bytes[kHeaderSize];
    for (const KeypointPosition& position : positions) {
        pair[0] = uint8_t(position.x);
        pair[1] = uint8_t(position.x >> 8);
        pair[2] = uint8_t(position.y);
        pair[3] = uint8_t(position.y >> 8);
        pair += 4;
    }
    std::memcpy(pair, kMagic, sizeof(kMagic));
    return bytes;
}

bool WriteKeypointFile(KitFileStream* stream, const std::vector<KeypointPosition>& positions)
{
    const std::vector<uint8_t> bytes = EncodeKeypointFile(positions);
    return stream->Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}
