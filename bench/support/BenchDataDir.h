#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Paths.h"
#include "platform/PreferenceStore.h"

// A data folder of its own for a benchmark run, removed at the end (the preference store closed first).
struct BenchDataDir {
    std::filesystem::path path, previous = engine::Paths::DataDir();
    BenchDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tq-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) path = made;
        engine::Paths::SetDataDir(path);
    }
    ~BenchDataDir() {
        platform::PreferenceStore::Shared().Close();
        engine::Paths::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
