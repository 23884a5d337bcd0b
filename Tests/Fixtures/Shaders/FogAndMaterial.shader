Shader "Corpus/FogMaterial" {
  Properties {
    _Color ("Color", Color) = (1, 0.5, 0.25, 1)
    _Shininess ("Shininess", Range (0.01, 1)) = 0.7
  }
  SubShader {
    Fog { Mode Exp2 Density 0.25 }
    Pass {
      Material { Diffuse [_Color] Specular (1, 1, 1) Shininess [_Shininess] }
      Fog { Color (0.5, 0.5, 0.5, 1) Range 1, 100 }
    }
    Pass { Fog { Mode Off } }
  }
}
