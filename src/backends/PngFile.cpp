/*
 * Encodes pixel rows with libpng into a ".part" file and renames that over the target once it is
 * closed. WriteArgbPng checks the arguments and handles the files, while Write runs libpng and
 * gives the reason for a failure in `why`.
 */
#include "backends/PngFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <png.h>

namespace platform {
namespace {

bool Write(const unsigned char* pixels, int width, int height, int pitch, FILE* file,
           std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also taken when png is null, which the destroy call accepts.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory";
    return false;
  }
  // Built before setjmp, so it is still alive after a jump back and is freed by the normal return.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // libpng reports errors by jumping back here, so this must precede the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = "the PNG could not be written";
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // ARGB words are B, G, R, A bytes in memory here; libpng swaps them into RGBA.
  png_set_bgr(png);
  for (int y = 0; y < height; ++y)
    rows[static_cast<size_t>(y)] =
        const_cast<unsigned char*>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteArgbPng(const void* pixels, int width, int height, int pitch, const std::string& path,
                  std::string* error) {
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the PNG writer assumes little-endian ARGB");
  std::string temporary = path + ".part";
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write '" + path + "': " + why;
    std::remove(temporary.c_str());
    return false;
  };
  // Rows may be padded but not short: a width of 100 needs a pitch of at least 400.
  if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
    return fail("the picture is empty");
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return fail(std::strerror(errno));
  std::string why;
  bool written = Write(static_cast<const unsigned char*>(pixels), width, height, pitch, file, why);
  // Closing flushes buffered bytes, so a full disk may show only here; an earlier reason in `why`
  // is kept.
  if (std::fclose(file) != 0 && written) {
    written = false;
    why = std::strerror(errno);
  }
  if (!written) return fail(why);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
  return true;
}

}  // namespace platform
