// The tests' one in-memory dataset: named, typed columns and rows of values
// (null allowed), for preparing templates without a database.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/dataset.h"
#include "engine/model.h"

namespace korvel::testing {

class MemoryDataset : public engine::Dataset {
 public:
  struct Column {
    std::string name;
    ValueType type;
  };

  explicit MemoryDataset(std::vector<Column> columns, std::vector<std::vector<Value>> rows = {})
      : columns_(std::move(columns)) {
    for (auto& row : rows) add(std::move(row));
  }

  // Adds a record: one value per column, in column order.
  void add(std::vector<Value> row) {
    if (row.size() != columns_.size()) throw EReportError("record does not match the columns");
    rows_.push_back(std::move(row));
  }

  void first() override { current_ = 0; }
  void next() override {
    if (current_ < rows_.size()) ++current_;
  }
  bool eof() const override { return current_ >= rows_.size(); }
  int recordCount() const override { return static_cast<int>(rows_.size()); }

  bool hasField(std::string_view name) const override { return find(name) != columns_.size(); }
  ValueType fieldType(std::string_view name) const override { return columns_[index(name)].type; }
  Value field(std::string_view name) const override {
    std::size_t column = index(name);
    if (eof()) throw EReportError(std::string(name) + ": no current record");
    return rows_[current_][column];
  }

 private:
  // Names compare as the report's own names do, so that the benchmark
  // built on this dataset spends no more on look-ups than a query would.
  std::size_t find(std::string_view name) const {
    auto it =
        std::ranges::find_if(columns_, [&](const Column& c) { return equalsIgnoringCase(c.name, name); });
    return static_cast<std::size_t>(it - columns_.begin());
  }
  std::size_t index(std::string_view name) const {
    std::size_t column = find(name);
    if (column == columns_.size()) throw EReportError(std::string(name) + ": field not found");
    return column;
  }

  std::vector<Column> columns_;
  std::vector<std::vector<Value>> rows_;
  std::size_t current_ = 0;
};

}  // namespace korvel::testing
