/*
 * Turns the text of map files and stage lists into tab-separated tables, gathering faults as
 * "file:line: what" strings instead of stopping at the first. AddMap reads one map into a grid of
 * 81 cells with five layers and, if the reading raised no fault, runs the content checks on it;
 * AddStages reads stage lines that refer to maps by name. Check ties the two together, so it runs
 * after all maps and stages are added, and it also sorts the stages that StageTableText later
 * writes in their stored order. Maps with faults are stored as well, so the error list has to be
 * looked at before the tables are used.
 */
#include "StageCompiler.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "game/data/TextParse.h"

namespace {
// The position of a name is its mission type number, from None = 0 to Iron_Slate = 34.
// MissionTypeByName searches the table and the faults print from it, so a name inserted in the
// middle would renumber those after it.
const char* const kMissionNames[] = {
    "None",          "Score",      "bSlate",        "Block",         "Compass",      "Artifact",
    "Artifact_B",    "JewelTile",  "Multi01",       "Web",           "DisBlock",     "DisColor",
    "fSlate",        "fSlate_Red", "fSlate_Orange", "fSlate_Yellow", "fSlate_Green", "fSlate_Blue",
    "fSlate_Purple", "Marble",     "Letter",        "Bag",           "Torch",        "Cave",
    "GoldBar",       "Ice",        "Painting",      "Crayon",        "IronBox",      "Prison",
    "DisBlockCount", "Bubble",     "Castella",      "HangingScroll", "Iron_Slate"};

// One way to write a cell in a map file. The text is compared whole and by case: in the block
// layer "A" is 39 and "a" is 40.
struct Symbol {
    const char* text;
    int code;
};
// Symbols per layer; any integer is also taken as a raw code. The direction layer is handled apart.
const std::vector<Symbol> kBlockSymbols = {
    {".", 0},  {"_", 50}, {"R", 1},  {"O", 7},  {"Y", 13},  {"G", 19},  {"B", 25},  {"P", 31},
    {"K", 37}, {"C", 38}, {"A", 39}, {"a", 40}, {"D1", 41}, {"D2", 42}, {"D3", 43}, {"D4", 44}};
// Here "." is 1, a cell on the board, and "_" is 0, a hole. A map that leaves this layer out
// therefore has no holes.
const std::vector<Symbol> kBackSymbols = {{".", 1},   {"_", 0},   {"G", 8},   {"J", 9},
                                          {"S1", 11}, {"S2", 12}, {"S3", 13}, {"M", 24}};
// Only some front tiles have a symbol. The others, such as the hanging scroll's 121 to 123 or the
// rockets, are written as plain integers, which ReadToken tries after the symbols.
const std::vector<Symbol> kFrontSymbols = {{".", 0},   {"F1", 14}, {"F2", 15}, {"F3", 16},
                                           {"F4", 17}, {"P1", 18}, {"P2", 19}, {"I1", 20},
                                           {"I2", 21}, {"I3", 22}, {"I4", 23}, {"W", 25}};
// A countdown has no symbol but ".", meaning none; its length is written as an integer.
const std::vector<Symbol> kTimeBombSymbols = {{".", 0}};

// The order gives the layer numbers used throughout: 0 blocks, 1 back, 2 front, 3 direction, 4
// time bomb. FieldOf, rowLine and the row order of the cell file all depend on it.
const char* const kLayerWords[LevelCheck::kLayerCount] = {"blocks", "back", "front", "dir", "timebomb"};

// Splits at runs of blanks or tabs, so columns may be aligned freely. A blank line gives an empty
// list, which the callers skip.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::string word;
    std::istringstream in{std::string(line)};
    while (in >> word) out.push_back(word);
    return out;
}

