// Terrain trees: the mesh scaled, bent by the wind matrix and squashed
// towards a card across the camera as it fades into its billboard; the
// texture tinted by the tree's colour, cut out below the alpha cut-off.
// Its imposter images are drawn with the shader the "BillboardShader" tag names.
Shader "Nature/Soft Occlusion" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    _Cutoff ("Alpha cut-off", Range(0, 1)) = 0.5
  }
  SubShader {
    Tags { "BillboardShader" = "Hidden/Nature/Soft Occlusion Imposter" "RenderType" = "Opaque" }
    Pass {
      Cull Off
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "texcoord" TexCoord0
          Matrix 0 [glstate_matrix_mvp]
          Matrix 4 [_TerrainEngineBendTree]
          Vector 8 [_Scale]
          Vector 9 [_SquashPlaneNormal]
          Float 10 [_SquashAmount]
          Vector 11 [_Color]
          Float 12 [_Cutoff]
          SetTexture 0 [_MainTex] 2D
"!!GLES
varying highp vec2 v_uv;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
void main() {
  vec3 p = (_TerrainEngineBendTree * vec4(_glesVertex.xyz * _Scale.xyz, 0.0)).xyz;
  vec3 n = _SquashPlaneNormal.xyz;
  vec3 onPlane = p - n * (dot(p, n) + _SquashPlaneNormal.w);
  gl_Position = glstate_matrix_mvp * vec4(mix(onPlane, p, _SquashAmount), 1.0);
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp float _Cutoff;
void main() {
  lowp vec4 color = texture2D(_MainTex, v_uv) * _Color;
  if (color.a < _Cutoff)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
}
#endif
"
        }
      }
    }
  }
  // Devices without programs draw the mesh unbent, in the tint.
  SubShader {
    Tags { "BillboardShader" = "Hidden/Nature/Soft Occlusion Imposter" "RenderType" = "Opaque" }
    Pass {
      Lighting Off
      Cull Off
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
