#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorn::save {

// The whole save as one text a player can keep or move: every stored record in its own text,
// handed over as the framework exports records (authoritative, so it stands as it is on
// whichever device reads it back).
class SaveExport {
 public:
  static constexpr const char* Format = "BrimvaleSave";
  static constexpr int FormatVersion = 1;
  static constexpr const char* FileName = "brimvale-save.txt";

  struct ImportResult {
    bool imported = false;
    std::string message;  // for the player: what was done, or why nothing was
  };

  // The records as stored now; save first to take in the running game.
  static std::string ExportText();
  // Every record of the text must read as its record, or nothing stored changes. Records the
  // text does not hold are removed, so they start from their defaults.
  static ImportResult Import(const std::string& text);

  // The export file in the data folder.
  static std::filesystem::path FilePath();
  // False, with the reason in `error`, when the file cannot be written.
  static bool WriteFile(const std::string& text, std::string& error);
  static std::optional<std::string> ReadFile();
};

}  // namespace vorn::save
