#include "packing/zip_translation.h"

#include <algorithm>
#include <string_view>

namespace gandrola {
namespace {

// What a PKZIP switch letter does, and what it asks of zip.
enum class Role {
  Plain,      // the counterpart, if any, as it stands
  Level,      // the next letter picks the compression level
  KeepPaths,  // names keep their directories: no "-j"
  Scramble,   // "-s": zip asks for the password on its terminal; a password in the word is refused
  Exclude,    // the rest of the word names what to leave out
};

struct Counterpart {
  char pkzip;
  std::string_view zip;  // empty: zip needs no switch
  Role role;
};

// PKZIP 2 switches and their Info-ZIP zip 3 counterparts; a switch not here has none.
constexpr Counterpart kCounterparts[] = {
    {'a', "", Role::Plain},  // add: zip's default
    {'u', "-u", Role::Plain},          {'f', "-f", Role::Plain},     {'m', "-m", Role::Plain},
    {'d', "-d", Role::Plain},          {'r', "-r", Role::Plain},     {'o', "-o", Role::Plain},
    {'z', "-z", Role::Plain},          {'c', "-c", Role::Plain},     {'e', "", Role::Level},
    {'p', "", Role::KeepPaths},        {'P', "", Role::KeepPaths},   {'s', "-e", Role::Scramble},
    {'x', "-x", Role::Exclude},
};

struct Level {
  char pkzip;
  std::string_view zip;
};
// Store, super fast, fast, normal, maximum.
constexpr Level kLevels[] = {{'0', "-0"}, {'s', "-1"}, {'f', "-3"}, {'n', "-6"}, {'x', "-9"}};
constexpr std::string_view kNormalLevel = "-6";

std::string NoCounterpart(std::string_view word) {
  return "Nothing packed: the ZIP switch \"" + std::string(word) +
         "\" has no counterpart in Info-ZIP's zip, which packs ZIP archives on this machine. Remove it from the ZIP "
         "switches in Options or from the line.";
}

// What the line's switches have asked of zip so far.
struct ZipSwitches {
  std::vector<std::string> switches;
  std::string_view level = kNormalLevel;
  bool keepPaths = false;
  std::vector<std::string> excluded;
};

// One word of switches, "-rp" being "-r" and "-p". False, with the refusal set, when it cannot be translated.
bool TranslateSwitches(const std::string& word, ZipSwitches& zip, std::string& refusal) {
  if (word.size() == 1) {
    refusal = NoCounterpart(word);
    return false;
  }
  for (std::size_t pos = 1; pos < word.size(); ++pos) {
    const auto* counterpart = std::ranges::find(kCounterparts, word[pos], &Counterpart::pkzip);
    if (counterpart == std::end(kCounterparts)) {
      refusal = NoCounterpart("-" + std::string(1, word[pos]));
      return false;
    }
    const std::string rest = word.substr(pos + 1);
    switch (counterpart->role) {
      case Role::Plain:
        if (!counterpart->zip.empty()) zip.switches.emplace_back(counterpart->zip);
        break;
      case Role::KeepPaths: zip.keepPaths = true; break;
      case Role::Level: {
        const char wanted = rest.empty() ? '\0' : rest.front();
        const auto* found = std::ranges::find(kLevels, wanted, &Level::pkzip);
        if (found == std::end(kLevels)) {
          refusal = NoCounterpart(word.substr(0, 1) + word.substr(pos, 2));
          return false;
        }
        zip.level = found->zip;
        ++pos;
        break;
      }
      case Role::Scramble:
        if (!rest.empty()) {
          refusal =
              "Nothing packed: \"-s\" with a password in it would show the password to every user of this machine. "
              "Use \"-s\" alone: zip then asks for the password in the archiver's window.";
          return false;
        }
        zip.switches.emplace_back(counterpart->zip);
        break;
      case Role::Exclude:
        if (rest.empty()) {
          refusal = "Nothing packed: the ZIP switch \"-x\" names nothing to leave out.";
          return false;
        }
        zip.excluded.push_back(rest);
        return true;
    }
  }
  return true;
}

}  // namespace

ZipCommand TranslateToZip(const std::vector<std::string>& words) {
  ZipCommand command;
  ZipSwitches zip;
  std::string archive;
  bool haveArchive = false;
  std::vector<std::string> names;
  for (const std::string& word : words) {
    if (word.starts_with('-')) {
      if (!TranslateSwitches(word, zip, command.refusal)) return command;
    } else if (!haveArchive) {
      if (word.starts_with('@')) break;
      archive = word;
      haveArchive = true;
    } else if (word.starts_with('@')) {
      if (!command.standardInput.empty()) {
        command.refusal = "Nothing packed: the ZIP line names two list files, \"@" + command.standardInput +
                          "\" and \"" + word + "\"; Info-ZIP's zip reads one.";
        return command;
      }
      command.standardInput = word.substr(1);
    } else {
      names.push_back(word);
    }
  }
  if (!haveArchive || archive.empty()) {
    command.refusal = "Nothing packed: the ZIP line names no archive before its list file.";
    return command;
  }
  std::vector<std::string>& arguments = command.arguments;
  arguments = std::move(zip.switches);
  arguments.emplace_back(zip.level);
  if (!zip.keepPaths) arguments.emplace_back("-j");
  arguments.insert(arguments.end(), {"-nw", "-MM", archive});
  if (!command.standardInput.empty()) arguments.emplace_back("-@");
  arguments.insert(arguments.end(), names.begin(), names.end());
  // Last: zip's list of names to leave out runs to the end of the line.
  // "-x@file" reads the names from a file; a lone "@" would end the list.
  for (const std::string& name : zip.excluded) {
    if (name.starts_with('@')) {
      arguments.push_back("-x" + name);
    } else {
      arguments.insert(arguments.end(), {"-x", name});
    }
  }
  return command;
}

}  // namespace gandrola