// Cuts at the first '#' wherever it stands, even inside a word, so no token can contain one.
std::string StripComment(std::string_view line) {
    const size_t hash = line.find('#');
    return std::string(hash == std::string_view::npos ? line : line.substr(0, hash));
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // Steps over the LF of a CRLF pair. Without it each such line end would count twice
            // and the line numbers in faults would drift.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Keeps a last line that has no line end. After a closing line end nothing is left, so no
    // extra empty line appears.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// The field of a cell that a layer other than the direction gives.
int& FieldOf(MapCell& cell, int layer) {
    // The default branch would also catch layer 3 and change the time bomb, so the direction layer
    // must be handled before calling this, as ReadToken does.
    switch (layer) {
        case 0:
            return cell.block;
        case 1:
            return cell.back;
        case 2:
            return cell.front;
        default:
            return cell.timeBomb;
    }
}
int FieldOf(const MapCell& cell, int layer) {
    return layer == 0 ? cell.block : layer == 1 ? cell.back : layer == 2 ? cell.front : cell.timeBomb;
}

// Reads a grid token of a layer, a symbol or a raw code, into the cell of index idx; the fault text
// when it is neither (the cell keeps what it had).
std::string ReadToken(int layer, int idx, const std::string& token, MapCell& cell) {
    // A direction is the index of the cell that this one feeds, and the default is the cell
    // straight below: cell 4 points to 13. In the bottom row the sum passes the board, 72 giving
    // 81.
    if (layer == 3) {
        const int below = idx + 9;
        if (token == ".") {
            cell.dir = CellDirection{below};
            return {};
        }
        if (token == "x") {
            cell.dir = CellDirection{below, true};
            return {};
        }
        return LevelCheck::ReadDirCode(token, cell.dir);
    }
    const auto& table = layer == 0   ? kBlockSymbols
                        : layer == 1 ? kBackSymbols
                        : layer == 2 ? kFrontSymbols
                                     : kTimeBombSymbols;
    // Symbols are tried before integers. Each of the four tables has a ".", which is why AddMap
    // can fill a fresh map through this same method.
    for (const auto& s : table) {
        if (token == s.text) {
            FieldOf(cell, layer) = s.code;
            return {};
        }
    }
    // The number itself is not used: parsing only tells an unknown symbol from an integer.
    // ReadCellCode then takes the token again and returns the fault text, if it has one.
    int v = 0;
    if (!TextParse::ParseInt(token, v))
        return std::string("unknown ") + LevelCheck::LayerName(layer) + " symbol \"" + token + "\"";
    return LevelCheck::ReadCellCode(layer, token, cell);
}

// The code a cell file gives a layer of the cell.
std::string CodeText(int layer, const MapCell& cell) {
    // Writes the four plain layers as integers. A direction becomes "13" for an ordinary target,
    // "x_13" for a cell marked noCreate, or the link and the target joined by an underscore.
    if (layer != 3) return std::to_string(FieldOf(cell, layer));
    const std::string next = std::to_string(cell.dir.next);
    // Tested before mapLink, so a cell with both marks is written as "x_" and its link is left
    // out.
    if (cell.dir.noCreate) return "x_" + next;
    if (cell.dir.mapLink) return std::to_string(cell.dir.link) + "_" + next;
    return next;
}

// Front tiles that cover a cell; of them only prisons, ice and a hanging scroll hold a block.
bool CoversCell(int front) {
    // The gaps in these ranges matter: paintings (42..45), castella (110..114), the scroll's start
    // 121 and end 123 and the rockets 125..148 do not count as covering, so HoldsBlock lets a
    // block lie under them.
    return (front >= 14 && front <= 23) || front == 25 || (front >= 27 && front <= 41) ||
           (front >= 49 && front <= 70) || (front >= 87 && front <= 100) || (front >= 102 && front <= 105) ||
           (front >= 115 && front <= 120) || front == 122 || front == 124;
}

// Decides by the back tile first: a hole (0) or a back tile 2..7 holds no block whatever lies in
// front. On back tile 1, a web (25) covers the cell and gives false, while ice (20) covers it and
// still gives true.
bool HoldsBlock(int back, int front) {
    if (back == 0 || (back >= 2 && back <= 7)) return false;
    return !CoversCell(front) || (front >= 18 && front <= 23) || front == 122;
}

// Cells whose code of a layer (not the direction) lies in lo..hi.
int Count(const StageCompiler::Map& map, int layer, int lo, int hi) {
    // Both ends of the range belong to it, so equal ends count one code. Missions that accept
    // several separate ranges add the results of several calls.
    int n = 0;
    for (const MapCell& cell : map.cells) {
        const int v = FieldOf(cell, layer);
        if (v >= lo && v <= hi) ++n;
    }
    return n;
}

// The code a layer (not the direction) gives a cell, by its index or its column and row.
int CodeAt(const StageCompiler::Map& map, int layer, int idx) {
    // The index must be 0..80, since nothing here checks it. Callers that look at neighbouring
    // cells test the board's edge first.
    return FieldOf(map.cells[static_cast<size_t>(idx)], layer);
}
int CodeAt(const StageCompiler::Map& map, int layer, int x, int y) {
    // Cells are stored row by row from the top: column 4 of row 2 is index 4 + 9 * 2 = 22.
    return CodeAt(map, layer, x + 9 * y);
}
// The source line of a layer's row, for a fault (1 where the layer was not given).
int RowLine(const StageCompiler::Map& map, int layer, int y) {
    return map.rowLine[layer][y] > 0 ? map.rowLine[layer][y] : 1;
}
std::string CellName(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A gimmick over a square of cells: the code of its top-left cell, the square's side and the code each
// cell of the square carries, row by row (the first is the top-left code itself).
struct GroupShape {
    int parent;
    int side;
    // Only the first side * side entries are used. A 2x2 shape fills four of them and the
    // remaining five stay zero, so loops must stop at the square of the side.
    std::array<int, 9> codes;
    const char* name;
};
// No top-left code appears as a piece in any shape, so a group can be found from its top-left code
// alone. Pieces are shared, though: 39 to 41 serve both gold bars and 59 to 61 the crayon boxes.
// The codes of the 3x3 time bomb do not rise row by row: its rows are 92 93 94, then 98 99 100,
// then 95 96 97.
const GroupShape kGroupShapes[] = {
    {38, 2, {38, 39, 40, 41}, "2x2 gold bar"},
    {49, 3, {49, 39, 39, 40, 41, 41, 40, 41, 41}, "3x3 gold bar"},
    {58, 2, {58, 59, 60, 61}, "crayon box"},
    {62, 2, {62, 59, 60, 61}, "crayon box"},
    {63, 2, {63, 59, 60, 61}, "crayon box"},
    {64, 2, {64, 59, 60, 61}, "crayon box"},
    {65, 2, {65, 59, 60, 61}, "crayon box"},
    {66, 2, {66, 59, 60, 61}, "crayon box"},
    {88, 2, {88, 89, 90, 91}, "2x2 time bomb"},
    {92, 3, {92, 93, 94, 98, 99, 100, 95, 96, 97}, "3x3 time bomb"},
    {102, 2, {102, 103, 104, 105}, "geyser"},
    {117, 2, {117, 118, 119, 120}, "iceberg"},
};
// A code some group carries on a cell other than its top-left one.
bool IsGroupPiece(int front) {
    // Starts at 1 to leave out the top-left code, which CheckGroups recognises by itself.
    for (const auto& g : kGroupShapes)
        for (int k = 1; k < g.side * g.side; ++k)
            if (g.codes[static_cast<size_t>(k)] == front) return true;
    return false;
}

// Rocket codes 125..148: six colours (red, green, blue, purple, orange, yellow) for each of up, down,
// left and right. The index of the colour's allowed-kind flag.
int RocketColourFlag(int front) {
    // Rocket codes list the colours in another order than the allowed-kind flags, so the remainder
    // is translated. Code 129 gives (129 - 125) % 6 = 4, which is flag 1, orange. The code must be
    // at least 125: 124 would give a negative index.
    static const int kFlags[] = {0, 3, 4, 5, 1, 2};
    return kFlags[(front - 125) % 6];
}
bool IsRocket(int front) {
    // Includes 124, which has no colour of its own, so a caller that wants the colour has to rule
    // it out first.
    return front >= 124 && front <= 148;
}
bool IsScrollCode(int front) {
    return front >= 121 && front <= 123;
}
bool IsCastella(int front) {
    return front >= 110 && front <= 114;
}
bool IsPainting(int front) {
    return front >= 42 && front <= 45;
}
// The painting's cells, top-left first: its width and height.
std::pair<int, int> PaintingSize(int front) {
    // Meant for codes that passed IsPainting, since anything other than 42, 43 and 44 comes out as
    // 3 by 3.
    switch (front) {
        case 42:
            return {1, 2};
        case 43:
            return {2, 1};
        case 44:
            return {2, 2};
        default:
            return {3, 3};
    }
}
// Gimmicks set up on the first map of a stage only; the names the faults use.
const char* FirstMapOnly(int front) {
    // The result is both the answer and the wording: a null pointer means that the tile is free to
    // stand on later maps. The four ranges do not overlap, so the order of the tests does not
    // matter.
    if (IsRocket(front)) return "a rocket";
    if (IsScrollCode(front)) return "a hanging scroll";
    if (IsCastella(front)) return "a castella";
    if (IsPainting(front)) return "a painting";
    return nullptr;
}
// The colours a crayon box needs (indexes of the allowed-kind flags) by its top-left code.
std::vector<int> CrayonColours(int parent) {
    // The list is empty for groups that are no crayon box, so CheckGroups can ask for any shape
    // and its colour loop simply does nothing.
    switch (parent) {
        case 58:
            return {0, 2, 3, 4, 5};  // red, yellow, green, blue, purple: no orange
        case 62:
            return {0};
        case 63:
            return {2};
        case 64:
            return {3};
        case 65:
            return {4};
        case 66:
            return {5};
        default:
            return {};
    }
}
// Indexed like the allowed-kind flags. The block code of a colour leads there by (code - 1) / 6:
// green is 19, and 18 / 6 = 3.
const char* const kColourNames[] = {"red", "orange", "yellow", "green", "blue", "purple"};

bool IsConveyor(int back) {
    return back >= 71 && back <= 82;
}
// Where a belt tile carries its contents: by the last word of its name, up, down, left or right.
std::pair<int, int> ConveyorStep(int back) {
    // Rows count downwards, so up is -1 in the second number. The default covers 74, 79 and 81,
    // but also any code that is no belt, so IsConveyor has to be asked first.
    switch (back) {
        case 71:
        case 75:
        case 77:
            return {0, -1};
        case 72:
        case 76:
        case 78:
            return {0, 1};
        case 73:
        case 80:
        case 82:
            return {-1, 0};
        default:
            return {1, 0};
    }
}
// Front tiles that ride a belt as one cell: none, slates, prisons, ice, webs, coloured slates, bags,
// torches, caves, iron boxes and castella (over their block). Group pieces, ink, scrolls, rockets,
// paintings and map-extension tiles belong where they stand.
bool TravelsOnBelt(int front) {
    // CheckPerMoveGimmicks refuses a belt under any front tile outside these ranges, for example
    // the top-left of a gold bar (38 or 49), whose other cells would be left behind.
    return front == 0 || (front >= 14 && front <= 37) || (front >= 50 && front <= 57) || front == 87 ||
           (front >= 106 && front <= 114);
}
}  // namespace

int StageCompiler::MissionTypeByName(std::string_view name) {
    // The upper bound is included, so kMissionNames needs an entry for each number up to
    // kMaxMissionType. Names must match by case; on -1 AddMap tries the word as a number.
    for (int i = 0; i <= LevelCheck::kMaxMissionType; ++i) {
        if (name == kMissionNames[i]) return i;
    }
    return -1;
}

int StageCompiler::ColourByName(std::string_view name) {
    // These are the codes of the plain colour blocks, the same ones that R, O, Y, G, B and P stand
    // for in the block layer. The transparent comparison lets a string_view be looked up without
    // building a string.
    static const std::map<std::string, int, std::less<>> colours = {
        {"red", 1}, {"orange", 7}, {"yellow", 13}, {"green", 19}, {"blue", 25}, {"purple", 31}};
    auto it = colours.find(name);
    return it == colours.end() ? -1 : it->second;
}

// Only records the fault. The caller decides whether to go on, and mostly does, so that one run
// shows as many faults as it can.
void StageCompiler::Fault(const std::string& file, int line, const std::string& what) {
    mErrors.push_back(file + ":" + std::to_string(line) + ": " + what);
}

void StageCompiler::AddMap(const std::string& file, const std::string& name, std::string_view text) {
    Map map;
    map.name = name;
    map.file = file;
    // The fault list is shared by all maps and stage files. Remembering its length lets this map
    // be judged on its own faults, not on those of files read before it.
    const size_t errorsBefore = mErrors.size();
    if (auto f = LevelCheck::MapName(name); !f.empty()) Fault(file, 1, f);
    // Gives each cell its default before reading. A layer that is left out, or a token that cannot
    // be read, then leaves a defined value behind; missing layers are not a fault.
    for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
        for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) ReadToken(l, i, ".", map.cells[i]);
    }
    // Marks cells whose direction was written out as something other than ".". Holes without such
    // a mark get a different default once the whole text is read.
    std::array<bool, LevelCheck::kCellsPerMap> dirGiven{};
    std::array<bool, LevelCheck::kLayerCount> seenLayer{};
    bool seenMoves = false, seenScore = false, seenColours = false;
    const auto lines = Lines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        const auto words = Words(StripComment(lines[n]));
        if (words.empty()) continue;
        const std::string& key = words[0];
        int layer = -1;
        for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
            if (key == kLayerWords[l]) layer = l;
        }
        if (layer >= 0) {
            if (words.size() != 1) Fault(file, lineNo, "\"" + key + "\" stands alone on its line");
            if (seenLayer[layer]) Fault(file, lineNo, "layer \"" + key + "\" given twice");
            seenLayer[layer] = true;
            // Reads the nine rows by moving the outer loop's own line index, so the outer loop
            // carries on after the last row. Blank and comment lines between rows do not count.
            // Other lines do: if a row is left out, the next directive is taken as a row and
            // reported for its number of cells.
            int row = 0;
            while (row < 9) {
                ++n;
                if (n >= lines.size()) {
                    Fault(file, lineNo, "layer \"" + key + "\" has " + std::to_string(row) + " rows, not 9");
                    break;
                }
                const int rowLine = static_cast<int>(n) + 1;
                const auto cells = Words(StripComment(lines[n]));
                if (cells.empty()) continue;
                // Noted even when the row turns out to be wrong, and used by RowLine so that later
                // content faults point at the row of the layer concerned.
                map.rowLine[layer][row] = rowLine;
                if (cells.size() != 9) {
                    Fault(file, rowLine,
                          "row " + std::to_string(row) + " of layer \"" + key + "\" has " +
                              std::to_string(cells.size()) + " cells, not 9");
                } else {
                    for (int x = 0; x < 9; ++x) {
                        const int idx = x + 9 * row;
                        if (auto fault = ReadToken(layer, idx, cells[x], map.cells[idx]); !fault.empty()) {
                            Fault(file, rowLine,
                                  "cell (" + std::to_string(x) + ", " + std::to_string(row) + "): " + fault);
                        } else if (layer == 3 && cells[x] != ".") {
                            dirGiven[idx] = true;
                        }
                    }
                }
                // A row with a wrong number of cells still takes its place, so the rows after it
                // keep their positions and are not reported as shifted.
                ++row;
            }
            continue;
        }
        // The index of a word is also its argument number, because word 0 is the directive. On
        // failure the fault is already recorded, so the caller only has to skip the line.
        auto intArg = [&](size_t i, int& out) {
            if (i >= words.size() || !TextParse::ParseInt(words[i], out)) {
                Fault(file, lineNo, "\"" + key + "\" needs an integer as argument " + std::to_string(i));
                return false;
            }
            return true;
        };
        // The directive counts as seen even when its number is bad, which keeps a second fault
        // about a missing line from following the first. If it is repeated, the last readable
        // value stays.
        if (key == "moves" || key == "score") {
            int v = 0;
            if (words.size() != 2) {
                Fault(file, lineNo, "\"" + key + "\" takes one integer");
            } else if (intArg(1, v)) {
                if (v < 1) Fault(file, lineNo, "\"" + key + "\" must be at least 1");
                (key == "moves" ? map.moves : map.score) = v;
            }
            (key == "moves" ? seenMoves : seenScore) = true;
        } else if (key == "colours") {
            seenColours = true;
            map.coloursLine = lineNo;
            // Starts from an empty set, so a second "colours" line replaces the first instead of
            // adding to it.
            map.possible = {};
            for (size_t i = 1; i < words.size(); ++i) {
                const int colour = ColourByName(words[i]);
                if (colour > 0) {
                    // Colour codes lie six apart starting at 1, so this gives the flags 0 to 5:
                    // yellow is 13, and 12 / 6 = 2. Flag 6 is left for "blocker".
                    map.possible[(colour - 1) / 6] = 1;
                } else if (words[i] == "blocker") {
                    map.possible[6] = 1;
                } else {
                    Fault(file, lineNo, "unknown colour \"" + words[i] + "\"");
                }
            }
        } else if (key == "mission") {
            if (words.size() != 4) {
                Fault(file, lineNo, "\"mission\" takes a type, a value and a count");
                continue;
            }
            // The mission arrays have three slots, and the slot index is the number used so far.
            // Refusing the fourth line here keeps that index within 0..2.
            if (map.missionCountUsed == 3) {
                Fault(file, lineNo, "a map has at most 3 missions");
                continue;
            }
            int type = MissionTypeByName(words[1]);
            if (type < 0 && !TextParse::ParseInt(words[1], type)) {
                Fault(file, lineNo, "unknown mission \"" + words[1] + "\"");
                continue;
            }
            // CheckMapContent uses the type as an index into kMissionNames, so a type refused here
            // must not reach a slot.
            if (auto f = LevelCheck::MissionType(type); !f.empty()) {
                Fault(file, lineNo, f);
                continue;
            }
            // The value may be a colour name or an integer: "green" and "19" give the same
            // mission.
            int value = ColourByName(words[2]);
            if (value < 0 && !intArg(2, value)) continue;
            int count = 0;
            if (!intArg(3, count)) continue;
            if (count < 0) Fault(file, lineNo, "mission count must not be negative");
            // The slot is taken only after all three arguments were read, so a line that was
            // skipped leaves no half-filled mission behind.
            const int slot = map.missionCountUsed++;
            map.missionLine[slot] = lineNo;
            map.missionType[slot] = type;
            map.missionValue[slot] = value;
            map.missionCount[slot] = count;
        } else {
            Fault(file, lineNo, "unknown directive \"" + key + "\"");
        }
    }
    // A hole feeds nothing: left at its default it points off the board, so the cell below it starts
    // a fall path of its own instead of being fed through the hole.
    for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
        // A "." in the direction layer counts as the default here too, so a hole at cell 13 gets
        // 9999 in place of 22. A hole with a direction written out keeps it.
        if (!dirGiven[i] && map.cells[i].back == 0) map.cells[i].dir = CellDirection{9999};
    }
    if (!seenMoves) Fault(file, 1, "no \"moves\"");
    if (!seenScore) Fault(file, 1, "no \"score\"");
    if (!seenColours) Fault(file, 1, "no \"colours\"");
    // The content rules assume that the cells are what the file says. After a reading fault some
    // would hold defaults, and the checks would report faults that merely follow from the first.
    if (mErrors.size() == errorsBefore) CheckMapContent(map);
    // Has to come before the map is stored, or the map would find itself. A duplicate is stored as
    // well, and FindMap goes on returning the earlier one.
    if (FindMap(name)) Fault(file, 1, "map \"" + name + "\" defined twice");
    // Stored even with faults, so that Check can still find the name and does not add that the map
    // has no file.
    mMaps.push_back(std::move(map));
}

