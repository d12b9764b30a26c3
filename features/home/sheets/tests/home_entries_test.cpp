#include "focus_ring.h"
#include "frame_wait.h"
#include "screen_fixture.h"

#include "home/home_screen_state.h"

#include <platform/wait_for_task.h>

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QPointer>
#include <QQmlProperty>

Q_IMPORT_QML_PLUGIN(Ludo_Home_SheetsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_AuthPlugin)

namespace ludo {
namespace {

using testing::QuickScene;
using testing::ScreenFixture;

const QString kStartupError =
    "Account services could not start. Check your connection and restart.";

struct Home : ScreenFixture {
  explicit Home(const QString& startupError = {}, QSize size = {1080, 800})
      : ScreenFixture("HomeScreen { app: scene.app }", size, startupError) {}
  // A sheet or dialog still open goes with its page; its opener then finishes here, not in the
  // next test or never.
  ~Home() {
    closeScene();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  HomeScreenState* state() const {
    return find("home-screen")->property("homeState").value<HomeScreenState*>();
  }
  // Sheets and dialogs belong to the page they were opened from; a licence page to its sheet.
  QObject* popup(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    for (QObject* from :
         {static_cast<QObject*>(rootItem()), static_cast<QObject*>(window().contentItem())}) {
      if (QObject* found = from->findChild<QObject*>(wanted)) return found;
    }
    return nullptr;
  }
  bool popupOpen(const char* name) const {
    QObject* found = popup(name);
    return found && found->property("opened").toBool();
  }
  // Searches the popup's visual tree, which also reaches the delegates of its lists.
  QQuickItem* inPopup(const char* popupName, const char* name) const {
    QObject* found = popup(popupName);
    auto* content = found ? found->property("contentItem").value<QQuickItem*>() : nullptr;
    return QuickScene::findItem(content, QString::fromLatin1(name));
  }
  QString topPage() const { return nav->currentPage()->objectName(); }
  // Until the page stack's transition has ended: it takes no taps before.
  void waitForPages() {
    // A push or pop queued by a click starts in the next turns of the event loop.
    QCoreApplication::processEvents();
    const bool settled =
        QTest::qWaitFor([this] { return !find("page-stack")->property("busy").toBool(); }, 5000);
    EXPECT_TRUE(settled) << "the page stack kept moving";
  }
  // Until the popup has finished opening, and is laid out where its entries take taps; or until
  // it has closed.
  [[nodiscard]] bool waitOpen(const char* name) {
    return QTest::qWaitFor([&] { return popupOpen(name); }, kWaitMs) &&
           testing::waitForFrame(window());
  }
  [[nodiscard]] bool waitClosed(const char* name) {
    return QTest::qWaitFor([&] { return !popupOpen(name); }, kWaitMs);
  }
  [[nodiscard]] bool waitDepth(int depth) {
    return QTest::qWaitFor([&] { return nav->depth() == depth; }, kWaitMs);
  }
  template <class Condition>
  [[nodiscard]] static bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, kWaitMs);
  }
  // Long enough for a loaded machine; a passing test never waits this long.
  static constexpr int kWaitMs = 10000;
};

TEST(HomeEntries, RegisterClosesTheSheetBeforeTheRegistrationPageOpens) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));

  bool sheetShownWhenPushed = true;
  QObject::connect(home.nav, &Navigator::depthChanged, [&] {
    if (home.nav->depth() == 2) sheetShownWhenPushed = home.popupOpen("profile-sheet");
  });
  home.click(home.inPopup("profile-sheet", "profile-register"));
  ASSERT_TRUE(home.waitDepth(2));
  EXPECT_EQ(home.topPage(), "onboarding");
  EXPECT_FALSE(sheetShownWhenPushed);
  EXPECT_FALSE(home.popupOpen("profile-sheet"));
}

TEST(HomeEntries, RegisterWithTheStartUpErrorOnlyShowsTheError) {
  Home home(kStartupError);
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  home.click(home.inPopup("profile-sheet", "profile-register"));
  EXPECT_TRUE(home.waitUntil([&] { return home.snackBarText() == kStartupError; }));
  EXPECT_TRUE(home.waitClosed("profile-sheet"));
  EXPECT_EQ(home.nav->depth(), 1);
}

