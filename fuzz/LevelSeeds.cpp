// level_seeds LEVELS OUT: seeds for the level_tables fuzz target (map rows, a NUL, stage rows, a NUL, a
// cell file) from the level tables stagec wrote into LEVELS (MapData_Kor.tsv, StageData_Kor.tsv,
// <map>_Kor.tsv): the whole tables with the first cell file, and per map its row, one stage on it and
// its cell file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: level_seeds LEVELS OUT\n");
        return 2;
    }
    const std::filesystem::path levels = argv[1], out = argv[2];
    const std::string maps = Read(levels / "MapData_Kor.tsv");
    const std::string stages = Read(levels / "StageData_Kor.tsv");
    if (maps.empty() || stages.empty()) {
        std::fprintf(stderr, "level_seeds: no level tables in %s\n", argv[1]);
        return 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    std::filesystem::create_directories(out);
    int written = 0;
    size_t start = 0;
    while (start < maps.size()) {
        size_t end = maps.find('\n', start);
        if (end == std::string::npos) end = maps.size();
        const std::string row = maps.substr(start, end - start);
        start = end + 1;
        const std::string name = row.substr(0, row.find('\t'));
        const std::string cells = Read(levels / (name + "_Kor.tsv"));
        if (cells.empty()) continue;
        if (written == 0)
            std::ofstream(out / "all", std::ios::binary) << maps << '\0' << stages << '\0' << cells;
        std::ofstream(out / name, std::ios::binary)
            << row << '\n'
            << '\0' << "1\t0\t0\t1\t" << name << "\t\t\t\t\t\t5\t0\t0\t0\t0\t0\t0\t0\t0\n"
            << '\0' << cells;
        ++written;
    }
    return written > 0 ? 0 : 1;
}
