#include "Platform/Capture/CaptureImageSequenceSource.h"

#include "Platform/Capture/CapturePixelPacking.h"
#include "Tests/Platform/Capture/TestImageSequence.h"

#include "Tools/DataSetWriter/TextureWriter.h"

#include <zlib.h>

#include <fstream>
#include <random>

namespace
{
using namespace Capture;

TEST(CaptureImageSequence, ListsPicturesInNameOrderAndReadsPngAndPgm)
{
    const std::string folder = MakeSequenceFolder("mixed", 0, 0, 0);
    WriteGreyPng(folder + "/b.png", 8, 6, 100);
    WriteGreyPgm(folder + "/a.PGM", 8, 6, 50);
    std::ofstream(folder + "/notes.txt") << "not a picture";

    ImageSequenceOptions options;
    options.folder = folder;
    options.loop = false;
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetFiles().size(), 2u);
    EXPECT_EQ(source->GetLargestFrameSize(), (FrameSize{8, 6}));
    ASSERT_TRUE(source->Begin({8, 6}, {}));

    std::vector<uint8_t> frame;
    int64_t sequence = -1;
    for (uint8_t expected : {uint8_t(50), uint8_t(100)})
    {
        ASSERT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
        ASSERT_EQ(frame.size(), 8u * 6u * 4u);
        EXPECT_EQ(frame[0], expected);
        EXPECT_EQ(frame[3], 255);
    }
    EXPECT_EQ(sequence, 1);
    EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kEnd);
}

TEST(CaptureImageSequence, LoopsAndResamplesToTheBegunSize)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("looping", 2, 16, 12);
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Begin({32, 24}, {}));
    std::vector<uint8_t> frame;
    int64_t sequence = 0;
    for (int k = 0; k < 5; ++k)
    {
        ASSERT_EQ(source->ReadFrame(kPixelFormatNV12, frame, sequence), ReadResult::kFrame);
        ASSERT_EQ(frame.size(), PackedFrameBytes(kPixelFormatNV12, 32, 24));
        EXPECT_EQ(sequence, k);
        EXPECT_EQ(frame[32 * 24 - 1], GreyLuma(FrameGreyLevel(k % 2))) << "frame " << k;
        EXPECT_EQ(frame[32 * 24], 128); // grey has no colour
    }
}

// Grey files go to NV12 without their expansion to BGRA: the frames must be
// those of the BGRA route, at the pictures' own size and resampled.
TEST(CaptureImageSequence, GreyPicturesPackToTheSameNv12AsTheirBgra)
{
    const std::string folder = MakeSequenceFolder("grey-nv12", 0, 0, 0);
    std::mt19937 random(5);
    std::vector<uint8_t> levels(size_t(10) * 6);
    for (uint8_t& level : levels)
        level = uint8_t(random());
    WritePng(folder + "/a.png", 10, 6, PNG_FORMAT_GRAY, levels);
    std::vector<uint8_t> rgb(levels.size() * 3);
    for (uint8_t& byte : rgb)
        byte = uint8_t(random());
    WriteRgbPng(folder + "/b.png", 10, 6, rgb);
    {
        std::ofstream pgm(folder + "/c.pgm", std::ios::binary);
        pgm << "P5\n10 6\n255\n";
        pgm.write(reinterpret_cast<const char*>(levels.data()), std::streamsize(levels.size()));
    }
    for (const FrameSize size : {FrameSize{10, 6}, FrameSize{4, 14}})
    {
        SCOPED_TRACE(size.width);
        ImageSequenceOptions options;
        options.folder = folder;
        options.loop = false;
        const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->Begin(size, {}));
        for (const char* name : {"a.png", "b.png", "c.pgm"})
        {
            SCOPED_TRACE(name);
            BgraPicture bgra;
            ASSERT_TRUE(ReadImageFile(folder + "/" + name, bgra));
            std::vector<uint8_t> resampled;
            ResamplePixels(bgra.pixels.data(), bgra.size, size, 4, resampled);
            std::vector<uint8_t> expected(PackedFrameBytes(kPixelFormatNV12, size.width, size.height));
            BgraToNv12(resampled.data(), size, expected.data());
            std::vector<uint8_t> frame;
            int64_t sequence = 0;
            ASSERT_EQ(source->ReadFrame(kPixelFormatNV12, frame, sequence), ReadResult::kFrame);
            EXPECT_EQ(frame, expected);
        }
    }
}

