#include "ZEDI/Markers/CodeDecoding.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "ZEDI/Markers/MarkerDetectorFrameSimpleId.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/PatternImage.h"
#include "ZEDI/Markers/RingDarkness.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

constexpr uint8_t kBright = 200;
constexpr uint8_t kDark = 20;

using Cells = std::array<bool, 36>;

Cells CanonicalCells(int32_t id)
{
    Cells cells{};
    for (int32_t i = 0; i < 36; ++i) {
        cells[i] = CodeCellBright(id, i);
    }
    return cells;
}

void Fill(PatternImage& pattern, const Cells& cells)
{
    pattern.Resize(6, 6);
    for (int32_t i = 0; i < 36; ++i) {
        pattern.Pixels()[i] = cells[i] ? kBright : kDark;
    }
}

// The ring as the sampler reads it, starting down the right side of the
// image, for a marker turned by `turns` sides.
Cells Ring(const Cells& canonical, int32_t turns)
{
    Cells ring{};
    for (int32_t j = 0; j < 36; ++j) {
        ring[j] = canonical[(j + 9 + 9 * turns) % 36];
    }
    return ring;
}

// The grid turned by a quarter: cell (r, c) takes cell (5 - c, r).
Cells Turn(const Cells& grid, int32_t quarters)
{
    Cells out = grid;
    for (int32_t q = 0; q < quarters; ++q) {
        Cells turned{};
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t c = 0; c < 6; ++c) {
                turned[6 * r + c] = out[6 * (5 - c) + r];
            }
        }
        out = turned;
    }
    return out;
}

TEST(CodeDecoding, EveryIdInEveryOrientation)
{
    PatternImage pattern;
    for (int32_t id = 0; id <= 511; ++id) {
        const Cells canonical = CanonicalCells(id);
        for (int32_t turns = 0; turns < 4; ++turns) {
            DecodedId frame{};
            Fill(pattern, Ring(canonical, turns));
            ASSERT_TRUE(DecodeFrameId(pattern, frame, 100));
            ASSERT_EQ(frame.id, id) << turns;
            ASSERT_EQ(frame.orientation, turns) << id;
            ASSERT_FLOAT_EQ(frame.confidence, 1.0f);

            DecodedId simple{};
            Fill(pattern, Turn(canonical, (4 - turns) % 4));
            ASSERT_TRUE(DecodeSimpleId(pattern, simple, 100));
            ASSERT_EQ(simple.id, id) << turns;
            ASSERT_EQ(simple.orientation, turns) << id;
            ASSERT_FLOAT_EQ(simple.confidence, 1.0f);
        }
    }
}

TEST(CodeDecoding, IdZeroPrintsTheMaskAndIdMaxItsComplement)
{
    for (int32_t i = 0; i < 36; ++i) {
        const bool maskBit = ((kCodeMask >> (35 - i)) & 1) != 0;
        EXPECT_EQ(CodeCellBright(0, i), maskBit) << i;
        EXPECT_EQ(CodeCellBright(511, i), !maskBit) << i;
    }
}

struct FlipCase {
    std::vector<int32_t> cells;
    int32_t id;
    float confidence;
    int32_t tiedBits = 0;
};

TEST(CodeDecoding, FlippedCellsLowerTheConfidenceAndTiedBitsAreNotTaken)
{
    // Id 0x1FF: every bit 1. Cells 8, 17, 26 and 35 carry bit 0 (offset 8 on each side).
    const FlipCase cases[] = {
        {{}, 0x1FF, 1.0f},
        {{8}, 0x1FF, 8.5f / 9},
        {{20}, 0x1FF, 8.5f / 9},
        {{8, 17}, 0x1FE, 8.0f / 9, 1},     // a tie of two reads 0
        {{8, 17, 26}, 0x1FE, 8.5f / 9},    // three of four wrong: the bit flips, half sure
        {{0, 9}, 0x0FF, 8.0f / 9, 1},
        {{0, 1}, 0x1FF, 8.0f / 9},         // two bits each half sure, no tie
    };
    // The detector's reading takes every case above its 0.8 but the tied ones;
    // a plain picture leaves the reading against the neighbours the same cells.
    TestOwner owner;
    TestImage plain(64, 48, 128);
    const PointF corners[4] = {{8, 8}, {40, 8}, {40, 40}, {8, 40}};
    PatternImage pattern;
    for (const FlipCase& c : cases) {
        Cells cells = CanonicalCells(0x1FF);
        for (int32_t i : c.cells) {
            cells[i] = !cells[i];
        }
        DecodedId decoded{};
        Fill(pattern, Ring(cells, 0));
        ASSERT_TRUE(DecodeFrameId(pattern, decoded, 100));
        EXPECT_EQ(decoded.id, c.id) << c.cells.size();
        EXPECT_EQ(decoded.orientation, 0);
        EXPECT_FLOAT_EQ(decoded.confidence, c.confidence) << c.cells.size();
        EXPECT_EQ(decoded.tiedBits, c.tiedBits) << c.cells.size();
        DecodedId read{};
        const bool taken =
            ReadFrameRing(plain.Get(), corners, pattern, RingGrid{20, 20, 2}, owner.converter, 100, 0.8f, nullptr, read);
        EXPECT_EQ(taken, c.tiedBits == 0) << c.cells.size();
        if (taken) {
            EXPECT_EQ(read.id, c.id) << c.cells.size();
        }
        Fill(pattern, cells);
        ASSERT_TRUE(DecodeSimpleId(pattern, decoded, 100));
        EXPECT_EQ(decoded.id, c.id);
        EXPECT_FLOAT_EQ(decoded.confidence, c.confidence);
        EXPECT_EQ(decoded.tiedBits, c.tiedBits);
    }
}

