// One GET request of the engine layer. Local files (plain paths and
// "file://" URLs) are read when the request is sent; http(s) URLs run on the
// shared transfer pump (WebRequestPump), which the frame loop advances once
// per frame without ever waiting on the network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class WebRequest {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;

  explicit WebRequest(std::string url);
  ~WebRequest();  // aborts a transfer still in flight
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Whole-request limit, counted from Send(); set it before sending.
  void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
  double Timeout() const { return timeoutSeconds_; }

  // Starts the request; a second call does nothing.
  void Send();
  // Stops a transfer in flight; the request then reads as done with the error "request aborted".
  void Abort();

  const std::string& Url() const { return url_; }
  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  // Empty while there is no error. HTTP statuses of 400 and above count as errors.
  const std::string& Error() const { return error_; }
  bool HasError() const { return !error_.empty(); }
  // HTTP status; 200 for a local file that was read, 404 for one that was not.
  long ResponseCode() const { return responseCode_; }
  // 0 to 1; 1 once done. Stays 0 while the size of the body is unknown.
  float DownloadProgress() const;
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::string Text() const { return std::string(data_.begin(), data_.end()); }

  // "http://" or "https://", in any letter case.
  static bool IsHttpUrl(const std::string& url);
  // The file a local request reads: a plain path as it is, a "file://" URL
  // stripped and percent-decoded.
  static std::string LocalPath(const std::string& url);
  static std::string PercentDecode(const std::string& text);

 private:
  friend class WebRequestPump;
  struct Transfer;

  void ReadLocalFile();
  void StartTransfer();
  // Called by the pump when curl reports the transfer finished.
  void FinishTransfer(int curlCode);
  void DropTransfer();

  std::string url_;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  bool sent_ = false;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace sl
