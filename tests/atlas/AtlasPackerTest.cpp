#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AtlasPacker.h"

namespace {
std::vector<AtlasPacker::Rect> Sprites(int count, int w, int h, const std::string& prefix) {
    std::vector<AtlasPacker::Rect> out;
    for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(i), w, h});
    return out;
}

void Append(std::vector<AtlasPacker::Rect>& to, const std::vector<AtlasPacker::Rect>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Every rect lies on the sheet, at least `padding` from its edges and from every other rect.
void ExpectLaidOut(const std::vector<AtlasPacker::Rect>& rects, const AtlasPacker& p, int padding) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& a = rects[i];
        EXPECT_GE(a.x, padding) << a.name;
        EXPECT_GE(a.y, padding) << a.name;
        EXPECT_LE(a.x + a.w + padding, p.Width()) << a.name;
        EXPECT_LE(a.y + a.h + padding, p.Height()) << a.name;
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const auto& b = rects[j];
            const bool apart = a.x + a.w + padding <= b.x || b.x + b.w + padding <= a.x ||
                               a.y + a.h + padding <= b.y || b.y + b.h + padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}
}  // namespace

TEST(AtlasPacker, LaysOutMixedSheetsWithinTheLimitAndNoWiderThanNeeded) {
    struct Case {
        const char* what;
        std::vector<AtlasPacker::Rect> rects;
        int maxWidth;  // the sheet must not be wider than this
    };
    std::vector<Case> cases;
    {
        // a board atlas: many cells, some 2x2 and 3x3 pieces, thin and small ones
        Case c{"board", Sprites(80, 150, 150, "cell"), 4096};
        Append(c.rects, Sprites(8, 300, 300, "big"));
        Append(c.rects, Sprites(2, 450, 450, "huge"));
        Append(c.rects, Sprites(12, 214, 214, "edge"));
        Append(c.rects, Sprites(6, 44, 180, "stick"));
        Append(c.rects, Sprites(6, 110, 48, "can"));
        cases.push_back(std::move(c));
    }
    cases.push_back({"one", Sprites(1, 150, 150, "a"), 256});
    // a long run of cells would make a tall sheet; it grows wider instead
    cases.push_back({"many cells", Sprites(300, 150, 150, "c"), 4096});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasPacker p;
        ASSERT_TRUE(p.Pack(c.rects, 4096, 2)) << p.Error();
        EXPECT_LE(p.Width(), c.maxWidth);
        EXPECT_LE(p.Height(), 4096);
        EXPECT_LE(p.Height(), p.Width()) << "taller than wide while it could grow wider";
        EXPECT_EQ(p.Width() & (p.Width() - 1), 0) << "width " << p.Width() << " is not a power of two";
        ExpectLaidOut(c.rects, p, 2);
    }
}

TEST(AtlasPacker, RefusesSpritesThatDoNotFitTheLargestSheet) {
    {
        std::vector<AtlasPacker::Rect> rects = Sprites(3, 150, 150, "cell");
        rects.push_back({"banner", 5000, 40});
        AtlasPacker p;
        EXPECT_FALSE(p.Pack(rects, 4096, 2));
        EXPECT_NE(p.Error().find("banner"), std::string::npos) << p.Error();
    }
    {
        // 30 x 30 of these is more than one 4096 sheet holds
        std::vector<AtlasPacker::Rect> rects = Sprites(900, 150, 150, "cell");
        AtlasPacker p;
        EXPECT_FALSE(p.Pack(rects, 4096, 2));
        EXPECT_NE(p.Error().find("high"), std::string::npos) << p.Error();
    }
}
