// The browser build's transfers: each http(s) request is one fetch of the
// browser. Its callbacks only record what arrived; WebRequestPump::Poll
// completes the requests in the frame loop, as the curl pump does, and
// applies the whole-request time-out itself.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/net/FetchOutcome.h"
#include "platform/net/FetchTransfer.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebRequestPump.h"

namespace sl {

namespace {

std::vector<WebRequest*>& Active() {
  static std::vector<WebRequest*> active;
  return active;
}

}  // namespace

void WebRequest::StartTransfer() {
  transfer_ = std::make_unique<Transfer>();
  transfer_->startedMs = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = 0;  // Poll applies the limit, as curl would
  attr.userData = this;
  auto answered = +[](emscripten_fetch_t* f) {
    auto* self = static_cast<WebRequest*>(f->userData);
    if (!self || !self->transfer_) return;
    Transfer& t = *self->transfer_;
    t.answered = true;
    t.status = f->status == static_cast<unsigned short>(-1) ? 0 : f->status;
    t.statusText = f->statusText;
    if (f->data && f->numBytes > 0)
      self->data_.assign(reinterpret_cast<const std::uint8_t*>(f->data),
                         reinterpret_cast<const std::uint8_t*>(f->data) + f->numBytes);
  };
  attr.onsuccess = answered;
  attr.onerror = answered;
  attr.onprogress = +[](emscripten_fetch_t* f) {
    auto* self = static_cast<WebRequest*>(f->userData);
    if (!self || !self->transfer_) return;
    self->transfer_->total = f->totalBytes;
    self->transfer_->received = f->dataOffset + f->numBytes;
  };
  transfer_->fetch = emscripten_fetch(&attr, url_.c_str());
  if (!transfer_->fetch) {
    transfer_.reset();
    error_ = "cannot start the request";
    done_ = true;
    return;
  }
  Active().push_back(this);
}

void WebRequest::FinishTransfer(int) {
  if (!transfer_) return;
  FetchOutcome out = FetchOutcomeOf(url_, transfer_->status, transfer_->statusText);
  responseCode_ = out.responseCode;
  error_ = out.error;
  done_ = true;
  DropTransfer();
}

void WebRequest::DropTransfer() {
  if (!transfer_) return;
  auto& active = Active();
  active.erase(std::remove(active.begin(), active.end(), this), active.end());
  if (transfer_->fetch) {
    // Closing a fetch in flight calls its error callback: it must find no owner.
    transfer_->fetch->userData = nullptr;
    emscripten_fetch_close(transfer_->fetch);
  }
  transfer_.reset();
}

float WebRequest::DownloadProgress() const {
  if (done_) return 1.0f;
  if (!transfer_ || transfer_->total == 0) return 0.0f;
  const double p = static_cast<double>(transfer_->received) / static_cast<double>(transfer_->total);
  return static_cast<float>(std::min(1.0, std::max(0.0, p)));
}

std::size_t WebRequestPump::ActiveCount() { return Active().size(); }

void WebRequestPump::Poll() {
  const double now = emscripten_get_now();
  // Finishing removes the request from the list: walk a copy.
  std::vector<WebRequest*> active = Active();
  for (WebRequest* r : active) {
    WebRequest::Transfer* t = r->transfer_.get();
    if (!t) continue;
    if (t->answered) {
      r->FinishTransfer(0);
    } else if (now - t->startedMs >= r->timeoutSeconds_ * 1000.0) {
      FetchOutcome out = FetchTimedOut(r->timeoutSeconds_, static_cast<std::size_t>(t->received));
      r->DropTransfer();
      r->data_.clear();
      r->error_ = out.error;
      r->responseCode_ = 0;
      r->done_ = true;
    }
  }
}

}  // namespace sl
#endif
