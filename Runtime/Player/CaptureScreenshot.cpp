#include "Runtime/Player/CaptureScreenshot.h"

#include <algorithm>
#include <cstring>
#include <memory>


#include "Platform/GLES/GLESPNGWriter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/AvailableMemory.h"
#include "Runtime/Utilities/PlayerFolders.h"

namespace
{
constexpr int kBytesPerPixel = 4;

struct ScreenshotWriteRequest
{
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgbaBottomFirst;
};

std::string s_PendingPath;
int s_SuperSize = 0;
Thread s_WriterThread;
ScreenshotTileRenderer s_TileRenderer;

bool StaysInsideFolder(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

void* ScreenshotWriterThread(void* userData)
{
    std::unique_ptr<ScreenshotWriteRequest> request(static_cast<ScreenshotWriteRequest*>(userData));
    // Read-backs come bottom row first; the file starts at the top.
    const size_t rowBytes = static_cast<size_t>(request->width) * kBytesPerPixel;
    std::vector<uint8_t> topFirst(request->rgbaBottomFirst.size());
    for (int row = 0; row < request->height; ++row)
        std::memcpy(&topFirst[static_cast<size_t>(row) * rowBytes],
                    &request->rgbaBottomFirst[static_cast<size_t>(request->height - 1 - row) * rowBytes], rowBytes);
    std::string error;
    // The second line says where and why.
    if (!GLES::WriteRGBAPixelsToPNG(request->path, request->width, request->height, topFirst.data(), error))
        ErrorString("Failed to store screen shot\n" + request->path + ": " + error);
    return nullptr;
}

void StartWriter(int width, int height, std::vector<uint8_t> pixels)
{
    auto request = std::make_unique<ScreenshotWriteRequest>();
    request->path = s_PendingPath;
    request->width = width;
    request->height = height;
    request->rgbaBottomFirst = std::move(pixels);
    s_WriterThread.WaitForExit(true);
    if (s_WriterThread.Run(ScreenshotWriterThread, request.get()))
        request.release();
}

bool ReadWindow(int x, int y, int width, int height, std::vector<uint8_t>& pixels)
{
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel, 0);
    return IsGfxDevice() && width > 0 && height > 0 && GetGfxDevice().ReadPixels(x, y, width, height, pixels.data());
}
}

void QueueScreenshot(const std::string& fileName, int superSize)
{
    if (!StaysInsideFolder(fileName))
    {
        ErrorStringMsg("Screenshot name '%s' leaves the documents folder", fileName.c_str());
        return;
    }
    // A fresh data root has no documents folder until something makes it.
    const std::string folder = GetApplicationPersistentDataPath();
    if (folder.empty())
    {
        ErrorStringMsg("Screenshot '%s' has no documents folder to go to", fileName.c_str());
        return;
    }
    s_PendingPath = JoinPath(folder, fileName);
    s_SuperSize = std::clamp(superSize, 0, kMaxScreenshotSuperSize);
    if (s_SuperSize != superSize)
        WarningStringMsg("Application.CaptureScreenshot: a super size of %d is taken as %d.", superSize, s_SuperSize);
}

bool IsScreenshotPending()
{
    return !s_PendingPath.empty();
}

std::string GetPendingScreenshotPath()
{
    return s_PendingPath;
}

int GetPendingScreenshotSuperSize()
{
    return IsScreenshotPending() ? s_SuperSize : 0;
}

void SetScreenshotTileRenderer(ScreenshotTileRenderer renderer)
{
    s_TileRenderer = std::move(renderer);
}

void InterleaveScreenshotTile(const uint8_t* tile, int tileWidth, int tileHeight, int superSize, int columnOffset,
                              int rowOffset, uint8_t* bigImage)
{
    const size_t bigWidth = static_cast<size_t>(tileWidth) * static_cast<size_t>(superSize);
    for (int row = 0; row < tileHeight; ++row)
        for (int column = 0; column < tileWidth; ++column)
        {
            const size_t bigColumn = static_cast<size_t>(column) * superSize + columnOffset;
            const size_t bigRow = static_cast<size_t>(row) * superSize + rowOffset;
            std::memcpy(&bigImage[(bigRow * bigWidth + bigColumn) * kBytesPerPixel],
                        &tile[(static_cast<size_t>(row) * tileWidth + column) * kBytesPerPixel], kBytesPerPixel);
        }
}

std::string ScreenshotMemoryRefusal(int width, int height, int superSize, uint64_t freeMB)
{
    const uint64_t bigWidth = uint64_t(std::max(width, 0)) * uint64_t(superSize);
    const uint64_t bigHeight = uint64_t(std::max(height, 0)) * uint64_t(superSize);
    // The image, the tile renders, the writer's rows and the encoder's buffers: about four images at once.
    const uint64_t neededMB = (bigWidth * bigHeight * kBytesPerPixel * 4) >> 20;
    if (freeMB == 0 || neededMB <= freeMB)
        return std::string();
    return FormatString("Application.CaptureScreenshot: a %llu x %llu screenshot needs about %llu MB, more than the %llu MB "
                        "this machine has free; it is not taken.",
                        static_cast<unsigned long long>(bigWidth), static_cast<unsigned long long>(bigHeight),
                        static_cast<unsigned long long>(neededMB), static_cast<unsigned long long>(freeMB));
}

void CaptureScreenshotNow()
{
    if (!IsScreenshotPending())
        return;
    const ScreenManager* screen = GetScreenManagerPtr();
    const int width = screen != nullptr ? screen->GetWidth() : 0;
    const int height = screen != nullptr ? screen->GetHeight() : 0;
    const int superSize = s_SuperSize;

    std::vector<uint8_t> tile;
    if (superSize <= 1)
    {
        if (!ReadWindow(0, 0, width, height, tile))
            ErrorString("Failed to capture screen shot");
        else
            StartWriter(width, height, std::move(tile));
        s_PendingPath.clear();
        return;
    }

    const std::string refusal = ScreenshotMemoryRefusal(width, height, superSize, AvailableMemoryMB());
    if (!refusal.empty())
    {
        ErrorString(refusal);
        s_PendingPath.clear();
        return;
    }
    std::vector<uint8_t> bigImage(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel *
                                  static_cast<size_t>(superSize * superSize));
    for (int rowOffset = 0; rowOffset < superSize; ++rowOffset)
        for (int columnOffset = 0; columnOffset < superSize; ++columnOffset)
        {
            if (s_TileRenderer)
                s_TileRenderer(columnOffset, rowOffset, superSize);
            if (!ReadWindow(0, 0, width, height, tile))
            {
                ErrorString("Failed to capture screen shot");
                s_PendingPath.clear();
                return;
            }
            InterleaveScreenshotTile(tile.data(), width, height, superSize, columnOffset, rowOffset, bigImage.data());
        }
    StartWriter(width * superSize, height * superSize, std::move(bigImage));
    s_PendingPath.clear();
}

void WaitForScreenshotWriter()
{
    s_WriterThread.WaitForExit(true);
}

void ResetScreenshotStateForTests()
{
    s_WriterThread.WaitForExit(true);
    s_PendingPath.clear();
    s_SuperSize = 0;
    s_TileRenderer = nullptr;
}
