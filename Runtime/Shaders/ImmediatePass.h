#pragma once

// The pass applied for immediate drawing: meshes and renderers drawn right
// away take the vertex channels of the pass last applied here.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"

class Shader;
namespace Zorvo
{
class Material;
}

// Applies the pass and remembers it. A pass the shader lacks is reported in
// the log; it, a pass the quality level skips and a pass that does not apply
// leave the remembered one as it was and give false.
bool SetImmediatePass(Zorvo::Material& material, int pass);

// Whether a pass was applied; when not, logs that the named draw call
// ("Render", "DrawMesh") requires material.SetPass before.
bool HasImmediatePass(const char* drawCall);

// The shader of the material whose pass was last applied (0 before any), and
// the vertex channels that pass takes; never cleared.
PPtr<Shader> GetLastSetPassShader();
const VertexChannelBindings& GetLastSetPassChannels();