// Content rules that keep a map playable: enough colours, and every mission has something to work on.
void StageCompiler::CheckMapContent(const Map& map) {
    const std::string& f = map.file;
    const auto at = [](int line) { return line > 0 ? line : 1; };
    int colours = 0;
    // Counts the six colours only. The blocker flag at index 6 does not help to reach the minimum
    // of three.
    for (int i = 0; i < 6; ++i) colours += map.possible[i] != 0;
    if (colours < 3) Fault(f, at(map.coloursLine), "allow at least 3 colours (a board of fewer stalls)");
    if (auto fault = LevelCheck::FallPaths(map.cells); !fault.empty()) Fault(f, at(map.rowLine[3][0]), fault);
    int playable = 0;
    for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
        const int back = map.cells[i].back, block = map.cells[i].block;
        if (back != 0) ++playable;
        // Block code 0 and the empty block are both accepted on a hole, so drawing a hole in the
        // back layer needs no matching change in the block layer.
        if (back == 0 && block != 0 && block != LevelCheck::kEmptyBlock) {
            Fault(f, at(map.rowLine[0][i / 9]),
                  "cell " + std::to_string(i) + " is a hole but holds block code " + std::to_string(block));
        }
        if (back == 0 && map.cells[i].front != 0) {
            Fault(f, at(map.rowLine[2][i / 9]),
                  "cell " + std::to_string(i) + " is a hole but has front tile " +
                      std::to_string(map.cells[i].front));
        }
    }
    if (playable < 9) Fault(f, 1, "fewer than 9 cells are on the board");
    CheckGroups(map);
    CheckBoardGimmicks(map);
    CheckPerMoveGimmicks(map);
    CheckCollectibles(map);
    if (map.missionCountUsed == 0) Fault(f, 1, "a map needs at least one mission");
    // A block slot is met only when the block counter of every slot has reached that slot's count, and
    // only block and colour-blocker slots have a counter that rises.
    const auto countsBlocks = [](int type) { return type == 3 || type == 11; };
    // Compares each block-counting slot with each other kind. Block with count 20 beside Letter
    // with count 1 is refused, while Letter with count 0 passes. Since Score itself needs a count
    // above 0, it cannot share a map with a Block mission.
    for (int s = 0; s < map.missionCountUsed; ++s) {
        if (!countsBlocks(map.missionType[s])) continue;
        for (int o = 0; o < map.missionCountUsed; ++o) {
            if (!countsBlocks(map.missionType[o]) && map.missionCount[o] > 0) {
                Fault(f, at(map.missionLine[s]),
                      std::string("mission ") + kMissionNames[map.missionType[s]] +
                          ": never met beside a mission " + kMissionNames[map.missionType[o]] +
                          " with a count (give that one count 0 or put it on another map)");
            }
        }
    }
    for (int s = 0; s < map.missionCountUsed; ++s) {
        const int type = map.missionType[s], value = map.missionValue[s], count = map.missionCount[s];
        const std::string what = std::string("mission ") + kMissionNames[type] + ": ";
        // The condition says what must hold, so the fault is recorded when it is false, at the
        // line of the mission being checked.
        auto need = [&](bool ok, const char* text) {
            if (!ok) Fault(f, at(map.missionLine[s]), what + text);
        };
        // Leaves before the switch, so these types get just this one fault. Marble (19) is absent
        // from the switch as well, because CheckPerMoveGimmicks looks after it.
        if ((type >= 13 && type <= 18) || type == 27) {
            need(false, "can never be met");
            continue;
        }
        switch (type) {
            case 1:
                need(count > 0, "needs a goal score as its count");
                break;
            case 2:
                need(Count(map, 1, 11, 13) > 0, "no slate back tile on the map");
                break;
            case 3: {
                // The order of the tests protects the index: the value is first shown to be 1..31
                // and one of 1, 7, 13, 19, 25, 31. A value of 20 fails because 19 % 6 is 1, and 19
                // passes if flag 3 is set.
                const bool colour =
                    value >= 1 && value <= 31 && (value - 1) % 6 == 0 && map.possible[(value - 1) / 6];
                need(colour || (value >= 45 && value <= 48),
                     "value must be an allowed colour or a special marker");
                need(count > 0, "needs a count");
                break;
            }
            case 4:
                need(Count(map, 0, 38, 38) > 0, "no compass on the map");
                break;
            case 5:
            case 6:
                need(Count(map, 1, 8, 8) > 0, "no goal back tile for artifacts to leave by");
                need(count > 0, "needs a count");
                break;
            case 7:
                need(Count(map, 1, 9, 9) > 0, "no jewel tile to spread from");
                break;
            case 8:
                need(Count(map, 1, 24, 24) > 0, "no virus back tile on the map");
                break;
            case 10:
                need(Count(map, 0, 41, 44) + Count(map, 0, 51, 56) > 0, "no blocker on the map");
                break;
            case 12:
                need(Count(map, 2, 14, 17) + Count(map, 2, 27, 32) + Count(map, 2, 50, 55) > 0,
                     "no front slate on the map");
                break;
            case 25:
                need(Count(map, 2, 20, 21) > 0, "no ice of level 1 or 2 on the map");
                break;
            case 29:
                need(Count(map, 2, 18, 19) > 0, "no prison on the map");
                break;
            case 9:
                need(Count(map, 2, 25, 25) > 0, "no web on the map");
                break;
            case 21:
                need(Count(map, 2, 33, 33) > 0, "no bag on the map");
                need(count > 0, "needs a count");
                break;
            case 22:
                need(Count(map, 2, 34, 34) > 0, "no unlit torch on the map");
                break;
            case 23:
                need(Count(map, 2, 36, 37) > 0, "no cave on the map");
                break;
            case 24:
                // Counts top-left codes alone, so a gold bar is one find whatever its size.
                need(Count(map, 2, 38, 38) + Count(map, 2, 49, 49) > 0, "no gold bar on the map");
                break;
            case 28:
                need(Count(map, 2, 56, 57) > 0, "no iron box on the map");
                break;
            case 31:
                // Accepts three sources: front tile 101, the geyser by its top-left code 102, and
                // the blocks 63 to 65.
                need(Count(map, 2, 101, 102) + Count(map, 0, 63, 65) > 0,
                     "no bubble and no geyser on the map (nor a bubble block)");
                need(count > 0, "needs a count");
                break;
            case 34:
                need(Count(map, 1, 150, 150) > 0, "no iron slate back tile on the map");
                break;
            case 26:
                need(Count(map, 2, 42, 45) > 0, "no painting on the map");
                break;
            case 32: {
                // Count looks at one layer at a time. Here two layers must agree on the same cell,
                // so the cells are walked by hand.
                bool sugar = false;
                for (int i = 0; i < LevelCheck::kCellsPerMap; ++i)
                    sugar = sugar || (IsCastella(CodeAt(map, 2, i)) && CodeAt(map, 0, i) == 72);
                need(sugar, "no castella over a sugar block (72) on the map");
                break;
            }
            case 33:
                need(Count(map, 2, 121, 121) > 0, "no hanging scroll on the map");
                break;
            case 11:
                // The mission's value doubles as the block code to look for, so a value in 51..56
                // is not enough: that very code must stand on the map.
                need(value >= 51 && value <= 56 && Count(map, 0, value, value) > 0,
                     "value must be the code of a colour blocker (51..56) that stands on the map");
                break;
            case 20:
                need(Count(map, 0, 61, 62) > 0, "no letter on the map");
                break;
            case 30:
                // Without "blocker" in its colours no fill drops one: only the ones placed can be counted.
                need(map.possible[6] != 0 || count <= Count(map, 0, 41, 44),
                     "needs more blockers than the map places (41..44); none drop in");
                break;
            default:
                break;
        }
    }
}

