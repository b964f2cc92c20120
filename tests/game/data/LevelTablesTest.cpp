#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "game/data/TextParse.h"
#include "platform/Crypto.h"

namespace {

const std::string kKey = "Lv1Tbl!k";

engine::Bytes Encipher(const std::string& plain) {
    engine::Bytes out;
    EXPECT_TRUE(platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), out));
    return out;
}

// The stored profile, as the tamper-checked store would give it.
// The in-memory store, remembering which keys were written.
class MemoryStore : public MemoryStageProgressStore {
  public:
    std::vector<std::string> mWrites;
    void SetInt(const std::string& key, int value) override {
        MemoryStageProgressStore::SetInt(key, value);
        mWrites.push_back(key);
    }
};

// Resources by path, held in memory; records which paths were asked for.
struct Assets {
    std::map<std::string, std::string> mPlain;
    std::vector<std::string> mAsked;
    MapTable::AssetLoader Loader() {
        return [this](std::string_view path) {
            mAsked.emplace_back(path);
            auto it = mPlain.find(std::string(path));
            if (it == mPlain.end()) return TextAsset{std::string(path), nullptr};
            return TextAsset::FromBytes(std::string(path), Encipher(it->second));
        };
    }
};

// The fields of a cell file in file order, valid codes of each layer that vary from cell to cell:
// block kinds 0..44, tiles and time-bomb counts from the cell index, and each cell falling to the one
// below it.
std::vector<std::string> CellFields() {
    std::vector<std::string> f;
    for (int y = 0; y < 9; ++y) {
        for (int l = 0; l < 5; ++l) {
            for (int x = 0; x < 9; ++x) {
                const int idx = x + 9 * y;
                f.push_back(std::to_string(l == 0 ? idx % 45 : l == 3 ? idx + 9 : idx));
            }
        }
    }
    return f;
}

std::string Join(const std::vector<std::string>& fields, int perLine) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        out += fields[i];
        out += (i + 1) % perLine == 0 ? "\n" : "\t";
    }
    return out;
}

std::string Cells(int perLine = 9) {
    return Join(CellFields(), perLine);
}

std::string MapRow(const std::string& name, const std::string& missions = "1\t0\t0\t0\t500\t0\t0\t0\t0") {
    return name + "\t20\t" + missions + "\t2000\t1\t1\t1\t1\t1\t0\t0\n";
}

std::string StageRow(int n, const std::string& maps, int count = 1,
                     const std::string& wayPoints = "1\t0\t0\t0\t0\t0\t0\t0\t0") {
    // maps: the six name fields joined by TABs
    return std::to_string(n) + "\t0\t0\t" + std::to_string(count) + "\t" + maps + "\t" + wayPoints + "\n";
}

std::string OneMap(const std::string& name) {
    return name + "\t\t\t\t\t";
}

struct Fixture {
    Assets assets;
    MapTable maps{kKey, assets.Loader()};
    MemoryStore store;
    int maxStage = -7;
    std::vector<std::string> stars{"stale"}, clears{"stale"};
    StageTable stages{kKey, maps, {store, maxStage, stars, clears}};

    bool LoadMaps(const std::string& rows) {
        return maps.LoadFile(TextAsset::FromBytes("Table/MapData_Kor", Encipher(rows)));
    }
    bool LoadStages(const std::string& rows) {
        return stages.LoadFile(TextAsset::FromBytes("Table/StageData_Kor", Encipher(rows)));
    }
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

// The cell file with one field replaced: the code of layer l for cell (x, y).
std::string CellsWith(int l, int x, int y, const std::string& code) {
    auto f = CellFields();
    f[static_cast<size_t>((5 * y + l) * 9 + x)] = code;
    return Join(f, 9);
}

// Where a typed cell and the text codes of its map part: the layer's name, empty when they agree. Each
// code is read here on its own, as an integer or the parts of a direction code.
std::string Disagreement(const MapData& map, int i) {
    const MapCell& cell = map.mCells.at(static_cast<size_t>(i));
    const size_t at = static_cast<size_t>(i);
    const auto is = [](const std::string& text, int want) {
        int v = 0;
        return TextParse::ParseInt(text, v) && v == want;
    };
    if (!is(map.maBlock.at(at), cell.block)) return "block";
    if (!is(map.maBTile.at(at), cell.back)) return "back tile";
    if (!is(map.maFTile.at(at), cell.front)) return "front tile";
    if (!is(map.maTimeBomb.at(at), cell.timeBomb)) return "time bomb";
    const std::string& dir = map.maDir.at(at);
    const size_t us = dir.find('_');
    if (us == std::string::npos) {
        if (!is(dir, cell.dir.next) || cell.dir.noCreate || cell.dir.mapLink) return "direction";
    } else if (dir.substr(0, us) == "x") {
        if (!is(dir.substr(us + 1), cell.dir.next) || !cell.dir.noCreate || cell.dir.mapLink)
            return "direction";
    } else if (!is(dir.substr(us + 1), cell.dir.next) || !is(dir.substr(0, us), cell.dir.link) ||
               cell.dir.noCreate || !cell.dir.mapLink) {
        return "direction";
    }
    return cell.fault.empty() ? "" : "fault";
}

}  // namespace

