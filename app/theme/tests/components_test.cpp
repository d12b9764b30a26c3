/*
 * Exercises the QML controls of Ludo.Theme and the C++ classes behind them: fonts, theme values,
 * buttons, dialogs, snack bars, the picture cache, the backdrop and motion. Many tests load a
 * short QML text into a QuickScene, stop if it did not load, then click or invoke methods and read
 * back properties or grabbed pixels. Whatever is animated or made on a worker is waited for before
 * it is checked. The asset root, the motion scale and the global thread pool belong to the whole
 * process, so a test that changes one puts it back for the tests after it.
 */
#include "quick_scene.h"

#include "theme/app_assets.h"
#include "theme/backdrop_picture.h"
#include "theme/fit_content.h"
#include "theme/motion.h"
#include "theme/picture_cache.h"
#include "theme/snack_bar_messenger.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QQmlProperty>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace ludo {
namespace {

using testing::QuickScene;

// Long enough for a loaded machine; a passing test never waits this long.
constexpr int kWaitMs = 10000;

// A popup counts as opened only when its enter transition has ended, while visible is already true
// at the start of it. Waiting on this makes positions and colours final.
bool opened(QObject* popup) {
  return QQmlProperty::read(popup, "opened").toBool();
}

// A property that does not exist also reads as 0, so an expected 0 means something only beside a
// check that expects another value.
double prop(QObject* object, const char* name) {
  return QQmlProperty::read(object, name).toDouble();
}

// The icon font draws an icon by ligature: the letters of a name are shaped into a single glyph. A
// name the font does not know stays a row of letters, so "close" would count five glyphs instead
// of one.
TEST(AppFonts, DisplayFamilyResolvesToTheShippedFaceAndIconNamesShapeToOneGlyph) {
  QFont display(QStringLiteral("KidsMagazine"));
  display.setWeight(QFont::Black);
  // QFontInfo reports the face that was really matched; QFont::family() would only repeat the name
  // asked for.
  EXPECT_EQ(QFontInfo(display).family(), "Dosis");

  QFont icons(QStringLiteral("Material Icons"));
  icons.setPixelSize(24);
  for (const char* name : {"settings", "chevron_left", "chevron_right", "close", "volume_up",
                           "vibration", "motion_photos_off", "manage_accounts", "arrow_back"}) {
    // The text is shaped when a line is created between beginLayout and endLayout; before that
    // there are no glyph runs to count.
    QTextLayout layout(QString::fromLatin1(name), icons);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    // One text may be split into several runs, for instance when a second font fills in, so the
    // glyphs are summed over them.
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
    EXPECT_EQ(glyphs, 1) << name << " did not become an icon";
  }
}

// The bindings are evaluated in QML and read back here, so this covers the conversion of colours,
// optional values and shadow lists into JavaScript as well as the values.
TEST(AppThemeSingleton, HandsQmlTheThemeValuesAndOperations) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      readonly property var texts: [
        AppTheme.durationLabel(undefined), AppTheme.durationLabel(null), AppTheme.durationLabel(0),
        AppTheme.durationLabel(61000), AppTheme.durationLabel(5400000)]
      readonly property color glassPrimary: AppTheme.glassTheme.colorScheme.primary
      readonly property color darkPrimary: AppTheme.darkTheme.colorScheme.primary
      readonly property color border: AppTheme.mixed("#2269CB", "white", 0.4)
      readonly property bool darkHasNoSheetColour: AppTheme.darkTheme.bottomSheetBackground === undefined
                                                   || AppTheme.darkTheme.bottomSheetBackground === null
      readonly property real filledRadius: AppTheme.glassTheme.filledButtonRadius
      readonly property real softBlur: AppTheme.softShadow[0].blurRadius
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QObject* root = scene.root();
  // Durations are in milliseconds: 61000 is 61 seconds, shown with the seconds padded to two
  // digits, and 5400000 is 90 minutes, shown without seconds. Undefined, null and 0 all give the
  // dash.
  EXPECT_EQ(root->property("texts").toStringList(),
            (QStringList{"\u2014", "\u2014", "\u2014", "1m 01s", "1h 30m"}));
  EXPECT_EQ(root->property("glassPrimary").value<QColor>().rgba(), 0xFFF2CB48u);
  EXPECT_EQ(root->property("darkPrimary").value<QColor>().rgba(), 0xFFFFB800u);
  // The last argument is the share of the second colour. Red goes from 0x22 = 34 to 34 + 0.4 × 221
  // = 122 = 0x7A, and blue from 203 to 203 + 0.4 × 52 = 224 = 0xE0.
  EXPECT_EQ(root->property("border").value<QColor>().rgba(), 0xFF7AA5E0u);
  EXPECT_TRUE(root->property("darkHasNoSheetColour").toBool());
  EXPECT_EQ(root->property("filledRadius").toDouble(), 12);
  EXPECT_EQ(root->property("softBlur").toDouble(), 8);
}

