#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "ZEDI/Base/KitFileStream.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"

#include <functional>

namespace {

bool ReadBytes(const std::vector<uint8_t>& bytes, std::vector<KeypointPosition>* out)
{
    KitStream* stream = StreamOverBytes(bytes);
    const bool read = ReadKeypointFile(stream, out);
    KitRelease(stream);
    return read;
}

void PutU32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        (*bytes)[offset + size_t(i)] = uint8_t(value >> (8 * i));
    }
}

const std::vector<KeypointPosition> kThree = {{1, 2}, {300, 40}, {65535, 7}};

} // namespace

TEST(KeypointFile, WritesTheDocumentedLayoutAndReadsItBack)
{
    const std::vector<uint8_t> bytes = EncodeKeypointFile(kThree);
    ASSERT_EQ(bytes.size(), 28u + 4 * 3);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), "ZAROVER");
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8], 12);
    EXPECT_EQ(bytes[12], 3);
    EXPECT_EQ(bytes[16 + 4], 300 & 0xFF);
    EXPECT_EQ(bytes[16 + 5], 300 >> 8);
    EXPECT_EQ(std::string(bytes.end() - 12, bytes.end() - 5), "ZAROVER");
    std::vector<KeypointPosition> read;
    ASSERT_TRUE(ReadBytes(bytes, &read));
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].x, kThree[i].x);
        EXPECT_EQ(read[i].y, kThree[i].y);
    }
}

TEST(KeypointFile, EmptyListIsTwentyEightBytes)
{
    const std::vector<uint8_t> bytes = EncodeKeypointFile({});
    EXPECT_EQ(bytes.size(), 28u);
    std::vector<KeypointPosition> read = kThree;
    EXPECT_TRUE(ReadBytes(bytes, &read));
    EXPECT_TRUE(read.empty());
}

TEST(KeypointFile, FlagAndTrailerFillersAreIgnored)
{
    std::vector<uint8_t> bytes = EncodeKeypointFile(kThree);
    bytes[7] = 9;
    bytes[bytes.size() - 5] = 3;
    PutU32(&bytes, bytes.size() - 4, 77);
    std::vector<KeypointPosition> read;
    EXPECT_TRUE(ReadBytes(bytes, &read));
    EXPECT_EQ(read.size(), 3u);
}

TEST(KeypointFile, RefusesEveryCorruptedField)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> corrupt;
    };
    const Case cases[] = {
        {"header magic", [](auto* b) { (*b)[0] = 'X'; }},
        {"byte size not count x 4", [](auto* b) { PutU32(b, 8, 13); }},
        {"count larger than the file", [](auto* b) { PutU32(b, 8, 400); PutU32(b, 12, 100); }},
        // count x 4 wraps to 0 in 32 bits: the byte size 0 must not pass for it.
        {"count whose size wraps", [](auto* b) { PutU32(b, 8, 0); PutU32(b, 12, 0x40000000u); }},
        {"trailer magic", [](auto* b) { (*b)[b->size() - 12] = 'z'; }},
        {"cut inside the keypoints", [](auto* b) { b->resize(16 + 5); }},
        {"cut inside the trailer", [](auto* b) { b->resize(b->size() - 3); }},
        {"cut inside the header", [](auto* b) { b->resize(15); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = EncodeKeypointFile(kThree);
        c.corrupt(&bytes);
        std::vector<KeypointPosition> read;
        EXPECT_FALSE(ReadBytes(bytes, &read)) << c.what;
        EXPECT_LE(read.size(), 3u) << c.what;
    }
}

class KeypointFileStreamTest : public DataSetDirectory {};

TEST_F(KeypointFileStreamTest, WritesThroughAFileStream)
{
    const std::string path = directory_ + "target.kpts";
    KitFileStream* stream = KitFileStream::Open(PlainPath(path), kKitFileStreamCreate);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(WriteKeypointFile(stream, kThree));
    KitDestroyObject(stream);
    std::vector<KeypointPosition> read;
    KitStream* file = GetKitStorageManager()->Open(PlainPath(path), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(ReadKeypointFile(file, &read));
    KitRelease(file);
    EXPECT_EQ(read.size(), 3u);
}
