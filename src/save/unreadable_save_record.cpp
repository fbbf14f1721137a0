/*
 * Moves a record that cannot be parsed to a free key in the same local store, and recognises such
 * keys later by their prefix.
 */
#include "save/unreadable_save_record.h"

#include <spdlog/spdlog.h>

#include "save/save_controller_local.h"

namespace vorn::save {

std::string UnreadableSaveRecord::SetAside(SaveControllerLocal& store, const std::string& dataKey,
                                           const std::string& text, const serialization::SerializationError& error) {
  std::string asideKey = dataKey + Suffix;
  try {
    // With "a.unreadable" taken, the next names tried are "a.unreadable.2", then ".3".
    for (int n = 2; store.HasData(asideKey); ++n) asideKey = dataKey + Suffix + "." + std::to_string(n);
    // The copy is written before the original is deleted, so a throw in between leaves the text
    // under both keys, not lost.
    store.Save(asideKey, text);
    store.DeleteData(dataKey);
  } catch (const std::exception& storeError) {
    // It stays under its own key; the game goes on from the defaults all the same.
    spdlog::error("Save record '{}' cannot be read and cannot be set aside now ({}): {}", dataKey, storeError.what(),
                  error.what());
    return dataKey;
  }
  spdlog::error("Save record '{}' cannot be read and is kept aside as '{}': {}", dataKey, asideKey, error.what());
  return asideKey;
}

bool UnreadableSaveRecord::IsSetAsideCopyOf(const std::string& storedKey, const std::string& dataKey) {
  const std::string first = dataKey + Suffix;
  // The dot keeps "a.unreadableX" from matching.
  return storedKey == first || storedKey.starts_with(first + ".");
}

}  // namespace vorn::save
