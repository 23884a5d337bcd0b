// A queue name nobody knows is reported and taken as the geometry queue;
// an offset follows a known name.
Shader "Corpus/BadQueue" {
  SubShader {
    Tags { "Queue" = "Nowhere" }
    Pass { }
  }
  SubShader {
    Tags { "Queue" = "Overlay-5" }
    Pass { }
  }
}