TEST(MapTable, MissionValuesAndCountsAreInterleaved) {
    Fixture f;
    f.assets.mPlain["Table/m_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps("m\t25\t3\t0\t0\t5\t20\t0\t0\t0\t0\t1800\t1\t0\t1\t0\t1\t1\t1\n"))
        << f.maps.LoadError();
    const MapData* m = f.maps.Get("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->miMoveCount, 25);
    EXPECT_EQ(m->m_ListMissionType, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(m->miM_Value, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(m->miM_Count, (std::array<int, 3>{20, 0, 0}));
    EXPECT_EQ(m->miS_Count, 1800);
    EXPECT_EQ(m->miPossibleBlock, (std::array<int, 7>{1, 0, 1, 0, 1, 1, 1}));
}

TEST(MapTable, CellFileRowsGoToTheLayersInTurn) {
    Fixture f;
    f.assets.mPlain["Table/m_Kor"] = Cells(9);
    ASSERT_TRUE(f.LoadMaps(MapRow("m"))) << f.maps.LoadError();
    const MapData* m = f.maps.Get("m");
    ASSERT_NE(m, nullptr);
    for (const auto* layer : {&m->maBlock, &m->maBTile, &m->maFTile, &m->maDir, &m->maTimeBomb}) {
        ASSERT_EQ(layer->size(), 82u);
        EXPECT_EQ(layer->back(), "");  // element 81 is always empty
    }
    const auto fields = CellFields();
    // Line 0 is row 0 of the block layer, line 4 row 0 of the time-bomb layer, line 5 row 1 of blocks.
    EXPECT_EQ(m->maBlock[0], fields[0]);
    EXPECT_EQ(m->maBlock[8], fields[8]);
    EXPECT_EQ(m->maBTile[0], fields[9]);
    EXPECT_EQ(m->maTimeBomb[0], fields[36]);
    EXPECT_EQ(m->maBlock[9], fields[45]);
    EXPECT_EQ(m->maTimeBomb[80], fields[404]);
    EXPECT_EQ(m->maDir[80], "89");
}

TEST(MapTable, TheCodesAreReadIntoTypedCellsOnce) {
    Fixture f;
    auto fields = CellFields();
    // Cell (1, 0) falls to 10 and is never fed, (2, 0) is fed from cell 3 of the previous map; cell
    // (3, 0) has codes with a sign and leading zeros.
    fields[3 * 9 + 1] = "x_10";
    fields[3 * 9 + 2] = "3_11";
    fields[0 * 9 + 3] = "+37";
    fields[1 * 9 + 3] = "007";
    fields[4 * 9 + 3] = "012";
    f.assets.mPlain["Table/m_Kor"] = Join(fields, 9);
    ASSERT_TRUE(f.LoadMaps(MapRow("m"))) << f.maps.LoadError();
    const MapData* m = f.maps.Get("m");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->mCells.size(), 81u);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(Disagreement(*m, i), "") << "cell " << i;
    EXPECT_EQ(m->mCells[1].dir, (CellDirection{10, true, false, 0}));
    EXPECT_EQ(m->mCells[2].dir, (CellDirection{11, false, true, 3}));
    EXPECT_EQ(m->mCells[3], (MapCell{37, 7, 3, {12}, 12, ""}));
    // Cell (4, 5): block 49 % 45, tiles and countdown from its index, falling to the cell below.
    EXPECT_EQ(m->mCells[49], (MapCell{4, 49, 49, {58}, 49, ""}));
    EXPECT_EQ(m->maBlock[3], "+37");  // the text stays as the file gives it
}

TEST(MapTable, ReadCellsGivesEachRefusedCellItsFault) {
    MapData map;
    map.mName = "m";
    const auto fields = CellFields();
    std::vector<std::string>* layers[] = {&map.maBlock, &map.maBTile, &map.maFTile, &map.maDir,
                                          &map.maTimeBomb};
    for (int y = 0; y < 9; ++y)
        for (int l = 0; l < 5; ++l)
            for (int x = 0; x < 9; ++x)
                layers[l]->push_back(fields[static_cast<size_t>((5 * y + l) * 9 + x)]);
    map.maBlock[10] = "46";
    map.maTimeBomb[10] = "-3";  // the cell's first refused code is its fault
    map.maFTile[20] = "Q";
    map.maDir.resize(80);  // a short layer: cell 80 has no direction code
    EXPECT_EQ(MapTable::ReadCells(map), "cell (1, 1) of the block layer: block code 46 is no block kind");
    ASSERT_EQ(map.mCells.size(), 81u);
    EXPECT_EQ(map.mCells[10].fault, "block code \"46\" refused: block code 46 is no block kind");
    EXPECT_EQ(map.mCells[10].block, 0);  // a refused code leaves the field as it was
    EXPECT_EQ(map.mCells[10].back, 10);  // the cell's other codes are read
    EXPECT_EQ(map.mCells[20].fault, "front tile code \"Q\" refused: tile code \"Q\" is not an integer");
    EXPECT_EQ(map.mCells[80].fault, "direction code \"\" refused: the layer has no code for it");
    int faulted = 0;
    for (const MapCell& c : map.mCells) faulted += !c.fault.empty();
    EXPECT_EQ(faulted, 3);
    // Read again once mended: no fault is left over.
    map.maBlock[10] = "1";
    map.maTimeBomb[10] = "0";
    map.maFTile[20] = "0";
    map.maDir.push_back("89");
    EXPECT_EQ(MapTable::ReadCells(map), "");
    for (int i = 0; i < 81; ++i) EXPECT_EQ(map.mCells[static_cast<size_t>(i)].fault, "") << i;
}

TEST(MapTable, ABadCellCodeIsRefusedNamingMapAndCell) {
    const struct {
        int layer, x, y;
        const char* code;
        const char* error;
    } cases[] = {
        {0, 2, 1, "45", "cell (2, 1) of the block layer: block code 45 is no block kind"},
        {0, 8, 8, "74", "cell (8, 8) of the block layer: block code 74 is outside 0..73"},
        {1, 0, 4, "151", "cell (0, 4) of the back tile layer: tile code 151 is outside 0..150"},
        {2, 5, 0, "-1", "cell (5, 0) of the front tile layer: tile code -1 is outside 0..150"},
        {3, 3, 3, "81_3", "cell (3, 3) of the direction layer: direction code \"81_3\" links to cell 81"},
        {3, 4, 2, "y_3", "cell (4, 2) of the direction layer: direction code \"y_3\" has neither x nor"},
        {4, 7, 6, "-2", "cell (7, 6) of the time bomb layer: time-bomb count -2 is negative"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.assets.mPlain["Table/bad_Kor"] = CellsWith(c.layer, c.x, c.y, c.code);
        f.assets.mPlain["Table/a_Kor"] = Cells();
        engine::LogCapture log;
        ASSERT_TRUE(f.LoadMaps(MapRow("a") + MapRow("bad")));
        EXPECT_EQ(f.maps.Get("bad"), nullptr) << c.error;
        EXPECT_NE(f.maps.Get("a"), nullptr) << c.error;
        const std::string refusal =
            "Table/MapData_Kor line 2: map \"bad\" refused: cell file Table/bad_Kor: ";
        EXPECT_TRUE(log.Contains(refusal + c.error)) << c.error;
        EXPECT_NE(f.maps.RefusalOf("bad").find(c.error), std::string::npos) << f.maps.RefusalOf("bad");
        EXPECT_EQ(f.maps.RefusalOf("a"), "");
    }
}

TEST(MapTable, AnyLineWidthGivesTheSameLayers) {
    Fixture a, b, c;
    a.assets.mPlain["Table/m_Kor"] = Cells(9);    // 45 lines of 9
    b.assets.mPlain["Table/m_Kor"] = Cells(27);   // 15 lines of 27
    c.assets.mPlain["Table/m_Kor"] = Cells(405);  // one line
    for (Fixture* f : {&a, &b, &c}) ASSERT_TRUE(f->LoadMaps(MapRow("m"))) << f->maps.LoadError();
    const MapData *ma = a.maps.Get("m"), *mb = b.maps.Get("m"), *mc = c.maps.Get("m");
    ASSERT_TRUE(ma && mb && mc);
    for (const MapData* other : {mb, mc}) {
        EXPECT_EQ(ma->maBlock, other->maBlock);
        EXPECT_EQ(ma->maBTile, other->maBTile);
        EXPECT_EQ(ma->maFTile, other->maFTile);
        EXPECT_EQ(ma->maDir, other->maDir);
        EXPECT_EQ(ma->maTimeBomb, other->maTimeBomb);
        EXPECT_EQ(ma->mCells, other->mCells);
    }
}

TEST(MapTable, AnEmptyLineOrTrailingTabShiftsEveryLaterField) {
    std::string trailingTab = Cells(9);
    trailingTab.insert(trailingTab.find('\n'), "\t");  // line 0 now ends with a TAB
    std::string emptyLine = Cells(9);
    emptyLine.insert(emptyLine.find('\n') + 1, "\n");  // an empty line after line 0
    for (const std::string& text : {trailingTab, emptyLine}) {
        Fixture f;
        f.assets.mPlain["Table/m_Kor"] = text;
        MapData m;
        m.mName = "m";
        int fields = 0;
        ASSERT_TRUE(f.maps.GetMapCellData(m, &fields));
        EXPECT_EQ(fields, 406);
        // The extra empty field is the first of the back-tile layer; its row 0 is shifted by one.
        EXPECT_EQ(m.maBTile[0], "");
        EXPECT_EQ(m.maBTile[1], CellFields()[9]);
        EXPECT_EQ(m.maFTile[0], CellFields()[17]);
        // Such a map is refused at load.
        engine::LogCapture log;
        ASSERT_TRUE(f.LoadMaps(MapRow("m")));
        EXPECT_EQ(f.maps.Get("m"), nullptr);
        EXPECT_TRUE(log.Contains("map \"m\" refused: cell file Table/m_Kor has 406 fields, not 405"));
    }
}

// A cell file's field is split as the table reader splits it: a "|" in it is a line feed, a "," in it
// splits it into two codes of its layer, and a "," at either end leaves an empty code there.
TEST(MapTable, AFieldsBarIsALineFeedAndItsCommasSplitIt) {
    std::vector<std::string> fields = CellFields();
    fields[0] = "1|2";    // block layer, cell 0
    fields[10] = "3,4";   // back tiles, row 0: two codes
    fields[20] = ",5";    // front tiles, row 0
    fields[30] = "6,";    // directions, row 0
    fields[40] = "a|,|";  // time bombs, row 0
    Fixture f;
    f.assets.mPlain["Table/m_Kor"] = Join(fields, 9);
    MapData m;
    m.mName = "m";
    int count = 0;
    ASSERT_TRUE(f.maps.GetMapCellData(m, &count));
    EXPECT_EQ(count, 405);
    EXPECT_EQ(m.maBlock[0], "1\n2");
    EXPECT_EQ(m.maBTile[0], fields[9]);
    EXPECT_EQ(m.maBTile[1], "3");
    EXPECT_EQ(m.maBTile[2], "4");
    EXPECT_EQ(m.maFTile[2], "");
    EXPECT_EQ(m.maFTile[3], "5");
    EXPECT_EQ(m.maDir[3], "6");
    EXPECT_EQ(m.maDir[4], "");
    EXPECT_EQ(m.maTimeBomb[4], "a\n");
    EXPECT_EQ(m.maTimeBomb[5], "\n");
    for (const auto* layer : {&m.maBlock, &m.maBTile, &m.maFTile, &m.maDir, &m.maTimeBomb})
        EXPECT_EQ(layer->back(), "");
    EXPECT_EQ(m.maBlock.size(), 82u);
    EXPECT_EQ(m.maBTile.size(), 83u);
}

TEST(MapTable, SecondRowOfANameIsDroppedButItsCellFileIsRead) {
    Fixture f;
    f.assets.mPlain["Table/m_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("m") + "m\t99\t1\t0\t0\t0\t1\t0\t0\t0\t0\t1\t1\t1\t1\t0\t0\t0\t0\n"));
    EXPECT_EQ(f.maps.miCount, 1);
    EXPECT_EQ(f.maps.Get("m")->miMoveCount, 20);
    EXPECT_EQ(f.assets.mAsked, (std::vector<std::string>{"Table/m_Kor", "Table/m_Kor"}));
}

TEST(MapTable, ARefusedRowStillHoldsItsName) {
    Fixture f;
    f.assets.mPlain["Table/m_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("m", "35\t0\t0\t0\t1\t0\t0\t0\t0") + MapRow("m")));
    EXPECT_EQ(f.maps.Get("m"), nullptr);
    EXPECT_TRUE(f.maps.WasRefused("m"));
    EXPECT_FALSE(f.maps.WasRefused("n"));
    EXPECT_EQ(f.maps.miCount, 0);
    EXPECT_EQ(f.assets.mAsked, (std::vector<std::string>{"Table/m_Kor", "Table/m_Kor"}));
    // A later refused row of a kept name does not mark the name.
    ASSERT_TRUE(f.LoadMaps(MapRow("m") + MapRow("m", "35\t0\t0\t0\t1\t0\t0\t0\t0")));
    EXPECT_NE(f.maps.Get("m"), nullptr);
    EXPECT_FALSE(f.maps.WasRefused("m"));
    EXPECT_EQ(f.maps.RefusedRows().size(), 1u);
}

TEST(MapTable, BadRowsAreRefusedAndTheRestLoad) {
    struct Case {
        std::string name;
        std::string row;
        std::string cells;  // cell file of the bad map; empty = none
        std::string error;
    };
    std::string shortCells = Cells();
    shortCells.resize(shortCells.rfind('\t'));  // 404 fields
    std::string badBlock = Cells();
    badBlock.replace(0, 1, "Q");
    std::string comma = Cells();
    comma.replace(0, 1, "1,2");
    std::string cycle = Join(
        [] {
            auto f = CellFields();
            f[27] = "0";  // cell (0,0) falls into (0,1) and (0,1) falls back into (0,0)
            return f;
        }(),
        9);
    const std::vector<Case> cases = {
        {"short", MapRow("short"), shortCells, "has 404 fields, not 405"},
        {"nofile", MapRow("nofile"), "", "cell file Table/nofile_Kor: no such resource"},
        {"mission", MapRow("mission", "35\t0\t0\t0\t1\t0\t0\t0\t0"), Cells(),
         "mission code 35 is outside 0..34"},
        {"badblock", MapRow("badblock"), badBlock,
         "cell (0, 0) of the block layer: block code \"Q\" is not an integer"},
        {"comma", MapRow("comma"), comma, "holds a \",\""},
        {"cycle", MapRow("cycle"), cycle, "runs in a cycle"},
        {"../up", MapRow("../up"), "", "is not a plain name"},
        {"a\\b", MapRow("a\\b"), "", "is not a plain name"},
    };
    for (const auto& tc : cases) {
        Fixture f;
        f.assets.mPlain["Table/good_Kor"] = Cells();
        if (!tc.cells.empty()) f.assets.mPlain["Table/" + tc.name + "_Kor"] = tc.cells;
        engine::LogCapture log;
        ASSERT_TRUE(f.LoadMaps(MapRow("good") + tc.row + MapRow("after"))) << tc.name;
        EXPECT_EQ(f.maps.Get(tc.name), nullptr) << tc.name;
        EXPECT_NE(f.maps.Get("good"), nullptr) << tc.name;
        EXPECT_EQ(f.maps.miCount, 1) << tc.name;  // "after" has no cell file either
        ASSERT_GE(f.maps.RefusedRows().size(), 1u);
        const std::string& refusal = f.maps.RefusedRows()[0];
        EXPECT_NE(refusal.find("Table/MapData_Kor line 2: map \"" + tc.name + "\" refused: "),
                  std::string::npos)
            << refusal;
        EXPECT_NE(refusal.find(tc.error), std::string::npos) << refusal;
        EXPECT_TRUE(log.Contains(refusal));
        EXPECT_EQ(f.maps.LoadError(), "");
        // A name that is not plain never reaches the resources.
        for (const auto& asked : f.assets.mAsked) EXPECT_EQ(asked.find(".."), std::string::npos);
    }
}

TEST(MapTable, FaultsOfTheTableItselfStopTheLoad) {
    Fixture shortLine;
    shortLine.assets.mPlain["Table/m_Kor"] = Cells();
    EXPECT_FALSE(shortLine.LoadMaps(MapRow("m") + "n\t20\t1\n"));
    EXPECT_NE(shortLine.maps.LoadError().find("Table/MapData_Kor line 2"), std::string::npos);
    EXPECT_NE(shortLine.maps.Get("m"), nullptr);  // rows built before stay

    Fixture notInt;
    notInt.assets.mPlain["Table/m_Kor"] = Cells();
    EXPECT_FALSE(notInt.LoadMaps("m\ttwenty\t1\t0\t0\t0\t500\t0\t0\t0\t0\t2000\t1\t1\t1\t1\t1\t0\t0\n"));
    EXPECT_NE(notInt.maps.LoadError().find("\"twenty\" is not an integer"), std::string::npos);
}

TEST(StageTable, RowsAndLookups) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    f.assets.mPlain["Table/b_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a") + MapRow("b")));
    ASSERT_TRUE(
        f.LoadStages(StageRow(1, OneMap("a")) + "2\t4\t5\t2\tb\ta\t\t\t\t\t7\t8\t0\t0\t0\t0\t0\t0\t0\n"))
        << f.stages.LoadError();
    EXPECT_EQ(f.stages.miCount, 2);
    const StageData* two = f.stages.Get(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->miX, 4);
    EXPECT_EQ(two->miY, 5);
    EXPECT_EQ(two->miMapCount, 2);
    EXPECT_EQ(two->mMapName[0], "b");
    EXPECT_EQ(two->mMapName[1], "a");
    EXPECT_EQ(two->mMapName[2], "");
    EXPECT_EQ(two->miWayPoint[0], 7);
    EXPECT_EQ(two->miWayPoint[1], 8);
    EXPECT_EQ(two->miStarNum, 0);
    EXPECT_EQ(f.stages.Get(0), nullptr);
    EXPECT_EQ(f.stages.Get(3), nullptr);
    EXPECT_EQ(f.maxStage, 2);
}

TEST(StageTable, DuplicateNumberFirstRowWinsAndCountsOnce) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    ASSERT_TRUE(
        f.LoadStages(StageRow(1, OneMap("a")) + "1\t9\t9\t1\ta\t\t\t\t\t\t2\t0\t0\t0\t0\t0\t0\t0\t0\n"));
    EXPECT_EQ(f.stages.miCount, 1);
    EXPECT_EQ(f.maxStage, 1);
    EXPECT_EQ(f.stages.Get(1)->miX, 0);
    EXPECT_EQ(f.stars.size(), 1u);
}

TEST(StageTable, StoredValuesFillTheStageLists) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    f.store.mValues = {{"miStarNum_2", 3}, {"miStageClear_2", 0}, {"miStarNum_3", 0}, {"miStageClear_3", 1}};
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) + StageRow(2, OneMap("a")) + StageRow(3, OneMap("a"))));
    EXPECT_EQ(f.stars, (std::vector<std::string>{"-1", "3", "0"}));
    EXPECT_EQ(f.clears, (std::vector<std::string>{"1", "0", "1"}));
    // Only the stage without a stored clear value gets one.
    EXPECT_EQ(f.store.mWrites, (std::vector<std::string>{"miStageClear_1"}));
    EXPECT_EQ(f.store.mValues.at("miStageClear_1"), 1);
    // A second load builds the lists afresh instead of appending.
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) + StageRow(2, OneMap("a")) + StageRow(3, OneMap("a"))));
    EXPECT_EQ(f.stars.size(), 3u);
    EXPECT_EQ(f.clears, (std::vector<std::string>{"1", "0", "1"}));
}

