#pragma once

// Shader keywords: at most 64 names with indices 0..63 that select program
// variants, and the one process-wide mask of the keywords active now.

#include <cstdint>

using ShaderKeywordMask = uint64_t;

inline constexpr int kMaxShaderKeywords = 64;

// The index of a keyword name, registering it when new; 64 (outside every
// mask) once 64 keywords exist. The first call pre-fills "SPOT" .. "HDR_LIGHT_PREPASS_ON".
int GetOrCreateShaderKeyword(const char* name);
void CleanupShaderKeywords();

// The mask bit of a keyword index; 0 for indices outside 0..63.
constexpr ShaderKeywordMask ShaderKeywordBit(int index)
{
    return index >= 0 && index < kMaxShaderKeywords ? ShaderKeywordMask(1) << index : 0;
}

ShaderKeywordMask GetEnabledShaderKeywords();
void SetEnabledShaderKeywords(ShaderKeywordMask mask);
void EnableShaderKeyword(int index);
void DisableShaderKeyword(int index);
