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

// One TDS message (its packets joined) into payload; the type, or -1 when
// the peer left.
int readMessage(int fd, Bytes& payload) {
  payload.clear();
  for (;;) {
    std::uint8_t header[8];
    if (!readExactly(fd, header, sizeof header)) return -1;
    const std::size_t length = (header[2] << 8) | header[3];
    if (length < sizeof header) return -1;
    Bytes body(length - sizeof header);
    if (!readExactly(fd, body.data(), body.size())) return -1;
    payload.insert(payload.end(), body.begin(), body.end());
    if (header[1] & 0x01) return header[0];  // end of message
  }
}

// The password of a LOGIN7 message: UTF-16LE, each byte with its nibbles
// swapped and xor 0xA5. ASCII passwords only, as the tests use.
std::string loginPassword(const Bytes& login) {
  constexpr std::size_t passwordEntry = 36 + 4 * 2;  // offset and length in the fixed part
  if (login.size() < passwordEntry + 4) return {};
  const std::size_t offset = login[passwordEntry] | (login[passwordEntry + 1] << 8);
  const std::size_t characters = login[passwordEntry + 2] | (login[passwordEntry + 3] << 8);
  std::string password;
  for (std::size_t i = 0; i < characters && offset + 2 * i < login.size(); ++i) {
    const std::uint8_t b = login[offset + 2 * i] ^ 0xA5;
    password += static_cast<char>(((b >> 4) | (b << 4)) & 0xFF);
  }
  return password;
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

// The ENCRYPTION option of a PRELOGIN message: a list of (token, offset,
// length) entries ended by 0xFF, offsets big-endian from the start.
int encryptionOption(const Bytes& preLogin) {
  constexpr std::uint8_t encryption = 0x01;
  for (std::size_t at = 0; at + 5 <= preLogin.size() && preLogin[at] != 0xFF; at += 5) {
    const std::size_t offset = (preLogin[at + 1] << 8) | preLogin[at + 2];
    if (preLogin[at] == encryption && offset < preLogin.size()) return preLogin[offset];
  }
  return -1;
}

// LOGINACK for TDS 7.4, then DONE.
Bytes loginAcceptance() {
  Bytes ack = {0x01, 0x74, 0x00, 0x00, 0x04};
  putText(ack, "korvel-test", 1);
  ack.insert(ack.end(), {15, 0, 0, 0});
  Bytes tokens = {0xAD};
  putLittle(tokens, ack.size(), 2);
  tokens.insert(tokens.end(), ack.begin(), ack.end());
  tokens.push_back(0xFD);
  putLittle(tokens, 0, 2);
  putLittle(tokens, 0, 2);
  putLittle(tokens, 0, 8);
  return tokens;
}

constexpr int preLogin = 0x12;
constexpr int login7 = 0x10;
constexpr int sqlBatch = 0x01;
constexpr int rpc = 0x03;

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
  Bytes message;
  for (int type = readMessage(client, message); type >= 0; type = readMessage(client, message)) {
    if (type == preLogin) {
      {
        std::lock_guard lock(mutex_);
        encryptionOptions_.push_back(encryptionOption(message));
      }
      sendMessage(client, preLoginAnswer());
    }
    if (type == login7) {
      {
        std::lock_guard lock(mutex_);
        passwords_.push_back(loginPassword(message));
      }
      sendMessage(client, loginRefusal());
      return;
    }
  }
}

std::vector<std::string> LoginRefusingServer::passwords() const {
  std::lock_guard lock(mutex_);
  return passwords_;
}

std::vector<int> LoginRefusingServer::encryptionOptions() const {
  std::lock_guard lock(mutex_);
  return encryptionOptions_;
}

StallingServer::StallingServer(Stage stage, std::chrono::milliseconds trickle)
    : stage_(stage), trickle_(trickle), thread_([this] { serve(); }) {}

StallingServer::~StallingServer() {
  stopping_ = true;
  shutdown(listener_.socket(), SHUT_RDWR);
  thread_.join();
}

void StallingServer::serve() {
  while (!stopping_) {
    const int client = accept(listener_.socket(), nullptr, nullptr);
    if (client < 0) return;
    answer(client);
    close(client);
  }
}

void StallingServer::answer(int client) {
  Bytes message;
  for (int type = readMessage(client, message); type >= 0 && !stopping_;
       type = readMessage(client, message)) {
    if (type == preLogin && stage_ == Stage::Login) return stall(client);
    if (type == preLogin) sendMessage(client, preLoginAnswer());
    if (type == login7) sendMessage(client, loginAcceptance());
    if (type == sqlBatch || type == rpc) return stall(client);
  }
}

void StallingServer::stall(int client) {
  if (trickle_.count() == 0) {
    // Silent until the client gives up and closes.
    std::uint8_t ignored = 0;
    while (!stopping_ && recv(client, &ignored, 1, 0) > 0) {
    }
    return;
  }
  // The header of a reply packet of the greatest length, then its body one
  // byte at a time.
  const std::uint8_t header[8] = {0x04, 0x00, 0xFF, 0xFF, 0, 0, 1, 0};
  if (send(client, header, sizeof header, MSG_NOSIGNAL) != sizeof header) return;
  const std::uint8_t filler = 0;
  while (!stopping_ && send(client, &filler, 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(trickle_);
}

int closedPort() {
  int port = 0;
  close(boundSocket(port));
  return port;
}

}  // namespace korvel::testing