// Works in two passes. The first finds each top-left code, compares its square with the shape and
// notes who owns each cell; the second reports pieces that no group claimed.
void StageCompiler::CheckGroups(const Map& map) {
    const auto front = [&map](int x, int y) { return CodeAt(map, 2, x, y); };
    const auto at = [&map](int y) { return RowLine(map, 2, y); };
    // For each cell the index of the top-left cell of its group, or -1 for none.
    std::array<int, LevelCheck::kCellsPerMap> owner{};
    owner.fill(-1);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const GroupShape* shape = nullptr;
            const int parent = front(x, y);
            for (const auto& g : kGroupShapes)
                if (g.parent == parent) shape = &g;
            if (!shape) continue;
            const std::string group = std::string("the ") + shape->name + " at " + CellName(x, y);
            // A 2x2 group in column 8 reaches 8 + 2 = 10 and is refused. Leaving it here also
            // keeps the loops below from reading past the row or the grid. Its pieces stay
            // unclaimed, so the second pass may report them too.
            if (x + shape->side > 9 || y + shape->side > 9) {
                Fault(map.file, at(y), group + " runs off the board");
                continue;
            }
            for (int dy = 0; dy < shape->side; ++dy) {
                for (int dx = 0; dx < shape->side; ++dx) {
                    // The shape is stored row by row with its own side as the width. In the 3x3
                    // time bomb, the first cell of the second row is entry 0 + 3 * 1 = 3, which is
                    // 98.
                    const int want = shape->codes[static_cast<size_t>(dx + shape->side * dy)];
                    const int idx = x + dx + 9 * (y + dy);
                    if (front(x + dx, y + dy) != want) {
                        Fault(map.file, at(y + dy),
                              "cell " + CellName(x + dx, y + dy) + " must be front tile " +
                                  std::to_string(want) + " to complete " + group);
                    } else if (owner[static_cast<size_t>(idx)] >= 0) {
                        Fault(map.file, at(y + dy),
                              "cell " + CellName(x + dx, y + dy) + " belongs to two groups");
                    }
                    // Claimed even when the code was wrong. The cell already has its fault, and
                    // this keeps the second pass from also calling it a stray piece.
                    owner[static_cast<size_t>(idx)] = x + 9 * y;
                }
            }
            for (int colour : CrayonColours(shape->parent)) {
                if (!map.possible[static_cast<size_t>(colour)]) {
                    Fault(map.file, at(y),
                          group + " needs " + kColourNames[colour] + " blocks, which never drop on this map");
                }
            }
        }
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (IsGroupPiece(front(x, y)) && owner[static_cast<size_t>(x + 9 * y)] < 0) {
                Fault(map.file, at(y),
                      "cell " + CellName(x, y) + ": front tile " + std::to_string(front(x, y)) +
                          " is a piece of a group that has no top-left cell for it");
            }
        }
    }
}

