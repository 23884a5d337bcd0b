#pragma once

// Which source vertex channel feeds which fixed-function target of a pass:
// the binding record that passes, batchers and vertex-buffer draws share.

#include <cstdint>

// Source vertex channels, in storage order.
enum ShaderChannel
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6
};

// Fixed-function targets a channel can feed.
enum VertexComponent
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompUnused = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord7 = 12,
    kVertexCompCount = 13
};

inline constexpr uint8_t kVertexBindingNoSource = 255;

struct VertexChannelBindings
{
    uint32_t targetMask = 0;  // bit per target slot
    uint32_t sourceMask = 0;  // bit per source channel
    uint8_t sourceForTarget[kVertexCompCount];
    bool directlyWired = true;

    VertexChannelBindings();

    // Binds source to target; the record stays directly wired only while
    // every pair is one of the identity pairs (vertex, normal, colour,
    // uv0, uv1, tangent to their own targets).
    void Bind(ShaderChannel source, VertexComponent target);
    ShaderChannel GetSourceForTarget(VertexComponent target) const;

    bool operator==(const VertexChannelBindings&) const = default;
};

// The channel a shader-language binding name stands for ("VERTEX", "NORMAL",
// "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT", any letter case), or
// kShaderChannelNone.
ShaderChannel GetShaderChannelFromName(const char* name);
