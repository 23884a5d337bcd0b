using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class AsyncOperationScenarios
    {
        public static string Describe(AsyncOperation operation)
        {
            return string.Format("done={0} progress={1} priority={2}", operation.isDone, operation.progress,
                                 operation.priority);
        }

        public static void SetPriority(AsyncOperation operation, int priority)
        {
            operation.priority = priority;
        }

        public static string MadeByScript()
        {
            AsyncOperation operation = new AsyncOperation();
            operation.priority = 5;
            return Describe(operation);
        }

        public static string MemberOfNull()
        {
            AsyncOperation operation = null;
            try
            {
                return operation.isDone.ToString();
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }

        public static void CollectGarbage()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
        }
    }
}