TEST(StageTable, BadStagesAreRefusedAndTheStagesStopBeforeThem) {
    struct Case {
        std::string row;
        std::string error;
    };
    const std::vector<Case> cases = {
        {StageRow(2, OneMap("zz")), "stage 2 refused: map \"zz\" is not in the map table"},
        {StageRow(2, OneMap("broken")), "stage 2 refused: map \"broken\" was refused by the map table"},
        {StageRow(2, OneMap("a"), 0), "stage 2 refused: map count 0 is outside 1..6"},
        {StageRow(2, "a\ta\ta\ta\ta\ta", 7), "stage 2 refused: map count 7 is outside 1..6"},
        {StageRow(2, OneMap("a"), 1, "0\t0\t0\t0\t0\t0\t0\t0\t0"), "way point 0 is outside 1..9"},
        {StageRow(2, "a\ta\t\t\t\t", 2, "1\t10\t0\t0\t0\t0\t0\t0\t0"), "way point 10 is outside 1..9"},
        {StageRow(2, "a\t\t\t\t\t", 2), "map 2: map name is empty"},
        {StageRow(2, OneMap("../a")), "is not a plain name"},
        // The goal slots are the first map's for the whole stage.
        {StageRow(2, "a\tb\t\t\t\t", 2, "1\t4\t0\t0\t0\t0\t0\t0\t0"),
         "stage 2 refused: map \"b\": mission slots [0, 1, 0] differ from the first map's [1, 0, 0]"},
        {StageRow(2, "a\ta\tc\t\t\t", 3, "1\t4\t7\t0\t0\t0\t0\t0\t0"),
         "map \"c\": mission slots [1, 2, 0] differ from the first map's [1, 0, 0]"},
    };
    for (const auto& tc : cases) {
        Fixture f;
        for (const char* name : {"a", "b", "c"})
            f.assets.mPlain[std::string("Table/") + name + "_Kor"] = Cells();
        // "broken" has no cell file; "b" and "c" have other slot layouts than "a".
        ASSERT_TRUE(f.LoadMaps(MapRow("a") + MapRow("broken") + MapRow("b", "0\t1\t0\t0\t0\t0\t0\t500\t0") +
                               MapRow("c", "1\t2\t0\t0\t0\t0\t500\t0\t0")));
        f.store.mValues = {{"miStarNum_2", 2}, {"miStageClear_2", 0}, {"miStarNum_3", 1}};
        engine::LogCapture log;
        ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) + tc.row + StageRow(3, OneMap("a")))) << tc.row;
        EXPECT_EQ(f.stages.Get(2), nullptr) << tc.row;
        EXPECT_NE(f.stages.Get(1), nullptr);
        // Nothing past the refused stage: every stage up to miMaxStageNo exists, one list entry each.
        EXPECT_EQ(f.stages.Get(3), nullptr) << tc.row;
        EXPECT_EQ(f.stages.miCount, 1);
        EXPECT_EQ(f.maxStage, 1);
        EXPECT_EQ(f.stars, (std::vector<std::string>{"-1"}));
        EXPECT_EQ(f.clears, (std::vector<std::string>{"1"}));
        EXPECT_EQ(f.store.mWrites, (std::vector<std::string>{"miStageClear_1"}));
        ASSERT_EQ(f.stages.RefusedRows().size(), 2u) << tc.row;
        EXPECT_TRUE(AnyContains(f.stages.RefusedRows(), "Table/StageData_Kor line 2: "));
        EXPECT_TRUE(AnyContains(f.stages.RefusedRows(), tc.error)) << f.stages.RefusedRows()[0];
        EXPECT_TRUE(
            AnyContains(f.stages.RefusedRows(),
                        "line 3: stage 3 refused: stage 2 was refused (stages run from 1 without holes)"));
        EXPECT_TRUE(log.Contains(tc.error));
        EXPECT_TRUE(log.Contains("stage 2 was refused"));
    }
}

