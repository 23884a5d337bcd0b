#pragma once

// The player's frame counter: the player loop advances it once a frame, after
// the frame is presented, and the dynamic fonts age their glyphs by it. It
// lives below both so that neither reaches into the other. Main thread only.

int GetPlayerFrameCounter();
void AdvancePlayerFrameCounter();
// Back to 0, as before the first frame.
void ResetPlayerFrameCounter();
