#pragma once
// The rows of the sound tables that the players use, and the clips they name. Shared by the effect,
// voice and music players.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "game/data/BinaryTable.h"
#include "game/data/TableStore.h"
#include "platform/Audio.h"

using SoundClipMap = std::unordered_map<std::string, std::shared_ptr<const platform::AudioClip>>;

class SoundTableRows {
  public:
    SoundTableRows() = delete;

    // The rows marked "read", in ascending Index (rows of one Index keep their table order).
    template <class TRow>
    static std::vector<TableRow<TRow>> Readable(std::vector<TableRow<TRow>> rows) {
        std::erase_if(rows,
                      [](const TableRow<TRow>& r) { return !r || !TableTextIs(r->ReadOnly(), "read"); });
        std::stable_sort(rows.begin(), rows.end(), [](const TableRow<TRow>& a, const TableRow<TRow>& b) {
            return a->Index() < b->Index();
        });
        return rows;
    }

    // A row that names a clip: its Path is not "none".
    template <class TRow>
    static bool HasPath(const TRow& row) {
        return !TableTextIs(row.Path(), "none");
    }

    // Loads the clip of every row with a path into `clips` under the row's key and calls onLoaded(key).
    // A clip that does not load and a key already in `clips` are logged and skipped, so every key in the
    // map has a clip.
    template <class TRow, class OnLoaded>
    static void LoadClips(const std::vector<TableRow<TRow>>& rows, const char* what, SoundClipMap& clips,
                          OnLoaded onLoaded) {
        platform::AudioBackend& audio = platform::AudioBackend::Current();
        for (const TableRow<TRow>& row : rows) {
            if (!HasPath(*row)) continue;
            std::string key = TableText(row->KeyName());
            const std::string path = TableText(row->Path());
            if (clips.count(key)) {
                engine::LogError(std::string(what) + ": duplicate key \"" + key + "\" in row " +
                                 std::to_string(row->Index()) + " ignored; the first row is kept");
                continue;
            }
            auto clip = audio.LoadClip(path);
            if (!clip) {
                engine::LogError(std::string(what) + ": clip failed to load for \"" + key + "\": \"" + path +
                                 "\"; the key stays silent");
                continue;
            }
            clips.emplace(key, std::move(clip));
            onLoaded(key);
        }
    }
};
