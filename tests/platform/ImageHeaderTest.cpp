/*
 * Checks that the header reader finds a picture's width and height from its bytes, and gives a
 * reason for each input it rejects. One table drives the test. The PNGs are a whole file and
 * copies of it damaged in one way each; the JPEGs are only opening segments, which is enough for
 * them to be accepted.
 */
#include <gtest/gtest.h>

#include "platform/ImageHeader.h"
#include "support/PngBytes.h"

using platform::ImageHeader;

namespace {

// A JPEG's start: SOI, an APP0 segment, then a baseline or progressive frame header of that size.
std::vector<uint8_t> JpegStart(uint8_t frame, int width, int height) {
    // The segment length 0x0010 counts its own two bytes and the 14 after them, so the segment
    // ends exactly with this list.
    std::vector<uint8_t> b = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                              0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
    // Length 0x0011 is 17: two for itself, one for precision, four for the size, one for the
    // component count and nine for three components. Height comes before width, high byte first,
    // so 640 is sent as 0x02 0x80.
    b.insert(b.end(),
             {0xff, frame, 0x00, 0x11, 0x08, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
              static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 0x03});
    // Filler for the nine component bytes, so that the declared length is really there.
    b.insert(b.end(), 9, 0x11);
    return b;
}

}  // namespace

TEST(ImageHeader, ReadsTheSizeOfWholePicturesOnly) {
    const auto png = testsupport::MakePng(420, 97);
    auto cut = png;
    // An end chunk has no data, so its length, type and checksum make up 12 bytes.
    cut.resize(png.size() - 12);  // no end chunk
    auto badLength = png;
    // 8 signature bytes and 25 of header chunk come first, so byte 33 is the high byte of the next
    // chunk's length.
    badLength[33] = 0x7f;  // the data chunk claims more than there is
    auto noHeader = png;
    // Byte 12 is the first letter of the first chunk's type, after the signature and a four-byte
    // length.
    noHeader[12] = 'X';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        int width = 0, height = 0;
    };
    const Case cases[] = {
        {"a whole PNG", png, true, 420, 97},
        {"a PNG cut before its end", cut, false},
        {"a PNG cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), false},
        {"a chunk longer than the file", badLength, false},
        {"a PNG without its header chunk", noHeader, false},
        {"the PNG signature alone", std::vector<uint8_t>(png.begin(), png.begin() + 8), false},
        {"a baseline JPEG", JpegStart(0xc0, 640, 480), true, 640, 480},
        {"a progressive JPEG", JpegStart(0xc2, 3000, 2000), true, 3000, 2000},
        {"a JPEG of no size", JpegStart(0xc0, 0, 480), false},
        {"a JPEG cut inside its first segment", {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J'}, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto header = ImageHeader::Read(c.bytes, &why);
        ASSERT_EQ(header.has_value(), c.ok) << why;
        if (!header) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}
