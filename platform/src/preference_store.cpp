#include "platform/preference_store.h"

#include "platform/stale_temporaries.h"
#include "platform/storage_error.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ludo {

namespace {

constexpr const char* kUnsaved = "Could not save this setting on this device.";

bool isHexDigit(char16_t ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

void appendHex(QByteArray& out, uint value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

bool isPlainKeyChar(char16_t ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
         ch == u'_' || ch == u'-' || ch == u'.';
}

bool isPlainTextChar(char16_t ch) {
  return ch >= 0x20 && ch < 0x7F && ch != u'"' && ch != u'\\' && ch != u';' && ch != u',' &&
         ch != u'=';
}

// Most keys and values need no escape at all: copied a character to a byte, they make the
// file of a million settings in a fraction of the time. False, with nothing appended, when
// `text` needs the careful way.
template <bool (*plain)(char16_t)>
bool appendPlain(QByteArray& out, QStringView text) {
  const qsizetype start = out.size();
  out.resize(start + text.size());
  char* to = out.data() + start;
  for (const QChar ch : text) {
    if (!plain(ch.unicode())) {
      out.truncate(start);
      return false;
    }
    *to++ = static_cast<char>(ch.unicode());
  }
  return true;
}

// A key part as QSettings writes it: letters, digits and "_-." as they are, "/" as "\", any
// other character as %XX or %UXXXX.
void appendKey(QByteArray& out, QStringView key) {
  if (appendPlain<isPlainKeyChar>(out, key)) return;
  for (const QChar qch : key) {
    const char16_t ch = qch.unicode();
    if (ch == u'/') {
      out += '\\';
    } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
               (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
      out += static_cast<char>(ch);
    } else if (ch <= 0xFF) {
      out += '%';
      appendHex(out, ch, 2);
    } else {
      out += "%U";
      appendHex(out, ch, 4);
    }
  }
}

// One text as QSettings writes it: C escapes for quotes, backslashes and control characters,
// UTF-8 otherwise, and in double quotes when it holds a separator or starts or ends with a space.
void appendText(QByteArray& out, const QString& text) {
  if (!text.isEmpty() && text.front() != u'@' && text.front() != u' ' && text.back() != u' ' &&
      appendPlain<isPlainTextChar>(out, text)) {
    return;
  }
  const qsizetype start = out.size();
  bool quote = false;
  bool escapeHexDigit = false;
  const QString value = text.startsWith(u'@') ? u'@' + text : text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t ch = value.at(i).unicode();
    if (ch == u';' || ch == u',' || ch == u'=') quote = true;
    // After "\xNN" a hex digit would be read as part of the number.
    if (escapeHexDigit && isHexDigit(ch)) {
      out += "\\x";
      appendHex(out, ch, 2);
      continue;
    }
    escapeHexDigit = false;
    switch (ch) {
      case u'\a':
        out += "\\a";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      case u'\v':
        out += "\\v";
        break;
      case u'"':
      case u'\\':
        out += '\\';
        out += static_cast<char>(ch);
        break;
      default:
        if (ch < 0x20 || ch == 0x7F) {
          out += "\\x";
          appendHex(out, ch, 2);
          escapeHexDigit = true;
        } else if (ch < 0x80) {
          out += static_cast<char>(ch);
        } else {
          // A surrogate pair is encoded whole.
          const qsizetype length = QChar::isHighSurrogate(ch) && i + 1 < value.size() ? 2 : 1;
          out += QStringView(value).mid(i, length).toUtf8();
          i += length - 1;
        }
    }
  }
  if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
    out.insert(start, '"');
    out += '"';
  }
}

void appendValue(QByteArray& out, const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    appendText(out, *static_cast<const QString*>(value.constData()));
    return;
  }
  if (value.typeId() == QMetaType::QStringList) {
    // A hand-edited list ("a, b"); the game itself only stores single texts.
    const QStringList items = value.toStringList();
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) out += ", ";
      appendText(out, items.at(i));
    }
    return;
  }
  appendText(out, value.toString());
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(defaultFilePath()) {}

PreferenceStore::PreferenceStore(QString filePath) : _filePath(std::move(filePath)) {}

QString PreferenceStore::defaultFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath("preferences.ini");
}

