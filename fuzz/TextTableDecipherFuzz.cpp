// Enciphered text tables (the built ones are the seeds) through texttable's decipher, under the key
// of config/settings.json. Padding is checked strictly, so whatever deciphers enciphers back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TextTableSource.h"
#include "engine/Log.h"

namespace {
std::string gKey;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    std::string error;
    if (!TextTableSource::ReadKey(std::string(TQ_SOURCE_DIR) + "/config/settings.json", gKey, &error))
        fuzzsupport::Fail(error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> cipher(data, data + size);
    std::string plain;
    if (!TextTableSource::Decipher(cipher, gKey, plain, nullptr)) return 0;
    std::vector<uint8_t> again;
    if (!TextTableSource::Encipher(plain, gKey, again, nullptr) || again != cipher)
        fuzzsupport::Fail("a deciphered table does not encipher back to its bytes");
    return 0;
}