// The two buttons differ only in having an action. Leaving it out is what disables a button,
// without a separate enabled flag being set.
TEST(ToyButton, DisabledWithoutActionHalfTransparentAndIgnoresTaps) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      property int taps: 0
      ToyButton { objectName: "on"; x: 20; y: 20; label: "Play"; color: "#149447"; height: 56
                  action: function() { parent.taps++ } }
      ToyButton { objectName: "off"; x: 20; y: 120; label: "Play"; color: "#149447"; height: 56 }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* on = scene.find("on");
  QQuickItem* off = scene.find("off");
  EXPECT_DOUBLE_EQ(on->opacity(), 1.0);
  EXPECT_DOUBLE_EQ(off->opacity(), 0.5);
  EXPECT_TRUE(on->isEnabled());
  EXPECT_FALSE(off->isEnabled());  // what accessibility announces

  // The disabled button is clicked first, and the final count of 1 then shows both that its click
  // was dropped and that clicks do reach the scene.
  scene.click(off);
  EXPECT_EQ(prop(scene.root(), "taps"), 0);
  scene.click(on);
  EXPECT_EQ(prop(scene.root(), "taps"), 1);
}

// Covers the layout of a button's content: the side insets for a label and for an icon, which of
// two pictures wins, and how a label too long for a fixed width is fitted.
TEST(ToyButton, SideInsetsImageOverIconAndShrinkingLabel) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      ToyButton { objectName: "label"; label: "Records"; color: "#C92F46"; height: 56 }
      ToyButton { objectName: "icon"; y: 80; icon: "settings"; color: "#2269CB"; height: 56 }
      ToyButton { objectName: "both"; y: 160; image: "assets/images/human_mascot.png"; icon: "settings"
                  color: "#2269CB"; height: 56 }
      ToyButton { objectName: "long"; y: 240; width: 120; label: "A label far too long for it"
                  color: "#149447"; height: 56 }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();

  struct Case {
    const char* name;
    double inset;
  };
  // The left inset is read from the content's x. The width difference must be twice that, 36 for
  // the label and 20 for the icon, which fixes the right inset to the same size.
  for (const Case c : {Case{"label", 18}, Case{"icon", 10}}) {
    QQuickItem* button = scene.find(c.name);
    auto* content = button->findChild<QQuickItem*>("toy-button-content");
    EXPECT_NEAR(content->x(), c.inset, 0.5) << c.name;
    EXPECT_NEAR(button->width() - content->width(), 2 * c.inset, 0.5) << c.name;
  }

  // With both an image and an icon set, the image is shown and the icon item stays present but
  // hidden.
  QQuickItem* both = scene.find("both");
  EXPECT_TRUE(both->findChild<QQuickItem*>("toy-button-image")->isVisible());
  EXPECT_FALSE(both->findChild<QQuickItem*>("toy-button-icon")->isVisible());

  QQuickItem* longButton = scene.find("long");
  auto* label = longButton->findChild<QQuickItem*>("toy-button-label");
  // The fixed width of 120 less two label insets of 18 leaves 84, with half a pixel allowed for
  // rounding.
  EXPECT_LE(label->width(), 120 - 2 * 18 + 0.5);
  EXPECT_EQ(prop(label, "lineCount"), 1);
  EXPECT_FALSE(QQmlProperty::read(label, "truncated").toBool());
  // The label has to fit by using a smaller font, not by wrapping or eliding. The size comes from
  // fontInfo because that holds the fitted size, while font keeps the size that was asked for.
  EXPECT_LT(QQmlProperty::read(label, "fontInfo").value<QJSValue>().property("pixelSize").toInt(),
            21);
}

