#include "Tools/ContentBuilder/TerrainObjectBuilders.h"

// The splat shaders the terrain's patch materials are made from: four layers
// a pass, blended by the control map's channels; later passes add theirs.
// Devices without programs fall back to the base map through "Diffuse".
// The layers are lit per vertex as "Diffuse" lights the distant base map
// (ambient plus Lambert of the directional vertex lights, doubled), so near
// and far ground meet without a seam.
namespace
{
#define ZORVO_SPLAT_PROGRAM                                                                                 \
    "      Program \"vp\" {\n"                                                                              \
    "        SubProgram \"gles \" {\n"                                                                      \
    "          Bind \"vertex\" Vertex\n"                                                                    \
    "          Bind \"normal\" Normal\n"                                                                    \
    "          Bind \"texcoord\" TexCoord0\n"                                                               \
    "          Matrix 0 [glstate_matrix_mvp]\n"                                                             \
    "          Vector 4 [_Splat0_ST]\n"                                                                     \
    "          Vector 5 [_Splat1_ST]\n"                                                                     \
    "          Vector 6 [_Splat2_ST]\n"                                                                     \
    "          Vector 7 [_Splat3_ST]\n"                                                                     \
    "          SetTexture 0 [_Control] 2D\n"                                                                \
    "          SetTexture 1 [_Splat0] 2D\n"                                                                 \
    "          SetTexture 2 [_Splat1] 2D\n"                                                                 \
    "          SetTexture 3 [_Splat2] 2D\n"                                                                 \
    "          SetTexture 4 [_Splat3] 2D\n"                                                                 \
    "\"!!GLES\n"                                                                                            \
    "varying highp vec2 v_control;\n"                                                                       \
    "varying highp vec4 v_splat01;\n"                                                                       \
    "varying highp vec4 v_splat23;\n"                                                                       \
    "varying lowp vec3 v_light;\n"                                                                          \
    "#ifdef VERTEX\n"                                                                                       \
    "attribute vec4 _glesVertex;\n"                                                                         \
    "attribute vec3 _glesNormal;\n"                                                                         \
    "uniform highp mat4 glstate_matrix_invtrans_modelview0;\n"                                              \
    "uniform lowp vec4 glstate_lightmodel_ambient;\n"                                                       \
    "uniform lowp vec4 glstate_light0_diffuse, glstate_light1_diffuse;\n"                                   \
    "uniform lowp vec4 glstate_light2_diffuse, glstate_light3_diffuse;\n"                                   \
    "uniform highp vec4 glstate_light0_position, glstate_light1_position;\n"                                \
    "uniform highp vec4 glstate_light2_position, glstate_light3_position;\n"                                \
    "vec3 DirectionalLight(vec3 n, vec4 colour, vec4 position) {\n"                                         \
    "  return position.w == 0.0 ? clamp(max(dot(n, position.xyz), 0.0) * colour.rgb, 0.0, 1.0) : vec3(0.0);\n" \
    "}\n"                                                                                                  \
    "attribute vec4 _glesMultiTexCoord0;\n"                                                                 \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                              \
    "uniform highp vec4 _Splat0_ST;\n"                                                                      \
    "uniform highp vec4 _Splat1_ST;\n"                                                                      \
    "uniform highp vec4 _Splat2_ST;\n"                                                                      \
    "uniform highp vec4 _Splat3_ST;\n"                                                                      \
    "void main() {\n"                                                                                       \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                   \
    "  vec2 uv = _glesMultiTexCoord0.xy;\n"                                                                 \
    "  v_control = uv;\n"                                                                                   \
    "  v_splat01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);\n"         \
    "  v_splat23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);\n"         \
    "  vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);\n"            \
    "  v_light = glstate_lightmodel_ambient.rgb + DirectionalLight(n, glstate_light0_diffuse, glstate_light0_position)\n" \
    "    + DirectionalLight(n, glstate_light1_diffuse, glstate_light1_position)\n"                          \
    "    + DirectionalLight(n, glstate_light2_diffuse, glstate_light2_position)\n"                          \
    "    + DirectionalLight(n, glstate_light3_diffuse, glstate_light3_position);\n"                         \
    "}\n"                                                                                                   \
    "#endif\n"                                                                                              \
    "#ifdef FRAGMENT\n"                                                                                     \
    "uniform sampler2D _Control;\n"                                                                         \
    "uniform sampler2D _Splat0;\n"                                                                          \
    "uniform sampler2D _Splat1;\n"                                                                          \
    "uniform sampler2D _Splat2;\n"                                                                          \
    "uniform sampler2D _Splat3;\n"                                                                          \
    "void main() {\n"                                                                                       \
    "  lowp vec4 weights = texture2D(_Control, v_control);\n"                                               \
    "  lowp vec4 color = weights.r * texture2D(_Splat0, v_splat01.xy);\n"                                   \
    "  color += weights.g * texture2D(_Splat1, v_splat01.zw);\n"                                            \
    "  color += weights.b * texture2D(_Splat2, v_splat23.xy);\n"                                            \
    "  color += weights.a * texture2D(_Splat3, v_splat23.zw);\n"                                            \
    "  gl_FragColor = vec4(color.rgb * v_light * 2.0, 1.0);\n"                                                              \
    "}\n"                                                                                                   \
    "#endif\n"                                                                                              \
    "\"\n"                                                                                                  \
    "        }\n"                                                                                           \
    "      }\n"

#define ZORVO_SPLAT_PROPERTIES                                                                              \
    "  Properties {\n"                                                                                      \
    "    _Control (\"Control (RGBA)\", 2D) = \"black\" {}\n"                                                \
    "    _Splat0 (\"Layer 0 (R)\", 2D) = \"white\" {}\n"                                                    \
    "    _Splat1 (\"Layer 1 (G)\", 2D) = \"white\" {}\n"                                                    \
    "    _Splat2 (\"Layer 2 (B)\", 2D) = \"white\" {}\n"                                                    \
    "    _Splat3 (\"Layer 3 (A)\", 2D) = \"white\" {}\n"                                                    \
    "    _MainTex (\"Base map\", 2D) = \"white\" {}\n"                                                      \
    "  }\n"

const char kFirstPass[] =
    "// The first four splat layers, drawn over the depth of the patch.\n"
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\" {\n" ZORVO_SPLAT_PROPERTIES
    "  SubShader {\n"
    "    Tags { \"SplatCount\" = \"4\" \"Queue\" = \"Geometry-100\" \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"Vertex\" }\n" ZORVO_SPLAT_PROGRAM
    "    }\n"
    "  }\n"
    "  Fallback \"Diffuse\"\n"
    "}\n";

const char kAddPass[] =
    "// Four more splat layers, added onto the first pass's colour.\n"
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" {\n" ZORVO_SPLAT_PROPERTIES
    "  SubShader {\n"
    "    Tags { \"SplatCount\" = \"4\" \"Queue\" = \"Geometry-99\" \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"Vertex\" }\n"
    "      ZWrite Off ZTest LEqual Blend One One\n" ZORVO_SPLAT_PROGRAM
    "    }\n"
    "  }\n"
    "  Fallback Off\n"
    "}\n";

#undef ZORVO_SPLAT_PROGRAM
#undef ZORVO_SPLAT_PROPERTIES
}

const TerrainShaderSource kTerrainShaderSources[] = {
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", kFirstPass},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", kAddPass},
    {"Nature/Soft Occlusion", kSoftOcclusionTree},
    {"Hidden/Nature/Soft Occlusion Imposter", kSoftOcclusionImposter},
    {"Hidden/TerrainEngine/BillboardTree", kBillboardTree},
};
const size_t kTerrainShaderSourceCount = sizeof(kTerrainShaderSources) / sizeof(kTerrainShaderSources[0]);