// Pictures are kept packed between passes; one written anew is read again.
TEST(CaptureImageSequence, APictureWrittenSinceItsLastPassIsReadAgain)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("rewritten", 0, 0, 0);
    WriteGreyPgm(options.folder + "/a.pgm", 8, 6, 50);
    WriteGreyPgm(options.folder + "/b.pgm", 8, 6, 100);
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Begin({8, 6}, {}));
    std::vector<uint8_t> frame;
    int64_t sequence = 0;
    const auto nextLevel = [&] {
        EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
        return frame.empty() ? -1 : int(frame[0]);
    };
    EXPECT_EQ(nextLevel(), 50);
    EXPECT_EQ(nextLevel(), 100);
    EXPECT_EQ(nextLevel(), 50);
    // Other contents of another length: a new size and time on the file.
    WriteGreyPgm(options.folder + "/b.pgm", 10, 8, 200);
    EXPECT_EQ(nextLevel(), 200);
    EXPECT_EQ(nextLevel(), 50);
}

// A picture shown for several frames (copies of one file) is decoded once;
// a file of other bytes, and another delivery format, are decoded anew.
TEST(CaptureImageSequence, CopiesOfThePictureBeforeAreNotDecodedAgain)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("repeated", 0, 0, 0);
    options.loop = false;
    WriteGreyPng(options.folder + "/a-0.png", 8, 6, 50);
    std::filesystem::copy_file(options.folder + "/a-0.png", options.folder + "/a-1.png");
    WriteGreyPng(options.folder + "/b-0.png", 8, 6, 100);
    std::filesystem::copy_file(options.folder + "/b-0.png", options.folder + "/b-1.png");
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Begin({8, 6}, {}));
    const size_t decodedAtStart = source->GetDecodedPictures();
    const struct
    {
        uint32_t format;
        int level;
        size_t decoded;
    } frames[] = {
        {kPixelFormatBGRA, 50, 1},
        {kPixelFormatBGRA, 50, 1},
        {kPixelFormatBGRA, 100, 2},
        {kPixelFormatNV12, GreyLuma(100), 3},
    };
    std::vector<uint8_t> frame;
    int64_t sequence = 0;
    for (const auto& expected : frames)
    {
        ASSERT_EQ(source->ReadFrame(expected.format, frame, sequence), ReadResult::kFrame);
        EXPECT_EQ(frame[0], expected.level);
        EXPECT_EQ(source->GetDecodedPictures() - decodedAtStart, expected.decoded);
    }
    EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kEnd);
}

// A looping sequence is kept packed only when all of it fits the budget: the
// first pictures of a longer one would be used once a pass for all the room
// they hold; a sequence that plays once keeps nothing.
TEST(CaptureImageSequence, KeepsPackedPicturesOnlyForALoopThatFitsWhole)
{
    const size_t frameBytes = 8 * 6 * 4;
    const struct
    {
        bool loop;
        size_t budget;
        size_t kept;
    } cases[] = {
        {true, 3 * frameBytes, 3 * frameBytes},
        {true, 3 * frameBytes - 1, 0},
        {false, 3 * frameBytes, 0},
    };
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("kept", 0, 0, 0);
    for (const char* name : {"a.pgm", "b.pgm", "c.pgm"})
        WriteGreyPgm(options.folder + "/" + name, 8, 6, 50);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", budget " << c.budget);
        options.loop = c.loop;
        options.keptBytesBudget = c.budget;
        const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->Begin({8, 6}, {}));
        std::vector<uint8_t> frame;
        int64_t sequence = 0;
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
            EXPECT_EQ(frame[0], 50);
        }
        EXPECT_EQ(source->GetKeptBytes(), c.kept);
    }
}

