// libFuzzer target: any text through the shader-language scanner and parser,
// and the listing of whatever parse tree comes back. The first byte picks the
// renderer the sub-programs are filtered for.

#include <cstddef>
#include <cstdint>

#include "External/vantrel/Library/ParsedShaderDump.h"
#include "External/vantrel/Library/ShaderParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int rendererType = size > 0 ? data[0] % 12 : 8;
    Vantrel::ShaderErrors errors;
    Vantrel::ParsedShader* shader =
        Vantrel::ParseShaderDriver(reinterpret_cast<const char*>(data), size, rendererType, errors);
    if (shader)
        Vantrel::DumpParsedShader(*shader);
    Vantrel::DestroyParsedShader(shader);
    return 0;
}
