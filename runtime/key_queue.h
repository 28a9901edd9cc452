// The type-ahead queue: keys typed while the program is busy wait here, oldest first.
#pragma once

#include <array>

#include "runtime/key_text.h"

namespace runtime {

class KeyQueue {
 public:
  static constexpr int Capacity = 15;

  // False (and the key is dropped) when the queue is full: keys are never reordered.
  bool push(KeyText key);
  // False when empty.
  bool pop(KeyText& key);
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { head_ = count_ = 0; }

 private:
  std::array<KeyText, Capacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace runtime
