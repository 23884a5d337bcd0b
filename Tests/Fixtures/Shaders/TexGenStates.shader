// The texture-coordinate generation modes, a texture matrix and a bias.
Shader "Corpus/TexGen" {
  Properties {
    _Cube ("Reflection", Cube) = "" { TexGen CubeReflect }
    _Sphere ("Sphere", 2D) = "gray" { TexGen SphereMap }
    _Eye ("Eye", 2D) = "white" { TexGen EyeLinear }
    _Object ("Object", 2D) = "black" { TexGen ObjectLinear }
    _Normal ("Normal", Cube) = "" { TexGen CubeNormal }
  }
  SubShader {
    Pass {
      SetTexture [_Cube] { combine texture }
      SetTexture [_Sphere] { combine texture * previous }
      SetTexture [_Eye] { combine texture + previous }
      SetTexture [_Object] { combine texture lerp (previous) previous }
      SetTexture [_Normal] { combine texture dot3 previous }
    }
  }
}
