Shader "Corpus/Blending" {
  SubShader {
    Pass { Blend One One }
    Pass { Blend SrcAlpha One, Zero One BlendOp Max }
    Pass { Blend DstColor Zero Blend Off Offset -1, -1 }
    Pass { Blend ConstantColor OneMinusConstantColor BlendOp Add, RevSub }
    Pass { Cull Front Offset 0.5, 2 }
  }
}
