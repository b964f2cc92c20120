#pragma once
// The rows of one loaded binary table, keyed by row id and kept in the order they were added (file
// order). Every row handle shares ownership of its table's bytes, so a row a caller still holds stays
// readable after its store was replaced by a reload; the bytes go with the last handle.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// A read-only row view that keeps its table's bytes alive.
template <class TRow>
using TableRow = std::shared_ptr<const TRow>;

template <class TRow>
class TableStore {
  public:
    // false when the row is empty or its id is already present (the row is not added).
    bool Add(int id, TableRow<TRow> row) {
        if (!row || index_.count(id)) return false;
        index_.emplace(id, rows_.size());
        rows_.push_back(std::move(row));
        return true;
    }
    // Empty when there is no row with that id.
    TableRow<TRow> Get(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    // Every row in file order (empty when nothing was loaded); a new list of the same row views.
    std::vector<TableRow<TRow>> GetAll() const { return rows_; }
    size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }

  private:
    std::vector<TableRow<TRow>> rows_;
    std::unordered_map<int, size_t> index_;
};
