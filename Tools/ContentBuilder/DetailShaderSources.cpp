#include "Tools/ContentBuilder/TerrainObjectBuilders.h"

// The detail shaders the detail renderer's materials are made from. All three
// fade out towards the detail distance and cut out the texture's clear parts;
// billboards spread their foot-point vertices along the camera's axes by the
// corner offsets in the tangents, and waving grass sways its tops (vertex
// alpha) with the wave time.
namespace
{
#define ZORVO_DETAIL_SHADER(NAME, QUEUE, DEFINES)                                                           \
    "Shader \"" NAME "\" {\n"                                                                               \
    "  Properties {\n"                                                                                      \
    "    _MainTex (\"Detail atlas\", 2D) = \"white\" {}\n"                                                  \
    "    _Cutoff (\"Alpha cut-off\", Float) = 0.375\n"                                                      \
    "  }\n"                                                                                                 \
    "  SubShader {\n"                                                                                       \
    "    Tags { \"Queue\" = \"" QUEUE "\" \"RenderType\" = \"Grass\" }\n"                                   \
    "    Pass {\n"                                                                                          \
    "      Cull Off\n"                                                                                      \
    "      Program \"vp\" {\n"                                                                              \
    "        SubProgram \"gles \" {\n"                                                                      \
    "          Bind \"vertex\" Vertex\n"                                                                    \
    "          Bind \"color\" Color\n"                                                                      \
    "          Bind \"texcoord\" TexCoord0\n"                                                               \
    "          Bind \"tangent\" TexCoord2\n"                                                                \
    "          Matrix 0 [glstate_matrix_mvp]\n"                                                             \
    "          Vector 4 [_WaveAndDistance]\n"                                                               \
    "          Vector 5 [_CameraPosition]\n"                                                                \
    "          Vector 6 [_CameraRight]\n"                                                                   \
    "          Vector 7 [_CameraUp]\n"                                                                      \
    "          Float 8 [_Cutoff]\n"                                                                         \
    "          SetTexture 0 [_MainTex] 2D\n"                                                                \
    "\"!!GLES\n" DEFINES                                                                                    \
    "varying lowp vec4 v_color;\n"                                                                          \
    "varying mediump vec2 v_uv;\n"                                                                          \
    "#ifdef VERTEX\n"                                                                                       \
    "attribute vec4 _glesVertex;\n"                                                                         \
    "attribute vec4 _glesColor;\n"                                                                          \
    "attribute vec4 _glesMultiTexCoord0;\n"                                                                 \
    "#ifdef BILLBOARD\n"                                                                                    \
    "attribute vec4 _glesTANGENT;\n"                                                                        \
    "#endif\n"                                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                              \
    "uniform highp vec4 _WaveAndDistance;\n"                                                                \
    "uniform highp vec4 _CameraPosition;\n"                                                                 \
    "uniform highp vec4 _CameraRight;\n"                                                                    \
    "uniform highp vec4 _CameraUp;\n"                                                                       \
    "void main() {\n"                                                                                       \
    "  vec4 position = _glesVertex;\n"                                                                      \
    "#ifdef BILLBOARD\n"                                                                                    \
    "  position.xyz += _glesTANGENT.x * _CameraRight.xyz + _glesTANGENT.y * _CameraUp.xyz;\n"               \
    "#endif\n"                                                                                              \
    "  float phase = 6.2831853 * _WaveAndDistance.x + (position.x + position.z) * _WaveAndDistance.y;\n"    \
    "  float sway = sin(phase) * _WaveAndDistance.z * _glesColor.a * 0.1;\n"                                \
    "  position.x += sway;\n"                                                                               \
    "  position.z += 0.5 * sway;\n"                                                                         \
    "  vec3 offset = position.xyz - _CameraPosition.xyz;\n"                                                 \
    "  float fade = clamp(2.0 * (_WaveAndDistance.w - dot(offset, offset)) * _CameraPosition.w, 0.0, 1.0);\n" \
    "  v_color = vec4(_glesColor.rgb, fade);\n"                                                             \
    "  v_uv = _glesMultiTexCoord0.xy;\n"                                                                    \
    "  gl_Position = glstate_matrix_mvp * position;\n"                                                      \
    "}\n"                                                                                                   \
    "#endif\n"                                                                                              \
    "#ifdef FRAGMENT\n"                                                                                     \
    "uniform sampler2D _MainTex;\n"                                                                         \
    "uniform lowp float _Cutoff;\n"                                                                         \
    "void main() {\n"                                                                                       \
    "  lowp vec4 texel = texture2D(_MainTex, v_uv);\n"                                                      \
    "  lowp float alpha = texel.a * v_color.a;\n"                                                           \
    "  if (alpha < _Cutoff) discard;\n"                                                                     \
    "  gl_FragColor = vec4(texel.rgb * v_color.rgb, 1.0);\n"                                                \
    "}\n"                                                                                                   \
    "#endif\n"                                                                                              \
    "\"\n"                                                                                                  \
    "        }\n"                                                                                           \
    "      }\n"                                                                                             \
    "    }\n"                                                                                               \
    "  }\n"                                                                                                 \
    "  Fallback Off\n"                                                                                      \
    "}\n"

const char kBillboardWaving[] = ZORVO_DETAIL_SHADER("Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                                    "Geometry+200", "#define BILLBOARD 1\n");
const char kVertexlit[] = ZORVO_DETAIL_SHADER("Hidden/TerrainEngine/Details/Vertexlit", "Geometry+200", "");
const char kWaving[] = ZORVO_DETAIL_SHADER("Hidden/TerrainEngine/Details/WavingDoublePass", "Geometry+200", "");

#undef ZORVO_DETAIL_SHADER
}

const TerrainShaderSource kDetailShaderSources[] = {
    {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass", kBillboardWaving},
    {"Hidden/TerrainEngine/Details/Vertexlit", kVertexlit},
    {"Hidden/TerrainEngine/Details/WavingDoublePass", kWaving},
};
const size_t kDetailShaderSourceCount = sizeof(kDetailShaderSources) / sizeof(kDetailShaderSources[0]);
