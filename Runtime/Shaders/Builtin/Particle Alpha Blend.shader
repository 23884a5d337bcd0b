// The default particle look: quads blended over what lies behind them in
// their vertex colours; the white default texture leaves the colours as they are.
Shader "Particles/Alpha Blended" {
  Properties { _MainTex ("Particle Texture", 2D) = "white" {} }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Lighting Off
    Blend SrcAlpha OneMinusSrcAlpha
    Cull Off
    ZWrite Off
    Fog { Color (0, 0, 0, 0) }
    BindChannels {
      Bind "vertex", vertex
      Bind "color", color
      Bind "texcoord", texcoord0
    }
    Pass {
      SetTexture [_MainTex] { combine primary * texture }
    }
  }
  Fallback Off
}
