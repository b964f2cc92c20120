#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One line of a text table: its fields in column order, taken from the front, and the line's number
// in the file (from 1) so a row builder can name it in an error.
class TextFields {
  public:
    TextFields() = default;
    explicit TextFields(size_t lineNo) : mLineNo(lineNo) {}

    void Push(std::string field) { mFields.push_back(std::move(field)); }
    // Fields not yet taken.
    size_t Count() const { return mFields.size() - mNext; }
    bool Empty() const { return Count() == 0; }
    const std::string& Front() const { return mFields[mNext]; }
    // Takes the front field; the line must not be empty.
    std::string Pop() { return std::move(mFields[mNext++]); }
    // Every field of the line, taken or not.
    const std::vector<std::string>& All() const { return mFields; }
    size_t LineNo() const { return mLineNo; }

  private:
    std::vector<std::string> mFields;
    size_t mNext = 0;
    size_t mLineNo = 0;
};

using TextLineList = std::vector<TextFields>;
