// The board's clips through the real game (--stage N, headless on the fixed clock): on a stage of two
// maps, nothing of the other map is drawn outside the frame of the map in view, nor any block over the
// frame, in a window of the reference size and in letterboxed ones, before and after the scroll to the
// second map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/Constant.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Letterbox.h"
#include "platform/sdl/SdlSoftwareTarget.h"

namespace {

using engine::GameObject;

// The frame of map iNo in reference pixels: its nine by nine cells and the outline, 8 wide, round them.
platform::DrawRect Frame(const GameManager& gm, int iNo) {
    auto screen = [](const engine::Vector3& world, float& x, float& y) {
        x = world.x / Constant::UIROOT_SCALE + platform::kReferenceWidth / 2;
        y = platform::kReferenceHeight / 2 - world.y / Constant::UIROOT_SCALE;
    };
    float x0, y0, x1, y1;
    screen(gm.GetCellData(iNo, 0)->GetGameObject()->WorldPosition(), x0, y0);
    screen(gm.GetCellData(iNo, 80)->GetGameObject()->WorldPosition(), x1, y1);
    const float half = 37.5f + 8.0f;
    return {x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
}

struct Window {
    int width, height;
};

// Pixels of the band `depth` reference pixels wide all round the frame (outside it, inside the
// reference screen) that differ between the two pictures, and the first of them.
int DiffersRoundTheFrame(const platform::SdlSoftwareTarget& with, const platform::SdlSoftwareTarget& without,
                         const Window& w, const platform::DrawRect& frame, float depth, std::string& first) {
    const platform::Letterbox box = platform::Letterbox::For(w.width, w.height);
    int differing = 0;
    for (int py = 0; py < w.height; ++py) {
        for (int px = 0; px < w.width; ++px) {
            float rx, ry;
            box.ToReference(px + 0.5f, py + 0.5f, rx, ry);  // the pixel's centre
            if (rx < 0 || ry < 0 || rx > platform::kReferenceWidth || ry > platform::kReferenceHeight)
                continue;
            const bool inside =
                rx >= frame.x && rx <= frame.x + frame.w && ry >= frame.y && ry <= frame.y + frame.h;
            const bool near = rx >= frame.x - depth && rx <= frame.x + frame.w + depth &&
                              ry >= frame.y - depth && ry <= frame.y + frame.h + depth;
            if (inside || !near) continue;
            if (with.Pixel(px, py) == without.Pixel(px, py)) continue;
            if (differing++ == 0) first = std::to_string(px) + "," + std::to_string(py);
        }
    }
    return differing;
}

TEST(BoardClip, NothingOfTheOtherMapIsDrawnOutsideTheFrameOfTheMapInView) {
    StageRun stage(30);  // two maps, the second below the first
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    ASSERT_EQ(gm.mCellDataDicList.size(), 2u);
    GameObject* board = field.Find("Center/Block");
    ASSERT_NE(board, nullptr);
    const Window windows[] = {{720, 1280}, {600, 1280}, {540, 1100}, {1000, 1280}};

    for (int inView = 0; inView < 2; ++inView) {
        if (inView == 1) {
            gm.mGameState = GameState::MapMove;
            field.MapMove();
            ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mGameState == GameState::InputWait; }, 120));
        }
        stage.run->RunFrames(2);
        const platform::DrawList shown = stage.run->LastFrame();
        board->SetActive(false);
        stage.run->RunFrames(1);
        const platform::DrawList behind = stage.run->LastFrame();
        board->SetActive(true);
        // The other map's blocks hidden: the frame's own band looks the same, since blocks are cut
        // at the cells' edge and only the frame's pieces lie beyond it.
        std::vector<GameObject*> others;
        for (BlockData* b : gm.mBlockDataList)
            if (b->miNo != gm.miCurFieldMapsIndex && b->GetGameObject()->ActiveSelf())
                others.push_back(b->GetGameObject());
        ASSERT_FALSE(others.empty());
        for (GameObject* o : others) o->SetActive(false);
        stage.run->RunFrames(1);
        const platform::DrawList alone = stage.run->LastFrame();
        for (GameObject* o : others) o->SetActive(true);
        const platform::DrawRect frame = Frame(gm, gm.miCurFieldMapsIndex);
        // The frame stands where the stage screen shows a board.
        EXPECT_NEAR(frame.x, 14.5f, 0.01f);
        EXPECT_NEAR(frame.y, 354.5f, 0.01f);
        EXPECT_NEAR(frame.w, 691.0f, 0.01f);
        EXPECT_NEAR(frame.h, 691.0f, 0.01f);
        for (const Window& w : windows) {
            platform::SdlSoftwareTarget with(w.width, w.height), without(w.width, w.height);
            ASSERT_TRUE(with.Ok() && without.Ok());
            with.Render(shown);
            without.Render(behind);
            std::string first;
            EXPECT_EQ(DiffersRoundTheFrame(with, without, w, frame, 40.0f, first), 0)
                << "map " << inView << " in view, window " << w.width << "x" << w.height << ", first at "
                << first;
            platform::SdlSoftwareTarget mapAlone(w.width, w.height);
            mapAlone.Render(alone);
            const platform::DrawRect cells{frame.x + 8, frame.y + 8, frame.w - 16, frame.h - 16};
            EXPECT_EQ(DiffersRoundTheFrame(with, mapAlone, w, cells, 8.0f, first), 0)
                << "the frame of map " << inView << ", window " << w.width << "x" << w.height << ", first at "
                << first;
            if (inView == 0 && w.width == 720) {
                // Inside the frame, the board is drawn.
                const platform::Letterbox box = platform::Letterbox::For(w.width, w.height);
                float px, py;
                box.ToTarget(frame.x + frame.w / 2, frame.y + frame.h - 30, px, py);
                EXPECT_NE(with.Pixel(static_cast<int>(px), static_cast<int>(py)),
                          without.Pixel(static_cast<int>(px), static_cast<int>(py)));
            }
        }
    }
}

}  // namespace
