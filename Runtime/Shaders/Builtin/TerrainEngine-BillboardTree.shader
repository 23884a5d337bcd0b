// Distant terrain trees: each quad's four corners sit at the tree's
// position and are spread across the imposter camera's right and up axes by
// their second texture coordinates; the first ones pick the tree's strip of
// the imposter texture, whose cleared background is cut away.
Shader "Hidden/TerrainEngine/BillboardTree" {
  Properties {
    _MainTex ("Imposter", 2D) = "white" {}
  }
  SubShader {
    Tags { "Queue" = "AlphaTest" "RenderType" = "TreeBillboard" }
    Pass {
      Cull Off
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "color" Color
          Bind "texcoord" TexCoord0
          Bind "texcoord1" TexCoord1
          Matrix 0 [glstate_matrix_mvp]
          Vector 4 [_TreeBillboardCameraRight]
          Vector 5 [_TreeBillboardCameraUp]
          Vector 6 [_TreeBillboardCameraFront]
          Vector 7 [_TreeBillboardCameraPos]
          Vector 8 [_TreeBillboardDistances]
          SetTexture 0 [_MainTex] 2D
"!!GLES
varying highp vec2 v_uv;
varying lowp vec4 v_color;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
void main() {
  vec3 position = _glesVertex.xyz;
  vec3 toCamera = position - _TreeBillboardCameraPos.xyz;
  // Trees past the tree distance collapse to nothing.
  float inside = dot(toCamera.xz, toCamera.xz) > _TreeBillboardDistances.x ? 0.0 : 1.0;
  position += (_TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y) * inside;
  gl_Position = glstate_matrix_mvp * vec4(position, 1.0);
  v_uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
  v_color = _glesColor;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() {
  lowp vec4 color = texture2D(_MainTex, v_uv);
  if (color.a < 0.5)
    discard;
  gl_FragColor = vec4(color.rgb * v_color.rgb, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
