#include "ZEDI/Platform/KitCrypto.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <nettle/des.h>

#include <cstring>

namespace {

constexpr int32_t kEncrypt = 1;

bool PaddingIsValid(const uint8_t* block, size_t& padding)
{
    padding = block[DES_BLOCK_SIZE - 1];
    if (padding == 0 || padding > DES_BLOCK_SIZE) {
        return false;
    }
    for (size_t i = DES_BLOCK_SIZE - padding; i < DES_BLOCK_SIZE; ++i) {
        if (block[i] != padding) {
            return false;
        }
    }
    return true;
}

}  // namespace

uint8_t* KitDesEcb(const void* input, size_t inputLength, const void* key, size_t keyLength, int32_t mode,
                   size_t* outputLength)
{
    if (outputLength == nullptr || inputLength == 0 || keyLength == 0 || input == nullptr || key == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    const bool encrypt = mode == kEncrypt;
    // Encryption always adds a padding block part, so its output is longer
    // than the input.
    const size_t padding = encrypt ? DES_BLOCK_SIZE - inputLength % DES_BLOCK_SIZE : 0;
    if (inputLength > SIZE_MAX - padding) {
        return nullptr;
    }
    auto* output = static_cast<uint8_t*>(KitSystemMalloc(inputLength + padding));
    if (output == nullptr) {
        return nullptr;
    }
    if (keyLength != DES_KEY_SIZE || (!encrypt && inputLength % DES_BLOCK_SIZE != 0)) {
        KitSystemFree(output);
        return nullptr;
    }
    des_ctx context;
    // Weak keys are accepted as the platform cipher accepts them.
    des_set_key(&context, static_cast<const uint8_t*>(key));
    const auto* source = static_cast<const uint8_t*>(input);
    if (encrypt) {
        std::memcpy(output, source, inputLength);
        std::memset(output + inputLength, int(padding), padding);
        des_encrypt(&context, inputLength + padding, output, output);
        *outputLength = inputLength + padding;
        return output;
    }
    des_decrypt(&context, inputLength, output, source);
    size_t removed = 0;
    if (!PaddingIsValid(output + inputLength - DES_BLOCK_SIZE, removed)) {
        KitSystemFree(output);
        return nullptr;
    }
    *outputLength = inputLength - removed;
    return output;
}