// Both boxes are 300 square with insets of 20, leaving 260 each way. The child of 60 fits and
// keeps its size; the child of 520 is scaled by 260 / 520 = 0.5.
TEST(FitContent, NeverEnlargesAndShrinksTallContentCentred) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      FitContent { objectName: "small"; width: 300; height: 300; insets: 20
        Rectangle { objectName: "smallChild"; implicitWidth: 50; implicitHeight: 60 } }
      FitContent { objectName: "tall"; x: 300; width: 300; height: 300; insets: 20
        Rectangle { objectName: "tallChild"; implicitWidth: 50; implicitHeight: 520 } }
    })",
                   {600, 300});
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();

  auto* small = scene.find<FitContent>("small");
  QQuickItem* smallChild = scene.find("smallChild");
  EXPECT_DOUBLE_EQ(small->contentScale(), 1.0);
  EXPECT_DOUBLE_EQ(smallChild->width(), 260);  // laid out at the inset width
  EXPECT_DOUBLE_EQ(smallChild->height(), 60);
  EXPECT_DOUBLE_EQ(smallChild->scale(), 1.0);
  // The spare height of 260 - 60 = 200 is split evenly, so the child starts at 20 + 100 = 120.
  EXPECT_DOUBLE_EQ(smallChild->y(), 20 + (260 - 60) / 2.0);

  auto* tall = scene.find<FitContent>("tall");
  QQuickItem* tallChild = scene.find("tallChild");
  EXPECT_DOUBLE_EQ(tall->contentScale(), 0.5);
  EXPECT_DOUBLE_EQ(tallChild->scale(), 0.5);
  // An item's width and height ignore its scale, so the rectangle is mapped into the box to get
  // what is seen. The child is laid out 260 wide and then halved, hence a shown width of 130,
  // centred at 150.
  const QRectF shown =
      tallChild->mapRectToItem(tall, QRectF(0, 0, tallChild->width(), tallChild->height()));
  EXPECT_NEAR(shown.height(), 260, 0.01);
  EXPECT_NEAR(shown.width(), 130, 0.01);
  EXPECT_NEAR(shown.center().x(), 150, 0.01);
  EXPECT_NEAR(shown.center().y(), 150, 0.01);
}

// Each way of closing must emit finished once. The handler turns an undefined result into "none"
// so that a missing value can be told from a real one in the list.
TEST(ToyDialog, CloseGivesNoResultAndDoneGivesTheCallersValue) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      id: root
      property var results: []
      property alias dialog: dialog
      ToyDialog { id: dialog; title: "Rules"
        onFinished: (result) => root.results = root.results.concat([result === undefined ? "none" : result])
        Text { text: "Body"; color: "white" } }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QObject* dialog = QQmlProperty::read(scene.root(), "dialog").value<QObject*>();

  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened(dialog); }, kWaitMs));
  auto* close = dialog->findChild<QQuickItem*>("toy-dialog-close");
  ASSERT_TRUE(close);
  scene.click(close);
  // The second opening has to start from a dialog that is really gone, so any exit transition is
  // waited out here.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !QQmlProperty::read(dialog, "visible").toBool(); }, kWaitMs));

  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened(dialog); }, kWaitMs));
  // done takes a QVariant because a QML function's untyped parameter is one; an argument of
  // another type would not match the method.
  QMetaObject::invokeMethod(dialog, "done", Q_ARG(QVariant, QVariant(7)));
  QStringList results;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        results = QQmlProperty::read(scene.root(), "results").toStringList();
        return results.size() == 2;
      },
      kWaitMs));
  // Exactly two entries, in order, show that neither closing was reported twice. The 7 reads as
  // text because the list is converted to strings.
  EXPECT_EQ(results, (QStringList{"none", "7"}));
}

// Hosts may be nested, and the one closest above the caller takes the message. The leading "Bad
// state: " is cut off before it is shown.
TEST(NotifyError, ShowsOnTheNearestSnackBarWithoutTheStatePrefix) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      SnackBarHost { objectName: "outer"; anchors.fill: parent
        SnackBarHost { objectName: "inner"; width: 200; height: 200
          Item { objectName: "caller" } } }
      Item { objectName: "stranger" }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  auto* inner = scene.find<SnackBarMessenger>("inner");
  auto* outer = scene.find<SnackBarMessenger>("outer");

  notifyError(scene.find("caller"), "Bad state: Illegal or stale move.");
  EXPECT_TRUE(inner->showing());
  EXPECT_EQ(inner->message(), "Illegal or stale move.");
  EXPECT_FALSE(outer->showing());

  // The stranger is a sibling of the outer host, not inside it, so no host lies above it and the
  // message is dropped.
  notifyError(scene.find("stranger"), "Nobody hears this.");
  EXPECT_FALSE(outer->showing());

  // An item outside any window and a null caller are both accepted and change nothing; the earlier
  // message stays in place.
  QQuickItem detached;
  notifyError(&detached, "Gone.");
  notifyError(nullptr, "Gone.");
  EXPECT_EQ(inner->message(), "Illegal or stale move.");
}

