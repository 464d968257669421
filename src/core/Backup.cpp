#include "core/Backup.h"

#include "core/AppContext.h"
#include "core/OwnFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryFile>



namespace {

const QString kTitle = QStringLiteral("Database Backup");

QString absoluteTarget(const AppContext& ctx, const QString& target)
{
    return QDir::cleanPath(QDir(ctx.startDir).absoluteFilePath(target));
}

// The path with symbolic links resolved as far as it exists.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(dir).filePath(info.fileName());
}

// The record, beside the database, of a backup in progress: written before the
// temporary copy is made and removed once the backup is over, it names the
// backup's target, so a backup cut short at any moment (the program killed, the
// machine off) leaves its record, and the next start removes the temporary
// copies beside the target it names. The record ends with a line end; one that
// lacks it was torn when the machine went off, and a torn name may be that of
// a file of the keeper's (the backup's own target, say).
QString pendingRecordPath(const AppContext& ctx)
{
    return ctx.dbPath() + QStringLiteral(".backup");
}

// How the record names the target. Earlier releases recorded the temporary
// copy itself, by its bare path, once it was made.
const QString kRecordedTarget = QStringLiteral("backup to ");

void writePendingRecord(const AppContext& ctx, const QString& target)
{
    // On the disk, with its name in the folder, before the copy is made: no
    // power cut keeps the copy and loses its record. A backup goes on without
    // a record it could not write, as before there were records.
    writeOwnFile(pendingRecordPath(ctx), (kRecordedTarget + target).toUtf8() + '\n');
}

// The engine keeps a journal beside the copy while it writes it; a copy cut
// short leaves both.
const QString kJournalSuffix = QStringLiteral("-journal");

// How this program names the temporary copy of a backup to a file of the
// name target (given as a pattern): "<target>.XXXXXX.part", six letters or
// digits, and the engine's journal beside it "<target>.XXXXXX.part-journal".
// The whole name must match: one that only looks alike (another letter case,
// other characters, a line end after it) is a file of the keeper's.
QRegularExpression temporaryCopyName(const QString& target, bool withJournal)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        target + QStringLiteral("\\.[A-Za-z0-9]{6}\\.part") + (withJournal ? QStringLiteral("(-journal)?") : QString())));
}

// The temporary copies an earlier backup to the same file name left beside it,
// and their journals (also when the copy itself is gone). Only the names that
// begin with the target's are looked at, not every name in the folder.
void removeStaleParts(const QFileInfo& target)
{
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QRegularExpression ours = temporaryCopyName(QRegularExpression::escape(target.fileName()), true);
    QDirIterator names(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (names.hasNext()) {
        names.next();
        const QString name = names.fileName();
        if (name.startsWith(prefix) && ours.match(name).hasMatch())
            QFile::remove(names.filePath());
    }
}

BackupCopy failed(const QString& reason)
{
    BackupCopy copy;
    copy.error = reason;
    return copy;
}

} // namespace

TargetClash clashWithDatabase(const AppContext& ctx, const QString& target)
{
    if (target.isEmpty())
        return TargetClash::None;
    // What a backup would write: the file a link under the name leads to.
    const QString named = absoluteTarget(ctx, target);
    const QString written = linkedFile(named);
    const QString wanted = resolved(written.isEmpty() ? named : written);
    // VX.MDB may itself be a link: the engine keeps its journals beside the
    // file the link leads to, the program keeps its own files (the lock, a
    // backup's record, a new file being made, an unfinished first start)
    // beside the name in the start folder. A backup written under one of those
    // names would be removed, or cut short, with it.
    const QString db = resolved(ctx.dbPath());
    if (wanted == db)
        return TargetClash::DatabaseItself;
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (wanted == db + suffix)
            return TargetClash::KeptBesideIt;
    for (const QString& suffix :
         {QStringLiteral(".lock"), QStringLiteral(".backup"), QStringLiteral(".new"), QStringLiteral(".setup")})
        if (wanted == resolved(ctx.dbPath() + suffix))
            return TargetClash::KeptBesideIt;
    return TargetClash::None;
}

