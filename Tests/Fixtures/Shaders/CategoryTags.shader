Shader "Corpus/Category" {
  Category {
    Tags { "Queue" = "Transparent" }
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    Category {
      Cull Front
      SubShader {
        Tags { "Queue" = "Geometry" "IgnoreProjector" = "True" }
        LOD 200
        Pass { Name "Base" }
        Cull Back
        Pass { Cull Off Tags { "LightMode" = "ForwardBase" } }
      }
    }
    SubShader { Pass { } }
  }
  Dependency "BaseShader" = "Corpus/Texture"
  Fallback "Corpus/Mask", 1
}
