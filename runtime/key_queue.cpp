// The fixed ring of the type-ahead queue.
#include "runtime/key_queue.h"

namespace runtime {

bool KeyQueue::push(KeyText key) {
  if (count_ == Capacity) return false;
  keys_[(head_ + count_) % Capacity] = key;
  ++count_;
  return true;
}

bool KeyQueue::pop(KeyText& key) {
  if (count_ == 0) return false;
  key = keys_[head_];
  head_ = (head_ + 1) % Capacity;
  --count_;
  return true;
}

}  // namespace runtime