// The load error of a stage on a map with a bad code names the stage, the map and the cell.
TEST(StageTable, AStageOnAMapWithABadCodeNamesStageMapAndCell) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    f.assets.mPlain["Table/bad_Kor"] = CellsWith(0, 2, 1, "46");
    ASSERT_TRUE(f.LoadMaps(MapRow("a") + MapRow("bad")));
    engine::LogCapture log;
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) +
                             StageRow(2, "a\tbad\t\t\t\t", 2, "1\t2\t0\t0\t0\t0\t0\t0\t0")));
    EXPECT_EQ(f.stages.Get(2), nullptr);
    EXPECT_EQ(f.maxStage, 1);
    EXPECT_TRUE(
        log.Contains("Table/StageData_Kor line 2: stage 2 refused: map \"bad\" was refused by the map "
                     "table (cell file Table/bad_Kor: cell (2, 1) of the block layer: block code 46 "
                     "is no block kind)"));
}

TEST(StageTable, RefusedLastStagesAreNotCounted) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    ASSERT_TRUE(
        f.LoadStages(StageRow(1, OneMap("a")) + StageRow(2, OneMap("a")) + StageRow(3, OneMap("zz"))));
    EXPECT_EQ(f.maxStage, 2);
    EXPECT_EQ(f.stars.size(), 2u);
    EXPECT_FALSE(f.store.mValues.count("miStageClear_3"));
    // With no stage left there is nothing to play and nothing to fill.
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("zz"))));
    EXPECT_EQ(f.maxStage, 0);
    EXPECT_TRUE(f.stars.empty());
    EXPECT_TRUE(f.clears.empty());
}

