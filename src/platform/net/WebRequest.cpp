/*
 * Carries one GET request from Send to done. Send picks the route by URL: local files are read on
 * the spot, while http(s) goes to StartTransfer, which sets up a curl handle and attaches it to
 * the pump. Curl's callbacks then fill data_ and the progress counts, until FinishTransfer records
 * status and error and drops the transfer. The curl parts are compiled out of the browser build,
 * which has its own versions of those methods.
 */
#include "platform/net/WebRequest.h"

#ifndef __EMSCRIPTEN__  // the browser build runs its transfers on fetch (WebRequestFetch.cpp)
#include <curl/curl.h>
#else
#include "platform/net/FetchTransfer.h"
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/net/WebRequestPump.h"

namespace sl {

#ifndef __EMSCRIPTEN__
// Curl keeps raw pointers to errorBuffer and to this struct, so it must stay in place until the
// handle is cleaned up.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;  // last "HTTP/..." line seen, for the error text
  curl_off_t total = 0;
  curl_off_t received = 0;
};
#endif

namespace {

// Only `s` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[maybe_unused]] std::string TrimLineEnd(const char* data, std::size_t size) {
  while (size > 0 && (data[size - 1] == '\r' || data[size - 1] == '\n' || data[size - 1] == ' ')) --size;
  return std::string(data, size);
}

}  // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

// Curl's callbacks hold this object's address, so the transfer has to go before the object does.
WebRequest::~WebRequest() { DropTransfer(); }

bool WebRequest::IsHttpUrl(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string WebRequest::PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist, so a trailing "%2" is copied as it stands, as is "%zz". "%20" gives
    // 2 * 16 + 0 = 32, a space.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string WebRequest::LocalPath(const std::string& url) {
  if (StartsWithNoCase(url, "file://")) return PercentDecode(url.substr(7));
  return url;
}

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  if (url_.empty()) {
    error_ = "the url is empty";
    done_ = true;
  } else if (IsHttpUrl(url_)) {
    StartTransfer();
  } else if (StartsWithNoCase(url_, "file://") || url_.find("://") == std::string::npos) {
    ReadLocalFile();
  } else {
    error_ = "unsupported url scheme " + url_;
    done_ = true;
  }
}

void WebRequest::ReadLocalFile() {
  const std::string path = LocalPath(url_);
  std::error_code ec;
  std::ifstream in;
  // Directories are ruled out here because opening one as a stream can succeed on some systems.
  // The error_code overload reports trouble without throwing.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in) {
    error_ = "cannot read file " + path;
    responseCode_ = 404;
    done_ = true;
    return;
  }
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    // A read that breaks off midway leaves no partial data behind.
    data_.clear();
    error_ = "cannot read file " + path;
    responseCode_ = 500;
  } else {
    responseCode_ = 200;
  }
  done_ = true;
}

#ifndef __EMSCRIPTEN__
void WebRequest::StartTransfer() {
  transfer_ = std::make_unique<Transfer>();
  CURL* easy = static_cast<CURL*>(WebRequestPump::CreateHandle());
  if (!easy) {
    transfer_.reset();
    error_ = "cannot start the request";
    done_ = true;
    return;
  }
  transfer_->easy = easy;

  // The unary plus turns the lambda into a plain function pointer, which the variadic
  // curl_easy_setopt needs. Returning anything but the full count would make curl abort the
  // transfer.
  auto onBody = +[](char* ptr, size_t size, size_t count, void* user) -> size_t {
    auto* self = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    self->data_.insert(self->data_.end(), reinterpret_cast<std::uint8_t*>(ptr), reinterpret_cast<std::uint8_t*>(ptr) + n);
    return n;
  };
  auto onHeader = +[](char* ptr, size_t size, size_t count, void* user) -> size_t {
    auto* self = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    // The header data has no terminating null, so it is handled by length.
    if (n > 5 && std::string(ptr, 5) == "HTTP/") {
      self->transfer_->statusLine = TrimLineEnd(ptr, n);
      // A redirect or a 100 Continue starts a new body.
      self->data_.clear();
    }
    return n;
  };
  auto onProgress = +[](void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) -> int {
    auto* t = static_cast<Transfer*>(user);
    t->total = dlTotal;
    t->received = dlNow;
    // A nonzero return would abort the transfer.
    return 0;
  };

  // Curl reads a time-out of 0 as no limit, so the value is kept at 1 ms or more: 0.0004 seconds
  // rounds to 0 and becomes 1.
  const long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds_ * 1000.0)));
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two schemes as the first URL.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for time-outs, which matters in a program with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Certificates are always checked: chain and host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  // Curl calls the progress function only when this is switched off.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer_.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  // Stores the owner in the handle, so code holding just the handle can get back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
  WebRequestPump::Attach(easy);
}

void WebRequest::FinishTransfer(int curlCode) {
  if (!transfer_) return;
  long status = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  responseCode_ = status;
  if (curlCode != CURLE_OK) {
    // The buffer holds curl's specific message when there is one; the general text for the code
    // stands in otherwise.
    error_ = transfer_->errorBuffer[0] ? std::string(transfer_->errorBuffer)
                                       : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
  } else if (status >= 400) {
    error_ = transfer_->statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer_->statusLine;
  }
  done_ = true;
  // Comes last because the status, the error buffer and the status line all belong to the transfer
  // being freed.
  DropTransfer();
}

void WebRequest::DropTransfer() {
  if (!transfer_) return;
  if (transfer_->easy) {
    // The handle leaves the pump before it is freed; curl requires an easy handle to be out of its
    // multi handle before cleanup.
    WebRequestPump::Detach(transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
  }
  transfer_.reset();
}

float WebRequest::DownloadProgress() const {
  if (done_) return 1.0f;
  // The total is 0 until curl knows the body size. After that, 50 of 200 bytes gives 0.25.
  if (!transfer_ || transfer_->total <= 0) return 0.0f;
  const double p = static_cast<double>(transfer_->received) / static_cast<double>(transfer_->total);
  return static_cast<float>(std::min(1.0, std::max(0.0, p)));
}
#endif

// Either backend: DropTransfer lets go of the transfer in flight.
void WebRequest::Abort() {
  // A finished or unsent request is left as it is. After an abort, body bytes that had already
  // arrived stay in data_.
  if (!transfer_ || done_) return;
  DropTransfer();
  error_ = "request aborted";
  done_ = true;
}

}  // namespace sl
