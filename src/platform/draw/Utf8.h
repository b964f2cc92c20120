#pragma once
#include <string>
#include <string_view>

namespace platform {

// UTF-8 helpers for text layout and the typewriter. Malformed bytes decode as U+FFFD one byte at a time.
class Utf8 {
  public:
    // Decodes the character at text[pos] and moves pos past it.
    static char32_t Next(std::string_view text, size_t& pos);
    static void Append(std::string& out, char32_t ch);
    static size_t Count(std::string_view text);
    // The first n characters.
    static std::string_view Prefix(std::string_view text, size_t n);
};

}  // namespace platform
