// A comment /* not a block */
/* outer /* nested */
   still comment */
Shader "Corpus/Directives" {
#warning check the lines
  SubShader {
#LINE 100
    Pass { ZTest LEqual Lighting Off }
    Pass { Cull Back }
  }
#error stop here
}
