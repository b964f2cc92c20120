// A binary table file (the built ones are the seeds) given to the loaders of the table registry: the
// scratch assets folder has each shipped table's path pointing at the input. Each loader whose schema
// the input verifies under, and one other, runs from the store of the shipped table. Checked: a file that
// does not verify leaves the store as it was and the load fails; one that verifies replaces the store by its
// rows in file order up to the first repeated id, each found by its id, and the load succeeds exactly when no
// id repeats.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/MemoryTableReaderHost.h"
#include "game/data/TableReader.h"

namespace {

using fuzzsupport::Fail;

// The in-memory host on a fixed day, nothing stored.
struct Host : MemoryTableReaderHost {
    Host() {
        epFirstLook = 0;
        today = "2026. 01. 02";
        minDate = "01/01/0001 00:00:00";
    }
};

Host gHost;
std::unique_ptr<TableReader> gShipped;
std::filesystem::path gInput;

// Runs one loader from the shipped store and checks what it kept. A loader runs when the input verifies
// under its schema, or when it is `always` (a file it must refuse).
template <class TAll, class TRow>
void Run(const char* name, TableStore<TRow> TableReader::*store, int32_t (TRow::*key)() const,
         const std::function<bool(TableReader&)>& load, bool always, const uint8_t* data, size_t size) {
    const std::string what = std::string(name) + ": ";
    auto table = BinaryTable<TAll>::FromBytes(data, size, name);
    if (!table && !always) return;
    TableReader reader(gHost);
    const TableStore<TRow>& before = (*gShipped).*store;
    reader.*store = before;
    const bool ok = load(reader);
    const TableStore<TRow>& after = reader.*store;
    if (!table) {
        if (ok) Fail(what + "a file that does not verify loaded");
        if (after.GetAll() != before.GetAll()) Fail(what + "a refused file changed the store");
        return;
    }
    std::vector<int> ids;
    std::set<int> seen;
    bool repeated = false;
    for (int j = 0; j < table->TableDialogArrayLength(); ++j) {
        const int id = (table->GetTableDialogArray(j)->*key)();
        if (!seen.insert(id).second) {
            repeated = true;
            break;
        }
        ids.push_back(id);
    }
    if (ok == repeated) Fail(what + "load result does not match the repeated ids");
    const auto rows = after.GetAll();
    if (rows.size() != ids.size() || after.Count() != ids.size())
        Fail(what + std::to_string(rows.size()) + " rows kept, " + std::to_string(ids.size()) + " expected");
    for (size_t k = 0; k < rows.size(); ++k) {
        if ((*rows[k].*key)() != ids[k]) Fail(what + "row " + std::to_string(k) + " out of file order");
        if (after.Get(ids[k]) != rows[k])
            Fail(what + "row " + std::to_string(ids[k]) + " not found by its id");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::LoadSettings();
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    gShipped = std::make_unique<TableReader>(gHost);
    if (!gShipped->ReadTable() || !gShipped->ReadEpTable(1) || !gShipped->ReadQuizTable(true) ||
        !gShipped->ReadQuizDialogTable(1) || !gShipped->ReadQuizReviewTable() ||
        !gShipped->ReadTutorialTable() || !gShipped->ReadGalleryDataTable() ||
        !gShipped->ReadMentDataTable() || !gShipped->ReadTable_BGM() || !gShipped->ReadTable_Effect_Popup() ||
        !gShipped->ReadTable_Effect_Block() || !gShipped->ReadTable_Voice())
        Fail("the shipped tables do not load");
    // Every shipped table's path, as a link to the one input file.
    const auto scratch = fuzzsupport::ScratchFolder("tq-fuzz-tablereader");
    gInput = scratch / "input.bin";
    fuzzsupport::WriteFile(gInput, nullptr, 0);
    const std::filesystem::path built = std::filesystem::path(TQ_ASSETS_DIR) / "Table";
    for (const auto& e : std::filesystem::recursive_directory_iterator(built)) {
        if (!e.is_regular_file() || e.path().extension() != ".bin") continue;
        const auto link = scratch / "Table" / std::filesystem::relative(e.path(), built);
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(gInput, link);
    }
    engine::Paths::SetAssetsDir(scratch);
    engine::Resources::ClearCache();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteFile(gInput, data, size);
    engine::Resources::ClearCache();
    // One loader a run gets a file it must refuse (when it does not verify under its schema).
    const size_t refusing = size % 12;
    using R = TableReader;
    Run<GameTable::TableAll>("ReadTable", &R::db, &R::Talk::Index, &R::ReadTable, refusing == 0, data, size);
    Run<GameTableEp::TableAll>(
        "ReadEpTable", &R::db_episode, &R::EpCut::TableIndex, [](R& r) { return r.ReadEpTable(1); },
        refusing == 1, data, size);
    Run<GameTableQuiz::TableAll>(
        "ReadQuizTable", &R::db_quiz, &R::Quiz::Index, [](R& r) { return r.ReadQuizTable(true); },
        refusing == 2, data, size);
    Run<GameTableQuizDialog::TableAll>(
        "ReadQuizDialogTable", &R::db_quizDialog, &R::QuizTalk::Index,
        [](R& r) { return r.ReadQuizDialogTable(1); }, refusing == 3, data, size);
    Run<GameTableQuizReview::TableAll>("ReadQuizReviewTable", &R::db_quizReview, &R::QuizReviewTalk::Index,
                                       &R::ReadQuizReviewTable, refusing == 4, data, size);
    Run<GameTableTutorial::TableAll>("ReadTutorialTable", &R::db_Tutorial, &R::TutorialTalk::Index,
                                     &R::ReadTutorialTable, refusing == 5, data, size);
    Run<PictureDataTitle::TableAll>("ReadGalleryDataTable", &R::PictureDb, &R::Picture::Index,
                                    &R::ReadGalleryDataTable, refusing == 6, data, size);
    Run<PictureDataMent::TableAll>("ReadMentDataTable", &R::PictureMent, &R::PictureComment::Index,
                                   &R::ReadMentDataTable, refusing == 7, data, size);
    Run<GameTableBGM::TableAll>("ReadTable_BGM", &R::db_BGM, &R::Music::Index, &R::ReadTable_BGM,
                                refusing == 8, data, size);
    Run<GameTableSound::TableAll>("ReadTable_Effect_Popup", &R::db_Effect_Popup, &R::Effect::Index,
                                  &R::ReadTable_Effect_Popup, refusing == 9, data, size);
    Run<GameTableSound::TableAll>("ReadTable_Effect_Block", &R::db_Effect_Block, &R::Effect::Index,
                                  &R::ReadTable_Effect_Block, refusing == 10, data, size);
    Run<GameTableVoice::TableAll>("ReadTable_Voice", &R::db_Voice, &R::VoiceRow::Index, &R::ReadTable_Voice,
                                  refusing == 11, data, size);
    return 0;
}