TEST(StageTable, ARefusedRowStillHoldsItsNumber) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    // The first row of stage 2 is refused; the second row of that number is dropped, as any second
    // row is, rather than taking its place, and the stages end before 2.
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) + StageRow(2, OneMap("zz")) + StageRow(2, OneMap("a")) +
                             StageRow(3, OneMap("a"))));
    EXPECT_EQ(f.stages.Get(2), nullptr);
    EXPECT_EQ(f.stages.Get(3), nullptr);
    EXPECT_EQ(f.maxStage, 1);
    EXPECT_EQ(f.stages.RefusedRows().size(), 2u);
}

TEST(StageTable, StagesPastAMissingNumberAreRefused) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    f.store.mValues = {{"miStarNum_4", 3}};
    ASSERT_TRUE(f.LoadStages(StageRow(1, OneMap("a")) + StageRow(2, OneMap("a")) + StageRow(4, OneMap("a")) +
                             StageRow(5, OneMap("a")) + StageRow(0, OneMap("a")) +
                             StageRow(900000, OneMap("a"))));
    EXPECT_EQ(f.maxStage, 2);
    EXPECT_EQ(f.stages.miCount, 2);
    EXPECT_EQ(f.stages.Get(4), nullptr);
    EXPECT_EQ(f.stages.Get(0), nullptr);
    EXPECT_EQ(f.stars.size(), 2u);
    EXPECT_EQ(f.clears.size(), 2u);
    // Nothing is written for the numbers past the gap, and what is stored for them stays.
    EXPECT_EQ(f.store.mWrites, (std::vector<std::string>{"miStageClear_1", "miStageClear_2"}));
    EXPECT_EQ(f.store.mValues.at("miStarNum_4"), 3);
    EXPECT_TRUE(AnyContains(f.stages.RefusedRows(),
                            "Table/StageData_Kor line 3: stage 4 refused: stage 3 is missing (stage numbers "
                            "run from 1 without gaps)"));
    EXPECT_TRUE(AnyContains(f.stages.RefusedRows(), "line 4: stage 5 refused"));
    EXPECT_TRUE(AnyContains(f.stages.RefusedRows(), "line 5: stage 0 refused: stage numbers start at 1"));
    EXPECT_TRUE(AnyContains(f.stages.RefusedRows(), "line 6: stage 900000 refused"));
}

