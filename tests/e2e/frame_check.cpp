// life_frame_check: answers the end-to-end test's questions about what the program showed,
// from its screenshot PNGs, from an X window dump (xwd) and from the disk audio output.
// Each command prints what it found and exits 0 when the check holds, 1 when not, 2 on misuse.
//
//   size   PNG                        width and height
//   text   PNG ROW COL COLOUR TEXT    TEXT (UTF-8) in that text cell and colour
//   find   PNG COLOUR TEXT            the first text cell holding TEXT in that colour
//   number PNG ROW COL WIDTH COLOUR   the number printed right-aligned in those columns
//   rect   PNG X0 Y0 X1 Y1 COLOUR [N] every pixel of the rectangle (corners included), or
//                                     all but at most N of them
//   board  PNG                        the board's rings: live, dead, other; grid and centres
//   cells  PNG RLE                    the rings show the RLE file's board, cell for cell
//   colour PNG INDEX                  the palette entry as r g b
//   window XWD PNG [sharp]            the window shows the PNG, nearest-neighbour in 4:3,
//                                     or with `sharp` filling the largest 4:3 frame as the
//                                     frame scaler's sharp scaling makes it
//   tone   RAW FREQUENCY              a burst of that frequency in 16-bit mono 48 kHz audio
//   shown  RGB_PNG PNG K              a whole-screen RGB shot (a compositor's) holds the PNG
//                                     with each pixel a K x K block, exactly
//   same   PNG PNG                    the two screenshots are equal, pixel for pixel and in
//                                     their palettes
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "devices/frame_scaler.h"
#include "devices/palette_png.h"
#include "devices/sdl/sdl_tone.h"
#include "life/pattern.h"
#include "runtime/cp852.h"
#include "runtime/screen.h"

namespace {

using devices::PaletteImage;

PaletteImage load(const char* path) {
  PaletteImage image;
  std::string error;
  if (!devices::readPalettePng(path, image, error)) {
    std::fprintf(stderr, "frame_check: %s\n", error.c_str());
    std::exit(2);
  }
  return image;
}

std::string cp852(const char* utf8) { return runtime::toCp852(utf8); }

int cellHeight(const PaletteImage& image) { return image.width == 320 ? 8 : 16; }

// The pixels TEXT paints in COLOUR, rendered by the program's own screen at row 1, column 1.
std::unique_ptr<runtime::Screen> render(const PaletteImage& image, int colour,
                                        const std::string& text) {
  auto screen = std::make_unique<runtime::Screen>();
  if (image.width == 320) screen->setScreenMode(7);
  screen->setTextColour(colour);
  screen->moveCursor(1, 1);
  screen->printCharacters(text);
  return screen;
}

bool textAt(const PaletteImage& image, const runtime::Screen& rendered, size_t length, int row,
            int column) {
  const int h = cellHeight(image);
  const int x0 = 8 * (column - 1), y0 = h * (row - 1);
  const int w = static_cast<int>(length) * 8;
  if (x0 < 0 || y0 < 0 || x0 + w > image.width || y0 + h > image.height) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (image.pixels[static_cast<size_t>(y0 + y) * image.width + x0 + x] != rendered.pixel(x, y))
        return false;
    }
  }
  return true;
}

int text(int argc, char** argv) {
  if (argc != 7) return 2;
  const PaletteImage image = load(argv[2]);
  const std::string t = cp852(argv[6]);
  const auto rendered = render(image, std::atoi(argv[5]), t);
  const bool ok = textAt(image, *rendered, t.size(), std::atoi(argv[3]), std::atoi(argv[4]));
  std::printf("%s\n", ok ? "found" : "not there");
  return ok ? 0 : 1;
}

int find(int argc, char** argv) {
  if (argc != 5) return 2;
  const PaletteImage image = load(argv[2]);
  const std::string t = cp852(argv[4]);
  const auto rendered = render(image, std::atoi(argv[3]), t);
  const int rows = image.height / cellHeight(image), columns = image.width / 8;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (textAt(image, *rendered, t.size(), row, column)) {
        std::printf("%d %d\n", row, column);
        return 0;
      }
    }
  }
  std::printf("not found\n");
  return 1;
}

