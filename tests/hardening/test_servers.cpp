// The stand-in SQL Server peers of the hardening tests.
#include "tests/hardening/test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvel::testing {

namespace {

// A socket bound to 127.0.0.1 on a free port.
int boundSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot bind a local socket");
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

using Bytes = std::vector<std::uint8_t>;

bool readExactly(int fd, std::uint8_t* into, std::size_t size) {
  while (size > 0) {
    const ssize_t got = recv(fd, into, size, 0);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// One TDS message (its packets joined); the type, or -1 when the peer left.
int readMessage(int fd) {
  for (;;) {
    std::uint8_t header[8];
    if (!readExactly(fd, header, sizeof header)) return -1;
    const std::size_t length = (header[2] << 8) | header[3];
    if (length < sizeof header) return -1;
    Bytes body(length - sizeof header);
    if (!readExactly(fd, body.data(), body.size())) return -1;
    if (header[1] & 0x01) return header[0];  // end of message
  }
}

void sendMessage(int fd, const Bytes& payload) {
  const std::size_t length = payload.size() + 8;
  Bytes packet = {0x04, 0x01, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 0, 0,
                  1,    0};
  packet.insert(packet.end(), payload.begin(), payload.end());
  (void)send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
}

void putLittle(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An ASCII text as UTF-16LE after its length in characters.
void putText(Bytes& out, const std::string& text, int lengthSize) {
  putLittle(out, text.size(), lengthSize);
  for (char c : text) putLittle(out, static_cast<std::uint8_t>(c), 2);
}

// Options VERSION (15.0) and ENCRYPTION (not supported), then their data.
Bytes preLoginAnswer() { return {0x00, 0, 11, 0, 6, 0x01, 0, 17, 0, 1, 0xFF, 15, 0, 0x07, 0xD0, 0, 0, 0x02}; }

// An ERROR token for login failure 18456, then DONE with its error bit.
Bytes loginRefusal() {
  Bytes error;
  putLittle(error, 18456, 4);
  error.push_back(1);   // state
  error.push_back(14);  // class
  putText(error, LoginRefusingServer::message, 2);
  putText(error, "korvel-test", 1);  // server
  putText(error, "", 1);             // procedure
  putLittle(error, 1, 4);            // line
  Bytes tokens = {0xAA};
  putLittle(tokens, error.size(), 2);
  tokens.insert(tokens.end(), error.begin(), error.end());
  tokens.push_back(0xFD);
  putLittle(tokens, 0x0002, 2);  // DONE_ERROR
  putLittle(tokens, 0, 2);
  putLittle(tokens, 0, 8);
  return tokens;
}

constexpr int preLogin = 0x12;
constexpr int login7 = 0x10;

}  // namespace

LocalListener::LocalListener() {
  socket_ = boundSocket(port_);
  listen(socket_, 16);
}

LocalListener::~LocalListener() { close(socket_); }

LoginRefusingServer::LoginRefusingServer() : thread_([this] { serve(); }) {}

LoginRefusingServer::~LoginRefusingServer() {
  stopping_ = true;
  shutdown(listener_.socket(), SHUT_RDWR);  // wakes the accept
  thread_.join();
}

void LoginRefusingServer::serve() {
  while (!stopping_) {
    const int client = accept(listener_.socket(), nullptr, nullptr);
    if (client < 0) return;
    answer(client);
    close(client);
  }
}

void LoginRefusingServer::answer(int client) {
  for (int type = readMessage(client); type >= 0; type = readMessage(client)) {
    if (type == preLogin) sendMessage(client, preLoginAnswer());
    if (type == login7) {
      sendMessage(client, loginRefusal());
      return;
    }
  }
}

int closedPort() {
  int port = 0;
  close(boundSocket(port));
  return port;
}

}  // namespace korvel::testing
