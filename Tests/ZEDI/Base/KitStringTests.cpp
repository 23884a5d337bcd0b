#include "ZEDI/Base/KitString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const KitString& s)
{
    return std::string(s.CStr(), s.Length());
}

KitString WithCapacity(uint32_t capacity, const char* text)
{
    KitString s;
    s.Reserve(capacity);
    s.AppendCString(text);
    return s;
}

TEST(KitStringTest, AssignReusesTheBlockOnlyWhileItIsNotMuchLarger)
{
    struct Case {
        uint32_t capacity;
        uint32_t assigned;
        uint32_t expectedCapacity;
    };
    const Case cases[] = {
        {54, 10, 54},  // 3 * 10 + 24
        {55, 10, 10},
        {24, 0, 24},
        {25, 0, 0},
        {8, 12, 12},
    };
    const std::string source(64, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " <- " << c.assigned);
        KitString s = WithCapacity(c.capacity, "abc");
        ASSERT_EQ(s.Capacity(), c.capacity);
        s.Assign(source.data(), c.assigned);
        EXPECT_EQ(s.Capacity(), c.expectedCapacity);
        EXPECT_EQ(Text(s), source.substr(0, c.assigned));
        EXPECT_EQ(s.CStr()[c.assigned], '\0');
        EXPECT_EQ(s.IsSharedEmpty(), c.expectedCapacity == 0);
    }
}

TEST(KitStringTest, AssignFromItsOwnCharacters)
{
    KitString s("hello world");
    s.Assign(s.CStr() + 6, 5);
    EXPECT_EQ(Text(s), "world");
    KitString big = WithCapacity(100, "0123456789");
    big.Assign(big.CStr() + 2, 3);
    EXPECT_EQ(Text(big), "234");
}

TEST(KitStringTest, AppendGrowsToNewLengthPlusOldCapacity)
{
    KitString s;
    EXPECT_TRUE(s.IsSharedEmpty());
    s.AppendCString("abc");
    EXPECT_EQ(s.Capacity(), 3u);
    s.AppendCString("de");
    EXPECT_EQ(s.Capacity(), 8u);
    s.AppendCString("fgh");
    EXPECT_EQ(s.Capacity(), 8u);
    EXPECT_EQ(Text(s), "abcdefgh");
    s.Append("", 0);
    EXPECT_EQ(Text(s), "abcdefgh");
}

TEST(KitStringTest, AppendOfItselfSurvivesReallocation)
{
    KitString s("abcd");
    s.AppendString(s);
    EXPECT_EQ(Text(s), "abcdabcd");
}

TEST(KitStringTest, KeepsNulBytesAsData)
{
    KitString s("a\0b", 3);
    EXPECT_EQ(s.Length(), 3u);
    EXPECT_EQ(s.FindChar('b', 0), -1);  // stops at the NUL
    EXPECT_EQ(s.FindLastChar('b'), 2);
}

TEST(KitStringTest, CopyAndConcatenate)
{
    KitString source = WithCapacity(40, "path");
    KitString copy = KitString::Copy(source);
    EXPECT_EQ(copy.Capacity(), 4u);
    EXPECT_EQ(Text(copy), "path");
    EXPECT_TRUE(KitString::Copy(KitString()).IsSharedEmpty());
    KitString joined = KitString::Concatenate(source, "/file");
    EXPECT_EQ(Text(joined), "path/file");
    EXPECT_EQ(joined.Capacity(), 9u);
}

TEST(KitStringTest, AllocateAndReleaseBuffer)
{
    KitString s = KitString::Allocate(2, 10);
    EXPECT_EQ(s.Length(), 2u);
    EXPECT_EQ(s.Capacity(), 10u);
    EXPECT_EQ(s.CStr()[2], '\0');
    EXPECT_TRUE(KitString::Allocate(5, 0).IsSharedEmpty());
    s.ReleaseBuffer();
    EXPECT_TRUE(s.IsSharedEmpty());
    EXPECT_EQ(s.Length(), 0u);
}