int number(int argc, char** argv) {
  if (argc != 7) return 2;
  const PaletteImage image = load(argv[2]);
  const int row = std::atoi(argv[3]), column = std::atoi(argv[4]), width = std::atoi(argv[5]);
  const std::string glyphs = " -0123456789";
  const auto rendered = render(image, std::atoi(argv[6]), glyphs);
  std::string shown;
  for (int i = 0; i < width; ++i) {
    char found = '?';
    for (size_t g = 0; g < glyphs.size(); ++g) {
      // Compare one cell of the image with one rendered glyph cell.
      const int h = cellHeight(image);
      bool same = true;
      for (int y = 0; y < h && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          same = image.pixels[static_cast<size_t>(h * (row - 1) + y) * image.width +
                              8 * (column - 1 + i) + x] ==
                 rendered->pixel(static_cast<int>(8 * g) + x, y);
        }
      }
      if (same) {
        found = glyphs[g];
        break;
      }
    }
    shown += found;
  }
  std::printf("%s\n", shown.c_str());
  char* end = nullptr;
  std::strtol(shown.c_str(), &end, 10);
  return shown.find('?') == std::string::npos && end != shown.c_str() ? 0 : 1;
}

int rect(int argc, char** argv) {
  if (argc != 8 && argc != 9) return 2;
  const long allowed = argc == 9 ? std::atol(argv[8]) : 0;
  const PaletteImage image = load(argv[2]);
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]),
            y1 = std::atoi(argv[6]);
  const int colour = std::atoi(argv[7]);
  long wrong = 0, total = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      ++total;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height ||
          image.pixels[static_cast<size_t>(y) * image.width + x] != colour) {
        ++wrong;
      }
    }
  }
  std::printf("%ld of %ld pixels differ\n", wrong, total);
  return wrong <= allowed ? 0 : 1;
}

int board(int argc, char** argv) {
  if (argc != 3) return 2;
  const PaletteImage image = load(argv[2]);
  if (image.width != 640 || image.height != 480) return 1;
  auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * 640 + x]; };
  int live = 0, dead = 0, other = 0;
  bool centresBlack = true, gridGrey = true;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      const int x1 = 5 * column + 61, y1 = 5 * row + 18;
      int ring = -1;
      bool uniform = true;
      for (int y = y1; y <= y1 + 3; ++y) {
        for (int x = x1; x <= x1 + 3; ++x) {
          const bool centre = x > x1 && x < x1 + 3 && y > y1 && y < y1 + 3;
          if (centre) {
            centresBlack = centresBlack && at(x, y) == 0;
            continue;
          }
          if (ring < 0) ring = at(x, y);
          uniform = uniform && at(x, y) == ring;
        }
      }
      if (uniform && ring == 10)
        ++live;
      else if (uniform && ring == 12)
        ++dead;
      else
        ++other;
    }
  }
  for (int y = 22; y <= 472; y += 5)
    for (int x = 65; x <= 565; ++x) gridGrey = gridGrey && at(x, y) == 7;
  for (int x = 65; x <= 565; x += 5)
    for (int y = 22; y <= 472; ++y) gridGrey = gridGrey && at(x, y) == 7;
  std::printf("live %d dead %d other %d grid %s centres %s\n", live, dead, other,
              gridGrey ? "ok" : "wrong", centresBlack ? "ok" : "wrong");
  return other == 0 && gridGrey && centresBlack ? 0 : 1;
}

int cells(int argc, char** argv) {
  if (argc != 4) return 2;
  const PaletteImage image = load(argv[2]);
  if (image.width != 640 || image.height != 480) return 1;
  std::ifstream in(argv[3], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  life::Pattern pattern;
  life::PatternError error;
  if (!life::readPattern(text, pattern, error)) {
    std::printf("%s:%d: %s\n", argv[3], error.line, error.message.c_str());
    return 1;
  }
  auto state = std::make_unique<life::LifeState>();
  life::placePattern(*state, pattern);
  int differ = 0;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      // The ring's top-left pixel: 10 for a live cell, 12 for a dead one.
      const int x1 = 5 * column + 61, y1 = 5 * row + 18;
      const int ring = image.pixels[static_cast<size_t>(y1) * 640 + x1];
      if (ring != (state->CurrentBoard.alive(row, column) ? 10 : 12)) {
        if (differ == 0) std::printf("first difference at row %d, column %d\n", row, column);
        ++differ;
      }
    }
  }
  std::printf("%d cells differ, %d live in the file\n", differ, state->LiveCount);
  return differ == 0 ? 0 : 1;
}

