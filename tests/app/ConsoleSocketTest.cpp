// The windowed game's console socket: lines a client sends are answered
// between frames in the marked form (so the end of an answer can never be
// mistaken), waits last the window's frames, and the socket is only ever
// made in a private folder, never over somebody else's file.
#include "app/console/ConsoleSocket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/AppTestFolder.h"
#include "app/GameSession.h"

namespace {

using apptest::TestFolder;

// One client connection, blocking, with its reads bounded by the pumping.
class Client {
 public:
  explicit Client(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Client() { ::close(fd_); }
  bool connected() const { return connected_; }
  void send(const std::string& text) {
    ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()));
  }
  // What has arrived so far, without waiting.
  std::string received() {
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) got_.append(buffer, size_t(n));
    if (n == 0) closed_ = true;
    return got_;
  }
  bool closedByGame() {
    received();
    return closed_;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string got_;
};

class ConsoleSocketTest : public ::testing::Test {
 protected:
  ConsoleSocketTest() : path_(folder_.file("console")) {
    app::SessionOptions o;
    o.dataDir = SNIPER_TEST_FIXTURES "/console";
    session_ = std::make_unique<app::GameSession>(o);
  }

  std::unique_ptr<app::ConsoleSocket> open(const std::string& path) {
    std::string error;
    auto socket = app::ConsoleSocket::open(*session_, path, error);
    EXPECT_TRUE(socket) << error;
    return socket;
  }

  std::string refusal(const std::string& path) {
    std::string error;
    EXPECT_FALSE(app::ConsoleSocket::open(*session_, path, error));
    return error;
  }

  // One of the window's frames: the socket's turn, then the game's.
  void frame(app::ConsoleSocket& socket) {
    socket.betweenFrames();
    session_->engine().frame();
  }

  TestFolder folder_;
  std::string path_;
  std::unique_ptr<app::GameSession> session_;
};

TEST_F(ConsoleSocketTest, AnswersEveryLineMarked) {
  auto socket = open(path_);
  Client client(path_);
  ASSERT_TRUE(client.connected());
  frame(*socket);  // taken on
  client.send("scene\npref-exists nothing-here\nactivate /Nowhere true\necho \"two\\nlines\"\n\n");
  frame(*socket);
  // A value, a silent command, a failure with its line number, a value with a
  // line break and a blank line: every printed line is marked, so "ok" and
  // "failed" only ever end an answer.
  EXPECT_EQ(client.received(),
            "= 0 Menu\nok\n"
            "= false\nok\n"
            "! line 3: activate /Nowhere true\n"
            "!   no object at /Nowhere (the scene root holds Canvas)\nfailed\n"
            "= two\n= lines\nok\n"
            "ok\n");
}

TEST_F(ConsoleSocketTest, FramesAndSecondsWait) {
  auto socket = open(path_);
  Client client(path_);
  frame(*socket);
  client.send("frames 3\nscene\n");
  frame(*socket);
  frame(*socket);
  frame(*socket);
  // The line after the wait waits too.
  EXPECT_EQ(client.received(), "");
  frame(*socket);
  EXPECT_EQ(client.received(), "ok\n= 0 Menu\nok\n");

  // Seconds of the game's unscaled time: a tenth of a second is four 1/40 s frames.
  client.send("seconds 0.1\n");
  for (int i = 0; i < 4; ++i) frame(*socket);
  EXPECT_EQ(client.received(), "ok\n= 0 Menu\nok\n");
  frame(*socket);
  EXPECT_EQ(client.received(), "ok\n= 0 Menu\nok\nok\n");

  client.send("frames many\nframes 0\n");
  frame(*socket);
  EXPECT_EQ(client.received(),
            "ok\n= 0 Menu\nok\nok\n"
            "! line 4: frames many\n!   expected a whole number of frames from 0 to 1000000 for N, got many\nfailed\n"
            "ok\n");
}

TEST_F(ConsoleSocketTest, QuitEndsGameNextClientAfresh) {
  auto socket = open(path_);
  {
    Client first(path_);
    frame(*socket);
    first.send("bogus\nframes 100\n");
    frame(*socket);
    EXPECT_NE(first.received().find("! line 1: bogus"), std::string::npos);
  }  // gone in the middle of its wait
  Client second(path_);
  frame(*socket);
  frame(*socket);
  second.send("bogus\nquit\n");
  frame(*socket);
  // Line numbers start again for the new client.
  EXPECT_EQ(second.received().rfind("! line 1: bogus", 0), 0u);
  EXPECT_TRUE(session_->engine().app().quitRequested);
}

TEST_F(ConsoleSocketTest, OverlongLineRefused) {
  auto socket = open(path_);
  Client client(path_);
  frame(*socket);
  client.send(std::string(app::ConsoleSocket::kMaxLine + 10, 'x'));
  for (int i = 0; i < 4 && !client.closedByGame(); ++i) frame(*socket);
  EXPECT_TRUE(client.closedByGame());
  EXPECT_NE(client.received().find("is longer than"), std::string::npos);
  EXPECT_EQ(client.received().substr(client.received().size() - 7), "failed\n");
}

TEST_F(ConsoleSocketTest, OnlyInAPrivateFolder) {
  // A folder others may enter.
  const std::string open = folder_.file("open");
  std::filesystem::create_directory(open);
  ::chmod(open.c_str(), 0755);
  EXPECT_NE(refusal(open + "/console").find("chmod 700"), std::string::npos);

  // A file that is not a socket stays as it was.
  folder_.write("notes", "keep me");
  EXPECT_NE(refusal(folder_.file("notes")).find("not a socket"), std::string::npos);
  EXPECT_EQ(folder_.read("notes"), "keep me");

  // A game already answering at the path keeps it.
  auto live = this->open(path_);
  EXPECT_NE(refusal(path_).find("already answers"), std::string::npos);

  EXPECT_NE(refusal(folder_.file(std::string(120, 'p'))).find("characters long"), std::string::npos);
  EXPECT_NE(refusal(folder_.file("missing/console")).find("cannot be read"), std::string::npos);
}

TEST_F(ConsoleSocketTest, ReplacesAStaleSocketAndRemovesItsOwn) {
  // A socket file with nobody listening, as a game that crashed leaves it.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path_.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(stale);
  ASSERT_TRUE(std::filesystem::exists(path_));

  auto socket = open(path_);
  ASSERT_TRUE(socket);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Client client(path_);
  EXPECT_TRUE(client.connected());
  socket.reset();
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
