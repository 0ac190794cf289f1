/*
 * Turns one JSON node with a "repeat" into a vector of finished nodes, working on JSON alone and
 * keeping no state between calls. The plan is read and checked in full before any copy is made,
 * and it holds pointers into the node's own "repeat", so the node must outlive the expansion. Each
 * copy starts from the node as written, has its listed and stepped values changed in place, and
 * gets its number filled into texts last. Errors leave through the caller's `fail`, which must
 * throw, since the code after a failed check relies on that check.
 */
#include "platform/scene/RepeatExpansion.h"

namespace platform {

using nlohmann::json;

namespace {
constexpr int kMaxCopies = 1000;

// Whole numbers stay whole, so an integer field can step.
json moved(const json& base, const json& amount, int times) {
  // Each copy is computed from the written value, not from the copy before, so rounding does not
  // pile up along a row. Base 1 and amount 2 at times 3 give the integer 7; amount 0.5 at times 2
  // gives 2.0, and a fractional amount makes the result floating even at times 0.
  if (base.is_number_integer() && amount.is_number_integer())
    return base.get<long long>() + times * amount.get<long long>();
  return base.get<double>() + times * amount.get<double>();
}

bool isNumberList(const json& j) {
  // An empty list is no number list, so it can neither step nor pass as a vector.
  if (!j.is_array() || j.empty()) return false;
  for (const json& x : j)
    if (!x.is_number()) return false;
  return true;
}

// A copy's value may stand in for the written one when it is the same kind:
// a number for a number, a vector or colour of as many numbers, a list for a
// list, a text for a text; a slip such as a colour of three numbers is refused
// here, where the repeat can still be named.
bool sameKind(const json& written, const json& value) {
  // The library gives integers and floats different types, so comparing types alone would refuse
  // 1.5 in place of 1.
  if (written.is_number()) return value.is_number();
  if (isNumberList(written)) return isNumberList(value) && value.size() == written.size();
  return written.type() == value.type();
}

std::string kindOf(const json& j) {
  if (j.is_number()) return "a number";
  if (j.is_array()) return isNumberList(j) ? "a list of " + std::to_string(j.size()) + " numbers" : "a list";
  if (j.is_string()) return "a text";
  if (j.is_boolean()) return "true or false";
  if (j.is_object()) return "an object";
  return "null";
}
}  // namespace

std::vector<json> RepeatExpansion::expand(const json& node, const Fail& fail) {
  // The caller must have seen that "repeat" is there: the const operator[] does not insert a
  // missing key.
  const Plan plan = readPlan(node["repeat"], fail);
  const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  // Trying two numbers finds the placeholder in every accepted form, padded or not. A missing name
  // counts as empty, gives the same text twice and is refused.
  if (substituteText(name, plan.as, 1) == substituteText(name, plan.as, 2))
    fail("repeat: the name must hold {" + plan.as + "}, so that the copies' paths differ");
  std::vector<json> copies;
  copies.reserve(static_cast<size_t>(plan.count));
  for (int k = 0; k < plan.count; ++k) {
    json copy = node;
    copy.erase("repeat");
    // With 5 columns, copy 7 is at column 2, row 1; a step of [2, 0, 0] and a rowStep of [0, 0, 3]
    // then move it by [4, 0, 3].
    const int column = plan.columns > 0 ? k % plan.columns : k;
    const int row = plan.columns > 0 ? k / plan.columns : 0;
    if (plan.each) applyEach(copy, *plan.each, k, fail);
    if (plan.step) applySteps(copy, *plan.step, column, fail);
    // A key may stand in both step and rowStep: this call starts from the value the column step
    // has already moved, so the two add up.
    if (plan.rowStep) applySteps(copy, *plan.rowStep, row, fail);
    // Must come last: the keys of step and each are looked up as written, and this call renames
    // keys that hold the placeholder. It also fills placeholders in texts that came from "each".
    substitute(copy, plan.as, plan.from + k);
    copies.push_back(std::move(copy));
  }
  return copies;
}

RepeatExpansion::Plan RepeatExpansion::readPlan(const json& repeat, const Fail& fail) {
  if (!repeat.is_object()) fail("repeat: expected {\"count\": N, ...}");
  Plan plan;
  // Checking every type first lets the reads below convert without a type error of the library,
  // which would not name the key.
  for (const auto& [key, value] : repeat.items()) {
    if (key == "count" || key == "from" || key == "columns") {
      if (!value.is_number_integer()) fail("repeat." + key + ": expected an integer");
    } else if (key == "as") {
      if (!value.is_string() || value.get<std::string>().empty()) fail("repeat.as: expected a name");
    } else if (key == "step" || key == "rowStep") {
      if (!value.is_object()) fail("repeat." + key + ": expected {key: amount}");
    } else if (key == "each") {
      if (!value.is_object()) fail("repeat.each: expected {key: [a value for each copy]}");
    } else {
      fail("repeat: unknown key \"" + key + "\"");
    }
  }
  if (!repeat.contains("count")) fail("repeat.count: missing");
  plan.count = repeat["count"].get<int>();
  if (plan.count < 1 || plan.count > kMaxCopies)
    fail("repeat.count: expected 1 to " + std::to_string(kMaxCopies));
  if (repeat.contains("from")) plan.from = repeat["from"].get<int>();
  if (repeat.contains("columns")) {
    plan.columns = repeat["columns"].get<int>();
    // Zero stands for "no columns" in the plan, so it cannot be accepted as a written value.
    if (plan.columns < 1) fail("repeat.columns: expected at least 1");
  }
  if (repeat.contains("as")) plan.as = repeat["as"].get<std::string>();
  if (repeat.contains("step")) plan.step = &repeat["step"];
  if (repeat.contains("rowStep")) plan.rowStep = &repeat["rowStep"];
  if (plan.rowStep && plan.columns == 0) fail("repeat.rowStep: needs \"columns\"");
  if (repeat.contains("each")) plan.each = &repeat["each"];
  // Needs count, step and rowStep, so it runs once they are set.
  if (plan.each) checkEach(plan, fail);
  return plan;
}

void RepeatExpansion::checkEach(const Plan& plan, const Fail& fail) {
  const std::string count = std::to_string(plan.count);
  for (const auto& [key, values] : plan.each->items()) {
    const std::string at = "repeat.each.\"" + key + "\"";
    if (!values.is_array()) fail(at + ": expected a list of " + count + " values, one for each copy");
    // This is what keeps the index k in applyEach within the list.
    if (values.size() != static_cast<size_t>(plan.count))
      fail(at + ": " + std::to_string(values.size()) + " values for " + count + " copies");
    for (const json* steps : {plan.step, plan.rowStep})
      if (steps && steps->contains(key)) fail(at + ": the key also steps; give it one or the other");
  }
}

// Goes through the whole subtree, children included, so a repeat nested inside needs a different
// "as"; with the same one its placeholders would already hold the outer number. Numbers in the
// JSON stay untouched, and a text "{i}" becomes the text "3", not a number.
void RepeatExpansion::substitute(json& j, const std::string& as, int number) {
  if (j.is_string()) {
    j = substituteText(j.get<std::string>(), as, number);
  } else if (j.is_array()) {
    for (json& x : j) substitute(x, as, number);
  } else if (j.is_object()) {
    // A key cannot be changed in place, so the object is built anew under the substituted keys.
    json renamed = json::object();
    for (auto& [key, value] : j.items()) {
      substitute(value, as, number);
      renamed[substituteText(key, as, number)] = std::move(value);
    }
    j = std::move(renamed);
  }
}

std::string RepeatExpansion::substituteText(const std::string& text, const std::string& as, int number) {
  // "{i}" or "{i:W}" (zero-padded to W digits); any other brace stays.
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    if (open == std::string::npos) break;
    const size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const std::string inner = text.substr(open + 1, close - open - 1);
    std::string digits = std::to_string(number);
    bool match = inner == as;
    // The length test comes first and makes the index and back() valid. The width is a single
    // digit from 1 to 9: for "i", "i:2" fits and "i:12" does not.
    if (!match && inner.size() == as.size() + 2 && inner.compare(0, as.size(), as) == 0 && inner[as.size()] == ':' &&
        inner.back() >= '1' && inner.back() <= '9') {
      const size_t width = static_cast<size_t>(inner.back() - '0');
      // Width 2 turns 7 into "07"; a number already longer than the width is kept whole.
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      match = true;
    }
    out += text.substr(at, open - at);
    out += match ? digits : text.substr(open, close - open + 1);
    at = close + 1;
  }
  // When the text ends with a brace pair, `at` equals its size and the tail is empty.
  return out + text.substr(std::min(at, text.size()));
}

