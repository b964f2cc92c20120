#pragma once
#include <array>
#include <string>

// One dictionary entry: a Korean text and its English (0) and Japanese (1) translations.
struct DictionaryData {
    std::string mKorText;
    std::array<std::string, 2> maText;
};
