#pragma once
// One binary table file (a FlatBuffers root `TableAll` whose vector `TableDialogArray` holds the rows).
// The file's bytes are copied into aligned storage and run through the FlatBuffers Verifier before any
// read, so a truncated or malformed file is refused (logged with its path) instead of read out of bounds.
// Rows are views into the bytes: they stay valid while the BinaryTable that made them lives.
#include <flatbuffers/flatbuffers.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

template <class TTableAll>
class BinaryTable {
  public:
    using Row = std::remove_cv_t<
        std::remove_pointer_t<decltype(std::declval<const TTableAll&>().TableDialogArray()->Get(0))>>;

    // nullptr (logged, naming `name`) when the bytes are not a well-formed table of this schema's shape.
    static std::shared_ptr<const BinaryTable> FromBytes(const uint8_t* data, size_t size,
                                                        std::string_view name) {
        auto table = std::shared_ptr<BinaryTable>(new BinaryTable());
        table->words_.resize((size + sizeof(uint64_t) - 1) / sizeof(uint64_t));
        if (size > 0) std::memcpy(table->words_.data(), data, size);
        table->size_ = size;
        flatbuffers::Verifier verifier(table->Data(), size);
        if (size < sizeof(flatbuffers::uoffset_t) || !verifier.VerifyBuffer<TTableAll>(nullptr)) {
            engine::LogError("Binary table refused (malformed or truncated): " + std::string(name));
            return nullptr;
        }
        return table;
    }

    // Loads the resource at `path` (no extension); nullptr (logged) when missing or refused.
    static std::shared_ptr<const BinaryTable> Load(std::string_view path) {
        auto bytes = engine::Resources::LoadBytes(path);
        if (!bytes) {
            engine::LogError("Binary table missing: " + std::string(path));
            return nullptr;
        }
        return FromBytes(bytes->data(), bytes->size(), path);
    }

    const TTableAll* GetRootAsTableAll() const { return flatbuffers::GetRoot<TTableAll>(Data()); }

    // 0 when the row vector is absent.
    int TableDialogArrayLength() const {
        auto rows = GetRootAsTableAll()->TableDialogArray();
        return rows ? static_cast<int>(rows->size()) : 0;
    }

    // Row j, or nullptr when the vector is absent or j is not below the row count.
    const Row* GetTableDialogArray(int j) const {
        auto rows = GetRootAsTableAll()->TableDialogArray();
        if (!rows || j < 0 || static_cast<flatbuffers::uoffset_t>(j) >= rows->size()) return nullptr;
        return rows->Get(static_cast<flatbuffers::uoffset_t>(j));
    }

    size_t Size() const { return size_; }

  private:
    BinaryTable() = default;
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(words_.data()); }

    std::vector<uint64_t> words_;  // 8-byte aligned copy of the file
    size_t size_ = 0;
};

// Text of a string field: the field's bytes, or `absent` when the field is not stored. Absent (null)
// differs from an empty text, so callers that care test the pointer itself.
inline std::string TableText(const flatbuffers::String* s, std::string_view absent = {}) {
    return s ? s->str() : std::string(absent);
}

// True when a string field is present and equals `text`.
inline bool TableTextIs(const flatbuffers::String* s, std::string_view text) {
    return s && s->string_view() == text;
}
