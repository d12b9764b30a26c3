/*
 * Checks the name rules at three levels: the state object alone, the validator alone, and the real
 * QML page driven by clicks and keys. The first fixture gives each test a store in its own
 * temporary folder and counts the runs of the done callback; the page fixture adds a scene and
 * ties its own state to the page. Tests of the state wait for the save task itself, while page
 * tests poll for the result, since the page starts the save without handing out its task.
 */
#include "quick_scene.h"

#include "auth/name_validator.h"
#include "auth/onboarding_state.h"

#include <platform/preference_store.h>
#include <platform/wait_for_task.h>

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QQmlProperty>
#include <QTemporaryDir>

// A statically linked QML plugin has to be imported by name, or the scene's "import Ludo.Auth"
// finds no module.
Q_IMPORT_QML_PLUGIN(Ludo_AuthPlugin)

namespace ludo {
namespace {

using testing::QuickScene;

const QString kRule = QString::fromUtf8(OnboardingState::kNameRule);

void type(QWindow& window, const QString& text) {
  // toLatin1() gives 0 for a character outside Latin-1, so `text` has to stay within that set.
  for (QChar c : text) QTest::keyClick(&window, c.toLatin1());
}

class Onboarding : public ::testing::Test {
 protected:
  std::unique_ptr<OnboardingState> makeState(std::shared_ptr<PreferenceStore> prefs) {
    // The state is already on the name step, and its callback holds the fixture's `this`, so it
    // must not outlive the test.
    auto state = std::make_unique<OnboardingState>(std::move(prefs));
    state->setOnDone([this] { ++_done; });
    state->previewOfflinePlay();
    return state;
  }
  std::optional<QString> storedName() const { return _prefs->readString("profile.name"); }

  // Declared before the store, whose path is built from it, and so also removed after the store is
  // gone.
  QTemporaryDir _folder;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_folder.filePath("preferences.ini"));
  int _done = 0;
};

TEST_F(Onboarding, StartsOnTheIntroductionAndMovesOnlyForward) {
  OnboardingState state(_prefs);
  EXPECT_EQ(state.step(), 0);
  EXPECT_FALSE(state.busy());
  EXPECT_TRUE(state.error().isEmpty());
  EXPECT_TRUE(state.name().isEmpty());
  state.previewOfflinePlay();
  EXPECT_EQ(state.step(), 2);
}

TEST_F(Onboarding, SavesTheTrimmedNameThenRunsOnDone) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"  Al  ", "Al"},
               {"Jo", "Jo"},
               {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},  // 24 exactly
               {"\tMaria Luisa\n", "Maria Luisa"}};
  // The tab and line break of the last case first become spaces in setName(); save() then trims
  // them away. All cases write to the same store, so each must replace the name before it.
  for (const auto& c : cases) {
    _done = 0;
    auto state = makeState(_prefs);
    state->setName(QString::fromUtf8(c.typed));
    waitForTask(state->save());
    EXPECT_EQ(storedName(), QString::fromUtf8(c.stored)) << c.typed;
    EXPECT_EQ(_done, 1) << c.typed;
    EXPECT_TRUE(state->error().isEmpty());
    EXPECT_TRUE(state->busy());  // the page is about to close
  }
}

TEST_F(Onboarding, RefusesNamesOutsideTwoToTwentyFourCodeUnits) {
  // 24 characters outside the basic multilingual plane: the field takes them, the rule does not.
  QString wide;
  for (int i = 0; i < 24; ++i) wide += QString::fromUtf8("😀");
  // The fifth case has only 14 characters but 26 code units: 12 emoji of two units each and two
  // letters. "  B  " is long enough as typed and fails because one letter is left after trimming.
  const QString cases[] = {"",
                           "   ",
                           "A",
                           "  B  ",
                           QString::fromUtf8("😀") + "x" + "x" + QString::fromUtf8("😀").repeated(11),
                           wide};
  for (const QString& typed : cases) {
    _done = 0;
    auto state = makeState(_prefs);
    state->setName(typed);
    waitForTask(state->save());
    EXPECT_EQ(state->error(), kRule) << typed.toStdString();
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(_done, 0);
    // The store is shared by all cases, so this also shows that no earlier case wrote anything.
    EXPECT_FALSE(storedName().has_value()) << typed.toStdString();
    EXPECT_EQ(state->name(), typed);  // the field keeps its text
  }
}