TEST(HomeEntries, ASavedNameClosesTheRegistrationAndShowsOnTheHomeScreen) {
  Home home;
  ASSERT_TRUE(home.open());
  home.state()->openRegister();
  home.waitForPages();
  ASSERT_EQ(home.topPage(), "onboarding");
  QQuickItem* page = home.nav->currentPage();
  home.click(home.find("onboarding-action", page));
  QQuickItem* field = nullptr;
  ASSERT_TRUE(home.waitUntil([&] {
    field = home.find("onboarding-name", page);
    return field && field->isVisible();
  }));
  field->forceActiveFocus();
  for (char c : QByteArray("  Ada  ")) QTest::keyClick(&home.window(), c);
  QTest::keyClick(&home.window(), Qt::Key_Return);
  EXPECT_TRUE(home.waitDepth(1));
  EXPECT_EQ(home.prefs->readString("profile.name"), "Ada");
  EXPECT_TRUE(home.waitUntil([&] {
    return home.find("home-name")->property("text").toString() == "Ada";
  })) << home.find("home-name")->property("text").toString().toStdString();
}

TEST(HomeEntries, BackToTheGameMenuStoresNothing) {
  Home home;
  ASSERT_TRUE(home.open());
  home.state()->openRegister();
  home.waitForPages();
  home.click(home.find("onboarding-back", home.nav->currentPage()));
  home.waitForPages();
  EXPECT_EQ(home.nav->depth(), 1);
  EXPECT_FALSE(home.prefs->readString("profile.name").has_value());
}

TEST(HomeEntries, SwitchesOfTheSheetAndTheQuickSettingsAgree) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  auto* reduce =
      QuickScene::findItem(home.inPopup("profile-sheet", "profile-reduceMotion"), "switch");
  ASSERT_TRUE(reduce);
  EXPECT_FALSE(reduce->property("checked").toBool());
  home.click(reduce);
  EXPECT_TRUE(home.waitUntil([&] { return home.prefs->readBool("reduceMotion") == true; }));
  // The rows are drawn again from the store.
  reduce = QuickScene::findItem(home.inPopup("profile-sheet", "profile-reduceMotion"), "switch");
  EXPECT_TRUE(reduce->property("checked").toBool());
  QMetaObject::invokeMethod(home.popup("profile-sheet"), "close");
  ASSERT_TRUE(home.waitClosed("profile-sheet"));

  home.state()->openQuickSettings();
  ASSERT_TRUE(home.waitOpen("play-settings-dialog"));
  auto* quick = QuickScene::findItem(
      home.inPopup("play-settings-dialog", "play-settings-reduceMotion"), "switch");
  ASSERT_TRUE(quick);
  EXPECT_TRUE(quick->property("checked").toBool());
  home.click(quick);
  EXPECT_TRUE(home.waitUntil([&] { return home.prefs->readBool("reduceMotion") == false; }));

  // "Profile & more" closes the quick settings and opens the sheet, which shows the new value.
  home.click(home.inPopup("play-settings-dialog", "play-settings-more"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  EXPECT_FALSE(home.popupOpen("play-settings-dialog"));
  reduce = QuickScene::findItem(home.inPopup("profile-sheet", "profile-reduceMotion"), "switch");
  EXPECT_FALSE(reduce->property("checked").toBool());
}

TEST(HomeEntries, AToggledSheetSwitchKeepsTheKeyboardFocus) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  auto* sound = QuickScene::findItem(home.inPopup("profile-sheet", "profile-sound"), "switch");
  ASSERT_TRUE(sound);
  sound->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(sound->hasActiveFocus());

  QTest::keyClick(&home.window(), Qt::Key_Space);
  EXPECT_TRUE(home.waitUntil([&] { return home.prefs->readBool("sound") == false; }));
  // The same switch, not a rebuilt one, shows the new value and still holds the focus, so a
  // second Space turns the sound back on instead of landing elsewhere.
  EXPECT_EQ(QuickScene::findItem(home.inPopup("profile-sheet", "profile-sound"), "switch"), sound);
  EXPECT_FALSE(sound->property("checked").toBool());
  EXPECT_TRUE(sound->hasActiveFocus());
  QTest::keyClick(&home.window(), Qt::Key_Space);
  EXPECT_TRUE(home.waitUntil([&] { return home.prefs->readBool("sound") == true; }));
  EXPECT_TRUE(sound->property("checked").toBool());
}

