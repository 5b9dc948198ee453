/*
 * Saves one video state as files that share a base name: the rendered picture, and beside it the
 * bare text cells or pixels, which leave the overlay out. The video mode picks which of the two is
 * written.
 */
#include "host/core/screen_files.h"

#include "host/core/png_file.h"
#include "lib/files/whole_write.h"
#include "pc/fonts/cp437.h"

namespace host {

std::string TextDump(const pc::VideoState& s) {
  std::string out;
  for (int row = 0; row < pc::TextRows; ++row) {
    for (int col = 0; col < pc::TextColumns; ++col) {
      pc::AppendUtf8(out, pc::Cp437ToUnicode(s.Cell(col, row).character));
    }
    out += '\n';
  }
  out += '\n';
  static const char Hex[] = "0123456789ABCDEF";
  for (int row = 0; row < pc::TextRows; ++row) {
    for (int col = 0; col < pc::TextColumns; ++col) {
      const uint8_t a = s.Cell(col, row).attribute;
      // The high four bits come first, so attribute 0x1F is written as "1F" and a row has two
      // digits for each column.
      out += Hex[a >> 4];
      out += Hex[a & 15];
    }
    out += '\n';
  }
  return out;
}

bool WriteShot(const std::string& dir, const std::string& name, const pc::VideoState& state,
               const pc::ScreenOverlay& overlay, std::string& error) {
  pc::RgbImage image;
  pc::RenderScreen(state, overlay, image);
  const std::string base = dir + "/" + name;
  // Each file is written even when one before it failed; the first failure is the one told.
  std::string file_error;
  bool ok = WritePng(base + ".png", image, error);
  if (state.mode == pc::VideoMode::Text80x25) {
    const std::string dump = TextDump(state);
    // While all went well the message goes to the caller's error; after a failure it goes to
    // file_error, so the first reason is kept.
    if (!files::WriteWhole(base + ".txt", dump.data(), dump.size(), ok ? error : file_error)) {
      ok = false;
    }
  } else if (!files::WriteWhole(base + ".pix", state.pixels.data(), state.pixels.size(),
                                ok ? error : file_error)) {
    ok = false;
  }
  return ok;
}

}  // namespace host
