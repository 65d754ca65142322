/*
 * Reads and prints numbers independently of the process locale, and makes type names readable for
 * logs. Both parsers trim the text, require the number to use up all of it, and write the output
 * only on success. ShortestDouble tests its candidates by reading them back through ParseDecimal.
 */
#include "platform/serial/Record.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <locale>
#include <memory>
#include <sstream>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace sl {

std::string ReadableTypeName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  // Drop namespaces and enclosing scopes, keep template arguments intact.
  std::size_t cut = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // Only a "::" outside angle brackets moves the cut, so "sl::Box<sl::Item>" becomes
    // "Box<sl::Item>".
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

bool ParseInteger(std::string_view text, std::int64_t& out) {
  text = TrimSpace(text);
  // from_chars takes a leading minus but no plus, so "+7" needs its sign removed.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Values beyond 64 bits set ec; "12a" parses as 12 but leaves end short of the text's end. Both
  // are refused.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseDecimal(std::string_view text, double& out) {
  text = TrimSpace(text);
  if (text.empty()) return false;
  // A classic-locale stream reads "2.5" the same in every locale.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail()) return false;
  // Peeking raises the end-of-file flag if nothing is left: "2.5" passes, "2.5x" does not.
  in.peek();
  if (!in.eof()) return false;  // trailing characters
  out = v;
  return true;
}

double ShortestDouble(float value) {
  if (value != value || value == std::numeric_limits<float>::infinity() ||
      value == -std::numeric_limits<float>::infinity()) {
    return static_cast<double>(value);
  }
  // Nine significant digits are enough to identify any float. 0.1f succeeds at precision 1; 0.25f
  // prints as "0.2" there, fails the comparison, and succeeds at 2.
  for (int precision = 1; precision <= 9; ++precision) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.precision(precision);
    os << value;
    double back = 0;
    // Near the largest float a short decimal can lie beyond it; such a text
    // would not read back, so take a longer one.
    if (ParseDecimal(os.str(), back) && FitsIn<float>(back) && static_cast<float>(back) == value) return back;
  }
  return static_cast<double>(value);
}

}  // namespace sl
