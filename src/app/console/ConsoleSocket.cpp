/*
 * Serves one client at a time over a listening Unix socket, using non-blocking calls so that the
 * window's frames go on. betweenFrames drives it all: bytes gather in input_, whole lines leave it
 * through runLine, the Console writes into printed_ and failed_, and answer turns those two
 * streams into marked lines in output_ for flush to send. A "frames" or "seconds" line sets
 * waiting_, which holds back later lines until the wait is answered. dropClient clears this state,
 * so the next connection starts empty.
 */
#include "app/console/ConsoleSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/GameSession.h"
#include "app/console/ArgumentText.h"
#include "app/console/ConsoleCommand.h"

namespace app {

namespace {

// The same bounds as the headless console's frames and seconds.
constexpr long long kMaxFrames = 1000000;
// The same limit in time: 1000000 frames at the headless 40 per second are 25000 seconds. The two
// constants have to change together.
constexpr double kMaxSeconds = 25000;

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Whether only this user may enter the folder: a socket's own permissions
// are not honoured everywhere, a private folder's are.
bool folderIsPrivate(const std::string& folder, std::string& error) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    error = "the folder " + folder + " cannot be read: " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = folder + " is not a folder";
    return false;
  }
  // Any permission bit for group or others refuses the folder: 0750 & 077 leaves 050, while 0700
  // leaves 0.
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    error = "the folder " + folder + " must be yours alone (chmod 700 " + folder + ")";
    return false;
  }
  return true;
}

bool fillAddress(const std::string& path, sockaddr_un& address, std::string& error) {
  address = {};
  address.sun_family = AF_UNIX;
  // One byte stays free for the terminating zero that the clearing above has put there, so where
  // sun_path has 108 bytes a path may have 107.
  if (path.empty() || path.size() >= sizeof(address.sun_path)) {
    error = "the socket's path must be 1 to " + std::to_string(sizeof(address.sun_path) - 1) + " characters long";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

// Something already at the path: a socket nobody answers on any more is
// removed; a live one or any other file is left alone.
bool clearStaleSocket(const std::string& path, const sockaddr_un& address, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (!S_ISSOCK(st.st_mode)) {
    error = path + " already exists and is not a socket";
    return false;
  }
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool answered =
      probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (probe >= 0) ::close(probe);
  if (answered) {
    error = "another game already answers on " + path;
    return false;
  }
  ::unlink(path.c_str());
  return true;
}

}  // namespace

std::unique_ptr<ConsoleSocket> ConsoleSocket::open(GameSession& session, const std::string& path, std::string& error) {
  sockaddr_un address;
  // The order matters: clearStaleSocket connects with the address fillAddress has built, and it
  // may remove a file, so it runs only once the folder has passed. The first check to fail leaves
  // its reason in error and stops the rest.
  if (!fillAddress(path, address, error) || !folderIsPrivate(folderOf(path), error) ||
      !clearStaleSocket(path, address, error))
    return nullptr;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return nullptr;
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
    error = "cannot listen on " + path + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  ::chmod(path.c_str(), 0600);
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return std::unique_ptr<ConsoleSocket>(new ConsoleSocket(session, path, fd, static_cast<unsigned long>(st.st_ino)));
}

ConsoleSocket::ConsoleSocket(GameSession& session, std::string path, int listener, unsigned long inode)
    : session_(session), path_(std::move(path)), listener_(listener), inode_(inode) {}

ConsoleSocket::~ConsoleSocket() {
  dropClient();
  ::close(listener_);
  // Only the file this game made: another game may have taken the path since.
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && static_cast<unsigned long>(st.st_ino) == inode_)
    ::unlink(path_.c_str());
}

// Frames are counted here, one for each call: "frames 2" read in one call leaves framesLeft_ at 2,
// the next call makes it 1, and the one after makes it 0 and answers. The wait is settled before
// runLines, so lines queued behind it can run in this same call.
void ConsoleSocket::betweenFrames() {
  if (client_ < 0) accept();
  if (client_ < 0) return;
  if (framesLeft_ > 0) --framesLeft_;
  if (waiting_ && waitIsOver()) {
    waiting_ = false;
    // waitIsOver looks at waitUntil_ first, so a stale value here would decide a later "frames"
    // wait.
    waitUntil_ = -1;
    answer(true);
  }
  readClient();
  runLines();
  flush();
}

void ConsoleSocket::accept() {
  const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  client_ = fd;
  lineNumber_ = 0;
  // A console of its own for each client, so one client's expect failures
  // do not colour the next one's.
  console_ = std::make_unique<Console>(session_, printed_, failed_, ConsoleOptions{});
}

