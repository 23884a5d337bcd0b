Shader "Corpus/Duplicate" {
  SubShader {
    Pass {
      Program "vp" { SubProgram { "first" } }
      Program "vp" { SubProgram { "second" } }
    }
  }
}
