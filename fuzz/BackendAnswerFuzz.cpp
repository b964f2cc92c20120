// The backend's answers as the client reads them: the JSON records, and a banner picture's Base64 and
// header.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/backend/BackendRecords.h"
#include "platform/Base64.h"
#include "platform/ImageHeader.h"

// Feeds each input in two ways: as JSON text to the record readers, and raw to the image header
// reader. No result is compared with an expected one, so findings are crashes, escaped exceptions
// or sanitizer reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With false, malformed text gives a discarded value instead of an exception.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    std::string why;
    if (!json.is_discarded()) {
        ResponseObject::Read(json, &why);
        if (auto config = ResponseConfig::Read(json, &why)) {
            if (auto bytes = platform::Base64::Decode(config->bannerImage))
                platform::ImageHeader::Read(*bytes, &why);
        }
        ResponseCsNameCreate::Read(json, &why);
        ResponseCsReward::Read(json, &why);
    }
    platform::ImageHeader::Read(std::vector<uint8_t>(data, data + size), &why);
    return 0;
}