// Reads until the socket has no more for now, also during a wait, so that a client's leaving is
// noticed and later lines queue up in input_. End of input drops the client at once, so a client
// has to keep its sending side open until it has its answers.
void ConsoleSocket::readClient() {
  char buffer[4096];
  while (client_ >= 0) {
    const ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
    if (n > 0) {
      input_.append(buffer, static_cast<size_t>(n));
      if (input_.size() > kMaxLine && input_.find('\n') == std::string::npos) {
        output_ +=
            "! a line is longer than " + std::to_string(kMaxLine) + " characters; the connection is closed\nfailed\n";
        flush();
        dropClient();
      }
      continue;
    }
    // The client has gone (0) or a real error: what it left unread goes too.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) dropClient();
    return;
  }
}

void ConsoleSocket::runLines() {
  // The conditions are tested again before each line: a line that starts a wait or asks to quit
  // leaves the rest of input_ unrun.
  while (client_ >= 0 && !waiting_ && !session_.engine().app().quitRequested) {
    const size_t end = input_.find('\n');
    if (end == std::string::npos) return;
    std::string line = input_.substr(0, end);
    input_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    runLine(line);
  }
}

void ConsoleSocket::runLine(const std::string& line) {
  ++lineNumber_;
  if (startWait(line)) return;
  const ConsoleCommand cmd = ConsoleCommand::parse(line, lineNumber_);
  const int failuresBefore = console_->failures();
  console_->runLine(line, lineNumber_);
  if (cmd.ok() && cmd.name() == "quit") session_.engine().app().quitRequested = true;
  answer(console_->failures() == failuresBefore);
}

bool ConsoleSocket::startWait(const std::string& line) {
  const ConsoleCommand cmd = ConsoleCommand::parse(line, lineNumber_);
  if (!cmd.ok() || (cmd.name() != "frames" && cmd.name() != "seconds")) return false;
  const bool frames = cmd.name() == "frames";
  if (cmd.argCount() != 1) {
    failed_ << "line " << lineNumber_ << ": " << cmd.source() << "\n  expected: " << cmd.name()
            << (frames ? " N" : " S") << "\n";
    answer(false);
    return true;
  }
  const std::string& word = cmd.arg(0).text;
  if (frames) {
    const auto n = ArgumentText::integer(word);
    if (!n || *n < 0 || *n > kMaxFrames) {
      failed_ << "line " << lineNumber_ << ": " << cmd.source() << "\n  "
              << ArgumentText::badValue("N", "a whole number of frames from 0 to " + std::to_string(kMaxFrames), word)
              << "\n";
      answer(false);
    } else if (*n == 0) {
      answer(true);
    } else {
      framesLeft_ = *n;
      waiting_ = true;
    }
    return true;
  }
  const auto s = ArgumentText::number(word);
  if (!s || *s < 0 || *s > kMaxSeconds) {
    failed_ << "line " << lineNumber_ << ": " << cmd.source() << "\n  "
            << ArgumentText::badValue("S", "seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)),
                                      word)
            << "\n";
    answer(false);
  } else {
    waitUntil_ = session_.engine().time().unscaledTime + *s;
    waiting_ = true;
    if (waitIsOver()) {
      waiting_ = false;
      waitUntil_ = -1;
      answer(true);
    }
  }
  return true;
}

bool ConsoleSocket::waitIsOver() const {
  // A hair early, so that float frame steps adding up to S end the wait on time.
  if (waitUntil_ >= 0) return session_.engine().time().unscaledTime + 1e-6 >= waitUntil_;
  return framesLeft_ == 0;
}

// Every printed line and every failure line of the command, then its verdict.
void ConsoleSocket::answer(bool ok) {
  // Both streams are emptied as they are read, so nothing carries over into the next answer. Two
  // printed lines a and b become "= a" and "= b", each ended by a newline even where the text had
  // none.
  const auto prefixed = [this](std::ostringstream& stream, const char* mark) {
    const std::string text = stream.str();
    stream.str("");
    size_t begin = 0;
    while (begin < text.size()) {
      size_t end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      output_ += mark;
      output_.append(text, begin, end - begin);
      output_ += '\n';
      begin = end + 1;
    }
  };
  prefixed(printed_, "= ");
  prefixed(failed_, "! ");
  output_ += ok ? "ok\n" : "failed\n";
}

void ConsoleSocket::flush() {
  while (client_ >= 0 && !output_.empty()) {
    // A send may take only part of output_; what it took is erased and the loop tries the rest.
    // MSG_NOSIGNAL turns a vanished reader into an error return instead of a SIGPIPE, which would
    // by default end the game.
    const ssize_t n = ::send(client_, output_.data(), output_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      output_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      return;  // the rest goes next frame
    } else {
      dropClient();
    }
  }
}

// Calling it with no client is harmless, which readClient needs when flush has already dropped the
// one it was answering. The wait is reset too, or the next client would be sent the answer to a
// line it never wrote.
void ConsoleSocket::dropClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  input_.clear();
  output_.clear();
  printed_.str("");
  failed_.str("");
  framesLeft_ = 0;
  waitUntil_ = -1;
  waiting_ = false;
}

}  // namespace app
