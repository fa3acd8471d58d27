#include "platform/DesktopApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace Platform {

namespace {

using Sections = QHash<QString, QHash<QString, QString>>;  // section -> key -> value

// A desktop entry file or a mimeapps.list: "[Section]" lines and "key=value" lines.
Sections readKeyFile(const QString& path) {
  Sections sections;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return sections;
  QString section;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) continue;
    sections[section].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return sections;
}

QStringList listValue(const QString& value) { return value.split(u';', Qt::SkipEmptyParts); }

struct Entry {
  QStringList mimeTypes;
  bool hidden = false;
};

// Every launcher entry by its id ("kde4/okular.desktop" is "kde4-okular.desktop"); the folder that
// wins first keeps its entry, so a user's hidden entry hides the system's.
QHash<QString, Entry> installedEntries(const QStringList& folders) {
  QHash<QString, Entry> entries;
  for (const QString& folder : folders) {
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString id = QDir(folder).relativeFilePath(path).replace(u'/', u'-');
      if (entries.contains(id)) continue;
      const auto group = readKeyFile(path).value(QStringLiteral("Desktop Entry"));
      Entry entry;
      entry.mimeTypes = listValue(group.value(QStringLiteral("MimeType")));
      entry.hidden =
          group.value(QStringLiteral("Hidden")).compare(u"true", Qt::CaseInsensitive) == 0;
      entries.insert(id, entry);
    }
  }
  return entries;
}

}  // namespace

ApplicationFolders userApplicationFolders() {
  ApplicationFolders folders;
  folders.applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
  QStringList names;
  for (const QString& desktop :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
    names << desktop.toLower() + QStringLiteral("-mimeapps.list");
  names << QStringLiteral("mimeapps.list");
  const QStringList configFolders =
      QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  const QStringList* groups[] = {&configFolders, &folders.applications};
  for (const QStringList* group : groups)
    for (const QString& folder : *group)
      for (const QString& name : names) folders.mimeappsLists << QDir(folder).filePath(name);
  return folders;
}

bool hasApplicationFor(const QStringList& mimeTypes, const ApplicationFolders& folders) {
  const QHash<QString, Entry> entries = installedEntries(folders.applications);
  auto usable = [&](const QString& id) {
    const auto found = entries.constFind(id);
    return found != entries.cend() && !found->hidden;
  };

  QSet<QString> removed;
  for (const QString& list : folders.mimeappsLists) {
    const Sections sections = readKeyFile(list);
    for (const QString& type : mimeTypes) {
      for (const char* named : {"Default Applications", "Added Associations"}) {
        const QString ids = sections.value(QString::fromLatin1(named)).value(type);
        for (const QString& id : listValue(ids))
          if (usable(id) && !removed.contains(id)) return true;
      }
      // A removal holds for the lists of lower precedence and for the entries' own types.
      for (const QString& id :
           listValue(sections.value(QStringLiteral("Removed Associations")).value(type)))
        removed.insert(id);
    }
  }
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    if (it->hidden || removed.contains(it.key())) continue;
    for (const QString& type : mimeTypes)
      if (it->mimeTypes.contains(type)) return true;
  }
  return false;
}

bool hasApplicationForFile(const QString& path) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  if (!type.isValid() || type.isDefault()) return false;
  return hasApplicationFor(QStringList{type.name()} + type.aliases(), userApplicationFolders());
}

}  // namespace Platform
