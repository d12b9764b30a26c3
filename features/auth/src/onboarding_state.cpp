/*
 * Takes the typed name from the field to the preference store. setName() cleans and cuts the text
 * as it arrives; save() trims a copy, checks its length in UTF-16 code units and then waits for
 * the write. A refused name or a failed write goes through fail(), which clears busy and sets the
 * message, while success runs the callback and leaves busy set.
 */
#include "auth/onboarding_state.h"

#include "platform/preference_store.h"

#include <QCoro/QCoroTask>
#include <QTextBoundaryFinder>

#include <exception>

namespace ludo {

namespace {

// The first `limit` user-perceived characters (grapheme clusters) of `text`.
QString firstGraphemes(const QString& text, int limit) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) {
    if (++count == limit) return text.left(finder.position());
  }
  return text;
}

}  // namespace

OnboardingState::OnboardingState(std::shared_ptr<PreferenceStore> prefs, QObject* parent)
    : QObject(parent), _prefs(std::move(prefs)) {}

OnboardingState::~OnboardingState() = default;

int OnboardingState::userPerceivedLength(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

QString OnboardingState::withoutControls(const QString& text, int* cursor) {
  QString kept;
  kept.reserve(text.size());
  const int at = cursor ? *cursor : 0;
  int keptBeforeCursor = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                         c == QChar::ParagraphSeparator;
    // A control is dropped only after a space already kept: "Ann\r\nBo" with the caret at 7 gives
    // "Ann Bo" and 6, as the second break is neither kept nor counted.
    if (control && !kept.isEmpty() && kept.back().isSpace()) continue;
    kept.append(control ? QChar(QLatin1Char(' ')) : c);
    if (i < at) ++keptBeforeCursor;
  }
  if (cursor) *cursor = keptBeforeCursor;
  return kept;
}

void OnboardingState::setName(const QString& text) {
  // Cleaned before it is cut, so a run of four line breaks uses up one of the 24 characters, not
  // four.
  const QString kept = firstGraphemes(withoutControls(text), kMaxName);
  // Announced also when the typed text was cut, so the field drops what it may not hold.
  if (kept == _name && kept == text) return;
  _name = kept;
  emit nameChanged();
}

int OnboardingState::nameLength() const {
  return userPerceivedLength(_name);
}

void OnboardingState::setPage(QQuickItem* page) {
  if (_page == page) return;
  _page = page;
  emit pageChanged();
}

bool OnboardingState::shown() const {
  return _shown ? _shown() : true;
}

void OnboardingState::previewOfflinePlay() {
  if (_step == 2) return;
  _step = 2;
  emit stepChanged();
}

void OnboardingState::saveName() {
  // The task starts at once and runs on after its handle is dropped, so the caller does not wait
  // for the write.
  save();
}

QCoro::Task<> OnboardingState::save() {
  const QString trimmed = withoutControls(_name).trimmed();
  if (trimmed.size() < kMinName || trimmed.size() > kMaxName) {
    fail(QString::fromUtf8(kNameRule));
    co_return;
  }
  setBusy(true);
  setError(QString());

  // This object may be destroyed during the wait. The copied pointer keeps the store alive until
  // the write ends, and `self` tells afterwards whether members may still be touched.
  QPointer<OnboardingState> self(this);
  std::shared_ptr<PreferenceStore> prefs = _prefs;
  const QString key = QString::fromUtf8(kNameKey);
  QString failure;
  try {
    // Named first, then awaited: see platform/co_await_temporaries.h.
    QCoro::Task<> writing = prefs->writeString(key, trimmed);
    co_await writing;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (!failure.isEmpty()) {
    fail(failure);
    co_return;
  }
  // Busy stays set: the page is about to go.
  if (shown() && _onDone) _onDone();
}

void OnboardingState::fail(const QString& message) {
  if (!shown()) return;
  setBusy(false);
  setError(message);
}

void OnboardingState::setBusy(bool busy) {
  if (_busy == busy) return;
  _busy = busy;
  emit busyChanged();
}

void OnboardingState::setError(const QString& error) {
  if (_error == error) return;
  _error = error;
  emit errorChanged();
}

}  // namespace ludo
