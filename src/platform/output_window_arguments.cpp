/*
 * Flattens a launch request into the companion's words, with the standard input's name third,
 * parses them back, and joins relative paths to the request's directory.
 */
#include "platform/output_window_arguments.h"

namespace gandrola {

std::vector<std::string> OutputWindowArguments(const LaunchRequest& request) {
  std::vector<std::string> words{request.title, request.directory, request.standardInput, request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  return words;
}

std::string InDirectory(const std::string& directory, const std::string& path) {
  // "/tmp/in" from "/home/u" stays "/tmp/in", while "in" becomes "/home/u/in".
  return path.starts_with('/') ? path : directory + "/" + path;
}

std::string StandardInputPath(const LaunchRequest& request) {
  return InDirectory(request.directory, request.standardInput);
}

std::optional<LaunchRequest> ParseOutputWindowArguments(const std::vector<std::string>& words) {
  // The program is the fourth word, so fewer than four words leave nothing to run.
  if (words.size() < 4) return std::nullopt;
  return LaunchRequest{words[3], {words.begin() + 4, words.end()}, words[1], words[0], words[2]};
}

}  // namespace gandrola
