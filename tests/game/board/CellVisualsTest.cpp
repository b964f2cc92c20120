// The cells' decorations: the outline pieces chosen from the neighbours, the extend marks, the
// fall-direction arrows and their cycle, the turned and mirrored tile pieces, bamboo walls and the
// flash of an artifact exit; on cells made from the cell template.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "ui/TweenPosition.h"
#include "ui/UISprite.h"

namespace {

using P = CellData::OutLinePiece;

// The engine is declared before the board, so it is built first and destroyed last, and the board
// never outlives it. The constructor body runs after both exist, which means the settings are
// loaded before a test calls Build.
struct Visuals : ::testing::Test {
    Visuals() { engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"); }
    engine::Engine eng;
    BoardFixture board;
    // Passes a null object through as a null sprite. The tests dereference the result unchecked,
    // so they use it only on objects expected to carry a sprite.
    static engine::ui::UISprite* Sprite(engine::GameObject* o) {
        return o ? o->GetComponent<engine::ui::UISprite>() : nullptr;
    }
};

// OutLineMask is static and works from the eight neighbour flags alone, so this needs neither
// engine nor board.
TEST(OutLine, PiecesFollowTheNeighbours) {
    using N = CellData::Neighbours;
    const N all{true, true, true, true, true, true, true, true};
    // Each variant copies a cell with every neighbour inside and switches off only the sides that
    // matter, so a wrong mask points at those flags.
    N upOut = all;
    upOut.up = false;
    N upOutUpRightIn = upOut;
    upOutUpRightIn.upLeft = false;
    N corner = all;  // the upper-left corner of the board
    corner.up = corner.left = corner.upLeft = corner.upRight = corner.downLeft = false;
    N notch = all;  // a hole below, its neighbours inside
    notch.down = false;
    N rightOut = all;
    rightOut.right = rightOut.upRight = rightOut.downRight = false;
    // A side that is out gives a line. A big corner joins two lines where both sides and the
    // diagonal between them are out; a small corner ends a line where the diagonal is inside. With
    // up and up-left out but up-right inside, the result is the upper line and the small
    // upper-right piece, with nothing at the upper left.
    const struct {
        const char* what;
        N n;
        uint16_t mask;
    } cases[] = {
        {"inside all round", all, 0},
        {"alone", N{},
         P::kLineUp | P::kLineDown | P::kLineLeft | P::kLineRight | P::kBigUpLeft | P::kBigUpRight |
             P::kBigDownLeft | P::kBigDownRight},
        {"outside above, the diagonals inside", upOut, P::kLineUp | P::kSmallUpLeft | P::kSmallUpRight},
        {"outside above and up-left", upOutUpRightIn, P::kLineUp | P::kSmallUpRight},
        {"the board's corner", corner, P::kLineUp | P::kLineLeft | P::kBigUpLeft},
        {"a hole below", notch, P::kLineDown | P::kSmallDownLeft | P::kSmallDownRight},
        {"the right edge", rightOut, P::kLineRight},
    };
    for (const auto& c : cases) EXPECT_EQ(CellData::OutLineMask(c.n), c.mask) << c.what;
}

// Cell keys run row by row, nine to a row, so (x, y) is y * 9 + x: the hole at 40 is (4, 4) and
// the map-extend cell at 56 is (2, 6).
TEST_F(Visuals, TheOutlineRunsRoundTheBoardAndMarksWhereItGrows) {
    // Holes round (7, 1), a hole at (4, 4), a map-extend cell at (2, 6), an empty torch at (6, 6).
    board.AddMap(BoardFixture::Grid("back", {{6, "_"},
                                             {7, "_"},
                                             {8, "_"},
                                             {15, "_"},
                                             {17, "_"},
                                             {24, "_"},
                                             {25, "_"},
                                             {26, "_"},
                                             {40, "_"}}) +
                 BoardFixture::Grid("front", {{56, "69"}, {60, "87"}}));
    GameManager& gm = board.Build(BoardFixture::Mode::Templates);
    gm.SettingCellOutLine();
    // Beside the map-extend cell and the empty torch only the straight line is expected, with no
    // small corners, although the diagonals there hold ordinary cells. A plain hole does bring the
    // small corners, as (4, 3) above the hole at (4, 4) shows.
    const struct {
        int x, y;
        uint16_t mask;
    } cases[] = {
        {0, 0, P::kLineUp | P::kLineLeft | P::kBigUpLeft},
        {7, 1,
         P::kLineUp | P::kLineDown | P::kLineLeft | P::kLineRight | P::kBigUpLeft | P::kBigUpRight |
             P::kBigDownLeft | P::kBigDownRight},
        {4, 3, P::kLineDown | P::kSmallDownLeft | P::kSmallDownRight},
        {4, 4, 0},  // a hole draws none
        {5, 0, P::kLineUp | P::kLineRight | P::kBigUpRight},
        {3, 6, P::kLineLeft},
        {2, 6, 0},  // the map-extend cell itself
        {5, 6, P::kLineRight},
        {6, 6, 0},  // an empty torch is left alone
        {4, 8, P::kLineDown},
    };
    // The masks are read back from built cells, so this also covers how a cell looks up its
    // neighbours, including those beyond the board's edge.
    for (const auto& c : cases)
        EXPECT_EQ(board.Cell(0, c.x, c.y)->ShownOutLine(), c.mask) << c.x << "," << c.y;
    EXPECT_TRUE(board.Cell(0, 3, 6)->mExtend_Left->ActiveSelf());
    EXPECT_FALSE(board.Cell(0, 3, 6)->mExtend_Right->ActiveSelf());
    EXPECT_FALSE(board.Cell(0, 2, 6)->mExtend_Left->ActiveSelf());
    EXPECT_FALSE(board.Cell(0, 1, 6)->mExtend_Right->ActiveSelf());  // the mark is for a MapExtend_Right

    // Once the map-extend cell is gone the board runs on through it.
    CellData* extend = board.Cell(0, 2, 6);
    extend->mFType = TileType::None;
    // Both cells are redrawn: the line and the mark on (3, 6) were derived from its left
    // neighbour, so they depend on a tile that is not its own.
    extend->SettingOutLine();
    board.Cell(0, 3, 6)->SettingOutLine();
    EXPECT_EQ(board.Cell(0, 3, 6)->ShownOutLine(), 0);
    EXPECT_FALSE(board.Cell(0, 3, 6)->mExtend_Left->ActiveSelf());
    EXPECT_EQ(extend->ShownOutLine(), 0);
}

// The inputs are column and row steps, with rows growing downwards, so (0, 1) is straight down. A
// longer drop such as (0, 2) looks the same as a single step, and only a downward arrow counts as
// not transformed.
TEST(Arrow, EachStraightWayHasItsLook) {
    const struct {
        int dx, dy;
        bool known;
        CellData::ArrowLook look;
    } cases[] = {
        {0, 1, true, {CellData::SpriteFlip::Nothing, 0, 0, 1, false}},
        {0, 2, true, {CellData::SpriteFlip::Nothing, 0, 0, 1, false}},
        {0, -1, true, {CellData::SpriteFlip::Both, 0, 0, -1, true}},
        {-1, 0, true, {CellData::SpriteFlip::Nothing, -90, 1, 0, true}},
        {1, 0, true, {CellData::SpriteFlip::Nothing, 90, -1, 0, true}},
        {1, 1, false, {}},
        {0, 0, false, {}},
    };
    for (const auto& c : cases) {
        CellData::ArrowLook got;
        ASSERT_EQ(CellData::ArrowFor(c.dx, c.dy, got), c.known) << c.dx << "," << c.dy;
        // For a diagonal or zero step only the refusal is checked; the contents of the look are
        // left open.
        if (!c.known) continue;
        EXPECT_EQ(got.flip, c.look.flip) << c.dx << "," << c.dy;
        EXPECT_EQ(got.turn, c.look.turn) << c.dx << "," << c.dy;
        EXPECT_EQ(got.toX, c.look.toX) << c.dx << "," << c.dy;
        EXPECT_EQ(got.toY, c.look.toY) << c.dx << "," << c.dy;
        EXPECT_EQ(got.transformed, c.look.transformed) << c.dx << "," << c.dy;
    }
}

// Cells falling right (10), up (77), left (35) and aslant (6); a path end pointing at no cell (72);
// a cell that neither falls anywhere nor is fed (2); an empty torch falling right (50).
const char* const kArrowDirs[] = {"10", "11", "77", "68", "68",   "9999", "35",
                                  "34", "6",  "16", "2",  "9999", "50",   "51"};

// The table is read as pairs of cell and next cell, so its length must stay even. Cell 68 is given
// no next cell because 77 falls up into it, and a straight drop from 68 would lead back to 77 and
// close a loop.
std::string ArrowPicture() {
    std::map<int, std::string> dir;
    for (size_t i = 0; i < std::size(kArrowDirs); i += 2) dir[std::stoi(kArrowDirs[i])] = kArrowDirs[i + 1];
    return BoardFixture::Grid("dir", dir) + BoardFixture::Grid("front", {{50, "87"}});
}

TEST_F(Visuals, ArrowsPointTheWayBlocksFallAndTellTheBoardWhenOneIsNotDown) {
    board.AddMap(ArrowPicture());
    GameManager& gm = board.Build(BoardFixture::Mode::Templates);
    // One arrow that is not straight down is enough to set this flag for the whole board.
    EXPECT_TRUE(gm.IsDirectionTranform);
    const struct {
        int idx;
        bool start;
        float turn;
        bool flipped;
        engine::Vector3 to;
    } cases[] = {
        {40, true, 0, false, {0, -30, 0}},    // down
        {10, true, 90, false, {30, 0, 0}},    // right
        {77, true, 0, true, {0, 30, 0}},      // up
        {35, true, -90, false, {-30, 0, 0}},  // left
        {6, true, 0, false, {0, -30, 0}},     // aslant: the template's arrow
        {72, true, 0, false, {0, -30, 0}},    // no cell below: the way it came in
        {2, false, 0, false, {0, -30, 0}},    // no way at all
    };
    // The expected travel is the template's offset of -30 times the factors of the look. Right has
    // toX -1, so -30 * -1 gives 30 in x; up has toY -1 and gives 30 in y; down has toY 1 and stays
    // at -30.
    for (const auto& c : cases) {
        const CellData* cell = board.Cell(0, c.idx);
        EXPECT_EQ(cell->DirectionArrowStart, c.start) << c.idx;
        engine::GameObject* arrow = cell->DirectionArrowObj;
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(arrow->ActiveSelf()) << c.idx;
        EXPECT_EQ(arrow->LocalRotation().z, c.turn) << c.idx;
        // Checked together with the next line, this demands both flips or neither: a sprite
        // flipped on one axis alone fails one of the two.
        EXPECT_EQ(Sprite(arrow)->flipX && Sprite(arrow)->flipY, c.flipped) << c.idx;
        EXPECT_EQ(Sprite(arrow)->flipX || Sprite(arrow)->flipY, c.flipped) << c.idx;
        EXPECT_EQ(arrow->GetComponent<engine::ui::TweenPosition>()->to, c.to) << c.idx;
        // The base offset must still be -30 on turned arrows, since their travel is worked out
        // from it.
        EXPECT_FLOAT_EQ(cell->_SaveY, -30.0f);
    }

    // A board on which everything falls down never plays its arrows.
    BoardFixture down;
    down.AddMap("");
    EXPECT_FALSE(down.Build(BoardFixture::Mode::Templates).IsDirectionTranform);
}

TEST_F(Visuals, ArrowsPlayEverySevenSecondsInTheGameAndHideAfterTheirFade) {
    board.AddMap(ArrowPicture());
    GameManager& gm = board.Build(BoardFixture::Mode::Templates);
    // The arrow timer runs only in the game scene, so this has to be set before any frames are
    // counted.
    gm.mSceneType = SceneType::Game;
    engine::GameObject* right = board.Cell(0, 10)->DirectionArrowObj;
    engine::GameObject* down = board.Cell(0, 40)->DirectionArrowObj;
    engine::GameObject* none = board.Cell(0, 2)->DirectionArrowObj;
    engine::GameObject* torch = board.Cell(0, 50)->DirectionArrowObj;
    // At 60 frames a second the cycle is 420 frames. This stops at 418 and the next run reaches
    // 421, so the arrows must start within that narrow window and not merely at some time.
    eng.RunFrames(60 * 7 - 2);
    EXPECT_FALSE(right->ActiveSelf());
    eng.RunFrames(3);
    EXPECT_TRUE(right->ActiveSelf());
    EXPECT_TRUE(down->ActiveSelf());  // every arrow of the board plays, the default ones too
    // This cell has no way to fall, so its arrow was never marked to start. The torch cell does
    // have a next cell, but being an empty torch keeps its arrow hidden.
    EXPECT_FALSE(none->ActiveSelf());
    EXPECT_FALSE(torch->ActiveSelf());
    eng.RunFrames(20);
    EXPECT_GT(right->LocalPosition().x, 5.0f);  // on its way to (30, 0)
    eng.RunFrames(30);
    EXPECT_FALSE(right->ActiveSelf());  // faded out, put back
    EXPECT_EQ(right->LocalPosition(), engine::Vector3());
    // About 0.85 s have passed since the arrows started, so a small value shows that the timer
    // began again from zero; left running it would be near 7.85.
    EXPECT_LT(gm.TimeD, 1.5f);

    // Outside the game scene the time is held.
    gm.mSceneType = SceneType::Lobby;
    // Eight seconds is longer than a full cycle, so a timer still running would have played the
    // arrows again. It is held at zero, not at the value it had reached.
    eng.RunFrames(60 * 8);
    EXPECT_EQ(gm.TimeD, 0.0f);
    EXPECT_FALSE(right->ActiveSelf());
}

TEST_F(Visuals, BoxQuartersAreMirroredAndConveyorPiecesTurned) {
    // Cells 0, 1, 9 and 10 form a two by two block, as do 3, 4, 12 and 13. The lower-right quarter
    // is drawn unflipped and the others mirror it: the left column flips in x and the upper row in
    // y.
    std::map<int, std::string> front = {{0, "38"}, {1, "39"},  {9, "40"},  {10, "41"}, {3, "58"},
                                        {4, "59"}, {12, "60"}, {13, "61"}, {6, "62"},  {7, "49"}};
    std::map<int, std::string> back;
    // Types 71 to 82 go on cells 27 to 38 in order, so type 75 lands on cell 31 and is checked
    // against the fifth turn, 180, with the corner sprite.
    for (int t = 71; t <= 82; ++t) back[27 + (t - 71)] = std::to_string(t);
    board.AddMap(BoardFixture::Grid("front", front) + BoardFixture::Grid("back", back));
    board.Build(BoardFixture::Mode::Templates);
    const struct {
        int idx;
        bool flipX, flipY;
    } flips[] = {{0, true, true}, {1, false, true}, {9, true, false},  {10, false, false},
                 {3, true, true}, {4, false, true}, {12, true, false}, {13, false, false},
                 {6, true, true}, {7, true, true},  {40, false, false}};
    for (const auto& f : flips) {
        const engine::ui::UISprite* s = board.Cell(0, f.idx)->mImgFrontTile;
        EXPECT_EQ(s->flipX, f.flipX) << f.idx;
        EXPECT_EQ(s->flipY, f.flipY) << f.idx;
    }
    // Up, Down, Left, Right, RightUp, RightDown, LeftUp, LeftDown, UpRight, UpLeft, DownRight, DownLeft.
    const float turns[] = {0, 0, 90, 90, 180, 270, 90, 0, 0, 270, 90, 180};
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(board.Cell(0, 27 + t)->mImgBackTile->GetGameObject()->LocalRotation().z, turns[t])
            << 71 + t;
        EXPECT_EQ(board.Cell(0, 27 + t)->mImgBackTile->SpriteName(), t < 4 ? "rail_straight" : "rail_corner");
    }
    EXPECT_EQ(board.Cell(0, 40)->mImgBackTile->GetGameObject()->LocalRotation().z, 0.0f);

