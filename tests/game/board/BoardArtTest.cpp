// The board's pictures: every sprite name the name tables can give for a block, special or tile kind,
// the names the cells set themselves and every piece of the cell template is drawn in an atlas; and a
// board built from the templates, drawn headless, shows its cells, tiles, blocks and outline (the
// picture is saved as build/shots/board_fixture.png), its time bombs' clocks with their needles
// (build/shots/board_time_bombs.png) and its geysers' fill pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIFixture.h"
#include "ui/UISprite.h"

namespace {

struct BoardArt : UIFixture {
    BoardArt() { engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"); }
    BoardFixture board;
};

// Every (kind, special kind) a block can carry: each code as a block takes it, and each colour with
// every special kind a merge can give it.
std::set<std::pair<BlockType, SBlockType>> BlockKinds() {
    std::set<std::pair<BlockType, SBlockType>> out;
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<BlockData>();
    for (int code = BlockTraits::kMinCode; code <= BlockTraits::kMaxCode; ++code) {
        probe->SetSkillType(static_cast<BlockType>(code));
        out.insert({probe->mType, probe->mSType});
    }
    for (BlockType colour : {BlockType::RedBlock, BlockType::OrangeBlock, BlockType::YellowBlock,
                             BlockType::GreenBlock, BlockType::BlueBlock, BlockType::PurpleBlock})
        for (int s = 0; s <= static_cast<int>(SBlockType::Empty); ++s)
            out.insert({colour, static_cast<SBlockType>(s)});
    return out;
}

TEST_F(BoardArt, EveryNameTheTablesGiveIsDrawnInAnAtlas) {
    GameManager& gm = *GameManager::Instance();
    std::set<std::string> names;
    for (const auto& [type, special] : BlockKinds()) {
        // An artifact takes the next of its pictures on each call: ask for all of them.
        const int calls = BlockTraits::Of(type).Is(BlockTraits::kArtifact) ? 6 : 1;
        for (int i = 0; i < calls; ++i) names.insert(gm.GetBlockSpriteNameByType(type, special));
    }
    for (int t = 0; t <= TileTraits::kMaxCode; ++t)
        names.insert(GameManager::GetTileSpriteNameByType(static_cast<TileType>(t)));
    // Names the cells set on their own sprites.
    for (const char* n : {"TileLight", "TileDark", "TileDefault", "IceLv1", "Prison_Lv1", "Prison_Lv2",
                          "Bag_Open", "Crayon_Red", "Crayon_Yellow", "Crayon_Green", "Crayon_Blue",
                          "Crayon_Purple", "Goalspot", "Goalspot_on"})
        names.insert(n);
    names.erase("");
    for (int i = 1; i <= 12; ++i) {
        char picture[16];
        std::snprintf(picture, sizeof picture, "Daruma_%02d", i);
        EXPECT_EQ(names.count(picture), 1u) << picture;
    }
    EXPECT_GE(names.size(), 100u);
    for (const std::string& n : names) EXPECT_TRUE(engine::ui::SpriteAtlas::Has(n)) << n;
}

TEST_F(BoardArt, EveryPieceOfTheCellTemplateIsDrawnInAnAtlas) {
    engine::GameObject* cell = engine::GameObject::Instantiate("Prefabs/UI/Cell", root);
    ASSERT_NE(cell, nullptr);
    // The outline, extend, arrow and exit pieces name their sprites in the template.
    const char* const pieces[] = {"OutLine/BigEdge/Up_Left",
                                  "OutLine/BigEdge/Up_Right",
                                  "OutLine/BigEdge/Down_Left",
                                  "OutLine/BigEdge/Down_Right",
                                  "OutLine/SmallEdge/Up_Left",
                                  "OutLine/SmallEdge/Up_Right",
                                  "OutLine/SmallEdge/Down_Left",
                                  "OutLine/SmallEdge/Down_Right",
                                  "OutLine/Line/Line_Up",
                                  "OutLine/Line/Line_Down",
                                  "OutLine/Line/Line_Left",
                                  "OutLine/Line/Line_Right",
                                  "MissionObj/Extend/Extend_Up",
                                  "MissionObj/Extend/Extend_Down",
                                  "MissionObj/Extend/Extend_Left",
                                  "MissionObj/Extend/Extend_Right",
                                  "ArrowTile",
                                  "GoalTile/GoalTile_U",
                                  "GoalTile/GoalTile_D",
                                  "GoalTile/GoalTile_L",
                                  "GoalTile/GoalTile_R"};
    for (const char* path : pieces) {
        engine::GameObject* o = cell->Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* sprite = o->GetComponent<engine::ui::UISprite>();
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_FALSE(sprite->SpriteName().empty()) << path;
    }
    // Whatever any sprite of the cell or block template names exists.
    std::vector<engine::GameObject*> todo = {cell,
                                             engine::GameObject::Instantiate("Prefabs/Block/Block", root)};
    int named = 0;
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        ASSERT_NE(o, nullptr);
        for (size_t i = 0; i < o->ChildCount(); ++i) todo.push_back(o->Child(i));
        for (auto* s : o->GetComponents<engine::ui::UISprite>()) {
            if (s->SpriteName().empty()) continue;
            ++named;
            EXPECT_TRUE(engine::ui::SpriteAtlas::Has(s->SpriteName()))
                << o->Path() << ": " << s->SpriteName();
        }
    }
    EXPECT_GE(named, 21);
}

// A board of most single-cell tiles, blocks of every kind that draws a picture, holes that turn the
// outline, a map-extend cell, a goal, conveyors, bamboo walls and arrows that point every way.
std::string ShowcaseMap() {
    const std::map<int, std::string> blocks = {
        {1, "3"},   {2, "4"},   {3, "71"},  {4, "73"},  {5, "62"},  {6, "60"},  {63, "37"}, {64, "38"},
        {65, "39"}, {66, "40"}, {67, "41"}, {68, "42"}, {69, "43"}, {70, "44"}, {71, "2"},  {72, "51"},
        {73, "52"}, {74, "53"}, {75, "54"}, {76, "55"}, {77, "56"}, {78, "57"}, {79, "61"}, {80, "63"}};
    std::map<int, std::string> back = {{0, "_"},    {8, "_"},    {36, "_"},   {28, "9"},  {29, "11"},
                                       {30, "12"},  {31, "13"},  {32, "24"},  {33, "47"}, {34, "48"},
                                       {35, "150"}, {59, "106"}, {60, "107"}, {44, "8"}};
    for (int t = 71; t <= 78; ++t) back[46 + t - 71] = std::to_string(t);
    for (int t = 79; t <= 82; ++t) back[55 + t - 79] = std::to_string(t);
    const std::map<int, std::string> front = {
        {10, "14"}, {11, "15"}, {12, "18"},  {13, "19"},  {14, "20"}, {15, "21"}, {16, "22"},
        {19, "25"}, {20, "27"}, {21, "28"},  {22, "29"},  {23, "30"}, {24, "31"}, {25, "32"},
        {26, "50"}, {37, "33"}, {38, "34"},  {39, "35"},  {40, "36"}, {41, "37"}, {42, "56"},
        {43, "57"}, {45, "69"}, {61, "108"}, {62, "109"}, {17, "101"}};
    // Falls to the right along row 1, up the right column from row 8 to row 5, left along row 3.
    const std::map<int, std::string> dir = {{9, "10"},  {80, "71"}, {71, "62"},   {62, "53"},  {53, "9999"},
                                            {35, "34"}, {34, "33"}, {27, "9999"}, {18, "9999"}};
    return BoardFixture::Grid("blocks", blocks) + BoardFixture::Grid("back", back) +
           BoardFixture::Grid("front", front) + BoardFixture::Grid("dir", dir);
}

TEST_F(BoardArt, ABuiltBoardDrawsItsCellsTilesBlocksAndOutline) {
    engine::LogCapture log;
    engine::Random::InitState(2);
    board.AddMap(ShowcaseMap()).m_ListMissionType = {5, 0, 0};
    GameManager& gm = board.Build(BoardFixture::Mode::Templates);
    gm.SettingCellOutLine();
    // The arrows a little way into their play.
    gm.mCellDataDicList[0].ForEach([](int, CellData* c) {
        if (c->DirectionArrowStart && c->miNextIdx != c->miIdx + 9) c->StartArrowTween();
    });
    // The board's square, centred on the screen.
    engine::GameObject* boardRoot = board.Root();
    boardRoot->SetParent(root);
    boardRoot->SetLocalPosition({-300, 300, 0});
    Frames(6);

    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    target.Render(ui.LastFrame());
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(target.SavePng((shots / "board_fixture.png").string()));
    EXPECT_FALSE(log.Contains("Missing sprite")) << log.Lines(engine::LogLevel::Error)[0];

    // Cell (x, y) has its centre at screen (60 + 75 x, 340 + 75 y).
    auto at = [&](float x, float y) {
        return target.Pixel(static_cast<int>(60 + 75 * x), static_cast<int>(340 + 75 * y));
    };
    const platform::DrawColor background = target.Pixel(8, 100);
    auto differs = [](platform::DrawColor a, platform::DrawColor b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
    };
    // The outline, 8 units wide just outside the board: above cell (4, 0), left of cell (0, 3).
    const platform::DrawColor edge{0x46, 0x55, 0x7A, 255};
    EXPECT_FALSE(differs(at(4, -0.5f - 4 / 75.0f), edge));
    EXPECT_FALSE(differs(at(-0.5f - 4 / 75.0f, 3), edge));
    // A hole shows what lies behind the board; a cell shows its plate round its block.
    EXPECT_EQ(at(0, 0), background);
    EXPECT_EQ(at(0, 4), background);
    EXPECT_TRUE(differs(at(-0.4f, 1.6f), background));
    for (const char* sprite : {"OutLine_Line_Up",
                               "OutLine_BigEdge_Up_Left",
                               "OutLine_SmallEdge_Up_Right",
                               "Extend_Left",
                               "Goalspot",
                               "DirectionArrow",
                               "rail_corner",
                               "Bamboo",
                               "JewelTile",
                               "PrisonLv1",
                               "IceLv2",
                               "Multi02",
                               "Torch_Off",
                               "Cave_Open",
                               "Box_Iron_B",
                               "TileDark",
                               "Red",
                               "RedFrame",
                               "Compass",
                               "DisBlock_Lv4",
                               "Marble_On",
                               "MoveBox"}) {
        bool drawn = false;
        for (const auto& item : ui.LastFrame().Items()) drawn |= item.tag == sprite;
        EXPECT_TRUE(drawn) << sprite;
    }
}

// A time bomb's clock covers its group, centred on it, with the needle turned one step per hit: 30
// degrees for the 2x2 clock, 15 for the 3x3 one, clockwise from twelve.
TEST_F(BoardArt, ATimeBombDrawsItsClockOnItsGroupAndItsNeedleAtTheCount) {
    engine::LogCapture log;
    engine::Random::InitState(3);
    std::map<int, std::string> front;
    const char* small[2][2] = {{"88", "89"}, {"90", "91"}};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) front[(3 + dx) + 9 * (3 + dy)] = small[dy][dx];
    const char* large[3][3] = {{"92", "93", "94"}, {"98", "99", "100"}, {"95", "96", "97"}};
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) front[(0 + dx) + 9 * (6 + dy)] = large[dy][dx];
    board.AddMap(BoardFixture::Grid("front", front));
    GameManager& gm = board.Build(BoardFixture::Mode::Templates);
    gm.SettingCellOutLine();
    engine::GameObject* boardRoot = board.Root();
    boardRoot->SetParent(root);
    boardRoot->SetLocalPosition({-300, 300, 0});

    // Four hits on the small clock, one through each of its cells; three on the large one.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {4, 3}, {3, 4}, {4, 4}})
        board.Cell(0, x, y)->FrontDeath(false, BlockType::None, false);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 7}, {2, 8}, {0, 6}})
        board.Cell(0, x, y)->FrontDeath(false, BlockType::None, false);
    Frames(30);  // past the needle's 0.3 s turn

    // Cell (x, y) has its centre at screen (60 + 75 x, 340 + 75 y).
    struct Clock {
        const char* clock;
        const char* needle;
        float cx, cy, size, angle;
        platform::DrawRect needleSize;
    };
    const Clock clocks[] = {
        {"TimeBomb_Clock", "TimeBomb_Needle", 60 + 75 * 3.5f, 340 + 75 * 3.5f, 150, 120, {0, 0, 16, 120}},
        {"TimeBomb_Clock_9", "TimeBomb_Needle_9", 60 + 75 * 1.0f, 340 + 75 * 7.0f, 225, 45, {0, 0, 20, 180}}};
    for (const Clock& c : clocks) {
        std::vector<const platform::DrawItem*> faces, needles;
        for (const auto& item : ui.LastFrame().Items()) {
            if (item.tag == c.clock) faces.push_back(&item);
            if (item.tag == c.needle) needles.push_back(&item);
        }
        ASSERT_EQ(faces.size(), 1u) << c.clock;  // one clock for the group, none on other cells
        ASSERT_EQ(needles.size(), 1u) << c.needle;
        const platform::DrawRect& face = faces[0]->dst;
        EXPECT_NEAR(face.x + face.w / 2, c.cx, 0.01f) << c.clock;
        EXPECT_NEAR(face.y + face.h / 2, c.cy, 0.01f) << c.clock;
        EXPECT_NEAR(face.w, c.size, 0.01f) << c.clock;
        EXPECT_NEAR(face.h, c.size, 0.01f) << c.clock;
        const platform::DrawItem& needle = *needles[0];
        EXPECT_NEAR(needle.dst.x + needle.dst.w / 2, c.cx, 0.01f) << c.needle;
        EXPECT_NEAR(needle.dst.y + needle.dst.h / 2, c.cy, 0.01f) << c.needle;
        EXPECT_NEAR(needle.dst.w, c.needleSize.w, 0.01f) << c.needle;
        EXPECT_NEAR(needle.dst.h, c.needleSize.h, 0.01f) << c.needle;
        EXPECT_NEAR(needle.pivotX, c.cx, 0.01f) << c.needle;  // it turns about the clock's centre
        EXPECT_NEAR(needle.pivotY, c.cy, 0.01f) << c.needle;
        EXPECT_NEAR(std::fmod(needle.angle + 360.0f, 360.0f), c.angle, 0.01f) << c.needle;
        EXPECT_GT(needle.depth, faces[0]->depth) << c.needle;
    }

    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    target.Render(ui.LastFrame());
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(target.SavePng((shots / "board_time_bombs.png").string()));
    EXPECT_FALSE(log.Contains("Missing sprite"));
    auto near = [](platform::DrawColor a, platform::DrawColor b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 40;
    };
    const platform::DrawColor hand{0x2F, 0x36, 0x44, 255}, dial{0xFF, 0xF6, 0xE6, 255};
    for (const Clock& c : clocks) {
        // Along the needle: the hand; where it pointed before the hits (twelve): the dial.
        const float r = c.size * 0.2f, rad = c.angle * 3.14159265f / 180.0f;
        const platform::DrawColor along = target.Pixel(static_cast<int>(c.cx + r * std::sin(rad)),
                                                       static_cast<int>(c.cy - r * std::cos(rad)));
        const platform::DrawColor twelve = target.Pixel(static_cast<int>(c.cx), static_cast<int>(c.cy - r));
        EXPECT_TRUE(near(along, hand))
            << c.needle << ": " << int(along.r) << "," << int(along.g) << "," << int(along.b);
        EXPECT_TRUE(near(twelve, dial))
            << c.clock << ": " << int(twelve.r) << "," << int(twelve.g) << "," << int(twelve.b);
    }
}