TEST(CodeDecoding, ThresholdEqualIsDarkAndSizesAreChecked)
{
    PatternImage pattern;
    Fill(pattern, CanonicalCells(77));
    for (int32_t i = 0; i < 36; ++i) {
        pattern.Pixels()[i] = pattern.Pixels()[i] == kBright ? 101 : 100;
    }
    DecodedId decoded{};
    ASSERT_TRUE(DecodeSimpleId(pattern, decoded, 100));
    EXPECT_EQ(decoded.id, 77);
    EXPECT_FLOAT_EQ(decoded.confidence, 1.0f);
    ASSERT_TRUE(DecodeSimpleId(pattern, decoded, 101));
    EXPECT_NE(decoded.confidence, 1.0f);  // everything dark

    for (uint32_t side : {0u, 5u, 7u, 12u}) {
        PatternImage other;
        other.Init(side, side);
        if (side != 0) {
            std::fill(other.Pixels(), other.Pixels() + side * side, kBright);
        }
        DecodedId frame{1, 1, 1, 0};
        EXPECT_FALSE(DecodeFrameId(other, frame, 100)) << side;
        EXPECT_EQ(frame.id, 0);
        EXPECT_EQ(frame.orientation, 0);
        EXPECT_FLOAT_EQ(frame.confidence, -1.0f);
        DecodedId simple{1, 1, 1, 0};
        EXPECT_EQ(DecodeSimpleId(other, simple, 100), side == 12) << side;
    }
}

struct LevelCase {
    const char* label;
    uint8_t dark;
    uint8_t bright;
    int32_t threshold;
    bool read;
};

// A threshold taken over the whole frame can lie above every bright cell of
// a marker in shade, or below every dark one in light; the cells' own two
// levels decide then, unless they are too close to be a printed code.
TEST(CodeDecoding, CellsAreSplitAtTheirOwnLevelsWhenTheThresholdMissesThem)
{
    const LevelCase cases[] = {
        {"in shade", 40, 150, 181, true},
        {"in light", 120, 240, 90, true},
        {"threshold between the levels", 40, 150, 100, true},
        {"levels too close", 100, 120, 181, false},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (const int32_t id : {0, 37, 300, 511}) {
            PatternImage pattern;
            Fill(pattern, Ring(CanonicalCells(id), 1));
            for (int32_t i = 0; i < 36; ++i) {
                pattern.Pixels()[i] = pattern.Pixels()[i] == kBright ? c.bright : c.dark;
            }
            DecodedId frame{};
            ASSERT_TRUE(DecodeFrameId(pattern, frame, c.threshold));
            EXPECT_EQ(frame.id == id && frame.confidence == 1.0f, c.read) << id << " read as " << frame.id;
            Fill(pattern, CanonicalCells(id));
            for (int32_t i = 0; i < 36; ++i) {
                pattern.Pixels()[i] = pattern.Pixels()[i] == kBright ? c.bright : c.dark;
            }
            DecodedId simple{};
            ASSERT_TRUE(DecodeSimpleId(pattern, simple, c.threshold));
            EXPECT_EQ(simple.id == id && simple.confidence == 1.0f, c.read) << id << " read as " << simple.id;
        }
    }
}

