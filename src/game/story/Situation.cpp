/*
 * Writes the number in decimal behind the prefix, then looks the joined name up.
 */
#include "game/story/Situation.h"

#include <string>

std::optional<Situation> ParseSituation(std::string_view prefix, int number) {
    return ParseSituation(std::string(prefix) + std::to_string(number));
}