void PreferenceStore::load() const {
  if (_loaded) return;
  _loaded = true;
  const QFileInfo info(_filePath);
  if (!info.exists()) return;
  // QSettings opens whatever is there: a FIFO would block it until a writer comes, a device
  // would be read for ever. Only a regular file the game can open is read.
  QFile probe(_filePath);
  if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
    _unreadable = true;
    qWarning().noquote() << QStringLiteral(
                                "Could not read the preferences %1 (%2); nothing "
                                "will be saved over them.")
                                .arg(_filePath, info.isFile()
                                                    ? probe.errorString()
                                                    : QStringLiteral("not a regular file"));
    return;
  }
  probe.close();
  const QSettings settings(_filePath, QSettings::IniFormat);
  // QSettings hands the keys out in order: each goes in at the end without a search.
  for (const QString& key : settings.allKeys()) {
    _values.insert(_values.cend(), key, settings.value(key));
  }
}

std::optional<QString> PreferenceStore::readString(const QString& key) const {
  load();
  const auto it = _values.constFind(key);
  if (it == _values.cend() || !it->isValid()) return std::nullopt;
  return it->toString();
}

std::optional<bool> PreferenceStore::readBool(const QString& key) const {
  const std::optional<QString> text = readString(key);
  if (!text) return std::nullopt;
  // Read back from the file a boolean is the text "true" or "false".
  if (*text == QLatin1String("true")) return true;
  if (*text == QLatin1String("false")) return false;
  throw StorageError("The preference " + key.toStdString() + " is not a boolean.");
}

QCoro::Task<> PreferenceStore::writeString(const QString& key, const QString& value) {
  put(key, value);
  co_return;
}

QCoro::Task<> PreferenceStore::writeBool(const QString& key, bool value) {
  put(key, value ? QStringLiteral("true") : QStringLiteral("false"));
  co_return;
}

QCoro::Task<> PreferenceStore::remove(const QString& key) {
  put(key, std::nullopt);
  co_return;
}

QByteArray PreferenceStore::iniText(const QMap<QString, QVariant>& values) {
  // Keys without a "/" belong to QSettings' [General] section, written first and straight into
  // the text; "a/b" is key "b" of section [a], and a section that is really named "General" is
  // written "%General".
  QByteArray text;
  // Room for a typical line each, so a large file's text grows without copying.
  text.reserve(values.size() * 64 + 16);
  text += "[General]\n";
  QMap<QByteArray, QByteArray> sections;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    if (!it->isValid()) continue;
    const QString& key = it.key();
    const qsizetype slash = key.indexOf(u'/');
    QByteArray* lines = &text;
    if (slash >= 0) {
      QByteArray header;
      if (QStringView(key).left(slash) == QLatin1String("General")) header += '%';
      appendKey(header, QStringView(key).left(slash));
      lines = &sections[header];
    }
    appendKey(*lines, slash < 0 ? QStringView(key) : QStringView(key).mid(slash + 1));
    *lines += '=';
    appendValue(*lines, it.value());
    *lines += '\n';
  }
  if (text.size() == qsizetype(sizeof("[General]\n") - 1)) text.clear();
  for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
    if (!text.isEmpty()) text += '\n';
    text += '[' + it.key() + "]\n";
    text += it.value();
  }
  return text;
}

void PreferenceStore::put(const QString& key, const std::optional<QString>& value) {
  load();
  const auto fail = [&](const QString& why) {
    failStorage(
        kUnsaved,
        QStringLiteral("Could not save the preference %1 to %2 (%3).").arg(key, _filePath, why));
  };
  if (_unreadable) fail(QStringLiteral("the file there could not be read"));
  const QVariant previous = _values.value(key);
  if (!value && !previous.isValid()) return;
  // A write killed half-way leaves its temporary file, about the size of the settings.
  removeStaleTemporaries(_filePath);
  if (value) {
    _values.insert(key, *value);
  } else {
    _values.remove(key);
  }
  try {
    if (!QDir().mkpath(QFileInfo(_filePath).path()))
      fail(QStringLiteral("cannot create the folder"));
    writeWholeFile(_filePath, iniText(_values));
  } catch (const StorageError&) {
    // The refused value is neither read nor carried to disk by a later write.
    if (previous.isValid()) {
      _values.insert(key, previous);
    } else {
      _values.remove(key);
    }
    fail(QStringLiteral("the file was left as it was"));
  }
}

}  // namespace ludo
