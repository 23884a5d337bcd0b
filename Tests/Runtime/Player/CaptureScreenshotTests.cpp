#include "Runtime/Player/CaptureScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Platform/Foundation/DataFolders.h"
#include "Platform/Foundation/PlayerFolderPaths.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Utilities/PlayerFolders.h"
#include "Tests/Classes/GLViewSurfaceFixture.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

std::vector<uint8_t> PNGPixel(const DecodedPNG& png, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * png.width + x) * 3;
    return std::vector<uint8_t>(png.rgb.begin() + offset, png.rgb.begin() + offset + 3);
}

bool Logged(const LogRecorder& logs, const std::string& message)
{
    return !logs.WithMessage(message).empty();
}
}

TEST(InterleaveScreenshotTileTests, TileFillsEveryOtherPixelAtItsOffset)
{
    // A 2 x 2 tile of pixels numbered 1..4, at column offset 1 and row offset 0 of super size 2.
    const uint8_t tile[16] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    std::vector<uint8_t> big(4 * 4 * 4, 0);
    InterleaveScreenshotTile(tile, 2, 2, 2, 1, 0, big.data());
    const auto at = [&](int column, int row) { return big[(static_cast<size_t>(row) * 4 + column) * 4]; };
    EXPECT_EQ(at(1, 0), 1);
    EXPECT_EQ(at(3, 0), 2);
    EXPECT_EQ(at(1, 2), 3);
    EXPECT_EQ(at(3, 2), 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            if (column % 2 == 0 || row % 2 == 1)
            {
                EXPECT_EQ(at(column, row), 0) << column << "," << row;
            }
        }
}

// The main surface of the GL view on Mesa ES 2.0 with the ES 2.0 device, a
// screen manager of the surface's size and a documents folder of its own.
class CaptureScreenshotTests : public GLViewSurfaceFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpSurface(GLES::ClientAPI::kES2, false))
            return;
        m_PreviousDataRoot = GetDataRoot();
        SetDataRoot(m_Folder.Path());
        SetPlatformFolders({&GetApplicationBundlePath, &GetTemporaryCachePath, &GetPersistentDataPath});
        std::filesystem::create_directories(GetDocumentsFolder());
        m_Device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(m_Device.get());
        m_Screen = new ScreenManager();
        SetScreenManager(m_Screen);
        ASSERT_TRUE(CreateSurface(m_View, m_Surface));
        m_Screen->SetWidthAndHeight(64, 48);
    }

    void TearDown() override
    {
        ResetScreenshotStateForTests();
        ReleaseScreenManager();
        SetGfxDevice(nullptr);
        m_Device.reset();
        SetPlatformFolders({});
        SetDataRoot(m_PreviousDataRoot);
        GLViewSurfaceFixture::TearDown();
    }

    void DrawHalves()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(GetScreenFramebuffer()));
        FillHalves(kBlue, kRed, 64, 48);
    }

    TemporaryFolder m_Folder;
    std::string m_PreviousDataRoot;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    ScreenManager* m_Screen = nullptr;
};

