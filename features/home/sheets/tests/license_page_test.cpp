/*
 * Checks the licence page's state and the collector that gathers third-party licence entries. The
 * page tests hand LicensePageState a source built in memory, wait for loading to end and then read
 * its entries; reflow is tested by itself, as a static function over a table of texts. The
 * collector tests read real files below LUDO_SOURCE_DIR, so the source tree has to be present at
 * run time, and waitForTask runs each collector to its end.
 */
#include "home_sheets/license_page_state.h"
#include "home_sheets/third_party_licenses.h"

#include <platform/wait_for_task.h>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace ludo {
namespace {

// The list is captured by value, so the source can be called after the argument has gone. The
// coroutine reads it through the closure, which therefore has to stay alive until the task
// completes.
LicensePageState::Source entriesOf(std::vector<LicenseEntry> entries) {
  return [entries]() -> QCoro::Task<std::vector<LicenseEntry>> { co_return entries; };
}

TEST(LicensePage, ListsTheRegisteredEntriesUnderTheAboutBox) {
  LicensePageState page(
      entriesOf({{{"Die sound"}, "CC0\nline two"}, {{"Roboto", "Roboto Bold"}, "Apache"}}),
      nullptr);
  // qWaitFor keeps the event loop running while it polls, so a load that needs the loop can
  // finish; it gives up after ten seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 10000));
  EXPECT_EQ(page.applicationName(), "Ludo Quenzy");
  // Only the presence of a version is checked, so a new version number does not break the test.
  EXPECT_FALSE(page.applicationVersion().isEmpty());
  const QVariantList entries = page.entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].toMap()["title"], "Die sound");
  EXPECT_EQ(entries[0].toMap()["text"], "CC0\nline two");  // line breaks kept
  // Packages that share one text form a single entry, their names joined with a comma and a space.
  EXPECT_EQ(entries[1].toMap()["title"], "Roboto, Roboto Bold");
}

TEST(LicensePage, ParagraphsAreReflowedForThePagesOwnWidth) {
  // At 59 characters this line is long enough for reflow to take the break after it as wrapping,
  // whereas the break after the 8 characters of "PREAMBLE" is kept.
  const QString wrapped = "Permission is hereby granted, free of charge, to any person";
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      // A paragraph wrapped at the file's width becomes one line.
      {wrapped + "\nobtaining a copy of this software\n\nNext paragraph.",
       wrapped + " obtaining a copy of this software\n\nNext paragraph."},
      // Indented continuation lines lose their indentation when joined.
      {"   " + wrapped + "\n      and more words", "   " + wrapped + " and more words"},
      // Headings and short lines keep their breaks.
      {"PREAMBLE\nThe goals of the Open Font License",
       "PREAMBLE\nThe goals of the Open Font License"},
      // List items start their own lines.
      {wrapped + "\n  1. first item\n  (a) second\n  * third\n  - fourth",
       wrapped + "\n  1. first item\n  (a) second\n  * third\n  - fourth"},
      // Rules stay on lines of their own.
      {"----------------------------------------------------------------------\n" + wrapped +
           "\n-----------------------------------------------------------",
       "----------------------------------------------------------------------\n" + wrapped +
           "\n-----------------------------------------------------------"},
      {"a\r\nb", "a\nb"},
  };
  // The input is printed on failure because all rows share this one assertion.
  for (const auto& c : cases)
    EXPECT_EQ(LicensePageState::reflow(c.text), c.shown) << c.text.toStdString();
}

TEST(LicensePage, AnUnreadableRegistryListsNothingButStillEndsLoading) {
  LicensePageState page(
      []() -> QCoro::Task<std::vector<LicenseEntry>> {
        throw std::runtime_error("Cannot read credits");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task and rethrown to whoever awaits it, instead of leaving the call itself.
        co_return {};
      },
      nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.loading(); }, 10000));
  EXPECT_TRUE(page.entries().isEmpty());
}

