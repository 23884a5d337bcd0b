// Lens flares: additive, tinted by the vertex colour, over everything.
Shader "Hidden/Internal-Flare" {
  SubShader {
    Tags { "RenderType" = "Overlay" }
    ZWrite Off ZTest Always
    Fog { Mode Off }
    Cull Off
    Blend One One
    ColorMask RGB
    BindChannels {
      Bind "vertex", vertex
      Bind "color", color
      Bind "texcoord", texcoord
    }
    Pass {
      SetTexture [_FlareTexture] { combine previous * texture }
    }
  }
  Fallback Off
}
