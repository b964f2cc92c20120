/*
 * Tests a parsed JSON table against the rules of its schema and returns the faults as text, an
 * empty list when none is found. Check gives up at once on an unknown schema or a wrong outer
 * shape; after that a faulty row is noted and the walk goes on. Rows whose key is an integer not
 * seen before are gathered, and for the two quiz talk schemas CheckQuizTalk groups them by scene
 * and tests the rows that follow each question.
 */
#include "game/data/TableCheck.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
const std::set<std::string> kSchemas = {"GameTable",       "GameTableBGM",        "GameTableEp",
                                        "GameTableQuiz",   "GameTableQuizDialog", "GameTableQuizReview",
                                        "GameTableSound",  "GameTableTutorial",   "GameTableVoice",
                                        "PictureDataMent", "PictureDataTitle"};

// A missing or non-integer field counts as 0, so a row without sceneNum lands in scene 0 and a
// quizOn of true is no question.
int Flag(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return (it != row.end() && it->is_number_integer()) ? it->get<int>() : 0;
}

std::string RowName(const nlohmann::json& row) {
    auto it = row.find("index");
    return it != row.end() ? "row index " + it->dump() : "row";
}
}  // namespace

bool TableCheck::IsKnownSchema(const std::string& schema) {
    return kSchemas.count(schema) > 0;
}

std::string TableCheck::KeyField(const std::string& schema) {
    return schema == "GameTableEp" ? "TableIndex" : "index";
}

// "1_20_3" has three parts and passes. "1_2_" fails: the loop runs once more with i at key.size()
// and meets an empty part.
bool TableCheck::IsQuizKey(const std::string& key) {
    int parts = 0;
    size_t i = 0;
    while (i <= key.size()) {
        size_t end = key.find('_', i);
        if (end == std::string::npos) end = key.size();
        size_t len = end - i;
        // At most nine digits, so the value of a part fits a 32-bit int.
        if (len == 0 || len > 9) return false;
        for (size_t k = i; k < end; ++k)
            if (key[k] < '0' || key[k] > '9') return false;
        ++parts;
        if (end == key.size()) break;
        i = end + 1;
    }
    return parts == 3;
}

std::vector<std::string> TableCheck::Check(const std::string& schema, const nlohmann::json& doc) {
    std::vector<std::string> faults;
    if (!IsKnownSchema(schema)) return {"unknown schema " + schema};
    if (!doc.is_object()) return {"the file is not a JSON object"};
    auto arr = doc.find("TableDialogArray");
    if (arr == doc.end()) return faults;  // no rows
    if (!arr->is_array()) return {"TableDialogArray is not an array"};

    const std::string key = KeyField(schema);
    std::map<long long, size_t> seen;
    std::set<std::string> quizKeys;
    // Points into doc, so the rows are valid only while doc lives unchanged.
    std::vector<const nlohmann::json*> rows;
    for (size_t n = 0; n < arr->size(); ++n) {
        const auto& row = (*arr)[n];
        const std::string where = "row " + std::to_string(n);
        if (!row.is_object()) {
            faults.push_back(where + ": not an object");
            continue;
        }
        auto id = row.find(key);
        if (id == row.end() || !id->is_number_integer()) {
            faults.push_back(where + ": no integer " + key);
            continue;
        }
        // emplace leaves an existing entry alone, so it->second is the row that first used the
        // key.
        auto [it, fresh] = seen.emplace(id->get<long long>(), n);
        if (!fresh) {
            faults.push_back(where + ": duplicate " + key + " " + id->dump() + " (first at row " +
                             std::to_string(it->second) + ")");
            continue;
        }
        // A bad or repeated qKey is reported, but the row is still gathered.
        if (schema == "GameTableQuiz") {
            auto q = row.find("qKey");
            if (q == row.end() || !q->is_string() || !IsQuizKey(q->get<std::string>()))
                faults.push_back(where + ": qKey must be digits_digits_digits");
            else if (!quizKeys.insert(q->get<std::string>()).second)
                faults.push_back(where + ": duplicate qKey " + q->get<std::string>());
        }
        rows.push_back(&row);
    }
    if (schema == "GameTableQuizDialog" || schema == "GameTableQuizReview") CheckQuizTalk(rows, faults);
    return faults;
}

void TableCheck::CheckQuizTalk(const std::vector<const nlohmann::json*>& rows,
                               std::vector<std::string>& faults) {
    // The screen plays the rows of one scene in ascending index.
    std::map<int, std::vector<const nlohmann::json*>> scenes;
    for (auto* row : rows) scenes[Flag(*row, "sceneNum")].push_back(row);
    for (auto& [scene, talk] : scenes) {
        // Reading "index" unchecked relies on Check having passed only rows where it is an
        // integer.
        std::stable_sort(talk.begin(), talk.end(), [](const nlohmann::json* a, const nlohmann::json* b) {
            return (*a)["index"].get<long long>() < (*b)["index"].get<long long>();
        });
        const std::string where = "scene " + std::to_string(scene) + ": ";
        if (!talk.empty() && Flag(*talk[0], "quizOn") == 1)
            faults.push_back(where + RowName(*talk[0]) + ": the first row asks a question");
        const size_t n = talk.size();
        for (size_t p = 0; p < n; ++p) {
            if (Flag(*talk[p], "quizOn") != 1) continue;
            const std::string q = where + "question at " + RowName(*talk[p]) + ": ";
            // Becomes the next question's position, or n when none follows; nothing from there on
            // counts for this question.
            size_t next = p + 1;
            while (next < n && Flag(*talk[next], "quizOn") != 1) ++next;
            // With the question at 2 and the next at 7, rows 3 to 6 are the reactions and 6 < 7
            // holds; with the next at 6 it fails. A quizEnd among the four fails too.
            bool reactionsOk = p + 4 < next;
            for (size_t r = p + 1; reactionsOk && r <= p + 4; ++r)
                if (Flag(*talk[r], "quizEnd") == 1) reactionsOk = false;
            if (!reactionsOk) faults.push_back(q + "needs four reaction rows after it");
            for (const char* branch : {"solveOn", "failOn"}) {
                // The search begins on the fourth reaction row itself, so that row may already
                // open a branch.
                size_t s = p + 4;
                while (s < next && Flag(*talk[s], branch) != 1) ++s;
                if (s >= next) {
                    faults.push_back(q + "no " + branch + " row 4 or more rows after it");
                    continue;
                }
                // Begins at s, so one row with both the branch flag and quizEnd is a complete
                // branch.
                size_t e = s;
                while (e < next && Flag(*talk[e], "quizEnd") != 1) ++e;
                if (e >= next) faults.push_back(q + "the " + branch + " branch has no quizEnd row");
            }
        }
    }
}
