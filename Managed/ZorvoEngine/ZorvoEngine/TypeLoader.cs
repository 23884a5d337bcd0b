using System;
using System.Reflection;
using System.Threading;

namespace ZorvoEngine
{
    // Finds a type in an assembly that is loaded only when asked for.
    public sealed class TypeLoader
    {
        // Null when the assembly or the type is missing.
        public static Type FindType(string typeName, string assemblyName)
        {
            try
            {
                Assembly assembly = Assembly.Load(assemblyName);
                return assembly != null ? assembly.GetType(typeName) : null;
            }
            catch (ThreadAbortException)
            {
                throw;
            }
            catch (Exception)
            {
                return null;
            }
        }
    }
}
