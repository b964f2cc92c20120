/*
 * Validates level values and turns the text codes of map cells into integers, reporting a refusal
 * as words the caller can log. A cell's code enters through ReadCellCode, which picks the reader
 * for its layer; that reader writes the cell's field only after its own checks pass. FallPaths
 * works on the directions stored this way, so the direction layer must be read before it runs.
 * Nothing is remembered between calls.
 */
#include "game/data/LevelCheck.h"

#include <array>
#include <cctype>

#include "game/data/TextParse.h"

namespace {
// Both bounds are allowed values: a count of 7 gives "map count 7 is outside 1..6".
std::string RangeFault(std::string_view what, int value, int lo, int hi) {
    return std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi);
}

bool ParseInt(std::string_view text, int& out) {
    return TextParse::ParseInt(text, out);
}
}  // namespace

std::string LevelCheck::MapName(std::string_view name) {
    if (name.empty()) return "map name is empty";
    if (name.size() > 64) return "map name is longer than 64 characters";
    for (char c : name) {
        // The cast matters because isalnum is undefined for a negative char, which a byte above
        // 127 becomes where char is signed.
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!ok)
            return "map name \"" + std::string(name) +
                   "\" is not a plain name (letters, digits, _ and - only)";
    }
    return {};
}

std::string LevelCheck::MapCount(int count) {
    if (count < 1 || count > kMaxMapCount) return RangeFault("map count", count, 1, kMaxMapCount);
    return {};
}

std::string LevelCheck::WayPoint(int wayPoint) {
    if (wayPoint < 1 || wayPoint > kWayPointCount)
        return RangeFault("way point", wayPoint, 1, kWayPointCount);
    return {};
}

std::string LevelCheck::MissionType(int code) {
    if (code < 0 || code > kMaxMissionType) return RangeFault("mission code", code, 0, kMaxMissionType);
    return {};
}

std::string LevelCheck::SlotLayout(const std::vector<int>& first, const std::vector<int>& other) {
    const auto text = [](const std::vector<int>& slots) {
        std::string out = "[";
        for (size_t i = 0; i < slots.size(); ++i) out += (i ? ", " : "") + std::to_string(slots[i]);
        return out + "]";
    };
    // Order and length count, not just the set of types: [1, 0, 2] and [1, 2, 0] differ.
    if (first == other) return {};
    return "mission slots " + text(other) + " differ from the first map's " + text(first) +
           " (the maps of a stage share one slot layout)";
}

std::string LevelCheck::ReadBlockCode(std::string_view code, int& out) {
    int v = 0;
    if (!ParseInt(code, v)) return "block code \"" + std::string(code) + "\" is not an integer";
    if (v < 0 || v > kMaxBlockType) return RangeFault("block code", v, 0, kMaxBlockType);
    // 45..47 only mark "any bomb / vertical / horizontal line" in a mission value, 49 is the end
    // marker of the kinds: none of them is a block that can stand on a cell.
    if ((v >= 45 && v <= 47) || v == 49) return "block code " + std::to_string(v) + " is no block kind";
    out = v;
    return {};
}

std::string LevelCheck::ReadTileCode(std::string_view code, int& out) {
    int v = 0;
    if (!ParseInt(code, v)) return "tile code \"" + std::string(code) + "\" is not an integer";
    if (v < 0 || v > kMaxTileType) return RangeFault("tile code", v, 0, kMaxTileType);
    out = v;
    return {};
}

