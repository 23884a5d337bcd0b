// Textures in a level load and upload to the real device; a texture whose
// stored size does not account for its image bytes is left empty with a
// message naming it, and the player goes on.
// Scripts also make, encode, save and load textures, take them out of web
// downloads, and borrow render textures from the temporary pool, through the
// real player.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackHttpServer.h"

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

namespace
{
int ToByte(float value)
{
    return static_cast<int>(std::floor(value * 255.0f + 0.5f));
}

// What TexturePainter paints at index i (bottom row first), with its one SetPixel.
std::string ExpectedPixel(int i)
{
    if (i == 7)
        return "TexturePainter pixel 7 51 102 153 204";
    const float t = static_cast<float>(i) / 7.0f;
    return "TexturePainter pixel " + std::to_string(i) + " " + std::to_string(ToByte(t)) + " " +
           std::to_string(ToByte(1.0f - t)) + " " + std::to_string((i % 2) * 255) + " 255";
}
}

TEST_F(ScenarioTest, ScriptPaintsATextureSavesItAsPNGAndLoadsItBack)
{
    MakeBundle(ScriptBundle({"TexturePainter"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("TexturePainter wrote painted.png")) << run.Text();
    EXPECT_TRUE(run.Has("TexturePainter loaded True 4x2")) << run.Text();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(run.Has(ExpectedPixel(i))) << ExpectedPixel(i) << "\n" << run.Text();
    EXPECT_TRUE(run.Has("TexturePainter refused: Texture '' is not readable, the texture memory can not be accessed "
                        "from scripts. You can make the texture readable in the Texture Import Settings."))
        << run.Text();
    EXPECT_TRUE(run.Has("TexturePainter create refused: Failed to create texture because of invalid parameters."))
        << run.Text();
    EXPECT_GE(run.FindPrefix("Texture has out of range widht / height"), 0) << run.Text();
}

TEST_F(ScenarioTest, TemporaryRenderTexturesAreReusedThenDroppedByThePool)
{
    MakeBundle(ScriptBundle({"TemporaryTextures"}));
    const ProcessResult run = RunPlayer({"--frames", "24"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures distinct True TempBuffer 1 TempBuffer 2")) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures reused first True")) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures created True True")) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures active True")) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures owned 16 True False")) << run.Text();
    const long resize = run.FindPrefix("Resizing of render texture that is loaded not supported!");
    EXPECT_GE(resize, 0) << run.Text();
    EXPECT_GT(run.Find("TemporaryTextures owned width 256"), resize) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures released width 128")) << run.Text();
    EXPECT_GE(run.FindPrefix("Attempting to release RenderTexture that were not gotten as a temp buffer"), 0)
        << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures first alive after 20 frames False")) << run.Text();
    EXPECT_TRUE(run.Has("TemporaryTextures fresh TempBuffer 3")) << run.Text();
}

