#pragma once
// Registers the two nodes that bring camera frames into a graph: "Camera"
// and "ImageSequence".

#include <cstdint>

namespace ZEDI {

class GraphCore;

// Answers how many of the two factories the core accepted.
int32_t RegisterCaptureNodeTypes(GraphCore* core);

}  // namespace ZEDI
