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
};
