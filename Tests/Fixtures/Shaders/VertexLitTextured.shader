Shader "Test/VertexLitTextured" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" {}
  }
  SubShader {
    Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
    LOD 100
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_MainTex] { combine texture * primary Double, texture * primary }
    }
  }
  Fallback Off
}
