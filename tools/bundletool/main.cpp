// bundletool: builds asset bundles and their manifest.
//
//   bundletool pack FOLDER OUT [--name NAME] [--dep NAME]...
//       packs every file below FOLDER into the bundle OUT (named after OUT's
//       file name unless --name is given), recording its dependencies.
//   bundletool manifest FOLDER
//       reads every bundle in FOLDER and writes the manifest bundle
//       FOLDER/<FOLDER's name> ("AssetBundles/Android/Android").
//   bundletool list FILE
//       prints a bundle's name, dependencies and entries, or a manifest.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bundle/Bundle.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using namespace sl;

namespace {

// Exit code 2 marks a bad command line, as opposed to the 1 that Fail returns for work that went
// wrong.
int Usage() {
  std::fprintf(stderr,
               "usage: bundletool pack FOLDER OUT [--name NAME] [--dep NAME]...\n"
               "       bundletool manifest FOLDER\n"
               "       bundletool list FILE\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "bundletool: %s\n", message.c_str());
  return 1;
}

// Here and in the other commands, args starts after the command word, so args[0] is FOLDER and
// args[1] is OUT.
int Pack(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  BundleWriter writer;
  // Set before the options are read so that --name can replace it. For OUT "build/ui" the default
  // is "ui".
  writer.SetName(fs::path(args[1]).filename().string());
  for (std::size_t i = 2; i < args.size(); ++i) {
    // Both options take a value, so an option in last place is an error. This check also keeps the
    // ++i below within args.
    if (i + 1 >= args.size()) return Usage();
    if (args[i] == "--name") {
      writer.SetName(args[++i]);
    } else if (args[i] == "--dep") {
      writer.AddDependency(args[++i]);
    } else {
      return Usage();
    }
  }
  std::string error;
  if (!writer.AddFolder(args[0], &error)) return Fail(error);
  if (!writer.WriteFile(args[1], &error)) return Fail(error);
  std::printf("%s: %zu entries\n", args[1].c_str(), writer.EntryCount());
  return 0;
}

// Gathers every bundle's record, checks the dependencies as a whole, and only then writes, so a
// broken set never replaces an existing manifest.
int Manifest(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  const fs::path folder = fs::absolute(args[0]).lexically_normal();
  // Normalising keeps a trailing slash, and "AssetBundles/Android/" then has an empty file name.
  // Its parent path is the folder without the slash, which gives "Android".
  const std::string manifestName = (folder.has_filename() ? folder : folder.parent_path()).filename().string();
  std::error_code ec;
  std::vector<fs::path> files;
  // If the folder cannot be opened, the iterator is at its end at once and the loop is skipped, so
  // ec is checked afterwards. The manifest from an earlier run is left out, or it would be
  // recorded as a bundle itself.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().filename() != manifestName) files.push_back(e.path());
  if (ec) return Fail("cannot list " + folder.string() + ": " + ec.message());
  // Fixes the order in which bundles are added, since a directory listing has none.
  std::sort(files.begin(), files.end());

  BundleManifest manifest;
  for (const auto& file : files) {
    std::string error;
    auto bundle = Bundle::OpenFile(file.string(), &error);
    if (!bundle) return Fail(error);
    const std::string name = file.filename().string();
    // Bundles are loaded by file name, so the record must agree with it.
    if (bundle->Name() != name) return Fail("bundle " + file.string() + " is named " + bundle->Name());
    manifest.Add(name, bundle->Dependencies());
  }
  // Needs its own pass after all bundles are added: "a" may depend on "b", which sorts after it.
  for (const auto& name : manifest.GetAllAssetBundles())
    for (const auto& dep : manifest.GetDirectDependencies(name))
      if (!manifest.Contains(dep)) return Fail("bundle " + name + " depends on the missing bundle " + dep);
  // An empty string means there is no cycle; otherwise the text goes into the message.
  if (std::string cycle = manifest.FindCycle(); !cycle.empty()) return Fail("dependency cycle " + cycle);

  std::string error;
  const fs::path out = folder / manifestName;
  if (!BundleWriter::WriteManifestBundle(out, manifestName, manifest, &error)) return Fail(error);
  std::printf("%s: %zu bundles\n", out.string().c_str(), manifest.GetAllAssetBundles().size());
  return 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  std::string error;
  auto bundle = Bundle::OpenFile(args[0], &error);
  if (!bundle) return Fail(error);
  std::printf("name %s\n", bundle->Name().c_str());
  for (const auto& dep : bundle->Dependencies()) std::printf("dependency %s\n", dep.c_str());
  for (const auto& entry : bundle->EntryNames()) std::printf("entry %s\n", entry.c_str());
  // Only a bundle holding the manifest entry gets the extra JSON dump; for others the listing ends
  // with the entries.
  if (bundle->Contains(Bundle::kManifestEntry)) {
    auto manifest = bundle->LoadManifest(&error);
    if (!manifest) return Fail(error);
    std::printf("%s\n", manifest->ToJsonText().c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsoleEcho(false);
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Skips the program name and the command. The argc check above makes both this range and argv[1]
  // valid.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "pack") return Pack(args);
  if (command == "manifest") return Manifest(args);
  if (command == "list") return List(args);
  return Usage();
}
