// Immediate-mode GUI text: the font texture's alpha, coloured and clipped.
Shader "Hidden/Internal-GUITextureClipText" {
  Properties {
    _MainTex ("Texture", 2D) = "white" {}
    _GUIClipTexture ("Clip Texture", 2D) = "white" {}
  }
  SubShader {
    Tags { "ForceSupported" = "True" }
    Lighting Off
    Blend SrcAlpha OneMinusSrcAlpha
    Cull Off
    ZWrite Off
    Fog { Mode Off }
    ZTest Always
    BindChannels {
      Bind "vertex", vertex
      Bind "color", color
      Bind "TexCoord", texcoord0
      Bind "TexCoord1", texcoord1
    }
    Pass {
      SetTexture [_MainTex] { combine primary, primary * texture alpha }
      SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
    }
  }
  Fallback Off
}
