/*
 * Writes the five code layers of a map as text, each a name line followed by a nine by nine grid.
 */
#pragma once
// A map's five layers as a fixture picture of raw codes, for failure messages.
#include <string>
#include <utility>
#include <vector>

#include "game/data/MapData.h"

namespace testsupport {

inline std::string MapPicture(const MapData& map) {
    const std::pair<const char*, const std::vector<std::string>*> layers[] = {{"blocks", &map.maBlock},
                                                                              {"back", &map.maBTile},
                                                                              {"front", &map.maFTile},
                                                                              {"dir", &map.maDir},
                                                                              {"timebomb", &map.maTimeBomb}};
    std::string out;
    for (const auto& [name, codes] : layers) {
        out += std::string(name) + "\n";
        // Cells run row by row, so i % 9 == 8 ends a row: cells 0 to 8 form the first line. Each
        // layer must hold at least 81 codes, since the index is not checked.
        for (int i = 0; i < 81; ++i) out += (*codes)[static_cast<size_t>(i)] + (i % 9 == 8 ? "\n" : " ");
    }
    return out;
}

}  // namespace testsupport
