/*
 * Decodes and encodes UTF-8 one character at a time. Count and Prefix both step with Next, so they
 * agree on what one character is, malformed bytes included.
 */
#include "platform/draw/Utf8.h"

namespace platform {

// Needs pos < s.size(). The lead byte gives the number of continuation bytes and the top bits;
// each continuation byte adds six more. C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
char32_t Utf8::Next(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    int extra = 0;
    char32_t ch = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        ch = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        ch = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        ch = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text skips only its lead byte.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        ch = (ch << 6) | (byte(pos + i) & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return ch;
}

// Picks the shortest form that holds the value: U+20AC becomes E2 82 AC.
void Utf8::Append(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

size_t Utf8::Count(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

// The view points into text and ends between characters; a larger n returns the whole text.
std::string_view Utf8::Prefix(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < text.size(); ++i) Next(text, pos);
    return text.substr(0, pos);
}

}  // namespace platform
