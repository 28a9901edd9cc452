// Drawing the menu over the picture: a light grey box with a black frame, the selected
// entry white on blue, disabled ones dark grey, each entry's letter underlined and its key
// at the right.
#include "devices/sdl/sdl_menu.h"

#include <algorithm>

#include "i18n/translate.h"
#include "runtime/cp852.h"
#include "runtime/font.h"

namespace devices {

namespace {

// Indexes into the 16 colours that draw is given, not pixel values.
constexpr int Black = 0, Blue = 1, LightGrey = 7, DarkGrey = 8, White = 15;
constexpr int GlyphWidth = 8, GlyphHeight = 16;
// Widest path shown in the field; a longer one shows its end.
constexpr int FieldColumns = 48;

// Code page 852 has one byte a character, so the size is the width; UTF-8 must be converted first,
// or a letter such as ż would count twice.
int columnsOf(const std::string& cp852) { return static_cast<int>(cp852.size()); }

}  // namespace

// The point stays in window points; draw turns it into pixels at each paint, so it follows a
// changed frame size. entryAt answers for the new page only after a draw.
void SdlMenu::open(const MenuContext& context, int x, int y) {
  model_.open(context);
  pointX_ = x;
  pointY_ = y;
}

void SdlMenu::layOut(std::vector<std::string>& lines, int& columns) const {
  lines.clear();
  columns = 0;
  switch (model_.page()) {
    case PointerMenu::Page::Entries: {
      int labels = 0, keys = 0;
      // Both widths must be known before the first line can be padded.
      for (const MenuEntry& entry : model_.entries()) {
        labels = std::max(labels, columnsOf(runtime::toCp852(entry.label)));
        keys = std::max(keys, columnsOf(runtime::toCp852(entry.key)));
      }
      for (const MenuEntry& entry : model_.entries()) {
        std::string line = runtime::toCp852(entry.label);
        const std::string key = runtime::toCp852(entry.key);
        // With labels 10 and keys 6 wide, the key "F1" pads its label to 16, so each line ends at
        // column 18 and keys align right. The widest key still leaves two blanks after the widest
        // label.
        line.resize(static_cast<size_t>(labels + 2 + keys - columnsOf(key)), ' ');
        lines.push_back(line + key);
      }
      break;
    }
    case PointerMenu::Page::PathField: {
      lines.push_back(runtime::toCp852(_("Path of the pattern file:")));
      std::string field = runtime::toCp852(model_.path());
      // One column is kept for the cursor mark: a 60-character path loses its first 13 and shows
      // the last 47.
      if (columnsOf(field) > FieldColumns - 1)
        field = field.substr(field.size() - static_cast<size_t>(FieldColumns - 1));
      field += '_';
      field.resize(FieldColumns, ' ');
      lines.push_back(field);
      lines.push_back(runtime::toCp852(_("Enter opens it, Escape closes")));
      break;
    }
    case PointerMenu::Page::About:
      for (const std::string& line : model_.aboutLines()) lines.push_back(runtime::toCp852(line));
      break;
    case PointerMenu::Page::Closed: break;
  }
  for (const std::string& line : lines) columns = std::max(columns, columnsOf(line));
}

PictureRect SdlMenu::draw(const Presenter::Frame& frame, const PictureRect& picture,
                          const std::array<uint32_t, 16>& colours) {
  std::vector<std::string> lines;
  int columns = 0;
  layOut(lines, columns);
  // A closed menu has no lines; the empty rectangle makes SdlPicture::paint send no extra piece.
  if (lines.empty()) return PictureRect{};
  // The picture's whole scale of the 640-pixel screen, as the program's own text has.
  cell_ = std::max(1, picture.w / 640);
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
  const int pad = 4 * cell_;
  // One blank column on each side: 20 columns at cell_ 2 give (20 + 2) * 8 * 2 = 352 pixels.
  const int width = (columns + 2) * GlyphWidth * cell_;
  const int height = static_cast<int>(lines.size()) * GlyphHeight * cell_ + 2 * pad;
  // At the pointer, moved in to stay whole in the window.
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  int x = pointsWide > 0 ? static_cast<int>(int64_t{pointX_} * frame.width / pointsWide) : 0;
  int y = pointsHigh > 0 ? static_cast<int>(int64_t{pointY_} * frame.height / pointsHigh) : 0;
  // The inner min may go negative when the box is wider than the frame; the outer max then keeps
  // its left edge at 0.
  x = std::max(0, std::min(x, frame.width - width));
  y = std::max(0, std::min(y, frame.height - height));
  box_ = PictureRect{x, y, std::min(width, frame.width), std::min(height, frame.height)};

  const auto fill = [&](int left, int top, int w, int h, int colour) {
    const int right = std::min(left + w, frame.width), bottom = std::min(top + h, frame.height);
    for (int row = std::max(top, 0); row < bottom; ++row) {
      // The pitch counts pixels here, as the pointer steps by uint32_t.
      uint32_t* line = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
      std::fill(line + std::max(left, 0), line + std::max(right, 0), colours[colour]);
    }
  };
  const auto text = [&](int left, int top, const std::string& cp852, int colour) {
    for (size_t i = 0; i < cp852.size(); ++i) {
      // Without the cast, a signed char above 127 would give a wrong index.
      const auto& glyph = runtime::Font8x16[static_cast<uint8_t>(cp852[i])];
      for (int row = 0; row < GlyphHeight; ++row) {
        for (int bit = 0; bit < GlyphWidth; ++bit) {
          // The top bit is the leftmost pixel; clear bits are skipped, so the background shows
          // through.
          if ((glyph[static_cast<size_t>(row)] & (0x80 >> bit)) == 0) continue;
          fill(left + (static_cast<int>(i) * GlyphWidth + bit) * cell_, top + row * cell_, cell_,
               cell_, colour);
        }
      }
    }
  };

  fill(x, y, width, height, Black);
  fill(x + cell_, y + cell_, width - 2 * cell_, height - 2 * cell_, LightGrey);
  const int rowHeight = GlyphHeight * cell_;
  const int textLeft = x + GlyphWidth * cell_;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = y + pad + static_cast<int>(i) * rowHeight;
    int ink = Black;
    if (model_.page() == PointerMenu::Page::Entries) {
      // On this page layOut makes one line per entry, so i fits both lists.
      const MenuEntry& entry = model_.entries()[i];
      if (static_cast<int>(i) == model_.selected()) {
        fill(x + 2 * cell_, top, width - 4 * cell_, rowHeight, Blue);
        ink = White;
      }
      // Comes after the selection, so a selected disabled entry is dark grey on blue.
      if (!entry.enabled) ink = DarkGrey;
      // The letter's place counts code page 852 characters, the label's UTF-8 before it.
      if (entry.letterAt >= 0) {
        const int column = columnsOf(runtime::toCp852(
            std::string_view(entry.label).substr(0, static_cast<size_t>(entry.letterAt))));
        fill(textLeft + column * GlyphWidth * cell_, top + 14 * cell_, GlyphWidth * cell_, cell_,
             ink);
      }
    }
    text(textLeft, top, lines[i], ink);
  }
  return box_;
}

// Uses the scale, frame size and box kept by the last draw, so the answer matches what is on the
// window.
int SdlMenu::entryAt(int x, int y) const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  if (pointsWide <= 0 || pointsHigh <= 0) return Outside;
  const int px = static_cast<int>(int64_t{x} * frameWidth_ / pointsWide);
  const int py = static_cast<int>(int64_t{y} * frameHeight_ / pointsHigh);
  if (px < box_.x || px >= box_.x + box_.w || py < box_.y || py >= box_.y + box_.h) return Outside;
  if (model_.page() != PointerMenu::Page::Entries) return OnBox;
  const int row = (py - box_.y - 4 * cell_) / (GlyphHeight * cell_);
  // Division rounds toward zero, so a point in the top padding would also give row 0: at cell_ 2,
  // offset 5 gives (5 - 8) / 32 = 0. The first test catches it, the second the bottom padding.
  if (py - box_.y < 4 * cell_ || row >= static_cast<int>(model_.entries().size())) return OnBox;
  return row;
}

}  // namespace devices
