/*
 * Fills and builds two small displays: a card for one creature and a table row for one tamer. In
 * both, Build creates the child images and labels and stores references to them, and the filling
 * method then writes into whichever of these are set, so it can be called again to show something
 * else.
 */
#include "battle/screens/opponent_preview.h"

#include "battle/tamer.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/creature_model.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

void OpponentPreview::Setup(const BasicCreatureInfo& c) {
  const ProgressionData* progression = ProgressionData::Instance();
  // Without progression data the level cannot be worked out, so the whole card is left as it was.
  if (!progression) return;
  const int id = c.ID();
  if (model) {
    // The last three digits of the id choose the picture and the thousands mark the power: 7 and
    // 1007 share picture 7, but only 1007 shows the power mark. The level lookup below takes the
    // full id.
    model->sprite = CreatureModel::SpritePath(id % 1000);
    model->stylesheet = CreatureModel::Palette(c.Type);
  }
  if (typeImage) typeImage->sprite = DragonHelper::GetBasicIconForElement(c.Type);
  // Levels are stored from 0, hence the 1 added for display.
  if (levelLabel) levelLabel->text = std::to_string(progression->GetLevelFromID(id, c.Type) + 1);
  if (powerMark) powerMark->gameObject().SetActive(id >= 1000);
}

OpponentPreview& OpponentPreview::Build(engine::GameObject* parent, const char* name, glm::vec2 size, glm::vec2 position) {
  engine::GameObject* card = UiLook::MakeChild(parent, name);
  UiLook::AddRect(card, size, position);
  auto& back = card->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/card.svg";
  auto& preview = card->AddComponent<OpponentPreview>();
  // Sizes and offsets are fractions of the card's size, so the card keeps its proportions at any
  // size.
  preview.powerMark = &UiLook::AddImage(card, "Power", "art/effects/crown.svg", size * 0.34f, {0.0f, size.y * 0.36f});
  preview.model = &UiLook::AddImage(card, "Model", CreatureModel::SpritePath(0), size * 0.78f, {0.0f, size.y * 0.04f});
  preview.model->preserveAspect = true;
  preview.typeImage = &UiLook::AddImage(card, "Type", "art/icons/element_Grass.svg", size * 0.3f,
                                        {-size.x * 0.32f, -size.y * 0.32f});
  preview.levelLabel = &UiLook::AddLabel(card, "Level", "1", size.y * 0.26f, size * 0.5f,
                                         {size.x * 0.26f, -size.y * 0.3f}, UiLook::kFrameLine, true);
  return preview;
}

void TamerDisplay::UpdateUI(int rank, const Tamer& tamer) {
  if (rankLabel) rankLabel->text = std::to_string(rank);
  if (nameLabel) nameLabel->text = tamer.Name;
  for (std::size_t j = 0; j < elementIcons.size(); ++j) {
    if (!elementIcons[j]) continue;
    const bool shown = j < tamer.Dragons.size();
    // Rows are reused for other tamers, so icons beyond a shorter line-up must be hidden again.
    // Dragons beyond the number of icons are not shown.
    elementIcons[j]->gameObject().SetActive(shown);
    if (shown) elementIcons[j]->sprite = DragonHelper::GetBasicIconForElement(tamer.Dragons[j].Type);
  }
}

TamerDisplay& TamerDisplay::Build(engine::GameObject* parent, const char* name, glm::vec2 position, float width) {
  engine::GameObject* row = UiLook::MakeChild(parent, name);
  UiLook::AddRect(row, {width, 96.0f}, position);
  auto& back = row->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/card.svg";
  auto& display = row->AddComponent<TamerDisplay>();
  display.rankLabel = &UiLook::AddLabel(row, "Rank", "", 44.0f, {110.0f, 80.0f}, {-width * 0.5f + 60.0f, 0.0f},
                                        UiLook::kFrameLine, true);
  // At a width of 760 the name spans -240 to 160 from the centre. The rank ends at -265 and the
  // first element icon begins at 162, so widening the name would run it into the icons.
  display.nameLabel = &UiLook::AddLabel(row, "Name", "", 36.0f, {width - 360.0f, 80.0f}, {-40.0f, 0.0f});
  display.nameLabel->alignment = engine::ui::TextAnchor::MiddleLeft;
  for (int j = 0; j < 3; ++j)
    display.elementIcons.emplace_back(&UiLook::AddImage(row, "Element" + std::to_string(j), "art/icons/element_Grass.svg",
                                                        {56.0f, 56.0f}, {width * 0.5f - 190.0f + 62.0f * j, 0.0f}));
  return display;
}

}  // namespace brimvale
