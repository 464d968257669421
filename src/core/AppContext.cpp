/*
 * Gives each context its own connection name, builds the database path from the start directory,
 * and closes the connection when the context is destroyed.
 */
#include "core/AppContext.h"

#include "core/Database.h"
#include "core/DatabaseLock.h"

#include <QAtomicInt>
#include <QDir>

namespace {
// Shared by all contexts, so each one gets a distinct name: brinestead_0, then brinestead_1.
QAtomicInt connectionCounter;
}

AppContext::AppContext()
    : connectionName(QStringLiteral("brinestead_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

AppContext::~AppContext()
{
    closeDatabase(*this);
}

QString AppContext::dbPath() const
{
    return QDir(startDir).absoluteFilePath(dbFileName);
}

QSqlDatabase AppContext::db() const
{
    return QSqlDatabase::database(connectionName, false);
}
