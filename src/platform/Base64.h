#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Base64 of RFC 4648 (the standard alphabet, "=" padding).
class Base64 {
  public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    // Whitespace between groups is skipped; any other character outside the alphabet, a missing or
    // misplaced "=", or a length that is not a whole number of groups gives nullopt.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform
