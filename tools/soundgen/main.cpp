// soundgen --out DIR     writes every sound as DIR/<name>.wav
// soundgen --check DIR   exits 1 unless DIR holds exactly what --out writes
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Sounds.h"
#include "platform/audio/AudioClip.h"

namespace {

// Both modes take their bytes from here, so --check compares against exactly what --out would
// write.
std::vector<std::uint8_t> Encode(const soundgen::Sound& sound) {
  sl::AudioClip clip;
  clip.name = sound.name;
  clip.channels = 1;
  clip.sampleRate = soundgen::kRate;
  clip.samples = sound.buffer.ToPcm16();
  return clip.EncodeWav();
}

int Usage() {
  std::fprintf(stderr, "usage: soundgen --out DIR | --check DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  // Whatever is neither --check nor --out ends in the usage text, before the directory is touched.
  const bool check = std::strcmp(argv[1], "--check") == 0;
  if (!check && std::strcmp(argv[1], "--out") != 0) return Usage();
  const std::filesystem::path dir = argv[2];
  if (!check) std::filesystem::create_directories(dir);
  // Counts mismatches so that --check names every stale file before failing; it stays 0 in --out
  // mode.
  int stale = 0;
  for (const soundgen::Sound& sound : soundgen::AllSounds()) {
    const auto bytes = Encode(sound);
    const auto path = dir / (sound.name + ".wav");
    if (check) {
      std::ifstream in(path, std::ios::binary);
      // A file that can't be opened yields no bytes, so a missing sound is reported as stale too.
      std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (have != bytes) {
        std::fprintf(stderr, "%s is not what soundgen writes\n", path.string().c_str());
        ++stale;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The first failed write ends the run; sounds written before it stay in the directory.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%s: %.2f s\n", path.string().c_str(),
                static_cast<double>(sound.buffer.samples().size()) / soundgen::kRate);
  }
  // Exit code 1 means stale files here, while wrong arguments give 2.
  return stale ? 1 : 0;
}
