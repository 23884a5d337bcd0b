#include "Platform/Media/MovieDecoder.h"

#include <link.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/TestFilm.h"

namespace
{
constexpr int kCanvasWidth = 40;
constexpr int kCanvasHeight = 40;

std::vector<uint8_t> GreyCanvas()
{
    return std::vector<uint8_t>(kCanvasWidth * kCanvasHeight * 4, 128);
}

const uint8_t* PixelOf(const std::vector<uint8_t>& canvas, int x, int y)
{
    return &canvas[(static_cast<size_t>(y) * kCanvasWidth + x) * 4];
}

// The libraries this program was linked with, as its dynamic section names them.
std::vector<std::string> NeededLibraries()
{
    const char* strings = nullptr;
    for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry)
        if (entry->d_tag == DT_STRTAB)
            strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
    std::vector<std::string> names;
    for (const ElfW(Dyn)* entry = _DYNAMIC; strings != nullptr && entry->d_tag != DT_NULL; ++entry)
        if (entry->d_tag == DT_NEEDED)
            names.emplace_back(strings + entry->d_un.d_val);
    return names;
}

// A program with the decoder in it does not load FFmpeg (and the libraries
// it needs) until a film opens.
TEST(MovieDecoder, FFmpegIsNotLinkedIntoTheProgram)
{
    const std::vector<std::string> needed = NeededLibraries();
    ASSERT_FALSE(needed.empty());
    for (const std::string& name : needed)
        EXPECT_TRUE(name.rfind("libav", 0) == std::string::npos && name.rfind("libsw", 0) == std::string::npos) << name;
}

TEST(MovieDecoder, DrawsEveryPictureOfAFilmScaledIntoItsRectangleThenEnds)
{
    TemporaryFolder folder;
    const std::string film = folder.File("blue.mp4");
    ASSERT_TRUE(MakeTestFilm(film, "0x0000ff", 32, 16, 5));
    MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(film, false)) << decoder.GetError();
    EXPECT_EQ(decoder.GetWidth(), 32);
    EXPECT_EQ(decoder.GetHeight(), 16);

    std::vector<uint8_t> canvas = GreyCanvas();
    const MovieRect rect = MovieRectOnScreen(32, 16, kCanvasWidth, kCanvasHeight, kMovieScalingAspectFit);
    int pictures = 0;
    double seconds = -1.0;
    double lastSeconds = -1.0;
    while (decoder.DrawNextFrame(canvas, kCanvasWidth, kCanvasHeight, rect, &seconds))
    {
        EXPECT_GT(seconds, lastSeconds);
        lastSeconds = seconds;
        ++pictures;
    }
    EXPECT_EQ(pictures, 5);
    EXPECT_TRUE(decoder.GetError().empty()) << decoder.GetError();
    EXPECT_NEAR(lastSeconds, 0.4, 0.01);

    // The picture across the middle, the canvas untouched above and below it.
    const uint8_t* inside = PixelOf(canvas, 20, 20);
    EXPECT_LT(inside[0], 40);
    EXPECT_LT(inside[1], 40);
    EXPECT_GT(inside[2], 215);
    EXPECT_EQ(inside[3], 255);
    for (int y : {0, 9, 30, 39})
        EXPECT_EQ(PixelOf(canvas, 20, y)[0], 128) << y;
}

TEST(MovieDecoder, APictureReachingPastTheCanvasIsClipped)
{
    TemporaryFolder folder;
    const std::string film = folder.File("red.mp4");
    ASSERT_TRUE(MakeTestFilm(film, "0xff0000", 32, 16, 1));
    MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(film, false)) << decoder.GetError();
    std::vector<uint8_t> canvas = GreyCanvas();
    const MovieRect rect = MovieRectOnScreen(32, 16, kCanvasWidth, kCanvasHeight, kMovieScalingAspectFill);
    ASSERT_EQ(rect, (MovieRect{-20, 0, 80, 40}));
    ASSERT_TRUE(decoder.DrawNextFrame(canvas, kCanvasWidth, kCanvasHeight, rect, nullptr));
    for (int x : {0, 39})
        EXPECT_GT(PixelOf(canvas, x, 0)[0], 215) << x;
}

struct OpenFailure
{
    const char* name;
    std::string location;
    bool isURL;
};

class MovieDecoderOpenFailure : public ::testing::TestWithParam<OpenFailure>
{
};

// A path never reaches FFmpeg's other protocols, and a URL only http and https.
TEST_P(MovieDecoderOpenFailure, IsRefusedWithAReason)
{
    TemporaryFolder folder;
    folder.Write("not-a-film.mp4", "this is text, not a film");
    // A real film, so that only the way it is named can make it fail.
    ASSERT_TRUE(MakeTestFilm(folder.File("film.mp4"), "0x0000ff", 16, 16, 1));
    std::string location = GetParam().location;
    const size_t at = location.find("FOLDER");
    if (at != std::string::npos)
        location.replace(at, 6, folder.Path());
    MovieDecoder decoder;
    EXPECT_FALSE(decoder.Open(location, GetParam().isURL));
    EXPECT_FALSE(decoder.GetError().empty());
    std::vector<uint8_t> canvas = GreyCanvas();
    EXPECT_FALSE(decoder.DrawNextFrame(canvas, kCanvasWidth, kCanvasHeight, MovieRect{0, 0, 1, 1}, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Locations, MovieDecoderOpenFailure,
    ::testing::Values(OpenFailure{"MissingFile", "FOLDER/missing.mp4", false},
                      OpenFailure{"NotAFilm", "FOLDER/not-a-film.mp4", false},
                      OpenFailure{"PipeAsPath", "pipe:0", false},
                      OpenFailure{"FileSchemeAsURL", "file://FOLDER/film.mp4", true},
                      OpenFailure{"ConcatSchemeAsURL", "concat:FOLDER/film.mp4", true},
                      OpenFailure{"SchemeInAPath", "concat:FOLDER/film.mp4", false}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST(MovieDecoder, PlaysAFilmFromAnHttpURL)
{
    TemporaryFolder folder;
    const std::string film = folder.File("green.mp4");
    ASSERT_TRUE(MakeTestFilm(film, "0x00ff00", 16, 16, 3));
    std::ifstream file(film, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LoopbackHttpServer server([&bytes](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body(bytes); });
    MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(server.Url("/green.mp4"), true)) << decoder.GetError();
    std::vector<uint8_t> canvas = GreyCanvas();
    int pictures = 0;
    while (decoder.DrawNextFrame(canvas, kCanvasWidth, kCanvasHeight, MovieRect{0, 0, 40, 40}, nullptr))
        ++pictures;
    EXPECT_EQ(pictures, 3);
    EXPECT_GT(PixelOf(canvas, 20, 20)[1], 215);
}
} // namespace
