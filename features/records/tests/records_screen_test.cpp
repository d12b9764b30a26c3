/*
 * Checks the records screen on two levels, both fed from records stored in a temporary preferences
 * file. The Records tests drive RecordsScreenState directly, while the RecordsPage tests hand the
 * same kind of state to a QML scene and look at it through clicks, keys and item geometry. A test
 * stores a document first, then builds, switches or reloads the page, and then polls, because the
 * page reads its record asynchronously. The expected strings are the texts a player reads, so a
 * change of wording or rounding shows up here.
 */
#include "focus_ring.h"
#include "frame_wait.h"
#include "quick_scene.h"

#include "records/records_screen_state.h"

#include <data/local_store.h>
#include <platform/preference_store.h>
#include <platform/wait_for_task.h>

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QQmlProperty>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <vector>

// Pulls the statically linked QML plugin into the test program, so that "import Ludo.Records" in
// the scene below can be resolved. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Ludo_RecordsPlugin)

namespace ludo {
namespace {

using testing::QuickScene;

// Keeps the order of the tiles, so a comparison with a list also checks which tile comes where.
QStringList tileValues(const QVariantList& tiles) {
  QStringList values;
  for (const QVariant& tile : tiles) values << tile.toMap()["value"].toString();
  return values;
}

// Long enough for a loaded machine; a passing test never waits this long.
constexpr int kWaitMs = 10000;

// The page reads its record as a task of its own: whether its tiles come to show `values`.
::testing::AssertionResult showsTiles(const RecordsScreenState& page, const QStringList& values) {
  // qWaitFor handles events between its checks, which lets the pending read finish on this thread.
  // It returns as soon as the values match.
  if (QTest::qWaitFor([&] { return tileValues(page.tiles()) == values; }, kWaitMs))
    return ::testing::AssertionSuccess();
  // The tiles are read again here, so the message shows what they held when time ran out.
  return ::testing::AssertionFailure()
         << "the tiles show " << tileValues(page.tiles()).join(", ").toStdString();
}

// The member order matters: the preferences file lies in the folder and the store uses the
// preferences. Destruction runs backwards, so the folder goes last.
class Records : public ::testing::Test {
 protected:
  // A records document as the match controller writes it.
  void putStats(const std::string& name, int games, int wins, int kills, int deaths,
                std::int64_t longestMs, std::optional<std::int64_t> shortestMs) {
    // The values are passed by position, so games, wins, kills, deaths, longest and shortest must
    // keep the order that PlayerStats expects.
    PlayerStats stats{games, wins, kills, deaths, longestMs, shortestMs};
    Json document = Json::object();
    document["ids"] = Json::array({"m1"});
    document["stats"] = stats.toJson();
    // Waits for the write to finish, so a page created afterwards finds the document.
    waitForTask(_store->write(name, document));
  }
  // Writes raw text under the key the store uses for that name, without passing through JSON. That
  // is how a test can plant a document that does not parse.
  void putText(const std::string& name, const QString& text) {
    waitForTask(_prefs->writeString(LocalStore::key(name), text));
  }

