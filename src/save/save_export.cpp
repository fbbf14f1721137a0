/*
 * Converts the stored records to and from one JSON text, and reads or writes that text as a file.
 * Export asks each registered handler for its record. Import works in two phases: it first checks
 * the envelope and every record without touching the store, then replaces the stored records in
 * one batch. Text and file handling are separate, so a caller joins them, for example by passing
 * the result of ReadFile to Import.
 */
#include "save/save_export.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data_directory.h"
#include "save/save_data_export_options.h"
#include "save/save_manager.h"

namespace vorn::save {

namespace {

using nlohmann::json;

// The most a pasted text may hold; a save is a few tens of kilobytes.
constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

SaveExport::ImportResult Refuse(const std::string& why) {
  spdlog::warn("Save import refused: {}", why);
  return {false, "This save cannot be read (" + why + "). Nothing was changed."};
}

// The pointer is borrowed from SaveManager's list, and null means that no handler owns the key.
ISaveHandler* HandlerFor(const std::string& key) {
  for (const auto& handler : SaveManager::SaveHandlers())
    if (handler->DataKey() == key) return handler.get();
  return nullptr;
}

}  // namespace

std::string SaveExport::ExportText() {
  json records = json::object();
  for (const auto& handler : SaveManager::SaveHandlers()) {
    std::string text;
    // A handler that yields no text is left out of the export, and importing that export then
    // deletes the key on the receiving device.
    if (handler->TryGetSerializedDataFromSave(text, SaveDataExportOptions{})) records[handler->DataKey()] = text;
  }
  return json{{"format", Format}, {"formatVersion", FormatVersion}, {"records", records}}.dump(1);
}

SaveExport::ImportResult SaveExport::Import(const std::string& text) {
  if (text.size() > kMaxTextBytes) return Refuse("the text is too long");
  // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
  // line turns into a refusal.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Refuse("it is not a Brimvale save");
  if (parsed.value("format", std::string()) != Format) return Refuse("it is not a Brimvale save");
  if (!parsed.contains("formatVersion") || parsed["formatVersion"] != FormatVersion)
    return Refuse("it was written by another version of the game");
  const auto found = parsed.find("records");
  if (found == parsed.end() || !found->is_object() || found->empty()) return Refuse("it holds no records");

  // Records gather here until all have passed, so a bad last record is refused before the first
  // deletion.
  std::map<std::string, std::string> records;
  for (const auto& [key, value] : found->items()) {
    ISaveHandler* handler = HandlerFor(key);
    if (!handler) return Refuse("unknown record \"" + key + "\"");
    if (!value.is_string()) return Refuse("record \"" + key + "\" is not a text");
    std::string error;
    if (!handler->CanReadSerializedData(value.get<std::string>(), error)) {
      spdlog::warn("Save import: record {} does not read: {}", key, error);
      return Refuse("record \"" + key + "\" is damaged");
    }
    records[key] = value.get<std::string>();
  }

  auto* local = SaveManager::SaveControllerLocal();
  if (!local) return Refuse("there is no save store");
  try {
    // An exception before Commit destroys the batch, which rolls back before the catch block runs.
    // If a batch was already open, this one joins it and leaves the rollback to its owner.
    LocalSaveBatch batch(*local);
    // Deletion must come first; after the writes it would remove the records just imported.
    for (const auto& handler : SaveManager::SaveHandlers()) local->DeleteData(handler->DataKey());
    for (const auto& [key, record] : records) local->Save(key, record);
    batch.Commit();
  } catch (const std::exception& error) {
    spdlog::error("Save import could not be stored: {}", error.what());
    return {false, "The save could not be stored. Nothing was changed."};
  }
  spdlog::info("Save imported: {} records", records.size());
  return {true, "Save imported."};
}

std::filesystem::path SaveExport::FilePath() { return platform::DataDirectory::Get() / FileName; }

bool SaveExport::WriteFile(const std::string& text, std::string& error) {
  const auto path = FilePath();
  // The text goes to a neighbouring file first, so a write that fails halfway leaves an earlier
  // export intact.
  const auto partial = std::filesystem::path(path.string() + ".partial");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a full disk may show only once it is flushed; the stream is tested
    // after that. The enclosing block then closes the file before the rename, which Windows may
    // refuse for an open file.
    out.flush();
    if (!out) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(partial, path, code);
  if (code) {
    error = "cannot write " + path.string() + ": " + code.message();
    return false;
  }
  return true;
}

std::optional<std::string> SaveExport::ReadFile() {
  std::ifstream in(FilePath(), std::ios::binary);
  // Null means the file could not be opened; an empty file gives an empty text instead.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vorn::save
