// Renders opaque objects into the camera's depth-normals texture: the view
// space normal projected into rg, the linear 0..1 depth split over ba as two
// 8-bit parts so it keeps its precision in an ARGB32 texture.
Shader "Hidden/Camera-DepthNormalTexture" {
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Fog { Mode Off }
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "normal" Normal
          Matrix 0 [glstate_matrix_mvp]
          Matrix 4 [glstate_matrix_modelview0]
          Matrix 8 [glstate_matrix_invtrans_modelview0]
          Vector 12 [_ProjectionParams]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NormalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NormalDepth.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
  xlv_NormalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NormalDepth;
void main() {
  highp vec3 n = normalize(xlv_NormalDepth.xyz);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(xlv_NormalDepth.w * vec2(1.0, 255.0));
  depth.x -= depth.y / 255.0;
  gl_FragColor = vec4(normal, depth);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
