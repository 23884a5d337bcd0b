// Light halos: additive sprites tinted by the vertex colour, depth-tested but not written.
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
      Bind "texcoord", texcoord
    }
    Pass {
      SetTexture [_HaloFalloff] { combine primary * texture alpha }
    }
  }
  Fallback Off
}
