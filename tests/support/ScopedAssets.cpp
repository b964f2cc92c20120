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

ScopedAssets::~ScopedAssets() {
    engine::Paths::SetAssetsDir(previous_);
    engine::Resources::ClearCache();
    engine::ObjectBuilder::ClearCache();
}

void ScopedAssets::Put(const std::string& relativePath, const std::string& text) {
    auto p = dir_.Path() / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace testsupport