TEST_F(Onboarding, TheFieldStopsAtTwentyFourUserPerceivedCharacters) {
  OnboardingState state(_prefs);
  state.setName(QString(30, QLatin1Char('a')));
  EXPECT_EQ(state.name(), QString(24, QLatin1Char('a')));
  EXPECT_EQ(state.nameLength(), 24);

  // An accented letter written as a letter plus a combining mark is one character.
  const QString accented = QString::fromUtf8("e\u0301");
  // Each letter takes two code units, so the cut falls after 48 units and never parts a letter
  // from its accent.
  state.setName(accented.repeated(25));
  EXPECT_EQ(state.nameLength(), 24);
  EXPECT_EQ(state.name(), accented.repeated(24));

  const QString smile = QString::fromUtf8("😀");
  state.setName(smile.repeated(3));
  EXPECT_EQ(state.nameLength(), 3);
  // Each emoji is a surrogate pair: three characters, six code units.
  EXPECT_EQ(state.name().size(), 6);
}

TEST(NameField, RefusesInputPastTheLimitAndDropsControlCharacters) {
  const QString full(24, QLatin1Char('a'));
  // The last two values of an Invalid row are placeholders that the loop skips. In the last row
  // four line breaks shrink to one space, which still leaves 20 + 1 + 4 = 25 characters, one too
  // many. The row that starts with a control keeps its space, because no space stands before it.
  const struct {
    QString input;
    int pos;
    QValidator::State state;
    QString kept;
    int keptPos;
  } cases[] = {
      {"Ada", 3, QValidator::Acceptable, "Ada", 3},
      {full, 24, QValidator::Acceptable, full, 24},
      // One more, typed anywhere: refused, so the field keeps its text and its caret.
      {full + "b", 25, QValidator::Invalid, {}, 0},
      {"aaaaab" + full.mid(5), 6, QValidator::Invalid, {}, 0},
      // Pasted lines keep their words apart with one space; a tab alike.
      {"Line one\nLine two\tTabbed", 24, QValidator::Acceptable, "Line one Line two Tabbed", 24},
      {"Ann\r\nBo", 7, QValidator::Acceptable, "Ann Bo", 6},
      {"Ann \nBo", 2, QValidator::Acceptable, "Ann Bo", 2},
      {QString::fromUtf8("Zo\u2028e"), 4, QValidator::Acceptable, "Zo e", 4},
      {"\x07"
       "Bell",
       5, QValidator::Acceptable, " Bell", 5},
      // Wide characters count as one each here; saving counts UTF-16 code units.
      {QString::fromUtf8("😀").repeated(24), 48, QValidator::Acceptable,
       QString::fromUtf8("😀").repeated(24), 48},
      {QString(20, QLatin1Char('a')) + "\n\n\n\nbcde", 28, QValidator::Invalid, {}, 0},
  };
  NameValidator validator;
  for (const auto& c : cases) {
    // validate() edits both arguments in place, so it gets copies and the row stays intact for the
    // messages.
    QString input = c.input;
    int pos = c.pos;
    EXPECT_EQ(validator.validate(input, pos), c.state) << c.input.toStdString();
    if (c.state == QValidator::Invalid) continue;
    EXPECT_EQ(input, c.kept) << c.input.toStdString();
    EXPECT_EQ(pos, c.keptPos) << c.input.toStdString();
  }
}

TEST_F(Onboarding, ANameNeverKeepsControlCharacters) {
  auto state = makeState(_prefs);
  // Set directly, without the field's validator, so the state has to clean the text itself. The
  // cleaned name is exactly 24 long and therefore also passes the rule on saving.
  state->setName("Line one\nLine two\tTabbed");
  EXPECT_EQ(state->name(), "Line one Line two Tabbed");
  waitForTask(state->save());
  EXPECT_EQ(storedName(), "Line one Line two Tabbed");
}