BackupCopy copyDatabaseTo(AppContext& ctx, const QString& target,
                          const std::function<void(const QString&)>& afterCopyWritten)
{
    if (target.trimmed().isEmpty())
        return failed(QStringLiteral("no file name was given"));
    switch (clashWithDatabase(ctx, target)) {
    case TargetClash::DatabaseItself:
        return failed(QStringLiteral("%1 is the open database itself").arg(ctx.dbFileName));
    case TargetClash::KeptBesideIt:
        return failed(QStringLiteral("%1 is a name Brinestead keeps beside the database for its own use")
                          .arg(QFileInfo(target).fileName()));
    case TargetClash::None:
        break;
    }

    // A link under the target's name is left as it is, and the file it leads
    // to written (the backup stick it points to, say).
    const QString named = absoluteTarget(ctx, target);
    const QString path = linkedFile(named);
    if (path.isEmpty())
        return failed(QStringLiteral("%1 is a link that leads to no file, only round to other links")
                          .arg(QDir::toNativeSeparators(named)));
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return failed(QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (!folder.isDir())
        return failed(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (info.isDir())
        return failed(QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path)));

    removeStaleParts(info);

    // The record first, then the temporary copy it accounts for.
    writePendingRecord(ctx, path);
    struct ForgetRecord {
        QString path;
        ~ForgetRecord() { QFile::remove(path); }
    } forget{pendingRecordPath(ctx)};

    // An empty temporary file beside the target: the engine writes the copy
    // into it, and it replaces the target only when the copy is complete.
    QString tempPath;
    {
        QTemporaryFile temp(QDir(info.absolutePath()).filePath(info.fileName() + QStringLiteral(".XXXXXX.part")));
        temp.setAutoRemove(false);
        if (!temp.open())
            return failed(temp.errorString());
        tempPath = temp.fileName();
        // Read by all, as a copy the keeper makes is; set on the file opened,
        // not on whatever may stand under its name by now.
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        temp.close();
    }

    // The copy is read through a connection of its own: VACUUM INTO reads
    // inside one read transaction, so it sees only committed data (never half
    // of a write in progress), and queries other windows keep open on the
    // program's connection neither block it nor are disturbed by it.
    QString reason;
    const QString name = ctx.connectionName + QStringLiteral("_backup");
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        source.setDatabaseName(ctx.dbPath());
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!source.open()) {
            reason = source.lastError().text();
        } else {
            QSqlQuery query(source);
            bool ok = query.prepare(QStringLiteral("VACUUM INTO ?"));
            if (ok) {
                query.addBindValue(tempPath);
                ok = query.exec();
            }
            if (!ok) {
                reason = query.lastError().databaseText();
                if (reason.isEmpty())
                    reason = query.lastError().text();
            }
            query.finish();
            source.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!reason.isNull()) {
        QFile::remove(tempPath);
        return failed(reason.isEmpty() ? QStringLiteral("the copy could not be written") : reason);
    }
    if (afterCopyWritten)
        afterCopyWritten(tempPath);
    // The engine does not flush the copy it writes; the copy must be whole
    // and on the disk before it takes the place of an older backup. Another
    // copy of the program backing up to the same name from elsewhere may
    // take it for one left behind and remove it meanwhile.
    const QString notPut = replaceWithWholeCopy(tempPath, path);
    if (!notPut.isEmpty()) {
        QFile::remove(tempPath);
        return failed(notPut);
    }

    const QFileInfo copyInfo(named);
    BackupCopy copy;
    copy.ok = true;
    copy.bareName = copyInfo.fileName();
    copy.modified = copyInfo.lastModified();
    copy.size = copyInfo.size();
    return copy;
}

