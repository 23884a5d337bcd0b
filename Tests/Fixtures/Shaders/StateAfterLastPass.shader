Shader "Corpus/StateAfterPass" {
  SubShader {
    Pass { }
    Lighting On
  }
}
