#pragma once
// Build-time checks of binary table rows written as JSON ({"TableDialogArray": [ {row}, ... ]}), before
// flatc turns them into a table file: row ids present and unique, quiz keys in the stored-key form, and
// the layout the quiz screen walks (question row, four reaction rows, a right-answer and a wrong-answer
// branch each closed by an end row).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class TableCheck {
  public:
    // Every fault found, each naming the row; empty when the rows pass. `schema` is the schema's
    // namespace (GameTableQuiz, GameTableEp ...); an unknown schema is itself a fault.
    static std::vector<std::string> Check(const std::string& schema, const nlohmann::json& doc);
    // The field that keys a schema's rows: "TableIndex" for GameTableEp, "index" for the others.
    static std::string KeyField(const std::string& schema);
    static bool IsKnownSchema(const std::string& schema);
    // digits "_" digits "_" digits, each part 1 to 9 digits (quiz keys become preference-store keys).
    static bool IsQuizKey(const std::string& key);

  private:
    static void CheckQuizTalk(const std::vector<const nlohmann::json*>& rows,
                              std::vector<std::string>& faults);
};