int colour(int argc, char** argv) {
  if (argc != 4) return 2;
  const PaletteImage image = load(argv[2]);
  const int index = std::atoi(argv[3]);
  if (index < 0 || index >= static_cast<int>(image.palette.size())) return 2;
  const runtime::Rgb& c = image.palette[static_cast<size_t>(index)];
  std::printf("%d %d %d\n", c.r, c.g, c.b);
  return 0;
}

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int window(int argc, char** argv) {
  const bool sharp = argc == 5 && std::string(argv[4]) == "sharp";
  if (argc != 4 && !sharp) return 2;
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<unsigned char> dump((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (dump.size() < 100) return 2;
  auto field = [&](int i) { return bigEndian(&dump[static_cast<size_t>(4 * i)]); };
  const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
  const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16),
                 colours = field(19);
  if (format != 2 || bitsPerPixel != 32) {
    std::fprintf(stderr, "frame_check: only 32-bit ZPixmap dumps\n");
    return 2;
  }
  const size_t data = headerSize + size_t{colours} * 12;
  if (dump.size() < data + size_t{bytesPerLine} * height) return 2;
  auto channel = [](uint32_t pixel, uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<int>((pixel >> shift) & mask);
  };
  const PaletteImage image = load(argv[3]);
  const auto w = static_cast<int>(width), h = static_cast<int>(height);
  const devices::PictureRect p = sharp ? devices::fillPicture(w, h) : devices::fitPicture(w, h);
  // The sharp picture's soft pixels are what the scaler (tested on its own against the
  // method) makes of the screenshot: the check here is that the window shows them.
  std::vector<uint32_t> expected;
  if (sharp) {
    expected.assign(static_cast<size_t>(w) * h, 0);
    std::array<uint32_t, 16> packed{};
    for (size_t i = 0; i < packed.size() && i < image.palette.size(); ++i) {
      const runtime::Rgb& c = image.palette[i];
      packed[i] = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
    auto scaler = std::make_unique<devices::FrameScaler>();
    scaler->configure(image.width, image.height, p, w, h, true);
    scaler->convert(image.pixels.data(), runtime::DirtyRect{0, 0, image.width, image.height},
                    packed, expected.data(), w);
  }
  long wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* q =
          &dump[data + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4];
      const uint32_t pixel =
          byteOrder == 0
              ? (uint32_t{q[3]} << 24 | uint32_t{q[2]} << 16 | uint32_t{q[1]} << 8 | q[0])
              : bigEndian(q);
      runtime::Rgb want{0, 0, 0};  // the bars round the picture are black
      if (sharp) {
        const uint32_t v = expected[static_cast<size_t>(y) * w + x];
        want = runtime::Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v)};
      } else if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
        const int sx = (x - p.x) * image.width / p.w, sy = (y - p.y) * image.height / p.h;
        want = image.palette[image.pixels[static_cast<size_t>(sy) * image.width + sx]];
      }
      if (channel(pixel, redMask) != want.r || channel(pixel, greenMask) != want.g ||
          channel(pixel, blueMask) != want.b) {
        ++wrong;
      }
    }
  }
  std::printf("window %dx%d, picture %dx%d at %d,%d: %ld pixels differ\n", w, h, p.w, p.h, p.x, p.y,
              wrong);
  return wrong == 0 ? 0 : 1;
}

