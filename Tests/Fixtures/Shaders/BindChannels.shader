Shader "Corpus/Channels" {
  SubShader {
    BindChannels { Bind "Vertex", vertex Bind "normal", normal }
    Pass {
      BindChannels { Bind "texcoord", texcoord0 Bind "texcoord1", TexCoord1 Bind "tangent", ATTR2 Bind "color", Color }
    }
  }
}
