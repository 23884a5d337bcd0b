#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TEST(FormatString, FormatsLikePrintf)
{
    EXPECT_EQ("layer numbers must be between 0 and 31", FormatString("layer numbers must be between 0 and %d", 31));
    EXPECT_EQ("a=1.50 b=x", FormatString("a=%.2f b=%s", 1.5, "x"));
    EXPECT_EQ("", FormatString("%s", ""));
}

TEST(FormatString, CutsLongResultsToBufferSizeMinusOne)
{
    const std::string longText(20000, 'q');
    const std::string result = FormatString("<%s>", longText.c_str());
    ASSERT_EQ(kFormatBufferSize - 1, result.size());
    EXPECT_EQ('<', result[0]);
    EXPECT_EQ(std::string(kFormatBufferSize - 2, 'q'), result.substr(1));

    const std::string exact(kFormatBufferSize - 1, 'e');
    EXPECT_EQ(exact, FormatString("%s", exact.c_str()));
}

TEST(FormatInt, WritesDecimal)
{
    EXPECT_EQ("0", FormatInt(0));
    EXPECT_EQ("-2147483648", FormatInt(INT_MIN));
    EXPECT_EQ("2147483647", FormatInt(INT_MAX));
}

TEST(ParseInt, ReadsLeadingNumber)
{
    EXPECT_EQ(42, ParseInt("42"));
    EXPECT_EQ(-17, ParseInt("  -17abc"));
    EXPECT_EQ(0, ParseInt("abc"));
}

struct FloatCase
{
    const char* text;
    float value;
    int consumed;
};

TEST(ParseSimpleFloat, ReadsSignDigitsAndFraction)
{
    const FloatCase cases[] = {
        {"-12.5x", -12.5f, 5}, {"+.5", 0.5f, 3},     {"7.", 7.0f, 2},     {"abc", 0.0f, 0},
        {"3e5", 3.0f, 1},      {" 1", 0.0f, 0},      {"0.125", 0.125f, 5}, {"-0", -0.0f, 2},
        {"12345.678", 12345.678f, 9},
    };
    for (const FloatCase& c : cases)
    {
        int consumed = -1;
        EXPECT_EQ(c.value, ParseSimpleFloat(c.text, &consumed)) << c.text;
        EXPECT_EQ(c.consumed, consumed) << c.text;
    }
    EXPECT_EQ(2.25f, ParseSimpleFloat("2.25"));
}

TEST(ParseSimpleFloat, AccumulatesFractionInDoubleSteps)
{
    // Each fraction digit adds digit * 0.1^k with the factor itself multiplied by 0.1 per digit.
    double expected = 0.0;
    double factor = 0.1;
    for (int i = 0; i < 9; ++i)
    {
        expected += 3 * factor;
        factor *= 0.1;
    }
    EXPECT_EQ(static_cast<float>(expected), ParseSimpleFloat("0.333333333"));
}

TEST(StartsWith, ComparesPrefixBytes)
{
    EXPECT_TRUE(StartsWith("m_LocalPosition.x", "m_LocalPosition"));
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("M_Local", "m_"));
}

TEST(StrICmp, ComparesIgnoringAsciiCase)
{
    EXPECT_EQ(0, StrICmp("CVS", "cvs"));
    EXPECT_LT(StrICmp("a", "B"), 0);
    EXPECT_GT(StrICmp("b", "A"), 0);
    EXPECT_EQ('a' - 'c', StrICmp("xA", "XC"));
    EXPECT_LT(StrICmp("ab", "abc"), 0);
    EXPECT_GT(StrICmp("abc", "AB"), 0);
    EXPECT_EQ(0, StrICmp("", ""));
    // Bytes above 127 compare as signed bytes and keep their case.
    EXPECT_LT(StrICmp("\xC4", "a"), 0);
    EXPECT_NE(0, StrICmp("\xC4", "\xE4"));
}

