/*
 * Tells the caller of an import whether the running game changed.
 */
#pragma once

namespace vorn::save {

enum class ImportSaveDataComparisonResult { NoActionRequired = 0, GameStateHasChanged = 1 };

}  // namespace vorn::save
