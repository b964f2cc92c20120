// stagec OUT_DIR STAGES_FILE MAP_FILE...: checks our stage sources and writes the level tables as
// TAB-separated text into OUT_DIR: StageData_Kor.tsv, MapData_Kor.tsv and <map>_Kor.tsv per map.
// Prints every fault with its file and line and exits 1 without writing anything.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "StageCompiler.h"

namespace {
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The text goes to a ".tmp" name beside the target and takes the target's name only once the
// stream has accepted it, so a failed write leaves an earlier table as it was.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    const auto tmp = path.string() + ".tmp";
    {
        // The inner scope ends the stream's life, and so flushes and closes the file, before the
        // rename below moves it.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    // With an error code the rename reports failure as a value instead of throwing.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: stagec OUT_DIR STAGES_FILE MAP_FILE...\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    StageCompiler compiler;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path file = argv[i];
        std::string text;
        if (!ReadFile(file, text)) {
            std::cerr << file.string() << ": cannot be read\n";
            return 1;
        }
        // The stem names the map: maps/a1.map is added as a1, and its cells end up in a1_Kor.tsv.
        compiler.AddMap(file.string(), file.stem().string(), text);
    }
    std::string stages;
    if (!ReadFile(argv[2], stages)) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    compiler.AddStages(argv[2], stages);
    compiler.Check();
    // This stands before the first write, so a fault in one source leaves the whole output
    // directory untouched.
    if (!compiler.Ok()) {
        for (const auto& e : compiler.Errors()) std::cerr << e << "\n";
        return 1;
    }
    // The code is not looked at here, because a directory that could not be made shows up as a
    // failed write just below.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    bool ok = WriteFile(outDir / "StageData_Kor.tsv", compiler.StageTableText()) &&
              WriteFile(outDir / "MapData_Kor.tsv", compiler.MapTableText());
    // Once a write has failed, ok short-circuits the remaining ones; tables already renamed stay
    // in place.
    for (const auto& m : compiler.Maps())
        ok = ok && WriteFile(outDir / (m.name + "_Kor.tsv"), StageCompiler::CellFileText(m));
    if (!ok) {
        std::cerr << outDir.string() << ": cannot write the tables\n";
        return 1;
    }
    return 0;
}
