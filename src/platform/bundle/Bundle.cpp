/*
 * Opens a zip archive held in memory and serves its entries by name. OpenFile loads a file's bytes
 * and hands them to Open, which lists the entries first and then takes the name and dependencies
 * from the optional record, using the same ReadText that callers use. Each read goes back to the
 * archive and nothing is cached, so reads work until Unload, while the names gathered by Open
 * remain available afterwards.
 */
#include "platform/bundle/Bundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/serial/Json.h"

namespace sl {

// The open archive and the bytes it reads from (libzip does not copy them).
struct Bundle::Archive {
  // Must not be resized while zip is open. Moving the unique_ptr that owns the Archive leaves this
  // buffer where it is.
  std::vector<std::uint8_t> bytes;
  zip_t* zip = nullptr;
  ~Archive() {
    // A destructor body runs before the members are destroyed, so bytes is still alive here.
    // Discarding closes the archive without writing anything.
    if (zip) zip_discard(zip);
  }
};

namespace {

// Returns a copy, because libzip's text belongs to err and does not outlive zip_error_fini.
std::string ZipErrorText(zip_error_t* err) {
  const char* text = zip_error_strerror(err);
  return text ? text : "unknown archive error";
}

}  // namespace

Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::Open(std::vector<std::uint8_t> bytes, const std::string& origin, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Bundle> {
    if (error) *error = "cannot open bundle " + origin + ": " + why;
    return nullptr;
  };
  auto archive = std::make_unique<Archive>();
  archive->bytes = std::move(bytes);

  zip_error_t err;
  zip_error_init(&err);
  // The 0 keeps ownership of the buffer with Archive, so libzip does not free it.
  zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &err);
  if (!source) {
    std::string why = ZipErrorText(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!archive->zip) {
    // A failed open does not take over the source, so it is freed here. After a successful open
    // the archive owns it.
    zip_source_free(source);
    std::string why = ZipErrorText(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  zip_error_fini(&err);

  std::shared_ptr<Bundle> bundle(new Bundle());
  bundle->origin_ = origin;
  // The archive has to be in place before the record is read below, since Read fails without one.
  bundle->archive_ = std::move(archive);
  bundle->name_ = std::filesystem::path(origin).filename().string();

  zip_t* zip = bundle->archive_->zip;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  bool hasRecord = false;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) continue;
    std::string entry(name);
    if (entry.empty() || entry.back() == '/') continue;
    // Contains answers false for the record, although Read can still fetch it by name.
    if (entry == kRecordEntry) {
      hasRecord = true;
      continue;
    }
    bundle->entries_.push_back(std::move(entry));
  }

  if (hasRecord) {
    std::string why;
    auto text = bundle->ReadText(kRecordEntry, &why);
    if (!text) return fail(why);
    JsonParseResult parsed = ParseJson(*text, origin + "/" + kRecordEntry);
    if (!parsed.value) return fail(parsed.error);
    const Json& record = *parsed.value;
    if (!record.is_object()) return fail("the record is not an object");
    if (record.contains("name")) {
      if (!record["name"].is_string()) return fail("the record's name is not a text");
      bundle->name_ = record["name"].get<std::string>();
    }
    if (record.contains("dependencies")) {
      const Json& deps = record["dependencies"];
      if (!deps.is_array()) return fail("the record's dependencies are not a list");
      for (const auto& d : deps) {
        if (!d.is_string()) return fail("a dependency in the record is not a name");
        bundle->dependencies_.push_back(d.get<std::string>());
      }
    }
  }
  return bundle;
}

std::shared_ptr<Bundle> Bundle::OpenFile(const std::string& path, std::string* error) {
  std::error_code ec;
  std::ifstream in;
  // On some systems a folder can be opened as a stream, so only a regular file is tried. Otherwise
  // the stream stays closed and the next test fails.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in) {
    if (error) *error = "cannot read bundle file " + path;
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "cannot read bundle file " + path;
    return nullptr;
  }
  return Open(std::move(bytes), path, error);
}

bool Bundle::Contains(const std::string& entry) const {
  return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
}

std::optional<std::vector<std::uint8_t>> Bundle::Read(const std::string& entry, std::string* error) const {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = "cannot read " + entry + " from bundle " + origin_ + ": " + why;
    return std::nullopt;
  };
  if (!archive_) return fail("the bundle is unloaded");
  zip_file_t* file = zip_fopen(archive_->zip, entry.c_str(), 0);
  if (!file) return fail("no such entry");
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    // With full reads, a 150 KiB entry arrives as 64, 64 and 22 KiB, and the following 0 ends the
    // loop.
    zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
    if (n < 0) {
      // The text belongs to the open entry, so it is copied before the close.
      std::string why = zip_file_strerror(file);
      zip_fclose(file);
      return fail(why);
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  // Closing checks the entry's checksum.
  if (int rc = zip_fclose(file); rc != 0) {
    zip_error_t err;
    zip_error_init_with_code(&err, rc);
    std::string why = ZipErrorText(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  return out;
}

std::optional<std::string> Bundle::ReadText(const std::string& entry, std::string* error) const {
  auto bytes = Read(entry, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<BundleManifest> Bundle::LoadManifest(std::string* error) const {
  auto text = ReadText(kManifestEntry, error);
  if (!text) return nullptr;
  return BundleManifest::Parse(*text, origin_ + "/" + kManifestEntry, error);
}

void Bundle::Unload() { archive_.reset(); }

}  // namespace sl
