/*
 * One acceptor thread takes connections and hands each to its own worker, which reads a request,
 * looks up its path, waits out the delay, answers and closes. The test's thread and the workers
 * share the routes and counts under one mutex. Threads wait for incoming data in short slices and
 * check Stopping between them, which is what lets the destructor join them soon.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace sl::test {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Waits up to `ms` for fd to become readable.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::chrono::seconds lifetime)
    : deadline_(std::chrono::steady_clock::now() + lifetime) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Any failure in here leaves listenFd_ at -1 and starts no thread, which is what Started
  // reports.
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
  addr.sin_port = 0;                              // any free port
  socklen_t len = sizeof addr;
  // With port 0 the system chooses at bind, so getsockname has to follow to learn the number that
  // Url needs.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return;
  }
  // Both fields are set before the thread starts, because AcceptLoop reads listenFd_ without a
  // lock.
  listenFd_ = fd;
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  // The acceptor goes first: once it has ended, workers_ can no longer grow while the next line
  // walks it. The listening socket is closed last, since the acceptor polls it until then.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& w : workers_) w.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool LocalHttpServer::Stopping() const { return stop_ || std::chrono::steady_clock::now() >= deadline_; }

void LocalHttpServer::Route(const std::string& path, Response response) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(response);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

void LocalHttpServer::AcceptLoop() {
  while (!Stopping()) {
    if (!Readable(listenFd_, 20)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Workers are only added here and joined after this loop has ended.
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LocalHttpServer::Serve(int fd) {
  std::string request;
  char buf[4096];
  // Reads up to the blank line that ends the headers. The size cap is tested before a read, so the
  // request can pass it by up to one buffer.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !Stopping()) {
    if (!Readable(fd, 20)) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  std::string path;
  // For "GET /a HTTP/1.1" the second space is at 6, so the path is the 2 characters from 4, "/a".
  // A query string stays part of the path. Any other request keeps an empty path and is counted
  // under it.
  if (request.rfind("GET ", 0) == 0) {
    std::size_t end = request.find(' ', 4);
    if (end != std::string::npos) path = request.substr(4, end - 4);
  }
  Response response{404, "missing", std::chrono::milliseconds(0)};
  {
    // The response is copied out so that the delay and the sending run without the lock; Route,
    // RequestCount and other workers go on meanwhile. Counting comes before the delay, so a test
    // can see a request whose answer is still held back.
    std::lock_guard<std::mutex> lock(mutex_);
    counts_[path] += 1;
    if (auto it = routes_.find(path); it != routes_.end()) response = it->second;
  }
  const auto until = std::chrono::steady_clock::now() + response.delay;
  while (std::chrono::steady_clock::now() < until && !Stopping())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!Stopping()) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                       "\r\nContent-Length: " + std::to_string(response.body.size()) +
                       "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    std::string out = head + response.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
      // hung up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
}

}  // namespace sl::test
