// A tree prototype drawn into its strip of the imposter texture: the
// tinted texture with alpha 1 where the tree is, so that the billboards can
// cut out the strip's cleared background (alpha 0).
Shader "Hidden/Nature/Soft Occlusion Imposter" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    _HalfOverCutoff ("0.5 over the cut-off", Float) = 1
  }
  SubShader {
    Pass {
      Cull Off
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "texcoord" TexCoord0
          Matrix 0 [glstate_matrix_mvp]
          Matrix 4 [_TerrainEngineBendTree]
          Vector 8 [_Color]
          Float 9 [_HalfOverCutoff]
          SetTexture 0 [_MainTex] 2D
"!!GLES
varying highp vec2 v_uv;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
void main() {
  gl_Position = glstate_matrix_mvp * vec4((_TerrainEngineBendTree * vec4(_glesVertex.xyz, 0.0)).xyz, 1.0);
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp float _HalfOverCutoff;
void main() {
  lowp vec4 color = texture2D(_MainTex, v_uv) * _Color;
  if (color.a * _HalfOverCutoff < 0.5)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
