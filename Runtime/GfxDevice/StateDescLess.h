#pragma once

#include <tuple>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Orders state descriptions field by field, so padding bytes never tell two
// equal descriptions apart; the devices key their state-object maps with it.
struct StateDescLess
{
    static auto Fields(const BlendStateDesc& d)
    {
        return std::tie(d.srcBlend, d.dstBlend, d.srcBlendAlpha, d.dstBlendAlpha, d.blendOp, d.blendOpAlpha,
                        d.renderTargetWriteMask, d.alphaTest, d.flag);
    }
    static auto Fields(const DepthStateDesc& d) { return std::tie(d.depthWrite, d.depthFunc); }
    static auto Fields(const StencilStateDesc& d)
    {
        return std::tie(d.stencilEnable, d.readMask, d.writeMask, d.stencilFuncFront, d.stencilFailOpFront,
                        d.depthFailOpFront, d.stencilPassOpFront, d.stencilFuncBack, d.stencilFailOpBack,
                        d.depthFailOpBack, d.stencilPassOpBack);
    }
    static auto Fields(const RasterStateDesc& d) { return std::tie(d.cullMode, d.depthBias, d.slopeScaledDepthBias); }

    template<class Desc>
    bool operator()(const Desc& a, const Desc& b) const
    {
        return Fields(a) < Fields(b);
    }
};