// What each program ships or links, each with its licence's own text rather than a Debian
// copyright file's layout or a pointer to a file the player's system may not have.
TEST(ThirdPartyLicenses, EachProgramListsWhatItShipsWithTheLicenceTextsThemselves) {
  const QStringList linux = {"Qt",
                             "QCoro",
                             "JSON for Modern C++",
                             "Dosis (display font)",
                             "Roboto (small print)",
                             "Material Icons (icon font)"};
  // The Windows program lists the six Linux entries first and its three own ones after them, nine
  // in all.
  const struct {
    bool windows;
    QStringList labels;
  } programs[] = {{false, linux},
                  {true, linux + QStringList{"GCC runtime libraries", "winpthreads",
                                             "Libraries built into Qt"}}};
  const std::map<QString, QStringList> licenceWords = {
      {"Qt",
       {"GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
        "GNU GENERAL PUBLIC LICENSE", "dynamically"}},
      {"QCoro", {"Daniel Vrátil", "Permission is hereby granted"}},
      {"JSON for Modern C++", {"Niels Lohmann", "Permission is hereby granted"}},
      {"Dosis (display font)", {"SIL OPEN FONT LICENSE Version 1.1", "PERMISSION & CONDITIONS"}},
      {"Roboto (small print)", {"Google", "TERMS AND CONDITIONS FOR USE, REPRODUCTION"}},
      {"Material Icons (icon font)", {"Material Design Authors", "TERMS AND CONDITIONS FOR USE"}},
      {"GCC runtime libraries", {"GCC RUNTIME LIBRARY EXCEPTION", "GNU GENERAL PUBLIC LICENSE"}},
      {"winpthreads", {"mingw-w64 project", "Permission is hereby granted", "Lockless Inc."}},
      {"Libraries built into Qt",
       {"Jean-loup Gailly", "PNG Reference Library License", "The FreeType Project LICENSE",
        "HarfBuzz", "PCRE2", "Brian Gladman"}},
  };
  for (const auto& program : programs) {
    // The function returned by collector() is a temporary that lives to the end of this full
    // expression, so it is still there while waitForTask runs its coroutine.
    const std::vector<LicenseEntry> entries = waitForTask(
        ThirdPartyLicenses::collector(QStringLiteral(LUDO_SOURCE_DIR), program.windows)());
    QStringList labels;
    for (const LicenseEntry& entry : entries) {
      // One package per entry is what lets the first name stand for the whole entry below.
      ASSERT_EQ(entry.packages.size(), 1);
      const QString label = entry.packages.first();
      labels << label;
      // at() throws for a label without a row in licenceWords, so a newly shipped component needs
      // its words added there as well as its label.
      for (const QString& words : licenceWords.at(label))
        EXPECT_TRUE(entry.text.contains(words))
            << label.toStdString() << ": " << words.toStdString();
      EXPECT_FALSE(entry.text.contains("common-licenses")) << label.toStdString();
      // A line holding only a space and a dot is how the Debian layout writes an empty line.
      EXPECT_FALSE(entry.text.contains("\n .\n")) << label.toStdString();
      EXPECT_FALSE(entry.text.startsWith("Format:")) << label.toStdString();
    }
    // Comparing whole lists also catches a wrong order, a duplicate or a missing entry; the
    // printed flag tells which program failed.
    EXPECT_EQ(labels, program.labels) << program.windows;
  }
}

TEST(ThirdPartyLicenses, AMissingTextFailsTheWholeRead) {
  QTemporaryDir empty;
  // The folder holds no licence files, so reading fails inside the coroutine and waitForTask
  // passes the exception on to the caller.
  EXPECT_THROW(waitForTask(ThirdPartyLicenses::collector(empty.path(), false)()),
               std::runtime_error);
}

// The game's own sounds carry the full text of the dedication they are released under.
TEST(ThirdPartyLicenses, TheSoundCreditCarriesTheDedicationsText) {
  // The path is joined from adjacent literals, so LUDO_SOURCE_DIR has to be defined as a string
  // literal.
  QFile credits(QStringLiteral(LUDO_SOURCE_DIR "/assets/audio/credits.txt"));
  ASSERT_TRUE(credits.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(credits.readAll());
  EXPECT_TRUE(text.contains("CC0 1.0 Universal"));
  EXPECT_TRUE(text.contains("Statement of Purpose"));
}

}  // namespace
}  // namespace ludo