void RepeatExpansion::applyEach(json& copy, const json& each, int k, const Fail& fail) {
  for (const auto& [key, values] : each.items()) {
    json* value = steppedValue(copy, key);
    if (!value) fail("repeat.each.\"" + key + "\": the key is not written on the object, so nothing says where it goes");
    const json& mine = values[static_cast<size_t>(k)];
    if (!sameKind(*value, mine))
      fail("repeat.each.\"" + key + "\"[" + std::to_string(k) + "]: expected " + kindOf(*value) +
           " like the value written on the object, found " + kindOf(mine));
    *value = mine;
  }
}

void RepeatExpansion::applySteps(json& copy, const json& steps, int times, const Fail& fail) {
  for (const auto& [key, amount] : steps.items()) {
    // Looked up even when times is 0, so a key that is not written fails at the first copy.
    json* value = steppedValue(copy, key);
    if (!value) fail("repeat: \"" + key + "\" is not written on the object, so it cannot step");
    if (amount.is_number() && value->is_number()) {
      *value = moved(*value, amount, times);
    } else if (isNumberList(amount) && isNumberList(*value) && amount.size() == value->size()) {
      for (size_t n = 0; n < amount.size(); ++n) (*value)[n] = moved((*value)[n], amount[n], times);
    } else {
      fail("repeat: the step of \"" + key + "\" must match its value (a number or a list of as many numbers)");
    }
  }
}

// Returns a pointer into the copy for the caller to write through, or null when the value is not
// written; nothing is inserted.
json* RepeatExpansion::steppedValue(json& copy, const std::string& key) {
  if (key == "position" || key == "rotation" || key == "scale")
    return copy.contains(key) ? &copy[key] : nullptr;
  // The last dot splits the key, so the owner may be a path: "Door/Shape.color" gives "Door/Shape"
  // and "color".
  const size_t dot = key.rfind('.');
  if (dot == std::string::npos || dot == 0) return nullptr;
  const std::string owner = key.substr(0, dot);
  const std::string field = key.substr(dot + 1);
  // "set" is searched before "components", so a field written in both is changed in "set" only.
  if (copy.contains("set") && copy["set"].is_object() && copy["set"].contains(owner)) {
    json& fields = copy["set"][owner];
    if (fields.is_object() && fields.contains(field)) return &fields[field];
  }
  if (copy.contains("components") && copy["components"].is_array())
    for (json& c : copy["components"])
      if (c.is_object() && c.value("type", "") == owner && c.contains(field)) return &c[field];
  return nullptr;
}

}  // namespace platform
