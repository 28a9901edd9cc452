// Palette PNG writing and reading over libpng, errors turned into messages.
#include "devices/palette_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "i18n/translate.h"

namespace devices {

namespace {

// Handed to libpng as its error pointer, so the callbacks can reach it. An empty message means
// that no reason is known yet. The file is set for writing only, as the reader gives its file to
// png_init_io.
struct ErrorSink {
  char message[160] = "";
  FILE* file = nullptr;
};

// libpng requires that an error handler does not return, so this one jumps back to the setjmp in
// the function that called the library.
void onPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  // A write that failed has already said why, in the system's words.
  if (sink->message[0] == '\0') std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// libpng's own writer reports any failure as "Write Error"; this one keeps what the
// system said (a full disk, a lost network folder).
void writeToFile(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  if (std::fwrite(data, 1, length, sink->file) != length) {
    // Stored before png_error is called, because onPngError keeps a message that is already there.
    std::snprintf(sink->message, sizeof sink->message, "%s", i18n::systemReason(errno));
    png_error(png, _("write failed"));
  }
}

// Serves libpng as its flush callback and is also called directly at the end of writing. A failure
// jumps, so it may only run while the setjmp of writePalettePng is in force.
void flushFile(png_structp png) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  if (std::fflush(sink->file) != 0) {
    std::snprintf(sink->message, sizeof sink->message, "%s", i18n::systemReason(errno));
    png_error(png, _("write failed"));
  }
}

}  // namespace

bool writePalettePng(FILE* file, const uint8_t* pixels, int width, int height,
                     const std::array<runtime::Rgb, 16>& palette, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = _("empty picture");
    return false;
  }
  ErrorSink sink;
  sink.file = file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Packed rows of two pixels a byte, kept outside the jump so nothing leaks.
  std::vector<png_byte> row(static_cast<size_t>(width + 1) / 2);
  bool ok = png != nullptr && info != nullptr;
  // setjmp gives 0 the first time. An error in a libpng call below comes back here with another
  // value and lands in the else branch, which also takes the case of a structure that could not be
  // made. ok is not changed between setjmp and such a jump, so its value stays defined.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &sink, writeToFile, flushFile);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * width;
      for (int x = 0; x < width; x += 2) {
        // An odd width leaves the low half of the last byte 0: width 5 takes 3 bytes. The masks
        // keep an index from spilling into its neighbour, so pixels 3 and 12 pack to 0x3C.
        const int right = x + 1 < width ? (in[x + 1] & 15) : 0;
        row[static_cast<size_t>(x / 2)] = static_cast<png_byte>(((in[x] & 15) << 4) | right);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
    // What stdio still holds must reach the disk here, where a failure can be told.
    flushFile(png);
  } else {
    ok = false;
    // No message means that creating a structure failed without a call to onPngError.
    if (sink.message[0] == '\0')
      std::snprintf(sink.message, sizeof sink.message, "%s", _("out of memory"));
  }
  png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
  if (!ok) error = sink.message;
  return ok;
}

bool writePalettePng(const char* path, const uint8_t* pixels, int width, int height,
                     const std::array<runtime::Rgb, 16>& palette, std::string& error) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    error = std::string(path) + ": " + i18n::systemReason(errno);
    return false;
  }
  bool ok = writePalettePng(file, pixels, width, height, palette, error);
  // Closing can still report a failed write. An earlier error is kept, since it is the first
  // cause.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = i18n::systemReason(errno);
  }
  if (!ok) {
    error = std::string(path) + ": " + error;
    // Removed only after the file is closed, as some systems refuse to delete an open file.
    std::remove(path);
  }
  return ok;
}

// Fills image in place, so after a failure it can hold a size and rows that were only partly read.
bool readPalettePng(const char* path, PaletteImage& image, std::string& error) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    error = std::string(path) + ": " + i18n::systemReason(errno);
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Declared before setjmp, so that a jump does not pass over its destructor.
  std::vector<png_bytep> rows;
  bool ok = png != nullptr && info != nullptr;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
      std::snprintf(sink.message, sizeof sink.message, "%s", _("not a palette image"));
      ok = false;
    } else {
      image.width = static_cast<int>(png_get_image_width(png, info));
      image.height = static_cast<int>(png_get_image_height(png, info));
      png_set_packing(png);  // one index a byte
      // Must follow png_set_packing and come before the rows are read, so that libpng applies the
      // unpacking. Each row then takes width bytes, the spacing the row pointers below rely on.
      png_read_update_info(png, info);
      image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
      // The pointers lead into image.pixels, which must not be resized until png_read_image is
      // done.
      rows.resize(static_cast<size_t>(image.height));
      for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] = &image.pixels[static_cast<size_t>(y) * image.width];
      png_read_image(png, rows.data());
      png_colorp colours = nullptr;
      int count = 0;
      // The colours belong to png, so they are copied out before it is destroyed. The palette gets
      // as many entries as the file has, which may be fewer than 16.
      png_get_PLTE(png, info, &colours, &count);
      image.palette.clear();
      for (int i = 0; i < count; ++i)
        image.palette.push_back(runtime::Rgb{colours[i].red, colours[i].green, colours[i].blue});
    }
  } else {
    ok = false;
  }
  png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                          nullptr);
  std::fclose(file);
  if (!ok) error = std::string(path) + ": " + sink.message;
  return ok;
}

}  // namespace devices
