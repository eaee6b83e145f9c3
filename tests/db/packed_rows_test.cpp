// Query records kept packed give back every value as it was stored.
#include "db/packed_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvel::db {
namespace {

TEST(PackedRows, GivesBackEveryValueOfEveryRecord) {
  using std::string_literals::operator""s;
  // The ""s suffix keeps the zero byte inside "a\0b", giving a three-byte text that a C-string
  // length would cut after one byte.
  const std::vector<Value> values = {
      Value(),
      Value::boolean(true),
      Value::boolean(false),
      Value::integer(0),
      Value::integer(std::numeric_limits<std::int64_t>::min()),
      Value::integer(std::numeric_limits<std::int64_t>::max()),
      Value::floating(-0.5),
      Value::floating(1e300),
      Value::text(""),
      Value::text("Хлеб «Нарочанский», 0,5 кг"),
      Value::text("a\0b"s),
      Value::text(std::string(100000, 'x')),
      Value::dateTime({2024, 3, 14, 9, 41, 7, 250}),
  };
  // Records of the values turned round, so that each column holds every kind.
  const std::size_t columns = values.size();
  std::vector<std::vector<Value>> records;
  // Each record is the value list rotated by shift: with these 13 values, record 1 holds values[1]
  // to values[12] and then values[0] in its last column.
  for (std::size_t shift = 0; shift < columns; ++shift) {
    std::vector<Value> record;
    for (std::size_t column = 0; column < columns; ++column)
      record.push_back(values[(column + shift) % columns]);
    records.push_back(record);
  }
  // The column count is fixed at construction, and each appended record here has exactly that many
  // values.
  PackedRows rows(columns);
  for (const auto& record : records) rows.append(record);

  ASSERT_EQ(rows.size(), records.size());
  for (std::size_t row = 0; row < records.size(); ++row)
    for (std::size_t column = 0; column < columns; ++column)
      EXPECT_EQ(rows.at(row, column), records[row][column]) << "record " << row << ", field " << column;
}

TEST(PackedRows, RecordsWithoutFieldsAreCounted) {
  // A default-constructed PackedRows starts empty; records with no fields are still appended and
  // counted, so two of them give size 2.
  PackedRows rows;
  EXPECT_TRUE(rows.empty());
  rows.append({});
  rows.append({});
  EXPECT_EQ(rows.size(), 2u);
}

}  // namespace
}  // namespace korvel::db
