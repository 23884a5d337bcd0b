// Two variants of one GLSL program chosen by keywords; the ES 1.1 device
// runs none and falls back to the fixed-function sub-shader.
Shader "Corpus/Keywords" {
  Properties { _Color ("Color", Color) = (1, 0.5, 0, 1) }
  SubShader {
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" {
        SubProgram "gles " {
          Keywords { "DIRECTIONAL" }
          Bind "vertex" Vertex
          Matrix 0 [glstate_matrix_mvp]
          Vector 4 [_Color]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
"
        }
        SubProgram "gles " {
          Keywords { "POINT" }
          Bind "vertex" Vertex
          Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
"
        }
      }
    }
  }
  SubShader {
    Pass { Color [_Color] }
  }
}
