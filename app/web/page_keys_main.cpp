// Writes life_keys.js, the browser page's key tables, from the program's own: the key
// texts of the keys that type no character, by the names browsers give them, and the
// characters of code page 852's upper half. Run at build time (under node), so the page
// and the program can never disagree.
#include <cstdio>
#include <string>

#include "devices/web/web_device.h"
#include "runtime/cp852.h"
#include "runtime/key_codes.h"

namespace {

namespace keycodes = runtime::keycodes;

struct NamedKey {
  const char* name;  // the browser's KeyboardEvent.key
  int packed;
};

constexpr int character(uint8_t code) { return devices::PackedCharacter + code; }
constexpr int scanCode(uint8_t code) { return devices::PackedScanCode + code; }

constexpr NamedKey NamedKeys[] = {
    {"Enter", character(keycodes::Enter)},   {"Backspace", character(keycodes::Backspace)},
    {"Tab", character(keycodes::Tab)},       {"Escape", character(keycodes::Escape)},
    {"ArrowUp", scanCode(keycodes::Up)},     {"ArrowDown", scanCode(keycodes::Down)},
    {"ArrowLeft", scanCode(keycodes::Left)}, {"ArrowRight", scanCode(keycodes::Right)},
    {"Home", scanCode(keycodes::Home)},      {"End", scanCode(keycodes::End)},
    {"PageUp", scanCode(keycodes::PageUp)},  {"PageDown", scanCode(keycodes::PageDown)},
    {"Insert", scanCode(keycodes::Insert)},  {"Delete", scanCode(keycodes::Delete)},
};

std::string pageScript() {
  std::string out =
      "// Generated at build time from the program's key and code page tables; do not edit.\n"
      "\"use strict\";\n"
      "window.LifeKeys = Object.freeze({\n"
      "  // A key text as the page hands it over: character + byte, or scanCode + scan code.\n";
  out += "  character: " + std::to_string(devices::PackedCharacter) + ",\n";
  out += "  scanCode: " + std::to_string(devices::PackedScanCode) + ",\n";
  out += "  // Keys without a character, by KeyboardEvent.key.\n  named: Object.freeze({\n";
  for (const NamedKey& key : NamedKeys)
    out += "    " + std::string(key.name) + ": " + std::to_string(key.packed) + ",\n";
  for (int number = 1; number <= 12; ++number) {
    out += "    F" + std::to_string(number) + ": " +
           std::to_string(scanCode(keycodes::functionKey(number))) + ",\n";
  }
  out +=
      "  }),\n  // The characters of code page 852 bytes 0x80 to 0xFF, in order.\n  cp852High: \"";
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X",
                  static_cast<unsigned>(runtime::Cp852ToUnicode[static_cast<size_t>(byte)]));
    out += escape;
  }
  out += "\",\n});\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.js\n", argv[0]);
    return 2;
  }
  const std::string script = pageScript();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(script.data(), 1, script.size(), file) != script.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