TEST_F(Onboarding, AFailedWriteShowsItsTextAndEnablesTheButtonAgain) {
  // The store's folder is a plain file, so nothing can be written below it.
  QFile blocker(_folder.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto broken = std::make_shared<PreferenceStore>(_folder.filePath("blocker/preferences.ini"));
  auto state = makeState(broken);
  state->setName("Robin");
  waitForTask(state->save());
  EXPECT_FALSE(state->busy());
  EXPECT_FALSE(state->error().isEmpty());
  // The line shows the text of the store's exception, not the length rule.
  EXPECT_NE(state->error(), kRule);
  EXPECT_EQ(_done, 0);

  // The next attempt clears the line before it writes.
  state->setName("R");
  // "R" is refused before any write is tried, so the rule takes the place of the write error.
  waitForTask(state->save());
  EXPECT_EQ(state->error(), kRule);
}

TEST_F(Onboarding, APageNoLongerShownIsNotClosedAgain) {
  auto state = makeState(_prefs);
  // Stands for a page the player has left: the write still goes through, but the callback is held
  // back.
  state->setShownCheck([] { return false; });
  state->setName("Robin");
  waitForTask(state->save());
  EXPECT_EQ(storedName(), "Robin");
  EXPECT_EQ(_done, 0);
}

// The page as the player sees it.
class OnboardingPage : public Onboarding {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_scene.ok()) << _scene.error().toStdString();
    _state.setOnDone([this] { ++_done; });
    QQmlProperty::write(_scene.find("onboarding"), "pageState", QVariant::fromValue(&_state));
    // The page reports itself to the state through setPage(), so this wait proves that the two are
    // connected before a test begins.
    ASSERT_TRUE(waitUntil([&] { return _state.page() == _scene.find("onboarding"); }));
  }
  // Long enough for a loaded machine; a passing test never waits this long.
  template <class Condition>
  [[nodiscard]] static bool waitUntil(Condition condition) {
    // Events are processed between the checks, which lets bindings and the pending save go on.
    // False means that the time ran out.
    return QTest::qWaitFor(condition, 10000);
  }
  QQuickItem* item(const char* name) {
    return QuickScene::findItem(_scene.root(), QString::fromLatin1(name));
  }
  QString text(const char* name) { return QQmlProperty::read(item(name), "text").toString(); }

  // Declared before the scene so that it is destroyed after it: the page holds a plain pointer to
  // this state.
  OnboardingState _state{_prefs};
  QuickScene _scene{R"(
    import QtQuick
    import QtQuick.Controls
    import Ludo.Auth
    StackView { initialItem: Onboarding {} })",
                    {480, 800}};
};

TEST_F(OnboardingPage, IntroductionThenNameEntryWithCounterAndErrorLine) {
  EXPECT_EQ(text("onboarding-title"), "Create your player account");
  // The field and the error line exist from the start and are only hidden, so item() can find them
  // on the introduction too.
  EXPECT_FALSE(item("onboarding-name")->isVisible());
  EXPECT_FALSE(item("onboarding-error")->isVisible());

  _scene.click(item("onboarding-action"));
  EXPECT_EQ(_state.step(), 2);
  EXPECT_EQ(text("onboarding-title"), "Your player name");
  ASSERT_TRUE(item("onboarding-name")->isVisible());
  EXPECT_EQ(text("onboarding-action"), QString::fromUtf8("Let’s play"));

  // Key events sent to the window go to the item with active focus, so the field needs it before
  // typing.
  item("onboarding-name")->forceActiveFocus();
  type(_scene.window(), "Z");
  EXPECT_TRUE(waitUntil([&] { return _state.name() == "Z"; }));
  // Repeats the awaited condition so that a timeout also prints the name that was found.
  EXPECT_EQ(_state.name(), "Z");
  EXPECT_EQ(text("onboarding-counter"), "1/24");

  // One letter is below the minimum, and save() refuses it before its first wait, so the error can
  // be checked without polling.
  _scene.click(item("onboarding-action"));
  EXPECT_TRUE(item("onboarding-error")->isVisible());
  EXPECT_EQ(text("onboarding-error"), kRule);
  EXPECT_EQ(_done, 0);

  // Focus is set again after the click on the button. The "Z" is still in the field, so the two
  // letters complete "Zoe".
  item("onboarding-name")->forceActiveFocus();
  type(_scene.window(), "oe");
  QTest::keyClick(&_scene.window(), Qt::Key_Return);
  // The write finishes later, through the event loop, and the callback runs only after it.
  EXPECT_TRUE(waitUntil([&] { return _done == 1; }));
  EXPECT_EQ(storedName(), "Zoe");
  EXPECT_EQ(_done, 1);
  // A successful save leaves busy set, which the page shows as a disabled button with this text.
  EXPECT_EQ(text("onboarding-action"), QString::fromUtf8("Saving…"));
  EXPECT_FALSE(item("onboarding-action")->isEnabled());
}