    // A redraw after the tile changed turns and mirrors for the new tile.
    CellData* c = board.Cell(0, 30);
    // Cell 30 held type 74, turned by 90. InitData reuses the same sprite object, so it must set
    // the turn back to zero as well as change the picture.
    c->mBType = TileType::Normal;
    c->InitData();
    EXPECT_EQ(c->mImgBackTile->GetGameObject()->LocalRotation().z, 0.0f);
    CellData* bar = board.Cell(0, 0);
    // Cell 0 was mirrored on both axes; an emptied tile must clear both flips, or the next picture
    // drawn there would inherit them.
    bar->mFType = TileType::None;
    bar->InitData();
    EXPECT_FALSE(bar->mImgFrontTile->flipX || bar->mImgFrontTile->flipY);
}

TEST_F(Visuals, BambooWallsStandOnTheSideTheyName) {
    board.AddMap(BoardFixture::Grid("back", {{0, "106"}, {1, "107"}}) +
                 BoardFixture::Grid("front", {{2, "108"}, {3, "109"}}));
    board.Build(BoardFixture::Mode::Templates);
    // All four walls share one sprite and differ only in turn. Two come from the back layer and
    // two from the front, yet both kinds are drawn on the cell's line image.
    const float turns[] = {180, 0, 90, 270};
    for (int i = 0; i < 4; ++i) {
        const engine::ui::UISprite* wall = board.Cell(0, i)->mImgLineTile;
        EXPECT_TRUE(wall->GetGameObject()->ActiveSelf()) << i;
        EXPECT_EQ(wall->SpriteName(), "Bamboo") << i;
        EXPECT_EQ(wall->GetGameObject()->LocalRotation().z, turns[i]) << i;
    }
    EXPECT_FALSE(board.Cell(0, 4)->mImgLineTile->GetGameObject()->ActiveSelf());
}

TEST_F(Visuals, AnExitFlashesForHalfASecondAndARepeatStartsItAgain) {
    MapData& map = board.AddMap(BoardFixture::Grid("back", {{76, "8"}}));
    // The mission is set through the returned reference before Build, so the cells are made with
    // it in place and the exit mark on cell 76, in the bottom row, is shown.
    map.m_ListMissionType = {5, 0, 0};
    board.Build(BoardFixture::Mode::Templates);
    CellData* exit = board.Cell(0, 76);
    ASSERT_TRUE(exit->mGoal_Down->ActiveSelf());
    auto name = [](engine::GameObject* o) { return Sprite(o)->SpriteName(); };
    EXPECT_EQ(name(exit->mGoal_Down), "Goalspot");
    exit->Cell_GoalstartCorution();
    EXPECT_EQ(name(exit->mGoal_Down), "Goalspot_on");
    EXPECT_EQ(name(exit->mGoal_Up), "Goalspot");  // hidden marks stay as they are
    eng.RunFrames(18);
    exit->Cell_GoalstartCorution();  // started again 0.3 s in
    // By now 36 frames, or 0.6 s, have passed since the first flash began. The lit sprite is still
    // expected, which holds only if the second call restarted the half second and the first one's
    // ending no longer applies.
    eng.RunFrames(18);
    EXPECT_EQ(name(exit->mGoal_Down), "Goalspot_on");
    // This makes 32 frames, about 0.53 s, since the restart, just past the end of the flash.
    eng.RunFrames(14);
    EXPECT_EQ(name(exit->mGoal_Down), "Goalspot");
}

}  // namespace