TEST_F(ScenarioTest, TextureClassesReportTheirSizesFormatsAndSettings)
{
    MakeBundle(ScriptBundle({"TextureProperties"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* expected[] = {
        "TextureProperties 4x4 format 5 mips 3",
        "TextureProperties GetPixels(3) 1",
        "TextureProperties GetPixels32(40) 1",
        "TextureProperties texel 0.125 0.25",
        "TextureProperties width stays 8",
        "TextureProperties settings Clamp Point",
        "TextureProperties cube level 2 256",
        "TextureProperties cube pixel 1 0",
        "TextureProperties depth 8 reads 16",
        "TextureProperties depth 32 reads 24",
        "TextureProperties depth 0 reads 0",
        "TextureProperties power of two True",
        "TextureProperties procedural material True True",
        "TextureProperties locked place 0 0",
        "TextureProperties shared place True",
        "TextureProperties separate places True",
    };
    for (const char* line : expected)
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
    EXPECT_GE(run.FindPrefix("TextureProperties packed 4 into "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("Texture atlas needs textures to have Readable flag set!"), 0) << run.Text();
}

// A read from Update waits for the frame's rendering; one from a coroutine at
// the end of the frame reads at once. The screen is never magenta.
TEST_F(ScenarioTest, ScreenReadsRunAfterRenderingAndAtTheEndOfTheFrame)
{
    MakeBundle(ScriptBundle({"ScreenReader"}));
    const ProcessResult run = RunPlayer({"--frames", "4"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ScreenReader queued 255 0 255")) << run.Text();
    const long next = run.FindPrefix("ScreenReader next frame ");
    ASSERT_GE(next, 0) << run.Text();
    EXPECT_NE(run.lines[size_t(next)], "ScreenReader next frame 255 0 255") << run.Text();
    const long atEnd = run.FindPrefix("ScreenReader at end of frame ");
    ASSERT_GE(atEnd, 0) << run.Text();
    EXPECT_NE(run.lines[size_t(atEnd)], "ScreenReader at end of frame 255 0 255") << run.Text();
}

namespace
{
// A 3 x 2 RGBA PNG, rows top-down: red, green, blue; then translucent yellow,
// cyan and magenta. The writer adds a colour-space chunk, and the decoder's
// gamma correction keeps only 0 and 255 as they are.
std::string ThreeByTwoPNG()
{
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                              255, 255, 0, 40, 0, 255, 255, 128, 255, 0, 255, 0};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// A PNG signature and a header that says 20000 x 20000, then the end: no
// decoder takes it.
std::string HugeHeaderPNG()
{
    std::string png = "\x89PNG\r\n\x1a\n";
    auto chunk = [&png](const std::string& type, const std::string& data) {
        auto word = [](uint32_t value) {
            return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        };
        const std::string body = type + data;
        png += word(uint32_t(data.size())) + body +
               word(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    chunk("IHDR", std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00", 13));
    chunk("IEND", "");
    return png;
}

class WWWTextureScenarioTest : public ScenarioTest
{
protected:
    // The player reaches the server directly, whatever proxy the machine names.
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }
    void TearDown() override { unsetenv("ZORVO_SCENARIO_URL"); }
};
}

// Stored rows are bottom-up, so the file's second row comes first.
TEST_F(WWWTextureScenarioTest, ScriptsTakeTexturesOutOfADownloadedPNG)
{
    const std::string png = ThreeByTwoPNG();
    ASSERT_FALSE(png.empty());
    LoopbackHttpServer server([&png](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.pieces = {png.substr(0, 20), png.substr(20)};
        response.pauseMilliseconds = 200;
        return response;
    });
    setenv("ZORVO_SCENARIO_URL", server.Url("/picture.png").c_str(), 1);
    MakeBundle(ScriptBundle({"WWWTextureLoader"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    EXPECT_TRUE(run.Has("WWWTextureLoader early 8x8 format 3 red RGBA(1.000, 0.000, 0.000, 1.000) "
                        "white RGBA(1.000, 1.000, 1.000, 1.000)"))
        << run.Text();
    const std::string pixels = " 255,255,0,40 0,255,255,128 255,0,255,0 255,0,0,255 0,255,0,255 0,0,255,255";
    EXPECT_TRUE(run.Has("WWWTextureLoader texture 3x2 format 5" + pixels)) << run.Text();
    EXPECT_TRUE(run.Has("WWWTextureLoader loaded 3x2 format 5" + pixels)) << run.Text();
    EXPECT_TRUE(run.Has("WWWTextureLoader unreadable 3x2: Texture '' is not readable, the texture memory can not be "
                        "accessed from scripts. You can make the texture readable in the Texture Import Settings."))
        << run.Text();
    EXPECT_TRUE(run.Has("WWWTextureLoader disposed: WWW class has already been disposed.")) << run.Text();
}

// Bytes that are no image the texture can take leave every texture of the
// download holding the placeholder, never a missing texture.
TEST_F(WWWTextureScenarioTest, ADownloadThatIsNoImageGivesThePlaceholder)
{
    const std::string png = HugeHeaderPNG();
    LoopbackHttpServer server([&png](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body(png); });
    setenv("ZORVO_SCENARIO_URL", server.Url("/bomb.png").c_str(), 1);
    MakeBundle(ScriptBundle({"WWWTextureLoader"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("WWWTextureLoader early 8x8"), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("WWWTextureLoader texture 8x8"), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("WWWTextureLoader unreadable 8x8"), 0) << run.Text();
    EXPECT_TRUE(run.Has("WWWTextureLoader disposed: WWW class has already been disposed.")) << run.Text();
}

// SetPixels32 takes an array longer than the level, writing its first
// pixels, and refuses a shorter one by name, changing nothing.
TEST_F(ScenarioTest, SetPixels32TakesALongerArrayAndRefusesAShorterOne)
{
    MakeBundle(ScriptBundle({"Pixels32Writer"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long longer = run.Find("Pixels32Writer longer: 1,2,3 11,12,13 21,22,23 31,32,33");
    EXPECT_GE(longer, 0) << run.Text();
    const long refused = run.Find("SetPixels32 called with invalid number of pixels in the array");
    EXPECT_GT(refused, longer) << run.Text();
    EXPECT_GT(run.Find("Pixels32Writer shorter: 1,2,3 11,12,13 21,22,23 31,32,33"), refused) << run.Text();
}
