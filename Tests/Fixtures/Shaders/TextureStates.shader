Shader "Corpus/Texture" {
  Properties {
    _MainTex ("Base", 2D) = "white" { }
    _Cube ("Reflection", Cube) = "_Skybox" { TexGen CubeReflect }
    _Spot ("Spot", 2D) = "" { TexGen ObjectLinear Matrix [_SpotMatrix] LightmapMode }
    _Tint ("Tint", Color) = (1, 1, 1, 0.5)
  }
  SubShader {
    Pass {
      SetTexture [_MainTex] { constantColor [_Tint] combine texture * constant, texture Alpha * constant }
      SetTexture [_Cube] { Matrix [_Reflect] combine texture Lerp (previous) previous Quad }
      SetTexture [_Spot] { combine One - texture * previous + primary Alpha }
      SetTexture [_MainTex]
    }
  }
}