// A geyser shows one fill picture, centred on its group, and the next one after each hit.
TEST_F(BoardArt, AGeyserDrawsItsFillOnItsGroup) {
    engine::Random::InitState(4);
    board.AddMap(BoardFixture::Grid("front", {{14, "102"}, {15, "103"}, {23, "104"}, {24, "105"}}));
    board.Build(BoardFixture::Mode::Templates);
    engine::GameObject* boardRoot = board.Root();
    boardRoot->SetParent(root);
    boardRoot->SetLocalPosition({-300, 300, 0});
    const float cx = 60 + 75 * 5.5f, cy = 340 + 75 * 1.5f;  // between cells (5, 1) and (6, 2)
    for (int hits = 0; hits < 3; ++hits) {
        if (hits > 0) board.Cell(0, 5 + hits % 2, 1)->FrontDeath(false, BlockType::None, false);
        Frames(30);  // past the cells' lock
        std::vector<const platform::DrawItem*> fills;
        for (const auto& item : ui.LastFrame().Items())
            if (item.tag.rfind("Geysers_", 0) == 0) fills.push_back(&item);
        ASSERT_EQ(fills.size(), 1u) << hits;
        EXPECT_EQ(fills[0]->tag.rfind("Geysers_" + std::to_string(hits) + "_", 0), 0u) << fills[0]->tag;
        EXPECT_NEAR(fills[0]->dst.x + fills[0]->dst.w / 2, cx, 0.01f);
        EXPECT_NEAR(fills[0]->dst.y + fills[0]->dst.h / 2, cy, 0.01f);
        EXPECT_NEAR(fills[0]->dst.w, 150.0f, 0.01f);
    }
}

}  // namespace
