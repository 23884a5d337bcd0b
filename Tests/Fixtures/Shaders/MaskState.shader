Shader "Corpus/Mask" {
  SubShader {
    Pass { ColorMask RGB }
    Pass { ColorMask 0 }
    Pass { colormask a }
    Pass { ColorMask Off }
    Pass { ColorMask BGRA }
  }
}
