// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 on a port the
// system picks, answers GET requests from a fixed table of routes, one
// thread per connection. It stops when destroyed, or by itself after its
// lifetime so a stuck test cannot leave it running.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sl::test {

class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    // Holds the answer back this long (the server's stop cuts it short).
    std::chrono::milliseconds delay{0};
  };

  explicit LocalHttpServer(std::chrono::seconds lifetime = std::chrono::seconds(60));
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Started() const { return listenFd_ >= 0; }
  void Route(const std::string& path, Response response);
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;
  // Requests received for path so far (unknown paths answer 404 and count too).
  int RequestCount(const std::string& path) const;

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool Stopping() const;

  int listenFd_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> counts_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace sl::test
