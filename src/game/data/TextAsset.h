#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"

// A text resource handed to a text table: its resource path (named in load errors) and its bytes,
// null when there is no resource at the path.
struct TextAsset {
    std::string mPath;
    std::shared_ptr<const engine::Bytes> mBytes;

    // Loads the resource at a path ("Table/Message_Kor") from the assets.
    static TextAsset Load(std::string_view path);
    static TextAsset FromBytes(std::string path, engine::Bytes bytes);

    // While one lives on this thread, Load looks at each folder once: a load of many files from one
    // folder (the map table's cell files) asks the file system for the folder's stamp once, then for
    // each file's own. A scope is one load; the next load looks again.
    class FolderScope {
      public:
        FolderScope();
        ~FolderScope();
        FolderScope(const FolderScope&) = delete;
        FolderScope& operator=(const FolderScope&) = delete;
        struct Seen;

      private:
        std::unique_ptr<Seen> seen_;
        FolderScope* outer_ = nullptr;
    };
};
