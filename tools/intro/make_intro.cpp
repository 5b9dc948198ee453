// Draws the intro animation and writes it as an FLI file: make_intro OUT.fli
#include <cstdio>
#include <fstream>

#include "lib/fli/fli_encoder.h"
#include "tools/intro/intro_film.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_intro OUT.fli\n");
    return 2;
  }
  auto frames = intro::MakeIntroFrames();
  auto file = fli::EncodeFli(frames, intro::IntroSpeed);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::fprintf(stderr, "make_intro: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
