Shader "Corpus/Programs" {
  Properties { _MainTex ("Base", 2D) = "white" {} }
  SubShader {
    Pass {
      Program "vp" {
        SubProgram "gles " {
          Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
          Bind "vertex" Vertex
          Bind "texcoord" TexCoord0
          Matrix 0 [glstate_matrix_mvp]
          Vector 4 [_MainTex_ST]
          SetTexture 0 [_MainTex] 2D
          "!!GLES vertex"
        }
        SubProgram "glesdesktop " {
          Keywords { "POINT" }
          "!!GLES desktop"
        }
        SubProgram "gles " {
          Keywords { "SPOT" }
          Float 5 [_Cutoff]
          Matrix 8 [_Object2World] 3
          SetTexture [_MainTex] 2D
          "!!GLES spot"
        }
      }
      Program "fp" { SubProgram { "!!GLES fragment" } }
    }
  }
}
