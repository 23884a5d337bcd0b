Shader "Corpus/Comparison" {
  SubShader {
    Pass { ZTEST lequal AlphaTest Greater 0.5 }
    Pass { ztest Always AlphaTest GEqual [_Cutoff] }
    Pass { ZTest True AlphaTest False }
    Pass { ZTest Off AlphaTest Never -1 }
  }
}
