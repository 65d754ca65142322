// layercheck SRC: fails when a file under SRC/platform/ (the engine layer
// and the hosts) includes a header of the game (anything else under SRC),
// whatever path the include takes. Lists every such include.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

bool Within(const fs::path& inner, const fs::path& outer) {
  auto [a, b] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return a == outer.end();
}

// Where an include may land: beside the including file, or under the folder
// the build puts on the include path (it holds a link named platform to
// SRC/platform, so "platform/X" is SRC/platform/X and "platform/../X" is
// SRC/X). Paths are taken as written, without following links.
std::vector<fs::path> Candidates(const fs::path& file, const std::string& include, const fs::path& src) {
  fs::path written(include);
  if (written.is_absolute()) return {written.lexically_normal()};
  std::vector<fs::path> out = {(file.parent_path() / written).lexically_normal()};
  if (*written.begin() == "platform") out.push_back((src / written).lexically_normal());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: layercheck SRC\n");
    return 2;
  }
  std::error_code ec;
  const fs::path src = fs::absolute(argv[1]).lexically_normal();
  const fs::path platform = src / "platform";
  if (!fs::is_directory(platform, ec)) {
    std::fprintf(stderr, "layercheck: %s has no platform folder\n", src.c_str());
    return 2;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(platform, ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec) && IsSource(it->path())) files.push_back(it->path());
  std::sort(files.begin(), files.end());

  const std::regex includeLine(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  int violations = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, includeLine)) continue;
      const std::string include = m[2];
      for (const fs::path& target : Candidates(file, include, src)) {
        if (!Within(target, src) || Within(target, platform) || !fs::exists(target, ec)) continue;
        std::printf("%s:%d: the engine layer includes the game header \"%s\" (%s)\n", file.c_str(), number,
                    include.c_str(), target.lexically_relative(src).c_str());
        ++violations;
        break;
      }
    }
  }
  if (violations > 0) {
    std::printf("layercheck: %d includes of game headers under %s\n", violations, platform.c_str());
    return 1;
  }
  std::printf("layercheck: %zu files under %s include no game header\n", files.size(), platform.c_str());
  return 0;
}
