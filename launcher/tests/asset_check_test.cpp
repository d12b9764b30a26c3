/*
 * Tests the verdicts and report texts on temporary folders, then runs the launcher as a separate
 * process to see what a wrong folder prints and returns. The expected texts are complete, so a
 * change of wording in the report has to be repeated here.
 */
#include "asset_check.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ludo {
namespace {

using Verdict = AssetCheck::Verdict;

// An asset folder holding `files` (empty files, which is all the check looks at).
void makeFiles(const QTemporaryDir& folder, const QStringList& files) {
  for (const QString& file : files) {
    const QString path = folder.filePath(file);
    // Opening a file for writing does not create its parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile(path).open(QIODevice::WriteOnly);
  }
}

TEST(AssetCheckTest, TheSourceTreeIsACompleteAssetFolder) {
  const AssetCheck check = AssetCheck::of(QStringLiteral(LUDO_DEFAULT_ASSET_ROOT));
  EXPECT_EQ(check.verdict, Verdict::Complete) << check.missing.join(", ").toStdString();
  EXPECT_EQ(check.report(LUDO_DEFAULT_ASSET_ROOT, "the build tree"), "");
}

TEST(AssetCheckTest, SaysWhichFolderWhereFromAndWhatIsMissing) {
  QTemporaryDir folder;
  QStringList present = AssetCheck::expectedFiles();
  present.removeAll("assets/images/logo.png");
  present.removeAll("assets/audio/win.wav");
  makeFiles(folder, present);

  const AssetCheck check = AssetCheck::of(folder.path());
  EXPECT_EQ(check.verdict, Verdict::Incomplete);
  // The names come in the order of the expected list, not in that of removal, which is why the
  // image precedes the sound.
  EXPECT_EQ(check.missing, (QStringList{"assets/images/logo.png", "assets/audio/win.wav"}));
  EXPECT_EQ(check.report(folder.path(), "--assets"),
            "the asset folder " + folder.path() +
                " (from --assets) lacks assets/images/logo.png, assets/audio/win.wav; the game "
                "runs without them");
}

TEST(AssetCheckTest, AFolderWithoutTheGamesAssetsIsNoAssetFolder) {
  QTemporaryDir empty, bare, unrelated;
  QDir(bare.path()).mkdir("assets");
  makeFiles(unrelated, {"assets/readme.txt"});
  // This file goes into `empty`, which still serves below as a folder without `assets/`, because
  // the check looks for nothing else at that level.
  QFile plain(empty.filePath("plain.txt"));
  plain.open(QIODevice::WriteOnly);
  plain.close();
  // The rows follow the order of the checks, from no folder at all to an `assets/` folder with
  // only a foreign file in it.
  const struct {
    QString root;
    const char* reason;
  } cases[] = {
      {empty.filePath("nowhere"), "the folder does not exist"},
      {"", "the folder does not exist"},
      {plain.fileName(), "it is not a folder"},
      {empty.path(), "it holds no assets/ folder"},
      {bare.path(), "its assets/ folder holds none of the game's files"},
      {unrelated.path(), "its assets/ folder holds none of the game's files"},
  };
  for (const auto& c : cases) {
    const AssetCheck check = AssetCheck::of(c.root);
    EXPECT_EQ(check.verdict, Verdict::NotAnAssetFolder) << c.root.toStdString();
    EXPECT_EQ(check.report(c.root, "LUDO_ASSET_ROOT"),
              "the asset folder " + c.root +
                  " (from LUDO_ASSET_ROOT) is not a game asset folder: " + c.reason);
  }
}

TEST(AssetCheckTest, TheProgramReportsAWrongFolderOnStandardErrorAndExitsWithAnError) {
  QTemporaryDir folder;
  const struct {
    QStringList arguments;
    QString environment;
    const char* expected;
  } cases[] = {
      {{"--assets", folder.path()},
       "",
       "ludo-quenzy: the asset folder %1 (from --assets) is not a game asset folder: it holds no "
       "assets/ folder\n"},
      {{},
       folder.filePath("missing"),
       "ludo-quenzy: the asset folder %1/missing (from LUDO_ASSET_ROOT) is not a game asset "
       "folder: the folder does not exist\n"},
  };
  for (const auto& c : cases) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Starts each run without an inherited value, so only what the case supplies can choose the
    // folder.
    environment.remove("LUDO_ASSET_ROOT");
    if (!c.environment.isEmpty()) environment.insert("LUDO_ASSET_ROOT", c.environment);
    program.setProcessEnvironment(environment);
    program.start(LUDO_PROGRAM, c.arguments);
    // Both cases are refused before the engine starts, so the program ends by itself, well short
    // of running an event loop.
    ASSERT_TRUE(program.waitForFinished(10000));
    // Checked apart from the code, because an exit code means nothing after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    // The `%1` in the expected text becomes the temporary path, which differs from run to run.
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()),
              QString::fromLatin1(c.expected).arg(folder.path()));
  }
}

}  // namespace
}  // namespace ludo
