// Upper-casing of key texts for the letter keys.
#include "runtime/key_text.h"

namespace runtime {

KeyText toUpperCase(KeyText key) {
  // Every character of the text, as for any text; a two-character key never equals a letter.
  for (int i = 0; i < key.length; ++i) {
    if (key.bytes[i] >= 'a' && key.bytes[i] <= 'z')
      key.bytes[i] = static_cast<char>(key.bytes[i] - 'a' + 'A');
  }
  return key;
}

}  // namespace runtime
