#include "Tools/ContentBuilder/TerrainObjectBuilders.h"

// The shaders of the terrain's trees: the tree material shader, the one its
// "BillboardShader" tag names for the imposter images, and the one the
// distant billboards are drawn with.

// The tinted texture both tree shaders draw.
#define ZORVO_TREE_TEXTURE_PROPERTIES                                                                       \
    "    _Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"                                                    \
    "    _MainTex (\"Base (RGB) Alpha (A)\", 2D) = \"white\" {}\n"

// Both tree shaders' vertex programs place and light the mesh through the bend matrix.
#define ZORVO_TREE_PROGRAM_HEAD                                                                             \
    "    Pass {\n"                                                                                         \
    "      Cull Off\n"                                                                                     \
    "      Program \"vp\" {\n"                                                                             \
    "        SubProgram \"gles \" {\n"                                                                     \
    "          Bind \"vertex\" Vertex\n"                                                                   \
    "          Bind \"normal\" Normal\n"                                                                   \
    "          Bind \"texcoord\" TexCoord0\n"                                                              \
    "          Matrix 0 [glstate_matrix_mvp]\n"                                                            \
    "          Matrix 4 [_TerrainEngineBendTree]\n"

// The light both tree shaders' vertex programs give a bent normal: the
// ambient light and, Lambert, each of the terrain's four directional lights
// (unused slots are black).
#define ZORVO_TREE_LIGHTING                                                                                 \
    "attribute vec3 _glesNormal;\n"                                                                        \
    "uniform lowp vec4 glstate_lightmodel_ambient;\n"                                                      \
    "uniform highp vec4 _TerrainTreeLightDirections0, _TerrainTreeLightDirections1;\n"                     \
    "uniform highp vec4 _TerrainTreeLightDirections2, _TerrainTreeLightDirections3;\n"                     \
    "uniform lowp vec4 _TerrainTreeLightColors0, _TerrainTreeLightColors1;\n"                              \
    "uniform lowp vec4 _TerrainTreeLightColors2, _TerrainTreeLightColors3;\n"                              \
    "vec3 TreeLight(vec3 n) {\n"                                                                           \
    "  return glstate_lightmodel_ambient.rgb\n"                                                            \
    "    + _TerrainTreeLightColors0.rgb * max(dot(n, _TerrainTreeLightDirections0.xyz), 0.0)\n"            \
    "    + _TerrainTreeLightColors1.rgb * max(dot(n, _TerrainTreeLightDirections1.xyz), 0.0)\n"            \
    "    + _TerrainTreeLightColors2.rgb * max(dot(n, _TerrainTreeLightDirections2.xyz), 0.0)\n"            \
    "    + _TerrainTreeLightColors3.rgb * max(dot(n, _TerrainTreeLightDirections3.xyz), 0.0);\n"           \
    "}\n"

extern const char kSoftOcclusionTree[] = R"tree(// Terrain trees: the mesh scaled, bent by the wind matrix and squashed
// towards a card across the camera as it fades into its billboard, lit by the
// terrain's directional lights; the texture tinted by the tree's colour, cut
// out below the alpha cut-off.
// Its imposter images are drawn with the shader the "BillboardShader" tag names.
Shader "Nature/Soft Occlusion" {
  Properties {
)tree" ZORVO_TREE_TEXTURE_PROPERTIES R"tree(    _Cutoff ("Alpha cut-off", Range(0, 1)) = 0.5
  }
  SubShader {
    Tags { "BillboardShader" = "Hidden/Nature/Soft Occlusion Imposter" "RenderType" = "Opaque" }
)tree" ZORVO_TREE_PROGRAM_HEAD R"tree(          Vector 8 [_Scale]
          Vector 9 [_SquashPlaneNormal]
          Float 10 [_SquashAmount]
          Vector 11 [_Color]
          Float 12 [_Cutoff]
          SetTexture 0 [_MainTex] 2D
"!!GLES
varying highp vec2 v_uv;
varying lowp vec3 v_light;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
)tree" ZORVO_TREE_LIGHTING R"tree(void main() {
  vec3 p = (_TerrainEngineBendTree * vec4(_glesVertex.xyz * _Scale.xyz, 0.0)).xyz;
  vec3 n = _SquashPlaneNormal.xyz;
  vec3 onPlane = p - n * (dot(p, n) + _SquashPlaneNormal.w);
  gl_Position = glstate_matrix_mvp * vec4(mix(onPlane, p, _SquashAmount), 1.0);
  v_uv = _glesMultiTexCoord0.xy;
  // The tree's matrix is a translation: the bent normal of the scaled mesh is its world normal.
  v_light = TreeLight(normalize((_TerrainEngineBendTree * vec4(_glesNormal / _Scale.xyz, 0.0)).xyz));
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
  gl_FragColor = vec4(color.rgb * v_light, 1.0);
}
#endif
"
        }
      }
    }
  }
  // Devices without programs draw the mesh unbent, in the tint, lit by the scene's vertex lights.
  SubShader {
    Tags { "BillboardShader" = "Hidden/Nature/Soft Occlusion Imposter" "RenderType" = "Opaque" }
    Pass {
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      Cull Off
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback Off
}
)tree";

extern const char kSoftOcclusionImposter[] = R"tree(// A tree prototype drawn into its strip of the imposter texture, lit as the
// mesh trees are: the tinted texture with alpha 1 where the tree is, so that the billboards can
// cut out the strip's cleared background (alpha 0).
Shader "Hidden/Nature/Soft Occlusion Imposter" {
  Properties {
)tree" ZORVO_TREE_TEXTURE_PROPERTIES R"tree(    _HalfOverCutoff ("0.5 over the cut-off", Float) = 1
  }
  SubShader {
)tree" ZORVO_TREE_PROGRAM_HEAD R"tree(          Vector 8 [_Color]
          Float 9 [_HalfOverCutoff]
          SetTexture 0 [_MainTex] 2D
"!!GLES
varying highp vec2 v_uv;
varying lowp vec3 v_light;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
)tree" ZORVO_TREE_LIGHTING R"tree(void main() {
  gl_Position = glstate_matrix_mvp * vec4((_TerrainEngineBendTree * vec4(_glesVertex.xyz, 0.0)).xyz, 1.0);
  v_uv = _glesMultiTexCoord0.xy;
  v_light = TreeLight(normalize((_TerrainEngineBendTree * vec4(_glesNormal, 0.0)).xyz));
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
  gl_FragColor = vec4(color.rgb * v_light, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
)tree";

extern const char kBillboardTree[] = R"tree(// Distant terrain trees: each quad's four corners sit at the tree's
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
)tree";

#undef ZORVO_TREE_LIGHTING
#undef ZORVO_TREE_PROGRAM_HEAD
#undef ZORVO_TREE_TEXTURE_PROPERTIES
