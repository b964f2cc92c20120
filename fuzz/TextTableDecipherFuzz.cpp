// Enciphered text tables (the built ones are the seeds) through texttable's decipher, under the key
// of config/settings.json. Padding is checked strictly, so whatever deciphers enciphers back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TextTableSource.h"
#include "engine/Log.h"

namespace {
std::string gKey;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    std::string error;
    if (!TextTableSource::ReadKey(std::string(TQ_SOURCE_DIR) + "/config/settings.json", gKey, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> cipher(data, data + size);
    std::string plain;
    if (!TextTableSource::Decipher(cipher, gKey, plain, nullptr)) return 0;
    std::vector<uint8_t> again;
    if (!TextTableSource::Encipher(plain, gKey, again, nullptr) || again != cipher) {
        std::fprintf(stderr, "a deciphered table does not encipher back to its bytes\n");
        std::abort();
    }
    return 0;
}
