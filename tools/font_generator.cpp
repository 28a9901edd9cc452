// Writes the code page 852 glyph tables (runtime/font_8x16.cpp, runtime/font_8x8.cpp)
// from Debian's console fonts (console-setup; "All console fonts are public domain by
// nature", says its copyright file), PSF1 with a Unicode table, gzip'ed.
//   font_generator <Uni2-VGA16.psf.gz> <Uni2-VGA8.psf.gz> <output folder>
// Block elements that a font lacks are drawn here.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/cp852.h"

namespace {

struct Font {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  // A glyph's first code point is the character it was drawn for; the later ones are
  // stand-ins (such as a single line for a double one), used only when nothing better exists.
  std::map<char32_t, int> byCodePoint;
  std::map<char32_t, int> standIns;
};

bool readGzip(const std::string& path, std::vector<uint8_t>& out) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  gzclose(file);
  return n == 0;
}

bool loadPsf1(const std::string& path, Font& font) {
  std::vector<uint8_t> data;
  if (!readGzip(path, data) || data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) return false;
  const int mode = data[2];
  font.height = data[3];
  const int count = (mode & 1) ? 512 : 256;
  size_t at = 4;
  if (data.size() < at + static_cast<size_t>(count) * font.height) return false;
  for (int g = 0; g < count; ++g) {
    font.glyphs.emplace_back(data.begin() + static_cast<long>(at),
                             data.begin() + static_cast<long>(at) + font.height);
    at += static_cast<size_t>(font.height);
  }
  if (!(mode & 6)) return true;
  // Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts sequences.
  for (int g = 0; g < count && at + 1 < data.size(); ++g) {
    bool inSequence = false;
    bool first = true;
    while (at + 1 < data.size()) {
      const char32_t u = static_cast<char32_t>(data[at] | (data[at + 1] << 8));
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      if (inSequence) continue;
      auto& table = first ? font.byCodePoint : font.standIns;
      if (!table.count(u)) table[u] = g;
      first = false;
    }
  }
  return true;
}

// Double box-drawing characters: which arms (up, down, left, right) each one has.
struct DoubleBox {
  char32_t u;
  bool up, down, left, right;
};
constexpr DoubleBox DoubleBoxes[] = {
    {0x2550, false, false, true, true}, {0x2551, true, true, false, false},
    {0x2554, false, true, false, true}, {0x2557, false, true, true, false},
    {0x255A, true, false, false, true}, {0x255D, true, false, true, false},
    {0x2560, true, true, false, true},  {0x2563, true, true, true, false},
    {0x2566, false, true, true, true},  {0x2569, true, false, true, true},
    {0x256C, true, true, true, true},
};

// A double line is the pair of walls along a one-pixel corridor: the corridor runs in
// column 4 and in the row above the single line's, the walls are two pixels wide beside
// a vertical corridor and one pixel high beside a horizontal one, so corners and
// crossings close up by themselves.
bool drawDoubleBox(char32_t u, int height, std::vector<uint8_t>& glyph) {
  const DoubleBox* box = nullptr;
  for (const auto& b : DoubleBoxes) {
    if (b.u == u) box = &b;
  }
  if (!box) return false;
  const int cx = 4, cy = height == 16 ? 6 : 3;
  auto corridor = [&](int x, int y) {
    if (x == cx && y == cy) return true;
    if (x == cx && ((box->up && y < cy) || (box->down && y > cy))) return true;
    return y == cy && ((box->left && x < cx) || (box->right && x > cx));
  };
  glyph.assign(static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (corridor(x, y)) continue;
      bool wall = false;
      for (int dy = -1; dy <= 1 && !wall; ++dy) {
        for (int dx = -2; dx <= 2 && !wall; ++dx) wall = corridor(x + dx, y + dy);
      }
      if (wall) glyph[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80u >> x);
    }
  }
  return true;
}

