// Lambert lighting of a texture; drawn per vertex on these devices.
Shader "Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" {}
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 200
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary Double, texture * constant }
    }
  }
  Fallback "VertexLit"
}
