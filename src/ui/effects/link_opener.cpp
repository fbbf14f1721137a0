/*
 * Checks a link's scheme, then starts the opener as a child process and waits for it on a detached
 * thread. Success means that the process started, not that a page was shown.
 */
#include "ui/effects/link_opener.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace brimvale {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  // The size test comes first because std::equal reads as many characters of text as prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values, which a plain char can hold.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

bool LinkOpener::IsWebLink(const std::string& link) {
  return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

bool LinkOpener::Open(const std::string& link) {
  if (!IsWebLink(link)) {
    spdlog::warn("Refused to open a link that is not an http or https address: {}", link);
    return false;
  }
  // argv needs writable strings, so both are copied.
  std::string program = program_;
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so that value and not errno goes to strerror.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    spdlog::warn("Could not start {} to open {}: {}", program_, link, std::strerror(error));
    return false;
  }
  // The opener returns at once; reap it off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace brimvale