TEST_F(OnboardingPage, TypingStopsAtTwentyFourCharacters) {
  _scene.click(item("onboarding-action"));
  item("onboarding-name")->forceActiveFocus();
  // Two keys more than fit; both must be refused.
  type(_scene.window(), QString(26, QLatin1Char('k')));
  EXPECT_TRUE(waitUntil([&] { return text("onboarding-counter") == "24/24"; }));
  EXPECT_EQ(text("onboarding-name"), QString(24, QLatin1Char('k')));
  EXPECT_EQ(text("onboarding-counter"), "24/24");
}

TEST_F(OnboardingPage, AFullFieldRefusesMoreInputAndKeepsTheCaret) {
  _scene.click(item("onboarding-action"));
  QQuickItem* field = item("onboarding-name");
  field->forceActiveFocus();
  const QString name = "abcdefghijklmnopqrstuvwx";
  type(_scene.window(), name);
  QTest::keyClick(&_scene.window(), Qt::Key_Home);
  // Puts the caret between "e" and "f", so that the extra input lands inside the name and not at
  // its end.
  for (int i = 0; i < 5; ++i) QTest::keyClick(&_scene.window(), Qt::Key_Right);
  ASSERT_EQ(field->property("cursorPosition").toInt(), 5);

  for (char c : {'Z', 'Z'}) QTest::keyClick(&_scene.window(), c);
  // Cutting the text afterwards would not do: a "Z" would go in after "e" and push out the final
  // "x". The validator's refusal leaves both the text and the caret alone.
  EXPECT_EQ(text("onboarding-name"), name);
  EXPECT_EQ(field->property("cursorPosition").toInt(), 5);
  EXPECT_EQ(_state.name(), name);

  // Taking one out makes room for one, where the caret stands.
  QTest::keyClick(&_scene.window(), Qt::Key_Backspace);
  QTest::keyClick(&_scene.window(), 'Z');
  // Backspace takes the "e" and moves the caret to 4, leaving 23 characters; the "Z" goes in there
  // and the caret returns to 5.
  EXPECT_EQ(text("onboarding-name"), "abcdZfghijklmnopqrstuvwx");
  EXPECT_EQ(field->property("cursorPosition").toInt(), 5);
  EXPECT_EQ(_state.name(), "abcdZfghijklmnopqrstuvwx");
}

TEST_F(OnboardingPage, APastedLineBreakOrTabNeverReachesTheName) {
  _scene.click(item("onboarding-action"));
  QQuickItem* field = item("onboarding-name");
  field->forceActiveFocus();
  type(_scene.window(), "Al");
  // Inserts the whole text in one step, as a paste does, without touching the system clipboard.
  QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 2), Q_ARG(QString, "\nBo\tCy"));
  // Waits for any text beyond "Al" instead of the expected name, so a wrong result reaches the
  // comparisons below and is printed.
  EXPECT_TRUE(
      waitUntil([&] { return _state.name().startsWith("Al") && _state.name().size() > 2; }));
  EXPECT_EQ(text("onboarding-name"), "Al Bo Cy");
  EXPECT_EQ(_state.name(), "Al Bo Cy");
}

TEST_F(OnboardingPage, TellsTheStateWhichPageShowsIt) {
  EXPECT_EQ(_state.page(), _scene.find("onboarding"));
}

}  // namespace
}  // namespace ludo
