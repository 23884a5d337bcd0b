using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // Materials and shaders as scripts use them; the host checks the engine side.
    public static class MaterialScenarios
    {
        static string Describe(Exception e)
        {
            return e.GetType().FullName + "|" + e.Message;
        }

        public static Material FromShader(Shader shader)
        {
            return new Material(shader);
        }

        public static Material FromText(string text)
        {
            return new Material(text);
        }

        public static Material FromMaterial(Material source)
        {
            return new Material(source);
        }

        // "bound", or the exception the constructor raised.
        public static string FromNullShader()
        {
            try
            {
                new Material((Shader)null);
                return "bound";
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        // The pass count, or what asking for it raised.
        public static string PassCountOf(Material material)
        {
            try
            {
                return "passes " + material.passCount;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        // The main colour, a vector, a float, a matrix and the main
        // texture's placement written, then each read back, then reads of
        // names the material does not have.
        public static float[] WriteAndRead(Material material)
        {
            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            material.SetVector("_Tint", new Vector4(1f, 2f, 3f, 4f));
            material.SetFloat("_Cut", 0.125f);
            Matrix4x4 matrix = Matrix4x4.identity;
            matrix[0, 3] = 9f;
            material.SetMatrix("_Frame", matrix);
            material.mainTextureOffset = new Vector2(0.5f, 0.25f);
            material.mainTextureScale = new Vector2(2f, 3f);

            Color color = material.color;
            Color tint = material.GetColor("_Tint");
            Vector4 vector = material.GetVector("_Tint");
            Matrix4x4 frame = material.GetMatrix("_Frame");
            Vector2 offset = material.mainTextureOffset;
            Vector2 scale = material.mainTextureScale;
            Color absentColor = material.GetColor("_Absent");
            Matrix4x4 absentMatrix = material.GetMatrix("_Absent");
            Vector2 absentOffset = material.GetTextureOffset("_Absent");
            Vector2 absentScale = material.GetTextureScale("_Absent");
            return new float[] {
                color.r, color.g, color.b, color.a,
                tint.r, tint.g, tint.b, tint.a,
                vector.x, vector.y, vector.z, vector.w,
                material.GetFloat("_Cut"), frame[0, 3], frame[3, 0],
                offset.x, offset.y, scale.x, scale.y,
                absentColor.r, absentColor.g, absentColor.b, absentColor.a,
                material.GetFloat("_Absent"), absentMatrix[0, 0], absentMatrix[0, 3],
                absentOffset.x, absentOffset.y, absentScale.x, absentScale.y,
                material.HasProperty("_Cut") ? 1f : 0f, material.HasProperty("_Absent") ? 1f : 0f
            };
        }

        // "same" when the main texture reads back as the texture set; then
        // whether clearing it reads back as null.
        public static string SwapTexture(Material material, Texture texture)
        {
            material.mainTexture = texture;
            string first = material.mainTexture == texture ? "same" : "other";
            material.mainTexture = null;
            return first + (material.mainTexture == null ? " cleared" : " kept") +
                (material.GetTexture("_Absent") == null ? " absent-null" : " absent-set");
        }

        public static int[] Queues(Material material, int queue, Shader next)
        {
            int before = material.renderQueue;
            material.renderQueue = queue;
            int set = material.renderQueue;
            material.shader = next;
            return new int[] { before, set, material.renderQueue };
        }

        public static bool SetPass(Material material, int pass)
        {
            return material.SetPass(pass);
        }

        // The tag searched in the current sub-shader, then in all, then with a default.
        public static string Tags(Material material, string tag)
        {
            string current = material.GetTag(tag, false);
            string all = material.GetTag(tag, true);
            string fallback = material.GetTag(tag, false, "none");
            return (current == null ? "null" : "'" + current + "'") + " '" + all + "' '" + fallback + "'";
        }

        // Empty when the blend raised NullReferenceException.
        public static float[] Lerp(Material target, Material start, Material end, float t)
        {
            try
            {
                target.Lerp(start, end, t);
            }
            catch (NullReferenceException)
            {
                return new float[0];
            }
            Color color = target.GetColor("_Color");
            return new float[] { target.GetFloat("_Cut"), color.r, color.g, color.b, color.a, target.GetFloat("_OnlyEnd") };
        }

        // "copied" or the exception copying raised.
        public static string CopyFrom(Material target, Material source)
        {
            try
            {
                target.CopyPropertiesFromMaterial(source);
                return "copied";
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static Shader ShaderOf(Material material)
        {
            return material.shader;
        }

        public static void SetShader(Material material, Shader shader)
        {
            material.shader = shader;
        }

        public static Shader Find(string name)
        {
            return Shader.Find(name);
        }

        public static int[] ShaderFacts(Shader shader, int lod)
        {
            int supported = shader.isSupported ? 1 : 0;
            int lodBefore = shader.maximumLOD;
            shader.maximumLOD = lod;
            return new int[] { supported, shader.renderQueue, lodBefore, shader.maximumLOD };
        }

        public static int GlobalLOD(int lod)
        {
            Shader.globalMaximumLOD = lod;
            return Shader.globalMaximumLOD;
        }

        // "set" or the exception binding the texture raised.
        public static string SetGlobalTexture(string name, Texture texture)
        {
            try
            {
                Shader.SetGlobalTexture(name, texture);
                return "set";
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }
    }
}