void StageCompiler::CheckBoardGimmicks(const Map& map) {
    const auto code = [&map](int layer, int x, int y) { return CodeAt(map, layer, x, y); };
    const auto front = [&map](int x, int y) { return CodeAt(map, 2, x, y); };
    const auto at = [&map](int y) { return RowLine(map, 2, y); };
    // Found out in advance, since the cell loop needs it at each painting.
    bool paintingMission = false;
    for (int s = 0; s < map.missionCountUsed; ++s)
        paintingMission = paintingMission || map.missionType[s] == 26;

    // The index of the scroll's start for each cell that a complete scroll runs through, else -1.
    // The closing pass uses it to find pieces without a scroll.
    std::array<int, LevelCheck::kCellsPerMap> scrollOf{};
    scrollOf.fill(-1);
    std::array<int, LevelCheck::kCellsPerMap> paintingOf{};
    paintingOf.fill(-1);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int f = front(x, y);
            // Must be tested before the colour, because RocketColourFlag has no answer for 124.
            if (f == 124) {
                Fault(map.file, at(y),
                      "cell " + CellName(x, y) +
                          ": front tile 124 is a rocket in play; a map gives a rocket's colour and direction "
                          "(125..148)");
            } else if (IsRocket(f) && !map.possible[static_cast<size_t>(RocketColourFlag(f))]) {
                Fault(map.file, at(y),
                      "the rocket at " + CellName(x, y) + " is fuelled by " +
                          kColourNames[RocketColourFlag(f)] + " blocks, which never drop on this map");
            }
            if (IsCastella(f)) {
                const int back = code(1, x, y), block = code(0, x, y);
                // Passing 0 as the front tile asks about the back tile alone, as the castella
                // itself lies over its block.
                if (block == LevelCheck::kEmptyBlock || !HoldsBlock(back, 0))
                    Fault(map.file, at(y), "the castella at " + CellName(x, y) + " has no block under it");
            }
            if (f == 121) {
                // Down the column to the end; the cells between carry nothing else.
                int end = -1;
                // With 121 in row 2, 122 in row 3, nothing in row 4 and 123 in row 5, the end is
                // row 5, and rows 2 to 5 are claimed. A bare cell in between is accepted. A hole
                // or a foreign tile stops the search without an end, so a foreign tile leads to
                // two faults: its own and the missing end.
                for (int yy = y + 1; yy < 9 && end < 0; ++yy) {
                    const int below = front(x, yy);
                    if (code(1, x, yy) == 0) break;
                    if (below == 123) {
                        end = yy;
                    } else if (below != 0 && below != 122) {
                        Fault(map.file, at(yy),
                              "cell " + CellName(x, yy) + " lies in the hanging scroll from " +
                                  CellName(x, y) + " and must not carry front tile " + std::to_string(below));
                        break;
                    }
                }
                if (end < 0) {
                    Fault(map.file, at(y),
                          "the hanging scroll at " + CellName(x, y) +
                              " has no end (123) below it in its column before the board's edge or a hole");
                } else {
                    for (int yy = y; yy <= end; ++yy) scrollOf[static_cast<size_t>(x + 9 * yy)] = x + 9 * y;
                }
            }
            if (IsPainting(f)) {
                // A painting has its code on one cell and the size follows from that code; the
                // other cells need no piece codes, unlike the groups in CheckGroups.
                const auto [w, h] = PaintingSize(f);
                const std::string painting = "the painting at " + CellName(x, y);
                if (!paintingMission)
                    Fault(map.file, at(y), painting + " is set up only on a map with a Painting mission");
                if (x + w > 9 || y + h > 9) {
                    Fault(map.file, at(y), painting + " runs off the board");
                    // Skips the cells of a painting that leaves the board, whose indexes would
                    // fall into the next row or past the grid.
                    continue;
                }
                int dust = 0;
                for (int dy = 0; dy < h; ++dy) {
                    for (int dx = 0; dx < w; ++dx) {
                        const size_t idx = static_cast<size_t>(x + dx + 9 * (y + dy));
                        const int back = code(1, x + dx, y + dy);
                        // Adds 1 for a cell with jewel dust. One such cell anywhere under the
                        // painting is enough.
                        dust += back == 47 || back == 48;
                        if (paintingOf[idx] >= 0)
                            Fault(map.file, at(y + dy),
                                  "cell " + CellName(x + dx, y + dy) + " lies under two paintings");
                        paintingOf[idx] = x + 9 * y;
                    }
                }
                if (dust == 0)
                    Fault(map.file, at(y), painting + " lies under no jewel dust (back tiles 47, 48)");
            }
        }
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Runs once all scrolls have claimed their cells. The pieces of a scroll that found no
            // end were not claimed, so they are reported here as well.
            const int f = front(x, y);
            if ((f == 122 || f == 123) && scrollOf[static_cast<size_t>(x + 9 * y)] < 0) {
                Fault(map.file, at(y),
                      "cell " + CellName(x, y) + ": front tile " + std::to_string(f) +
                          " is a piece of a hanging scroll that has no start (121) above it");
            }
        }
    }
}