// A popup's content is parented to the window's overlay rather than to the page that declares it.
// The page host is therefore no visual ancestor of "inside", and the host marked windowHost has to
// take the error.
TEST(NotifyError, AnErrorFromInsideADialogShowsOnTheWindowHostAboveTheDialog) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    SnackBarHost {
      objectName: "root-host"
      windowHost: true
      property int taps: 0
      property alias dialog: dialog
      SnackBarHost { objectName: "page-host"; anchors.fill: parent
        ToyButton { objectName: "under"; label: "Roll"; color: "#149447"; height: 46
                    action: function() { taps++ } }
        ToyDialog { id: dialog; title: "Leave Game?"
          Item { objectName: "inside"; implicitWidth: 200; implicitHeight: 200 } } }
    })",
                   {480, 480});
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  auto* rootHost = scene.find<SnackBarMessenger>("root-host");
  auto* pageHost = scene.find<SnackBarMessenger>("page-host");
  QObject* dialog = QQmlProperty::read(scene.root(), "dialog").value<QObject*>();
  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened(dialog); }, kWaitMs));
  // The search starts at the dialog's contentItem, since an open dialog's items hang under the
  // overlay and not under the scene's root.
  auto* content = QQmlProperty::read(dialog, "contentItem").value<QQuickItem*>();
  QQuickItem* inside = QuickScene::findItem(content, "inside");
  ASSERT_TRUE(inside);

  notifyError(inside, "Bad state: Illegal or stale move.");
  EXPECT_TRUE(rootHost->showing());
  EXPECT_EQ(rootHost->message(), "Illegal or stale move.");
  EXPECT_FALSE(pageHost->showing());

  // Drawn over the dialog's dimming: the bar keeps its own colour, once it has slid in.
  QQuickItem* bar = scene.root()->findChild<QQuickItem*>("snack-bar");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // These are the resting values of the slide-in. Both are needed, because a bar that is
        // still fading or moving would give a blended colour or the wrong place.
        return bar->opacity() == 1.0 &&
               QQmlProperty::read(bar, "anchors.bottomMargin").toDouble() == 16.0;
      },
      kWaitMs));
  // The point must hit the bare bar, 6 pixels in from its left edge, as a pixel of text would have
  // another colour. Scene coordinates serve as image pixels, which needs a device pixel ratio of
  // 1.
  const QPoint probe = bar->mapToScene(QPointF(6, bar->height() / 2)).toPoint();
  const QImage shot = scene.grab();
  // Were the bar below the dimming, black at 54 % would turn its 0x32 = 50 into about 23, so an
  // exact match proves the stacking order.
  EXPECT_EQ(shot.pixelColor(probe).name().toStdString(), "#323232");

  // The window's top layer takes no input: once the dialog has gone, taps reach the page.
  QMetaObject::invokeMethod(dialog, "close");
  // A modal popup keeps blocking the page until it is gone, so a click sent during its exit would
  // not reach the button.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !QQmlProperty::read(dialog, "visible").toBool(); }, kWaitMs));
  scene.click(scene.find("under"));
  EXPECT_EQ(scene.root()->property("taps").toInt(), 1);
}

// The semaphore holds the prefetch open so that a reader can arrive in the middle of it. The
// reader must then get the prefetch's picture, and its own maker must not run.
TEST(PictureCache, AReaderDuringAPrefetchWaitsForItInsteadOfDecodingAgain) {
  PictureCache cache;
  QSemaphore go;
  std::atomic<int> prefetched{0};
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::green);
  // The maker blocks until released further down, so prefetch has to run it on another thread; run
  // on this one it would never return. The counter is atomic because that other thread raises it.
  const QFuture<QImage> future = cache.prefetch("key", [&] {
    go.acquire();
    ++prefetched;
    return picture;
  });
  EXPECT_FALSE(future.isFinished());
  // Gives the reader below time to arrive while the prefetch is still held; if it comes late
  // under load it finds the picture made, and the counts still hold.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    go.release();
  });
  int madeHere = 0;
  // This maker returns a null image and counts itself, so a second decode would show both in the
  // count and in the picture received.
  const QImage got = cache.picture("key", [&] {
    ++madeHere;
    return QImage();
  });
  // A std::thread must be joined before it is destroyed, or the program is terminated.
  release.join();
  EXPECT_EQ(got, picture);
  EXPECT_EQ(prefetched, 1);
  EXPECT_EQ(madeHere, 0);
  // For a key whose picture is already held, prefetch hands back a future that is finished from
  // the start.
  EXPECT_TRUE(cache.prefetch("key", [] { return QImage(); }).isFinished());
}

