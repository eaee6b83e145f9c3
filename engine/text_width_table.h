// Widths of texts by their UTF-8 bytes. A long report measures some
// hundred thousand distinct texts; here each look-up touches one slot of
// an open-addressing table and the text's bytes in one shared buffer,
// where a node-based map chases three or four pointers through the heap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::engine {

class TextWidthTable {
 public:
  // The width stored for the text, or null.
  const double* find(std::string_view text) const;
  // Stores the width of a text the table does not hold. Texts of 4 GB and
  // more are not kept (find does not find them).
  void insert(std::string_view text, double width);
  std::size_t size() const { return count_; }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::uint32_t hashTag = 0;  // the hash's upper half, to skip most comparisons
    std::uint32_t size = kEmpty;
    std::uint64_t offset = 0;  // of the text in bytes_
    double width = 0;
  };

  // The slot that holds the text, or the free slot where it would go.
  std::size_t slotOf(std::string_view text, std::uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;  // a power of two long, or empty
  std::string bytes_;
  std::size_t count_ = 0;
};

}  // namespace korvel::engine
