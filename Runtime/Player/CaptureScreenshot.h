#pragma once

// Screenshots that scripts ask for: the request is recorded, the GL surface
// code captures the finished frame right before presenting it, and a writer
// thread of its own encodes the PNG, so the frame pays only for the read-back.
// Requests and captures happen on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kMaxScreenshotSuperSize = 16;

// The file goes to the documents folder under the given name; a request
// replaces one still pending. A name that is empty, absolute or has a ".."
// part would leave the folder: it is refused with an error, and the pending
// request is left as it was.
void QueueScreenshot(const std::string& fileName, int superSize);
bool IsScreenshotPending();
// Called with the frame's final framebuffer bound.
void CaptureScreenshotNow();
// Joins the writer thread, if any (engine clean-up).
void WaitForScreenshotWriter();
// Joins the writer, drops a pending request and the tile renderer; for tests.
void ResetScreenshotStateForTests();

// The pending path and super size; empty and 0 when none is pending.
std::string GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();

// Renders the screen once more with the cameras' projections shifted for the
// tile at column offset j and row offset i of a super-sized capture. Until a
// renderer is set, every tile repeats the frame as it stands.
using ScreenshotTileRenderer = std::function<void(int columnOffset, int rowOffset, int superSize)>;
void SetScreenshotTileRenderer(ScreenshotTileRenderer renderer);

// Empty when a capture of the screen at that super size fits the memory the
// machine has free (0: not known); else the error that refuses it.
std::string ScreenshotMemoryRefusal(int width, int height, int superSize, uint64_t freeMB);

// Places tile pixel (c, r) at (c * superSize + columnOffset, r * superSize + rowOffset)
// of the big image; both are 4-byte pixels, rows of their own widths.
void InterleaveScreenshotTile(const uint8_t* tile, int tileWidth, int tileHeight, int superSize, int columnOffset,
                              int rowOffset, uint8_t* bigImage);
