// atlaspack SRC_DIR OUT_DIR NAME: packs SRC_DIR/*.png into the atlas NAME
// (OUT_DIR/NAME.json and OUT_DIR/NAME_<page>.png); nine-slice borders come
// from SRC_DIR/borders.json ({"Sprite": [left, bottom, right, top]}).
// atlaspack --all SRC_ROOT OUT_DIR: one atlas per folder of SRC_ROOT.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/RectPacker.h"
#include "platform/serial/Json.h"

namespace fs = std::filesystem;

namespace {

// Half of it goes on each side of a sprite, so keep it even: integer division would drop the odd
// pixel.
constexpr int kPad = 2;          // transparent gap, filled by edge extrusion
// PackOne doubles the side from 128, so this has to be 128 times a power of two for the search to
// stop exactly on it.
constexpr int kMaxPage = 2048;

struct Source {
  std::string name;
  sl::Bitmap bitmap;
};

// Copies the sprite's border pixels into its padding, so filtering at the
// sprite's edge never picks up a neighbour.
void BlitExtruded(sl::Bitmap& page, const sl::Bitmap& src, int x, int y) {
  // Runs one pixel past the sprite on every side and clamps the read position. For a width of 10,
  // sx goes from -1 to 10, where -1 reads column 0 and 10 reads column 9. The corners are filled
  // the same way.
  for (int sy = -kPad / 2; sy < src.height() + kPad / 2; ++sy)
    for (int sx = -kPad / 2; sx < src.width() + kPad / 2; ++sx)
      page.Set(x + sx, y + sy, src.At(std::clamp(sx, 0, src.width() - 1), std::clamp(sy, 0, src.height() - 1)));
}

// Returns 0 on success and 1 after printing an error. Every sprite is loaded and placed before the
// first file is written, so bad input leaves no partial atlas.
int PackOne(const fs::path& srcDir, const fs::path& outDir, const std::string& name) {
  std::vector<Source> sources;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(srcDir))
    if (e.path().extension() == ".png") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the packing and the JSON the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string error;
    auto bmp = sl::Bitmap::LoadFile(f, &error);
    if (!bmp) {
      std::fprintf(stderr, "atlaspack: %s\n", error.c_str());
      return 1;
    }
    sources.push_back({f.stem().string(), std::move(*bmp)});
  }
  if (sources.empty()) {
    std::fprintf(stderr, "atlaspack: no PNG in %s\n", srcDir.string().c_str());
    return 1;
  }
  sl::Json borders = sl::Json::object();
  // The file is optional: when it cannot be opened the borders stay an empty object, but one that
  // fails to parse stops the tool.
  if (std::ifstream in(srcDir / "borders.json"); in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sl::JsonParseResult parsed = sl::ParseJson(text, (srcDir / "borders.json").string());
    if (!parsed.value) {
      std::fprintf(stderr, "atlaspack: %s\n", parsed.error.c_str());
      return 1;
    }
    borders = std::move(*parsed.value);
  }

  // Same order as sources, and placed is read by the same index later, so neither list may be
  // reordered on its own.
  std::vector<std::pair<int, int>> sizes;
  for (const Source& s : sources) sizes.push_back({s.bitmap.width() + kPad, s.bitmap.height() + kPad});
  // The smallest square page that holds everything, else several big pages.
  int side = 128;
  std::vector<sl::PackedRect> placed;
  // Tries 128, 256, 512 and so on. A sprite too big for the current side gets a negative page,
  // which is not 0 either, so the side grows. At kMaxPage the result is taken as it is, with
  // several pages if need be.
  for (;; side *= 2) {
    placed = sl::PackRects(sizes, side, side);
    bool onePage = std::all_of(placed.begin(), placed.end(), [](const sl::PackedRect& r) { return r.page == 0; });
    if (onePage || side >= kMaxPage) break;
  }
  int pages = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Only reachable at the largest side, since a smaller one is accepted only when every sprite
    // is on page 0.
    if (placed[i].page < 0) {
      std::fprintf(stderr, "atlaspack: %s is larger than a page\n", sources[i].name.c_str());
      return 1;
    }
    pages = std::max(pages, placed[i].page + 1);
  }

  std::vector<sl::Bitmap> bitmaps(static_cast<std::size_t>(pages), sl::Bitmap(side, side));
  sl::Json out = sl::Json::object();
  out["pages"] = sl::Json::array();
  out["sprites"] = sl::Json::array();
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& s = sources[i];
    // The packed rectangle includes the padding, so a rectangle at (0, 0) puts the sprite itself
    // at (1, 1). The frame below records this inner position and the unpadded size.
    int x = placed[i].x + kPad / 2, y = placed[i].y + kPad / 2;
    BlitExtruded(bitmaps[static_cast<std::size_t>(placed[i].page)], s.bitmap, x, y);
    sl::Json frame = {{"name", s.name}, {"page", placed[i].page}, {"x", x}, {"y", y},
                      {"w", s.bitmap.width()}, {"h", s.bitmap.height()}};
    if (borders.contains(s.name)) frame["border"] = borders[s.name];
    out["sprites"].push_back(frame);
  }
  fs::create_directories(outDir);
  // Pages are appended in index order, so a sprite's page number is also its position in the pages
  // array.
  for (int p = 0; p < pages; ++p) {
    std::string file = name + "_" + std::to_string(p) + ".png";
    if (!bitmaps[static_cast<std::size_t>(p)].SavePng(outDir / file)) {
      std::fprintf(stderr, "atlaspack: cannot write %s\n", (outDir / file).string().c_str());
      return 1;
    }
    out["pages"].push_back({{"file", file}, {"width", side}, {"height", side}});
  }
  std::ofstream(outDir / (name + ".json")) << out.dump(1) << "\n";
  std::printf("%s: %zu sprites on %d page(s) of %d x %d\n", name.c_str(), sources.size(), pages, side, side);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Both forms have four arguments, so this test must come before the plain one, or --all would be
  // taken for SRC_DIR.
  if (argc == 4 && std::string(argv[1]) == "--all") {
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(argv[2]))
      if (e.is_directory()) dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    // Stops at the first folder that fails; atlases already written for earlier folders stay.
    for (const fs::path& d : dirs)
      if (int rc = PackOne(d, argv[3], d.filename().string())) return rc;
    return 0;
  }
  if (argc == 4) return PackOne(argv[1], argv[2], argv[3]);
  std::fprintf(stderr, "usage: atlaspack SRC_DIR OUT_DIR NAME | atlaspack --all SRC_ROOT OUT_DIR\n");
  return 2;
}
