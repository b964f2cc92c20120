/*
 * Checks that the SDL decoder turns picture files into RGBA pixels, and that it rejects other
 * bytes with a log line. The inputs are saved on the spot from a known 3x2 picture, so the
 * expected pixels are known. PNG keeps them exactly and is compared by value; JPEG is lossy, so
 * only its size and opacity are checked. The last test covers the process-wide pointer to the
 * decoder in use.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Log.h"
#include "platform/Base64.h"
#include "platform/Files.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "support/TempDir.h"

namespace {

// A 3x2 picture saved by SDL2_image in the given format; returns its file bytes.
std::vector<uint8_t> Picture(const testsupport::TempDir& dir, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const uint8_t px[6][4] = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                              {255, 255, 255, 128}, {0, 0, 0, 0},     {10, 20, 30, 255}};
    // Copied row by row because pitch, the distance between rows, may be more than the 12 bytes of
    // three pixels. For y = 1 the source starts at px[3], the half-transparent white.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px[y * 3], 12);
    const auto file = dir / (jpeg ? "p.jpg" : "p.png");
    if (jpeg)
        IMG_SaveJPG(s, file.c_str(), 95);
    else
        IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto text = platform::Files::ReadPath(file).value_or("");
    return {text.begin(), text.end()};
}

}  // namespace

TEST(SdlImageDecoder, DecodesPngExactlyAndJpegToItsSize) {
    testsupport::TempDir dir;
    platform::SdlImageDecoder decoder;
    auto png = decoder.Decode(Picture(dir, false));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    // 3 * 2 pixels of 4 bytes each: the rows are packed with no padding.
    ASSERT_EQ(png->rgba.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(png->rgba.begin(), png->rgba.begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // Bytes 12 to 15 are the first pixel of the second row. White stays 255 at alpha 128, so the
    // colours are not multiplied by alpha.
    EXPECT_EQ(std::vector<uint8_t>(png->rgba.begin() + 12, png->rgba.begin() + 16),
              (std::vector<uint8_t>{255, 255, 255, 128}));
    EXPECT_EQ(std::vector<uint8_t>(png->rgba.end() - 4, png->rgba.end()),
              (std::vector<uint8_t>{10, 20, 30, 255}));

    auto jpegBytes = Picture(dir, true);
    // The banner arrives as Base64 text.
    auto carried = platform::Base64::Decode(platform::Base64::Encode(jpegBytes));
    ASSERT_TRUE(carried);
    auto jpg = decoder.Decode(*carried);
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 3);
    EXPECT_EQ(jpg->height, 2);
    // JPEG stores no alpha, so the decoder has to fill in full opacity.
    EXPECT_EQ(jpg->rgba[3], 255);
}

TEST(SdlImageDecoder, NonPicturesAreLoggedAndRejected) {
    testsupport::TempDir dir;
    platform::SdlImageDecoder decoder;
    auto truncated = Picture(dir, false);
    // The signature and header chunk take 33 bytes, so the size is still readable here but the
    // pixels are missing.
    truncated.resize(40);
    auto bmp = std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0};
    for (const auto& bytes : {std::vector<uint8_t>{}, truncated, bmp, std::vector<uint8_t>(64, 0xFF)}) {
        engine::LogCapture log;
        EXPECT_FALSE(decoder.Decode(bytes).has_value());
        EXPECT_TRUE(log.Contains("image:"));
    }
}

TEST(ImageDecoder, CurrentIsWhatMainInstalled) {
    EXPECT_EQ(platform::ImageDecoder::Current(), nullptr);
    platform::SdlImageDecoder decoder;
    platform::ImageDecoder::SetCurrent(&decoder);
    EXPECT_EQ(platform::ImageDecoder::Current(), &decoder);
    // The pointer refers to a local decoder, so it is cleared before that goes out of scope.
    platform::ImageDecoder::SetCurrent(nullptr);
}