TEST(StageTable, FaultsOfTheTableItselfStopTheLoad) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(MapRow("a")));
    EXPECT_FALSE(f.LoadStages(StageRow(1, OneMap("a")) + "2\t0\t0\n"));
    EXPECT_NE(f.stages.LoadError().find("Table/StageData_Kor line 2"), std::string::npos);
    EXPECT_FALSE(
        f.LoadStages(StageRow(1, OneMap("a")) + "x\t0\t0\t1\ta\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n"));
    EXPECT_NE(f.stages.LoadError().find("\"x\" is not an integer"), std::string::npos);
}

// A load stopped by a faulty line keeps the rows before it by the same rule: the kept stages, the
// last stage number and the per-stage lists agree.
TEST(StageTable, AFailedLoadKeepsStagesListsAndTheLastNumberInStep) {
    struct Case {
        const char* name;
        std::string rows;
        int kept;
    };
    const std::vector<Case> cases = {
        {"gap before the bad line", StageRow(1, OneMap("a")) + StageRow(3, OneMap("a")) + "bad\n", 1},
        {"refused before the bad line",
         StageRow(1, OneMap("a")) + StageRow(2, OneMap("a")) + StageRow(3, OneMap("zz")) +
             StageRow(4, OneMap("a")) + "5\tx\t0\t1\ta\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n",
         2},
        {"bad first line", "bad\n" + StageRow(1, OneMap("a")), 0},
    };
    for (const auto& tc : cases) {
        Fixture f;
        f.assets.mPlain["Table/a_Kor"] = Cells();
        ASSERT_TRUE(f.LoadMaps(MapRow("a")));
        engine::LogCapture log;
        EXPECT_FALSE(f.LoadStages(tc.rows)) << tc.name;
        EXPECT_EQ(f.maxStage, tc.kept) << tc.name;
        EXPECT_EQ(f.stages.miCount, tc.kept) << tc.name;
        EXPECT_EQ(f.stages.GetDic().size(), static_cast<size_t>(tc.kept)) << tc.name;
        for (int i = 1; i <= tc.kept; ++i) EXPECT_NE(f.stages.Get(i), nullptr) << tc.name << " " << i;
        EXPECT_EQ(f.stars.size(), static_cast<size_t>(tc.kept)) << tc.name;
        EXPECT_EQ(f.clears.size(), static_cast<size_t>(tc.kept)) << tc.name;
    }
}