TEST(CaptureImageSequence, RefusesFoldersWithoutPicturesAndOddOrHugeSizes)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("empty", 0, 0, 0);
    EXPECT_EQ(ImageSequenceSource::Create(options), nullptr);
    options.folder = "/nonexistent/folder";
    EXPECT_EQ(ImageSequenceSource::Create(options), nullptr);

    options.folder = MakeSequenceFolder("sizes", 1, 8, 8);
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->SupportsFrameSize({641, 480}));
    EXPECT_FALSE(source->SupportsFrameSize({0, 480}));
    EXPECT_FALSE(source->SupportsFrameSize({16384, 480}));
    EXPECT_TRUE(source->SupportsFrameSize({1920, 1080}));
}

TEST(CaptureImageSequence, DamagedPicturesAreRefused)
{
    const std::string folder = MakeSequenceFolder("damaged", 0, 0, 0);
    std::ofstream(folder + "/a.png") << "\x89PNG\r\n\x1a\n truncated";
    std::ofstream(folder + "/b.pgm") << "P5\n4 4\n255\nab"; // fewer pixels than 4 x 4
    std::ofstream(folder + "/c.jpg") << "not a jpeg";
    for (const char* name : {"/a.png", "/b.pgm", "/c.jpg"})
    {
        BgraPicture picture;
        EXPECT_FALSE(ReadImageFile(folder + name, picture)) << name;
    }
}

TEST(CaptureImageSequence, AnUnreadablePictureIsSkippedAndTheSequenceGoesOn)
{
    const std::string folder = MakeSequenceFolder("skipping", 0, 0, 0);
    WriteGreyPng(folder + "/a.png", 8, 6, 50);
    std::ofstream(folder + "/b.png") << "\x89PNG\r\n\x1a\n cut short";
    WriteGreyPng(folder + "/c.png", 8, 6, 100);
    ImageSequenceOptions options;
    options.folder = folder;
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Begin({8, 6}, {}));
    std::vector<uint8_t> frame;
    int64_t sequence = -1;
    for (uint8_t expected : {uint8_t(50), uint8_t(100), uint8_t(50), uint8_t(100)})
    {
        ASSERT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
        EXPECT_EQ(frame[0], expected);
    }
    EXPECT_EQ(sequence, 3);

    // Once no picture of the folder can be read the source has broken down.
    for (const char* name : {"/a.png", "/c.png"})
        std::ofstream(folder + name) << "gone";
    EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFailed);
}

using Bytes = std::vector<uint8_t>;

Bytes GreyJpeg(int width, int height, uint8_t level)
{
    const Bytes pixels(size_t(width) * size_t(height), level);
    return DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, 75);
}