void StageCompiler::CheckPerMoveGimmicks(const Map& map) {
    const auto code = [&map](int layer, int x, int y) { return CodeAt(map, layer, x, y); };
    const auto at = [&map](int layer, int y) { return RowLine(map, layer, y); };
    // For each cell the index of the belt tile that carries onto it. If each belt tile leads to
    // another belt tile and no two lead to the same one, the tiles can only form closed rings. For
    // example 74 at (0, 0), 72 at (1, 0), 73 at (1, 1) and 71 at (0, 1) lead round in a square.
    std::array<int, LevelCheck::kCellsPerMap> fedBy{};
    fedBy.fill(-1);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int back = code(1, x, y);
            if (!IsConveyor(back)) continue;
            const std::string belt = "the conveyor at " + CellName(x, y);
            const auto [dx, dy] = ConveyorStep(back);
            const int tx = x + dx, ty = y + dy;
            // Comes first because the branches after it read the target cell, which must be on the
            // board.
            if (tx < 0 || tx > 8 || ty < 0 || ty > 8) {
                Fault(map.file, at(1, y), belt + " carries off the board; a belt closes on itself");
            } else if (!IsConveyor(code(1, tx, ty))) {
                Fault(map.file, at(1, y),
                      belt + " carries onto " + CellName(tx, ty) +
                          ", which is no conveyor; a belt closes on itself");
            } else if (const int other = fedBy[static_cast<size_t>(tx + 9 * ty)]; other >= 0) {
                Fault(map.file, at(1, y),
                      belt + " and the conveyor at " + CellName(other % 9, other / 9) + " both carry onto " +
                          CellName(tx, ty));
            } else {
                fedBy[static_cast<size_t>(tx + 9 * ty)] = x + 9 * y;
            }
            // Checked apart from the direction tests, so a tile can be reported both for where it
            // leads and for what lies on it.
            if (!TravelsOnBelt(code(2, x, y)))
                Fault(map.file, at(2, y),
                      belt + " cannot carry front tile " + std::to_string(code(2, x, y)) +
                          ", which belongs where it stands");
        }
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // A count of 0 means no countdown. Otherwise the cell must really have a block, which
            // depends on its block code and on the tiles behind and in front of it.
            const int count = code(4, x, y), block = code(0, x, y);
            if (count > 0 && (block == LevelCheck::kEmptyBlock || !HoldsBlock(code(1, x, y), code(2, x, y))))
                Fault(map.file, at(4, y), "the countdown at " + CellName(x, y) + " has no block to carry it");
        }
    }
    for (int s = 0; s < map.missionCountUsed; ++s) {
        if (map.missionType[s] != 19) continue;
        const int line = map.missionLine[s] > 0 ? map.missionLine[s] : 1;
        if (Count(map, 0, 57, 60) == 0) Fault(map.file, line, "mission Marble: no marble on the map");
        // A single 58 or 60 is enough to refuse the mission, even when other marbles on the map
        // could be cleared. That leaves 57 and 59 as the marbles to use with it.
        if (Count(map, 0, 58, 58) + Count(map, 0, 60, 60) > 0)
            Fault(map.file, line,
                  "mission Marble: can never be met beside a level-2 marble (58, 60), which never goes");
    }
}

