#pragma once

#include <string>

namespace brimvale {

// Hands a web link to the desktop's opener (xdg-open): started directly, with the link as
// its one argument, never through a shell, so nothing in the link is run as a command.
class LinkOpener {
 public:
  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  virtual ~LinkOpener() = default;

  // Only http and https links are opened.
  static bool IsWebLink(const std::string& link);
  // False when the link is refused or the opener could not be started.
  virtual bool Open(const std::string& link);

  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

}  // namespace brimvale