TEST(CaseConversion, TouchesAsciiLettersOnly)
{
    for (int c = 0; c < 256; ++c)
    {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(upper ? c + 32 : c, ToLowerChar(c)) << c;
        EXPECT_EQ(lower ? c - 32 : c, ToUpperChar(c)) << c;
    }
    EXPECT_EQ("hello, w\xC3\x96rld 9", ToLower("HeLLo, W\xC3\x96rLD 9"));
    EXPECT_EQ("HELLO_1", ToUpper("hello_1"));
}

TEST(ConcatCStrings, JoinsBoth)
{
    EXPECT_EQ("Cube (Instance)", ConcatCStrings("Cube", " (Instance)"));
    EXPECT_EQ("", ConcatCStrings("", ""));
}

TEST(SplitByChar, SkipsEmptyPieces)
{
    const std::string text = "/a//bc/d/";
    EXPECT_EQ((std::vector<std::string>{"a", "bc", "d"}), SplitByChar(text.data(), text.size(), '/'));
    EXPECT_EQ((std::vector<std::string>{"whole"}), SplitByChar("whole", 5, ','));
    EXPECT_TRUE(SplitByChar(",,,", 3, ',').empty());
    // Only the given length is read.
    EXPECT_EQ((std::vector<std::string>{"ab"}), SplitByChar("ab,cd", 2, ','));
}

struct ReplaceCase
{
    const char* text;
    const char* find;
    const char* replacement;
    size_t start;
    const char* expected;
};

TEST(ReplaceAll, ReplacesEveryOccurrenceAfterStart)
{
    const ReplaceCase cases[] = {
        {"a.b.c", ".", "::", 0, "a::b::c"},
        {"aaa", "a", "aa", 0, "aaaaaa"},
        {"x-x-x", "x", "y", 2, "x-y-y"},
        {"abc", "", "z", 0, "abc"},
        {"gl_FragColor = gl_FragColor;", "gl_FragColor", "_patchFragColor", 0, "_patchFragColor = _patchFragColor;"},
        {"abab", "ab", "", 0, ""},
    };
    for (const ReplaceCase& c : cases)
    {
        std::string text = c.text;
        ReplaceAll(text, c.find, c.replacement, c.start);
        EXPECT_EQ(c.expected, text) << c.text;
    }
}

TEST(CFStringToStdString, KeepsTextsOfEveryLength)
{
    EXPECT_EQ("", CFStringToStdString(nullptr));
    EXPECT_EQ("gr\xC3\xBC\xC3\x9F", CFStringToStdString("gr\xC3\xBC\xC3\x9F"));
    const std::string longText(5000, 'u');
    EXPECT_EQ(longText, CFStringToStdString(longText.c_str()));
}

struct VersionCase
{
    const char* text;
    uint32_t expected;
};

TEST(GetNumericVersion, PacksMajorMinorFixTypeAndBuild)
{
    const VersionCase cases[] = {
        {"4.0.1a3", 0x04014003u},
        {"3", 0x03008000u},
        {"12.1.0b10", 0x12106010u},
        {"", 0u},
        {"3.5.7f123", 0x03578123u},
        {"3.5.7", 0x03578000u},
        {"3.5", 0x03508000u},
        {"2.6.1d2", 0x02612002u},
        {"2.6.1x2", 0x02610002u},
        {"4b1", 0x04006001u},
        {"3.5.7R1234", 0x03578123u},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(c.expected, GetNumericVersion(c.text)) << c.text;
}

TEST(GetNumericVersion, SecondDigitNineIsNotPartOfMajor)
{
    // A second character '9' is taken as the type letter, so "19.1" keeps major 1.
    EXPECT_EQ(0x01u, GetNumericVersion("19.1") >> 24);
    EXPECT_EQ(0u, GetNumericVersion("19.1") & 0xF000u);
    EXPECT_EQ(0x18u, GetNumericVersion("18.1") >> 24);
}
} // namespace
