#pragma once

// Saves killed at random moments: the file is always the old one or the new one, whole, and the
// next save works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace gandrola::testing {

// What a directory holds besides the file itself: left-over temporary files.
inline std::size_t OthersIn(const std::string& directory) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {})) - 1;
}

// The size of the temporary file that process pid left in directory, or nullopt when it left none.
inline std::optional<std::uintmax_t> TemporaryLeftBy(const std::string& directory, pid_t pid) {
  const std::string prefix = std::string(kTemporaryPrefix) + std::to_string(pid) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(prefix)) return entry.file_size();
  }
  return std::nullopt;
}

struct Outcomes {
  int old = 0;
  int fresh = 0;
  int other = 0;
  int whileWritten = 0;  // the kill came after the temporary file was made and before its rename
  int partWritten = 0;   // of those, while it held only part of the new bytes
};

// Runs save in a child process killed after a random delay, trials times over a file holding oldBytes.
inline Outcomes KillDuringSaves(const TempDir& dir, const std::string& name, const std::string& oldBytes,
                         const std::string& newBytes, const std::function<void()>& save, int trials) {
  // How long a save takes, so that the kills fall before, during and after it.
  dir.Write(name, oldBytes);
  const auto started = std::chrono::steady_clock::now();
  save();
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(42);
  std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2 + 1);
  Outcomes outcomes;
  for (int trial = 0; trial < trials; ++trial) {
    dir.Write(name, oldBytes);
    const pid_t child = fork();
    if (child == 0) {
      save();
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = dir.Read(name);
    if (now == oldBytes) {
      ++outcomes.old;
    } else if (now == newBytes) {
      ++outcomes.fresh;
    } else {
      ++outcomes.other;
    }
    // A kill while the new file is written leaves its temporary file behind, for a later save to remove.
    if (const auto size = TemporaryLeftBy(dir.Path(), child)) {
      ++outcomes.whileWritten;
      if (*size < newBytes.size()) ++outcomes.partWritten;
    }
  }
  save();  // the next save works, and removes what the killed ones left
  EXPECT_EQ(newBytes, dir.Read(name));
  EXPECT_EQ(0u, OthersIn(dir.Path()));
  return outcomes;
}

// Every kill left the old file or the new one, whole; the counts go to the output for the record.
inline void ExpectOnlyWholeFiles(const char* what, const Outcomes& outcomes, int trials) {
  EXPECT_EQ(0, outcomes.other);
  EXPECT_EQ(trials, outcomes.old + outcomes.fresh);
  // Kills that all came before or after the writing would prove nothing.
  EXPECT_GT(outcomes.whileWritten, 0);
  EXPECT_GT(outcomes.fresh, 0);
  std::cout << what << ", " << trials << " kills: old whole " << outcomes.old << ", new whole " << outcomes.fresh
            << ", other " << outcomes.other << "; while the new file was written " << outcomes.whileWritten
            << ", of them with part of it " << outcomes.partWritten << "\n";
}

}  // namespace gandrola::testing