  QTemporaryDir _folder;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_folder.filePath("preferences.ini"));
  std::shared_ptr<LocalStore> _store = std::make_shared<LocalStore>(_prefs);
};

// Nothing is awaited here: the choices have to be in place as soon as the page is constructed.
TEST_F(Records, StartsOnPersonalNormalGameAndMostKills) {
  RecordsScreenState page(_store);
  EXPECT_FALSE(page.leaderboard());
  EXPECT_EQ(page.ruleset(), "varnesian");
  EXPECT_EQ(page.metric(), "kills");
}

// Also fixes the order of the labels, on which the value lists and the tile indexes in the other
// tests rely.
TEST_F(Records, NoDocumentShowsTheEmptyRecord) {
  RecordsScreenState page(_store);
  EXPECT_TRUE(showsTiles(page, {"0", "0", "0 / 0", "—", "—", "—"}));
  QStringList labels;
  for (const QVariant& tile : page.tiles()) labels << tile.toMap()["label"].toString();
  EXPECT_EQ(labels,
            (QStringList{"Kills", "Deaths", "Wins", "Win rate", "Shortest win", "Longest game"}));
}

// The other difficulties and human counts hold numbers unlike the expected ones, so reading or
// adding in a wrong record would change the tiles. For the right one, 3 wins of 7 is 42.86%, shown
// as 43%, 95,000 ms is 1m 35s and 3,720,000 ms is 62 minutes, or 1h 2m.
TEST_F(Records, OnlyTheSingleHumanMediumRecordOfTheChosenRulesetShows) {
  putStats("stats.varnesian.medium.1", 7, 3, 11, 4, 3'720'000, 95'000);
  putStats("stats.varnesian.hard.1", 50, 50, 99, 99, 1, 1);
  putStats("stats.varnesian.easy.1", 40, 40, 98, 98, 1, 1);
  putStats("stats.varnesian.medium.2", 30, 30, 97, 97, 1, 1);
  putStats("stats.classic.medium.1", 2, 1, 5, 6, 600'000, 600'000);
  putStats("stats.classic.medium.3", 20, 20, 96, 96, 1, 1);

  RecordsScreenState page(_store);
  EXPECT_TRUE(showsTiles(page, {"11", "4", "3 / 7", "43%", "1m 35s", "1h 2m"}));

  // Changing the ruleset on a living page must start a new read; the page is not rebuilt.
  page.setRuleset("classic");
  EXPECT_TRUE(showsTiles(page, {"5", "6", "1 / 2", "50%", "10m 00s", "10m 00s"}));
}

TEST_F(Records, UnreadableRecordsShowAsEmpty) {
  // The last two entries are valid JSON with counts of the right type, so they can be turned away
  // only by comparing or limiting the values themselves.
  const QString cases[] = {
      "not json",                                 // not JSON at all
      "[1, 2]",                                   // not an object
      R"({"ids": ["a"]})",                        // no "stats"
      R"({"ids": [], "stats": {"games": "7"}})",  // a count of the wrong type
      // records no play writes: a win without its game, a game longer than any saved match
      R"({"ids": ["a"], "stats": {"games": 1, "wins": 2147483647}})",
      R"({"ids": ["a"], "stats": {"games": 1, "wins": 1, "longestMs": 9223372036854775807}})",
  };
  for (const QString& text : cases) {
    putText("stats.varnesian.medium.1", text);
    // A new page for each text, since a page reads its record when it is created.
    RecordsScreenState page(_store);
    EXPECT_TRUE(showsTiles(page, {"0", "0", "0 / 0", "—", "—", "—"})) << text.toStdString();
  }
}

// 1 of 8 is 12.5%, 3 of 8 is 37.5% and 1 of 200 is 0.5%; each goes up. Rounding halves to even
// would give 12% and 0% for the first and last. No games at all gives a dash, while no wins in 5
// games gives 0%.
TEST_F(Records, WinRateRoundsHalvesAwayFromZero) {
  const struct {
    int wins, games;
    const char* shown;
  } cases[] = {{1, 8, "13%"}, {1, 3, "33%"},  {2, 3, "67%"}, {0, 0, "—"},
               {0, 5, "0%"},  {5, 5, "100%"}, {3, 8, "38%"}, {1, 200, "1%"}};
  for (const auto& c : cases) {
    EXPECT_EQ(RecordsScreenState::winRateLabel(c.wins, c.games), QString::fromUtf8(c.shown))
        << c.wins << " of " << c.games;
  }
}

// Parts of a second are cut off, not rounded: 59,999 ms is 0m 59s and 999 ms is 0m 00s. From one
// hour on the label changes to hours and minutes, and hours are not folded into days, so
// 90,000,000 ms reads 25h 0m. A longest time of 0 and a missing shortest time both show a dash.
TEST_F(Records, DurationsOfTheShortestWinAndTheLongestGame) {
  const struct {
    std::int64_t longestMs;
    std::optional<std::int64_t> shortestMs;
    const char* shortest;
    const char* longest;
  } cases[] = {{3'720'000, 95'000, "1m 35s", "1h 2m"},
               {0, std::nullopt, "—", "—"},
               {59'999, 999, "0m 00s", "0m 59s"},
               {90'000'000, 3'600'000, "1h 0m", "25h 0m"}};
  for (const auto& c : cases) {
    const QVariantList tiles =
        RecordsScreenState::tilesFor(PlayerStats{1, 1, 0, 0, c.longestMs, c.shortestMs});
    // Tiles 4 and 5 are the shortest win and the longest game, in the label order checked above.
    EXPECT_EQ(tiles[4].toMap()["value"].toString(), QString::fromUtf8(c.shortest));
    EXPECT_EQ(tiles[5].toMap()["value"].toString(), QString::fromUtf8(c.longest));
  }
}

TEST_F(Records, BackToPersonalReadsTheRecordAgainAndKeepsTheChoices) {
  RecordsScreenState page(_store);
  page.setRuleset("classic");
  page.setLeaderboard(true);
  page.setMetric("shortestMs");
  // Written while the leaderboard is on, so the tiles can be expected to show it only if the
  // return to the personal tab reads the record again.
  putStats("stats.classic.medium.1", 4, 2, 3, 1, 120'000, 61'000);
  page.setLeaderboard(false);
  EXPECT_TRUE(showsTiles(page, {"3", "1", "2 / 4", "50%", "1m 01s", "2m 00s"}));
  EXPECT_EQ(page.ruleset(), "classic");
  EXPECT_EQ(page.metric(), "shortestMs");
}

TEST_F(Records, UnknownChoicesAreIgnored) {
  RecordsScreenState page(_store);
  page.setRuleset("chess");
  page.setMetric("luck");
  EXPECT_EQ(page.ruleset(), "varnesian");
  EXPECT_EQ(page.metric(), "kills");
}

// The page as the player sees it.
class RecordsPage : public Records {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_scene.ok()) << _scene.error().toStdString();
    // The page state is handed over after the scene is built, so the QML has to take its values
    // through bindings.
    QQmlProperty::write(_scene.find("records-screen"), "pageState", QVariant::fromValue(&_page));
    // The empty record showing up proves that the state has reached the QML and the tiles exist.
    // The frame awaited next gives clicks and positions a drawn layout to work on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileValue("Wins") == "0 / 0"; }, kWaitMs));
    ASSERT_TRUE(testing::waitForFrame(_scene.window()));
  }
  // Whether the player sees it: shown, and not faded out along the way.
  bool visible(const char* name) {
    QQuickItem* item = QuickScene::findItem(_scene.root(), QString::fromLatin1(name));
    if (!item || !item->isVisible()) return false;
    // isVisible() already accounts for hidden parents, but opacity() is each item's own value, so
    // a faded parent is found only by walking up.
    for (QQuickItem* at = item; at; at = at->parentItem())
      if (at->opacity() == 0) return false;
    return true;
  }
  QPointF placeOf(const char* name) {
    QQuickItem* item = QuickScene::findItem(_scene.root(), QString::fromLatin1(name));
    return item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
  }
  QString tileValue(const char* label) {
    QQuickItem* tile = QuickScene::findItem(_scene.root(), QStringLiteral("records-tile-") + label);
    // The search starts at the tile, because every tile names its text item "value".
    QQuickItem* value = QuickScene::findItem(tile, "value");
    return value ? QQmlProperty::read(value, "text").toString() : QString();
  }

  // Declared before the scene, so the scene is destroyed first and its items never outlive the
  // state they are bound to.
  RecordsScreenState _page{_store};
  QuickScene _scene{R"(
    import QtQuick
    import QtQuick.Controls
    import Ludo.Records
    StackView { initialItem: RecordsScreen {} })",
                    {480, 720}};
};

TEST_F(RecordsPage, LeaderboardShowsNoHeadingNoTilesAndKeepsTheRulesetDropDown) {
  EXPECT_TRUE(visible("records-heading"));
  EXPECT_TRUE(visible("records-personal-panel"));
  EXPECT_FALSE(visible("records-metric"));

  // Clicking the tab instead of calling setLeaderboard() also tests the way from the control to
  // the state.
  _scene.click(QuickScene::findItem(_scene.root(), "records-leaderboard"));
  EXPECT_TRUE(_page.leaderboard());
  EXPECT_FALSE(visible("records-heading"));
  EXPECT_FALSE(visible("records-personal-panel"));
  EXPECT_TRUE(visible("records-ruleset"));
  EXPECT_TRUE(visible("records-metric"));
  EXPECT_TRUE(visible("records-leaderboard-hint"));

  _scene.click(QuickScene::findItem(_scene.root(), "records-personal"));
  EXPECT_FALSE(_page.leaderboard());
  EXPECT_TRUE(visible("records-heading"));
}

TEST_F(RecordsPage, SwitchingTabsMovesNoControl) {
  const char* controls[] = {"records-personal", "records-leaderboard", "records-ruleset"};
  std::vector<QPointF> before;
  // Taken on the personal tab, where the page starts. The three clicks below then cover switching
  // in both directions.
  for (const char* name : controls) before.push_back(placeOf(name));
  for (const char* tab : {"records-leaderboard", "records-personal", "records-leaderboard"}) {
    _scene.click(QuickScene::findItem(_scene.root(), tab));
    for (std::size_t i = 0; i < std::size(controls); ++i)
      EXPECT_EQ(placeOf(controls[i]), before[i]) << controls[i] << " after " << tab;
  }
}

// The page stays on the personal tab, where the metric drop-down is hidden; the Tab chain has to
// pass over it, and each stop must show its focus ring.
TEST_F(RecordsPage, TheHiddenTabTakesNoKeyboardFocus) {
  for (int i = 0; i < 8; ++i) {
    _scene.key(Qt::Key_Tab);
    QQuickItem* focused = _scene.focused();
    ASSERT_TRUE(focused);
    EXPECT_NE(focused->objectName(), "records-metric");
    EXPECT_TRUE(testing::goldRingShown(focused)) << focused->objectName().toStdString();
  }
}

TEST_F(RecordsPage, TheDropDownsListTheirChoices) {
  const struct {
    const char* tab;
    const char* comboBox;
    QStringList rows;
  } cases[] = {
      {"records-personal", "records-ruleset", {"Normal game", "Safe zones"}},
      {"records-leaderboard",
       "records-metric",
       {"Most kills", "Most deaths", "Shortest win", "Longest game"}},
  };
  for (const auto& c : cases) {
    _scene.click(QuickScene::findItem(_scene.root(), c.tab));
    QQuickItem* combo = QuickScene::findItem(_scene.root(), c.comboBox);
    _scene.click(combo);
    QObject* popup = QQmlProperty::read(combo, "popup").value<QObject*>();
    // "opened" turns true only once the opening transition is over, when the rows can be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QQmlProperty::read(popup, "opened").toBool(); }));
    auto* list = QQmlProperty::read(popup, "contentItem").value<QQuickItem*>();
    // The popup's content is a list view, and the rows are children of that view's own content
    // item.
    auto* rows = QQmlProperty::read(list, "contentItem").value<QQuickItem*>();
    QList<QQuickItem*> entries = rows->childItems();
    // Child items come in stacking order, which need not be the order on screen, so they are
    // sorted from top to bottom.
    std::sort(entries.begin(), entries.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QQuickItem* entry : entries) {
      auto* text = QQmlProperty::read(entry, "contentItem").value<QObject*>();
      // Children without a content item are not rows with a text and are left out.
      if (text) texts << text->property("text").toString();
    }
    EXPECT_EQ(texts, c.rows) << c.comboBox;
    _scene.key(Qt::Key_Escape);
    // The popup has to be gone before the next case clicks, or it could take that click itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QQmlProperty::read(popup, "visible").toBool(); }));
  }
}

TEST_F(RecordsPage, TilesFollowTheChosenRuleset) {
  putStats("stats.classic.medium.1", 8, 1, 2, 3, 0, 95'000);
  // The page is still on the first ruleset, so the record just stored for the other one must not
  // show yet.
  EXPECT_EQ(tileValue("Win rate"), "—");
  _page.setRuleset("classic");
  EXPECT_TRUE(QTest::qWaitFor([&] { return tileValue("Win rate") == "13%"; }, kWaitMs))
      << tileValue("Win rate").toStdString();
  // One read fills all the tiles, so once the win rate has arrived the others are checked without
  // waiting.
  EXPECT_EQ(tileValue("Wins"), "1 / 8");
  EXPECT_EQ(tileValue("Shortest win"), "1m 35s");
  auto* ruleset = QuickScene::findItem(_scene.root(), "records-ruleset");
  EXPECT_EQ(QQmlProperty::read(ruleset, "currentText").toString(), "Safe zones");
}

// Counts stop at the largest int and times at the longest a saved match may be played: even
// those show whole, each inside its own tile.
TEST_F(RecordsPage, TheLargestCountsFitTheirTiles) {
  const int most = std::numeric_limits<int>::max();
  // One win fewer than games keeps the record possible and still gives the longest texts.
  putStats("stats.varnesian.medium.1", most, most - 1, most, most, StateLimits::maxElapsedMs,
           StateLimits::maxElapsedMs - 1);
  // The page has already read the empty record during set-up, so it must be told to read again.
  _page.reload();
  const QStringList labels{"Kills", "Deaths", "Wins", "Win rate", "Shortest win", "Longest game"};
  // The new tiles are in and laid out side by side.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (tileValue("Kills") != QString::number(most)) return false;
    std::vector<QRectF> tiles;
    for (const QString& label : labels) {
      QQuickItem* tile = QuickScene::findItem(_scene.root(), "records-tile-" + label);
      if (!tile) return false;
      const QRectF rect = tile->mapRectToScene(tile->boundingRect());
      // Overlapping tiles mean the layout is still settling, so the wait goes on. Tiles that
      // merely share an edge do not count as intersecting.
      for (const QRectF& other : tiles)
        if (other.intersects(rect)) return false;
      tiles.push_back(rect);
    }
    return true;
  }));

  std::vector<QRectF> shown;
  for (const QString& label : labels) {
    QQuickItem* tile = QuickScene::findItem(_scene.root(), "records-tile-" + label);
    QQuickItem* value = QuickScene::findItem(tile, "value");
    ASSERT_TRUE(value) << label.toStdString();
    EXPECT_EQ(QQmlProperty::read(value, "text").toString(), tileValue(label.toUtf8().constData()));
    // Checked apart from the geometry, since a shortened text would fit its tile and pass the test
    // below.
    EXPECT_FALSE(QQmlProperty::read(value, "truncated").toBool()) << label.toStdString();
    // The painted size is used because a text can paint beyond the bounds of its item.
    const QRectF painted(0, 0, QQmlProperty::read(value, "paintedWidth").toDouble(),
                         QQmlProperty::read(value, "paintedHeight").toDouble());
    const QRectF inScene = value->mapRectToScene(painted);
    EXPECT_TRUE(tile->mapRectToScene(tile->boundingRect()).contains(inScene))
        << label.toStdString() << " is " << painted.width() << " wide in a tile " << tile->width()
        << " wide";
    for (const QRectF& other : shown)
      EXPECT_FALSE(other.intersects(inScene)) << label.toStdString();
    shown.push_back(inScene);
  }
  EXPECT_EQ(tileValue("Wins"), QStringLiteral("%1 / %2").arg(most - 1).arg(most));
  // The rate is just short of 1 and rounds up to 100%. Multiplying such a count by 100 would
  // overflow an int.
  EXPECT_EQ(tileValue("Win rate"), "100%");
  EXPECT_EQ(tileValue("Longest game"), "878400h 0m");
}

}  // namespace
}  // namespace ludo
