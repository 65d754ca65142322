// Packs rectangles into fixed-size pages (stb_rect_pack's skyline packer
// lives behind this file). Used by the atlas tool.
#pragma once

#include <vector>

namespace sl {

struct PackedRect {
  int page = -1;  // -1: larger than a page
  int x = 0, y = 0;  // top-left corner in the page
};

// Places each size (width, height) on the first page it fits, opening new
// pages as needed; larger sizes first, so pages fill well.
std::vector<PackedRect> PackRects(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int pageHeight);

}  // namespace sl
