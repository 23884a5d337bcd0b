namespace ZorvoEngine
{
    // The base of every texture asset; materials and the global shader
    // properties bind textures through it.
    public class Texture : Object
    {
        protected Texture()
        {
        }
    }
}
