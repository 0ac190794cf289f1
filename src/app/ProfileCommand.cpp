/*
 * Turns the words after the program and command name into one operation on a profile file. The
 * words are first sorted into a Request, then the verb, operand count and kind are checked, and
 * only then is a path resolved and a store opened, so a mistyped command line never touches the
 * profile. Reading goes through the store's entry list, while writing ends in a commit whose
 * outcome is read back from the store's last error. Results and help go to one stream, notices and
 * errors to the other. Exceptions thrown while executing become an ordinary failure status.
 */
#include "app/ProfileCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/DataPaths.h"
#include "app/UsageError.h"
#include "platform/math/FloatText.h"
#include "platform/store/ProfileStore.h"
#include "profile/ProfileKeys.h"

namespace app {
namespace {

using platform::ProfileStore;
using platform::ValueKind;

// A word listed here passes isVerb, so a new verb also needs its own branch in operandCount,
// verbHelp and execute. Both verbHelp and execute treat whatever they don't recognise as reset.
constexpr const char* kVerbs[] = {"list", "get", "set", "reset"};

bool isVerb(const std::string& word) {
  for (const char* v : kVerbs)
    if (word == v) return true;
  return false;
}

// Verbs that are not named here take no operands, which covers list and reset.
size_t operandCount(const std::string& verb) { return verb == "get" ? 1 : verb == "set" ? 2 : 0; }

// An empty or unknown name gives nullopt. run rejects a misspelt --kind before executing, so get
// and set can read nullopt as "no kind was asked for".
std::optional<ValueKind> kindNamed(const std::string& name) {
  if (name == "int") return ValueKind::Int;
  if (name == "float") return ValueKind::Float;
  if (name == "text") return ValueKind::Text;
  return std::nullopt;
}

std::optional<int> parseInt(const std::string& text) {
  int v = 0;
  // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
  // doesn't fit. Comparing end with the end of the text therefore refuses "50x", which would
  // otherwise read as 50. An empty text or 2147483648 is refused through ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> parseFloat(const std::string& text) {
  const std::optional<float> v = platform::FloatText::parse(text);
  // Infinity and NaN may be readable as floats, but they are not accepted as values to store.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

const char* kGroupHelp =
    "usage: sniper profile COMMAND [--profile PATH]\n"
    "\n"
    "Inspects and edits the player's profile.\n"
    "\n"
    "Commands:\n"
    "  list                                   every stored value: key, kind, value\n"
    "  get KEY                                the value stored under KEY\n"
    "  set KEY VALUE [--kind int|float|text]  stores VALUE under KEY\n"
    "  reset                                  deletes every stored value\n"
    "\n"
    "Options:\n"
    "  --profile PATH  the profile file; without it $SNIPER_PROFILE, else\n"
    "                  $XDG_DATA_HOME/sniper/profile.db, else ~/.local/share/sniper/profile.db\n"
    "  --help          this text; \"sniper profile COMMAND --help\" explains one command\n"
    "\n"
    "Examples:\n"
    "  sniper profile list\n"
    "  sniper profile set cash 5000 --profile /tmp/try.db\n";

// The last return serves reset without testing for it. run reaches this only with a verb that
// passed isVerb, since printHelp picks the group text for an empty one.
const char* verbHelp(const std::string& verb) {
  if (verb == "list")
    return "usage: sniper profile list [--profile PATH]\n"
           "\n"
           "Prints every stored value, one per line, sorted by key: KEY KIND VALUE.\n"
           "\n"
           "Examples:\n"
           "  sniper profile list --profile /tmp/try.db\n";
  if (verb == "get")
    return "usage: sniper profile get KEY [--kind int|float|text] [--profile PATH]\n"
           "\n"
           "Prints the value stored under KEY. Exits with 1 when KEY is not stored.\n"
           "A key stored under several kinds prints one line per kind (KIND VALUE)\n"
           "unless --kind picks one.\n"
           "\n"
           "Examples:\n"
           "  sniper profile get cash\n";
  if (verb == "set")
    return "usage: sniper profile set KEY VALUE [--kind int|float|text] [--profile PATH]\n"
           "\n"
           "Stores VALUE under KEY. The game's own keys have a fixed kind; any other key\n"
           "needs --kind. VALUE must read as the kind: a whole number for int, a finite\n"
           "number for float, anything for text. Put \"--\" before a VALUE that starts with \"--\".\n"
           "\n"
           "Examples:\n"
           "  sniper profile set cash 5000 --profile /tmp/try.db\n";
  return "usage: sniper profile reset [--profile PATH]\n"
         "\n"
         "Deletes every stored value; the next start of the game is a first start.\n"
         "\n"
         "Examples:\n"
           "  sniper profile reset --profile /tmp/try.db\n";
}

// Looking works while a game plays the profile; changing it waits for the
// game to end, which would otherwise write its own values over the change.
std::unique_ptr<ProfileStore> openStore(const std::string& path, bool toChange, std::ostream& err) {
  std::unique_ptr<ProfileStore> store = toChange ? ProfileStore::open(path) : ProfileStore::openForReading(path);
  // Notices and unreadable values go to err, so that out carries only what the command was asked
  // for.
  if (!store->notice().empty()) err << store->notice() << "\n";
  for (const std::string& value : store->unreadableValues()) err << "sniper profile: " << value << "\n";
  return store;
}

}  // namespace

int runProfileCommand(const std::vector<std::string>& args) { return runProfileCommand(args, std::cout, std::cerr); }

int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return ProfileCommand(out, err).run(args);
}

// The order of the checks decides which message appears when several things are wrong. Each check
// also prepares the next steps: execute relies on a known verb, the right number of operands and a
// kind that is empty or valid.
int ProfileCommand::run(const std::vector<std::string>& args) {
  Request request;
  if (!parse(args, request)) return kUsage;
  // Help comes before the checks for a verb and its operands, so "get --help" works without a KEY.
  // A word that parse rejects still ends in a usage error, even beside --help.
  if (request.help) {
    printHelp(out_, request.verb);
    return kOk;
  }
  if (request.verb.empty()) return usageError("a command is needed", "");
  if (request.operands.size() != operandCount(request.verb))
    return usageError(request.operands.size() < operandCount(request.verb) ? "too few arguments" : "too many arguments",
                      request.verb);
  if (!request.kind.empty() && request.verb != "get" && request.verb != "set")
    return usageError("--kind belongs to get and set", request.verb);
  if (!request.kind.empty() && !kindNamed(request.kind))
    return usageError("--kind must be int, float or text, not " + inQuotes(request.kind), request.verb);
  // Resolving the path, querying the file and opening the store all happen inside this block, so
  // an exception from any of them is reported as status 1 instead of ending the program.
  try {
    return execute(request);
  } catch (const std::exception& e) {
    err_ << "sniper profile: " << e.what() << "\n";
    return kFailure;
  }
}

// Sorts words without judging whether they fit together. The first word that is not an option must
// be a verb and later ones become operands, so options may stand before, between or after them. On
// false the message has already been printed, and run only adds the status.
bool ProfileCommand::parse(const std::vector<std::string>& args, Request& request) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--name VALUE" or "--name=VALUE"; false when the value is missing.
    const auto optionValue = [&](const std::string& name, std::string& into) {
      // A longer word can only be the "=" form, because the callers below match either the bare
      // name or the name followed by "=". For "--kind=int" the name has 6 characters, so the value
      // starts at index 7; "--kind=" leaves nothing and counts as missing.
      if (a.size() > name.size()) {
        into = a.substr(name.size() + 1);
        return !into.empty();
      }
      if (i + 1 >= args.size()) return false;
      // Advancing i here consumes the value, which the loop would otherwise take for a verb or an
      // operand.
      into = args[++i];
      return true;
    };
    // Only "-h" and words starting with two dashes are options, so "set cash -5" passes -5 on as a
    // value. After a bare "--" everything is an operand, even a second "--".
    const bool isOption = !optionsEnded && (a == "-h" || a.rfind("--", 0) == 0);
    if (!isOption) {
      if (!request.verb.empty()) {
        request.operands.push_back(a);
      } else if (isVerb(a)) {
        request.verb = a;
      } else {
        usageError("unknown command " + inQuotes(a), "");
        return false;
      }
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      request.help = true;
    } else if (a == "--profile" || a.rfind("--profile=", 0) == 0) {
      if (!optionValue("--profile", request.profile)) {
        usageError("--profile needs a file path", request.verb);
        return false;
      }
    } else if (a == "--kind" || a.rfind("--kind=", 0) == 0) {
      if (!optionValue("--kind", request.kind)) {
        usageError("--kind needs int, float or text", request.verb);
        return false;
      }
    } else {
      usageError("unknown option " + inQuotes(a), request.verb);
      return false;
    }
  }
  return true;
}

