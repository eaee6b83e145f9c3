// Each field: its ValueType as one byte, then nothing (null), one byte
// (Boolean), the eight bytes of an integer or a double, the DateTime as
// it is in memory, or a text's length (four bytes) and its bytes.
#include "db/packed_rows.h"

#include <cstring>
#include <limits>

#include "base/exception.h"

namespace korvel::db {
namespace {

template <typename T>
void put(std::string& bytes, const T& value) {
  // The bytes are copied in the host's own representation and byte order.
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T get(const char* bytes) {
  T value;
  // memcpy is used because a field's payload sits at any byte offset, with no alignment.
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

void PackedRows::append(const std::vector<Value>& row) {
  // Field offsets are stored relative to this start as 32-bit numbers, while row starts keep the
  // full size_t.
  const std::size_t start = bytes_.size();
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // A record too large leaves nothing of itself behind.
  auto refuse = [&] {
    // The buffer is cut back to the end of the last complete row; rowStart_ does not need this
    // because it is pushed only on success.
    bytes_.resize(start);
    // This drops the offsets already pushed for this row, leaving columns_ entries for each stored
    // row.
    fieldStart_.resize(rowStart_.size() * columns_);
    throw EDatabaseError("Запись результата запроса больше 4 ГБ");
  };
  for (std::size_t column = 0; column < columns_; ++column) {
    const std::size_t offset = bytes_.size() - start;
    // An offset greater than 4294967295 cannot be stored in the uint32 offset table.
    if (offset > kLimit) refuse();
    fieldStart_.push_back(static_cast<std::uint32_t>(offset));
    // The row must hold at least columns_ values.
    const Value& value = row[column];
    bytes_.push_back(static_cast<char>(value.type()));
    switch (value.type()) {
      case ValueType::Null:
        break;
      case ValueType::Boolean:
        bytes_.push_back(value.asBoolean() ? 1 : 0);
        break;
      case ValueType::Integer:
        put(bytes_, value.asInteger());
        break;
      case ValueType::Float:
        put(bytes_, value.asFloat());
        break;
      case ValueType::DateTime:
        put(bytes_, value.asDateTime());
        break;
      case ValueType::Text: {
        const std::string& text = value.asText();
        // The text's length must fit in its four-byte prefix.
        if (text.size() > kLimit) refuse();
        put(bytes_, static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
        break;
      }
    }
  }
  // This is pushed last, so rowStart_.size() counts only rows that were stored completely.
  rowStart_.push_back(start);
}

void PackedRows::shrinkToFit() {
  rowStart_.shrink_to_fit();
  fieldStart_.shrink_to_fit();
  bytes_.shrink_to_fit();
}

Value PackedRows::at(std::size_t row, std::size_t column) const {
  // With columns_ = 3, the field at row 2, column 1 uses fieldStart_[7], added to rowStart_[2].
  const char* bytes = bytes_.data() + rowStart_[row] + fieldStart_[row * columns_ + column];
  const char* payload = bytes + 1;
  switch (static_cast<ValueType>(*bytes)) {
    case ValueType::Null:
      break;
    case ValueType::Boolean:
      return Value::boolean(*payload != 0);
    case ValueType::Integer:
      return Value::integer(get<std::int64_t>(payload));
    case ValueType::Float:
      return Value::floating(get<double>(payload));
    case ValueType::DateTime:
      return Value::dateTime(get<DateTime>(payload));
    case ValueType::Text:
      // The payload holds the four-byte length, followed by the text's bytes.
      return Value::text(std::string(payload + sizeof(std::uint32_t), get<std::uint32_t>(payload)));
  }
  // Null breaks out of the switch and comes back as a default Value.
  return Value();
}

}  // namespace korvel::db