TEST(KitStringTest, Substring)
{
    const KitString s("abcdef");
    struct Case {
        uint32_t position;
        uint32_t count;
        const char* expected;
    };
    const Case cases[] = {
        {0, KitString::kToEnd, "abcdef"}, {2, KitString::kToEnd, "cdef"}, {2, 3, "cde"},
        {4, 10, "ef"},  {6, 1, ""}, {9, 2, ""}, {9, KitString::kToEnd, ""}, {1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << "," << c.count);
        KitString part = s.Substring(c.position, c.count);
        EXPECT_EQ(Text(part), c.expected);
        EXPECT_EQ(part.Capacity(), part.Length());
    }
}

TEST(KitStringTest, FindChar)
{
    const KitString s("a.b.c");
    EXPECT_EQ(s.FindChar('.', 0), 1);
    EXPECT_EQ(s.FindChar('.', 2), 3);
    EXPECT_EQ(s.FindChar('.', 4), -1);
    EXPECT_EQ(s.FindChar('a', 5), -1);
    EXPECT_EQ(s.FindLastChar('.'), 3);
    EXPECT_EQ(s.FindLastChar('z'), -1);
    EXPECT_EQ(KitString().FindLastChar('a'), -1);
}

TEST(KitStringTest, PathParts)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* baseName;
        const char* extension;
        const char* directoryWithSeparator;
        const char* directory;
    };
    const Case cases[] = {
        {"dir/sub/file.xml", "file.xml", "file", "xml", "dir/sub/", "dir/sub"},
        {"/file.xml", "/file.xml", "/file", "xml", "", ""},
        {"file", "file", "file", "", "", ""},
        {"a\\b\\c.tar.gz", "c.tar.gz", "c.tar", "gz", "a\\b\\", "a\\b"},
        {"a/b\\c", "c", "c", "", "a/b\\", "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const KitString path(c.path);
        EXPECT_EQ(Text(path.FileName()), c.fileName);
        EXPECT_EQ(Text(path.BaseName()), c.baseName);
        EXPECT_EQ(Text(path.Extension()), c.extension);
        KitString withSeparator(c.path);
        withSeparator.DirectoryPart(1);
        EXPECT_EQ(Text(withSeparator), c.directoryWithSeparator);
        KitString withoutSeparator(c.path);
        withoutSeparator.DirectoryPart(0);
        EXPECT_EQ(Text(withoutSeparator), c.directory);
    }
}

TEST(KitStringTest, RemoveExtension)
{
    KitString keep("dir/file.xml");
    keep.RemoveExtension(1);
    EXPECT_EQ(Text(keep), "dir/file.");
    KitString cut("dir/file.xml");
    cut.RemoveExtension(0);
    EXPECT_EQ(Text(cut), "dir/file");
    KitString none("dir/file");
    none.RemoveExtension(0);
    EXPECT_EQ(Text(none), "dir/file");
}

TEST(KitStringHelpersTest, Comparisons)
{
    EXPECT_LT(KitStringCompareN("abc", "abd", 3), 0);
    EXPECT_EQ(KitStringCompareN("abc", "abd", 2), 0);
    EXPECT_EQ(KitStringEquals("Data", "Data"), 1);
    EXPECT_EQ(KitStringEquals("Data", "data"), 0);
    EXPECT_EQ(KitStringEqualsNoCase("Data", "dATA"), 1);
    EXPECT_EQ(KitStringEqualsNoCase("Data", "Dat"), 0);
    EXPECT_EQ(KitStringStartsWith("config.info", "config."), 1);
    EXPECT_EQ(KitStringStartsWith("config", "config.info"), 0);
    EXPECT_EQ(KitBytesEqual("a\0b", "a\0b", 3), 1);
    EXPECT_EQ(KitBytesEqual("a\0b", "a\0c", 3), 0);
    EXPECT_EQ(KitStringTextsEqualNoCase(KitString("RGB888"), KitString("rgb888")), 1);
    EXPECT_EQ(KitStringTextsEqualNoCase(KitString("RGB888"), KitString("rgb565")), 0);
}

}  // namespace
