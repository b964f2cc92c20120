/*
 * Creates and deletes uniquely named temporary folders, and lends one to the engine as its data
 * folder.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <string>

#include "engine/Paths.h"

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tq-test-XXXXXX").string();
    // mkdtemp fills in the X's within tmpl; on failure path_ stays empty and the destructor
    // removes nothing.
    if (char* made = ::mkdtemp(tmpl.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ScopedDataDir::ScopedDataDir() : previous_(engine::Paths::DataDir()) { engine::Paths::SetDataDir(dir_.Path()); }
ScopedDataDir::~ScopedDataDir() { engine::Paths::SetDataDir(previous_); }

}  // namespace testsupport