// The opposite order to the test above: the reader comes first, and a later prefetch must find its
// picture instead of making another.
TEST(PictureCache, APictureMadeByAReaderIsKeptAndNotPrefetchedAgain) {
  PictureCache cache;
  int made = 0;
  const auto make = [&] {
    ++made;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
  };
  const QImage first = cache.picture("a", make);
  // QImage shares its pixels between copies, so equal pointers mean that the same picture came
  // back. constBits is used because bits() would detach and give a copy its own pixels.
  EXPECT_EQ(cache.picture("a", make).constBits(), first.constBits()) << "the same shared image";
  const QFuture<QImage> again = cache.prefetch("a", make);
  EXPECT_TRUE(again.isFinished());
  EXPECT_EQ(again.result(), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(cache.picture("b", make).size(), QSize(4, 4)) << "keys are kept apart";
  EXPECT_EQ(made, 2);
}

// The cache keeps a picture per file, so a single file would only be compared with itself. Two
// copies force two separate tintings of the same pixels.
TEST(PictureCache, TheBackdropTintedOnAWorkerMatchesTheOneTintedOnTheUiThread) {
  // Two copies of the game's picture: one is tinted on a worker, the other here.
  QTemporaryDir folder;
  const QString source = QDir(LUDO_SOURCE_DIR).filePath("assets/images/playful_background.png");
  for (const char* copy : {"a.png", "b.png"})
    ASSERT_TRUE(QFile::copy(source, folder.filePath(copy)));
  for (bool game : {false, true}) {
    const QFuture<QImage> worker = BackdropPicture::prefetch(folder.filePath("a.png"), game);
    const QImage here = BackdropPicture::tintedPicture(folder.filePath("b.png"), game);
    // Two pictures that both failed to load would be null and compare equal, so a null one ends
    // the test here.
    ASSERT_FALSE(here.isNull());
    // Asking for the file that the worker is busy with waits for its result, which is why the
    // future has to be finished on the next line.
    EXPECT_EQ(BackdropPicture::tintedPicture(folder.filePath("a.png"), game), here) << game;
    EXPECT_TRUE(worker.isFinished());
  }
}

// Fixture for pixel tests of PlayBackdrop. It saves the asset root and restores it in TearDown,
// which gtest runs even after a failed ASSERT. Each test has its own temporary folder, so a
// picture cached under another test's path is never picked up.
class PlayBackdropProbe : public ::testing::Test {
 protected:
  void SetUp() override { _previousRoot = AppAssets::root(); }
  void TearDown() override { AppAssets::setRoot(_previousRoot); }

  // A plain grey picture under a fresh asset folder (the tinted picture is cached per file).
  void useGreyPicture() {
    ASSERT_TRUE(QDir(_folder.path()).mkpath("assets/images"));
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    // PNG keeps pixels exactly, so the backdrop really reads the 128 that the expected colours are
    // worked out from.
    ASSERT_TRUE(grey.save(_folder.filePath("assets/images/playful_background.png")));
    AppAssets::setRoot(_folder.path());
  }

  // The backdrop once its picture, made on a worker, is in (or known to be missing).
  static QImage render(bool game) {
    QuickScene scene(QByteArray(R"(
      import QtQuick
      import Ludo.Theme
      PlayBackdrop { game: )") +
                         (game ? "true" : "false") + " }",
                     {300, 120});
    EXPECT_TRUE(scene.ok()) << scene.error().toStdString();
    // Asking for the same file and tint as the item gives a future to wait on for the item's own
    // picture.
    const QFuture<QImage> picture = BackdropPicture::prefetch(
        AppAssets::path(QStringLiteral("assets/images/playful_background.png")), game);
    QImage shown = scene.grab();
    // A missing picture makes this false, and the frame already grabbed is returned. The checks
    // run in order: result() is read only once the future has finished and is known to hold a
    // result.
    const bool expectPicture = QTest::qWaitFor([&] { return picture.isFinished(); }) &&
                               picture.resultCount() > 0 && !picture.result().isNull();
    if (expectPicture) {
      // A finished picture is not yet on screen, so frames are grabbed until the middle pixel
      // leaves the base colour.
      EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = scene.grab();
        return shown.pixelColor(150, 60) != BackdropPicture::baseColor(game);
      })) << "the picture never replaced the base colour";
    }
    return shown;
  }

  // Allows 3 steps per channel for the rounding in tinting, scaling and drawing.
  static void expectNear(const QImage& image, QPoint at, QColor expected, const char* what) {
    const QColor got = image.pixelColor(at);
    EXPECT_NEAR(got.red(), expected.red(), 3) << what << " at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.green(), expected.green(), 3) << what << " at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.blue(), expected.blue(), 3) << what << " at " << at.x() << "," << at.y();
  }

  // Removed when the fixture is destroyed, which comes after TearDown has moved the asset root
  // away from it.
  QTemporaryDir _folder;
  QString _previousRoot;
};

