// Text table sources through the checks texttable runs, under the options the build and the tool
// take; a source that passes must come back unchanged through encipher and decipher.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "TextTableSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    // As the build runs it: text tables with a header, the stage and map tables (19 columns) and the
    // cell files (9 columns, no ids) without one; and a header with a fixed count.
    const TextTableSource::Options options[] = {{}, {false, 19, true}, {false, 9, false}, {true, 2, true}};
    for (const auto& o : options) {
        std::string plain;
        const auto faults = TextTableSource::Build("t.tsv", source, o, plain);
        if (!faults.empty()) continue;
        std::vector<uint8_t> cipher;
        std::string back;
        if (!TextTableSource::Encipher(plain, "tqtable1", cipher, nullptr) ||
            !TextTableSource::Decipher(cipher, "tqtable1", back, nullptr) || back != plain)
            fuzzsupport::Fail("a checked table does not come back through encipher and decipher");
    }
    return 0;
}