// The fuzzers' case: map rows, stage rows 1 and 3 and a short row, a cell file.
TEST(StageTable, RegressionFailedLoadKeptAStagePastAGap) {
    Fixture f;
    f.assets.mPlain["Table/s01_Kor"] =
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "9\t10\t11\t12\t13\t14\t15\t16\t17\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "18\t19\t20\t21\t22\t23\t24\t25\t26\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "27\t28\t29\t30\t31\t32\t33\t34\t35\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "36\t37\t38\t39\t40\t41\t42\t43\t44\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "45\t46\t47\t48\t49\t50\t51\t52\t53\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "54\t55\t56\t57\t58\t59\t60\t61\t62\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "63\t64\t65\t66\t67\t68\t69\t70\t71\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "72\t73\t74\t75\t76\t77\t78\t79\t80\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "81\t82\t83\t84\t85\t86\t87\t88\t89\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    ASSERT_TRUE(f.LoadMaps("s01\t20\t1\t0\t0\t0\t700\t0\t0\t0\t0\t2000\t1\t1\t1\t1\t1\t0\t0\n"));
    ASSERT_NE(f.maps.Get("s01"), nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(
        f.LoadStages("1\t0\t0\t1\ts01\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n"
                     "3\t0\t0\t1\ts01\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n"
                     "bad\n"));
    EXPECT_EQ(f.maxStage, 1);
    EXPECT_EQ(f.stages.miCount, 1);
    EXPECT_NE(f.stages.Get(1), nullptr);
    EXPECT_EQ(f.stages.Get(3), nullptr);
    EXPECT_EQ(f.stars, (std::vector<std::string>{"-1"}));
    EXPECT_EQ(f.clears, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(log.Contains("stage 3 refused: stage 2 is missing"));
}

// The game manager's lists agree with its stage table after a table that cannot be read at all, also
// when an earlier load had filled them.
TEST(StageTable, AnUnreadableTableLeavesNoStagesBehind) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState gm;
    MemoryStore store;
    engine::LogCapture log;
    ASSERT_TRUE(gm.LoadLevelTables(store));
    ASSERT_GT(gm.miMaxStageNo, 0);
    engine::Settings::Set(nlohmann::json{{"textTableKey", "Wrong!!!"}});
    EXPECT_FALSE(gm.LoadLevelTables(store));
    engine::Settings::Set(nlohmann::json::object());
    EXPECT_EQ(gm.miMaxStageNo, 0);
    EXPECT_TRUE(gm.StageStarCount.empty());
    EXPECT_TRUE(gm.StageClearBool.empty());
    EXPECT_TRUE(gm.mStageTable->GetDic().empty());
}

// Every stage we ship loads, from the built assets under the key of our settings, the way the
// loading screen loads them into the game manager.
TEST(ShippedStages, EveryStageLoads) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState gm;  // the game manager's share that holds the level tables
    MemoryStore store;
    engine::LogCapture log;
    ASSERT_TRUE(gm.LoadLevelTables(store)) << gm.mMapTable->LoadError() << gm.mStageTable->LoadError();
    ASSERT_TRUE(gm.LoadLevelTables(store));  // a second load replaces the lists instead of doubling them
    engine::Settings::Set(nlohmann::json::object());
    const MapTable& maps = *gm.mMapTable;
    const StageTable& stages = *gm.mStageTable;
    EXPECT_TRUE(maps.RefusedRows().empty()) << maps.RefusedRows()[0];
    EXPECT_TRUE(stages.RefusedRows().empty()) << stages.RefusedRows()[0];
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 0u);
    EXPECT_GE(gm.miMaxStageNo, 20);
    EXPECT_EQ(stages.miCount, gm.miMaxStageNo);
    EXPECT_EQ(gm.StageStarCount, std::vector<std::string>(gm.miMaxStageNo, "-1"));
    EXPECT_EQ(gm.StageClearBool, std::vector<std::string>(gm.miMaxStageNo, "1"));
    bool twoMaps = false, threeMaps = false;
    for (int i = 1; i <= gm.miMaxStageNo; ++i) {
        const StageData* st = stages.Get(i);
        ASSERT_NE(st, nullptr) << i;
        twoMaps |= st->miMapCount == 2;
        threeMaps |= st->miMapCount == 3;
        int moves = 0;
        for (int m = 0; m < st->miMapCount; ++m) {
            const MapData* map = maps.Get(st->mMapName[m]);
            ASSERT_NE(map, nullptr) << i;
            moves += map->miMoveCount;
            EXPECT_NE(map->m_ListMissionType, (std::vector<int>{0, 0, 0})) << map->mName;
            EXPECT_GT(map->miS_Count, 0) << map->mName;
        }
        EXPECT_GE(moves, 15) << "stage " << i;
        EXPECT_LE(moves, 50) << "stage " << i;
    }
    EXPECT_TRUE(twoMaps);
    EXPECT_TRUE(threeMaps);
}

