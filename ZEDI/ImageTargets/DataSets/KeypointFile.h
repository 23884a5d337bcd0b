#pragma once
// Keypoint files: the keypoint positions of one target texture, between a
// 16-byte header ("ZAROVER", flag, byte size, count) and a 12-byte trailer.

#include <cstdint>
#include <vector>

class KitFileStream;
class KitStream;

// Level-0 texture pixels.
struct KeypointPosition
{
    uint16_t x = 0;
    uint16_t y = 0;
};

// False for a wrong magic, a byte size other than count x 4, or a file cut
// short. The count is checked against the bytes the stream holds before the
// list is sized, so a forged count never drives a large allocation.
bool ReadKeypointFile(KitStream* stream, std::vector<KeypointPosition>* out);
// The whole file, for writers that store it elsewhere than a file stream.
std::vector<uint8_t> EncodeKeypointFile(const std::vector<KeypointPosition>& positions);
bool WriteKeypointFile(KitFileStream* stream, const std::vector<KeypointPosition>& positions);
