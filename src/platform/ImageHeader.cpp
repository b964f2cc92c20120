/*
 * Tells PNG from JPEG by the leading bytes and finds the picture's width and height without
 * decoding pixels. Read picks the format and hands the same bytes to ReadPng, which walks the
 * chunks up to IEND, or to ReadJpeg, which stops at the first frame header. A refusal goes through
 * Fail, which passes the reason back.
 */
#include "platform/ImageHeader.h"

#include <cstring>

namespace platform {

namespace {

// Each byte is widened before its shift, since a high byte shifted by 24 as an int would reach the
// sign bit. Bytes 00 00 01 40 give 320.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t Be16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

std::optional<ImageHeader> Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return std::nullopt;
}

std::optional<ImageHeader> ReadPng(const std::vector<uint8_t>& b, std::string* why) {
    // Signature, then chunks of length, type, data and CRC; the first is IHDR, the last IEND.
    size_t at = 8;
    bool first = true;
    ImageHeader h;
    h.format = ImageHeader::Format::Png;
    while (true) {
        // `at` never passes the end, so the subtraction cannot wrap. An empty chunk takes 12
        // bytes: length, type and CRC.
        if (b.size() - at < 12) return Fail(why, "a PNG cut short");
        const uint32_t length = Be32(&b[at]);
        const uint8_t* type = &b[at + 4];
        if (length > 0x7fffffffu || b.size() - at - 12 < length) return Fail(why, "a PNG cut short");
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return Fail(why, "a PNG without its header");
            const uint32_t w = Be32(&b[at + 8]);
            const uint32_t hgt = Be32(&b[at + 12]);
            if (w == 0 || hgt == 0 || w > 0x7fffffffu || hgt > 0x7fffffffu)
                return Fail(why, "a PNG of no size");
            h.width = static_cast<int>(w);
            h.height = static_cast<int>(hgt);
            first = false;
        }
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) return h;
    }
}

std::optional<ImageHeader> ReadJpeg(const std::vector<uint8_t>& b, std::string* why) {
    // Markers from SOI up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return Fail(why, "a JPEG with a broken marker");
        const uint8_t marker = b[at + 1];
        // Extra 0xff bytes may pad a marker; one step keeps the last of them paired with its code.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // These markers carry no length field, so only their two bytes are skipped.
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: a length of 16 moves `at` by 18.
        const uint16_t length = Be16(&b[at + 2]);
        if (length < 2 || at + 2 + length > b.size()) return Fail(why, "a JPEG cut short");
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 8) return Fail(why, "a JPEG with a short frame header");
            ImageHeader h;
            h.format = ImageHeader::Format::Jpeg;
            h.height = Be16(&b[at + 5]);
            h.width = Be16(&b[at + 7]);
            if (h.width == 0 || h.height == 0) return Fail(why, "a JPEG of no size");
            return h;
        }
        // Past the start of scan or the end of image no frame header is looked for.
        if (marker == 0xda || marker == 0xd9) break;
        at += 2 + length;
    }
    return Fail(why, "a JPEG without a frame header");
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(const std::vector<uint8_t>& bytes, std::string* why) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return ReadPng(bytes, why);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ReadJpeg(bytes, why);
    return Fail(why, "neither a PNG nor a JPEG");
}

}  // namespace platform