TEST(HomeEntries, PrivacyShowsItsMessageOnTheOpenSheet) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  home.click(home.inPopup("profile-sheet", "profile-privacy"));
  QQuickItem* messages = home.inPopup("profile-sheet", "profile-sheet-messages");
  ASSERT_TRUE(messages);
  EXPECT_TRUE(home.waitUntil([&] { return messages->property("showing").toBool(); }));
  EXPECT_EQ(messages->property("message").toString(),
            "Privacy policy URL is not configured in this development build.");
  EXPECT_TRUE(home.popupOpen("profile-sheet"));
}

TEST(HomeEntries, TheOtherEntriesDoNothingAndTheLicencesOpenOverTheSheet) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  home.click(home.inPopup("profile-sheet", "profile-ad-choices"));
  home.click(home.inPopup("profile-sheet", "profile-support"));
  // Proves that nothing happens: a reaction to a tap starts within the turns of the event loop
  // that follow it, so a short bounded wait sees one.
  EXPECT_FALSE(QTest::qWaitFor(
      [&] { return !home.popupOpen("profile-sheet") || home.nav->depth() != 1; }, 100));

  home.click(home.inPopup("profile-sheet", "profile-licenses"));
  EXPECT_TRUE(home.waitOpen("license-page"));
  EXPECT_TRUE(home.popupOpen("profile-sheet"));
  QTest::keyClick(&home.window(), Qt::Key_Escape);
  EXPECT_TRUE(home.waitClosed("license-page"));
  EXPECT_TRUE(home.popupOpen("profile-sheet"));
}

TEST(HomeEntries, RecordsPageOpensOnPersonalAndClosesWithBack) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-records-button"));
  home.waitForPages();
  ASSERT_EQ(home.topPage(), "records-screen");
  EXPECT_TRUE(home.find("records-heading", home.nav->currentPage())->isVisible());
  QQuickItem* back = home.find("page-shell-back", home.nav->currentPage());
  home.click(back);
  home.waitForPages();
  EXPECT_EQ(home.nav->depth(), 1);
}

TEST(HomeEntries, CustomizeEquipsPearlAndTheRulesOpenOnTheFirstPage) {
  Home home;
  ASSERT_TRUE(home.open());
  home.click(home.find("home-customize-button"));
  ASSERT_TRUE(home.waitOpen("customize-sheet"));
  EXPECT_FALSE(home.inPopup("customize-sheet", "customize-check")->isVisible());
  // What the button draws, with its "&" shown once.
  auto* unlockText = home.inPopup("customize-sheet", "customize-unlock")
                         ->property("contentItem")
                         .value<QQuickItem*>();
  ASSERT_TRUE(unlockText);
  EXPECT_EQ(unlockText->property("text").toString(), "Watch & unlock Aurora");
  home.click(home.inPopup("customize-sheet", "customize-pearl"));
  QQuickItem* status = home.inPopup("customize-sheet", "customize-status");
  EXPECT_TRUE(home.waitUntil([&] {
    return status->property("text").toString() == "Pearl equipped.";
  })) << status->property("text").toString().toStdString();
  EXPECT_EQ(home.prefs->readString("skin"), "pearl");
  QTest::keyClick(&home.window(), Qt::Key_Escape);
  EXPECT_TRUE(home.waitClosed("customize-sheet"));

  home.click(home.find("home-rules-button"));
  ASSERT_TRUE(home.waitOpen("rules-dialog"));
  EXPECT_EQ(home.inPopup("rules-dialog", "rules-counter")->property("text").toString(), "1 / 5");
}

TEST(HomeEntries, TheKeyboardReachesEveryEntryOfTheSheet) {
  Home home;
  ASSERT_TRUE(home.open());
  home.state()->openProfile();
  ASSERT_TRUE(home.waitOpen("profile-sheet"));
  QStringList reached;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(&home.window(), Qt::Key_Tab);
    QQuickItem* focused = home.window().activeFocusItem();
    reached << (focused ? focused->objectName() : QString());
  }
  for (const char* name : {"profile-register", "profile-privacy", "profile-ad-choices",
                           "profile-support", "profile-licenses"}) {
    EXPECT_TRUE(reached.contains(name)) << name;
  }
}

