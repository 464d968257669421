#pragma once
// The small files the program keeps beside the keeper's data for itself (a
// backup's record, the mark of a first start not yet finished), and files
// forced out to the disk before they take the place of others. Whoever may
// write in that folder may leave a link under one of their names; such a file
// is never written or read through a link: a link found under the name is
// removed (what it points to is left alone) and the program's own file made
// new in its place.
#include <QByteArray>
#include <QString>
#include <optional>

// Puts a new file holding content at path in place of whatever stands under
// that name (a link, a file), made new there and never through a link. The
// file and its name in the folder are on the disk before it returns true. A
// folder under the name is refused; error names the reason.
bool writeOwnFile(const QString& path, const QByteArray& content, QString* error = nullptr);

// The first maxSize bytes of the program's own file at path; nothing when no
// file of its own stands there (none, a link, a folder) or it cannot be read.
std::optional<QByteArray> readOwnFile(const QString& path, qint64 maxSize);

// True when anything at all stands under the name, a dangling link included.
bool nameIsTaken(const QString& path);

// The file a link at path leads to, followed through a chain of links as far
// as it goes (that file need not exist); path itself when it is no link.
// Empty when the links go round in a circle.
QString linkedFile(const QString& path);

// Puts the database file made at tempPath in the place of target (a new file
// made, or an older one replaced) with one rename, so that target is at every
// moment either what it was or the whole new file. The file at tempPath must
// still be there, be as long as its header says (a disk that filled up, or a
// file removed and made anew by name, leaves less) and be on the disk first.
// Empty once the whole file stands under target; else the reason, and target
// is as it was.
QString replaceWithWholeCopy(const QString& tempPath, const QString& target);

// Makes a new name, or a rename, in folder last across a power cut.
void syncFolder(const QString& folder);
