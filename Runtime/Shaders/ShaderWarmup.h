#pragma once

// Draws one degenerate triangle with every pass and keyword combination of
// every loaded shader, so that their GPU programs are made now rather than
// on first use; prints how many shaders and combinations it drew.
void WarmupAllShaders();
