// Writes the desktop icon, drawn from the owl of the main screen.
//   make_icon png SIZE OUT.png
//   make_icon svg OUT.svg
#include <fstream>
#include <iostream>
#include <string>

#include "art_tables.h"
#include "runtime/png.h"
#include "tools/desktop_icon.h"

namespace {

bool WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  if (!out) std::cerr << "make_icon: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tutor;
  const Picture& owl = art::CornerPicture;
  const std::string kind = argc > 1 ? argv[1] : "";
  if (kind == "png" && argc == 4) {
    const int size = std::stoi(argv[2]);
    const RgbaImage icon = DrawIcon(owl, size);
    return WriteFile(argv[3], EncodeRgbaPng(icon.width, icon.height, icon.pixels)) ? 0 : 1;
  }
  if (kind == "svg" && argc == 3) return WriteFile(argv[2], IconSvg(owl)) ? 0 : 1;
  std::cerr << "usage: make_icon png SIZE OUT.png | make_icon svg OUT.svg\n";
  return 2;
}
