// savetool: reads and writes profile save files with the build's key and vector.
//
//   savetool decode FILE
//       prints the JSON text stored in the save file FILE, byte for byte.
//   savetool encode JSON FILE
//       writes the JSON text of the file JSON ("-" reads standard input) as
//       the save file FILE. The text must be a profile object the game can
//       read: members it knows must have their types; missing ones take the
//       defaults of a fresh profile when the game loads it.
//
// Exit codes: 0 done, 1 bad input or a file that cannot be read or written,
// 2 wrong usage.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "data/JsonDataTool.h"
#include "data/UserData.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/serial/Json.h"

using namespace sl;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: savetool decode FILE\n"
               "       savetool encode JSON FILE   (JSON \"-\" reads standard input)\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "savetool: %s\n", message.c_str());
  return 1;
}

int Decode(const std::string& file) {
  auto bytes = AtomicFile::Read(file);
  if (!bytes) return Fail("cannot read " + file);
  std::string why;
  auto plain = JsonDataTool::DecodeText(std::string(JsonDataTool::StripBom(*bytes)), &why);
  if (!plain) return Fail(file + ": " + why);
  std::fwrite(plain->data(), 1, plain->size(), stdout);
  std::fflush(stdout);
  auto parsed = ParseJson(*plain, file);
  if (!parsed.value || !parsed.value->is_object())
    return Fail(file + ": decrypted, but the text is not a json object the game can read");
  return 0;
}

int Encode(const std::string& jsonFile, const std::string& file) {
  std::string text;
  if (jsonFile == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    auto read = AtomicFile::Read(jsonFile);
    if (!read) return Fail("cannot read " + jsonFile);
    text = std::move(*read);
  }
  // An editor may have saved the JSON with a byte-order mark; the stored
  // plain text never has one.
  text = std::string(JsonDataTool::StripBom(text));
  auto parsed = ParseJson(text, jsonFile);
  if (!parsed.value) return Fail(parsed.error);
  if (!parsed.value->is_object()) return Fail(jsonFile + ": the profile must be a json object");
  UserData probe;
  if (!RecordFromJson(*parsed.value, probe))
    return Fail(jsonFile + ": a profile member has the wrong type (integers, a list of integers, a list of troops)");
  std::string error;
  if (!AtomicFile::Write(file, JsonDataTool::FileBytes(JsonDataTool::EncodeText(text)), &error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The tool says what went wrong itself; the cipher's log lines would repeat it.
  Log::SetConsoleEcho(false);
  if (argc == 3 && std::string(argv[1]) == "decode") return Decode(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "encode") return Encode(argv[2], argv[3]);
  return Usage();
}