std::string LevelCheck::ReadDirCode(std::string_view code, CellDirection& out) {
    // The fault's words are made only for a fault.
    const auto bad = [code] { return "direction code \"" + std::string(code) + "\" "; };
    // Everything is parsed into this local and copied to out at the end, so a code that fails
    // halfway leaves out untouched. "x_12" gives next 12 with noCreate, "7_12" gives next 12 with
    // mapLink and link 7.
    CellDirection d;
    const size_t us = code.find('_');
    if (us == std::string_view::npos) {
        // The next cell gets no range check, here or after "_"; FallPaths takes a number outside
        // 0..80 as falling into no cell.
        if (!ParseInt(code, d.next)) return bad() + "is not N, x_N or L_N";
        out = d;
        return {};
    }
    std::string_view head = code.substr(0, us), tail = code.substr(us + 1);
    // The head ends at the first "_", so a second one, as in "1_2_3", can only be in the tail.
    if (tail.find('_') != std::string_view::npos) return bad() + "has more than one \"_\"";
    if (!ParseInt(tail, d.next)) return bad() + "has no integer next cell after \"_\"";
    if (head == "x") {
        d.noCreate = true;
    } else {
        if (!ParseInt(head, d.link)) return bad() + "has neither x nor an integer before \"_\"";
        if (d.link < 0 || d.link >= kCellsPerMap)
            return bad() + "links to cell " + std::to_string(d.link) + ", outside 0..80";
        d.mapLink = true;
    }
    out = d;
    return {};
}

std::string LevelCheck::ReadTimeBombCode(std::string_view code, int& out) {
    int v = 0;
    if (!ParseInt(code, v)) return "time-bomb count \"" + std::string(code) + "\" is not an integer";
    if (v < 0) return "time-bomb count " + std::to_string(v) + " is negative";
    out = v;
    return {};
}

std::string LevelCheck::ReadCellCode(int layer, std::string_view code, MapCell& cell) {
    for (char c : code)
        if (c == ',') return "cell code \"" + std::string(code) + "\" holds a \",\"";
    switch (layer) {
        case 0:
            return ReadBlockCode(code, cell.block);
        case 1:
            return ReadTileCode(code, cell.back);
        case 2:
            return ReadTileCode(code, cell.front);
        case 3:
            return ReadDirCode(code, cell.dir);
        // Layer 4 lands here, but so does any other number, so callers must keep layer within
        // 0..4.
        default:
            return ReadTimeBombCode(code, cell.timeBomb);
    }
}

const char* LevelCheck::LayerName(int layer) {
    static const char* names[kLayerCount] = {"block", "back tile", "front tile", "direction", "time bomb"};
    return layer >= 0 && layer < kLayerCount ? names[layer] : "?";
}

std::string LevelCheck::FallPaths(std::span<const MapCell> cells) {
    // Only the first 81 cells are looked at; a shorter span is refused because the loops index all
    // of them.
    if (cells.size() < static_cast<size_t>(kCellsPerMap)) return "fewer than 81 direction codes";
    // A cell's previous cell is the lowest-indexed cell falling into it, unless its code links it
    // to the previous map or marks it never fed, which makes it a path start.
    std::array<int, kCellsPerMap> next{}, prev{};
    std::array<bool, kCellsPerMap> start{};
    for (int i = 0; i < kCellsPerMap; ++i) {
        const CellDirection& dir = cells[static_cast<size_t>(i)].dir;
        next[i] = dir.next;
        // Such a cell never gets a previous cell below, so a walk back along the path ends at it.
        start[i] = dir.noCreate || dir.mapLink;
        prev[i] = -1;
    }
    // One pass in index order: the first cell seen falling into a cell is the lowest-indexed one.
    for (int j = 0; j < kCellsPerMap; ++j) {
        const int i = next[j];
        // The bounds test must come first, as i indexes both arrays. If cells 3 and 12 both fall
        // to 21, prev[21] becomes 3 and 12 is ignored.
        if (i >= 0 && i < kCellsPerMap && !start[i] && prev[i] < 0) prev[i] = j;
    }
    for (int i = 0; i < kCellsPerMap; ++i) {
        int at = i;
        int steps = 0;
        while (prev[at] >= 0) {
            at = prev[at];
            // A path without a cycle takes at most 80 steps back through 81 cells, so passing 81
            // proves a repeat. As each cell falls to just one cell, a walk can't enter a cycle
            // from outside, so cell i is itself on it.
            if (++steps > kCellsPerMap) {
                return "the fall path through cell " + std::to_string(i) + " runs in a cycle";
            }
        }
    }
    return {};
}
