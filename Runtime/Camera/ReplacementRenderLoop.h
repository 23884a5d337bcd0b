#pragma once

// Draws a camera's visible objects with a replacement shader: each material
// picks the replacement sub-shader whose tag value matches its own shader's
// tag, nearer first within a sub-shader; no lights, queues or batching.

#include <string>

#include "Runtime/Camera/CullingParameters.h"

class Shader;

void RenderWithReplacementShader(VisibleNodes& visible, Shader& shader, const std::string& tagName);