// The verb selects which help the message points to; an empty verb points to the group's help.
int ProfileCommand::usageError(const std::string& message, const std::string& verb) {
  const std::string command = verb.empty() ? "sniper profile" : "sniper profile " + verb;
  return UsageError::report(err_, command, message, command + " --help");
}

void ProfileCommand::printHelp(std::ostream& to, const std::string& verb) const {
  to << (verb.empty() ? kGroupHelp : verbHelp(verb));
}

// ops is indexed without a size check because run has already matched the operand count to the
// verb.
int ProfileCommand::execute(const Request& request) {
  const std::string path = DataPaths::profilePath(request.profile);
  const auto& ops = request.operands;
  if (request.verb == "list") return list(path);
  if (request.verb == "get") return get(path, ops[0], request.kind);
  if (request.verb == "set") return set(path, ops[0], ops[1], request.kind);
  // Reached by elimination: a verb added to kVerbs without a branch above would delete the
  // profile.
  return reset(path);
}

int ProfileCommand::list(const std::string& path) {
  // Looking must not leave a new empty profile behind.
  if (!std::filesystem::exists(path)) {
    // A profile that does not exist yet counts as an empty list: the remark goes to err, out stays
    // empty and the status is 0.
    err_ << "sniper profile: no profile at " << path << " yet\n";
    return kOk;
  }
  const auto store = openStore(path, false, err_);
  for (const platform::ProfileEntry& e : store->list())
    out_ << e.key << " " << platform::kindName(e.kind) << " " << e.value << "\n";
  return kOk;
}

