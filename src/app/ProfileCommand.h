// "sniper profile": lists, reads, writes and resets the player's profile from
// the command line. Uses the profile store, the game's key table and the data
// paths; no scene, engine or window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args are the words after "sniper profile". Exit status: 0 done, 2 the
// command line was wrong, 1 anything else failed.
int runProfileCommand(const std::vector<std::string>& args);
int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class ProfileCommand {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailure = 1;
  static constexpr int kUsage = 2;

  ProfileCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  int run(const std::vector<std::string>& args);

 private:
  struct Request {
    std::string verb;
    std::vector<std::string> operands;
    std::string profile;
    std::string kind;
    bool help = false;
  };

  bool parse(const std::vector<std::string>& args, Request& request);
  int usageError(const std::string& message, const std::string& verb);
  int execute(const Request& request);
  int list(const std::string& path);
  int get(const std::string& path, const std::string& key, const std::string& kind);
  int set(const std::string& path, const std::string& key, const std::string& value, const std::string& kind);
  int reset(const std::string& path);
  void printHelp(std::ostream& to, const std::string& verb) const;

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace app
