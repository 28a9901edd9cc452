// Writing the text record of a replayed session.
#include "devices/headless/session_dump.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "runtime/cp852.h"
#include "runtime/screen_reader.h"

namespace devices {

namespace {

// Picks the length by size: below 0x80 one byte, below 0x800 two, otherwise three, which is the
// longest form here, so c must lie below 0x10000. For 0xE9 it writes 0xC0 | 3 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The colours lit in the rectangle, as "c10,11"; empty when none is.
std::string coloursIn(const runtime::Screen& screen, int x0, int y0, int x1, int y1) {
  std::array<bool, 256> lit{};
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) lit[screen.pixel(x, y)] = true;
  }
  std::string out;
  // Colour 0 counts as unlit, so a rectangle of nothing else gives an empty string, by which
  // describeScreen knows a row to leave out.
  for (int c = 1; c < 256; ++c) {
    if (!lit[static_cast<size_t>(c)]) continue;
    out += out.empty() ? "c" : ",";
    out += std::to_string(c);
  }
  return out;
}

}  // namespace

std::string describeScreen(const runtime::Screen& screen) {
  const int width = screen.width(), height = screen.height(), h = screen.cellHeight();
  // FNV-1a over every pixel, and the count of each colour.
  uint64_t hash = 14'695'981'039'346'656'037ull;
  std::array<int, 256> counts{};
  const uint8_t* pixels = screen.pixels();
  for (int i = 0; i < width * height; ++i) {
    // The xor comes before the multiply, as FNV-1a has it, and the product wraps at 64 bits. Order
    // counts, so a moved pixel can show here while the counts stay the same.
    hash = (hash ^ pixels[i]) * 1'099'511'628'211ull;
    ++counts[pixels[i]];
  }
  char line[64];
  std::snprintf(line, sizeof line, "mode %d %dx%d hash %016llx\n", screen.mode(), width, height,
                static_cast<unsigned long long>(hash));
  std::string out = line;
  out += "pixels";
  for (int c = 0; c < 256; ++c) {
    if (counts[static_cast<size_t>(c)] != 0)
      out += " " + std::to_string(c) + ":" + std::to_string(counts[static_cast<size_t>(c)]);
  }
  out += "\n";
  for (int row = 1; row <= screen.textRows(); ++row) {
    // Rows count from 1 and both corners are inclusive: with cells 16 high, row 2 covers y 16 to
    // 31.
    const std::string colours = coloursIn(screen, 0, (row - 1) * h, width - 1, row * h - 1);
    if (colours.empty()) continue;
    const std::string text = runtime::readText(screen, row, 1, screen.textColumns());
    const bool readable =
        text.find_first_not_of(std::string(" ") + runtime::UnreadableCell) != std::string::npos;
    std::snprintf(line, sizeof line, "%02d %s", row, colours.c_str());
    out += line;
    if (!readable) {
      out += " drawing\n";
      continue;
    }
    out += " |";
    // A readable row holds at least one character other than a space, so end is never npos here.
    // Spaces after it are dropped.
    const size_t end = text.find_last_not_of(' ');
    for (size_t i = 0; i <= end;) {
      if (text[i] != runtime::UnreadableCell) {
        // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
        appendUtf8(out, runtime::Cp852ToUnicode[static_cast<uint8_t>(text[i++])]);
        continue;
      }
      // Neighbouring unreadable cells are folded into one count, so three of them between A and B
      // give "A{3}B".
      size_t run = 0;
      for (; i <= end && text[i] == runtime::UnreadableCell; ++i) ++run;
      out += "{" + std::to_string(run) + "}";
    }
    out += "|\n";
  }
  return out;
}

void SessionDump::mark(const std::string& name, const runtime::Screen& screen,
                       const std::vector<HeadlessDevice::Tone>& tones) {
  text_ += "== " + name + "\n";
  text_ += describeScreen(screen);
  addTones(tones);
}

void SessionDump::finish(bool ended, int status, const std::vector<HeadlessDevice::Tone>& tones) {
  text_ += ended ? "== ended, status " + std::to_string(status) + "\n" : "== still running\n";
  addTones(tones);
}

// tonesWritten_ is an index into the list, so each call must pass the same list, only grown at its
// end. With 2 written and 5 in the list, it adds entries 2, 3 and 4.
void SessionDump::addTones(const std::vector<HeadlessDevice::Tone>& tones) {
  for (; tonesWritten_ < tones.size(); ++tonesWritten_) {
    const auto& tone = tones[tonesWritten_];
    text_ += "tone " + std::to_string(tone.frequency) + " Hz for " +
             std::to_string(tone.durationMicros) + " us at " + std::to_string(tone.startMicros) +
             " us\n";
  }
}

}  // namespace devices
