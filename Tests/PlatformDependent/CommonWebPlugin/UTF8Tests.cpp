#include "PlatformDependent/CommonWebPlugin/UTF8.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
struct UTF8Case
{
    const char* description;
    std::vector<uint8_t> bytes;
    bool converted;
    std::vector<uint16_t> units;
};

class UTF8ToUTF16Test : public ::testing::TestWithParam<UTF8Case>
{
};

TEST_P(UTF8ToUTF16Test, ConvertsOrRejects)
{
    const UTF8Case& testCase = GetParam();
    std::vector<uint16_t> units(testCase.bytes.size() + 1, 0xAAAA);
    int unitCount = -1;
    const bool converted = UTF8ToUTF16(testCase.bytes.data(), int(testCase.bytes.size()), units.data(), &unitCount);
    EXPECT_EQ(converted, testCase.converted);
    ASSERT_EQ(unitCount, int(testCase.units.size()));
    units.resize(size_t(unitCount));
    EXPECT_EQ(units, testCase.units);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UTF8ToUTF16Test,
    ::testing::Values(
        UTF8Case{"ascii", {'a', 'b', 'c'}, true, {'a', 'b', 'c'}},
        UTF8Case{"empty", {}, true, {}},
        UTF8Case{"two bytes", {0xC3, 0xA9}, true, {0x00E9}},
        UTF8Case{"three bytes", {0xE2, 0x82, 0xAC}, true, {0x20AC}},
        UTF8Case{"smallest three-byte after E0", {0xE0, 0xA0, 0x80}, true, {0x0800}},
        UTF8Case{"pair", {0xF0, 0x9F, 0x98, 0x80}, true, {0xD83D, 0xDE00}},
        UTF8Case{"largest code point", {0xF4, 0x8F, 0xBF, 0xBF}, true, {0xDBFF, 0xDFFF}},
        UTF8Case{"encoded surrogate", {0xED, 0xA0, 0x80}, false, {}},
        UTF8Case{"overlong two bytes", {0xC0, 0x80}, false, {}},
        UTF8Case{"overlong three bytes", {0xE0, 0x9F, 0xBF}, false, {}},
        UTF8Case{"overlong four bytes", {0xF0, 0x8F, 0xBF, 0xBF}, false, {}},
        UTF8Case{"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, false, {}},
        UTF8Case{"lead above F4", {0xF5, 0x80, 0x80, 0x80}, false, {}},
        UTF8Case{"stray continuation byte", {'a', 0x80, 'b'}, false, {}},
        UTF8Case{"bad trailing byte", {0xC3, 0x28}, false, {}},
        UTF8Case{"cut-off three-byte sequence", {'x', 0xE2, 0x82}, true, {'x'}},
        UTF8Case{"lone C0 at the end", {'y', 0xC0}, true, {'y'}},
        UTF8Case{"six-byte lead at the end", {'z', 0xFC, 0x80}, true, {'z'}},
        UTF8Case{"failure after good units", {'a', 'b', 0xFF, 0x80, 0x80, 0x80, 0x80, 0x80}, false, {}}),
    [](const ::testing::TestParamInfo<UTF8Case>& info) {
        std::string name = info.param.description;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(UTF8ToUTF16Vector, ShrinksToTheUnitsProduced)
{
    std::vector<uint16_t> units;
    EXPECT_TRUE(UTF8ToUTF16Vector("a\xF0\x9F\x98\x80\xC3\xA9", units));
    EXPECT_EQ(units, (std::vector<uint16_t>{'a', 0xD83D, 0xDE00, 0x00E9}));
}

TEST(UTF8ToUTF16Vector, IllFormedTextGivesAnEmptyVector)
{
    std::vector<uint16_t> units = {1, 2, 3};
    EXPECT_FALSE(UTF8ToUTF16Vector("ok\xED\xA0\x80", units));
    EXPECT_TRUE(units.empty());
}
} // namespace
