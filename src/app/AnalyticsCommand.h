// "sniper analytics": lists the analytics events this machine recorded, one
// per line (time, name, values as JSON). Reads the events file the local
// analytics provider writes beside the profile; needs no engine or scene.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/DataPaths.h"

namespace app {

// args are the words after "sniper analytics". Exit status: 0 done, 2 the
// command line was wrong, 1 the file could not be read.
int runAnalyticsCommand(const std::vector<std::string>& args);
int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class AnalyticsCommand {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailure = 1;
  static constexpr int kUsage = 2;

  AnalyticsCommand(std::ostream& out, std::ostream& err, DataPaths::Environment env);
  int run(const std::vector<std::string>& args);

  // The file read when neither --file nor --profile is given:
  // "analytics.jsonl" in the folder of the profile.
  static std::string defaultFile(const std::string& profileOption, const DataPaths::Environment& env);

 private:
  struct Request {
    std::string file;
    std::string profile;
    bool help = false;
  };

  bool parse(const std::vector<std::string>& args, Request& request);
  int usageError(const std::string& message);
  int list(const std::string& path);

  std::ostream& out_;
  std::ostream& err_;
  DataPaths::Environment env_;
};

}  // namespace app
