#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DES in CBC mode with PKCS #7 padding, and MD5, on Nettle.
class Crypto {
public:
    using Bytes = std::vector<uint8_t>;

    // key and iv are 8 bytes each; false when they are not.
    static bool DesCbcEncrypt(std::string_view key, std::string_view iv, const Bytes& plain, Bytes& out,
                              std::string* error = nullptr);
    // false with a reason for a length that is not a positive multiple of 8 or a bad padding.
    static bool DesCbcDecrypt(std::string_view key, std::string_view iv, const Bytes& cipher, Bytes& out,
                              std::string* error = nullptr);
    // 32 lowercase hex digits.
    static std::string Md5Hex(std::string_view data);
    // `count` bytes from the system's cryptographic random source; false when it cannot give them.
    static bool RandomBytes(size_t count, Bytes& out, std::string* error = nullptr);
};

}  // namespace platform
