// Command-line parsing of the sample host.
#include "host/options.h"

#include <charconv>
#include <stdexcept>

#include "base/ascii.h"
#include "form/call_options.h"

namespace korvel::host {

namespace {

using K = ArgumentKind;

// Option names compare as report names do: ASCII letters without regard to
// case, whatever the process locale.
Argument* find(Options& options, const std::string& name) {
  // Linear search in the export's order; the first name that matches without regard to case is
  // returned.
  for (auto& argument : options.arguments)
    if (equalsIgnoringCase(argument.name, name)) return &argument;
  return nullptr;
}

ArgumentKind kindOf(form::option_kind::Flag) { return K::Boolean; }
ArgumentKind kindOf(form::option_kind::Number) { return K::Integer; }
ArgumentKind kindOf(form::option_kind::Text) { return K::Text; }
ArgumentKind kindOf(form::option_kind::Count) { return K::Text; }
ArgumentKind kindOf(form::option_kind::Login) { return K::Text; }

}  // namespace

// One Argument per entry of the call options list, with its host default, kind and help, in the
// export's order.
Options defaultOptions() {
  Options options;
#define KORVEL_HOST_ARGUMENT(number, name, kind, box, control, hostDefault, help) \
  {#name, kindOf(form::option_kind::kind{}), hostDefault, help},
  options.arguments = {KORVEL_CALL_OPTIONS(KORVEL_HOST_ARGUMENT)};
#undef KORVEL_HOST_ARGUMENT
  return options;
}

// Unknown names throw rather than returning an empty value.
const std::string& Options::value(const std::string& name) const {
  for (const auto& argument : arguments)
    if (equalsIgnoringCase(argument.name, name)) return argument.value;
  throw std::invalid_argument("unknown option --" + name);
}

// Checks text against the argument's kind before storing it; Text arguments accept anything,
// including empty text.
void Options::set(const std::string& name, const std::string& text) {
  Argument* argument = find(*this, name);
  if (!argument) throw std::invalid_argument("unknown option --" + name);
  if (argument->kind == K::Boolean) {
    if (text != "0" && text != "1")
      throw std::invalid_argument("--" + argument->name + " takes 0 or 1, not '" + text + "'");
  } else if (argument->kind == K::Integer) {
    int number = 0;
    // Base ten, whole text only: "12a" stops at 'a' and fails the end check, "+5" is not parsed,
    // and a number beyond 32 bits gives an out-of-range error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
      throw std::invalid_argument("--" + argument->name + " takes a 32-bit whole number, not '" + text + "'");
  }
  argument->value = text;
  // Compares the stored name, so --iddoc=5 also sets the flag, because find matched it without
  // regard to case.
  if (argument->name == "IdDoc") idDocGiven = true;
}

Options parseOptions(const std::vector<std::string>& args) {
  Options options = defaultOptions();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    if (!arg.starts_with("--")) throw std::invalid_argument("unexpected argument '" + arg + "'");
    const auto equals = arg.find('=');
    // "--pdf=out.pdf" gives the name "pdf" and the value "out.pdf"; "--print" gives the name
    // "print" with no value.
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? arg.substr(equals + 1) : std::string();

    // Without '=' the next argument is the value and is consumed: "--pdf out.pdf" takes both and
    // moves i past the file name.
    auto pathValue = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw std::invalid_argument("--" + name + " needs a file name");
      return args[++i];
    };
    if (name == "library") {
      options.libraryPath = pathValue();
    } else if (name == "revision") {
      // --revision needs the '=' form; a bare --revision has an empty value and is rejected.
      if (value != "earlier" && value != "current")
        throw std::invalid_argument("--revision needs earlier or current: --revision=earlier");
      options.earlierRevision = value == "earlier";
    } else if (name == "pdf") {
      options.pdfPath = pathValue();
    } else if (name == "dump") {
      options.dumpPath = pathValue();
    } else if (name == "print") {
      // A bare --print, --print=1 or any other value turns printing on; only --print=0 turns it
      // off.
      options.print = !hasValue || value != "0";
    } else {
      // The host's own options above match only in exact case, while ShowBegRepForm arguments
      // match without regard to case.
      const Argument* argument = find(options, name);
      if (!argument) throw std::invalid_argument("unknown option --" + name);
      if (!hasValue && argument->kind != K::Boolean)
        throw std::invalid_argument("--" + argument->name + " needs a value: --" + argument->name + "=...");
      // A bare Boolean means "1"; an explicit value still goes through set's checks.
      options.set(name, hasValue ? value : "1");
    }
  }
  return options;
}

std::string usage() {
  std::string text =
      "Usage: korvel-host [options]\n"
      "Calls ShowBegRepForm of libkorvel for one warehouse document.\n\n"
      "  --library PATH   the library (default: libkorvel.so beside this program,\n"
      "                   else the installed one)\n"
      "  --revision=earlier  the library is the earlier revision (38 arguments, no\n"
      "                   Agreement); default current\n"
      "  --pdf FILE       write the previewed pages to FILE instead of opening a window\n"
      "  --dump FILE      write the prepared reports as JSON: {\"previews\":[...]}\n"
      "  --print          press Print in the preview (default printer)\n\n"
      "ShowBegRepForm arguments (Booleans alone mean 1; =0 or =1 set them):\n";
  // Defaults come from a fresh defaultOptions, so the listing shows the built-in values whatever
  // was parsed.
  for (const auto& argument : defaultOptions().arguments) {
    text += "  --" + argument.name;
    text += argument.kind == K::Boolean ? "[=0|1]" : "=VALUE";
    text += "   " + argument.help + " (default: \"" + argument.value + "\")\n";
  }
  text +=
      "\nWithout a display, or with --pdf, --dump or --print, nothing is shown: messages\n"
      "go to standard error as \"message: ...\" or \"error: ...\" lines and the exit\n"
      "status is 1 when there was any. MDBConnect.ini is read beside this program.\n";
  return text;
}

}  // namespace korvel::host
