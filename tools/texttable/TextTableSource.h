#pragma once
// Build-time side of the text tables: a table is authored as a UTF-8 TSV source and shipped as the
// enciphered text the game's TextParse reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextTableSource {
  public:
    struct Options {
        // The first line names the columns and is not shipped; without it `mColumns` must be given.
        bool mHeader = true;
        // Expected column count; 0 takes the header's.
        size_t mColumns = 0;
        // The first column is a row id: not empty, no "|", unique.
        bool mIds = true;
    };

    // Checks a source and builds the table's plain text (LF line ends, no header). Faults name the file
    // and line ("file:line: what"): a TAB inside a field (more fields than columns), a wrong column
    // count (fewer), an empty line, a duplicate or empty id, text that is not UTF-8.
    static std::vector<std::string> Build(const std::string& fileName, std::string_view source,
                                          const Options& options, std::string& plain);
    // DES-CBC with PKCS #7 padding, key and IV the same 8 ASCII bytes.
    static bool Encipher(std::string_view plain, std::string_view key, std::vector<uint8_t>& out,
                         std::string* error);
    static bool Decipher(const std::vector<uint8_t>& cipher, std::string_view key, std::string& plain,
                         std::string* error);
    // The setting "textTableKey" of a settings file; false with a reason when missing or not 8 ASCII
    // characters.
    static bool ReadKey(const std::string& settingsPath, std::string& key, std::string* error);
};
