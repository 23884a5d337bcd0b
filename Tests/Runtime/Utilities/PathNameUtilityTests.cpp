#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace
{
struct BinaryCase
{
    const char* a;
    const char* b;
    const char* expected;
};

TEST(JoinPath, JoinsWithExactlyOneSlash)
{
    const BinaryCase cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},  {"", "b", "b"},     {"a", "", "a"},
        {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"/", "/", "/"},    {"a//", "//b", "a///b"},
    };
    for (const BinaryCase& c : cases)
        EXPECT_EQ(c.expected, JoinPath(c.a, c.b)) << c.a << " + " << c.b;
}

TEST(AppendPathExtension, AddsDotUnlessExtensionEmpty)
{
    EXPECT_EQ("level0.assets", AppendPathExtension("level0", "assets"));
    EXPECT_EQ("level0", AppendPathExtension("level0", ""));
}

struct ExtensionCase
{
    const char* path;
    const char* extension;
    const char* withoutExtension;
};

TEST(PathExtension, LooksAtLastComponentOnly)
{
    const ExtensionCase cases[] = {
        {"dir.old/file", "", "dir.old/file"},
        {"dir/file.tar.gz", "gz", "dir/file.tar"},
        {"file.png", "png", "file"},
        {"noext", "", "noext"},
        {"dir/.hidden", "hidden", "dir/"},
        {"trailing.", "", "trailing"},
        {"", "", ""},
    };
    for (const ExtensionCase& c : cases)
    {
        EXPECT_EQ(c.extension, PathExtension(c.path)) << c.path;
        EXPECT_EQ(c.withoutExtension, RemovePathExtension(c.path)) << c.path;
    }
}

TEST(PathComponents, SplitAtLastSlash)
{
    EXPECT_EQ("c.txt", LastPathComponent("a/b/c.txt"));
    EXPECT_EQ("plain", LastPathComponent("plain"));
    EXPECT_EQ("", LastPathComponent("dir/"));
    EXPECT_EQ("a/b", PathWithoutLastComponent("a/b/c.txt"));
    EXPECT_EQ("", PathWithoutLastComponent("plain"));
    EXPECT_EQ("", PathWithoutLastComponent("/root"));
}

TEST(BackslashesToSlashes, ReplacesInPlace)
{
    std::string path = "C:\\Data\\level0";
    BackslashesToSlashes(path);
    EXPECT_EQ("C:/Data/level0", path);
}

struct FolderCase
{
    const char* path;
    const char* folder;
    bool expected;
};

TEST(IsPathInsideFolderAfterDots, ResolvesDotsBeforeComparingWholeComponents)
{
    const struct
    {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/b/Data/Raw/film.mp4", "/b", true},
        {"/b/Data/Raw/../../film.mp4", "/b", true},
        {"/b/Data/Raw/../../../etc/passwd", "/b", false},
        {"/b/./Data//film.mp4", "/b/", true},
        {"/bundle2/film.mp4", "/b", false},
        {"/b", "/b", true},
        {"/b/..", "/b", false},
        {"/other/film.mp4", "/b/../other", true},
        {"/b/film.mp4", "", false},
        {"", "/b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInsideFolderAfterDots(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(IsPathInFolderIgnoringCase, MatchesWholeComponents)
{
    const FolderCase cases[] = {
        {"Assets/Textures/a.png", "assets/textures", true},
        {"Assets/TexturesX", "Assets/Textures", false},
        {"anything/at/all", "", true},
        {"", "", true},
        {"Assets", "ASSETS", true},
        {"Asset", "Assets", false},
        {"Other/Textures", "Assets", false},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(c.expected, IsPathInFolderIgnoringCase(c.path, c.folder)) << c.path << " in " << c.folder;
}

class BaseFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = GetBaseFolder(); }
    void TearDown() override { SetBaseFolder(m_Saved); }
    std::string m_Saved;
};

TEST_F(BaseFolderTest, RelativePathsResolveAgainstBaseFolder)
{
    SetBaseFolder("/bundle/Data");
    EXPECT_EQ("/bundle/Data", GetBaseFolder());
    EXPECT_EQ("/bundle/Data/mainData", MakeAbsolutePath("mainData"));
    EXPECT_EQ("/etc/hosts", MakeAbsolutePath("/etc/hosts"));
    EXPECT_TRUE(PathIsAbsolute("/x"));
    EXPECT_FALSE(PathIsAbsolute("x/"));
    EXPECT_FALSE(PathIsAbsolute(""));
    EXPECT_EQ("a\\b", ToPlatformPath("a\\b"));
}
} // namespace
