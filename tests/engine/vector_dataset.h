// An in-memory dataset for engine tests: named, typed columns and rows of
// values (null allowed).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/dataset.h"
#include "engine/model.h"

namespace korvel::engine::testing {

// Rows are walked with first and next until eof. field reads the current row, and column names
// match without regard to ASCII case.
class VectorDataset : public Dataset {
 public:
  using Column = std::pair<std::string, ValueType>;
  VectorDataset(std::vector<Column> columns, std::vector<std::vector<Value>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  void first() override { row_ = 0; }
  void next() override { ++row_; }
  // True at once when there are no rows.
  bool eof() const override { return row_ >= rows_.size(); }
  int recordCount() const override { return static_cast<int>(rows_.size()); }
  bool hasField(std::string_view name) const override { return index(name) < columns_.size(); }
  ValueType fieldType(std::string_view name) const override { return columns_.at(checked(name)).second; }
  // at() throws std::out_of_range if read after eof.
  Value field(std::string_view name) const override { return rows_.at(row_).at(checked(name)); }

 private:
  // Returns columns_.size() as the not-found mark. Among duplicate names the first match wins.
  std::size_t index(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (equalsIgnoringCase(columns_[i].first, name)) return i;
    return columns_.size();
  }
  std::size_t checked(std::string_view name) const {
    std::size_t i = index(name);
    // An unknown name throws EReportError instead of reaching at().
    if (i == columns_.size()) throw EReportError("no field " + std::string(name));
    return i;
  }

  std::vector<Column> columns_;
  std::vector<std::vector<Value>> rows_;
  std::size_t row_ = 0;
};

}  // namespace korvel::engine::testing
