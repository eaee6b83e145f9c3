// Records of a query result kept compactly. A long document's lines query
// returns some ten thousand records of a hundred fields: as Values they
// take over 40 MB; here each field is a type byte and its bytes, found by
// one offset, about a fifth of that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/value.h"

namespace korvel::db {

class PackedRows {
 public:
  explicit PackedRows(std::size_t columns = 0) : columns_(columns) {}

  std::size_t columns() const { return columns_; }
  std::size_t size() const { return rowStart_.size(); }
  bool empty() const { return rowStart_.empty(); }

  // A record of exactly columns() values. EDatabaseError for a record of
  // 4 GB or more.
  void append(const std::vector<Value>& row);
  Value at(std::size_t row, std::size_t column) const;
  // Gives back the room kept for more records: for results held long.
  void shrinkToFit();

 private:
  std::size_t columns_;
  std::vector<std::uint64_t> rowStart_;    // of each record in bytes_
  std::vector<std::uint32_t> fieldStart_;  // of each field, from its record's start
  std::string bytes_;
};

}  // namespace korvel::db
