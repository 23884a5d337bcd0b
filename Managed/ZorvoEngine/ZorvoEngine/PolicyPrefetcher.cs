using System;
using System.Reflection;
using System.Security;

namespace ZorvoEngine
{
    // Asks for a host's socket access policy before sockets are opened to it.
    // The request itself lives in a separate assembly, found by name.
    public sealed class PolicyPrefetcher
    {
        private const string PolicyTypeName = "ZorvoEngine.SocketPolicy.PolicyClient";
        private const string PolicyAssemblyName = "ZorvoSocketPolicy";
        private const string PrefetchMethodName = "PrefetchSocketPolicy";
        private const int DefaultTimeout = 3000;

        public static bool Prefetch(string host, int port)
        {
            return Prefetch(host, port, DefaultTimeout);
        }

        public static bool Prefetch(string host, int port, int timeout)
        {
            MethodInfo method = FindPolicyMethod(PrefetchMethodName);
            return (bool)method.Invoke(null, new object[] { host, port, timeout });
        }

        public static MethodInfo FindPolicyMethod(string name)
        {
            Type type = TypeLoader.FindType(PolicyTypeName, PolicyAssemblyName);
            if (type == null)
                throw new SecurityException("The socket policy assembly is not available.");
            MethodInfo method = type.GetMethod(name, BindingFlags.Public | BindingFlags.Static | BindingFlags.Instance);
            if (method == null)
                throw new SecurityException("The socket policy has no method " + name);
            return method;
        }
    }
}
