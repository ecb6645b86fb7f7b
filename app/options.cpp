/*
 * Turns the argument strings into an Options value in one pass from left to right, or into an
 * error text and no value at the first bad argument. Values are checked as they are read, while
 * rules that join two options wait until the loop is over, so the order of the arguments does not
 * matter to them. An option held in a single field keeps its last occurrence; content roots,
 * preferences, screenshots and UI dumps add up.
 */
#include "options.h"

#include <charconv>

#include "platform/time/utc_clock.h"

namespace wisp {

namespace {
// The whole string must be a number that fits T: from_chars stops at the first character it cannot
// use, and stopping early counts as failure. "12" passes; "12x", " 12", "+12" and an empty string
// do not. "-1" passes for int but not for unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
  return "usage: wisp [--headless] [--data-dir DIR] [--frames N] [--input FILE] [--seed S] [--editor]\n"
         "            [--content DIR]... [--level PATH] [--set-pref KEY=VALUE]... [--dump-prefs]\n"
         "            [--record FILE] [--until TEXT] [--screenshot FRAME:PATH] [--check] [--network on|off]\n"
         "            [--schema] [--dump-ui FRAME]... [--utc-now yyyy-MM-ddTHH:mm:ssZ]\n"
         "            [--audio-out FILE.wav] [--log-time]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next string whatever it looks like, so "--level --check" makes "--check" the
    // level. Moving i keeps the loop from reading the value again as an option. When this returns
    // false, `error` is already filled.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--editor") o.editor = true;
    else if (a == "--schema") o.schema = true;
    else if (a == "--dump-prefs") o.dumpPrefs = true;
    else if (a == "--check") o.check = true;
    else if (a == "--log-time") o.logTime = true;
    else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      // ParseNumber accepts a minus sign for int, hence the separate test; zero is allowed.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--input") {
      if (!value(v)) return std::nullopt;
      o.input = v;
    } else if (a == "--seed") {
      unsigned s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s)) {
        error = "--seed needs a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--content") {
      if (!value(v)) return std::nullopt;
      o.contentRoots.push_back(v);
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      o.level = v;
    } else if (a == "--record") {
      if (!value(v)) return std::nullopt;
      o.record = v;
    } else if (a == "--audio-out") {
      if (!value(v)) return std::nullopt;
      o.audioOut = v;
    } else if (a == "--until") {
      if (!value(v)) return std::nullopt;
      o.until = v;
    } else if (a == "--set-pref") {
      if (!value(v)) return std::nullopt;
      // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
      // value. "=b" is refused because it has no key.
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set-pref needs KEY=VALUE, not \"" + v + "\"";
        return std::nullopt;
      }
      o.setPrefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--network") {
      if (!value(v)) return std::nullopt;
      if (v != "on" && v != "off") {
        error = "--network needs on or off, not \"" + v + "\"";
        return std::nullopt;
      }
      // Without the option the field stays empty, which keeps "not given" distinct from "off".
      o.network = v == "on";
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      // The first colon splits, so the path may hold more of them: "30:C:/a.png" gives frame 30
      // and "C:/a.png". An empty path is refused.
      const size_t colon = v.find(':');
      int frame = 0;
      if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), frame) || colon + 1 >= v.size()) {
        error = "--screenshot needs FRAME:PATH, not \"" + v + "\"";
        return std::nullopt;
      }
      o.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else if (a == "--dump-ui") {
      int frame = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, frame) || frame < 0) {
        error = "--dump-ui needs a frame number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.dumpUiFrames.push_back(frame);
    } else if (a == "--utc-now") {
      if (!value(v)) return std::nullopt;
      // A failed parse ends here, so in a returned Options an empty utcNow means the option was
      // not given.
      o.utcNow = UtcClock::ParseIso8601(v);
      if (!o.utcNow) {
        error = "--utc-now needs a UTC time such as 2026-12-25T14:05:09Z, not \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (o.check && !o.input) {
    error = "--check needs --input FILE (a recording with \"expect\")";
    return std::nullopt;
  }
  if (o.headless && !o.dataDir) {
    error = "--headless needs --data-dir DIR";
    return std::nullopt;
  }
  return o;
}

}  // namespace wisp
