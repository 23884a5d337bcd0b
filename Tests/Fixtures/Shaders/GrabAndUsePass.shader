Shader "Corpus/GrabUse" {
  SubShader {
    Tags { "Queue" = "Transparent+1" }
    GrabPass { }
    GrabPass { Name "refract" "_RefractTex" Tags { "LightMode" = "Always" } }
    UsePass "Corpus/Category/BASE"
    Pass { SetTexture [_RefractTex] { combine texture } }
  }
  Fallback "Corpus/GrabUse"
}