void removeInterruptedBackupCopy(const AppContext& ctx)
{
    const QString recordPath = pendingRecordPath(ctx);
    if (!nameIsTaken(recordPath))
        return;
    // Only a record the program wrote is read: a link under its name is not
    // followed, and goes like the record.
    QString line;
    const std::optional<QByteArray> text = readOwnFile(recordPath, 64 * 1024);
    if (text && text->endsWith('\n'))
        line = QString::fromUtf8(text->chopped(1));
    if (line.startsWith(kRecordedTarget)) {
        // The temporary copies beside the target, as this program names them,
        // whether the backup had made one yet or not.
        const QString target = line.mid(kRecordedTarget.size());
        if (!target.isEmpty())
            removeStaleParts(QFileInfo(absoluteTarget(ctx, target)));
    } else if (temporaryCopyName(QStringLiteral(".+"), false).match(QFileInfo(line).fileName()).hasMatch()
               && clashWithDatabase(ctx, line) == TargetClash::None) {
        // A record of an earlier release: only a file it names as this program
        // names its temporary copies, and the engine's journal beside it.
        for (const QString& path : {line, line + kJournalSuffix})
            if (QFileInfo(path).isFile())
                QFile::remove(path);
    }
    QFile::remove(recordPath);
}

QString generalDate(const QDateTime& moment, const QLocale& locale)
{
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1String("ss"))) {
        const int minutes = timeFormat.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            timeFormat.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), timeFormat);
}

QString backupReportText(const QString& dbFileName, const QString& target, const BackupCopy& copy,
                         const QLocale& locale)
{
    return dbFileName + QStringLiteral(" was backed up to ") + target +
           QStringLiteral(" with these attributes:") + copy.bareName + QLatin1Char(' ') +
           generalDate(copy.modified, locale) + QStringLiteral(" - ") + QString::number(copy.size) +
           QStringLiteral(" bytes.");
}

BackupOutcome backupDatabaseFile(AppContext& ctx)
{
    Services& services = ctx.services;
    if (!services.files)
        return BackupOutcome::Cancelled;
    const QString target =
        services.files->getSaveFileName(QStringLiteral("Backup Brinestead Database As ..."), QString());
    if (target.isEmpty())
        return BackupOutcome::Cancelled;

    switch (clashWithDatabase(ctx, target)) {
    case TargetClash::DatabaseItself:
        services.tell(QStringLiteral("%1 is the database Brinestead has open; it cannot be backed up onto "
                                     "itself. Choose another name for the backup copy.")
                          .arg(ctx.dbFileName),
                      kTitle, MsgIcon::Exclamation);
        return BackupOutcome::Refused;
    case TargetClash::KeptBesideIt:
        services.tell(QStringLiteral("%1 is a name Brinestead keeps beside the database %2 for its own use, "
                                     "so a backup copy under it would not last. Choose another name for the "
                                     "backup copy.")
                          .arg(QFileInfo(target).fileName(), ctx.dbFileName),
                      kTitle, MsgIcon::Exclamation);
        return BackupOutcome::Refused;
    case TargetClash::None:
        break;
    }

    const bool existed = QFileInfo::exists(absoluteTarget(ctx, target));
    if (existed) {
        const MsgResult answer = services.tell(QStringLiteral("The file already exists, overwrite?"),
                                               QStringLiteral("Note!"), MsgIcon::Question, false,
                                               MsgButtons::OkCancel, MsgResult::Ok);
        if (answer != MsgResult::Ok)
            return BackupOutcome::Declined;
    }

    const BackupCopy copy = copyDatabaseTo(ctx, target);
    if (!copy.ok) {
        QString text = QStringLiteral("%1 could not be backed up to %2: %3.")
                           .arg(ctx.dbFileName, target, copy.error);
        if (existed)
            text += QStringLiteral(" The existing file %1 was left as it was.").arg(target);
        services.tell(text, kTitle, MsgIcon::Exclamation);
        return BackupOutcome::Failed;
    }

    services.tell(backupReportText(ctx.dbFileName, target, copy), kTitle, MsgIcon::Information);
    return BackupOutcome::Copied;
}
