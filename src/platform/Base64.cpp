/*
 * Converts between bytes and text in groups: three bytes are 24 bits, written as four characters
 * of six bits each. Encode handles whole groups first and then a padded remainder of one or two
 * bytes. Decode gathers four values in a group, with -1 standing for "=", and emits bytes when the
 * group is full; the first bad character discards the whole result.
 */
#include "platform/Base64.h"

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Going through uint8_t keeps bytes of 128 and above from being sign-extended into the
    // neighbouring bits.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(n >> s) & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits. "Ma" (77, 97) gives the values 19, 22 and 4, hence
        // "TWE="; a single byte gives two characters and "==".
        uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    return Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    int group[4];
    int filled = 0;
    bool ended = false;
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (ended) return std::nullopt;  // nothing may follow the padded last group
        if (c == '=') {
            // Padding only in the last two places of a group, and the group then ends the text.
            if (filled < 2) return std::nullopt;
            // "=" takes a place in the group like a character, so filled still counts to four.
            group[filled++] = -1;
            if (filled == 4) {
                if (group[2] == -1 && group[3] != -1) return std::nullopt;
                ended = true;
            }
            continue;
        }
        // A character after "=" within one group, as in "AB=C", is refused. The filled > 0 test
        // keeps this from reading before the array at the start of a group.
        if (filled > 0 && group[filled - 1] == -1) return std::nullopt;
        int v = Sextet(c);
        if (v < 0) return std::nullopt;
        group[filled++] = v;
        if (filled == 4 && !ended) {
            out.push_back(static_cast<uint8_t>(group[0] << 2 | group[1] >> 4));
            out.push_back(static_cast<uint8_t>((group[1] & 15) << 4 | group[2] >> 2));
            out.push_back(static_cast<uint8_t>((group[2] & 3) << 6 | group[3]));
            filled = 0;
        }
    }
    // The padded group was held back by the loop: "TQ==" yields one byte here and "TWE=" two.
    if (ended) {
        out.push_back(static_cast<uint8_t>(group[0] << 2 | group[1] >> 4));
        if (group[2] != -1) out.push_back(static_cast<uint8_t>((group[1] & 15) << 4 | group[2] >> 2));
        return out;
    }
    // One to three leftover characters mean the text stopped inside a group.
    if (filled != 0) return std::nullopt;
    return out;
}

}  // namespace platform
