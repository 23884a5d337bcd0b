using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // The global shader state and property blocks as scripts use them.
    public static class ShaderScenarios
    {
        public static int PropertyID(string name)
        {
            return Shader.PropertyToID(name);
        }

        public static void SetGlobals(string name, float value)
        {
            Shader.SetGlobalFloat(name, value);
            Shader.SetGlobalColor(name + "Color", new Color(0.25f, 0.5f, 0.75f, 1f));
            Shader.SetGlobalVector(name + "Vector", new Vector4(1f, 2f, 3f, 4f));
            Matrix4x4 matrix = Matrix4x4.identity;
            matrix[0, 3] = value;
            Shader.SetGlobalMatrix(name + "Matrix", matrix);
        }

        public static void SetKeyword(string keyword, bool enable)
        {
            if (enable)
                Shader.EnableKeyword(keyword);
            else
                Shader.DisableKeyword(keyword);
        }

        public static void SetTexGen(string name, int mode)
        {
            Shader.SetGlobalTexGenMode(name, (TexGenMode)mode);
        }

        public static void SetTextureMatrixName(string texture, string matrix)
        {
            Shader.SetGlobalTextureMatrixName(texture, matrix);
        }

        // One record of every shape, the float's name twice.
        public static MaterialPropertyBlock FilledBlock()
        {
            MaterialPropertyBlock block = new MaterialPropertyBlock();
            block.AddFloat("_Glow", 1f);
            block.AddFloat("_Glow", 2f);
            block.AddVector("_Wind", new Vector4(1f, 2f, 3f, 4f));
            block.AddColor(Shader.PropertyToID("_Tint"), new Color(0.5f, 0.25f, 0.125f, 1f));
            Matrix4x4 matrix = Matrix4x4.identity;
            matrix[1, 3] = 7f;
            block.AddMatrix("_Frame", matrix);
            return block;
        }

        public static void ClearBlock(MaterialPropertyBlock block)
        {
            block.Clear();
        }

        // "added", or "<exception type>|<message>".
        public static string AddToBlock(MaterialPropertyBlock block)
        {
            try
            {
                block.AddColor("_Tint", Color.white);
                return "added";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }
    }
}
