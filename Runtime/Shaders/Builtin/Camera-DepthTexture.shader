// Renders the depth of opaque objects into the camera's depth texture; only
// the depth buffer is kept, so the colour written does not matter.
Shader "Hidden/Camera-DepthTexture" {
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Fog { Mode Off }
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.0); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