// The brown (108, 73, 27) has luminosity 0.3 × 108 + 0.59 × 73 + 0.11 × 27 = 78.4. Moving it to
// 128 adds 49.6 to each channel and gives (158, 123, 77).
TEST_F(PlayBackdropProbe, GameTintKeepsLuminosityInBrownAndPagesDarkenSlightly) {
  useGreyPicture();
  const QImage game = render(true);
  const QImage page = render(false);
  // Grey 128 through 0xFF6C491B in colour mode: the brown moved to luminosity 0.502, by hand from
  // the W3C SetLum formula. Through 0x33201A46 in darken mode: 0.8 × 128 + 0.2 × min(tint, 128).
  const QColor brownAtGrey(158, 123, 77);
  // The tint is (32, 26, 70) at an alpha of 0x33 / 255 = 0.2, and each of its channels is below
  // 128, so min picks the tint. Blue is 102.4 + 0.2 × 70 = 116.
  const QColor darkenedGrey(109, 108, 116);
  // The square picture covers the wide item: its corners show the picture, not the base colour.
  for (QPoint at :
       {QPoint(2, 2), QPoint(297, 2), QPoint(150, 60), QPoint(2, 117), QPoint(297, 117)}) {
    expectNear(game, at, brownAtGrey, "game");
    expectNear(page, at, darkenedGrey, "page");
  }
}

// The backdrop as it was drawn when it painted itself on every repaint: a painted item.
class PaintedBackdrop : public QQuickPaintedItem {
 public:
  PaintedBackdrop(QQuickItem* parent, bool game) : QQuickPaintedItem(parent), _game(game) {
    // A promise that paint() leaves no pixel uncovered, which lets the item be drawn without
    // blending.
    setOpaquePainting(true);
  }
  void setPicture(const QString& assetName) {
    _picture = assetName;
    // Changing the name alone draws nothing; update() is what schedules the next paint.
    update();
  }
  void paint(QPainter* painter) override {
    // Uses the same tinting and drawing code as the item under test, so a difference between the
    // two comes from how the pixels reach the screen.
    BackdropPicture::paint(*painter, QRectF(0, 0, width(), height()),
                           BackdropPicture::tintedPicture(AppAssets::path(_picture), _game), _game);
  }

 private:
  bool _game;
  QString _picture = QStringLiteral("assets/images/playful_background.png");
};

// The largest difference in any colour channel between two pictures of one size.
int largestDifference(const QImage& got, const QImage& expected) {
  // Both pictures must have the same size, which the callers assert first, because the loops
  // follow the first one alone. Alpha is not compared, and an empty picture gives 0.
  int largest = 0;
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      const QRgb a = got.pixel(x, y), b = expected.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
    }
  }
  return largest;
}

