// Light halos: additive sprites tinted by the vertex colour, depth-tested but not written. The fall-off
// texture is a global one the material does not hold, so the coordinates go straight to the first unit.
Shader "Hidden/Internal-Halo" {
  SubShader {
    Tags { "RenderType" = "Overlay" }
    ZWrite Off
    Cull Off
    Fog { Color (0, 0, 0, 0) }
    Blend OneMinusDstColor One
    AlphaTest Greater 0
    ColorMask RGB
    BindChannels {
      Bind "vertex", vertex
      Bind "color", color
      Bind "texcoord", texcoord0
    }
    Pass {
      SetTexture [_HaloFalloff] { combine primary * texture alpha }
    }
  }
  Fallback Off
}
