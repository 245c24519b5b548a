/*
 * Converts the entries of a save to JSON and back, and parses JSON text from outside with a limit
 * on its nesting. ParseOutsideJson is the first step for such text, and its result goes to
 * EntriesFromJson, which tests the shape, type and range of each key and gathers the problems
 * instead of stopping at the first. FloatJson writes the non-finite floats as the same three texts
 * that the reader accepts. Whether the values make sense to the game is left to the caller.
 */
#include "app/SaveJson.h"

#include <cmath>
#include <limits>

#include "engine/NumberFormat.h"

namespace app {
namespace {

using Entry = platform::KeyValueStore::Entry;
using Type = platform::KeyValueStore::Type;

// Both limits are compared with std::string::size(), so they count bytes: a letter outside ASCII
// takes two or more.
constexpr size_t kMaxKey = 200;
constexpr size_t kMaxText = size_t{1} << 20;

// The library writes a NaN or an infinity as null, which would lose which one it was, so these
// become texts.
nlohmann::ordered_json FloatJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // The float's shortest text, so that 1.9 reads as 1.9 and not as its double widening.
  return engine::ParseDouble(engine::ToText(f)).value_or(f);
}

// Returns an empty string for an acceptable name. Bytes of 0x80 and above pass, so UTF-8 names are
// allowed.
std::string KeyProblem(const std::string& key) {
  if (key.empty()) return "a key without a name";
  if (key.size() > kMaxKey) return "a key name longer than 200 characters";
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f) return "a key name with a control character";
  return {};
}

// A key's name as a problem line shows it.
std::string Named(const std::string& key) {
  // Cut to 60 bytes and stripped of control characters, because it is also called for names that
  // KeyProblem has just refused.
  std::string shown = key.substr(0, 60);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return key.size() > 60 ? shown + "..." : shown;
}

}  // namespace

// Keeps the order of `entries`, so the output is sorted only if they are.
nlohmann::ordered_json EntriesToJson(const std::vector<Entry>& entries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Entry& e : entries) {
    nlohmann::ordered_json v;
    switch (e.type) {
      case Type::Int:
        v["type"] = "int";
        v["value"] = e.intValue;
        break;
      case Type::Float:
        v["type"] = "float";
        v["value"] = FloatJson(e.floatValue);
        break;
      case Type::Text:
        v["type"] = "text";
        v["value"] = e.textValue;
        break;
    }
    out[e.key] = std::move(v);
  }
  return out;
}

// The returned list leaves out the keys that failed, so a caller that needs the complete set must
// see that `problems` gained nothing.
std::vector<Entry> EntriesFromJson(const nlohmann::json& json, std::vector<std::string>& problems) {
  if (!json.is_object()) {
    problems.push_back("the keys are not a JSON object");
    return {};
  }
  std::vector<Entry> entries;
  for (const auto& [key, v] : json.items()) {
    if (std::string why = KeyProblem(key); !why.empty()) {
      problems.push_back(Named(key) + ": " + why);
      continue;
    }
    std::string name = Named(key);
    // Size 2 with both names present means exactly these two members, so an extra or misspelt one
    // is refused. The indexing below needs this too: operator[] on a const object requires that
    // the key exists.
    if (!v.is_object() || v.size() != 2 || !v.contains("type") || !v.contains("value")) {
      problems.push_back(name + ": not an object of \"type\" and \"value\"");
      continue;
    }
    const auto& type = v["type"];
    const auto& value = v["value"];
    Entry e;
    e.key = key;
    // Comparing JSON with a string is simply false when `type` is a number or null, so such a key
    // ends in the last branch without a throw.
    if (type == "int") {
      e.type = Type::Int;
      // Goes by how the number is written: 3 is whole, while 3.0 is a floating-point number to the
      // parser and is refused.
      bool whole = value.is_number_integer() || value.is_number_unsigned();
      if (!whole) {
        problems.push_back(name + ": an int that is not a whole number");
        continue;
      }
      // The parser stores non-negative numbers as unsigned. Read as int64_t, 18446744073709551615
      // would become -1 and pass, so that case is compared unsigned. 2147483647 fits and
      // 2147483648 does not.
      bool fits = value.is_number_unsigned()
                      ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                      : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                            value.get<int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) {
        problems.push_back(name + ": an int beyond 32 bits");
        continue;
      }
      e.intValue = static_cast<int>(value.get<int64_t>());
    } else if (type == "float") {
      e.type = Type::Float;
      if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s == "NaN")
          e.floatValue = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity" || s == "-Infinity")
          e.floatValue = (s[0] == '-' ? -1 : 1) * std::numeric_limits<float>::infinity();
        else {
          problems.push_back(name + ": a float that is not a number");
          continue;
        }
      } else if (value.is_number()) {
        double d = value.get<double>();
        // Has to come before the cast, since converting a double beyond the float range is
        // undefined: 1e39 is refused here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
          problems.push_back(name + ": a float beyond the float range");
          continue;
        }
        e.floatValue = static_cast<float>(d);
      } else {
        problems.push_back(name + ": a float that is not a number");
        continue;
      }
    } else if (type == "text") {
      e.type = Type::Text;
      if (!value.is_string()) {
        problems.push_back(name + ": a text that is not a JSON string");
        continue;
      }
      // Looks at the size through a reference, so an oversized text is refused before it is
      // copied.
      if (value.get_ref<const std::string&>().size() > kMaxText) {
        problems.push_back(name + ": a text longer than 1 MiB");
        continue;
      }
      e.textValue = value.get<std::string>();
    } else {
      problems.push_back(name + ": the type is not \"int\", \"float\" or \"text\"");
      continue;
    }
    // Reached only when no check above hit `continue`, so a half-filled entry is never added.
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string& problem,
                                               int maxDepth) {
  // Counted before parsing: a parser need never see a thousand brackets deep.
  int depth = 0;
  // Brackets inside strings do not count, and `escaped` keeps the quote in \" from ending the
  // string. {"a": [1]} reaches depth 2, and so does {"a": ["[["]}.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        problem = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
      }
    }
    // May go below zero for text that closes more than it opens; the parser stops at the first
    // such bracket, so the count being too low after it does no harm.
    if (c == ']' || c == '}') --depth;
  }
  // The last argument turns exceptions off, so bad text gives a discarded value, tested next.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    problem = "it is not JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace app
