// Writes the programs' icon, the pig's head at the sizes a desktop shows:
//   make_pig_icon OUT.ico        a Windows icon file with 32-bit images (colour with alpha, and
//                                the mask older shells use)
//   make_pig_icon --hicolor DIR  DIR/NxN/apps/grunzel.png for the freedesktop icon theme
//   make_pig_icon --web DIR      DIR/icon-N.png at the sizes a web app manifest names (the
//                                installed page's icon and its splash screen)
//   make_pig_icon --window OUT.cpp
//                                the window's icon as a compiled-in table (icon/window_icon.h),
//                                so that no window waits for the head to be drawn
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "icon/pig_head.h"
#include "icon/window_icon.h"
#include "lib/png/png_writer.h"

namespace {

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 256};
// The fixed sizes of the hicolor theme that desktops look up.
constexpr int HicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr const char* HicolorName = "grunzel.png";
// The sizes browsers ask a web app for: 192 for the home screen, 512 for the splash screen.
constexpr int WebSizes[] = {192, 512};
constexpr uint16_t IconResourceType = 1;
constexpr uint32_t BitmapInfoHeaderBytes = 40;
constexpr uint32_t DirectoryBytes = 6, EntryBytes = 16;
constexpr uint16_t BitsPerPixel = 32;

void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF), out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, uint16_t(v & 0xFFFF)), Put16(out, uint16_t(v >> 16));
}

// One image: a bitmap header of twice the height (colour and mask), the colour rows from the
// bottom, then the one-bit mask rows (1 = transparent), each padded to four bytes.
std::string IconImage(int size) {
  const std::vector<icon::Rgba> pixels = icon::DrawPigHead(size);
  const uint32_t mask_row_bytes = ((size + 31) / 32) * 4;
  std::string out;
  Put32(out, BitmapInfoHeaderBytes);
  Put32(out, uint32_t(size));
  Put32(out, uint32_t(size) * 2);
  Put16(out, 1);
  Put16(out, BitsPerPixel);
  Put32(out, 0);
  Put32(out, uint32_t(size) * size * 4 + mask_row_bytes * size);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const icon::Rgba& p = pixels[size_t(y) * size + x];
      out += char(p.b), out += char(p.g), out += char(p.r), out += char(p.a);
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    std::string row(mask_row_bytes, '\0');
    for (int x = 0; x < size; ++x) {
      if (pixels[size_t(y) * size + x].a == 0) row[x / 8] |= char(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

bool WritePng(const std::filesystem::path& folder, const std::string& name, int size) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::vector<icon::Rgba> pixels = icon::DrawPigHead(size);
  static_assert(sizeof(icon::Rgba) == 4);
  return !error && png::WriteRgba((folder / name).string(), size, size,
                                  reinterpret_cast<const uint8_t*>(pixels.data()));
}

bool WriteHicolor(const std::filesystem::path& dir) {
  for (int size : HicolorSizes) {
    const std::string side = std::to_string(size);
    if (!WritePng(dir / (side + "x" + side) / "apps", HicolorName, size)) return false;
  }
  return true;
}

bool WriteWeb(const std::filesystem::path& dir) {
  for (int size : WebSizes) {
    if (!WritePng(dir, "icon-" + std::to_string(size) + ".png", size)) return false;
  }
  return true;
}

bool WriteWindowTable(const char* path) {
  const std::vector<icon::Rgba> pixels = icon::DrawPigHead(icon::WindowIconPixels);
  std::ofstream out(path);
  out << "// Made by make_pig_icon --window.\n#include \"icon/window_icon.h\"\n\n"
         "namespace icon {\n\nconst uint8_t WindowIconRgba[] = {\n";
  for (size_t i = 0; i < pixels.size(); ++i) {
    const icon::Rgba& p = pixels[i];
    out << int(p.r) << ',' << int(p.g) << ',' << int(p.b) << ',' << int(p.a)
        << (i % 8 == 7 ? ",\n" : ", ");
  }
  out << "};\n\n}  // namespace icon\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--hicolor") {
    if (WriteHicolor(argv[2])) return 0;
    std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[2]);
    return 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--web") {
    if (WriteWeb(argv[2])) return 0;
    std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[2]);
    return 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--window") {
    if (WriteWindowTable(argv[2])) return 0;
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.ico | --hicolor DIR | --web DIR | --window OUT.cpp\n",
                 argv[0]);
    return 2;
  }
  std::vector<std::string> images;
  for (int size : IconSizes) images.push_back(IconImage(size));
  std::string file;
  Put16(file, 0);
  Put16(file, IconResourceType);
  Put16(file, uint16_t(images.size()));
  uint32_t offset = DirectoryBytes + EntryBytes * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = IconSizes[i];
    file += char(size >= 256 ? 0 : size);  // 0 stands for 256
    file += char(size >= 256 ? 0 : size);
    file += '\0', file += '\0';
    Put16(file, 1);
    Put16(file, BitsPerPixel);
    Put32(file, uint32_t(images[i].size()));
    Put32(file, offset);
    offset += uint32_t(images[i].size());
  }
  for (const std::string& image : images) file += image;
  std::ofstream out(argv[1], std::ios::binary);
  out << file;
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