// Every map we ship holds, in its typed cells, what its text codes say.
TEST(ShippedStages, TypedCellsAgreeWithTheTextOfEveryMap) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState gm;
    MemoryStore store;
    engine::LogCapture log;
    ASSERT_TRUE(gm.LoadLevelTables(store));
    engine::Settings::Set(nlohmann::json::object());
    ASSERT_GT(gm.mMapTable->miCount, 0);
    for (const auto& [name, map] : gm.mMapTable->GetDic()) {
        ASSERT_EQ(map.mCells.size(), 81u) << name;
        for (int i = 0; i < 81; ++i) EXPECT_EQ(Disagreement(map, i), "") << name << " cell " << i;
    }
}

// A stage's clear gift flag is kept and stored at once; a stage the table does not have is refused and
// changes nothing.
TEST(ShippedStages, TheClearGiftFlagIsKeptAndStoredAtOnce) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState gm;
    MemoryStore store;
    ASSERT_TRUE(gm.LoadLevelTables(store));
    engine::Settings::Set(nlohmann::json::object());
    store.mWrites.clear();
    gm.SetStageClear(3, 0, store);
    EXPECT_EQ(gm.StageClearBool.at(2), "0");
    EXPECT_EQ(store.GetInt("miStageClear_3"), 0);
    EXPECT_EQ(store.mWrites, std::vector<std::string>{"miStageClear_3"});
    const std::vector<std::string> before = gm.StageClearBool;
    for (int stage : {0, -1, gm.miMaxStageNo + 1}) {
        engine::LogCapture log;
        gm.SetStageClear(stage, 0, store);
        EXPECT_TRUE(log.Contains("stage clear flag: there is no stage " + std::to_string(stage))) << stage;
    }
    EXPECT_EQ(gm.StageClearBool, before);
    EXPECT_EQ(store.mWrites.size(), 1u);
}

namespace {

// The cell files are kept process-wide between loads: a load again gives the same maps and cells, a
// faulty file logs its refusal on every load, and a file changed between loads is read again.
TEST(MapTable, LoadsAgainFromKeptCellFilesWithoutHidingAChange) {
    Fixture f;
    f.assets.mPlain["Table/a_Kor"] = Cells();
    f.assets.mPlain["Table/bad_Kor"] = CellsWith(0, 1, 1, "46");
    const std::string rows = MapRow("a") + MapRow("bad");
    const std::string refusal =
        "Table/MapData_Kor line 2: map \"bad\" refused: cell file Table/bad_Kor: "
        "cell (1, 1) of the block layer: block code 46 is no block kind";
    MapData first;
    for (int load = 0; load < 3; ++load) {
        engine::LogCapture log;
        ASSERT_TRUE(f.LoadMaps(rows)) << load;
        const MapData* a = f.maps.Get("a");
        ASSERT_NE(a, nullptr) << load;
        if (load == 0) first = *a;
        EXPECT_EQ(a->maBlock, first.maBlock) << load;
        EXPECT_EQ(a->maDir, first.maDir) << load;
        EXPECT_EQ(a->mCells, first.mCells) << load;
        ASSERT_EQ(a->mCells.size(), 81u);
        for (int i = 0; i < 81; ++i) EXPECT_EQ(Disagreement(*a, i), "") << load << " cell " << i;
        EXPECT_EQ(f.maps.Get("bad"), nullptr) << load;
        EXPECT_EQ(log.Count(refusal), 1u) << load;
    }
    // Fixed, then broken again in another cell.
    f.assets.mPlain["Table/bad_Kor"] = Cells();
    ASSERT_TRUE(f.LoadMaps(rows));
    EXPECT_NE(f.maps.Get("bad"), nullptr);
    f.assets.mPlain["Table/bad_Kor"] = CellsWith(2, 5, 0, "-1");
    f.assets.mPlain["Table/a_Kor"] = CellsWith(0, 0, 0, "7");
    engine::LogCapture log;
    ASSERT_TRUE(f.LoadMaps(rows));
    EXPECT_EQ(f.maps.Get("bad"), nullptr);
    EXPECT_TRUE(log.Contains("cell (5, 0) of the front tile layer: tile code -1 is outside 0..150"));
    ASSERT_NE(f.maps.Get("a"), nullptr);
    EXPECT_EQ(f.maps.Get("a")->mCells[0].block, 7);
    EXPECT_EQ(f.maps.Get("a")->maBlock[0], "7");
    // A file that is gone logs every load.
    f.assets.mPlain.erase("Table/bad_Kor");
    for (int load = 0; load < 2; ++load) {
        engine::LogCapture gone;
        ASSERT_TRUE(f.LoadMaps(rows));
        EXPECT_TRUE(gone.Contains("map \"bad\" refused: cell file Table/bad_Kor: no such resource")) << load;
    }
}

}  // namespace
