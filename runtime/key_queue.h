// Fixed rings for queued input: the type-ahead queue (keys typed while the program is busy
// wait here, oldest first) and any device's own queue of events not yet handed on.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "runtime/key_text.h"

namespace runtime {

template <typename T, int N>
class InputRing {
 public:
  static constexpr int Capacity = N;

  // False (and the item is dropped) when the ring is full: items are never reordered.
  bool push(T item) {
    if (count_ == Capacity) return false;
    items_[index(count_)] = std::move(item);
    ++count_;
    return true;
  }
  // False when empty.
  bool pop(T& item) {
    if (count_ == 0) return false;
    item = std::move(items_[index(0)]);
    head_ = (head_ + 1) % Capacity;
    --count_;
    return true;
  }
  // The newest item; REQUIRES: !empty().
  T& back() { return items_[index(count_ - 1)]; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { head_ = count_ = 0; }

 private:
  size_t index(int offset) const { return static_cast<size_t>((head_ + offset) % Capacity); }

  std::array<T, N> items_{};
  int head_ = 0;
  int count_ = 0;
};

// The old keyboard buffer's fifteen keys.
using KeyQueue = InputRing<KeyText, 15>;

}  // namespace runtime