int shown(int argc, char** argv) {
  if (argc != 5) return 2;
  png_image shot{};
  shot.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&shot, argv[2]) == 0) {
    std::fprintf(stderr, "frame_check: %s: %s\n", argv[2], shot.message);
    return 2;
  }
  shot.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(shot));
  if (png_image_finish_read(&shot, nullptr, rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "frame_check: %s: %s\n", argv[2], shot.message);
    return 2;
  }
  const auto sw = static_cast<int>(shot.width), sh = static_cast<int>(shot.height);
  const PaletteImage image = load(argv[3]);
  const int k = std::atoi(argv[4]);
  if (k < 1) return 2;
  auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * sw + x) * 3]; };
  auto same = [&](const uint8_t* p, const runtime::Rgb& c) {
    return p[0] == c.r && p[1] == c.g && p[2] == c.b;
  };
  // The first pixel that is not black anchors the search; every place in the shot with
  // its colour is tried until one holds the whole picture.
  size_t first = 0;
  while (first < image.pixels.size() && image.pixels[first] == 0) ++first;
  if (first == image.pixels.size()) return 2;
  const int fx = static_cast<int>(first) % image.width, fy = static_cast<int>(first) / image.width;
  const runtime::Rgb anchor = image.palette[image.pixels[first]];
  const int pw = image.width * k, ph = image.height * k;
  for (int y = fy * k; y + ph - fy * k <= sh; ++y) {
    for (int x = fx * k; x + pw - fx * k <= sw; ++x) {
      if (!same(at(x, y), anchor)) continue;
      const int ox = x - fx * k, oy = y - fy * k;
      bool whole = true;
      for (int py = 0; py < ph && whole; ++py) {
        for (int px = 0; px < pw; ++px) {
          const int index = image.pixels[static_cast<size_t>(py / k) * image.width + px / k];
          if (!same(at(ox + px, oy + py), image.palette[static_cast<size_t>(index)])) {
            whole = false;
            break;
          }
        }
      }
      if (whole) {
        std::printf("picture %dx%d at %d,%d in a %dx%d shot\n", pw, ph, ox, oy, sw, sh);
        return 0;
      }
    }
  }
  std::printf("no %dx%d picture in the %dx%d shot\n", pw, ph, sw, sh);
  return 1;
}

int tone(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  const double wanted = std::atof(argv[3]);
  constexpr double Rate = devices::SdlTone::SampleRate;
  bool found = false;
  size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0) ++i;
    if (i == samples.size()) break;
    // A burst ends at the first run of silence longer than any half period.
    size_t end = i, zeros = 0, crossings = 0;
    for (size_t j = i + 1; j < samples.size() && zeros < 64; ++j) {
      if (samples[j] == 0) {
        ++zeros;
        continue;
      }
      zeros = 0;
      if ((samples[j] > 0) != (samples[end] > 0)) ++crossings;
      end = j;
    }
    const double seconds = static_cast<double>(end + 1 - i) / Rate;
    const double frequency = static_cast<double>(crossings) / 2.0 / seconds;
    std::printf("burst at %.3f s: %.1f Hz for %.1f ms\n", static_cast<double>(i) / Rate, frequency,
                seconds * 1000);
    if (std::fabs(frequency - wanted) <= wanted * 0.03) found = true;
    i = end + 1;
  }
  return found ? 0 : 1;
}

int same(int argc, char** argv) {
  if (argc != 4) return 2;
  const PaletteImage a = load(argv[2]), b = load(argv[3]);
  if (a.width != b.width || a.height != b.height) {
    std::printf("sizes differ: %d x %d and %d x %d\n", a.width, a.height, b.width, b.height);
    return 1;
  }
  for (size_t i = 0; i < a.palette.size() && i < b.palette.size(); ++i) {
    if (a.palette[i].r != b.palette[i].r || a.palette[i].g != b.palette[i].g ||
        a.palette[i].b != b.palette[i].b) {
      std::printf("palette entry %zu differs\n", i);
      return 1;
    }
  }
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  std::printf("%zu pixels differ\n", differing);
  return differing == 0 && a.palette.size() == b.palette.size() ? 0 : 1;
}

int size(int argc, char** argv) {
  if (argc != 3) return 2;
  const PaletteImage image = load(argv[2]);
  std::printf("%d %d\n", image.width, image.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (command == "size")
    status = size(argc, argv);
  else if (command == "text")
    status = text(argc, argv);
  else if (command == "find")
    status = find(argc, argv);
  else if (command == "number")
    status = number(argc, argv);
  else if (command == "rect")
    status = rect(argc, argv);
  else if (command == "board")
    status = board(argc, argv);
  else if (command == "cells")
    status = cells(argc, argv);
  else if (command == "colour")
    status = colour(argc, argv);
  else if (command == "window")
    status = window(argc, argv);
  else if (command == "tone")
    status = tone(argc, argv);
  else if (command == "shown")
    status = shown(argc, argv);
  else if (command == "same")
    status = same(argc, argv);
  if (status == 2)
    std::fprintf(stderr, "frame_check: bad command line (see the top of frame_check.cpp)\n");
  return status;
}