void StageCompiler::CheckCollectibles(const Map& map) {
    const auto code = [&map](int layer, int x, int y) { return CodeAt(map, layer, x, y); };
    // Tests the edges before reading, so it can be asked about neighbours outside the board: they
    // simply hold no block.
    const auto holds = [&](int x, int y) {
        return x >= 0 && x < 9 && y >= 0 && y < 9 && code(0, x, y) != LevelCheck::kEmptyBlock &&
               HoldsBlock(code(1, x, y), code(2, x, y));
    };
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int block = code(0, x, y), front = code(2, x, y);
            const std::string cell = CellName(x, y);
            // Blocks of a kind no fill makes: they need a cell that holds a block.
            const char* kind = block == 38                  ? "compass"
                               : block >= 61 && block <= 62 ? "letter"
                               : block >= 51 && block <= 56 ? "colour blocker"
                               : block >= 63 && block <= 65 ? "bubble block"
                               : block == 71                ? "move box"
                               : block == 73                ? "ink pot"
                                                            : nullptr;
            // Cells on a hole are passed over, because CheckMapContent already reports a block
            // there.
            if (kind && code(1, x, y) != 0 && !HoldsBlock(code(1, x, y), front))
                Fault(map.file, RowLine(map, 0, y),
                      std::string("the ") + kind + " at " + cell + " stands under front tile " +
                          std::to_string(front) + ", which holds no block");
            // A compass is freed only by the ice over it breaking.
            if (block == 38 && !(front >= 20 && front <= 23))
                Fault(map.file, RowLine(map, 0, y),
                      "the compass at " + cell +
                          " has no ice over it (front 20..23), and only breaking ice frees it");
            // Colour blockers 51 to 56 follow the order of the flags, so 53 gives flag 2, yellow.
            if (block >= 51 && block <= 56 && !map.possible[static_cast<size_t>(block - 51)])
                Fault(map.file, RowLine(map, 0, y),
                      "the colour blocker at " + cell + " breaks only beside a match of " +
                          kColourNames[block - 51] + ", which never drops on this map");
            // Torches, bags and caves are hit by a match beside them: a cell next to one holds a block.
            const char* tile = front == 33                  ? "bag"
                               : front == 34 || front == 35 ? "torch"
                               : front == 36 || front == 37 ? "cave"
                                                            : nullptr;
            // One side neighbour with a block is enough, and diagonal ones do not count. A bag in
            // the corner (0, 0) depends on (1, 0) and (0, 1) alone.
            if (tile && !holds(x - 1, y) && !holds(x + 1, y) && !holds(x, y - 1) && !holds(x, y + 1))
                Fault(map.file, RowLine(map, 2, y),
                      std::string("the ") + tile + " at " + cell +
                          " has no cell beside it that holds a block, so no match ever reaches it");
        }
    }
}

int StageCompiler::StartBlocks(const Map& map) {
    int n = 0;
    for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
        const MapCell& cell = map.cells[static_cast<size_t>(i)];
        // A cell counts unless its code is the empty block or its tiles hold none: under a web
        // (25) it adds nothing, in ice (20) it adds one. Check adds these numbers up over the maps
        // of a stage.
        if (cell.block != LevelCheck::kEmptyBlock && HoldsBlock(cell.back, cell.front)) ++n;
    }
    return n;
}

// Returns the first map of that name, or null. The pointer leads into mMaps, so do not keep it
// across a further AddMap.
const StageCompiler::Map* StageCompiler::FindMap(const std::string& name) const {
    for (const auto& m : mMaps) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

void StageCompiler::AddStages(const std::string& file, std::string_view text) {
    const auto lines = Lines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        const auto words = Words(StripComment(lines[n]));
        if (words.empty()) continue;
        Stage st;
        st.file = file;
        st.line = lineNo;
        // Four words are the least: number, two coordinates and one map. When one of the three
        // numbers cannot be read, the rest of the line is not looked at.
        if (words.size() < 4 || !TextParse::ParseInt(words[0], st.number) ||
            !TextParse::ParseInt(words[1], st.x) || !TextParse::ParseInt(words[2], st.y)) {
            Fault(file, lineNo, "a stage line is: number x y map@waypoint ...");
            continue;
        }
        bool ok = true;
        if (st.number == 0) {
            Fault(file, lineNo, "stage 0: stage numbers start at 1");
            ok = false;
        } else if (st.number < 1 || st.number > kMaxStageNumber) {
            Fault(file, lineNo,
                  "stage " + std::to_string(st.number) + " is outside 1.." + std::to_string(kMaxStageNumber));
            ok = false;
        }
        for (size_t i = 3; i < words.size(); ++i) {
            // Splits at the last '@', so "name@7" gives the name and way point 7. An earlier '@'
            // would stay in the name and go to the MapName check.
            const size_t at = words[i].rfind('@');
            int wp = 0;
            if (at == std::string::npos || !TextParse::ParseInt(words[i].substr(at + 1), wp)) {
                Fault(file, lineNo, "\"" + words[i] + "\" is not map@waypoint");
                ok = false;
                continue;
            }
            const std::string name = words[i].substr(0, at);
            if (auto f = LevelCheck::MapName(name); !f.empty()) {
                Fault(file, lineNo, f);
                ok = false;
            }
            if (auto f = LevelCheck::WayPoint(wp); !f.empty()) {
                Fault(file, lineNo, "map \"" + name + "\": " + f);
                ok = false;
            }
            // Compares with the way points read so far on this line only; another stage may use
            // the same one.
            if (std::find(st.wayPoints.begin(), st.wayPoints.end(), wp) != st.wayPoints.end()) {
                Fault(file, lineNo, "way point " + std::to_string(wp) + " is used twice");
                ok = false;
            }
            // Both lists grow together, so the same index gives a map and its way point. A word
            // that could not be split adds to neither.
            st.maps.push_back(name);
            st.wayPoints.push_back(wp);
        }
        if (auto f = LevelCheck::MapCount(static_cast<int>(st.maps.size())); !f.empty()) {
            Fault(file, lineNo, f);
            ok = false;
        }
        // A line with a fault is dropped, so its number is missing later on: after a refused stage
        // 5, Check also reports that stage 6 leaves a gap.
        if (ok) mStages.push_back(std::move(st));
    }
}

