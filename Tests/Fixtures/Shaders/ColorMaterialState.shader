Shader "Corpus/ColorMaterial" {
  SubShader {
    Pass { ColorMaterial Emission Lighting On }
    Pass { ColorMaterial AmbientAndDiffuse SeparateSpecular On }
  }
}