// Shades, blocks and pointers drawn by rule: light, medium and dark shade, full, lower
// and upper half, the small square, the four pointers and the double box lines.
bool drawBlock(char32_t u, int height, std::vector<uint8_t>& glyph) {
  glyph.assign(static_cast<size_t>(height), 0);
  for (int r = 0; r < height; ++r) {
    uint8_t& row = glyph[static_cast<size_t>(r)];
    switch (u) {
      case 0x2591: row = (r % 2) ? 0x22 : 0x88; break;
      case 0x2592: row = (r % 2) ? 0x55 : 0xAA; break;
      case 0x2593: row = (r % 2) ? 0xDD : 0x77; break;
      case 0x2588: row = 0xFF; break;
      case 0x2584: row = r >= height / 2 ? 0xFF : 0x00; break;
      case 0x2580: row = r < height / 2 ? 0xFF : 0x00; break;
      case 0x25A0: row = (r >= height / 4 && r < height - height / 4) ? 0x7E : 0x00; break;
      case 0x25BA: {  // right-pointing pointer
        const int half = height / 2, d = r < half ? r : height - 1 - r;
        row = static_cast<uint8_t>(0xFF00u >> (d * 8 / half + 1));
        break;
      }
      case 0x25C4: {  // left-pointing pointer
        const int half = height / 2, d = r < half ? r : height - 1 - r;
        row = static_cast<uint8_t>(0xFFu >> (7 - d * 8 / half));
        break;
      }
      case 0x25B2:    // up-pointing triangle
      case 0x25BC: {  // down-pointing triangle
        const int first = height == 16 ? 4 : 1, rows = height == 16 ? 7 : 6;
        const int i = u == 0x25B2 ? r - first : first + rows - 1 - r;
        if (i >= 0 && i < rows) {
          const int w = (i + 1) / 2;  // half width around column 3
          row = static_cast<uint8_t>((0xFFu >> (3 - w)) & (0xFFu << (4 - w)));
        }
        break;
      }
      default: return drawDoubleBox(u, height, glyph);
    }
  }
  return true;
}

// A glyph of the other font scaled to this height, for symbols one font lacks.
bool fromOtherFont(const Font& other, char32_t u, int height, std::vector<uint8_t>& glyph) {
  auto it = other.byCodePoint.find(u);
  if (it == other.byCodePoint.end()) return false;
  const auto& source = other.glyphs[static_cast<size_t>(it->second)];
  glyph.assign(static_cast<size_t>(height), 0);
  for (int r = 0; r < height; ++r)
    glyph[static_cast<size_t>(r)] = source[static_cast<size_t>(r * other.height / height)];
  return true;
}

bool writeTable(const Font& font, const Font& other, const std::string& path, const char* name) {
  std::ofstream out(path);
  out << "// Generated by tools/font_generator from Debian's console fonts; do not edit.\n"
         "// The glyphs are public domain, as the console fonts are (console-setup's copyright "
         "file).\n"
         "#include \"runtime/font.h\"\n\nnamespace runtime {\n\n// clang-format off\n"
      << "const std::array<std::array<uint8_t, " << font.height << ">, 256> " << name << " = {{\n";
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t u = runtime::Cp852ToUnicode[static_cast<size_t>(byte)];
    std::vector<uint8_t> glyph;
    if (byte == 0) {
      glyph.assign(static_cast<size_t>(font.height), 0);
    } else if (auto it = font.byCodePoint.find(u); it != font.byCodePoint.end()) {
      glyph = font.glyphs[static_cast<size_t>(it->second)];
    } else if (drawBlock(u, font.height, glyph) || fromOtherFont(other, u, font.height, glyph)) {
      // drawn here, or the other font's own glyph scaled
    } else if (auto standIn = font.standIns.find(u); standIn != font.standIns.end()) {
      glyph = font.glyphs[static_cast<size_t>(standIn->second)];
    } else {
      std::fprintf(stderr, "%s: no glyph for byte 0x%02X (U+%04X), left blank\n", name, byte,
                   static_cast<unsigned>(u));
      glyph.assign(static_cast<size_t>(font.height), 0);
    }
    char line[160];
    int n = std::snprintf(line, sizeof line, "    {{");
    for (int r = 0; r < font.height; ++r) {
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "%s0x%02X", r ? ", " : "",
                         glyph[static_cast<size_t>(r)]);
    }
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "}},  // 0x%02X\n", byte);
    out << line;
  }
  out << "}};\n// clang-format on\n\n}  // namespace runtime\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <8x16 font.psf.gz> <8x8 font.psf.gz> <output folder>\n",
                 argv[0]);
    return 2;
  }
  Font tall, small;
  if (!loadPsf1(argv[1], tall) || tall.height != 16 || !loadPsf1(argv[2], small) ||
      small.height != 8) {
    std::fprintf(stderr, "%s: cannot read the fonts (PSF1, 8x16 and 8x8 expected)\n", argv[0]);
    return 1;
  }
  const std::string folder = argv[3];
  if (!writeTable(tall, small, folder + "/font_8x16.cpp", "Font8x16") ||
      !writeTable(small, tall, folder + "/font_8x8.cpp", "Font8x8")) {
    std::fprintf(stderr, "%s: cannot write the tables\n", argv[0]);
    return 1;
  }
  return 0;
}
