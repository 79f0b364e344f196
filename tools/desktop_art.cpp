// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the pictures of the menu entry: the icon, drawn from the owl of the main screen, and
// the enlarged screenshot.
//   desktop_art icon SIZE OUT.png
//   desktop_art svg OUT.svg
//   desktop_art enlarge SCALE IN.png OUT.png   (IN as tutorsim --screen-png writes it)
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "art_tables.h"
#include "runtime/screen/png.h"
#include "tools/desktop_icon.h"
#include "tools/screen_png.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

int Run(int argc, char** argv) {
  using namespace tutor;
  const Picture& owl = art::CornerPicture;
  const std::string kind = argc > 1 ? argv[1] : "";
  if (kind == "icon" && argc == 4) {
    const RgbaImage icon = DrawIcon(owl, std::stoi(argv[2]));
    WriteFile(argv[3], EncodeRgbaPng(icon.width, icon.height, icon.pixels));
  } else if (kind == "svg" && argc == 3) {
    WriteFile(argv[2], IconSvg(owl));
  } else if (kind == "enlarge" && argc == 5) {
    WriteFile(argv[4], EncodePng(DecodeScreenPng(ReadFile(argv[3])), std::stoi(argv[2])));
  } else {
    std::cerr
        << "usage: desktop_art icon SIZE OUT.png | svg OUT.svg | enlarge SCALE IN.png OUT.png\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "desktop_art: " << failure.what() << "\n";
    return 1;
  }
}
