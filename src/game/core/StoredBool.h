#pragma once
#include <cctype>
#include <optional>
#include <string>

// A flag as the stored profile keeps it: the text "True" or "False", read back in any letter case.
class StoredBool {
  public:
    StoredBool() = delete;

    static const char* Text(bool value) { return value ? "True" : "False"; }
    // nullopt for any other text.
    static std::optional<bool> Parse(const std::string& text) {
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "true") return true;
        if (lower == "false") return false;
        return std::nullopt;
    }
};