// A square ring drawn with its frame (30) and interior (200), the left half
// of the picture in a shadow that leaves 0.45 of the light; each code cell's
// grey, given as the pattern, lies a share of the way from the frame beside
// it to the interior beside it, as blur leaves a small marker's cells.
struct ShadowedRing {
    ShadowedRing(float side, const Cells& bright, float darkShare, float brightShare)
        : picture(400, 300, 200), corners{{300, 100}, {300 + side, 100}, {300 + side, 100 + side}, {300, 100 + side}}
    {
        for (int32_t y = 90; y < 110 + int32_t(side); ++y) {
            for (int32_t x = 290; x < 310 + int32_t(side); ++x) {
                const float in = std::min({float(x) + 0.5f - corners[0].x, corners[1].x - float(x) - 0.5f,
                                           float(y) + 0.5f - corners[0].y, corners[2].y - float(y) - 0.5f});
                const float units = in * 46 / side;
                const float lit = units >= 0 && units < 3 ? 30.0f : 200.0f;
                const float light = float(x) < corners[0].x + side / 2 ? 0.45f : 1.0f;
                picture.At(x, y) = uint8_t(std::lround(lit * light));
            }
        }
        PatternImage frame;
        PatternImage interior;
        frame.Init(6, 6);
        interior.Init(6, 6);
        cells.Init(6, 6);
        float m[9];
        SampleFrameRing(picture.Get(), corners, frame, RingGrid{20, 20, 2}, 0.008f, m, owner.converter);
        SampleFrameRing(picture.Get(), corners, interior, RingGrid{20, 20, 2}, 0.122f, m, owner.converter);
        for (int32_t i = 0; i < 36; ++i) {
            const float f = frame.Pixels()[i];
            const float b = interior.Pixels()[i];
            cells.Pixels()[i] = uint8_t(std::lround(f + (bright[i] ? brightShare : darkShare) * (b - f)));
        }
    }

    TestOwner owner;
    TestImage picture;
    PointF corners[4];
    PatternImage cells;
};

struct ShadowedRingCase {
    const char* label;
    float side;
    bool configured;
    bool listed;
    int32_t flipped;  // a cell read the other way, -1 for none
    bool read;
};

// In the shadow a bright cell is darker than a dark one in the light, and
// beside the frame and interior the cells lie below the middle of the two:
// neither one level nor the middle splits them. Their shares do. On a ring
// under 20 pixels (whose drawn frame holds a frame marker's ink) the shares
// are taken only for an identifier configured and with every copy agreeing.
TEST(CodeDecoding, CellsInAShadowAreReadByTheirSharesBetweenFrameAndInterior)
{
    const int32_t id = 37;
    const ShadowedRingCase cases[] = {
        {"forty pixels", 40, false, false, -1, true},
        {"forty pixels, one copy disagreeing", 40, false, false, 4, true},
        {"sixteen pixels, configured", 16, true, true, -1, true},
        {"sixteen pixels, one copy disagreeing", 16, true, true, 4, false},
        {"sixteen pixels, another identifier configured", 16, false, true, -1, false},
        {"sixteen pixels, no list of identifiers", 16, false, false, -1, false},
    };
    for (const ShadowedRingCase& c : cases) {
        SCOPED_TRACE(c.label);
        Cells cells = Ring(CanonicalCells(id), 0);
        if (c.flipped >= 0) {
            cells[size_t(c.flipped)] = !cells[size_t(c.flipped)];
        }
        ShadowedRing ring(c.side, cells, 0.12f, 0.42f);
        DecodedId plain{};
        ASSERT_TRUE(DecodeFrameId(ring.cells, plain, 100));
        EXPECT_FALSE(plain.id == id && plain.confidence >= 0.8f) << "the plain reading already holds";
        FrameIds ids;
        ids.set(size_t(c.configured ? id : id + 1));
        DecodedId read{};
        const bool taken = ReadFrameRing(ring.picture.Get(), ring.corners, ring.cells, RingGrid{20, 20, 2},
                                         ring.owner.converter, 100, 0.8f, c.listed ? &ids : nullptr, read);
        EXPECT_EQ(taken, c.read) << "read as " << read.id;
        if (taken) {
            EXPECT_EQ(read.id, id);
            EXPECT_EQ(read.orientation, 0);
        }
    }
}

TEST(CodeDecoding, TwelveByTwelveIsReducedByBlocks)
{
    const Cells cells = CanonicalCells(300);
    PatternImage pattern;
    pattern.Init(12, 12);
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            // One sub-sample of each block darker: the mean still decides.
            const uint8_t value = cells[6 * (y / 2) + x / 2] ? kBright : kDark;
            pattern.Pixels()[12 * y + x] = (x % 2 == 0 && y % 2 == 0) ? value / 2 : value;
        }
    }
    DecodedId decoded{};
    ASSERT_TRUE(DecodeSimpleId(pattern, decoded, 100));
    EXPECT_EQ(decoded.id, 300);
    EXPECT_EQ(decoded.orientation, 0);
}

TEST(CodeDecoding, ScoresAreMultiplesOfOneEighteenth)
{
    for (uint64_t word : {0x0ull, 0xFFFFFFFFFull, 0x123456789ull, 0xABCDEF012ull}) {
        const DecodedId read = ReadCodeWord(word);
        const float steps = read.confidence * 18;
        EXPECT_NEAR(steps, std::round(steps), 1e-4) << std::hex << word;
        EXPECT_GE(read.confidence, 0.0f);
        EXPECT_LE(read.confidence, 1.0f);
    }
}

}  // namespace
