#include <gtest/gtest.h>

#include "ui/SpriteAtlas.h"

// The pieces popups, counters and the title are built from: each is in the atlas, and a nine-slice
// one keeps a middle to stretch (its borders together are narrower and lower than the sprite).
TEST(PopupSprites, EachPieceIsInTheAtlasAndSlicesWhereItShould) {
    struct Case {
        const char* name;
        bool sliced;
    };
    const Case cases[] = {
        {"panel", true},       {"ribbon", true},     {"frame", true},        {"btn_green", true},
        {"btn_blue", true},    {"btn_red", true},    {"count_back", true},   {"dim", false},
        {"btn_close", false},  {"btn_plus", false},  {"icon_flower", false}, {"icon_coin", false},
        {"icon_clock", false}, {"icon_flag", false}, {"icon_door", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* info = engine::ui::SpriteAtlas::Find(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->HasBorder(), c.sliced);
        if (!c.sliced) continue;
        EXPECT_LT(info->borderLeft + info->borderRight, info->rect.w);
        EXPECT_LT(info->borderTop + info->borderBottom, info->rect.h);
    }
}
