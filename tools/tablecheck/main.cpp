// tablecheck SCHEMA ROWS.json: refuses binary table rows that must not ship (duplicate ids, a quiz talk
// the quiz screen cannot walk). Prints every fault with the file name and exits 1; prints nothing on success.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "game/data/TableCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tablecheck SCHEMA ROWS.json\n";
        return 2;
    }
    const std::string schema = argv[1];
    const std::string file = argv[2];
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot be read\n";
        return 1;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        std::cerr << file << ": not valid JSON\n";
        return 1;
    }
    auto faults = TableCheck::Check(schema, doc);
    for (auto& f : faults) std::cerr << file << ": " << f << "\n";
    return faults.empty() ? 0 : 1;
}
