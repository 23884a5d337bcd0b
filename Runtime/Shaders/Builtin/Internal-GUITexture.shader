// Screen-space GUI textures: blended over the frame, coloured by the vertex colour.
Shader "Hidden/Internal-GUITexture" {
  Properties { _MainTex ("Texture", any) = "" {} }
  SubShader {
    Tags { "ForceSupported" = "True" "RenderType" = "Overlay" }
    Lighting Off
    Blend SrcAlpha OneMinusSrcAlpha
    Cull Off
    ZWrite Off
    Fog { Mode Off }
    ZTest Always
    BindChannels {
      Bind "vertex", vertex
      Bind "color", color
      Bind "TexCoord", texcoord
    }
    Pass {
      SetTexture [_MainTex] { combine primary * texture double, primary * texture double }
    }
  }
  Fallback Off
}
