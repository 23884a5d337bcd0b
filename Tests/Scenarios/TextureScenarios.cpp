// Textures in a level load and upload to the real device; a texture whose
// stored size does not account for its image bytes is left empty with a
// message naming it, and the player goes on.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kFirstTextureID = 900;

nlohmann::json Pixels(size_t count, int value)
{
    return nlohmann::json(std::vector<int>(count, value));
}

// A power-of-two texture with mips, one that is not a power of two, and a single-channel one.
nlohmann::json LevelTextures()
{
    return nlohmann::json::array(
        {{{"id", kFirstTextureID}, {"class", "Texture2D"}, {"name", "MippedTexture"}, {"width", 4}, {"height", 4},
          {"format", "RGBA32"}, {"mipMap", true}, {"pixels", Pixels(4 * 4 * 4, 200)}},
         {{"id", kFirstTextureID + 1}, {"class", "Texture2D"}, {"name", "DamagedTexture"}, {"width", 3},
          {"height", 2}, {"format", "RGB24"}, {"pixels", Pixels(3 * 2 * 3, 90)}},
         {{"id", kFirstTextureID + 2}, {"class", "Texture2D"}, {"name", "MaskTexture"}, {"width", 8}, {"height", 1},
          {"format", "Alpha8"}, {"wrapMode", 1}, {"pixels", Pixels(8, 255)}}});
}

// Level 0 (mainData) of a script bundle also holds the textures.
nlohmann::json WithTextures(nlohmann::json description)
{
    AppendObjects(description["files"][0]["objects"], LevelTextures());
    return description;
}

bool HasLineContaining(const ProcessResult& run, const std::string& text)
{
    return std::any_of(run.lines.begin(), run.lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The stored width follows the name: length, "DamagedTexture", two bytes of padding.
void DamageTextureWidth(const std::string& path, int32_t width)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string name = "DamagedTexture";
    const auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(found, bytes.end());
    const size_t widthOffset = static_cast<size_t>(found - bytes.begin()) + name.size() + 2;
    int32_t stored = 0;
    std::memcpy(&stored, &bytes[widthOffset], 4);
    ASSERT_EQ(stored, 3);
    std::memcpy(&bytes[widthOffset], &width, 4);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}

TEST_F(ScenarioTest, TexturesInALevelLoadAndUploadQuietly)
{
    MakeBundle(WithTextures(ScriptBundle({"LastFrameReporter"})));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("frame 3")) << run.Text();
    for (const char* complaint : {"Could not produce class", "Mismatched serialization", "Texture '", "No Texture memory",
                                  "out of range widht", "TextureFormat is invalid!", "Incorrect texture dimension"})
        EXPECT_FALSE(HasLineContaining(run, complaint)) << complaint << "\n" << run.Text();
}

TEST_F(ScenarioTest, ATextureWhoseSizeDoesNotFitItsBytesIsLeftEmpty)
{
    MakeBundle(WithTextures(ScriptBundle({"LastFrameReporter"})));
    DamageTextureWidth(DataFolder() + "/mainData", 4000);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Texture 'DamagedTexture' has 18 bytes of image data, which do not match its size 4000 x 2, "
                        "format 3 and 1 images; it is left empty"))
        << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "No Texture memory available to upload")) << run.Text();
    EXPECT_TRUE(run.Has("frame 3")) << run.Text();
}
