// Stage sources through the stage compiler. The input holds several files, each opened by a line
// "@@ NAME": "stages.txt" is a stage list, any other name a map (named after its stem).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "StageCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    StageCompiler compiler;
    std::string name = "stages.txt";
    size_t pos = 0;
    while (pos <= input.size()) {
        size_t next = input.find("@@ ", pos);
        while (next != std::string_view::npos && next != 0 && input[next - 1] != '\n')
            next = input.find("@@ ", next + 1);
        const std::string_view text =
            input.substr(pos, next == std::string_view::npos ? input.npos : next - pos);
        if (pos > 0 || !text.empty()) {
            if (name == "stages.txt") {
                compiler.AddStages(name, text);
            } else {
                const size_t dot = name.rfind('.');
                compiler.AddMap(name, name.substr(0, dot), text);
            }
        }
        if (next == std::string_view::npos) break;
        const size_t end = input.find('\n', next);
        name =
            std::string(input.substr(next + 3, end == std::string_view::npos ? input.npos : end - next - 3));
        pos = end == std::string_view::npos ? input.size() + 1 : end + 1;
    }
    compiler.Check();
    if (compiler.Ok()) {
        const std::string rows = compiler.StageTableText() + compiler.MapTableText();
        for (const auto& map : compiler.Maps()) (void)StageCompiler::CellFileText(map);
        (void)rows;
    }
    return 0;
}
