// The JSON files of the data folder through the table registry's loaders: the input is written as
// "QuizIncList.json", "PictureUnLockDateData.json" and "PictureGetRewardDateData.json" into a scratch data
// folder, then each is loaded. Checked: the file is never changed by a load; a file that is not an array
// of strings is kept aside byte for byte and read as empty; the quiz list takes each well-formed key of
// the file once, after the keys it held, each with a retry time, and a file with a skipped entry is kept
// aside too; the picture lists are the file's entries padded to 18; what a load gave is saved and loads
// back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Paths.h"
#include "game/data/MemoryTableReaderHost.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"
#include "platform/Files.h"

namespace {

using fuzzsupport::Fail;
using Strings = std::vector<std::string>;

// The in-memory host on a fixed day, with one wrong-answer quiz stored.
struct Host : MemoryTableReaderHost {
    Host() {
        epFirstLook = 0;
        today = "2026. 01. 02";
        minDate = "01/01/0001 00:00:00";
        stored["1_2_1"] = "2026-03-05-18-00-00";
    }
};

std::filesystem::path gData;

// The file's strings, or nullopt when it is not an array of strings.
std::optional<Strings> Entries(const std::string& text) {
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    Strings out;
    for (const auto& e : doc) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

void ExpectFile(const char* name, const std::string& text, const std::string& what) {
    if (platform::Files::Read(name).value_or("<missing>") != text) Fail(std::string(name) + ": " + what);
}

void ExpectKeptAside(const char* file, bool kept, const std::string& text) {
    const std::string copy = std::string(file) + ".bad1";
    if (kept) {
        ExpectFile(copy.c_str(), text, "the copy kept aside is not the file");
    } else if (platform::Files::Exists(copy)) {
        Fail(std::string(file) + ": a sound file was kept aside");
    }
}

void CheckQuiz(Host& host, const std::string& text, const std::optional<Strings>& entries) {
    const char* file = TableReader::kQuizFile;
    TableReader reader(host);
    const Strings held = {"3_1_1", "1_2_1"};
    reader.incorrectQuizList = held;
    reader.LoadJsonFile();
    ExpectFile(file, text, "changed by the load");
    Strings want = held;
    std::set<std::string> inFile;
    bool skipped = !entries;
    for (const auto& key : entries.value_or(Strings{})) {
        if (!TableCheck::IsQuizKey(key) || !inFile.insert(key).second) {
            skipped = true;
            continue;
        }
        if (std::find(want.begin(), want.end(), key) == want.end()) want.push_back(key);
    }
    ExpectKeptAside(file, skipped, text);
    if (reader.incorrectQuizList != want) Fail("the quiz list is not the keys held and the file's keys");
    for (const auto& key : inFile) {
        auto it = reader.incQuiz_WaitTimeList.find(key);
        const std::string retry = key == "1_2_1" ? "2026-03-05-18-00-00" : TableReader::kMinRetryTime;
        if (it == reader.incQuiz_WaitTimeList.end() || it->second != retry)
            Fail("quiz key " + key + " has no retry time or the wrong one");
    }
    // Saved and loaded back into an empty list: the same keys in the saved order.
    if (!reader.SaveJsonFile(false)) Fail("the quiz list cannot be saved");
    TableReader again(host);
    again.LoadJsonFile();
    if (again.incorrectQuizList != reader.incorrectQuizList) Fail("the saved quiz list does not load back");
}

void CheckPictures(Host& host, bool rewards, const std::string& text, const std::optional<Strings>& entries) {
    const char* file = rewards ? TableReader::kRewardFile : TableReader::kUnlockFile;
    TableReader reader(host);
    Strings& list = rewards ? host.rewards : host.dates;
    list = {"left over"};
    if (rewards)
        reader.LoadDateJsonRewordFile();
    else
        reader.LoadDateJsonFile();
    ExpectFile(file, text, "changed by the load");
    ExpectKeptAside(file, !entries, text);
    Strings want = entries.value_or(Strings{});
    while (want.size() < static_cast<size_t>(TableReader::kPictureCount))
        want.push_back(rewards ? "True" : want.empty() ? host.NowDateTime_YYYYMMDD() : reader.NotYetMarker());
    if (list != want) Fail(std::string(file) + ": the list is not the file's entries padded");
    if (!(rewards ? reader.SaveDataJsonRewordFile() : reader.SaveDateJsonFile()))
        Fail(std::string(file) + ": cannot be saved");
    const Strings saved = list;
    list.clear();
    if (rewards)
        reader.LoadDateJsonRewordFile();
    else
        reader.LoadDateJsonFile();
    if (list != saved) Fail(std::string(file) + ": the saved list does not load back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::LoadSettings();
    gData = fuzzsupport::ScratchFolder("tq-fuzz-json");
    engine::Paths::SetDataDir(gData);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = Entries(text);
    fuzzsupport::ClearFolder(gData);
    for (const char* file : {TableReader::kQuizFile, TableReader::kUnlockFile, TableReader::kRewardFile})
        fuzzsupport::WriteFile(gData / file, data, size);
    Host host;
    CheckQuiz(host, text, entries);
    CheckPictures(host, false, text, entries);
    CheckPictures(host, true, text, entries);
    return 0;
}
