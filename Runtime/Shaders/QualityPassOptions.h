#pragma once

// Which passes the current quality level lets draw: a pass that requires an
// option (soft vegetation) is skipped while the quality level lacks it.

namespace Zorvo
{
class Material;
}

// Bit 0: soft vegetation, from the current quality level (0 without quality settings).
int GetQualityPassOptions();
// Whether every option pass N of the first sub-shader of the material's shader requires is on.
bool ShouldRenderPass(int passIndex, const Zorvo::Material& material);
