Shader "Corpus/BadProgram" {
  SubShader {
    Pass {
      Program "gp" {
        SubProgram { "!!GLES" }
      }
    }
  }
}