void StageCompiler::Check() {
    // Sorting puts equal numbers side by side, and the stable sort keeps them in the order they
    // were added, so the later definition is the one reported.
    std::stable_sort(mStages.begin(), mStages.end(),
                     [](const Stage& a, const Stage& b) { return a.number < b.number; });
    int expect = 1;
    for (const auto& st : mStages) {
        // In sorted order a number below the expected one can only be a repeat. With 1, 2, 2 the
        // expected number is 3 when the second 2 arrives. The repeat gets no further checks.
        if (st.number < expect) {
            Fault(st.file, st.line, "stage " + std::to_string(st.number) + " is defined twice");
            continue;
        }
        if (st.number != expect) {
            Fault(st.file, st.line,
                  "stage " + std::to_string(st.number) + " leaves a gap: stage " + std::to_string(expect) +
                      " is missing (stages run from 1 without gaps)");
        }
        // Continues from the stage found, so one gap gives one fault: with 1, 2, 5 only stage 3 is
        // named as missing, and 6 is expected next.
        expect = st.number + 1;
        const std::string stage = "stage " + std::to_string(st.number);
        int blocks = 0;
        const Map* first = nullptr;
        for (size_t i = 0; i < st.maps.size(); ++i) {
            const Map* map = FindMap(st.maps[i]);
            if (!map) {
                // The maps after it are still checked. If the missing one was the first, there is
                // nothing to compare mission slots with, which is why that test asks for a first
                // map.
                Fault(st.file, st.line, stage + " names map \"" + st.maps[i] + "\", which has no map file");
                continue;
            }
            if (i == 0) first = map;
            if (first && i > 0) {
                // Hands over all slots, used or not, because their layout on later maps is
                // compared with that of the stage's first map.
                const std::vector<int> a(first->missionType.begin(), first->missionType.end());
                const std::vector<int> b(map->missionType.begin(), map->missionType.end());
                if (auto fault = LevelCheck::SlotLayout(a, b); !fault.empty())
                    Fault(st.file, st.line, stage + ": map \"" + map->name + "\": " + fault);
            }
            // Summed per mention, so a map named twice in a stage counts twice.
            blocks += StartBlocks(*map);
            // The builder sets rockets, scrolls, castella and paintings up on the first map only, and a
            // rocket flies along the map being played: rockets go on stages of one map.
            for (int idx = 0; idx < LevelCheck::kCellsPerMap; ++idx) {
                const int front = CodeAt(*map, 2, idx);
                const char* gimmick = FirstMapOnly(front);
                if (gimmick && i > 0) {
                    Fault(st.file, st.line,
                          stage + ": " + gimmick + " on map \"" + map->name +
                              "\" is set up on the first map of "
                              "a stage only");
                    // Ends the walk over the cells, not over the maps, so a map full of such tiles
                    // gives one fault.
                    break;
                }
                // Reached for the first map of a stage, since a rocket on a later one was caught
                // just above. It refuses a rocket as soon as a second map exists.
                if (IsRocket(front) && st.maps.size() > 1) {
                    Fault(st.file, st.line,
                          stage + ": rockets go on stages of one map (map \"" + map->name + "\")");
                    break;
                }
            }
            // Belts move the first map's cells against the map being played, and countdowns run from
            // the stage's start whichever map is played: both go on stages of one map.
            if (st.maps.size() > 1 && Count(*map, 1, 71, 82) > 0)
                Fault(st.file, st.line,
                      stage + ": conveyors go on stages of one map (map \"" + map->name + "\")");
            // Cave doors swap on the first map only: a closed cave on a later map never opens.
            if (i > 0 && Count(*map, 2, 36, 36) > 0)
                Fault(
                    st.file, st.line,
                    stage + ": a closed cave on map \"" + map->name +
                        "\" never opens (doors swap on a stage's first map only); give it an open cave (37)");
            // The bars left are counted over the whole stage, while only the map being played can be
            // hit: a map's GoldBar mission would wait for the bars of the maps not played.
            if (st.maps.size() > 1 && Count(*map, 2, 38, 38) + Count(*map, 2, 49, 49) > 0)
                Fault(st.file, st.line,
                      stage + ": gold bars go on stages of one map (map \"" + map->name + "\")");
            // This layer holds lengths, not kinds of tile, so the wide range stands for a
            // countdown of whatever length.
            if (st.maps.size() > 1 && Count(*map, 4, 1, 1000000) > 0)
                Fault(st.file, st.line,
                      stage + ": time-bomb blocks go on stages of one map (map \"" + map->name + "\")");
            // The position test in the loop condition keeps the first map out, where these
            // missions are allowed.
            for (int s = 0; s < map->missionCountUsed && i > 0; ++s) {
                const int type = map->missionType[s];
                // Artifact exits and paintings are set up on the stage's first map only.
                if (type == 5 || type == 6 || type == 26) {
                    Fault(st.file, st.line,
                          stage + ": mission " + kMissionNames[type] + " of map \"" + map->name +
                              "\" works on the first map of a stage only");
                }
            }
        }
        if (blocks > kStartBlockBudget) {
            Fault(st.file, st.line,
                  stage + " places " + std::to_string(blocks) + " blocks at its start; at most " +
                      std::to_string(kStartBlockBudget) + " leave a whole board of the " +
                      std::to_string(kBlockPool) + "-block pool free for refills");
        }
    }
    // Added directly because there is no file or line to name. It also appears when every stage
    // line was refused.
    if (mStages.empty()) mErrors.push_back("no stages defined");
}

std::string StageCompiler::StageTableText() const {
    std::string out;
    for (const auto& st : mStages) {
        out += std::to_string(st.number) + "\t" + std::to_string(st.x) + "\t" + std::to_string(st.y) + "\t" +
               std::to_string(st.maps.size());
        // Pads the names with empty fields and, below, the way points with 0, so that each row has
        // the same number of columns however many maps the stage has. The map count written before
        // them tells how many are real.
        for (size_t i = 0; i < LevelCheck::kMaxMapCount; ++i)
            out += "\t" + (i < st.maps.size() ? st.maps[i] : std::string());
        for (size_t i = 0; i < LevelCheck::kWayPointCount; ++i)
            out += "\t" + std::to_string(i < st.wayPoints.size() ? st.wayPoints[i] : 0);
        out += "\n";
    }
    return out;
}

std::string StageCompiler::MapTableText() const {
    std::string out;
    for (const auto& m : mMaps) {
        out += m.name + "\t" + std::to_string(m.moves);
        // The three types come first, and then value and count alternate slot by slot. With the
        // name and moves before them and the score after them, that makes 12 columns ahead of the
        // allowed-kind flags. Unused slots are written too.
        for (int s = 0; s < 3; ++s) out += "\t" + std::to_string(m.missionType[s]);
        for (int s = 0; s < 3; ++s)
            out += "\t" + std::to_string(m.missionValue[s]) + "\t" + std::to_string(m.missionCount[s]);
        out += "\t" + std::to_string(m.score);
        // In the order of kColourNames, with the blocker flag after the six colours.
        for (int flag : m.possible) out += "\t" + std::to_string(flag);
        out += "\n";
    }
    return out;
}

// 45 lines of 9 fields: line 5 * y + L is row y of layer L.
std::string StageCompiler::CellFileText(const Map& map) {
    std::string out;
    for (int y = 0; y < 9; ++y) {
        for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
            for (int x = 0; x < 9; ++x) {
                // Puts tabs between fields only, so no line ends in an empty tenth field.
                if (x) out += "\t";
                out += CodeText(l, map.cells[static_cast<size_t>(x + 9 * y)]);
            }
            out += "\n";
        }
    }
    return out;
}
