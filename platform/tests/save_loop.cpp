/*
 * Saves numbered values to one key without end, and recognises such a value when it is read back.
 * Writer and parser share saveLoopValue(), so the format must change in both together.
 */
#include "save_loop.h"

#include "child_mode.h"
#include "platform/preference_store.h"
#include "platform/wait_for_task.h"

#include <QCoro/QCoroTask>

#include <iostream>

namespace ludo::testing {

namespace {

constexpr int kPadding = 200000;

// "--save-loop <file>": the child the interrupted-save test kills mid-write.
const ChildMode kSaveLoopMode("--save-loop", runSaveLoop);

}  // namespace

QString saveLoopValue(long n) {
  return QStringLiteral("{\"n\":%1,\"pad\":\"%2\"}").arg(n).arg(QString(kPadding, QChar('x')));
}

std::optional<long> parseSaveLoopValue(const QString& text) {
  static const QString head = QStringLiteral("{\"n\":");
  if (!text.startsWith(head)) return std::nullopt;
  const qsizetype comma = text.indexOf(',');
  bool ok = false;
  const long n = text.mid(head.size(), comma - head.size()).toLong(&ok);
  // Rebuilding the text catches truncated padding too. For save 7 the comma is at index 6, so the
  // one character after the 5-character head gives 7.
  if (!ok || text != saveLoopValue(n)) return std::nullopt;
  return n;
}

int runSaveLoop(const char* filePath) {
  PreferenceStore store{QString::fromLocal8Bit(filePath)};
  for (long n = 0;; ++n) {
    // Each save finishes before the next starts.
    waitForTask(store.writeString(kSaveLoopKey, saveLoopValue(n)));
    if (n == 0) std::cout << "saved" << std::endl;  // tells the parent that a first value is there
  }
}

}  // namespace ludo::testing
