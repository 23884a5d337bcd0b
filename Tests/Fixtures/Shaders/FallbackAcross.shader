// Nothing of its own runs (a program kind these devices lack), so it draws
// with the sub-shaders of the shader it falls back to, found by name in
// another file.
Shader "Corpus/FallbackAcross" {
  SubShader {
    Pass { Program "vp" { SubProgram { "!!ARBvp1.0 END" } } }
  }
  Fallback "Test/VertexLitTextured"
}