// A missing file and a missing key end the same way, in an empty found and status 1. The file is
// checked first so that asking for a key does not open a store where there is none.
int ProfileCommand::get(const std::string& path, const std::string& key, const std::string& kind) {
  std::vector<platform::ProfileEntry> found;
  if (std::filesystem::exists(path)) {
    const auto store = openStore(path, false, err_);
    // Without --kind this is nullopt and the filter below accepts each kind stored under the key.
    const auto wanted = kindNamed(kind);
    for (platform::ProfileEntry& e : store->list())
      if (e.key == key && (!wanted || e.kind == *wanted)) found.push_back(std::move(e));
  }
  if (found.empty()) {
    err_ << "sniper profile: " << inQuotes(key) << " is not stored" << (kind.empty() ? "" : " as " + kind) << "\n";
    return kFailure;
  }
  // A single match prints the bare value, ready for use in a script; the kind is added only when
  // it is needed to tell several matches apart.
  if (found.size() == 1) {
    out_ << found[0].value << "\n";
    return kOk;
  }
  for (const platform::ProfileEntry& e : found) out_ << platform::kindName(e.kind) << " " << e.value << "\n";
  return kOk;
}

// The kind and the value are settled before the store is opened, so a refused value leaves the
// profile as it was.
int ProfileCommand::set(const std::string& path, const std::string& key, const std::string& value,
                        const std::string& kind) {
  // The game's key table decides the kind. --kind may repeat it but not override it, and it is
  // required only for keys the table does not know.
  const std::optional<ValueKind> known = game::ProfileKeys::kindOf(key);
  const std::optional<ValueKind> asked = kindNamed(kind);
  if (!known && !asked)
    return usageError(inQuotes(key) + " is not a key of this game; add --kind int|float|text to store it anyway", "set");
  if (known && asked && *known != *asked)
    return usageError(inQuotes(key) + " holds " + platform::kindName(*known) + " values, not " + kind, "set");
  // At least one of the two is set here, since the first check above returned when both were
  // empty.
  const ValueKind k = known ? *known : *asked;

  // At most one of asInt and asFloat ends up set. Text leaves both empty, which is how the store
  // calls below recognise it.
  const std::optional<int> asInt = k == ValueKind::Int ? parseInt(value) : std::nullopt;
  const std::optional<float> asFloat = k == ValueKind::Float ? parseFloat(value) : std::nullopt;
  if (k == ValueKind::Int && !asInt)
    return usageError(inQuotes(value) + " is not a whole number from -2147483648 to 2147483647, as " + inQuotes(key) +
                          " needs",
                      "set");
  if (k == ValueKind::Float && !asFloat)
    return usageError(inQuotes(value) + " is not a finite number, as " + inQuotes(key) + " needs", "set");

  const auto store = openStore(path, true, err_);
  // This tests whether a number was parsed, not its value, so 0 is stored as an int like any
  // other.
  if (asInt) store->setInt(key, *asInt);
  else if (asFloat) store->setFloat(key, *asFloat);
  else store->setString(key, value);
  store->commit();
  // commit's outcome is taken from lastError, so this check has to follow it.
  if (!store->lastError().empty()) {
    err_ << "sniper profile: " << store->lastError() << "\n";
    return kFailure;
  }
  return kOk;
}

int ProfileCommand::reset(const std::string& path) {
  // With no file there is nothing to delete, and returning early avoids opening a store for
  // changes at that path.
  if (!std::filesystem::exists(path)) {
    out_ << "No profile at " << path << "; nothing to reset.\n";
    return kOk;
  }
  const auto store = openStore(path, true, err_);
  store->deleteAll();
  store->commit();
  // Success is announced only after the commit has left no error.
  if (!store->lastError().empty()) {
    err_ << "sniper profile: " << store->lastError() << "\n";
    return kFailure;
  }
  out_ << "Deleted every value in " << path << ".\n";
  return kOk;
}

}  // namespace app