// Puts the real item and the reference in a window each and demands identical pixels at every
// size, so even a one-step difference in scaling or rounding fails.
TEST(BackdropPictureTest, ShowsThePictureAsAPaintedItemWouldAtEverySize) {
  const QString previousRoot = AppAssets::root();
  AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
  for (const bool game : {true, false}) {
    // Decoded up front: the item does not wait for a picture that is still being made.
    BackdropPicture::tintedPicture(AppAssets::path("assets/images/playful_background.png"), game);
    QQuickWindow shown, painted;
    // The window's content item owns the backdrop and the reference, so both go with their windows
    // at the end of each round.
    auto* backdrop = new BackdropPicture(shown.contentItem());
    backdrop->setGame(game);
    auto* reference = new PaintedBackdrop(painted.contentItem(), game);
    for (QQuickWindow* window : {&shown, &painted}) window->show();
    // Wide, tall and a few steps of a drag: every size scales the picture anew.
    for (const QSize size : {QSize(300, 120), QSize(157, 403), QSize(640, 480), QSize(630, 470)}) {
      for (QQuickWindow* window : {&shown, &painted}) window->resize(size);
      // The items are not anchored to their windows, so each size has to be set on the window and
      // on the item.
      backdrop->setSize(size);
      reference->setSize(size);
      const QImage got = shown.grabWindow();
      const QImage expected = painted.grabWindow();
      ASSERT_EQ(got.size(), expected.size());
      EXPECT_EQ(largestDifference(got, expected), 0)
          << "game " << game << " at " << size.width() << "x" << size.height();
      // The picture, not the base colour alone.
      EXPECT_NE(got.pixelColor(size.width() / 2, size.height() / 3),
                BackdropPicture::baseColor(game));
    }
  }
  AppAssets::setRoot(previousRoot);
}

TEST(BackdropPictureTest, WithoutItsPictureShowsWhatAPaintedItemWouldAndTakesThePictureWhenSet) {
  const QString previousRoot = AppAssets::root();
  AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
  const QString missing = QStringLiteral("assets/images/no_such_picture.png");
  const QString real = QStringLiteral("assets/images/playful_background.png");
  // From no picture to the picture and back, resized on the way: the item shows the base colour
  // alone without drawing a picture-sized image, and must still follow every size and change.
  struct Step {
    QString picture;
    QSize size;
  };
  const Step steps[] = {{missing, {300, 120}},
                        {missing, {157, 403}},
                        {real, {640, 480}},
                        {missing, {630, 470}},
                        {real, {300, 120}}};
  for (const bool game : {true, false}) {
    // Both names are looked up before the first frame, so the real picture is ready and the
    // missing one is already known to be missing.
    BackdropPicture::tintedPicture(AppAssets::path(real), game);
    BackdropPicture::tintedPicture(AppAssets::path(missing), game);
    QQuickWindow shown, painted;
    auto* backdrop = new BackdropPicture(shown.contentItem());
    backdrop->setGame(game);
    auto* reference = new PaintedBackdrop(painted.contentItem(), game);
    for (QQuickWindow* window : {&shown, &painted}) window->show();
    for (const Step& step : steps) {
      backdrop->setPicture(step.picture);
      reference->setPicture(step.picture);
      for (QQuickWindow* window : {&shown, &painted}) window->resize(step.size);
      backdrop->setSize(step.size);
      reference->setSize(step.size);
      const QImage got = shown.grabWindow();
      const QImage expected = painted.grabWindow();
      const QString where = QStringLiteral("game %1, %2 at %3x%4")
                                .arg(game)
                                .arg(step.picture)
                                .arg(step.size.width())
                                .arg(step.size.height());
      ASSERT_EQ(got.size(), expected.size()) << where.toStdString();
      EXPECT_EQ(largestDifference(got, expected), 0) << where.toStdString();
      // Matching the reference is not enough, as both could be wrong together. The base colour
      // must show at this point exactly when the picture is missing.
      EXPECT_EQ(got.pixelColor(step.size.width() / 2, step.size.height() / 3) ==
                    BackdropPicture::baseColor(game),
                step.picture == missing)
          << where.toStdString();
    }
  }
  AppAssets::setRoot(previousRoot);
}