// The second click of a double click lands on the dimmed page around the sheet or dialog it
// opened: it must not close it again. Once settled, a tap outside still closes it.
TEST(HomeEntries, ADoubleClickOpensASheetOrDialogForGood) {
  const struct {
    const char* button;
    const char* popup;
  } cases[] = {{"home-profile", "profile-sheet"},
               {"home-rules-button", "rules-dialog"},
               {"home-customize-button", "customize-sheet"}};
  for (const auto& c : cases) {
    Home home;
    ASSERT_TRUE(home.open());
    home.doubleTap(home.find(c.button));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.popupOpen(c.popup); })) << c.popup;
    QObject* popup = home.popup(c.popup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("settled").toBool(); })) << c.popup;
    EXPECT_TRUE(home.popupOpen(c.popup)) << c.popup;

    QTest::mouseClick(&home.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home.popupOpen(c.popup); })) << c.popup;
  }
}

// On a short window the profile sheet scrolls; Tab must bring every entry it reaches into sight.
TEST(HomeEntries, TabScrollsTheProfileSheetToTheFocusedEntry) {
  Home home({}, {360, 480});
  ASSERT_TRUE(home.open());
  home.click(home.find("home-profile"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return home.popupOpen("profile-sheet"); }));
  QQuickItem* scroller = home.inPopup("profile-sheet", "bottom-sheet-scroller");
  ASSERT_TRUE(scroller);
  ASSERT_TRUE(scroller->property("interactive").toBool()) << "the sheet fits: nothing to test";

  QStringList reached;
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(&home.window(), Qt::Key_Tab);
    QQuickItem* focused = home.window().activeFocusItem();
    ASSERT_TRUE(focused);
    if (!scroller->isAncestorOf(focused)) continue;
    reached << focused->objectName();
    const QRectF seen = scroller->mapRectFromItem(focused, focused->boundingRect());
    EXPECT_GE(seen.top(), 0) << focused->objectName().toStdString();
    EXPECT_LE(seen.bottom(), scroller->height()) << focused->objectName().toStdString();
    EXPECT_TRUE(testing::goldRingShown(focused)) << focused->objectName().toStdString();
  }
  EXPECT_TRUE(reached.contains("profile-licenses")) << reached.join(", ").toStdString();
  EXPECT_TRUE(reached.contains("profile-register")) << reached.join(", ").toStdString();
}

// Leafing through the rules keeps the dialog's size, so the chevrons stay under the pointer.
TEST(HomeEntries, TheRulesChevronsStayPutWhileLeafing) {
  for (QSize size : {QSize(1080, 800), QSize(360, 480)}) {
    Home home({}, size);
    ASSERT_TRUE(home.open());
    home.click(home.find("home-rules-button"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.popupOpen("rules-dialog"); }));
    // Where the player first sees it: once the dialog has finished opening.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return home.popup("rules-dialog")->property("settled").toBool(); }));
    QQuickItem* next = home.inPopup("rules-dialog", "rules-next");
    const QPointF place = next->mapToScene(QPointF(0, 0));
    for (int page = 2; page <= 5; ++page) {
      home.click(next);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        return home.inPopup("rules-dialog", "rules-counter")->property("text").toString() ==
               QString::number(page) + " / 5";
      }));
      EXPECT_EQ(next->mapToScene(QPointF(0, 0)), place)
          << "page " << page << " at " << size.width();
    }
  }
}

// An outcome line that appears must not grow the sheet upward under the pointer.
TEST(HomeEntries, EquippingPearlMovesNoButtonOfTheCustomizeSheet) {
  for (QSize size : {QSize(1080, 800), QSize(360, 480)}) {
    Home home({}, size);
    ASSERT_TRUE(home.open());
    home.click(home.find("home-customize-button"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.popupOpen("customize-sheet"); }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return home.popup("customize-sheet")->property("settled").toBool(); }));
    QQuickItem* unlock = home.inPopup("customize-sheet", "customize-unlock");
    const QPointF place = unlock->mapToScene(QPointF(0, 0));
    home.click(home.inPopup("customize-sheet", "customize-pearl"));
    QQuickItem* status = home.inPopup("customize-sheet", "customize-status");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return status->property("text").toString() == "Pearl equipped."; }));
    // The sheet lays itself out again before the next frame: a moved button shows by then.
    ASSERT_TRUE(testing::waitForFrame(home.window()));
    EXPECT_EQ(unlock->mapToScene(QPointF(0, 0)), place) << size.width();
  }
}

}  // namespace
}  // namespace ludo
