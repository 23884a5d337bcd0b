#pragma once

// One tile of a super-sized screenshot: every screen camera renders with its
// projection shifted by a sub-pixel step, and gets its own projection back.
void RenderScreenshotTile(int columnOffset, int rowOffset, int superSize);