TEST_F(CaptureScreenshotTests, PresentWritesThePNGOfTheFrame)
{
    DrawHalves();
    QueueScreenshot("shot.png", 1);
    EXPECT_TRUE(IsScreenshotPending());
    PresentSurface(m_Surface);
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();

    const DecodedPNG png = ReadPNGAsRGB(m_Folder.File("Documents/shot.png"));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(png.height, 48);
    EXPECT_EQ(PNGPixel(png, 0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(PNGPixel(png, 63, 47), (std::vector<uint8_t>{0, 0, 255}));
    // The presented frame is unchanged by the capture.
    EXPECT_EQ(PresentedPixel(0, 0), (std::vector<uint8_t>{255, 0, 0}));
}

TEST_F(CaptureScreenshotTests, F2_AFreshDataRootGetsItsDocumentsFolder)
{
    std::filesystem::remove_all(GetDocumentsFolder());
    DrawHalves();
    QueueScreenshot("fresh.png", 1);
    PresentSurface(m_Surface);
    WaitForScreenshotWriter();
    EXPECT_TRUE(ReadPNGAsRGB(m_Folder.File("Documents/fresh.png")).ok);
}

TEST_F(CaptureScreenshotTests, SuperSizeInterleavesOneRenderPerTile)
{
    std::vector<std::pair<int, int>> tiles;
    // Each tile is cleared to its own grey, so the interleave shows in the file.
    SetScreenshotTileRenderer([&](int column, int row, int superSize) {
        EXPECT_EQ(superSize, 2);
        tiles.emplace_back(column, row);
        const float grey = static_cast<float>(row * 2 + column) / 3.0f;
        const float colour[4] = {grey, grey, grey, 1.0f};
        FillHalves(colour, colour, 64, 48);
    });
    QueueScreenshot("big.png", 2);
    PresentSurface(m_Surface);
    WaitForScreenshotWriter();

    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    const DecodedPNG png = ReadPNGAsRGB(m_Folder.File("Documents/big.png"));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, 128);
    ASSERT_EQ(png.height, 96);
    // Rows are counted from the bottom in GL: the file's last row is row 0.
    EXPECT_EQ(PNGPixel(png, 0, 95)[0], 0);
    EXPECT_EQ(PNGPixel(png, 1, 95)[0], 85);
    EXPECT_EQ(PNGPixel(png, 0, 94)[0], 170);
    EXPECT_EQ(PNGPixel(png, 3, 94)[0], 255);
}

TEST_F(CaptureScreenshotTests, LaterRequestReplacesThePendingOne)
{
    QueueScreenshot("first.png", 0);
    QueueScreenshot("second.png", 0);
    EXPECT_EQ(GetPendingScreenshotPath(), m_Folder.File("Documents/second.png"));
    PresentSurface(m_Surface);
    WaitForScreenshotWriter();
    EXPECT_FALSE(std::filesystem::exists(m_Folder.File("Documents/first.png")));
    EXPECT_TRUE(std::filesystem::exists(m_Folder.File("Documents/second.png")));
}

TEST_F(CaptureScreenshotTests, ConsecutiveCapturesBothLand)
{
    for (const char* name : {"a.png", "b.png"})
    {
        QueueScreenshot(name, 0);
        PresentSurface(m_Surface);
    }
    WaitForScreenshotWriter();
    EXPECT_TRUE(ReadPNGAsRGB(m_Folder.File("Documents/a.png")).ok);
    EXPECT_TRUE(ReadPNGAsRGB(m_Folder.File("Documents/b.png")).ok);
}

TEST_F(CaptureScreenshotTests, SuperSizeIsClampedAndSaidSo)
{
    struct Case
    {
        int asked;
        int taken;
        const char* message;
    };
    const Case cases[] = {
        {40, kMaxScreenshotSuperSize, "Application.CaptureScreenshot: a super size of 40 is taken as 16."},
        {100000, kMaxScreenshotSuperSize, "Application.CaptureScreenshot: a super size of 100000 is taken as 16."},
        {-2, 0, "Application.CaptureScreenshot: a super size of -2 is taken as 0."},
        {16, 16, nullptr},
        {0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        LogRecorder logs;
        QueueScreenshot("x.png", c.asked);
        EXPECT_EQ(GetPendingScreenshotSuperSize(), c.taken);
        EXPECT_EQ(logs.Messages(), c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.asked;
    }
}

TEST(ScreenshotMemoryTests, ACaptureLargerThanTheMachineHoldsIsRefused)
{
    struct Case
    {
        int width, height, superSize;
        uint64_t physicalMB;
        std::string refusal;
    };
    const Case cases[] = {
        {640, 960, 16, 1024,
         "Application.CaptureScreenshot: a 10240 x 15360 screenshot needs about 2400 MB, more than the 1024 MB this "
         "machine has free; it is not taken."},
        {640, 960, 16, 65536, ""},
        {64, 48, 2, 1, ""},
        {640, 960, 16, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenshotMemoryRefusal(c.width, c.height, c.superSize, c.physicalMB), c.refusal) << c.physicalMB;
}

TEST_F(CaptureScreenshotTests, NamesLeavingTheDocumentsFolderAreRefused)
{
    for (const char* name : {"../escape.png", "/tmp/absolute.png", "sub/../../escape.png", "..", ""})
    {
        SCOPED_TRACE(name);
        LogRecorder logs;
        QueueScreenshot(name, 0);
        EXPECT_FALSE(IsScreenshotPending());
        EXPECT_EQ(logs.Logs().size(), 1u);
    }
    QueueScreenshot("shots/..dots.png", 0);
    EXPECT_EQ(GetPendingScreenshotPath(), m_Folder.File("Documents/shots/..dots.png"));
}

TEST_F(CaptureScreenshotTests, FailedReadBackDropsTheRequest)
{
    SetGfxDevice(nullptr);
    LogRecorder logs;
    QueueScreenshot("none.png", 0);
    CaptureScreenshotNow();
    EXPECT_TRUE(Logged(logs, "Failed to capture screen shot"));
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();
    EXPECT_FALSE(std::filesystem::exists(m_Folder.File("Documents/none.png")));
}

TEST_F(CaptureScreenshotTests, UnwritableFileIsReportedFromTheWriter)
{
    LogRecorder logs;
    QueueScreenshot("missing-folder/shot.png", 0);
    PresentSurface(m_Surface);
    WaitForScreenshotWriter();
    EXPECT_TRUE(Logged(logs, "Failed to store screen shot"));
    // Where and why, on the second line.
    const std::vector<RecordedLog> said = logs.WithMessage("Failed to store screen shot");
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front().message.find("\n" + m_Folder.File("Documents/missing-folder/shot.png") + ": "),
              std::string::npos)
        << said.front().message;
}
