#include "ZEDI/Features/FeatureSet.h"

#include "DataSetFiles.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using DataSetWriter::FeatureFileLayout;
using DataSetWriter::FeatureFileTarget;
using DataSetWriter::WriteFeatureFile;

void PutU32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        (*bytes)[offset + i] = uint8_t(value >> (8 * i));
    }
}

class FeatureSetTest : public DataSetDirectory {
protected:
    bool Load(const std::vector<uint8_t>& bytes) { return set_.Load(PlainPath(Write("config.feat", bytes))); }

    FeatureSet set_;
};

TEST_F(FeatureSetTest, ReadsTargetsAndFeaturesInFileOrder)
{
    std::vector<FeatureFileTarget> targets = RandomTargets({{"alpha", 12}, {"", 3}, {"gamma", 20}}, 7);
    targets[0].features[0].x = -32768;
    targets[0].features[0].y = 32767;
    std::memset(targets[2].features[5].descriptor, 0, 36);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteFeatureFile(targets, &bytes));
    ASSERT_TRUE(Load(bytes));

    ASSERT_EQ(set_.targets.size(), 3u);
    EXPECT_STREQ(set_.targets[0].name.CStr(), "alpha");
    EXPECT_EQ(set_.targets[1].name.Length(), 0u);
    EXPECT_EQ(set_.targets[2].featureCount, 20u);
    ASSERT_EQ(set_.features.size(), 35u);

    EXPECT_FLOAT_EQ(set_.features[0].x, float(-32768 / 65535.0));
    EXPECT_LT(set_.features[0].x, -0.5f);
    EXPECT_FLOAT_EQ(set_.features[0].y, float(32767 / 65535.0));
    EXPECT_EQ(set_.features[15 + 5].inverseNorm, 1.0f);

    size_t next = 0;
    for (const FeatureFileTarget& target : targets) {
        for (const auto& written : target.features) {
            const FeatureRecord& read = set_.features[next++];
            EXPECT_EQ(std::memcmp(read.descriptor, written.descriptor, 36), 0);
            EXPECT_EQ(read.orientation, written.orientation);
            EXPECT_EQ(read.targetIndex, 0);
            EXPECT_EQ(read.z, 0.0f);
            int32_t sum = 0;
            for (int8_t d : written.descriptor) {
                sum += d * d;
            }
            if (sum != 0) {
                EXPECT_FLOAT_EQ(read.inverseNorm, 1.0f / std::sqrt(float(sum)));
            }
        }
    }
}

TEST_F(FeatureSetTest, AFileWithoutFeaturesLoadsWhenTheEndMarkerFollows)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteFeatureFile({{"empty", {}}}, &bytes));
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(set_.targets.size(), 1u);
    EXPECT_TRUE(set_.features.empty());
}

TEST_F(FeatureSetTest, AMissingFileFails)
{
    EXPECT_FALSE(set_.Load(PlainPath(directory_ + "absent.feat")));
}

struct Corruption
{
    const char* what;
    std::function<void(std::vector<uint8_t>*, const FeatureFileLayout&)> apply;
};

void PrintTo(const Corruption& corruption, std::ostream* out)
{
    *out << corruption.what;
}

class FeatureFileCorruptionTest : public FeatureSetTest, public ::testing::WithParamInterface<Corruption> {};

// Each row breaks one field of an otherwise valid file of two targets with
// 4 and 6 features.
TEST_P(FeatureFileCorruptionTest, FailsTheLoad)
{
    std::vector<uint8_t> bytes;
    FeatureFileLayout layout;
    ASSERT_TRUE(WriteFeatureFile(RandomTargets({{"one", 4}, {"two", 6}}, 3), &bytes, &layout));
    ASSERT_TRUE(Load(bytes)) << "the unaltered file must load";
    GetParam().apply(&bytes, layout);
    EXPECT_FALSE(Load(bytes)) << GetParam().what;
}

const Corruption kFeatureFileCorruptions[] = {
    {"file tag", [](auto* b, auto&) { (*b)[0] = 'X'; }},
    {"header cut short", [](auto* b, auto&) { b->resize(19); }},
    {"descriptor length 35", [](auto* b, auto&) { (*b)[12] = 35; }},
    {"target block tag", [](auto* b, auto& l) { (*b)[l.targetBlock + 6] = 'X'; }},
    {"more targets than entries", [](auto* b, auto&) { (*b)[14] = 3; }},
    {"target count beyond the file", [](auto* b, auto&) { (*b)[14] = 0xFF; (*b)[15] = 0xFF; }},
    {"name longer than the file", [](auto* b, auto& l) { (*b)[l.targetBlock + 12 + 2] = 0xFF; (*b)[l.targetBlock + 12 + 3] = 0xFF; }},
    {"feature block tag", [](auto* b, auto& l) { (*b)[l.featureBlock] = 'f'; }},
    {"block size one more than F x 42", [](auto* b, auto& l) { PutU32(b, l.featureBlock + 8, 10 * 42 + 1); }},
    {"feature count whose F x 42 wraps to the block size",
     [](auto* b, auto&) { PutU32(b, 16, 10u + 0x80000000u); }},
    {"feature count and block size beyond the file",
     [](auto* b, auto& l) { PutU32(b, 16, 100000000u); PutU32(b, l.featureBlock + 8, 100000000u * 42u); }},
    {"records cut short", [](auto* b, auto& l) { b->resize(l.featureRecords + 10 * 42 - 1); }},
    {"end marker missing", [](auto* b, auto& l) { b->resize(l.endBlock); }},
    {"end marker wrong", [](auto* b, auto& l) { (*b)[l.endBlock + 1] = 'Z'; }},
    {"end block cut short", [](auto* b, auto& l) { b->resize(l.endBlock + 11); }},
};

INSTANTIATE_TEST_SUITE_P(EveryField, FeatureFileCorruptionTest, ::testing::ValuesIn(kFeatureFileCorruptions));

} // namespace
