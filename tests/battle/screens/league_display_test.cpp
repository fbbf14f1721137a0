/*
 * Checks the league table screen: which rows it lists and in what order, when the coming-soon
 * banner replaces the list, and where the list is scrolled to. The fixture builds one display on a
 * canvas and twenty tamers; League() assembles a division out of those tamers, a test hands it to
 * UpdateDisplay, and Rows() reads the result back from the scene objects. A frame has to pass
 * before the rows are read, because surplus rows stay in the list until the frame ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/league_division_info.h"
#include "battle/screens/league_display.h"
#include "battle/screens/opponent_preview.h"
#include "battle/tamer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/shot_path.h"
#include "support/test_world.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::LeagueDisplay;
using brimvale::Tamer;
using brimvale::TamerDisplay;
using brimvale::leagues::LeagueDivisionInfo;

class LeagueTableTest : public ::testing::Test {
 protected:
  LeagueTableTest() {
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    display = &LeagueDisplay::Build(canvas);
    // Names run one ahead of indexes, "Tamer 1" at index 0 up to "Tamer 20" at index 19. Leagues
    // hold pointers into this vector, so it must not grow after League() has been called.
    for (int i = 0; i < 20; ++i) tamers.push_back({"Tamer " + std::to_string(i + 1), {}, {}});
  }

  // Takes the first size tamers in order, so size may be at most 20; the index is not checked. The
  // third field is "M" when another league follows and empty when none does.
  LeagueDivisionInfo League(std::size_t size, bool hasNext) const {
    LeagueDivisionInfo league{"L", "Copper League", hasNext ? "M" : "", 0, "art/icons/league_1.svg", {}};
    for (std::size_t i = 0; i < size; ++i) league.Tamers.push_back(&tamers[i]);
    return league;
  }

  // "place name" of each row from the top of the list, the player's row included.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const engine::GameObject& list = display->rankingsParent->gameObject();
    for (std::size_t i = 0; i < list.childCount(); ++i) {
      // Children that carry no TamerDisplay are passed over, so only real rows are counted.
      const auto* row = list.GetChild(i)->GetComponent<TamerDisplay>();
      if (row) rows.push_back(row->rankLabel->text + " " + row->nameLabel->text);
    }
    return rows;
  }

  testing_support::TestWorld world{3};
  engine::GameObject* canvas = nullptr;
  LeagueDisplay* display = nullptr;
  std::vector<Tamer> tamers;
};

struct TableCase {
  // How many tamers stand above the player: 0 is the top, and a value equal to the number of
  // tamers is the bottom.
  int playerRanking;
  std::size_t tamers;
  bool hasNext;
  std::vector<std::string> rows;
  bool comingSoon;
};

TEST_F(LeagueTableTest, SlotsThePlayerInAtTheirPlaceAndNumbersTheTamersAroundThem) {
  const TableCase cases[] = {
      {3, 3, true, {"1 Tamer 1", "2 Tamer 2", "3 Tamer 3", "4 You"}, false},     // bottom of the table
      {1, 3, true, {"1 Tamer 1", "2 You", "3 Tamer 2", "4 Tamer 3"}, false},     // one below the top
      {2, 4, false, {"1 Tamer 1", "2 Tamer 2", "3 You", "4 Tamer 3", "5 Tamer 4"}, false},
      {0, 2, true, {"1 You", "2 Tamer 1", "3 Tamer 2"}, false},                  // top, promotion to come
      {0, 3, false, {"1 You", "2 Tamer 1", "3 Tamer 2", "4 Tamer 3"}, true},     // past the last league's top
  };
  // All cases share one display, so the table also has to grow and shrink between them, from 4
  // tamers down to 2 and up to 3 again. With ranking 1 of 3, Tamer 1 keeps place 1, the player
  // takes 2, and the other two move down to 3 and 4.
  for (const auto& c : cases) {
    const LeagueDivisionInfo league = League(c.tamers, c.hasNext);
    display->UpdateDisplay(c.playerRanking, league);
    world.StepFrame();  // surplus rows leave at the end of the frame
    const std::string where = "ranking " + std::to_string(c.playerRanking) + " of " + std::to_string(c.tamers);
    // The player's row is not among tamerDisplays, so this is one less than the number of rows.
    EXPECT_EQ(display->tamerDisplays.size(), c.tamers) << where;
    EXPECT_EQ(Rows(), c.rows) << where;
    // Banner and list exclude each other. The banner needs both ranking 0 and no next league;
    // either one alone keeps the list. Even while the list is hidden its rows are expected to be
    // filled in.
    EXPECT_EQ(display->comingSoonBanner->activeSelf(), c.comingSoon) << where;
    EXPECT_EQ(display->rankingsParent->gameObject().activeSelf(), !c.comingSoon) << where;
    EXPECT_EQ(display->currentRankLabel->text, "Copper League");
    EXPECT_EQ(display->currentRankIcon->sprite, "art/icons/league_1.svg");
  }
}

TEST_F(LeagueTableTest, AnEmptyPlaceStillTakesItsRow) {
  LeagueDivisionInfo league = League(3, true);
  // League() returns by value, so only this copy loses its second tamer. The gap must keep place
  // 2, or Tamer 3 would move up and show a wrong rank.
  league.Tamers[1] = nullptr;
  display->UpdateDisplay(3, league);
  world.StepFrame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Tamer 1", "2 -", "3 Tamer 3", "4 You"}));
}

TEST_F(LeagueTableTest, ScrollsThePlayersRowToTheMiddleButNeverPastEitherEndOfTheTable) {
  struct ScrollCase {
    std::size_t tamers;
    int playerRanking;
    const char* where;
  };
  const ScrollCase cases[] = {
      {20, 10, "mid-table"}, {20, 0, "at the top"}, {20, 20, "at the bottom"}, {9, 9, "a full league, at its bottom"}};
  for (const auto& c : cases) {
    // The first call can leave surplus rows from the case before, as when 20 tamers fall to 9.
    // After a frame they are gone, and the second call scrolls a table of the final length.
    display->UpdateDisplay(c.playerRanking, League(c.tamers, true));
    world.StepFrame();
    display->UpdateDisplay(c.playerRanking, League(c.tamers, true));
    const engine::ui::Rect view =
        display->rankingsParent->gameObject().parent()->GetComponent<engine::ui::RectTransform>()->GetCanvasRect();
    const engine::ui::Rect player =
        display->playerDisplay->gameObject().GetComponent<engine::ui::RectTransform>()->GetCanvasRect();
    const engine::ui::Rect table = display->rankingsParent->GetCanvasRect();
    const bool longerThanView = table.height > view.height;
    // With the player's row added, 21 rows must overflow the view and 10 must fit in it.
    EXPECT_EQ(longerThanView, c.tamers == 20) << c.where;
    // Half a unit of slack absorbs rounding in the layout sums.
    EXPECT_GE(player.y, view.y - 0.5f) << c.where << ": the player's row is in view";
    EXPECT_LE(player.y + player.height, view.y + view.height + 0.5f) << c.where;
    // Canvas y grows upwards, so y + height is a top edge. A table that fits, or a player at the
    // top, leaves nothing to scroll and the two top edges meet.
    if (!longerThanView || c.playerRanking == 0) {
      EXPECT_NEAR(table.y + table.height, view.y + view.height, 0.5f) << c.where << ": the table starts at the top";
    } else if (c.playerRanking == 20) {
      EXPECT_NEAR(table.y, view.y, 0.5f) << c.where << ": the last row ends at the bottom";
    } else {
      EXPECT_NEAR(player.y + player.height * 0.5f, view.y + view.height * 0.5f, 0.5f) << c.where << ": centred";
    }
  }
}

// The table drawn offscreen for a person to look at; BRIMVALE_LEAGUE_SHOTS keeps it in a folder.
TEST_F(LeagueTableTest, Screenshot) {
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  const LeagueDivisionInfo league = League(6, true);
  display->gameObject().GetComponent<brimvale::UIWindow>()->Show();
  display->UpdateDisplay(3, league);
  world.StepFrames(40);
  renderer->RenderFrame();
  // Only the saving of the picture is checked; its looks are not compared with anything.
  EXPECT_TRUE(renderer->SaveScreenshot(testing_support::ShotPath("BRIMVALE_LEAGUE_SHOTS", world.dataDir(), "league_table").string()));
}

}  // namespace