// Holds back the worker so that a frame can be grabbed before the picture exists, then lets it go
// and expects the same item to repaint by itself.
TEST_F(PlayBackdropProbe, AFrameDrawnWhileThePictureIsMadeShowsTheBaseColourThenThePicture) {
  useGreyPicture();
  const QString file = AppAssets::path(QStringLiteral("assets/images/playful_background.png"));
  // The pool is kept busy, so the picture is still being made when the first frame is drawn.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  QSemaphore hold;
  // The blocker has to be started before the scene is loaded: it takes the only thread, and the
  // picture's job then queues behind it.
  QThreadPool::globalInstance()->start([&hold] { hold.acquire(); });
  QuickScene scene("import QtQuick\nimport Ludo.Theme\nPlayBackdrop { game: true }", {300, 120});
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  expectNear(scene.grab(), QPoint(150, 60), BackdropPicture::baseColor(true), "while decoding");
  hold.release();
  // The hold is released first, because waiting on a pool whose only thread is still blocked would
  // hang.
  QThreadPool::globalInstance()->waitForDone();
  // The pool is shared by the whole process, so later tests need its normal number of threads
  // again.
  QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
  EXPECT_TRUE(BackdropPicture::prefetch(file, true).isFinished());
  // The same item draws the picture once it is in, without being asked again.
  QImage shown;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    shown = scene.grab();
    return shown.pixelColor(150, 60) != BackdropPicture::baseColor(true);
  }));
  expectNear(shown, QPoint(150, 60), QColor(158, 123, 77), "once decoded");
}

// The asset root is this fixture's empty folder, so the lookup fails and render returns its first
// frame, which must be the plain base colour of either mode.
TEST_F(PlayBackdropProbe, WithoutThePictureOnlyTheBaseColourShows) {
  AppAssets::setRoot(_folder.path());
  expectNear(render(true), QPoint(150, 60), QColor(0x58, 0x3D, 0x18), "game");
  expectNear(render(false), QPoint(150, 60), QColor(0x35, 0x35, 0x86), "page");
}

// Sets the animations' scale for one test and puts the tests' own back afterwards.
struct MotionScale {
  explicit MotionScale(double scale) { Motion::setScale(scale); }
  ~MotionScale() { Motion::setScale(kept); }
  // A member initialiser runs before the constructor's body, so this holds the scale from before
  // setScale and the destructor can restore it.
  double kept = Motion::scale();
};

TEST(Motion, BindingsFollowTheScale) {
  // Declared before the scene and so destroyed after it. The old scale, also after the changes in
  // the loop, comes back only once no binding is left to react.
  MotionScale normal(1);
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      property var durations: [Motion.press, Motion.toggle, Motion.sheetRise, Motion.sheetFall,
                               Motion.sheetSettle, Motion.snackBar]
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  const struct {
    double scale;
    QVariantList durations;
  } cases[] = {{1, {120, 120, 220, 160, 150, 200}},
               {0.5, {60, 60, 110, 80, 75, 100}},
               {0, {0, 0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    // The scene is not reloaded between cases, so a new list proves that the bindings were
    // notified. At 0.5 the sheet's rise of 220 becomes 110, and at 0 every duration is 0.
    Motion::setScale(c.scale);
    EXPECT_EQ(scene.root()->property("durations").toList(), c.durations) << c.scale;
  }
}

// A sheet rises for its whole duration in the game, and in a single step at the scale of zero.
TEST(Motion, ASheetRisesOverItsDurationOrAtOnce) {
  for (double scale : {1.0, 0.0}) {
    MotionScale chosen(scale);
    QuickScene scene(R"(
      import QtQuick
      import Ludo.Theme
      Item {
        id: root
        property var rises: []
        property alias sheet: sheet
        BottomSheet { id: sheet; onRiseChanged: root.rises = root.rises.concat([rise])
          Item { implicitWidth: 200; implicitHeight: 120 } }
      })");
    ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
    QObject* sheet = QQmlProperty::read(scene.root(), "sheet").value<QObject*>();
    QElapsedTimer clock;
    // Started before open, so the time measured includes the whole rise and cannot come out
    // shorter than it.
    clock.start();
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened(sheet); }, kWaitMs)) << scale;
    const qint64 took = clock.elapsed();
    const QVariantList rises = scene.root()->property("rises").toList();
    ASSERT_FALSE(rises.isEmpty()) << scale;
    EXPECT_EQ(rises.last().toDouble(), 1.0) << scale;
    // Each change of rise was appended to the list, so a value strictly between 0 and 1 means that
    // the sheet was seen part of the way up.
    const bool halfway = std::any_of(rises.begin(), rises.end(), [](const QVariant& r) {
      return r.toDouble() > 0.0 && r.toDouble() < 1.0;
    });
    if (scale == 0) {
      EXPECT_FALSE(halfway) << "the sheet showed half risen";
    } else {
      // A loaded machine only makes it slower.
      EXPECT_GE(took, Motion::kSheetRiseMs) << "it rose too soon";
    }
  }
}

}  // namespace
}  // namespace ludo