// The bytes up to the end of the scan header: a JPEG without scan data.
Bytes JpegWithoutScan(const Bytes& jpeg)
{
    for (size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return Bytes(jpeg.begin(), jpeg.begin() + long(i + 2 + ((jpeg[i + 2] << 8) | jpeg[i + 3])));
    return {};
}

// A grey PNG of 8 x 8 whose header then says the size given (its check sum mended).
Bytes PngDeclaring(const std::string& folder, uint32_t width, uint32_t height)
{
    WriteGreyPng(folder + "/small.png", 8, 8, 90);
    std::ifstream in(folder + "/small.png", std::ios::binary);
    Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint32_t sides[2] = {width, height};
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 4; ++b)
            png[size_t(16 + 4 * k + b)] = uint8_t(sides[k] >> (24 - 8 * b));
    const uLong sum = crc32(0, png.data() + 12, 17);
    for (int b = 0; b < 4; ++b)
        png[size_t(29 + b)] = uint8_t(sum >> (24 - 8 * b));
    return png;
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(CaptureImageSequence, DeclaredSizesAreCheckedAgainstTheDataBeforeAnyAllocation)
{
    const std::string folder = MakeSequenceFolder("declared", 0, 0, 0);
    const Bytes jpeg = GreyJpeg(1024, 1024, 77);
    const struct
    {
        const char* name;
        Bytes bytes;
    } refused[] = {
        {"header-only.png", PngDeclaring(folder, 8000, 8000)},
        {"no-scan.jpg", JpegWithoutScan(jpeg)},
        {"half-scan.jpg", Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"few-values.pgm", TextBytes("P2\n8000 8000\n255\n0 0 0\n")},
    };
    for (const auto& entry : refused)
    {
        SCOPED_TRACE(entry.name);
        ASSERT_FALSE(entry.bytes.empty());
        std::ofstream(folder + "/" + entry.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(entry.bytes.data()), std::streamsize(entry.bytes.size()));
        BgraPicture picture;
        EXPECT_FALSE(ReadImageFile(folder + "/" + entry.name, picture));
        EXPECT_LE(picture.pixels.capacity(), 1024u * 1024u * 4u) << "allocated for the declared size";
    }

    // The whole pictures are read.
    std::ofstream(folder + "/whole.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    WriteGreyPng(folder + "/flat.png", 2048, 2048, 90);
    BgraPicture picture;
    ASSERT_TRUE(ReadImageFile(folder + "/whole.jpg", picture));
    EXPECT_EQ(picture.size, (FrameSize{1024, 1024}));
    EXPECT_NEAR(picture.pixels[4 * 1024 * 512], 77, 2);
    ASSERT_TRUE(ReadImageFile(folder + "/flat.png", picture));
    EXPECT_EQ(picture.size, (FrameSize{2048, 2048}));
}

struct PackingCase
{
    uint8_t r, g, b;
    uint8_t y, cb, cr;
};

TEST(CapturePixelPacking, BgraToNv12UsesVideoRange)
{
    const PackingCase cases[] = {
        {0, 0, 0, 16, 128, 128},
        {255, 255, 255, 235, 128, 128},
        {255, 0, 0, 82, 90, 240},
        {0, 0, 255, 41, 240, 110},
    };
    // Two columns go block by block, eight through SSE2, 32 through AVX2.
    for (const int width : {2, 8, 32})
        for (const PackingCase& c : cases)
        {
            std::vector<uint8_t> bgra;
            for (int i = 0; i < 2 * width; ++i)
                bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
            std::vector<uint8_t> nv12(size_t(3 * width));
            BgraToNv12(bgra.data(), {width, 2}, nv12.data());
            for (int x = 0; x < width; ++x)
            {
                EXPECT_EQ(nv12[size_t(x)], c.y) << width;
                EXPECT_EQ(nv12[size_t(width + x)], c.y) << width;
            }
            for (int x = 0; x < width; x += 2)
            {
                EXPECT_EQ(nv12[size_t(2 * width + x)], c.cb) << width;
                EXPECT_EQ(nv12[size_t(2 * width + x + 1)], c.cr) << width;
            }
        }
}

// Every vector form this processor runs gives the block-by-block routine's
// bytes.
void ExpectEveryFormGivesThePlainBytes(const std::vector<uint8_t>& bgra, FrameSize size)
{
    const size_t bytes = PackedFrameBytes(kPixelFormatNV12, size.width, size.height);
    std::vector<uint8_t> plain(bytes);
    BgraToNv12(bgra.data(), size, plain.data(), PackingForm::Plain);
    for (int form = int(PackingForm::Sse2); form <= int(BestPackingForm()); ++form)
    {
        std::vector<uint8_t> vector(bytes);
        BgraToNv12(bgra.data(), size, vector.data(), PackingForm(form));
        EXPECT_EQ(vector, plain) << "form " << form << ", " << size.width << "x" << size.height;
    }
}

// Any picture, with every width's tail of fewer than a step's columns left to
// the narrower forms.
TEST(CapturePixelPacking, BgraToNv12FormsMatchThePlainRoutineBitForBit)
{
    std::mt19937 random(11);
    for (const FrameSize size : {FrameSize{2, 2}, FrameSize{8, 2}, FrameSize{10, 4}, FrameSize{30, 6},
                                 FrameSize{32, 2}, FrameSize{64, 2}, FrameSize{106, 4}, FrameSize{640, 8}})
    {
        std::vector<uint8_t> bgra(size_t(size.width) * size_t(size.height) * 4);
        for (uint8_t& byte : bgra)
            byte = uint8_t(random());
        ExpectEveryFormGivesThePlainBytes(bgra, size);
    }
}

// The channel extremes, where the vector forms' 16-bit sums come nearest to
// saturating or wrapping: blocks of 0 and 255 in every mix.
TEST(CapturePixelPacking, BgraToNv12FormsMatchThePlainRoutineAtTheChannelExtremes)
{
    const FrameSize size = {64, 2};
    std::vector<uint8_t> bgra(size_t(size.width) * size_t(size.height) * 4);
    for (size_t i = 0; i < bgra.size(); ++i)
        bgra[i] = (i * 2654435761u >> 13 & 1) ? 255 : 0;
    ExpectEveryFormGivesThePlainBytes(bgra, size);
    std::fill(bgra.begin(), bgra.end(), uint8_t(255));
    ExpectEveryFormGivesThePlainBytes(bgra, size);
}

TEST(CapturePixelPacking, YuyvSplitsIntoPlanesAndAveragesChromaRows)
{
    // 2 x 2: row 0 (Y 10, 11; Cb 100, Cr 200), row 1 (Y 20, 21; Cb 110, Cr 210).
    const uint8_t yuyv[] = {10, 100, 11, 200, 20, 110, 21, 210};
    uint8_t nv12[6] = {};
    YuyvToNv12(yuyv, {2, 2}, nv12);
    EXPECT_EQ(std::vector<uint8_t>(nv12, nv12 + 6), (std::vector<uint8_t>{10, 11, 20, 21, 105, 205}));

    const uint8_t grey[] = {126, 128, 126, 128};
    uint8_t bgra[8] = {};
    YuyvToBgra(grey, {2, 1}, bgra);
    EXPECT_EQ(bgra[0], bgra[2]);
    EXPECT_NEAR(bgra[1], 128, 1);
    EXPECT_EQ(bgra[3], 255);
}
// One unreadable first picture does not take the whole folder's camera away: it is skipped, as unreadable pictures
// are while the frames are read, and the size is the first readable picture's.
TEST(CaptureImageSequence, AnUnreadableFirstPictureIsSkipped)
{
    const std::string folder = MakeSequenceFolder("unreadablefirst", 0, 0, 0);
    std::ofstream(folder + "/a.png") << "not a picture";
    WriteGreyPng(folder + "/b.png", 8, 6, 100);

    ImageSequenceOptions options;
    options.folder = folder;
    options.loop = false;
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLargestFrameSize(), (FrameSize{8, 6}));
    ASSERT_TRUE(source->Begin({8, 6}, {}));
    std::vector<uint8_t> frame;
    int64_t sequence = -1;
    ASSERT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
    EXPECT_EQ(frame[0], 100);
    EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kEnd);

    const std::string unreadable = MakeSequenceFolder("unreadableall", 0, 0, 0);
    std::ofstream(unreadable + "/a.png") << "not a picture";
    options.folder = unreadable;
    EXPECT_EQ(ImageSequenceSource::Create(options), nullptr);
}
} // namespace
