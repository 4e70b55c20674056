/*
 * Flattens a launch request into words (title, directory, program, then arguments) and parses such
 * words back; fewer than three words give nullopt.
 */
#include "platform/launch_plan.h"

namespace gandrola {

std::vector<std::string> OutputWindowArguments(const LaunchRequest& request) {
  std::vector<std::string> words{request.title, request.directory, request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  return words;
}

std::optional<LaunchRequest> ParseOutputWindowArguments(const std::vector<std::string>& words) {
  if (words.size() < 3) return std::nullopt;
  return LaunchRequest{words[2], {words.begin() + 3, words.end()}, words[1], words[0]};
}

}  // namespace gandrola
