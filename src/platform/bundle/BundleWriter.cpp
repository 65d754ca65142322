/*
 * Collects named byte blocks in memory and writes them out as one zip archive, with the record
 * placed first. AddFolder and the text form of AddEntry both go through the byte form of AddEntry,
 * where names are checked. Nothing touches the disk until WriteFile, which is const, so one writer
 * can write the same contents more than once. WriteManifestBundle fills a temporary writer and
 * uses the same path.
 */
#include "platform/bundle/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/bundle/Bundle.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/serial/Json.h"

namespace sl {
namespace {

// 2000-01-01: any fixed time a zip entry can carry in every time zone.
constexpr time_t kFixedStamp = 946684800;

// Checks each part between slashes. "a/b" gives "a" and "b" and passes; "a//b" gives an empty
// second part and is refused, as is "a/../b".
bool ValidEntryName(const std::string& entry) {
  if (entry.empty() || entry.front() == '/' || entry.back() == '/') return false;
  if (entry.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t end = entry.find('/', start);
    if (end == std::string::npos) end = entry.size();
    std::string part = entry.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool BundleWriter::AddEntry(const std::string& entry, std::vector<std::uint8_t> bytes, std::string* error) {
  if (!ValidEntryName(entry) || entry == Bundle::kRecordEntry) {
    if (error) *error = "bad bundle entry name " + entry;
    return false;
  }
  // Names are compared exactly, so two that differ only in case both count as new.
  for (const auto& [name, data] : entries_) {
    if (name == entry) {
      if (error) *error = "repeated bundle entry " + entry;
      return false;
    }
  }
  entries_.emplace_back(entry, std::move(bytes));
  return true;
}

bool BundleWriter::AddEntry(const std::string& entry, const std::string& text, std::string* error) {
  return AddEntry(entry, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool BundleWriter::AddFolder(const std::filesystem::path& root, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    if (error) *error = "not a folder: " + root.string();
    return false;
  }
  std::vector<std::filesystem::path> files;
  // The error-code forms keep the walk from throwing. A listing error ends the loop and is
  // reported below, before any file has been added.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    if (error) *error = "cannot list folder " + root.string() + ": " + ec.message();
    return false;
  }
  // Directory listing order is not fixed, so sorting is needed for the same folder to give the
  // same archive.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened yields no bytes and has its fail bit set without
    // end-of-file, so it is reported here instead of being stored as empty.
    if (!in.good() && !in.eof()) {
      if (error) *error = "cannot read file " + file.string();
      return false;
    }
    // generic_string gives "/" separators on every platform, as entry names require. If a file is
    // refused, those added before it stay in the writer.
    if (!AddEntry(std::filesystem::relative(file, root).generic_string(), std::move(bytes), error)) return false;
  }
  return true;
}

bool BundleWriter::WriteFile(const std::filesystem::path& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write bundle " + path.string() + ": " + why;
    return false;
  };
  Json record = Json::object();
  // Without a set name, writing to "out/ui.bundle" records the name "ui.bundle".
  record["name"] = name_.empty() ? path.filename().string() : name_;
  record["dependencies"] = dependencies_;
  const std::string recordText = record.dump(2);

  int code = 0;
  zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  auto add = [&](const std::string& name, const void* data, std::size_t size) {
    // The 0 means libzip borrows the data and does not free it. The bytes are read only at
    // zip_close, so recordText must live until then.
    zip_source_t* source = zip_source_buffer(zip, data, size, 0);
    if (!source) return false;
    zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // Once added, a source belongs to the archive; only after a failed add is it still ours to
      // free.
      zip_source_free(source);
      return false;
    }
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedStamp, 0);
    return true;
  };
  bool ok = add(Bundle::kRecordEntry, recordText.data(), recordText.size());
  for (const auto& [name, bytes] : entries_) {
    if (!ok) break;
    ok = add(name, bytes.data(), bytes.size());
  }
  if (!ok) {
    // The text belongs to the archive handle, so it is copied before the discard.
    std::string why = zip_strerror(zip);
    zip_discard(zip);
    return fail(why);
  }
  // The sources above point into this object, which outlives the close.
  if (zip_close(zip) != 0) {
    std::string why = zip_strerror(zip);
    // A failed close leaves the handle open, so it still has to be discarded.
    zip_discard(zip);
    return fail(why);
  }
  return true;
}

bool BundleWriter::WriteManifestBundle(const std::filesystem::path& path, const std::string& name,
                                       const BundleManifest& manifest, std::string* error) {
  BundleWriter writer;
  writer.SetName(name);
  writer.entries_.emplace_back(Bundle::kManifestEntry, std::vector<std::uint8_t>());
  const std::string text = manifest.ToJsonText();
  writer.entries_.back().second.assign(text.begin(), text.end());
  return writer.WriteFile(path, error);
}

}  // namespace sl
