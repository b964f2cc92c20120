#pragma once
// The rows of one loaded binary table, keyed by row id and kept in the order they were added (file
// order). The store holds the table's bytes alive for its rows.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TRow>
class TableStore {
  public:
    TableStore() = default;
    explicit TableStore(std::shared_ptr<const void> bytes) : bytes_(std::move(bytes)) {}

    // false when the id is already present (the row is not added).
    bool Add(int id, const TRow* row) {
        if (!row || index_.count(id)) return false;
        index_.emplace(id, rows_.size());
        rows_.push_back(row);
        return true;
    }
    // nullptr when there is no row with that id.
    const TRow* Get(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    // Every row in file order (empty when nothing was loaded); a new list of the same row views.
    std::vector<const TRow*> GetAll() const { return rows_; }
    size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }

  private:
    std::shared_ptr<const void> bytes_;
    std::vector<const TRow*> rows_;
    std::unordered_map<int, size_t> index_;
};
