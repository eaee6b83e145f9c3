#include "engine/text_width_table.h"

#include <cstring>
#include <functional>

namespace korvel::engine {
namespace {

std::uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }
std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

std::size_t TextWidthTable::slotOf(std::string_view text, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.size == kEmpty) return i;
    if (slot.hashTag == tagOf(hash) && slot.size == text.size() &&
        std::memcmp(bytes_.data() + static_cast<std::size_t>(slot.offset), text.data(), text.size()) == 0)
      return i;
  }
}

const double* TextWidthTable::find(std::string_view text) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(text, hashOf(text))];
  return slot.size == kEmpty ? nullptr : &slot.width;
}

void TextWidthTable::insert(std::string_view text, double width) {
  if (text.size() >= kEmpty) return;
  // At most half full, so that a look-up probes few slots.
  if (2 * (count_ + 1) > slots_.size()) grow();
  const std::uint64_t hash = hashOf(text);
  Slot& slot = slots_[slotOf(text, hash)];
  if (slot.size != kEmpty) return;
  const std::uint64_t offset = bytes_.size();
  bytes_.append(text);  // before the slot: a failed append leaves no slot pointing past the end
  slot = {tagOf(hash), static_cast<std::uint32_t>(text.size()), offset, width};
  ++count_;
}

void TextWidthTable::grow() {
  // Filled apart and swapped in, so that running out of memory leaves the
  // table as it was.
  std::vector<Slot> larger(slots_.empty() ? 1024 : 2 * slots_.size());
  const std::size_t mask = larger.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.size == kEmpty) continue;
    const std::uint64_t hash =
        hashOf(std::string_view(bytes_).substr(static_cast<std::size_t>(slot.offset), slot.size));
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    while (larger[i].size != kEmpty) i = (i + 1) & mask;
    larger[i] = slot;
  }
  slots_ = std::move(larger);
}

}  // namespace korvel::engine
