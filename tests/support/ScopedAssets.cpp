/*
 * Swaps the engine's assets folder for a temporary one and back. Tests fill it with files of their
 * own or with symlinks into the replaced folder, so nothing is copied.
 */
#include "support/ScopedAssets.h"

#include <fstream>

#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace testsupport {

ScopedAssets::ScopedAssets() : previous_(engine::Paths::AssetsDir()) {
    engine::Paths::SetAssetsDir(dir_.Path());
    engine::Resources::ClearCache();
    engine::ObjectBuilder::ClearCache();
}

// dir_ is deleted after this body has run, so the engine has already left the folder by then.
ScopedAssets::~ScopedAssets() {
    engine::Paths::SetAssetsDir(previous_);
    engine::Resources::ClearCache();
    engine::ObjectBuilder::ClearCache();
}

// Clears no cache, so put a file in place before anything loads it.
void ScopedAssets::Put(const std::string& relativePath, const std::string& text) {
    auto p = dir_.Path() / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void ScopedAssets::LinkAll() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(previous_)) {
        if (!entry.is_regular_file()) continue;
        Link(std::filesystem::relative(entry.path(), previous_).string(),
             std::filesystem::relative(entry.path(), previous_).string());
    }
    engine::Resources::ClearCache();
}

void ScopedAssets::Link(const std::string& from, const std::string& to) {
    auto p = dir_.Path() / to;
    std::filesystem::create_directories(p.parent_path());
    // Creating a symlink fails where a file exists, so an earlier link is removed first.
    // ShipChapters needs this when LinkAll has already linked a chapter 2 table.
    std::filesystem::remove(p);
    std::filesystem::create_symlink(previous_ / from, p);
}

void ScopedAssets::ShipChapters(int count) {
    LinkAll();
    for (int chapter = 2; chapter <= count; ++chapter)
        for (const std::string language : {"Kor", "Jpn", "Eng"}) {
            const std::string n = std::to_string(chapter);
            Link("Table/Dialog/GameTable_Ch1_" + language + ".bin",
                 "Table/Dialog/GameTable_Ch" + n + "_" + language + ".bin");
            Link("Table/Dialog_Quiz/GameTableQuiz1_" + language + ".bin",
                 "Table/Dialog_Quiz/GameTableQuiz" + n + "_" + language + ".bin");
        }
    // LinkAll cleared the cache before the chapter links were made, so it is cleared again.
    engine::Resources::ClearCache();
}

}  // namespace testsupport
